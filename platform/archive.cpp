#include "archive.h"

#include <cstring>

namespace {
constexpr std::size_t bufferSize = 1 << 16;
}

Archive::Archive(std::istream& in)
    : m_in(&in), m_buffer(new char[bufferSize])
{
}

Archive::Archive(std::ostream& out)
    : m_out(&out)
{
}

bool Archive::fill()
{
    m_in->read(m_buffer.get(), bufferSize);
    m_begin = 0;
    m_end = static_cast<std::size_t>(m_in->gcount());
    return m_end > 0;
}

bool Archive::ReadString(std::string& line)
{
    line.clear();
    if (!m_in)
        return false;
    bool any = false;
    for (;;) {
        if (m_begin == m_end && !fill())
            break;
        any = true;
        const char* start = m_buffer.get() + m_begin;
        const std::size_t available = m_end - m_begin;
        const void* lf = std::memchr(start, '\n', available);
        if (lf) {
            const std::size_t length = static_cast<const char*>(lf) - start;
            line.append(start, length);
            m_begin += length + 1;
            break;
        }
        line.append(start, available);
        m_begin = m_end;
    }
    // CR LF and the CR CR LF of our own files both end in LF: drop the CRs before it.
    while (!line.empty() && line.back() == '\r')
        line.pop_back();
    return any;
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
    return m_in && !m_in->bad();
}
