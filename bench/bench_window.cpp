// bench-window DATA_DIR: how long the window takes to show large documents.
// Offscreen; each figure is set against a baseline measured in the same run:
//   tree rebuild (and render)  vs  walking every topic and copying its title;
//   list fill (and render)    vs  walking the topic's links and copying title and URL;
//   opening a file            vs  reading the same file into a vector of lines.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QSettings>

#include "app/file_dialogs.h"
#include "measure.h"
#include "app/main_frame.h"
#include "app/my_list_view.h"
#include "app/my_tree_view.h"
#include "app/trellis_app.h"
#include "app/url_opener.h"
#include "bookmarks/trellis_doc.h"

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

std::vector<std::string> walkTopics(TopicHandle root)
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

void report(const char* what, double ms, const char* baseline, double baseMs)
{
    std::printf("  %-34s %9.2f ms   %-32s %9.2f ms   ratio %6.2f\n", what, ms, baseline, baseMs, ms / baseMs);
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
        const double walk = medianMs(5, [&] { sink += walkTopics(window.doc().m_rootTopic).size(); });
        report("tree rebuild + render", rebuild, "walk topics, copy titles", walk);
        const double listFill = medianMs(5, [&] {
            window.list().OnUpdate(&window.tree(), HINT_TOPIC_SELECTED, big.object);
            window.list().grab();
        });
        const double linkWalk = medianMs(5, [&] { sink += walkLinks(big).size(); });
        report("list fill + render (big topic)", listFill, "walk links, copy texts", linkWalk);
        if (sink == 0)
            std::printf("(nothing walked)\n");
    }
    std::size_t lines = 0;
    const double open = medianMs(3, [&] {
        Window window(data);
        window.app.OpenDocumentFile(file);
        window.tree().grab();
    });
    const double read = medianMs(3, [&] { lines += readLines(file).size(); });
    report("open file + show (fresh window)", open, "read file into lines", read);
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
    return 0;
}
