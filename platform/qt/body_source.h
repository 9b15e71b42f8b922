#pragma once
// Where a transfer reads a page's body from: an HTTP exchange or a local file.
// The body is read only when asked for, so it waits at its source, not in memory.

#include <QFile>
#include <QString>

#include <string>

#include "platform/hresult.h"

class BodySource {
public:
    virtual ~BodySource() = default;
    // Appends body bytes to out, still in their content coding, until out holds
    // room bytes or none are waiting.
    virtual void readBody(std::string& out, std::size_t room) = 0;
    // S_FALSE while more may come, S_OK once the whole body was read, else why
    // the source failed, with error() in words.
    virtual HRESULT result() const = 0;
    virtual QString error() const = 0;
};

// A regular file, read as asked.
class FileBody final : public BodySource {
public:
    // Opens path; result() says whether that failed.
    explicit FileBody(const QString& path);
    void readBody(std::string& out, std::size_t room) override;
    HRESULT result() const override { return m_result; }
    QString error() const override { return m_file.errorString(); }

private:
    QFile m_file;
    HRESULT m_result = S_FALSE;
};
