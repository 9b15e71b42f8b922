#include "check_output.h"

#include "json_text.h"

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
    out << "],\"depth\":" << link.depth << "," << jsonTextMember("title", link.title) << ",\"url\":" << jsonString(link.url)
        << ",\"available\":" << (result.available ? "true" : "false")
        << ",\"pageTitle\":" << jsonString(result.pageTitle) << "}\n";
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
