// bench-favorites DATA_DIR: Favorites import of 10k and 100k shortcut files in
// nested folders, and export of a 100k-link document into an empty folder, each
// against a minimal loop over the same files measured in the same run.

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "bookmarks/trellis_doc.h"
#include "favorites/favorites_folder.h"
#include "measure.h"
#include "platform/text_file.h"

namespace fs = std::filesystem;

namespace {

constexpr int repeats = 5;
constexpr int linksPerFolder = 100;

// The folder names of the n-th group of links: one level of ten per power of ten.
std::vector<std::string> foldersOf(int group, int groups)
{
    std::vector<std::string> names;
    for (int width = groups; width > 1; width /= 10, group /= 10)
        names.push_back({'f', static_cast<char>('0' + group % 10)});
    std::reverse(names.begin(), names.end());
    return names;
}

std::string urlOf(int n)
{
    return "http://example.com/section/page-" + std::to_string(n) + ".html";
}

std::string shortcutFile(int n)
{
    return "[DEFAULT]\r\nBASEURL=" + urlOf(n) + "\r\n[InternetShortcut]\r\nURL=" + urlOf(n) +
           "\r\nIDList=\r\nHotKey=0\r\nIconIndex=0\r\n";
}

void writeFile(const std::string& path, const std::string& content)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()))
        std::perror(path.c_str());
    ::close(fd);
}

// A Favorites tree of count shortcut files, made once and kept in the data directory.
fs::path favoritesTree(const fs::path& data, int count)
{
    const fs::path root = data / ("favorites-" + std::to_string(count));
    if (fs::exists(root / ".complete"))
        return root;
    fs::remove_all(root);
    const int groups = count / linksPerFolder;
    for (int group = 0; group < groups; ++group) {
        fs::path folder = root;
        for (const std::string& name : foldersOf(group, groups))
            folder /= name;
        fs::create_directories(folder);
        for (int n = group * linksPerFolder; n < (group + 1) * linksPerFolder; ++n)
            writeFile((folder / ("Site " + std::to_string(n) + ".url")).string(), shortcutFile(n));
    }
    writeFile((root / ".complete").string(), "");
    return root;
}

// The least an import must do: find every file, open it, read it, close it.
void readEveryFile(const fs::path& root)
{
    char buffer[16384];
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        while (::read(fd, buffer, sizeof buffer) > 0) {
        }
        ::close(fd);
    }
}

// Runs both in turn, each after its own preparation (not timed), and prints the medians.
void compare(const std::string& what, const std::function<void()>& prepare, const std::function<void()>& measured,
             const std::function<void()>& baseline)
{
    std::vector<double> ours, least;
    for (int run = 0; run < repeats; ++run) {
        prepare();
        least.push_back(bench::seconds(baseline));
        prepare();
        ours.push_back(bench::seconds(measured));
    }
    std::printf("%-34s median %8.3f s   baseline %8.3f s   ratio %5.2f\n", what.c_str(), bench::median(ours),
                bench::median(least), bench::median(ours) / bench::median(least));
}

void benchImport(const fs::path& data, int count)
{
    const fs::path root = favoritesTree(data, count);
    FavoritesFolder folder(root);
    SilentUserInterface silent;
    std::unique_ptr<CTrellisDoc> doc;
    compare("import " + std::to_string(count / 1000) + "k shortcut files",
            [&] { doc = std::make_unique<CTrellisDoc>(DocumentServices{&silent, &folder, nullptr}); },
            [&] { doc->OnImportFavorites(); }, [&] { readEveryFile(root); });
}

void benchExport(const fs::path& data, int count)
{
    const fs::path root = data / "export";
    FavoritesFolder folder(root);
    SilentUserInterface silent;
    CTrellisDoc doc({&silent, &folder, nullptr});
    std::vector<std::string> directories;
    std::set<std::string> made;
    std::vector<std::pair<std::string, std::string>> files;
    const int groups = count / linksPerFolder;
    for (int group = 0; group < groups; ++group) {
        TopicHandle topic = doc.m_rootTopic;
        std::string path = root.string();
        for (const std::string& title : foldersOf(group, groups)) {
            topic = doc.FindOrCreateSubtopic(topic, title);
            path += "/" + title;
            if (made.insert(path).second)
                directories.push_back(path);
        }
        for (int n = group * linksPerFolder; n < (group + 1) * linksPerFolder; ++n) {
            const std::string title = "Site " + std::to_string(n);
            doc.FindOrCreateLink(topic, title, urlOf(n));
            files.emplace_back(path + "/" + title + ".url", "[InternetShortcut]\r\nURL=" + urlOf(n) + "\r\n");
        }
    }
    compare("export " + std::to_string(count / 1000) + "k links",
            [&] {
                fs::remove_all(root);
                fs::create_directory(root);
            },
            [&] { doc.OnExportFavorites(); },
            [&] {
                for (const std::string& directory : directories)
                    ::mkdir(directory.c_str(), 0777);
                for (const auto& [path, content] : files)
                    writeFile(path, content);
            });
    fs::remove_all(root);
}

// A shortcut file of 100 MB in one line and no "URL=": read through in the memory of one buffer.
void benchHugeShortcut(const fs::path& data)
{
    const fs::path huge = data / "huge.url";
    writeFile(huge.string(), "");
    fs::resize_file(huge, 100 << 20);
    const std::size_t before = bench::peakResidentBytes();
    std::string url;
    const double time = bench::seconds([&] {
        TextFileReader file;
        file.Open(huge.string());
        file.ReadLineStartingWith("URL=", url);
    });
    std::printf("%-34s %8.3f s   peak memory grew by %zu KB\n", "100 MB shortcut without URL=", time,
                (bench::peakResidentBytes() - before) / 1024);
    fs::remove(huge);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench-favorites DATA_DIR\n");
        return 1;
    }
    const fs::path data = argv[1];
    fs::create_directories(data);
    benchHugeShortcut(data);
    benchImport(data, 10000);
    benchImport(data, 100000);
    benchExport(data, 100000);
    return 0;
}
