/*
 * Wraps a zlib inflate stream chosen from the Content-Encoding, or none, in which case decode
 * copies bytes as they are. Each decode call moves what it can into the room left in output and
 * removes what it used from input, so the caller can append more and call again.
 */
#include "content_decoder.h"

#include <zlib.h>

#include <algorithm>

#include "platform/ascii_case.h"

namespace {

// zlib's window bits: 16 + 15 reads gzip only, 32 + 15 a zlib or gzip header.
int windowBitsFor(std::string_view contentEncoding)
{
    const std::string coding = asciiLowerCase(contentEncoding);
    if (coding == "gzip" || coding == "x-gzip")
        return 16 + MAX_WBITS;
    if (coding == "deflate")
        return 32 + MAX_WBITS;
    return 0;
}

} // namespace

ContentDecoder::ContentDecoder(std::string_view contentEncoding)
{
    const int windowBits = windowBitsFor(contentEncoding);
    // An unknown coding, or a stream zlib cannot set up, leaves m_zlib null, and bytes then pass
    // unchanged.
    if (windowBits == 0)
        return;
    m_zlib = std::make_unique<z_stream_s>();
    if (inflateInit2(m_zlib.get(), windowBits) != Z_OK)
        m_zlib.reset();
}

ContentDecoder::~ContentDecoder()
{
    if (m_zlib)
        inflateEnd(m_zlib.get());
}

bool ContentDecoder::decode(std::string& input, std::string& output, std::size_t room)
{
    if (m_zlib)
        return inflate(input, output, room);
    const std::size_t take = std::min(input.size(), room - std::min(room, output.size()));
    output.append(input, 0, take);
    input.erase(0, take);
    return true;
}

// What follows the end of the compressed stream is passed over.
bool ContentDecoder::inflate(std::string& input, std::string& output, std::size_t room)
{
    const std::size_t before = output.size();
    if (m_ended || before >= room) {
        if (m_ended)
            input.clear();
        return true;
    }
    // output is grown to room so inflate writes straight into it, then cut to what was written;
    // input loses just the bytes zlib consumed.
    output.resize(room);
    m_zlib->next_in = reinterpret_cast<Bytef*>(input.data());
    m_zlib->avail_in = static_cast<uInt>(input.size());
    m_zlib->next_out = reinterpret_cast<Bytef*>(output.data() + before);
    m_zlib->avail_out = static_cast<uInt>(room - before);
    const int result = ::inflate(m_zlib.get(), Z_NO_FLUSH);
    output.resize(room - m_zlib->avail_out);
    input.erase(0, input.size() - m_zlib->avail_in);
    m_ended = result == Z_STREAM_END;
    if (m_ended)
        input.clear();
    // Z_BUF_ERROR means no progress for lack of input or room, which a later call can supply, so
    // it does not count as bad coding.
    return result == Z_OK || result == Z_STREAM_END || result == Z_BUF_ERROR;
}
