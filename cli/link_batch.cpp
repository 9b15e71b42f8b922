/*
 * Collects a document's links with the titles of their topics, and checks their URLs several at a
 * time. collectLinks walks the tree with an explicit stack of open topics, so each topic's
 * subtopics come before its links. run hands links to start until m_jobs requests are in flight,
 * waiting on the Qt event loop between rounds. m_running is raised by start and lowered in each
 * completion, and it is what ends that loop.
 */
#include "link_batch.h"

#include <QCoreApplication>

#include "favorites/link_check_callback.h"

namespace cli {

std::vector<LinkEntry> collectLinks(CTrellisDoc& doc)
{
    std::vector<LinkEntry> links;
    std::vector<TopicHandle> open{doc.m_rootTopic};
    std::vector<std::string> path;
    open.back().firstSubtopic();
    while (!open.empty()) {
        TopicHandle child;
        if (open.back().nextSubtopic(child)) {
            path.push_back(child.getTitle());
            child.firstSubtopic();
            open.push_back(child);
            continue;
        }
        open.back().firstLink();
        for (LinkHandle link; open.back().nextLink(link);)
            links.push_back({path, link.getTitle(), link.getUrl()});
        open.pop_back();
        if (!path.empty())
            path.pop_back();
    }
    return links;
}

void LinkBatch::run(const std::vector<LinkEntry>& links)
{
    std::size_t next = 0;
    while (next < links.size() || m_running > 0) {
        for (; m_running < m_jobs && next < links.size(); ++next)
            start(next, links[next].url);
        if (m_running > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void LinkBatch::start(std::size_t index, const std::string& url)
{
    auto* callback = new LinkCheckCallback;
    callback->AddRef();
    ++m_running;
    // The service holds its own reference until the notification has returned.
    callback->m_onDone = [this, index, callback] {
        --m_running;
        // The index, not the order of arrival, ties each result to its link.
        m_report(index, {callback->m_received, callback->m_title});
        callback->Release();
    };
    m_urls.URLOpenStreamA(nullptr, url, 0, callback);
}

} // namespace cli
