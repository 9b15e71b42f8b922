#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "run.h"

namespace fs = std::filesystem;

namespace {

struct Cli : ::testing::Test {
    Cli()
    {
        dir = fs::temp_directory_path() / ("trellis-cli-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    ~Cli() override { fs::remove_all(dir); }
    std::string file(const std::string& name, const std::string& text)
    {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    fs::path dir;
};

TEST_F(Cli, ShowMergesFilesAndPrintsTheTree)
{
    const std::string a = file("a.htm", "<TITLE>Mine</TITLE>\n<DL>\n<DT><H3>News</H3>\n<DL>\n"
                                        "<DT><A HREF=\"http://n/\">Site</A>\n</DL>\n</DL>\n");
    const std::string b = file("b.htm", "<DL>\n<DT><H3>News</H3>\n<DL>\n<DT><A HREF=\"http://m/\">More</A>\n</DL>\n"
                                        "<DT><A HREF=\"http://h/\">Home</A>\n</DL>\n");
    const CliRun run = runCli({"show", a, b});
    EXPECT_EQ(run.exitCode, 0) << run.err;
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
    EXPECT_NE(run.out.find("title(\"Bookmarks\")\naddDate(0)\nflags(0)\nparent references \nsubtopic references <\"parent\"(topic\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("title(\"F\")\naddDate(4)\n"), std::string::npos);
}

TEST_F(Cli, ShowJsonPrintsTheCollectionInDocumentOrder)
{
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

    EXPECT_EQ(runCli({"show", "--json", file("empty.htm", "")}).out, "{\"title\":\"\",\"topics\":[],\"links\":[]}\n");
    EXPECT_EQ(runCli({"show", "--json", "--dump", a}).exitCode, 1);
}

// A title with a U+FFFD of its own is UTF-8 all the same; one byte short of a
// sequence is not, wherever it stands.
TEST_F(Cli, ShowJsonKeepsTheBytesOfEveryTitleThatIsNotUtf8)
{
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
    EXPECT_EQ(shown.out, "\n  a  <u>\n  b  <v>\n");
}

TEST_F(Cli, DeepNestingShowsDumpsAndChecks)
{
    std::string text = "<DL>\n";
    for (int i = 0; i < 100000; ++i)
        text += "<DT><H3>f</H3>\n<DL>\n";
    const std::string deep = file("deep.htm", text + "<DT><A HREF=\"u\">leaf</A>\n");
    const CliRun shown = runCli({"show", deep});
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_NE(shown.out.find("(100001) leaf  <u>\n"), std::string::npos);
    EXPECT_EQ(runCli({"show", "--dump", deep}).exitCode, 0);
    const CliRun json = runCli({"show", "--json", deep});
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_TRUE(nlohmann::json::accept(json.out));
    EXPECT_NE(json.out.find("\"topics\":[],\"links\":[{\"title\":\"leaf\",\"url\":\"u\",\"addDate\":0,\"flags\":0}]}]"),
              std::string::npos);

    std::string innermost = "(depth 100000)";
    for (int i = 0; i < 32; ++i)
        innermost += "/f";
    const CliRun checked = runCli({"check", deep});
    EXPECT_EQ(checked.exitCode, 3);
    EXPECT_EQ(checked.out, innermost + "\tleaf\tu\tnot available\t\n1 links: 0 available, 1 not available\n");
}

TEST_F(Cli, ErrorsAndUsage)
{
    const std::string missing = (dir / "missing.htm").string();
    const CliRun run = runCli({"show", missing});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "trellis-cli: cannot open '" + missing + "': No such file or directory\n");

    const std::string a = file("a.htm", "<DL>\n</DL>\n");
    const CliRun unwritable = runCli({"merge", a, "-o", (dir / "no" / "out.htm").string()});
    EXPECT_EQ(unwritable.exitCode, 2);
    EXPECT_NE(unwritable.err.find("trellis-cli: cannot save '"), std::string::npos);

    EXPECT_EQ(runCli({}).exitCode, 1);
    EXPECT_EQ(runCli({"merge", a}).exitCode, 1);
    EXPECT_EQ(runCli({"frobnicate"}).exitCode, 1);
    EXPECT_EQ(runCli({"show", "--help"}).exitCode, 0);
    EXPECT_EQ(runCli({"show", dir.string()}).exitCode, 2);
    ASSERT_EQ(::mkfifo((dir / "fifo.htm").c_str(), 0600), 0);
    const CliRun fifo = runCli({"show", (dir / "fifo.htm").string()});
    EXPECT_EQ(fifo.exitCode, 2);
    EXPECT_NE(fifo.err.find("not a regular file"), std::string::npos);
}

} // namespace

// Link checks here fetch file URLs only: nothing on the network is contacted.
TEST_F(Cli, CheckUrlPrintsTheMessage)
{
    const std::string page = "file://" + file("page.htm", "<html><TITLE>A \"page\"</TITLE>");
    const std::string missing = "file://" + (dir / "missing.htm").string();
    struct Row {
        const char* name;
        std::string url;
        int exitCode;
        std::string out;
    } rows[] = {
        {"available", page, 0, page + "\nis available and has title\nA \"page\"\n"},
        {"not available", missing, 3, missing + "\nis not available.\n"},
        {"unsupported", "gopher://127.0.0.1/", 3, "gopher://127.0.0.1/\nis not available.\n"},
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
    const std::string bookmarks = file("b.htm", "<DL>\n<DT><H3>News</H3>\n<DL>\n<DT><H3>Deep</H3>\n<DL>\n"
                                                "<DT><A HREF=\"" + page + "\">Page\t\xE4</A>\n</DL>\n"
                                                "<DT><A HREF=\"" + missing + "\">Gone</A>\n</DL>\n"
                                                "<DT><A HREF=\"" + page + "\">Top</A>\n</DL>\n");
    const CliRun text = runCli({"check", bookmarks, "--jobs", "2"});
    EXPECT_EQ(text.exitCode, 3) << text.err;
    EXPECT_EQ(text.out, "News/Deep\tPage \xE4\t" + page + "\tavailable\tCaf\xC3\xA9 \"Bar\"\n"
                        "News\tGone\t" + missing + "\tnot available\t\n"
                        "\tTop\t" + page + "\tavailable\tCaf\xC3\xA9 \"Bar\"\n"
                        "3 links: 2 available, 1 not available\n");

    const CliRun json = runCli({"check", bookmarks, "--json", "--jobs", "1"});
    EXPECT_EQ(json.exitCode, 3);
    EXPECT_EQ(json.out, "{\"topics\":[\"News\",\"Deep\"],\"depth\":2,\"title\":\"Page\\t\xEF\xBF\xBD\",\"titleBytes\":\"UGFnZQnk\","
                            "\"url\":\"" + page +
                            "\",\"available\":true,\"pageTitle\":\"Caf\xC3\xA9 \\\"Bar\\\"\"}\n"
                            "{\"topics\":[\"News\"],\"depth\":1,\"title\":\"Gone\",\"url\":\"" + missing +
                            "\",\"available\":false,\"pageTitle\":\"\"}\n"
                            "{\"topics\":[],\"depth\":0,\"title\":\"Top\",\"url\":\"" + page +
                            "\",\"available\":true,\"pageTitle\":\"Caf\xC3\xA9 \\\"Bar\\\"\"}\n");
    EXPECT_EQ(json.err, "3 links: 2 available, 1 not available\n");

    const CliRun allThere = runCli({"check", file("ok.htm", "<DL>\n<DT><A HREF=\"" + page + "\">P</A>\n</DL>\n")});
    EXPECT_EQ(allThere.exitCode, 0);
    EXPECT_EQ(runCli({"check", (dir / "none.htm").string()}).exitCode, 2);
    EXPECT_EQ(runCli({"check", bookmarks, "--jobs", "0"}).exitCode, 1);
}
