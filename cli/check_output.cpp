/*
 * Formats one checked link as a tab-separated text line or as a one-line JSON object, and draws
 * and erases a single-line progress bar on a stream. The text form passes every field through
 * terminalText, and the JSON form passes strings through jsonString. The bar is redrawn only when
 * its filled width or its count of unavailable links changes, and it has to be erased before other
 * output goes to the same terminal line.
 */
#include "check_output.h"

#include "bookmarks/document_messages.h"
#include "json_text.h"
#include "terminal_text.h"

namespace cli {
namespace {

// The topic titles joined by "/", after "(depth N)/" when outer ones are left out.
std::string topicPath(const LinkEntry& link)
{
    std::string path;
    // A depth greater than the number of topics listed means the outer topics were left out: for
    // example, depth 5 with topics a and b gives "(depth 5)/a/b".
    if (link.depth > link.topics.size())
        path = "(depth " + std::to_string(link.depth) + ")";
    for (const std::string& topic : link.topics)
        path += (path.empty() ? "" : "/") + topic;
    return path;
}

std::string jsonNumberOrNull(long long number, bool present)
{
    // Callers pass present as httpStatus > 0, so a status of 0 or less is written as null.
    return present ? std::to_string(number) : "null";
}

} // namespace

void printTextLine(std::ostream& out, const LinkEntry& link, const CheckResult& result)
{
    out << terminalText(topicPath(link)) << '\t' << terminalText(link.title) << '\t' << terminalText(link.url) << '\t'
        << (result.available ? "available" : "not available") << '\t' << checkStatusText(result) << '\t'
        << terminalText(result.pageTitle) << '\n';
}

void printJsonLine(std::ostream& out, const LinkEntry& link, const CheckResult& result)
{
    out << "{\"topics\":[";
    for (std::size_t i = 0; i < link.topics.size(); ++i)
        out << (i ? "," : "") << jsonString(link.topics[i]);
    const std::string error = checkErrorName(result.errorKind);
    out << "],\"depth\":" << link.depth << "," << jsonTextMember("title", link.title)
        << ",\"url\":" << jsonString(link.url)
        << ",\"available\":" << (result.available ? "true" : "false")
        << ",\"status\":" << jsonNumberOrNull(result.httpStatus, result.httpStatus > 0)
        << ",\"error\":" << (error.empty() ? "null" : jsonString(error))
        << ",\"finalUrl\":" << jsonString(result.finalUrl) << ",\"redirects\":" << result.redirects
        << ",\"elapsedMs\":" << result.elapsed.count() << ",\"pageTitle\":" << jsonString(result.pageTitle) << "}\n";
}

void ProgressBar::show(const BatchProgress& progress)
{
    constexpr std::size_t width = 30;
    // An empty batch shows a full bar. With 30 cells, 7 of 20 links checked fills 7 * 30 / 20 = 10
    // cells.
    const std::size_t filled = progress.total ? progress.checked * width / progress.total : width;
    if (!m_on || (m_visible && filled == m_shownWidth && progress.notAvailable == m_shownBroken))
        return;
    m_shownWidth = filled;
    m_shownBroken = progress.notAvailable;
    m_visible = true;
    m_out << "\r[" << std::string(filled, '#') << std::string(width - filled, '.') << "] " << progressText(progress)
          << std::flush;
}

void ProgressBar::erase()
{
    if (!m_visible)
        return;
    // The line is blanked with 100 spaces, so the bar (brackets, 30 cells, a space and the
    // progress text) disappears fully only when it fits in that width.
    m_out << "\r" << std::string(100, ' ') << "\r" << std::flush;
    m_visible = false;
}

} // namespace cli
