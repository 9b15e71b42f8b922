#pragma once
// The window's checks of many links: one run at a time, many checks at once on
// the window's event loop, and the latest result of every link checked in this
// session. A result stands for the URL that was checked, so a link whose URL
// has changed since has none, until its URL is what it was. Results are never
// saved.

#include <unordered_map>
#include <vector>

#include <QObject>

#include "favorites/link_batch.h"

class StoreObject;

class SessionChecks final : public QObject {
    Q_OBJECT
public:
    explicit SessionChecks(LinkCheckService& service, BatchLimits limits = {});
    ~SessionChecks() override;

    // Whether a run may start: none runs, and neither does the document's
    // check of a single link.
    bool CanStart() const;
    // Starts checking links at the URLs they have now. False, starting
    // nothing, when there are none or a run may not start.
    bool Start(std::vector<StoreObject*> links);
    // Ends the run: the checks still running are dropped, the results so far
    // kept.
    void Stop();
    bool Running() const { return m_batch.running(); }
    BatchProgress Progress() const { return m_batch.progress(); }

    // The latest result for link, when it checked the URL link has now.
    const CheckResult* ResultOf(const StoreObject& link) const;
    // A result for link that came another way, as from Check Bookmark.
    void Record(const StoreObject& link, CheckResult result);

signals:
    // A run started, and goes on.
    void started();
    // A result came in.
    void checked();
    // Every link of the run is checked, or the run was stopped.
    void ended();

private:
    LinkBatch m_batch;
    // The links of the run, in the order of their URLs in the batch.
    std::vector<StoreObject*> m_links;
    std::unordered_map<const StoreObject*, CheckResult> m_results;
};
