#include <gtest/gtest.h>

#include "fake_urls.h"
#include "favorites/link_batch.h"
#include "favorites/link_check.h"

namespace {

struct Batch : ::testing::Test {
    // Starts a batch of urls and records "index:available" as each ends.
    void run(std::size_t jobs, std::vector<std::string> urls, std::size_t perHost = 4)
    {
        batch = std::make_unique<LinkBatch>(
            checks, BatchLimits{jobs, perHost},
            [this](std::size_t index, const CheckResult& result) {
                ended.push_back(std::to_string(index) + ":" + (result.available ? result.pageTitle : "-"));
            },
            [this] { ++finished; });
        batch->start(std::move(urls));
    }

    FakeUrls urls;
    LinkCheck checks{urls};
    std::unique_ptr<LinkBatch> batch;
    std::vector<std::string> ended;
    int finished = 0;
};

TEST_F(Batch, RunsAtMostJobsAtOnceAndReportsEachAsItEnds)
{
    run(2, {"a", "b", "c", "d"});
    EXPECT_EQ(urls.urls, (std::vector<std::string>{"a", "b"}));
    urls.finish("b", {"<title>B</title>"});
    EXPECT_EQ(urls.urls, (std::vector<std::string>{"a", "b", "c"}));
    urls.finish("a", {});
    urls.finish("d", {"<title>D</title>"});
    EXPECT_TRUE(batch->running());
    EXPECT_EQ(finished, 0);
    urls.finish("c", {"x"});
    EXPECT_EQ(ended, (std::vector<std::string>{"1:B", "0:-", "3:D", "2:"}));
    EXPECT_FALSE(batch->running());
    EXPECT_EQ(finished, 1);
}

// Checks that end inside their start must neither recurse once per link nor
// report the end of the batch before the last one.
TEST_F(Batch, ChecksThatEndAtOnce)
{
    std::vector<std::string> many(100000, "gone");
    urls.failAtOnce = {"gone"};
    run(16, many);
    EXPECT_EQ(ended.size(), many.size());
    EXPECT_EQ(finished, 1);

    ended.clear();
    run(3, {});
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(finished, 2);
}

// Each server gets at most perHost checks at once; servers take turns, and a
// freed slot goes to the next link of the same server.
TEST_F(Batch, SparesEachServer)
{
    run(4, {"http://A/1", "http://a:80/2", "HTTP://a/3", "https://a/4", "http://b/1", "file:///x",
            "file:///y", "http://a:8080/1"},
        2);
    EXPECT_EQ(urls.urls, (std::vector<std::string>{"http://A/1", "https://a/4", "http://b/1", "file:///x"}));
    urls.finish("file:///x", {"x"});
    EXPECT_EQ(urls.urls.back(), "http://a:8080/1");
    urls.finish("https://a/4", {"x"});
    EXPECT_EQ(urls.urls.back(), "http://a:80/2");
    // a:80 has its two: the next of another server goes first.
    urls.finish("http://b/1", {"x"});
    EXPECT_EQ(urls.urls.back(), "file:///y");
    urls.finish("http://A/1", {"x"});
    EXPECT_EQ(urls.urls.back(), "HTTP://a/3");
    EXPECT_EQ(urls.urls.size(), 8u);
}

TEST(ServerOf, NamesSchemeHostAndPort)
{
    struct Row {
        const char* url;
        const char* server;
    } rows[] = {
        {"HTTP://User:pw@Example.COM/path?q#f", "http://example.com:80"},
        {"https://example.com", "https://example.com:443"},
        {"http://example.com:8080?x", "http://example.com:8080"},
        {"http://[::1]:81/", "http://[::1]:81"},
        {"http://[::1]/", "http://[::1]:80"},
        {"ftp://host/", "ftp://host:"},
        {"file:///home/page.htm", ""},
        {"no url", ""},
        {"://host/", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        EXPECT_EQ(serverOf(row.url), row.server);
    }
}

// Cancelling drops what runs and starts nothing more; what was reported stays,
// and the progress tells how far it got.
TEST_F(Batch, CancelKeepsWhatWasReported)
{
    run(2, {"a", "b", "c", "d"});
    urls.finish("a", {"<title>A</title>"});
    urls.finish("b", {});
    EXPECT_EQ(progressText(batch->progress()), "Checked 2 of 4, 1 not available");
    batch->cancel();
    EXPECT_FALSE(batch->running());
    urls.finish("c", {"late"});
    EXPECT_EQ(ended, (std::vector<std::string>{"0:A", "1:-"}));
    EXPECT_EQ(urls.urls.size(), 4u);
    EXPECT_EQ(finished, 0);
}

TEST_F(Batch, DroppingABatchLetsItsRunningTransfersEndUnheard)
{
    run(2, {"a", "b", "c"});
    batch.reset();
    urls.finish("a", {"late"});
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(urls.urls.size(), 2u);
}

} // namespace
