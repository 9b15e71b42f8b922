/*
 * Reads a local file for a transfer in pieces no larger than the room left, and turns an open or
 * read failure into an INET_E result.
 */
#include "body_source.h"

#include "platform/url_moniker.h"

FileBody::FileBody(const QString& path) : m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly))
        m_result = INET_E_OBJECT_NOT_FOUND;
}

void FileBody::readBody(std::string& out, std::size_t room)
{
    if (m_result != S_FALSE || out.size() >= room)
        return;
    // out is grown to room so the file reads straight into it, then cut back to what was read.
    const std::size_t before = out.size();
    out.resize(room);
    const qint64 count = m_file.read(out.data() + before, static_cast<qint64>(room - before));
    out.resize(before + static_cast<std::size_t>(std::max<qint64>(count, 0)));
    if (count < 0)
        m_result = INET_E_DOWNLOAD_FAILURE;
    else if (m_file.atEnd())
        m_result = S_OK;
}
