/*
 * Parses one HTTP/1.x response a piece at a time. read() serves one phase per call: readHead
 * gathers bytes in m_head until headEnd finds the blank line, parseHead splits out the status line
 * and fields, and frameBody picks length, chunked or to-end framing from those fields. Body bytes
 * then go through readFramed or readChunked; in chunked framing, size lines, line ends and trailer
 * lines are gathered in m_line by readChunkLine and interpreted by chunkLineDone. m_headBytes is
 * shared by every head and every chunk line, so one limit bounds them all, and once fail() has
 * run, read takes nothing more.
 */
#include "http_response.h"

#include <algorithm>
#include <charconv>

#include "ascii_case.h"

namespace {

std::string_view trim(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Just past the blank line that ends the head, looking at line ends from
// `from` on; npos while it has not come.
std::size_t headEnd(const std::string& text, std::size_t from)
{
    // A LF directly after another LF, or after LF CR, ends the head, so both LF LF and CR LF CR LF
    // count. For "HTTP/1.1 200 OK\r\n\r\n" the last LF is at 18, with CR at 17 and LF at 16, so 19
    // is returned. The terminating LF is always newly appended, but the bytes before it may lie
    // before `from`.
    for (std::size_t i = text.find('\n', from); i != std::string::npos; i = text.find('\n', i + 1))
        if ((i >= 1 && text[i - 1] == '\n') || (i >= 2 && text[i - 1] == '\r' && text[i - 2] == '\n'))
            return i + 1;
    return std::string::npos;
}

// The first line of text without its line end; text moves past it.
std::string_view takeLine(std::string_view& text)
{
    // Without a LF, find gives npos and min makes the whole text the line, leaving text empty.
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

template <typename Number>
bool parseNumber(std::string_view text, Number& number, int base)
{
    // Only a text that is wholly digits of base passes: "12x" stops early and fails the end check,
    // an empty text fails, and so does a value too large for Number.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

} // namespace

std::size_t HttpResponseReader::read(std::string_view input, std::string& body, std::size_t room)
{
    // Done and failed take nothing. Because a call that completes the head returns at once, the
    // last head byte and the first body byte never come from one call.
    if (m_state == State::head)
        return readHead(input);
    if (m_state != State::body)
        return 0;
    return m_framing == Framing::chunked ? readChunked(input, body, room) : readFramed(input, body, room);
}

void HttpResponseReader::endOfInput()
{
    // Only a body framed to the end of the connection can end with it; a head or a length or
    // chunked body still open is truncated, and a done or failed reader is left as it is.
    if (m_state == State::body && m_framing == Framing::toEnd)
        m_state = State::done;
    else if (m_state == State::head || m_state == State::body)
        fail(Failure::truncated);
}

std::string HttpResponseReader::header(std::string_view name) const
{
    // parseHead stores names lower-cased, so lowering the wanted name makes the match case-blind.
    const std::string wanted = asciiLowerCase(name);
    for (const auto& [field, value] : m_fields)
        if (field == wanted)
            return value;
    return {};
}

// Blank lines before a status line are passed over, as most clients do.
std::size_t HttpResponseReader::readHead(std::string_view input)
{
    std::size_t skipped = 0;
    // Only while no head byte is held are leading CRs and LFs skipped; they still count against
    // the limit.
    while (m_head.empty() && skipped < input.size() && (input[skipped] == '\r' || input[skipped] == '\n'))
        ++skipped;
    input.remove_prefix(skipped);
    m_headBytes += skipped;
    const std::size_t before = m_head.size();
    // take is capped by the room left under m_maxHead: with a limit of 100 and 90 bytes counted,
    // at most 10 more are appended.
    const std::size_t take = std::min(input.size(), m_maxHead - std::min(m_headBytes, m_maxHead));
    m_head.append(input.substr(0, take));
    const std::size_t end = headEnd(m_head, before);
    if (end == std::string::npos) {
        m_headBytes += take;
        // The limit fails only a head whose end has not been seen; a head that completes within
        // the allowed bytes is parsed.
        if (m_headBytes >= m_maxHead)
            fail(Failure::headTooLarge);
        return skipped + take;
    }
    m_headBytes += end - before;
    // Bytes after the blank line were appended as well; cutting them off and returning only end -
    // before leaves them in the caller's input for the body or the next head.
    m_head.resize(end);
    const bool parsed = parseHead();
    m_head.clear();
    // A status under 200 is an interim answer: the state stays head, so the next head is read the
    // same way and counts against the same limit.
    if (!parsed)
        fail(Failure::malformed);
    else if (m_status >= 200)
        frameBody();
    return skipped + end - before;
}

bool HttpResponseReader::parseHead()
{
    std::string_view rest(m_head);
    if (!parseStatusLine(takeLine(rest)))
        return false;
    m_fields.clear();
    // The head was cut at the blank line, so the first empty line ends the fields.
    for (std::string_view line = takeLine(rest); !line.empty(); line = takeLine(rest)) {
        // A line starting with white space continues the field before it.
        if ((line.front() == ' ' || line.front() == '\t') && !m_fields.empty()) {
            m_fields.back().second.append(" ").append(trim(line));
            continue;
        }
        const std::size_t colon = line.find(':');
        // A line with no colon, or with the colon first, is passed over and does not fail the
        // head; names and values are trimmed of spaces and tabs.
        if (colon != std::string_view::npos && colon > 0)
            m_fields.emplace_back(asciiLowerCase(trim(line.substr(0, colon))), trim(line.substr(colon + 1)));
    }
    return true;
}

// "HTTP/1.x NNN reason"; the reason may be missing. No upgrade is ever asked
// for, so 101 is no answer this reader can go on from.
bool HttpResponseReader::parseStatusLine(std::string_view line)
{
    // The layout is checked by position: in "HTTP/1.1 200 OK" the space is at 8, the code at 9 to
    // 11, and a space or the end of the line at 12.
    if (!line.starts_with("HTTP/1.") || line.size() < 12 || line[8] != ' ')
        return false;
    if (line.size() > 12 && line[12] != ' ')
        return false;
    int status = 0;
    if (!parseNumber(line.substr(9, 3), status, 10) || status < 100 || status == 101)
        return false;
    m_status = status;
    // For a line of exactly 12 bytes, min gives 12 and the reason is empty.
    m_reason = trim(line.substr(std::min<std::size_t>(13, line.size())));
    return true;
}

void HttpResponseReader::frameBody()
{
    m_state = State::body;
    // 204 and 304 carry no body, whatever their fields say.
    if (m_status == 204 || m_status == 304) {
        m_state = State::done;
        return;
    }
    // Transfer-Encoding, when present, decides the framing and Content-Length is not looked at.
    // With "gzip, chunked" the last coding is chunked; with "chunked, gzip" the body runs to the
    // end of the connection.
    const std::string coding = asciiLowerCase(header("transfer-encoding"));
    if (!coding.empty()) {
        // Chunked framing counts only when it is the last coding applied.
        const std::size_t comma = coding.rfind(',');
        const std::string_view last = std::string_view(coding).substr(comma == std::string::npos ? 0 : comma + 1);
        m_framing = trim(last) == "chunked" ? Framing::chunked : Framing::toEnd;
        return;
    }
    const std::string length = header("content-length");
    if (length.empty()) {
        m_framing = Framing::toEnd;
        return;
    }
    // A Content-Length that is not only decimal digits, such as a list like "5, 5", fails the
    // answer as malformed.
    if (!parseNumber(std::string_view(length), m_left, 10))
        return fail(Failure::malformed);
    m_framing = Framing::length;
    if (m_left == 0)
        m_state = State::done;
}

std::size_t HttpResponseReader::readFramed(std::string_view input, std::string& body, std::size_t room)
{
    // room bounds the body string as a whole, so take is what room leaves after the bytes body
    // already holds. For example, room 100, body 60, input 80 and m_left 30 give 30, and the rest
    // of the input stays with the caller.
    std::size_t take = std::min(input.size(), room - std::min(room, body.size()));
    if (m_framing == Framing::length)
        take = static_cast<std::size_t>(std::min<unsigned long long>(take, m_left));
    body.append(input.substr(0, take));
    if (m_framing == Framing::length && (m_left -= take) == 0)
        m_state = State::done;
    return take;
}

std::size_t HttpResponseReader::readChunked(std::string_view input, std::string& body, std::size_t room)
{
    std::size_t used = 0;
    // Framing lines are taken a piece at a time, and data is capped by room and by what is left of
    // the chunk. The loop stops when room is full while data is due, leaving the rest of the input
    // untaken.
    while (m_state == State::body && used < input.size()) {
        const std::string_view rest = input.substr(used);
        if (m_chunkPart != ChunkPart::data) {
            used += readChunkLine(rest);
            continue;
        }
        const std::size_t take = static_cast<std::size_t>(
            std::min<unsigned long long>({rest.size(), room - std::min(room, body.size()), m_left}));
        if (take == 0)
            break;
        body.append(rest.substr(0, take));
        used += take;
        if ((m_left -= take) == 0)
            m_chunkPart = ChunkPart::dataEnd;
    }
    return used;
}

// Takes bytes of a size line, the line end after a chunk or a trailer line;
// the line counts against the head limit.
std::size_t HttpResponseReader::readChunkLine(std::string_view input)
{
    const std::size_t allowed = m_maxHead - std::min(m_headBytes, m_maxHead);
    const std::size_t newline = input.find('\n');
    // take stops after the first LF or at the end of the input. The cap of allowed + 1 admits one
    // byte past the limit, which is how a line too long is caught even before its LF arrives: with
    // allowed 0, one byte is taken and the count exceeds the limit.
    const std::size_t take = std::min(newline == std::string_view::npos ? input.size() : newline + 1, allowed + 1);
    m_line.append(input.substr(0, take));
    m_headBytes += take;
    if (m_headBytes > m_maxHead)
        fail(Failure::headTooLarge);
    else if (m_line.back() == '\n' && !chunkLineDone())
        fail(Failure::malformed);
    return take;
}

bool HttpResponseReader::chunkLineDone()
{
    // m_line is emptied as it is taken, ready for the next line; takeLine drops the LF and a CR
    // before it.
    const std::string text = std::exchange(m_line, {});
    std::string_view rest(text);
    const std::string_view line = takeLine(rest);
    switch (m_chunkPart) {
    case ChunkPart::size: {
        // The size may be followed by extensions after a ';', which say nothing to a reader.
        const std::string_view digits = trim(line.substr(0, line.find(';')));
        // At most 15 hex digits (60 bits) are accepted; "1a;name=v" gives 26. A size of 0 starts
        // the trailer.
        if (digits.size() > 15 || !parseNumber(digits, m_left, 16))
            return false;
        m_chunkPart = m_left == 0 ? ChunkPart::trailer : ChunkPart::data;
        return true;
    }
    // The line that ends a chunk's data must be empty, a bare CRLF or LF; anything else is
    // malformed.
    case ChunkPart::dataEnd:
        m_chunkPart = ChunkPart::size;
        return line.empty();
    // Trailer lines are accepted and dropped, not added to the fields; the empty line ends the
    // body.
    case ChunkPart::trailer:
        if (line.empty())
            m_state = State::done;
        return true;
    // readChunked calls readChunkLine only outside data, so this part is not expected here.
    case ChunkPart::data:
        break;
    }
    return false;
}

// Once failed, read takes nothing and endOfInput leaves the failure as it is.
void HttpResponseReader::fail(Failure failure)
{
    m_state = State::failed;
    m_failure = failure;
}
