#include "link_batch.h"

#include <algorithm>

// One check in flight: the batch's reference to it, and where its URL stands.
struct LinkBatch::Check {
    PendingLinkCheck* check;
    std::size_t index;
};

LinkBatch::LinkBatch(LinkCheckService& checks, std::size_t jobs, Report report, std::function<void()> finished)
    : m_checks(checks), m_jobs(std::max<std::size_t>(jobs, 1)), m_report(std::move(report)),
      m_finished(std::move(finished))
{
}

// Checks still running are dropped: their transfers end without anyone told.
LinkBatch::~LinkBatch()
{
    for (const std::unique_ptr<Check>& pending : m_pending) {
        pending->check->SetDone(nullptr);
        pending->check->Release();
    }
}

void LinkBatch::start(std::vector<std::string> urls)
{
    m_urls = std::move(urls);
    m_next = 0;
    startMore();
    if (!running() && m_finished)
        m_finished();
}

void LinkBatch::startMore()
{
    // A check that ends inside Open calls back here; the loop below goes on
    // with it, so the call stack does not grow with the number of links.
    if (m_starting)
        return;
    m_starting = true;
    while (m_running < m_jobs && m_next < m_urls.size())
        startOne(m_next++);
    m_starting = false;
}

void LinkBatch::startOne(std::size_t index)
{
    Check* pending = m_pending.emplace_back(std::make_unique<Check>(m_checks.NewCheck(), index)).get();
    ++m_running;
    pending->check->SetDone([this, pending] { ended(*pending); });
    m_checks.Open(*pending->check, m_urls[index]);
}

void LinkBatch::ended(Check& done)
{
    const CheckResult result = done.check->Result(m_urls[done.index]);
    const std::size_t index = done.index;
    done.check->SetDone(nullptr);
    done.check->Release();
    std::erase_if(m_pending, [&done](const std::unique_ptr<Check>& pending) { return pending.get() == &done; });
    --m_running;
    m_report(index, result);
    startMore();
    if (!running() && !m_starting && m_finished)
        m_finished();
}
