/*
 * Drives the trellis-cli program through runCli and checks its exit codes, standard output and
 * standard error for the show, merge, check and check-url commands. Each test writes small HTML
 * bookmark files into a per-process temporary directory, which the fixture creates and removes.
 * The tests cover merging several files into one tree, the plain, --dump and --json forms of show,
 * very deep nesting, refusal of files that are not bookmark files, and neutralising text read from
 * files or pages before it reaches a terminal. The exit codes seen here are 0 for success, 1 for a
 * usage error, 2 for a file that cannot be opened or saved, and 3 for a check that found an
 * unavailable link.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "run.h"

namespace fs = std::filesystem;

namespace {

struct Cli : ::testing::Test {
    Cli()
    {
        // The process id keeps concurrent test processes apart. Tests in one process reuse the
        // name, and each fixture removes the directory in its destructor.
        dir = fs::temp_directory_path() / ("trellis-cli-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    ~Cli() override { fs::remove_all(dir); }
    std::string file(const std::string& name, const std::string& text)
    {
        // Binary mode keeps CR and invalid UTF-8 bytes unchanged. The temporary stream is flushed
        // and closed at the end of this statement, before the path is returned.
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    fs::path dir;
};

TEST_F(Cli, ShowMergesFilesAndPrintsTheTree)
{
    // Both files have a News topic, so show merges them into a single News/ whose links follow
    // file order. The title comes from the only file that has one.
    const std::string a = file("a.htm", "<TITLE>Mine</TITLE>\n<DL>\n<DT><H3>News</H3>\n<DL>\n"
                                        "<DT><A HREF=\"http://n/\">Site</A>\n</DL>\n</DL>\n");
    const std::string b = file("b.htm", "<DL>\n<DT><H3>News</H3>\n<DL>\n<DT><A HREF=\"http://m/\">More</A>\n</DL>\n"
                                        "<DT><A HREF=\"http://h/\">Home</A>\n</DL>\n");
    const CliRun run = runCli({"show", a, b});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Each level indents two spaces; topics end in '/', and links print their title and then their
    // URL in angle brackets.
    EXPECT_EQ(run.out, "Mine\n"
                       "  News/\n"
                       "    Site  <http://n/>\n"
                       "    More  <http://m/>\n"
                       "  Home  <http://h/>\n");
}

TEST_F(Cli, ShowDumpPrintsEveryTopicsValues)
{
    const CliRun run = runCli({"show", "--dump", file("a.htm", "<DL>\n<DT><H3 ADD_DATE=\"4\">F</H3>\n<DL>\n</DL>\n</DL>\n")});
    EXPECT_EQ(run.exitCode, 0);
    // --dump lists every value of each topic, starting with the implicit root titled Bookmarks,
    // whose date and flags are 0.
    EXPECT_NE(run.out.find("title(\"Bookmarks\")\naddDate(0)\nflags(0)\nparent references \nsubtopic references <\"parent\"(topic\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("title(\"F\")\naddDate(4)\n"), std::string::npos);
}

TEST_F(Cli, ShowJsonPrintsTheCollectionInDocumentOrder)
{
    // The document title holds a quote and a backslash that must be escaped. The last link's title
    // and URL each hold a lone 0xE9 byte, which is not UTF-8.
    const std::string a = file("a.htm", "<TITLE>Caf\xC3\xA9 \"q\" \\</TITLE>\n<DL>\n<DT><H3 ADD_DATE=\"7\">News</H3>\n<DL>\n"
                                        "<DT><H3>Deep</H3>\n<DL>\n</DL>\n"
                                        "<DT><A HREF=\"http://n/\" ADD_DATE=\"9\">Say\t\x01</A>\n</DL>\n"
                                        "<DT><A HREF=\"http://\xE9/\">Caf\xE9</A>\n</DL>\n");
    const CliRun run = runCli({"show", "--json", a});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "{\"title\":\"Caf\xC3\xA9 \\\"q\\\" \\\\\",\"topics\":["
                       "{\"title\":\"News\",\"addDate\":7,\"flags\":0,\"topics\":["
                       "{\"title\":\"Deep\",\"addDate\":0,\"flags\":0,\"topics\":[],\"links\":[]}],\"links\":["
                       "{\"title\":\"Say\\t\\u0001\",\"url\":\"http://n/\",\"addDate\":9,\"flags\":0}]}],"
                       "\"links\":[{\"title\":\"Caf\xEF\xBF\xBD\",\"titleBytes\":\"Q2Fm6Q==\","
                       "\"url\":\"http://\xEF\xBF\xBD/\",\"addDate\":0,\"flags\":0}]}\n");

    // An empty file is an empty collection, not an error.
    EXPECT_EQ(runCli({"show", "--json", file("empty.htm", "")}).out, "{\"title\":\"\",\"topics\":[],\"links\":[]}\n");
    // --json and --dump together are a usage error.
    EXPECT_EQ(runCli({"show", "--json", "--dump", a}).exitCode, 1);
}

// A title with a U+FFFD of its own is UTF-8 all the same; one byte short of a
// sequence is not, wherever it stands.
TEST_F(Cli, ShowJsonKeepsTheBytesOfEveryTitleThatIsNotUtf8)
{
    // Each row gives a link title and the JSON members expected for it. titleBytes appears only
    // when the bytes are not valid UTF-8. A sequence cut short at the end gives one U+FFFD, while
    // the two overlong bytes give two and the three surrogate bytes give three.
    struct Row {
        const char* name;
        std::string title;
        std::string members;
    } rows[] = {
        {"replacement character", "a\xEF\xBF\xBD", "\"title\":\"a\xEF\xBF\xBD\""},
        {"four-byte sequence", "\xF0\x9F\x8C\xB3", "\"title\":\"\xF0\x9F\x8C\xB3\""},
        {"cut short at the end", "ab\xF0\x9F\x8C", "\"title\":\"ab\xEF\xBF\xBD\",\"titleBytes\":\"YWLwn4w=\""},
        {"overlong", "\xC0\xAF", "\"title\":\"\xEF\xBF\xBD\xEF\xBF\xBD\",\"titleBytes\":\"wK8=\""},
        {"surrogate", "\xED\xA0\x80x", "\"title\":\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDx\",\"titleBytes\":\"7aCAeA==\""},
        {"replacement and invalid", "\xEF\xBF\xBD\xFF", "\"title\":\"\xEF\xBF\xBD\xEF\xBF\xBD\",\"titleBytes\":\"77+9/w==\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // t.htm is rewritten on each row, so every run reads only that row's title.
        const CliRun run = runCli({"show", "--json", file("t.htm", "<DL>\n<DT><A HREF=\"u\">" + row.title + "</A>\n</DL>\n")});
        EXPECT_EQ(run.out, "{\"title\":\"\",\"topics\":[],\"links\":[{" + row.members +
                               ",\"url\":\"u\",\"addDate\":0,\"flags\":0}]}\n");
    }
}

TEST_F(Cli, MergeWritesTheCombinedFile)
{
    const std::string a = file("a.htm", "<DL>\n<DT><A HREF=\"u\">a</A>\n</DL>\n");
    const std::string b = file("b.htm", "<DL>\n<DT><A HREF=\"v\">b</A>\n</DL>\n");
    const std::string out = (dir / "out.htm").string();
    ASSERT_EQ(runCli({"merge", a, b, "-o", out}).exitCode, 0);
    const CliRun shown = runCli({"show", out});
    // A file without a TITLE shows an empty first line, and links at the top sit one level in.
    EXPECT_EQ(shown.out, "\n  a  <u>\n  b  <v>\n");

    // Onto one of its own inputs, unchanged since it was read.
    ASSERT_EQ(runCli({"merge", a, b, "-o", a}).exitCode, 0);
    // The merge written over input a matches the merge written elsewhere, so a was read completely
    // before being replaced.
    EXPECT_EQ(runCli({"show", a}).out, shown.out);
}

// Merging a file onto itself must not turn a program into an empty bookmark file.
TEST_F(Cli, WhatIsNoBookmarkFileIsNotOpenedAndNotWritten)
{
    // A file of bytes that begin like a program, and a file of plain prose; neither holds bookmark
    // markup.
    const std::string binary = std::string("\x7f" "ELF\2\1\1\0\0\0", 10) + std::string(200, '\xAA');
    const std::string text = "Dear diary,\nno bookmarks today.\n";
    for (const std::string& content : {binary, text}) {
        const std::string path = file("program", content);
        // Merging such a file onto itself fails on opening, with exit 2, and the file keeps its
        // content.
        const CliRun merged = runCli({"merge", path, "-o", path});
        EXPECT_EQ(merged.exitCode, 2);
        EXPECT_EQ(merged.err, "trellis-cli: cannot open '" + path + "': not a bookmark file\n");
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), content);
    }
    // An empty file, by contrast, opens as a bookmark file with nothing in it.
    EXPECT_EQ(runCli({"show", file("empty.htm", "")}).exitCode, 0);
}

TEST_F(Cli, DeepNestingShowsDumpsAndChecks)
{
    // 100000 nested topics named f inside the outer list, with no closing tags, and a leaf link at
    // the bottom.
    std::string text = "<DL>\n";
    for (int i = 0; i < 100000; ++i)
        text += "<DT><H3>f</H3>\n<DL>\n";
    const std::string deep = file("deep.htm", text + "<DT><A HREF=\"u\">leaf</A>\n");
    const CliRun shown = runCli({"show", deep});
    EXPECT_EQ(shown.exitCode, 0);
    // The leaf's line carries its depth in parentheses: 100001, one more than the number of nested
    // topics.
    EXPECT_NE(shown.out.find("(100001) leaf  <u>\n"), std::string::npos);
    EXPECT_EQ(runCli({"show", "--dump", deep}).exitCode, 0);
    const CliRun json = runCli({"show", "--json", deep});
    EXPECT_EQ(json.exitCode, 0);
    // The JSON stays well formed at this depth, and the leaf closes the innermost topic's links.
    EXPECT_TRUE(nlohmann::json::accept(json.out));
    EXPECT_NE(json.out.find("\"topics\":[],\"links\":[{\"title\":\"leaf\",\"url\":\"u\",\"addDate\":0,\"flags\":0}]}]"),
              std::string::npos);

    // check prints the leaf's topic path as its depth followed by only the 32 innermost topic
    // names.
    std::string innermost = "(depth 100000)";
    for (int i = 0; i < 32; ++i)
        innermost += "/f";
    const CliRun checked = runCli({"check", deep});
    EXPECT_EQ(checked.exitCode, 3);
    // A URL of just 'u' is reported as a bad URL, so the exit code is 3.
    EXPECT_EQ(checked.out, innermost + "\tleaf\tu\tnot available\tbad URL\t\n1 links: 0 available, 1 not available\n");
}

TEST_F(Cli, ErrorsAndUsage)
{
    const std::string missing = (dir / "missing.htm").string();
    const CliRun run = runCli({"show", missing});
    // A missing input gives exit 2 with the system's error text.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "trellis-cli: cannot open '" + missing + "': No such file or directory\n");

    const std::string a = file("a.htm", "<DL>\n</DL>\n");
    // The output's parent directory does not exist, so saving fails with exit 2.
    const CliRun unwritable = runCli({"merge", a, "-o", (dir / "no" / "out.htm").string()});
    EXPECT_EQ(unwritable.exitCode, 2);
    EXPECT_NE(unwritable.err.find("trellis-cli: cannot save '"), std::string::npos);

    // No arguments, merge without -o, and an unknown command are usage errors; --help succeeds.
    EXPECT_EQ(runCli({}).exitCode, 1);
    EXPECT_EQ(runCli({"merge", a}).exitCode, 1);
    EXPECT_EQ(runCli({"frobnicate"}).exitCode, 1);
    EXPECT_EQ(runCli({"show", "--help"}).exitCode, 0);
    // A directory and a FIFO are both refused with exit 2. An open for reading on a FIFO without a
    // writer would block, so refusing it also keeps the run from hanging.
    EXPECT_EQ(runCli({"show", dir.string()}).exitCode, 2);
    ASSERT_EQ(::mkfifo((dir / "fifo.htm").c_str(), 0600), 0);
    const CliRun fifo = runCli({"show", (dir / "fifo.htm").string()});
    EXPECT_EQ(fifo.exitCode, 2);
    EXPECT_NE(fifo.err.find("not a regular file"), std::string::npos);
}

} // namespace

// A page title with a window title sequence, a bell, a carriage return, a
// backspace, C1 controls as UTF-8 (CSI U+009B, then U+0085) and as single bytes;
// letters of other scripts stay.
const std::string hostileTitle = "<title>\x1b]0;owned\x07\rA\bB\xC2\x9B" "31mC\xC2\x85\x9B\xE4 \xC3\xA9</title>";
// The text form of hostileTitle. ESC, BEL, CR, BS, both C1 characters and the lone 0x9B byte each
// become a space, while the lone 0xE4 byte and the é pass through.
const std::string safeTitle = " ]0;owned  A B 31mC  \xE4 \xC3\xA9";

// Link checks here fetch file URLs only: nothing on the network is contacted.
TEST_F(Cli, CheckUrlPrintsTheMessage)
{
    // A file: URL is read from disk, and its page title is reported with the quotes kept.
    const std::string page = "file://" + file("page.htm", "<html><TITLE>A \"page\"</TITLE>");
    const std::string missing = "file://" + (dir / "missing.htm").string();
    // Each row gives a URL, its expected exit code and its exact output. A missing file and an
    // unsupported scheme both exit 3 with the same message.
    struct Row {
        const char* name;
        std::string url;
        int exitCode;
        std::string out;
    } rows[] = {
        {"available", page, 0, page + "\nis available and has title\nA \"page\"\n"},
        {"not available", missing, 3, missing + "\nis not available.\n"},
        {"unsupported", "gopher://127.0.0.1/", 3, "gopher://127.0.0.1/\nis not available.\n"},
        {"a title that would drive the terminal", "file://" + file("evil.htm", hostileTitle), 0,
         "file://" + (dir / "evil.htm").string() + "\nis available and has title\n" + safeTitle + "\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CliRun run = runCli({"check-url", row.url, "--timeout", "5"});
        EXPECT_EQ(run.exitCode, row.exitCode) << run.err;
        EXPECT_EQ(run.out, row.out);
    }
}

TEST_F(Cli, CheckChecksEveryLinkOfAFile)
{
    const std::string page = "file://" + file("page.htm", "<title>Caf\xC3\xA9 \"Bar\"</title>");
    const std::string missing = "file://" + (dir / "missing.htm").string();
    // The links sit two levels deep, one level deep and at the top. The first title holds a tab
    // and a lone 0xE4 byte.
    const std::string bookmarks = file("b.htm", "<DL>\n<DT><H3>News</H3>\n<DL>\n<DT><H3>Deep</H3>\n<DL>\n"
                                                "<DT><A HREF=\"" + page + "\">Page\t\xE4</A>\n</DL>\n"
                                                "<DT><A HREF=\"" + missing + "\">Gone</A>\n</DL>\n"
                                                "<DT><A HREF=\"" + page + "\">Top</A>\n</DL>\n");
    // Even with two jobs, the lines come out in document order.
    const CliRun text = runCli({"check", bookmarks, "--jobs", "2"});
    EXPECT_EQ(text.exitCode, 3) << text.err;
    // Each line holds topic path, title, URL, availability, reason and page title, separated by
    // tabs, and a summary line follows. In text, the title's tab becomes a space.
    EXPECT_EQ(text.out, "News/Deep\tPage \xE4\t" + page + "\tavailable\tOK\tCaf\xC3\xA9 \"Bar\"\n"
                        "News\tGone\t" + missing + "\tnot available\tnot found\t\n"
                        "\tTop\t" + page + "\tavailable\tOK\tCaf\xC3\xA9 \"Bar\"\n"
                        "3 links: 2 available, 1 not available\n");

    const CliRun broken = runCli({"check", bookmarks, "--only-broken"});
    EXPECT_EQ(broken.exitCode, 3);
    // --only-broken prints only the failing link, but the summary still counts all three.
    EXPECT_EQ(broken.out, "News\tGone\t" + missing + "\tnot available\tnot found\t\n"
                          "3 links: 2 available, 1 not available\n");

    // With --json, stdout holds one object per line for each link, and the summary moves to
    // stderr.
    const CliRun json = runCli({"check", bookmarks, "--json", "--jobs", "1", "--per-host", "1", "--timeout", "5",
                                "--deadline", "9", "--accept", "401,403"});
    EXPECT_EQ(json.exitCode, 3) << json.err;
    std::vector<nlohmann::json> lines;
    std::istringstream in(json.out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["topics"], nlohmann::json::array({"News", "Deep"}));
    EXPECT_EQ(lines[0]["depth"], 2);
    // The tab is escaped, the 0xE4 byte becomes U+FFFD, and titleBytes keeps the original bytes.
    EXPECT_EQ(lines[0]["title"], "Page\t\xEF\xBF\xBD");
    EXPECT_EQ(lines[0]["titleBytes"], "UGFnZQnk");
    EXPECT_EQ(lines[0]["url"], page);
    EXPECT_EQ(lines[0]["available"], true);
    // A file: URL has no status code, so status is null even though the link is available.
    EXPECT_EQ(lines[0]["status"], nullptr);
    EXPECT_EQ(lines[0]["error"], nullptr);
    EXPECT_EQ(lines[0]["finalUrl"], page);
    EXPECT_EQ(lines[0]["redirects"], 0);
    EXPECT_TRUE(lines[0]["elapsedMs"].is_number_integer());
    EXPECT_EQ(lines[0]["pageTitle"], "Caf\xC3\xA9 \"Bar\"");
    EXPECT_EQ(lines[1]["available"], false);
    EXPECT_EQ(lines[1]["error"], "not found");
    EXPECT_EQ(lines[2]["topics"], nlohmann::json::array());
    EXPECT_EQ(json.err, "3 links: 2 available, 1 not available\n");

    // With every link available, the exit code is 0.
    const CliRun allThere = runCli({"check", file("ok.htm", "<DL>\n<DT><A HREF=\"" + page + "\">P</A>\n</DL>\n")});
    EXPECT_EQ(allThere.exitCode, 0);
    EXPECT_EQ(runCli({"check", (dir / "none.htm").string()}).exitCode, 2);
    // Zero jobs, a non-numeric --accept and a zero deadline are each usage errors.
    EXPECT_EQ(runCli({"check", bookmarks, "--jobs", "0"}).exitCode, 1);
    EXPECT_EQ(runCli({"check", bookmarks, "--accept", "OK"}).exitCode, 1);
    EXPECT_EQ(runCli({"check-url", page, "--deadline", "0"}).exitCode, 1);
}

// What came from a file or a server cannot drive the terminal in text, and
// stays what it was, escaped, in JSON.
TEST_F(Cli, NothingReadReachesTheTerminalRaw)
{
    const std::string page = "file://" + file("evil.htm", hostileTitle);
    // The bookmark file's own title, topic and link title carry ESC, a lone 0x9B byte and BEL.
    const std::string bookmarks =
        file("evil-bookmarks.htm", "<TITLE>T\x1b[2J</TITLE>\n<DL>\n<DT><H3>F\x9B" "1m</H3>\n<DL>\n"
                                   "<DT><A HREF=\"" + page + "\">L\x07</A>\n</DL>\n</DL>\n");
    const CliRun text = runCli({"check", bookmarks});
    // In text, each of those controls becomes a space, just as in the page title.
    EXPECT_EQ(text.out,
              "F 1m\tL \t" + page + "\tavailable\tOK\t" + safeTitle + "\n1 links: 1 available, 0 not available\n");

    const CliRun json = runCli({"check", bookmarks, "--json"});
    const std::string escaped = "\\u001b]0;owned\\u0007\\rA\\bB\\u009b31mC\\u0085\xEF\xBF\xBD\xEF\xBF\xBD \xC3\xA9";
    EXPECT_NE(json.out.find("\"pageTitle\":\"" + escaped + "\""), std::string::npos) << json.out;
    EXPECT_EQ(nlohmann::json::parse(json.out)["pageTitle"],
              "\x1b]0;owned\x07\rA\bB\xC2\x9B" "31mC\xC2\x85\xEF\xBF\xBD\xEF\xBF\xBD \xC3\xA9");

    const CliRun shown = runCli({"show", bookmarks});
    // show replaces the same controls with spaces in the title, topic and link lines.
    EXPECT_EQ(shown.out, "T [2J\n  F 1m/\n    L   <" + page + ">\n");
    EXPECT_EQ(runCli({"show", "--dump", bookmarks}).out.find('\x1b'), std::string::npos);
}
