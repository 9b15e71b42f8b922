#include <gtest/gtest.h>

#include "platform/http_response.h"

namespace {

using State = HttpResponseReader::State;
using Failure = HttpResponseReader::Failure;

struct Read {
    State state;
    Failure failure;
    int status;
    std::string body;
    // Bytes of the input the reader took.
    std::size_t taken;
};

// Feeds bytes in pieces of `piece`, taking the body out whenever it holds
// `room` bytes, as a reader with a small window would; then the end of the
// connection when `closed`.
Read readResponse(std::string_view bytes, std::size_t piece, bool closed, std::size_t room = 1 << 20,
                  std::size_t maxHead = 1024)
{
    HttpResponseReader reader(maxHead);
    std::string body, window;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        const std::size_t took = reader.read(bytes.substr(offset, piece), window, room);
        offset += took;
        body += window;
        if (took == 0 && window.empty())
            break;
        window.clear();
    }
    if (closed)
        reader.endOfInput();
    return {reader.state(), reader.failure(), reader.status(), body, offset};
}

TEST(HttpResponseReader, FramesTheBodyAsTheHeadSays)
{
    struct Row {
        const char* name;
        std::string bytes;
        bool closed;
        State state;
        int status;
        std::string body;
    } rows[] = {
        {"length, with bytes after it", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloEXTRA", false, State::done,
         200, "hello"},
        {"chunks with extensions and a trailer",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, Chunked\r\n\r\n5;x=y\r\nhello\r\nA\r\n world!!!!\r\n0\r\n"
         "X-Trailer: 1\r\n\r\nEXTRA",
         false, State::done, 200, "hello world!!!!"},
        {"to the end of the connection", "HTTP/1.0 404 Not Found\r\nServer: x\r\n\r\n<title>Gone</title>", true,
         State::done, 404, "<title>Gone</title>"},
        {"still open", "HTTP/1.0 200 OK\r\n\r\nmore to come", false, State::body, 200, "more to come"},
        {"interim answers first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\n"
                                  "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok",
         false, State::done, 200, "ok"},
        {"bare line ends, leading blank lines, a folded field, no reason",
         "\r\n\nHTTP/1.1 500\nX-Long: a\n  b\nContent-Length: 3\n\nbad", false, State::done, 500, "bad"},
        {"no body for 204", "HTTP/1.1 204 No Content\r\n\r\n", false, State::done, 204, ""},
        {"no body for 304 whatever the length", "HTTP/1.1 304 Not Modified\r\nContent-Length: 9\r\n\r\n", false,
         State::done, 304, ""},
        {"an empty length", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false, State::done, 200, ""},
    };
    for (const Row& row : rows) {
        for (std::size_t piece : {std::size_t{1}, std::size_t{7}, row.bytes.size()}) {
            SCOPED_TRACE(std::string(row.name) + ", pieces of " + std::to_string(piece));
            const Read read = readResponse(row.bytes, piece, row.closed, 4);
            EXPECT_EQ(read.state, row.state);
            EXPECT_EQ(read.failure, Failure::none);
            EXPECT_EQ(read.status, row.status);
            EXPECT_EQ(read.body, row.body);
        }
    }
}

TEST(HttpResponseReader, KnowsItsHeaderFieldsInAnyCase)
{
    HttpResponseReader reader(1024);
    std::string body;
    reader.read("HTTP/1.1 301 Moved  Permanently \r\nlocation:  /next \r\nLOCATION: /other\r\n\r\n", body, 100);
    EXPECT_EQ(reader.state(), State::body);
    EXPECT_EQ(reader.reason(), "Moved  Permanently");
    EXPECT_EQ(reader.header("Location"), "/next");
    EXPECT_EQ(reader.header("Content-Encoding"), "");
}

// The head stops at the first blank line: no body byte is taken with it.
TEST(HttpResponseReader, StopsAfterTheHead)
{
    HttpResponseReader reader(1024);
    std::string body;
    const std::string bytes = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nbody";
    EXPECT_EQ(reader.read(bytes, body, 100), bytes.size() - 4);
    EXPECT_EQ(body, "");
    EXPECT_EQ(reader.read("body", body, 100), 4u);
    EXPECT_EQ(body, "body");
}

TEST(HttpResponseReader, FailsOnWhatItCannotRead)
{
    const std::string endless = "HTTP/1.1 200 OK\r\n" + std::string(4000, 'X') + "\r\n";
    struct Row {
        const char* name;
        std::string bytes;
        bool closed;
        Failure failure;
    } rows[] = {
        {"a head beyond the limit", endless, false, Failure::headTooLarge},
        {"interim answers beyond the limit",
         [] {
             std::string many;
             for (int i = 0; i < 100; ++i)
                 many += "HTTP/1.1 100 Continue\r\n\r\n";
             return many;
         }(),
         false, Failure::headTooLarge},
        {"a chunk size line beyond the limit",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;" + std::string(2000, 'x'), false,
         Failure::headTooLarge},
        {"closed in the head", "HTTP/1.1 200 OK\r\nConte", true, Failure::truncated},
        {"closed before anything", "", true, Failure::truncated},
        {"closed in a body of known length", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort", true,
         Failure::truncated},
        {"closed between chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n", true,
         Failure::truncated},
        {"not HTTP", "SSH-2.0-OpenSSH_9.2\r\n\r\n", false, Failure::malformed},
        {"a status that is no number", "HTTP/1.1 2x0 OK\r\n\r\n", false, Failure::malformed},
        {"an upgrade never asked for", "HTTP/1.1 101 Switching Protocols\r\n\r\n", false, Failure::malformed},
        {"a length that is no number", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, Failure::malformed},
        {"a chunk size that is no number", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false,
         Failure::malformed},
        {"a chunk size too large", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1234567890abcdef0\r\n",
         false, Failure::malformed},
        {"a chunk longer than it said",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n0\r\n\r\n", false, Failure::malformed},
    };
    for (const Row& row : rows) {
        for (std::size_t piece : {std::size_t{1}, row.bytes.size() + 1}) {
            SCOPED_TRACE(std::string(row.name) + ", pieces of " + std::to_string(piece));
            const Read read = readResponse(row.bytes, piece, row.closed);
            EXPECT_EQ(read.state, State::failed);
            EXPECT_EQ(read.failure, row.failure);
            EXPECT_LE(read.taken, 2100u) << "read on past the limit";
        }
    }
}

} // namespace
