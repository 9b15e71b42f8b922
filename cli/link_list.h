#pragma once
// Checks many links at once on one event loop, each through its own link check
// callback, so every link gets the same title search as a check from the window.

#include <QEventLoop>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "bookmarks/trellis_doc.h"
#include "platform/url_moniker.h"

namespace cli {

struct LinkEntry {
    // Titles of the topics above the link, outermost first, without the root;
    // of a deeply nested link only the innermost ones.
    std::vector<std::string> topics;
    // How many topics there are above the link in all.
    std::size_t depth = 0;
    std::string title;
    std::string url;
};

struct CheckResult {
    bool available = false;
    std::string pageTitle;
};

// Every link of the document, depth first, a topic's subtopics before its links.
// Each keeps at most pathLimit topic titles, so output stays linear in the file
// however deep it nests.
std::vector<LinkEntry> collectLinks(CTrellisDoc& doc, std::size_t pathLimit = 32);

class LinkBatch {
public:
    using Report = std::function<void(std::size_t index, const CheckResult& result)>;
    // urls must run its transfers on this thread's Qt event loop.
    LinkBatch(UrlMoniker& urls, std::size_t jobs, Report report) : m_urls(urls), m_jobs(jobs), m_report(std::move(report)) {}
    // Runs an event loop until every link has been reported, in the order the
    // checks ended.
    void run(const std::vector<LinkEntry>& links);

private:
    void startMore();
    void start(std::size_t index);
    void ended(std::size_t index, const CheckResult& result);

    UrlMoniker& m_urls;
    std::size_t m_jobs;
    Report m_report;
    const std::vector<LinkEntry>* m_links = nullptr;
    std::size_t m_next = 0;
    std::size_t m_running = 0;
    bool m_starting = false;
    QEventLoop* m_loop = nullptr;
};

} // namespace cli
