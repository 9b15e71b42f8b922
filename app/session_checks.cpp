/*
 * Keeps one LinkBatch of URL checks and a map from each link object to its latest result. Start
 * fills the batch with the links' current URLs in the same order as m_links, so the index the
 * batch reports maps straight back to a link, and Record stores that result. ResultOf hides a
 * stored result once the link's URL differs from the URL the result holds.
 */
#include "session_checks.h"

#include "bookmarks/schema.h"
#include "bookmarks/trellis_doc.h"

SessionChecks::SessionChecks(LinkCheckService& service, BatchLimits limits)
    : m_batch(
          service, limits, [this](std::size_t index, const CheckResult& result) { Record(*m_links[index], result); },
          [this] { emit ended(); })
{
}

SessionChecks::~SessionChecks() = default;

bool SessionChecks::CanStart() const
{
    return !Running() && !CTrellisDoc::LinkCheckRunning();
}

bool SessionChecks::Start(std::vector<StoreObject*> links)
{
    if (links.empty() || !CanStart())
        return false;
    m_links = std::move(links);
    std::vector<std::string> urls;
    urls.reserve(m_links.size());
    for (const StoreObject* link : m_links)
        urls.emplace_back(textAt(*link, schema::link::url));
    // Checks that end at once are reported before start returns, the end of
    // the run among them.
    m_batch.start(std::move(urls));
    // Only a run that is still going is announced, so started never follows an ended already sent
    // from inside start.
    if (Running())
        emit started();
    return true;
}

void SessionChecks::Stop()
{
    if (!Running())
        return;
    // ended is emitted here, after cancel, so listeners see a stop as the end of the run.
    m_batch.cancel();
    emit ended();
}

const CheckResult* SessionChecks::ResultOf(const StoreObject& link) const
{
    const auto found = m_results.find(&link);
    // A stale entry is kept, not erased, so setting the link's URL back to what was checked shows
    // the result again.
    if (found == m_results.end() || found->second.url != textAt(link, schema::link::url))
        return nullptr;
    return &found->second;
}

void SessionChecks::Record(const StoreObject& link, CheckResult result)
{
    // Results are keyed by the link's address, and a later result for the same link replaces the
    // earlier one.
    m_results.insert_or_assign(&link, std::move(result));
    emit checked();
}
