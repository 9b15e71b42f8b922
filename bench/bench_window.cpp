// bench-window DATA_DIR: how long the window takes to show and change large
// documents. Offscreen; each figure is set against a baseline measured in the
// same run:
//   tree rebuild (and render)  vs  walking every topic and copying its title;
//   list fill (and render)    vs  walking the topic's links and copying title and URL;
//   finding links             vs  a plain substring scan over the same titles and URLs;
//   pasting N URLs (one step) vs  making N links in a topic directly;
//   opening a file            vs  reading the same file into a vector of lines;
//   the longest stall of the event loop while Check Links runs over a shown
//   topic of 5,000 links (64 loopback ports)  vs  the longest stall of the idle
//   event loop, watched as long.

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QSettings>
#include <QThread>
#include <QTimer>

#include "app/edit_stack.h"
#include "app/file_dialogs.h"
#include "app/link_search.h"
#include "measure.h"
#include "app/main_frame.h"
#include "app/my_list_view.h"
#include "app/my_tree_view.h"
#include "app/register_state.h"
#include "app/session_checks.h"
#include "app/trellis_app.h"
#include "app/url_opener.h"
#include "bookmarks/topic_walk.h"
#include "bookmarks/command_ids.h"
#include "bookmarks/trellis_doc.h"
#include "loopback_server.h"
#include "platform/command_ids.h"

namespace {

// Median milliseconds of runs calls.
double medianMs(int runs, const std::function<void()>& work)
{
    return 1000 * bench::medianSeconds(runs, work);
}

// A running window over scratch settings in the data directory.
struct Window {
    explicit Window(const std::filesystem::path& data)
        : settings(QString::fromStdString((data / "bench-window.ini").string()), QSettings::IniFormat),
          app({settings, ui, dialogs, urls})
    {
        app.InitInstance({});
    }
    CTrellisDoc& doc() { return app.GetDocument(); }
    MyTreeView& tree() { return app.GetMainFrame().TreeView(); }
    MyListView& list() { return app.GetMainFrame().ListView(); }

    QSettings settings;
    SilentUserInterface ui;
    QtFileDialogs dialogs;
    DesktopUrlOpener urls;
    CTrellisApp app;
};

// links links in links/20 topics, 50 topics to a folder; the topic returned holds
// a tenth of all links.
TopicHandle fill(CTrellisDoc& doc, int links)
{
    const int topics = links / 20;
    const int bigLinks = links / 10;
    const int perTopic = (links - bigLinks) / (topics - 1);
    TopicHandle root = doc.m_rootTopic, folder, big;
    for (int t = 0; t < topics; ++t) {
        if (t % 50 == 0)
            folder = doc.FindOrCreateSubtopic(root, "Folder " + std::to_string(t / 50));
        TopicHandle topic = doc.FindOrCreateSubtopic(folder, "Topic " + std::to_string(t));
        const int count = t == 0 ? bigLinks : perTopic;
        for (int l = 0; l < count; ++l)
            doc.FindOrCreateLink(topic, "Link " + std::to_string(l), "https://example.org/" + std::to_string(t) + "/" +
                                                                          std::to_string(l));
        if (t == 0)
            big = topic;
    }
    return big;
}

std::vector<std::string> topicTitles(TopicHandle root)
{
    std::vector<std::string> titles;
    std::vector<TopicHandle> stack{root};
    while (!stack.empty()) {
        TopicHandle topic = stack.back();
        stack.pop_back();
        topic.firstSubtopic();
        for (TopicHandle child; topic.nextSubtopic(child);) {
            titles.push_back(child.getTitle());
            stack.push_back(child);
        }
    }
    return titles;
}

std::vector<std::string> walkLinks(TopicHandle topic)
{
    std::vector<std::string> texts;
    topic.firstLink();
    for (LinkHandle link; topic.nextLink(link);) {
        texts.push_back(link.getTitle());
        texts.push_back(link.getUrl());
    }
    return texts;
}

std::vector<std::string> readLines(const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Title and URL of every link, one after the other.
std::vector<std::string> allLinkTexts(TopicHandle root)
{
    std::vector<std::string> texts;
    walkTopics(
        root, [](TopicHandle&, int) { return true; },
        [&](TopicHandle& done, int) {
            for (std::string& text : walkLinks(done))
                texts.push_back(std::move(text));
        });
    return texts;
}

void report(const char* what, double ms, const char* baseline, double baseMs)
{
    std::printf("  %-34s %9.2f ms   %-32s %9.2f ms   ratio %6.2f\n", what, ms, baseline, baseMs, ms / baseMs);
}

// Typing into the find field: the search alone (its texts gathered, and
// gathering them first, as after an edit), and a keystroke with the list shown.
void measureFind(Window& window)
{
    const std::vector<std::string> texts = allLinkTexts(window.doc().m_rootTopic);
    std::size_t sink = 0;
    const double scan = medianMs(5, [&] {
        for (std::size_t i = 0; i + 1 < texts.size(); i += 2)
            sink += texts[i].find("Link 99") != std::string::npos || texts[i + 1].find("Link 99") != std::string::npos;
    });
    LinkSearch search;
    search.Find(window.doc(), QStringLiteral("x"));
    const double pass = medianMs(5, [&] { sink += search.Find(window.doc(), QStringLiteral("LINK 99")).size(); });
    report("find \"LINK 99\", any case", pass, "substring scan, titles and URLs", scan);
    const double gathering = medianMs(5, [&] {
        search.Forget();
        sink += search.Find(window.doc(), QStringLiteral("LINK 99")).size();
    });
    report("find after an edit (gathers)", gathering, "substring scan, titles and URLs", scan);
    int keystroke = 0;
    const double typed = medianMs(5, [&] {
        window.list().Find(++keystroke % 2 ? QStringLiteral("LINK 99") : QStringLiteral("LINK 98"));
        window.list().grab();
    });
    report("keystroke in find + list render", typed, "substring scan, titles and URLs", scan);
    window.list().Find({});
    if (sink == 0)
        std::printf("(nothing found)\n");
}

// Paste of links URLs, one step, into a topic of their own; then its undo.
void measurePaste(Window& window, int links)
{
    QString urls;
    for (int i = 0; i < links; ++i)
        urls += QStringLiteral("https://example.org/pasted/%1\n").arg(i);
    QApplication::clipboard()->setText(urls);
    TopicHandle root = window.doc().m_rootTopic;
    const double paste = medianMs(3, [&] {
        window.tree().SelectRoot();
        window.app.GetMainFrame().SendCommand(ID_EDIT_PASTE);
        window.list().grab();
    });
    const double undo = medianMs(3, [&] {
        window.app.Edits().Undo();
        window.list().grab();
    });
    int round = 0;
    const double direct = medianMs(3, [&] {
        TopicHandle topic = window.doc().FindOrCreateSubtopic(root, "Direct " + std::to_string(round++));
        for (int i = 0; i < links; ++i)
            window.doc().FindOrCreateLink(topic, "https://example.org/pasted/" + std::to_string(i),
                                          "https://example.org/pasted/" + std::to_string(i));
    });
    report("paste URLs, one step, shown", paste, "make the links directly", direct);
    report("undo that paste, shown", undo, "make the links directly", direct);
}

void measure(const std::filesystem::path& data, int links)
{
    const int topics = links / 20;
    std::printf("%d links in %d topics (%d folders), one topic of %d links\n", links, topics, topics / 50,
                links / 10);
    const std::filesystem::path file = data / ("bench-window-" + std::to_string(links) + ".htm");
    {
        Window window(data);
        TopicHandle big = fill(window.doc(), links);
        window.doc().OnSaveDocument(file);
        std::size_t sink = 0;
        const double rebuild = medianMs(5, [&] {
            window.tree().OnUpdate(nullptr, HINT_CONTENT_CHANGED, nullptr);
            window.tree().grab();
        });
        const double walk = medianMs(5, [&] { sink += topicTitles(window.doc().m_rootTopic).size(); });
        report("tree rebuild + render", rebuild, "walk topics, copy titles", walk);
        // Each fill follows a selection of another topic, as when a user clicks
        // from topic to topic; selecting the shown topic again changes no row.
        std::vector<double> fills, rendered;
        for (int run = 0; run < 5; ++run) {
            window.list().OnUpdate(&window.tree(), HINT_TOPIC_SELECTED, nullptr);
            window.list().grab();
            fills.push_back(1000 * bench::seconds([&] {
                window.list().OnUpdate(&window.tree(), HINT_TOPIC_SELECTED, big.object);
            }));
            rendered.push_back(fills.back() + 1000 * bench::seconds([&] { window.list().grab(); }));
        }
        const double listFill = bench::median(rendered);
        const double linkWalk = medianMs(5, [&] { sink += walkLinks(big).size(); });
        report("list fill (big topic)", bench::median(fills), "walk links, copy texts", linkWalk);
        report("list fill + render (big topic)", listFill, "walk links, copy texts", linkWalk);
        if (sink == 0)
            std::printf("(nothing walked)\n");
        measureFind(window);
        measurePaste(window, links);
    }
    std::size_t lines = 0;
    const double open = medianMs(3, [&] {
        Window window(data);
        window.app.OpenDocumentFile(file);
        window.tree().grab();
    });
    // The window clears what Qt may leave in the registers before it reads a
    // file (app/register_state.h); the baseline does too, so as not to be
    // slowed by a state that the window escapes.
    const double read = medianMs(3, [&] {
        clearUpperRegisterHalves();
        lines += readLines(file).size();
    });
    report("open file + show (fresh window)", open, "read file into lines", read);
}

// Loopback servers on a thread of their own, so their work is not counted as
// the window's.
class ServerThread final : public QThread {
public:
    explicit ServerThread(int ports) : m_ports(ports)
    {
        start();
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [this] { return !m_open.empty(); });
    }
    ~ServerThread() override
    {
        quit();
        wait();
    }
    std::vector<quint16> ports() const { return m_open; }

private:
    void run() override
    {
        LoopbackServer server(m_ports);
        {
            std::lock_guard lock(m_mutex);
            m_open = server.ports();
        }
        m_ready.notify_one();
        exec();
    }

    int m_ports;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::vector<quint16> m_open;
};

// Watches the event loop with a timer of 1 ms: the longest time between two
// of its ticks.
class StallWatch {
public:
    StallWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_since.restart());
            ++m_ticks;
        });
        m_since.start();
        m_timer.start();
    }
    qint64 longestMs() const { return m_longest; }
    long ticks() const { return m_ticks; }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
    long m_ticks = 0;
};

// One run of Check Links on the topic selected in the tree, and as long an
// idle loop after it: their longest stalls.
void runCheck(Window& window, const char* what)
{
    SessionChecks& checks = window.app.Checks();
    QEventLoop loop;
    const QMetaObject::Connection ended = QObject::connect(&checks, &SessionChecks::ended, &loop, &QEventLoop::quit);
    QElapsedTimer run;
    run.start();
    qint64 busyStall = 0;
    {
        StallWatch busy;
        window.app.GetMainFrame().SendCommand(ID_CHECK_LINKS);
        if (checks.Running())
            loop.exec();
        busyStall = busy.longestMs();
    }
    QObject::disconnect(ended);
    const qint64 runMs = run.elapsed();
    const BatchProgress progress = checks.Progress();
    StallWatch idle;
    QTimer::singleShot(std::chrono::milliseconds(runMs), &loop, &QEventLoop::quit);
    loop.exec();
    std::printf("  %s: %zu checked, %zu not available in %lld ms (%.0f links/s)\n", what, progress.checked,
                progress.notAvailable, static_cast<long long>(runMs),
                1000.0 * double(progress.checked) / double(std::max<qint64>(runMs, 1)));
    std::printf("  %-34s %9lld ms   %-32s %9lld ms   ratio %6.2f\n", "longest event-loop stall, checking",
                static_cast<long long>(busyStall), "longest stall, idle loop", static_cast<long long>(idle.longestMs()),
                double(busyStall) / double(std::max<qint64>(idle.longestMs(), 1)));
}

// Check Links on a shown topic of links links, spread over 64 loopback ports:
// with the list in stored order, and sorted by Status, which it sorts again
// as results come in.
void measureCheck(const std::filesystem::path& data, int links)
{
    ServerThread servers(64);
    const std::vector<quint16> ports = servers.ports();
    Window window(data);
    TopicHandle root = window.doc().m_rootTopic;
    TopicHandle topic = window.doc().FindOrCreateSubtopic(root, "Checked");
    for (int i = 0; i < links; ++i)
        window.doc().FindOrCreateLink(topic, "Link " + std::to_string(i),
                                      "http://127.0.0.1:" + std::to_string(ports[std::size_t(i) % ports.size()]) +
                                          "/page/" + std::to_string(i));
    window.doc().UpdateAllViews(nullptr, HINT_CONTENT_CHANGED);
    window.tree().setCurrentIndex(window.tree().model()->index(0, 0, window.tree().model()->index(0, 0)));
    window.list().grab();
    std::printf("Check Links over a shown topic of %d links, %zu loopback ports\n", links, ports.size());
    runCheck(window, "list in stored order");
    emit window.list().horizontalHeader()->sectionClicked(LinkListModel::StatusColumn);
    runCheck(window, "list sorted by Status");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench-window DATA_DIR\n");
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const std::filesystem::path data = argv[1];
    std::filesystem::create_directories(data);
    for (int links : {10'000, 100'000})
        measure(data, links);
    measureCheck(data, 5'000);
    return 0;
}
