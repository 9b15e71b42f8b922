/*
 * Loading reads lines through a LineReader over a ByteSource; an istream is first wrapped in a
 * StreamSource that the archive owns. Storing writes to an ostream and has no line reader. Once a
 * read fails, every later read and peek returns empty, and good() reports the failure.
 */
#include "archive.h"

#include <cerrno>

namespace {

// Adapts an istream to ByteSource: a short or zero count marks the end of input, and only badbit
// turns into -1 and EIO.
class StreamSource final : public ByteSource {
public:
    explicit StreamSource(std::istream& in) : m_in(in) {}
    std::ptrdiff_t read(char* buffer, std::size_t size) override
    {
        m_in.read(buffer, static_cast<std::streamsize>(size));
        if (m_in.bad())
            return -1;
        return static_cast<std::ptrdiff_t>(m_in.gcount());
    }
    int error() const override { return m_in.bad() ? EIO : 0; }

private:
    std::istream& m_in;
};

} // namespace

Archive::Archive(ByteSource& source) : m_source(&source), m_lines(std::make_unique<LineReader>(source))
{
}

// m_source takes m_ownSource.get(), so m_ownSource must stay declared before m_source and m_lines.
Archive::Archive(std::istream& in)
    : m_ownSource(std::make_unique<StreamSource>(in)), m_source(m_ownSource.get()),
      m_lines(std::make_unique<LineReader>(*m_source))
{
}

Archive::Archive(std::ostream& out) : m_out(&out)
{
}

Archive::~Archive() = default;

bool Archive::ReadLine(std::string_view& line)
{
    line = {};
    // A storing archive has no line reader; after an Error the source is never read again.
    if (!m_lines || m_failed)
        return false;
    switch (m_lines->next(line)) {
    case LineReader::Status::Line:
    case LineReader::Status::TooLong: // no bound is set: never happens
        break;
    case LineReader::Status::End:
        return false;
    case LineReader::Status::Error:
        m_failed = true;
        line = {};
        return false;
    }
    // CR LF and the CR CR LF of our own files both end in LF: drop the CRs before it.
    while (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return true;
}

std::string_view Archive::Peek(std::size_t size)
{
    return m_lines && !m_failed ? m_lines->peek(size) : std::string_view();
}

bool Archive::ReadString(std::string& line)
{
    std::string_view view;
    const bool read = ReadLine(view);
    // Assigned even when nothing was read, so line ends empty at the end of input or on error.
    line.assign(view);
    return read;
}

void Archive::WriteString(std::string_view text)
{
    if (m_out)
        m_out->write(text.data(), static_cast<std::streamsize>(text.size()));
}

bool Archive::good() const
{
    if (m_out)
        return !m_out->bad() && !m_out->fail();
    // Reaching the end of input keeps a loading archive good; only a read error clears it.
    return m_lines && !m_failed;
}

int Archive::error() const
{
    return m_source ? m_source->error() : 0;
}
