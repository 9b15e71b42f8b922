#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <zlib.h>

#include <fstream>
#include <memory>

#include "favorites/link_batch.h"
#include "favorites/link_check.h"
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

// Runs the event loop until stopped says so, or at most `most`.
template <typename Stopped>
void runUntil(Stopped stopped, std::chrono::milliseconds most = 10s)
{
    QEventLoop loop;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(most);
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
CheckResult checkResult(QtUrlMoniker& urls, const std::string& url, std::vector<int> accepted = {})
{
    auto* callback = new LinkCheckCallback(std::move(accepted));
    callback->AddRef();
    bool done = false;
    callback->m_onDone = [&done] { done = true; };
    urls.URLOpenStreamA(nullptr, url, 0, callback);
    EXPECT_FALSE(done) << "notified inside the call";
    runUntil([&] { return done; });
    EXPECT_TRUE(done) << "no end";
    const CheckResult result = callback->Result(url);
    callback->Release();
    return result;
}

Outcome check(QtUrlMoniker& urls, const std::string& url)
{
    const CheckResult result = checkResult(urls, url);
    return {result.available, result.pageTitle};
}

QByteArray gzipped(const QByteArray& data)
{
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(data.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// An answer whose gzip body inflates to a MiB of zeros per KiB sent, for as
// long as the client reads: the start of the stream, then a block that repeats.
HttpAnswer gzipBomb()
{
    const QByteArray zeros(1 << 20, '\0');
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray blocks[2];
    for (QByteArray& block : blocks) {
        block.resize(64 * 1024);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        stream.avail_in = static_cast<uInt>(zeros.size());
        stream.next_out = reinterpret_cast<Bytef*>(block.data());
        stream.avail_out = static_cast<uInt>(block.size());
        deflate(&stream, Z_FULL_FLUSH);
        block.resize(block.size() - static_cast<qsizetype>(stream.avail_out));
    }
    deflateEnd(&stream);
    return {{"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\n" + blocks[0]}, 0ms, 0ms, blocks[1]};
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
         {false, "404 Not Found"}},
        {"chunked, a size line split across reads", "/chunked",
         {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1", "6\r\n<title>Chunked</title>\r\n0\r\n\r\n"},
          100ms},
         {true, "Chunked"}},
        {"gzip", "/gzip", httpAnswer({gzipped("<html><title>Zipped</title>")}, "200 OK", "Content-Encoding: gzip\r\n"),
         {true, "Zipped"}},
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
        CheckError error;
    } rows[] = {
        {"404", server.url("/missing"), 404, server.url("/missing"), 0, CheckError::httpStatus},
        {"two redirects", server.url("/moved"), 200, server.url("/target"), 2, CheckError::none},
        {"refused", refused, 0, refused, 0, CheckError::refused},
    };
    QtUrlMoniker urls;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CheckResult result = checkResult(urls, row.url);
        EXPECT_EQ(result.url, row.url);
        EXPECT_EQ(result.httpStatus, row.status);
        EXPECT_EQ(result.finalUrl, row.finalUrl);
        EXPECT_EQ(result.redirects, row.redirects);
        EXPECT_EQ(result.errorKind, row.error) << result.error;
    }
}

// A status of 400 or more is not available unless it is one accepted.
TEST(QtUrlMoniker, ErrorStatusesAreNotAvailableUnlessAccepted)
{
    HttpFixture server;
    server.answer("/login", httpAnswer({"<title>Sign in</title>"}, "401 Unauthorized"));
    server.answer("/broken", httpAnswer({"<title>Oops</title>"}, "500 Internal Server Error"));
    QtUrlMoniker urls;
    struct Row {
        const char* path;
        std::vector<int> accepted;
        bool available;
        int status;
    } rows[] = {
        {"/login", {}, false, 401},
        {"/login", {403, 401}, true, 401},
        {"/broken", {401}, false, 500},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const CheckResult result = checkResult(urls, server.url(row.path), row.accepted);
        EXPECT_EQ(result.available, row.available);
        EXPECT_EQ(result.httpStatus, row.status);
        EXPECT_EQ(result.errorKind, row.available ? CheckError::none : CheckError::httpStatus);
        EXPECT_NE(result.pageTitle, "");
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
        CheckError error;
    } rows[] = {
        {"never answers", server.url("/silent"), CheckError::timedOut},
        {"connection refused", "http://127.0.0.1:" + std::to_string(HttpFixture::closedPort()) + "/",
         CheckError::refused},
        {"unsupported scheme", "gopher://127.0.0.1/", CheckError::unsupportedScheme},
        {"not a URL", "http://[::1", CheckError::badUrl},
        {"no host", "http:///path", CheckError::badUrl},
        {"no scheme", "www.example.com", CheckError::badUrl},
        {"missing file", "file:///nonexistent/trellis/page.htm", CheckError::notFound},
        {"a FIFO, which would block the loop", "file://" + fifo, CheckError::notFound},
        {"a directory", "file://" + dir.path().toStdString(), CheckError::notFound},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CheckResult result = checkResult(urls, row.url);
        EXPECT_EQ((Outcome{result.available, result.pageTitle}), (Outcome{false, ""}));
        EXPECT_EQ(result.errorKind, row.error) << result.error;
    }
    // A name lookup may take its time: this one has more than the idle limit above.
    QtUrlMoniker patient;
    patient.setDeadline(8s);
    EXPECT_EQ(checkResult(patient, "http://trellis-check.invalid/").errorKind, CheckError::dns);
}

// Each hostile answer ends within its limit, as not available, saying why;
// none waits for the idle time unless it says it did.
TEST(QtUrlMoniker, HostileServersEndWithinTheirLimits)
{
    HttpFixture server;
    const QByteArray page = "HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n<title>Slow</title>";
    HttpAnswer trickle{{}, 1s};
    for (char byte : page)
        trickle.chunks.emplace_back(1, byte);
    server.answer("/trickle", trickle);
    server.answer("/headers", {{"HTTP/1.1 200 OK\r\n"}, 0ms, 0ms, "X-Filler: " + QByteArray(1000, 'h') + "\r\n"});
    server.answer("/loop", httpAnswer({"<title>Again</title>"}, "302 Found", "Location: /loop\r\n"));
    server.answer("/elsewhere", httpAnswer({}, "301 Moved", "Location: file:///etc/passwd\r\n"));
    server.answer("/corrupt", {{"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\n\x1f\x8b\x08\x00garbage!"},
                               0ms, 0ms, QByteArray(1000, '!')});
    server.answer("/half-head", {{"HTTP/1.1 200 OK\r\nContent-Le"}});
    server.answer("/not-http", {{"SSH-2.0-OpenSSH_9.2\r\n\r\n<title>x</title>"}});
    server.answer("/short", {{"HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nshort"}});
    server.answer("/error", httpAnswer({"<title>Internal Error</title>"}, "500 Internal Server Error"));
    HttpFixture plainPeer;
    plainPeer.greet("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
    std::string https = plainPeer.url("/");
    https.replace(0, 4, "https");

    QtUrlMoniker urls;
    urls.setIdleTimeout(60s);
    urls.setDeadline(1500ms);
    struct Row {
        const char* name;
        std::string url;
        CheckError error;
        std::string title;
    } rows[] = {
        {"one byte a second", server.url("/trickle"), CheckError::deadline, ""},
        {"header lines without end", server.url("/headers"), CheckError::headersTooLarge, ""},
        {"a redirect loop", server.url("/loop"), CheckError::redirectLoop, ""},
        {"a redirect to a file", server.url("/elsewhere"), CheckError::badRedirect, ""},
        {"gzip that does not inflate", server.url("/corrupt"), CheckError::decodeError, ""},
        {"closed in the head", server.url("/half-head"), CheckError::closed, ""},
        {"not HTTP", server.url("/not-http"), CheckError::badResponse, ""},
        {"a 500 with a title", server.url("/error"), CheckError::httpStatus, "Internal Error"},
        {"TLS with a plain server", https, CheckError::tls, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CheckResult result = checkResult(urls, row.url);
        EXPECT_FALSE(result.available);
        EXPECT_EQ(result.errorKind, row.error) << result.error;
        EXPECT_EQ(result.pageTitle, row.title);
    }
    // What arrived before the connection closed early counts.
    const CheckResult cut = checkResult(urls, server.url("/short"));
    EXPECT_TRUE(cut.available);
    EXPECT_EQ(cut.errorKind, CheckError::closed);
}

// Pages over TLS read as over plain HTTP, once the certificate is trusted.
TEST(QtUrlMoniker, FetchesHttpsFromTrustedServersOnly)
{
    HttpFixture server(HttpFixture::Transport::tls);
    QByteArray body = "<title>Secure</title>";
    while (body.size() < 200 * 1024)
        body += "filler ";
    server.answer("/", httpAnswer({body}));
    QtUrlMoniker urls;
    const CheckResult untrusted = checkResult(urls, server.url("/"));
    EXPECT_FALSE(untrusted.available);
    EXPECT_EQ(untrusted.errorKind, CheckError::tls) << untrusted.error;

    HttpFixture::trustTheCertificate();
    const CheckResult trusted = checkResult(urls, server.url("/"));
    EXPECT_EQ((Outcome{trusted.available, trusted.pageTitle}), (Outcome{true, "Secure"}));
    EXPECT_EQ(trusted.httpStatus, 200);
    Recorder recorder;
    urls.URLOpenStreamA(nullptr, server.url("/"), 0, &recorder);
    runUntil([&] { return recorder.stopped; });
    EXPECT_EQ(recorder.result, S_OK);
    EXPECT_TRUE(recorder.body == body.toStdString()) << recorder.body.size() << " bytes of " << body.size();
}

// The body limit counts inflated bytes: a small body that would inflate without
// end is read up to the limit and then ends as complete.
TEST(QtUrlMoniker, InflatesNoFurtherThanTheBodyLimit)
{
    HttpFixture server;
    server.answer("/bomb", gzipBomb());
    QtUrlMoniker urls;
    urls.setMaxBodySize(3 << 20);
    Recorder recorder;
    urls.URLOpenStreamA(nullptr, server.url("/bomb"), 0, &recorder);
    runUntil([&] { return recorder.stopped; });
    EXPECT_EQ(recorder.result, S_OK);
    EXPECT_EQ(recorder.body.size(), std::size_t{3 << 20});
    EXPECT_EQ(recorder.body.find_first_not_of('\0'), std::string::npos);
}

// A title can only be found within one read, so a huge one is no title at all.
TEST(QtUrlMoniker, AHugeTitleIsNoTitle)
{
    HttpFixture server;
    server.answer("/title", httpAnswer({"<title>" + QByteArray(100'000, 't') + "</title>"}));
    QtUrlMoniker urls;
    EXPECT_EQ(check(urls, server.url("/title")), (Outcome{true, ""}));
}

// Sixteen links to one slow server are all available: no check waits for a
// connection while its clock runs, however many run at once.
TEST(QtUrlMoniker, ASlowServerIsNotTimedOutByItsOwnQueue)
{
    HttpFixture server;
    HttpAnswer slow = httpAnswer({"<title>Slow</title>"});
    slow.delay = 600ms;
    server.answer("/slow", slow);
    QtUrlMoniker urls;
    urls.setIdleTimeout(1000ms);
    LinkCheck checks(urls);
    for (const BatchLimits limits : {BatchLimits{16, 4}, BatchLimits{16, 16}}) {
        SCOPED_TRACE(limits.perHost);
        std::size_t available = 0;
        bool finished = false;
        LinkBatch batch(
            checks, limits, [&](std::size_t, const CheckResult& result) { available += result.available; },
            [&] { finished = true; });
        batch.start(std::vector<std::string>(16, server.url("/slow")));
        runUntil([&] { return finished; }, 20s);
        EXPECT_TRUE(finished);
        EXPECT_EQ(available, 16u);
    }
}

TEST(QtUrlMoniker, ThousandsOfRefusedLinksEndPromptly)
{
    const std::string refused = "http://127.0.0.1:" + std::to_string(HttpFixture::closedPort()) + "/";
    QtUrlMoniker urls;
    LinkCheck checks(urls);
    std::size_t refusals = 0;
    bool finished = false;
    LinkBatch batch(
        checks, {},
        [&](std::size_t, const CheckResult& result) { refusals += result.errorKind == CheckError::refused; },
        [&] { finished = true; });
    batch.start(std::vector<std::string>(2000, refused));
    runUntil([&] { return finished; }, 60s);
    EXPECT_TRUE(finished);
    EXPECT_EQ(refusals, 2000u);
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
