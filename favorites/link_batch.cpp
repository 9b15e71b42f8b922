/*
 * Runs URL checks through a check service under a total limit and a per-server limit. Each URL
 * index waits on the Host of its server. Hosts with a waiting link and a free slot take turns in
 * m_ready, and startMore starts one link per turn until the jobs are busy. Each ended check
 * reports its result, frees its slots and calls startMore again, and finished follows once nothing
 * runs or waits.
 */
#include "link_batch.h"

#include <algorithm>
#include <limits>

#include "platform/ascii_case.h"

namespace {

std::string defaultPort(const std::string& scheme)
{
    return scheme == "http" ? "80" : scheme == "https" ? "443" : "";
}

} // namespace

// One check in flight: the batch's reference to it, where its URL stands and
// whose server it is.
struct LinkBatch::Check {
    PendingLinkCheck* check;
    std::size_t index;
    Host* host;
};

// A limit of zero is raised to one, so the batch cannot stall.
LinkBatch::LinkBatch(LinkCheckService& checks, BatchLimits limits, Report report, std::function<void()> finished)
    : m_checks(checks), m_limits{std::max<std::size_t>(limits.jobs, 1), std::max<std::size_t>(limits.perHost, 1)},
      m_report(std::move(report)), m_finished(std::move(finished))
{
}

// Checks still running are dropped: their transfers end without anyone told.
LinkBatch::~LinkBatch()
{
    cancel();
}

void LinkBatch::start(std::vector<std::string> urls)
{
    m_urls = std::move(urls);
    m_cancelled = false;
    m_progress = {0, m_urls.size(), 0};
    for (std::size_t index = 0; index < m_urls.size(); ++index)
        queue(index);
    startMore();
    // Checks that ended inside Open leave finishing to this line, since m_starting kept ended from
    // doing it.
    if (!running() && m_finished)
        m_finished();
}

void LinkBatch::cancel()
{
    for (const std::unique_ptr<Check>& pending : m_pending) {
        // The routine is cleared first, so an end still coming cannot reach ended through a freed
        // Check.
        pending->check->SetDone(nullptr);
        pending->check->Release();
    }
    m_pending.clear();
    m_ready.clear();
    m_hosts.clear();
    m_running = 0;
    m_cancelled = true;
}

void LinkBatch::queue(std::size_t index)
{
    const std::string server = serverOf(m_urls[index]);
    Host& host = m_hosts[server];
    // URLs without a server share the empty key, limited only by jobs.
    host.limit = server.empty() ? std::numeric_limits<std::size_t>::max() : m_limits.perHost;
    host.waiting.push_back(index);
    makeReady(host);
}

// Servers take turns, so one with many links does not hold up the others.
void LinkBatch::startMore()
{
    // A check that ends inside Open calls back here; the loop below goes on
    // with it, so the call stack does not grow with the number of links.
    if (m_starting)
        return;
    m_starting = true;
    while (m_running < m_limits.jobs && !m_ready.empty()) {
        Host& host = *m_ready.front();
        m_ready.pop_front();
        host.ready = false;
        startOne(host);
        // A report inside Open may have cancelled the batch, which destroys host along with
        // m_hosts.
        if (m_cancelled)
            break;
        makeReady(host);
    }
    m_starting = false;
}

void LinkBatch::startOne(Host& host)
{
    const std::size_t index = host.waiting.front();
    host.waiting.pop_front();
    ++host.running;
    ++m_running;
    // The Check stays at one address inside its unique_ptr, so the routine can hold it while
    // m_pending grows.
    Check* pending = m_pending.emplace_back(std::make_unique<Check>(m_checks.NewCheck(), index, &host)).get();
    pending->check->SetDone([this, pending] { ended(*pending); });
    m_checks.Open(*pending->check, m_urls[index]);
}

void LinkBatch::ended(Check& done)
{
    // Everything used later is taken from done before erasing it destroys it.
    const CheckResult result = done.check->Result(m_urls[done.index]);
    const std::size_t index = done.index;
    Host& host = *done.host;
    done.check->SetDone(nullptr);
    done.check->Release();
    std::erase_if(m_pending, [&done](const std::unique_ptr<Check>& pending) { return pending.get() == &done; });
    --m_running;
    --host.running;
    makeReady(host);
    ++m_progress.checked;
    m_progress.notAvailable += result.available ? 0 : 1;
    m_report(index, result);
    // A report that cancelled the batch starts nothing more and skips finished.
    if (m_cancelled)
        return;
    startMore();
    if (!running() && !m_starting && m_finished)
        m_finished();
}

void LinkBatch::makeReady(Host& host)
{
    // This keeps each host in m_ready at most once.
    if (host.ready || host.waiting.empty() || host.running >= host.limit)
        return;
    host.ready = true;
    m_ready.push_back(&host);
}

std::string progressText(const BatchProgress& progress)
{
    return "Checked " + std::to_string(progress.checked) + " of " + std::to_string(progress.total) + ", " +
           std::to_string(progress.notAvailable) + " not available";
}

std::string serverOf(const std::string& url)
{
    const std::size_t separator = url.find("://");
    if (separator == std::string::npos || separator == 0)
        return {};
    const std::string scheme = asciiLowerCase(url.substr(0, separator));
    const std::size_t start = separator + 3;
    std::string authority = url.substr(start, std::min(url.find_first_of("/?#", start), url.size()) - start);
    if (const std::size_t at = authority.rfind('@'); at != std::string::npos)
        authority.erase(0, at + 1);
    // An IPv6 address stands in brackets, colons and all.
    const std::size_t colon = authority.find(':', authority.starts_with('[') ? authority.find(']') : 0);
    const std::string host = authority.substr(0, colon);
    if (host.empty())
        return {};
    const std::string port = colon == std::string::npos ? defaultPort(scheme) : authority.substr(colon + 1);
    return scheme + "://" + asciiLowerCase(host) + ":" + port;
}
