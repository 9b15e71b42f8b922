#include <gtest/gtest.h>

#include "fake_urls.h"
#include "favorites/link_batch.h"
#include "favorites/link_check.h"

namespace {

struct Batch : ::testing::Test {
    // Starts a batch of urls and records "index:available" as each ends.
    void run(std::size_t jobs, std::vector<std::string> urls)
    {
        batch = std::make_unique<LinkBatch>(
            checks, jobs,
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

TEST_F(Batch, DroppingABatchLetsItsRunningTransfersEndUnheard)
{
    run(2, {"a", "b", "c"});
    batch.reset();
    urls.finish("a", {"late"});
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(urls.urls.size(), 2u);
}

} // namespace
