#include "check_output.h"

#include <cstdio>

namespace cli {
namespace {

std::string printable(std::string text)
{
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return text;
}

// The topic titles joined by "/", after "(depth N)/" when outer ones are left out.
std::string topicPath(const LinkEntry& link)
{
    std::string path;
    if (link.depth > link.topics.size())
        path = "(depth " + std::to_string(link.depth) + ")";
    for (const std::string& topic : link.topics)
        path += (path.empty() ? "" : "/") + topic;
    return path;
}

// Length of the well-formed UTF-8 sequence at the start of text, 0 if there is none.
std::size_t utf8Length(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    // No overlong forms, surrogates or code points above U+10FFFF.
    if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F) ||
        (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F))
        return 0;
    return length;
}

std::string escape(unsigned char c)
{
    switch (c) {
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    }
    char code[7];
    std::snprintf(code, sizeof code, "\\u%04x", c);
    return code;
}

} // namespace

void printTextLine(std::ostream& out, const LinkEntry& link, const CheckResult& result)
{
    out << printable(topicPath(link)) << '\t' << printable(link.title) << '\t' << printable(link.url) << '\t'
        << (result.available ? "available" : "not available") << '\t' << printable(result.pageTitle) << '\n';
}

void printJsonLine(std::ostream& out, const LinkEntry& link, const CheckResult& result)
{
    out << "{\"topics\":[";
    for (std::size_t i = 0; i < link.topics.size(); ++i)
        out << (i ? "," : "") << jsonString(link.topics[i]);
    out << "],\"depth\":" << link.depth << ",\"title\":" << jsonString(link.title) << ",\"url\":" << jsonString(link.url)
        << ",\"available\":" << (result.available ? "true" : "false")
        << ",\"pageTitle\":" << jsonString(result.pageTitle) << "}\n";
}

std::string jsonString(std::string_view text)
{
    std::string json = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c >= 0x80 ? utf8Length(text.substr(i)) : 1;
        if (c == '"' || c == '\\')
            json += {'\\', static_cast<char>(c)};
        else if (c < 0x20 || c == 0x7F || length == 0)
            json += escape(c);
        else
            json += text.substr(i, length);
        i += length == 0 ? 1 : length;
    }
    return json + "\"";
}

void ProgressBar::advance()
{
    ++m_done;
    constexpr std::size_t width = 40;
    const std::size_t filled = m_total ? m_done * width / m_total : width;
    if (!m_on || (m_visible && filled == m_shownWidth))
        return;
    m_shownWidth = filled;
    m_visible = true;
    m_out << "\r[" << std::string(filled, '#') << std::string(width - filled, '.') << "] " << m_done << "/"
          << m_total << std::flush;
}

void ProgressBar::erase()
{
    if (!m_visible)
        return;
    m_out << "\r" << std::string(64, ' ') << "\r" << std::flush;
    m_visible = false;
}

} // namespace cli
