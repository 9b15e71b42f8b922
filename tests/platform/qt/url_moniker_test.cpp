#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>
#include <memory>

#include "favorites/link_check_callback.h"
#include "http_fixture.h"
#include "platform/qt/qt_url_moniker.h"

using namespace std::chrono_literals;

namespace {

class QtEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { m_app = std::make_unique<QCoreApplication>(m_argc, m_argv); }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[16] = "network_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QCoreApplication> m_app;
};

const auto* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Runs the event loop until stopped says so, or at most 10 seconds.
template <typename Stopped>
void runUntil(Stopped stopped)
{
    QEventLoop loop;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(10s);
    while (!stopped() && guard.isActive())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
}

// Records every notification and reads everything, in reads of at most 1000 bytes.
class Recorder final : public IBindStatusCallback {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ++refCount; }
    ULONG Release() override { return --refCount; }
    HRESULT OnStartBinding(DWORD, IBinding*) override { return note("start"); }
    HRESULT GetPriority(LONG*) override { return S_OK; }
    HRESULT OnLowResource(DWORD) override { return S_OK; }
    HRESULT OnProgress(ULONG, ULONG, ULONG, const char*) override { return S_OK; }
    HRESULT OnStopBinding(HRESULT code, const char*) override
    {
        result = code;
        stopped = true;
        return note("stop");
    }
    HRESULT GetBindInfo(DWORD*, BINDINFO*) override { return S_OK; }
    HRESULT OnDataAvailable(DWORD, DWORD, FORMATETC*, STGMEDIUM* medium) override
    {
        char buffer[1000];
        ULONG read = 0;
        if (medium->pstm->Read(buffer, sizeof buffer, &read) == S_OK) {
            body.append(buffer, read);
            largestRead = std::max(largestRead, read);
        }
        if (events.empty() || events.back() != "data")
            note("data");
        return S_OK;
    }
    HRESULT OnObjectAvailable(REFIID, IUnknown*) override { return S_OK; }

    HRESULT note(const char* event)
    {
        events.emplace_back(event);
        return S_OK;
    }

    ULONG refCount = 1;
    std::vector<std::string> events; // repeated data notifications count once
    std::string body;
    ULONG largestRead = 0;
    HRESULT result = S_OK;
    bool stopped = false;
};

struct Outcome {
    bool received;
    std::string title;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out)
{
    *out << (outcome.received ? "available, title \"" : "not available, title \"") << outcome.title << "\"";
}

// One link check over the service, as the document runs it.
Outcome check(QtUrlMoniker& urls, const std::string& url)
{
    auto* callback = new LinkCheckCallback;
    callback->AddRef();
    bool done = false;
    callback->m_onDone = [&done] { done = true; };
    urls.URLOpenStreamA(nullptr, url, 0, callback);
    EXPECT_FALSE(done) << "notified inside the call";
    runUntil([&] { return done; });
    EXPECT_TRUE(done) << "no end";
    const Outcome outcome{callback->m_received, callback->m_title};
    callback->Release();
    return outcome;
}

QByteArray repeated(char c, qsizetype count)
{
    return QByteArray(count, c);
}

TEST(QtUrlMoniker, ChecksPagesTheWayTheyArriveOnTheWire)
{
    HttpFixture server;
    const QByteArray filler = repeated('x', 990);
    struct Row {
        const char* name;
        QByteArray path;
        HttpAnswer answer;
        Outcome outcome;
    } rows[] = {
        {"mixed-case tags", "/mixed", httpAnswer({"<html><HeAd><TiTlE>Mixed Case</tItLe>"}), {true, "Mixed Case"}},
        {"start tag with attributes", "/attributes", httpAnswer({"<title id=t>X</title>"}), {true, ""}},
        {"empty title", "/empty-title", httpAnswer({"<title></title>"}), {true, ""}},
        {"no title", "/no-title", httpAnswer({"<p>plain</p>"}), {true, ""}},
        {"empty body", "/empty", httpAnswer({}), {false, ""}},
        // The pause lets the first part be read before the rest arrives.
        {"title split across two reads", "/split", {httpAnswer({"<title>Hel", "lo</title>"}).chunks, 300ms},
         {true, ""}},
        {"title after byte 1000, in the next read", "/late", httpAnswer({filler + "0123456789<title>Late</title>"}),
         {true, "Late"}},
        {"title across byte 1000", "/cut", httpAnswer({filler + "<title>Cut</title>"}), {true, ""}},
        {"404 page", "/missing", httpAnswer({"<TITLE>404 Not Found</TITLE>"}, "404 Not Found"),
         {true, "404 Not Found"}},
        {"redirect", "/moved",
         httpAnswer({"<title>Moved</title>"}, "301 Moved Permanently", "Location: /target\r\n"), {true, "Target"}},
        {"redirect loop", "/loop", httpAnswer({"<title>Again</title>"}, "302 Found", "Location: /loop\r\n"),
         {false, ""}},
    };
    server.answer("/target", httpAnswer({"<title>Target</title>"}));
    QtUrlMoniker urls;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server.answer(row.path, row.answer);
        EXPECT_EQ(check(urls, server.url(row.path)), row.outcome);
    }
}

// What the transfer says of itself reaches the check's result.
TEST(QtUrlMoniker, ReportsTheHttpStatusTheRedirectsAndTheError)
{
    HttpFixture server;
    server.answer("/missing", httpAnswer({"<title>Gone</title>"}, "404 Not Found"));
    server.answer("/moved", httpAnswer({}, "301 Moved Permanently", "Location: /hop\r\n"));
    server.answer("/hop", httpAnswer({}, "302 Found", "Location: /target\r\n"));
    server.answer("/target", httpAnswer({"<title>Target</title>"}));
    const std::string refused = "http://127.0.0.1:" + std::to_string(HttpFixture::closedPort()) + "/";
    struct Row {
        const char* name;
        std::string url;
        int status;
        std::string finalUrl;
        int redirects;
        bool error;
    } rows[] = {
        {"404", server.url("/missing"), 404, server.url("/missing"), 0, true},
        {"two redirects", server.url("/moved"), 200, server.url("/target"), 2, false},
        {"refused", refused, 0, refused, 0, true},
    };
    QtUrlMoniker urls;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* callback = new LinkCheckCallback;
        callback->AddRef();
        bool done = false;
        callback->m_onDone = [&done] { done = true; };
        urls.URLOpenStreamA(nullptr, row.url, 0, callback);
        runUntil([&] { return done; });
        const CheckResult result = callback->Result(row.url);
        callback->Release();
        EXPECT_EQ(result.url, row.url);
        EXPECT_EQ(result.httpStatus, row.status);
        EXPECT_EQ(result.finalUrl, row.finalUrl);
        EXPECT_EQ(result.redirects, row.redirects);
        EXPECT_EQ(!result.error.empty(), row.error) << result.error;
    }
}

TEST(QtUrlMoniker, NoAnswerIsNotAvailable)
{
    HttpFixture server;
    QtUrlMoniker urls;
    urls.setIdleTimeout(300ms);
    QTemporaryDir dir;
    const std::string fifo = dir.filePath("fifo.htm").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Row {
        const char* name;
        std::string url;
    } rows[] = {
        {"never answers", server.url("/silent")},
        {"connection refused", "http://127.0.0.1:" + std::to_string(HttpFixture::closedPort()) + "/"},
        {"unsupported scheme", "gopher://127.0.0.1/"},
        {"not a URL", "http://[::1"},
        {"missing file", "file:///nonexistent/trellis/page.htm"},
        {"a FIFO, which would block the loop", "file://" + fifo},
        {"a directory", "file://" + dir.path().toStdString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(check(urls, row.url), (Outcome{false, ""}));
    }
}

// Every byte goes through the callback in reads of at most 1000 bytes, also when
// Qt announces a large body only once; notifications come in order, from the loop.
TEST(QtUrlMoniker, HandsOverTheWholeBodyAtTheCallbacksPace)
{
    HttpFixture server;
    QByteArray body;
    for (int i = 0; body.size() < 300 * 1024; ++i)
        body += QByteArray::number(i) + ' ';
    server.answer("/large", httpAnswer({body}));
    QTemporaryDir dir;
    const std::string file = dir.filePath("page.htm").toStdString();
    std::ofstream(file, std::ios::binary).write(body.data(), body.size());

    QtUrlMoniker urls;
    for (const std::string& url : {server.url("/large"), "file://" + file}) {
        SCOPED_TRACE(url);
        Recorder recorder;
        EXPECT_EQ(urls.URLOpenStreamA(nullptr, url, 0, &recorder), S_OK);
        EXPECT_TRUE(recorder.events.empty());
        runUntil([&] { return recorder.stopped; });
        EXPECT_EQ(recorder.events, (std::vector<std::string>{"start", "data", "stop"}));
        EXPECT_EQ(recorder.result, S_OK);
        EXPECT_EQ(recorder.largestRead, 1000u);
        EXPECT_TRUE(recorder.body == body.toStdString()) << recorder.body.size() << " bytes of " << body.size();
        EXPECT_EQ(recorder.refCount, 1u);
    }
}

// A 20 MB page is read up to the limit and then ends as complete.
TEST(QtUrlMoniker, StopsReadingAtTheBodyLimit)
{
    HttpFixture server;
    const QByteArray megabyte = repeated('x', 1 << 20);
    std::vector<QByteArray> body{"<title>Big</title>"};
    body.insert(body.end(), 20, megabyte);
    server.answer("/big", httpAnswer(body));

    QtUrlMoniker urls;
    EXPECT_EQ(check(urls, server.url("/big")), (Outcome{true, "Big"}));
    urls.setMaxBodySize(100'000);
    Recorder recorder;
    urls.URLOpenStreamA(nullptr, server.url("/big"), 0, &recorder);
    runUntil([&] { return recorder.stopped; });
    EXPECT_EQ(recorder.result, S_OK);
    EXPECT_EQ(recorder.body.size(), 100'000u);
}

TEST(QtUrlMoniker, ATransferCutOffByTheServicesEndLetsGoOfItsCallback)
{
    HttpFixture server;
    Recorder recorder;
    {
        QtUrlMoniker urls;
        urls.URLOpenStreamA(nullptr, server.url("/silent"), 0, &recorder);
        runUntil([&] { return !recorder.events.empty(); });
        EXPECT_EQ(recorder.refCount, 2u);
    }
    EXPECT_EQ(recorder.refCount, 1u);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"start"});
}

} // namespace
