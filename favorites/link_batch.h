#pragma once
// Checks many links, a number of them at once, through one link check service.
// It drives nothing itself: the service's transfers end on their own event
// loop, and each end starts the next check, so the caller runs that loop until
// the batch says it has finished.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bookmarks/link_checking.h"

class LinkBatch {
public:
    // Each result as its check ends, with the index of its URL; then finished.
    using Report = std::function<void(std::size_t index, const CheckResult& result)>;

    LinkBatch(LinkCheckService& checks, std::size_t jobs, Report report, std::function<void()> finished);
    ~LinkBatch();
    LinkBatch(const LinkBatch&) = delete;
    LinkBatch& operator=(const LinkBatch&) = delete;

    // Starts checking urls, at most `jobs` at a time. Checks that end at once are
    // reported before this returns, finished among them when all did.
    void start(std::vector<std::string> urls);
    bool running() const { return m_running > 0 || m_next < m_urls.size(); }

private:
    struct Check;

    void startMore();
    void startOne(std::size_t index);
    void ended(Check& check);

    LinkCheckService& m_checks;
    std::size_t m_jobs;
    Report m_report;
    std::function<void()> m_finished;
    std::vector<std::string> m_urls;
    std::size_t m_next = 0;
    std::size_t m_running = 0;
    bool m_starting = false;
    std::vector<std::unique_ptr<Check>> m_pending;
};
