#pragma once
// Undoes the content coding of a body a piece at a time, never producing more
// than the caller has room for, so a small body that inflates to gigabytes
// costs no more memory than any other.

#include <memory>
#include <string>
#include <string_view>

struct z_stream_s;

class ContentDecoder {
public:
    // From a Content-Encoding value: gzip and deflate are inflated, identity and
    // anything unknown pass as they are.
    explicit ContentDecoder(std::string_view contentEncoding);
    ~ContentDecoder();
    ContentDecoder(const ContentDecoder&) = delete;
    ContentDecoder& operator=(const ContentDecoder&) = delete;

    // Moves what it can from the front of input to output, until output holds
    // room bytes or input is used up. False when input is not in its coding.
    bool decode(std::string& input, std::string& output, std::size_t room);

private:
    bool inflate(std::string& input, std::string& output, std::size_t room);

    std::unique_ptr<z_stream_s> m_zlib;
    bool m_ended = false;
};
