#pragma once
// Checks many links, a number of them at once, through one link check service.
// It drives nothing itself: the service's transfers end on their own event
// loop, and each end starts the next check, so the caller runs that loop until
// the batch says it has finished.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bookmarks/link_checking.h"

struct BatchLimits {
    // Checks running at once.
    std::size_t jobs = 16;
    // Checks running at once against one server (scheme, host and port), so
    // a thousand links of one site do not hammer it.
    std::size_t perHost = 4;
};

// Where a batch stands.
struct BatchProgress {
    std::size_t checked = 0;
    std::size_t total = 0;
    std::size_t notAvailable = 0;
};

// "Checked N of M, K not available".
std::string progressText(const BatchProgress& progress);

class LinkBatch {
public:
    // Each result as its check ends, with the index of its URL; then finished.
    using Report = std::function<void(std::size_t index, const CheckResult& result)>;

    LinkBatch(LinkCheckService& checks, BatchLimits limits, Report report, std::function<void()> finished);
    ~LinkBatch();
    LinkBatch(const LinkBatch&) = delete;
    LinkBatch& operator=(const LinkBatch&) = delete;

    // Starts checking urls within the limits, in their order as far as the
    // limits allow. Checks that end at once are reported before this returns,
    // finished among them when all did.
    void start(std::vector<std::string> urls);
    // Drops the checks still running, unreported, and starts no more; what was
    // reported stays reported. Finished is not called.
    void cancel();
    bool running() const { return m_running > 0 || !m_ready.empty(); }
    BatchProgress progress() const { return m_progress; }

private:
    struct Check;
    // The links of one server: those waiting, and how many of its checks run.
    struct Host {
        std::deque<std::size_t> waiting;
        std::size_t running = 0;
        std::size_t limit = 0;
        // In m_ready.
        bool ready = false;
    };

    void queue(std::size_t index);
    void startMore();
    void startOne(Host& host);
    void ended(Check& check);
    void makeReady(Host& host);

    LinkCheckService& m_checks;
    BatchLimits m_limits;
    Report m_report;
    std::function<void()> m_finished;
    std::vector<std::string> m_urls;
    // Links by server; those without a server share one without a limit.
    std::unordered_map<std::string, Host> m_hosts;
    // Servers with a link waiting and a check to spare, in turn.
    std::deque<Host*> m_ready;
    std::size_t m_running = 0;
    bool m_starting = false;
    bool m_cancelled = false;
    std::vector<std::unique_ptr<Check>> m_pending;
    BatchProgress m_progress;
};

// "scheme://host:port" of a URL, lower case, the port filled in for http and
// https; empty for a URL without a server (a file, or no URL at all).
std::string serverOf(const std::string& url);
