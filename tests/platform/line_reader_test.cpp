#include <gtest/gtest.h>

#include <cerrno>

#include "platform/line_reader.h"

namespace {

// Hands out the text a few bytes at a time, so every line crosses reads; fails
// with EIO once failAt bytes have gone when failAt is set, on every read from
// then on, or only once, as a device that gives up and then reads as ended.
class ChunkedSource final : public ByteSource {
public:
    enum class AfterFailure { FailsAgain, Ends };

    ChunkedSource(std::string text, std::size_t chunk, std::size_t failAt = std::string::npos,
                  AfterFailure after = AfterFailure::FailsAgain)
        : m_text(std::move(text)), m_chunk(chunk), m_failAt(failAt), m_after(after)
    {
    }
    std::ptrdiff_t read(char* buffer, std::size_t size) override
    {
        if (m_at >= m_failAt) {
            if (m_error && m_after == AfterFailure::Ends)
                return 0;
            m_error = EIO;
            return -1;
        }
        const std::size_t count = std::min({size, m_chunk, m_text.size() - m_at, m_failAt - m_at});
        m_text.copy(buffer, count, m_at);
        m_at += count;
        return static_cast<std::ptrdiff_t>(count);
    }
    int error() const override { return m_error; }

private:
    std::string m_text;
    std::size_t m_chunk;
    std::size_t m_failAt;
    AfterFailure m_after;
    std::size_t m_at = 0;
    int m_error = 0;
};

// Every line as "text" or "text (too long)", then how the input ended.
std::string readAll(ByteSource& source, std::size_t bound)
{
    LineReader reader(source, bound);
    std::string out;
    std::string_view line;
    for (;;) {
        switch (reader.next(line)) {
        case LineReader::Status::Line:
            out += std::string(line) + "|";
            break;
        case LineReader::Status::TooLong:
            out += std::string(line) + " (too long)|";
            break;
        case LineReader::Status::End:
            return out + "end";
        case LineReader::Status::Error:
            return out + "error";
        }
    }
}

TEST(LineReader, KeepsLinesUpToTheBoundAndConsumesLongerOnesWhole)
{
    const std::string huge(200000, 'h'); // more than one buffer
    const struct {
        const char* name;
        std::string text;
        std::size_t bound;
        std::string lines;
    } rows[] = {
        {"lines and the last without LF", "ab\n\ncd", 4, "ab||cd|end"},
        {"CRs are kept for the caller", "a\r\r\n", 4, "a\r\r|end"},
        {"exactly the bound", "abcd\nx\n", 4, "abcd|x|end"},
        {"one over the bound", "abcde\nx\n", 4, "abcd (too long)|x|end"},
        {"over the bound without LF", "abcdefgh", 4, "abcd (too long)|end"},
        {"longer than the buffer", huge + "\nx", 8, "hhhhhhhh (too long)|x|end"},
        {"longer than the buffer, unbounded", huge + "\nx", LineReader::unbounded, huge + "|x|end"},
        {"NUL bytes are bytes", std::string("a\0b\n", 4), 4, std::string("a\0b|end", 7)},
        {"empty input", "", 4, "end"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (std::size_t chunk : {std::size_t(1), std::size_t(3), std::size_t(1) << 20}) {
            SCOPED_TRACE(chunk);
            ChunkedSource source(row.text, chunk);
            EXPECT_EQ(readAll(source, row.bound), row.lines);
        }
    }
}

// Looking ahead takes nothing away from the lines, however the source hands
// out its bytes and wherever the reader stands.
TEST(LineReader, PeekLooksAheadWithoutConsuming)
{
    const std::string text = "first\n" + std::string(100000, 's') + "\nlast";
    for (std::size_t chunk : {std::size_t(1), std::size_t(5), std::size_t(1) << 20}) {
        SCOPED_TRACE(chunk);
        ChunkedSource source(text, chunk);
        LineReader reader(source);
        EXPECT_EQ(reader.peek(8), "first\nss");
        EXPECT_EQ(reader.peek(3), "fir");
        std::string_view line;
        ASSERT_EQ(reader.next(line), LineReader::Status::Line);
        EXPECT_EQ(line, "first");
        EXPECT_EQ(reader.peek(1 << 20).size(), 65536u); // no more than one buffer
        ASSERT_EQ(reader.next(line), LineReader::Status::Line);
        EXPECT_EQ(line.size(), 100000u);
        EXPECT_EQ(reader.peek(100), "last");
        ASSERT_EQ(reader.next(line), LineReader::Status::Line);
        EXPECT_EQ(line, "last");
        EXPECT_EQ(reader.peek(100), "");
        EXPECT_EQ(reader.next(line), LineReader::Status::End);
    }
    // A failure met while looking ahead is the lines' to report, even when the
    // source would answer a second read as though the input had ended there.
    for (const auto after : {ChunkedSource::AfterFailure::FailsAgain, ChunkedSource::AfterFailure::Ends}) {
        ChunkedSource failing("one\ntwo", 2, 5, after);
        LineReader reader(failing);
        EXPECT_EQ(reader.peek(100), "one\nt");
        std::string_view line;
        EXPECT_EQ(reader.next(line), LineReader::Status::Line);
        EXPECT_EQ(reader.next(line), LineReader::Status::Error);
    }
}

TEST(LineReader, AFailedReadEndsWithTheSourcesError)
{
    ChunkedSource source("one\ntwo\nthree", 4, 6);
    EXPECT_EQ(readAll(source, 100), "one|error");
    EXPECT_EQ(source.error(), EIO);
}

} // namespace
