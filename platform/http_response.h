#pragma once
// One HTTP/1.x response, read from the bytes of its connection as they come:
// the head up to a size limit, then the body as the head frames it (a length,
// chunks, or everything up to the end of the connection). Interim 1xx answers
// are passed over. It keeps the head only; body bytes go to the caller.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class HttpResponseReader {
public:
    enum class State { head, body, done, failed };
    enum class Failure { none, headTooLarge, malformed, truncated };

    // maxHead bounds the bytes of all heads together, and of a chunked body's
    // size lines and trailer.
    explicit HttpResponseReader(std::size_t maxHead) : m_maxHead(maxHead) {}

    // Takes bytes from the front of input and returns how many it took. It stops
    // once a head is complete, so the caller can look at the head before any
    // body byte; body bytes are appended to body until it holds room bytes.
    std::size_t read(std::string_view input, std::string& body, std::size_t room);
    // The connection ended: a body that runs to the end is complete, anything
    // unfinished is truncated.
    void endOfInput();

    State state() const { return m_state; }
    Failure failure() const { return m_failure; }
    // Of the final answer, once the head is complete.
    int status() const { return m_status; }
    const std::string& reason() const { return m_reason; }
    // The value of the first header field of that name (any case); empty if none.
    std::string header(std::string_view name) const;

private:
    enum class Framing { length, chunked, toEnd };
    enum class ChunkPart { size, data, dataEnd, trailer };

    std::size_t readHead(std::string_view input);
    bool parseHead();
    bool parseStatusLine(std::string_view line);
    void frameBody();
    std::size_t readChunked(std::string_view input, std::string& body, std::size_t room);
    std::size_t readChunkLine(std::string_view input);
    bool chunkLineDone();
    std::size_t readFramed(std::string_view input, std::string& body, std::size_t room);
    void fail(Failure failure);

    std::size_t m_maxHead;
    // Head and framing bytes taken so far, counted against m_maxHead.
    std::size_t m_headBytes = 0;
    State m_state = State::head;
    Failure m_failure = Failure::none;
    std::string m_head;
    int m_status = 0;
    std::string m_reason;
    // Lower-case names with their values, in the order received.
    std::vector<std::pair<std::string, std::string>> m_fields;
    Framing m_framing = Framing::toEnd;
    // Body bytes still to come: of the whole body, or of the current chunk.
    unsigned long long m_left = 0;
    ChunkPart m_chunkPart = ChunkPart::size;
    std::string m_line;
};
