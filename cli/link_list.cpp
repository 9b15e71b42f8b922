#include "link_batch.h"

#include <algorithm>

#include "bookmarks/topic_walk.h"
#include "favorites/link_check_callback.h"

namespace cli {

std::vector<LinkEntry> collectLinks(CTrellisDoc& doc, std::size_t pathLimit)
{
    std::vector<LinkEntry> links;
    std::vector<std::string> path;
    walkTopics(
        doc.m_rootTopic,
        [&](TopicHandle& child, int) {
            path.push_back(child.getTitle());
            return true;
        },
        [&](TopicHandle& done, int) {
            const std::size_t shown = std::min(path.size(), pathLimit);
            done.firstLink();
            for (LinkHandle link; done.nextLink(link);)
                links.push_back({{path.end() - shown, path.end()}, path.size(), link.getTitle(), link.getUrl()});
            if (!path.empty())
                path.pop_back();
        });
    return links;
}

// A loop of its own rather than processEvents: only a running loop deletes the
// transfers that have ended, so memory stays flat over any number of links.
void LinkBatch::run(const std::vector<LinkEntry>& links)
{
    QEventLoop loop;
    m_loop = &loop;
    m_links = &links;
    m_next = 0;
    startMore();
    if (m_running > 0)
        loop.exec();
    m_loop = nullptr;
}

void LinkBatch::startMore()
{
    // A check that ends inside start() calls back here; the loop below goes on
    // with it, so the call stack does not grow with the number of links.
    if (m_starting)
        return;
    m_starting = true;
    while (m_running < m_jobs && m_next < m_links->size())
        start(m_next++);
    m_starting = false;
}

void LinkBatch::start(std::size_t index)
{
    auto* callback = new LinkCheckCallback;
    callback->AddRef();
    ++m_running;
    // The service holds its own reference until the notification has returned.
    callback->m_onDone = [this, index, callback] {
        ended(index, {callback->m_received, callback->m_title});
        callback->Release();
    };
    m_urls.URLOpenStreamA(nullptr, (*m_links)[index].url, 0, callback);
}

void LinkBatch::ended(std::size_t index, const CheckResult& result)
{
    --m_running;
    m_report(index, result);
    startMore();
    if (m_running == 0)
        m_loop->quit();
}

} // namespace cli
