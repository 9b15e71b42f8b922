/*
 * Tests LinkCheckCallback, the binding callback that looks for a page title in the data it reads,
 * counts its own references and turns a finished transfer into a CheckResult. It also tests
 * CTrellisDoc::CheckLink, which runs one check at a time through a LinkCheck and shows one message
 * when that check ends. Transfers are driven by hand: deliver feeds one chunk as a data
 * notification, and FakeUrls::finish hands the chunks and then the end to the latest transfer, or
 * to the running transfer of a given URL.
 */
#include <gtest/gtest.h>

#include <memory>

#include "bookmarks/trellis_doc.h"
#include "fake_urls.h"
#include "favorites/link_check.h"
#include "favorites/link_check_callback.h"
#include "recording_ui.h"

namespace {

// A new callback with the one reference its creator holds.
LinkCheckCallback* newCallback()
{
    // The count starts at zero, because after this AddRef and two QueryInterface calls it reads 3,
    // and the Release at the end of each test drops this reference.
    auto* callback = new LinkCheckCallback;
    callback->AddRef();
    return callback;
}

TEST(LinkCheckCallback, FindsTheTitleWithinOneRead)
{
    // 984 filler bytes followed by the 16-byte "<title>X</title>" end exactly at byte 1000; one
    // extra byte pushes the end tag out of the single 1000-byte read.
    const std::string filler(1000 - 16, 'x');
    struct Row {
        const char* name;
        std::vector<std::string> chunks; // one notification each
        std::string title;
    } rows[] = {
        {"plain", {"<html><head><title>Home</title></head>"}, "Home"},
        {"mixed-case tags keep the text's case", {"<TiTlE>My Page</tItLe>"}, "My Page"},
        {"kept as received", {"<TITLE> A &amp; B\r\n</TITLE>"}, " A &amp; B\r\n"},
        {"empty title", {"<title></title>"}, ""},
        {"start tag with attributes", {"<title lang=\"en\">X</title>"}, ""},
        {"end tag before start tag", {"</title><title>X"}, ""},
        {"split across reads", {"<title>Hel", "lo</title>"}, ""},
        {"a later title replaces an earlier one", {"<title>A</title>", "<title>B</title>"}, "B"},
        {"a chunk without title keeps it", {"<title>A</title>", "more"}, "A"},
        {"a NUL ends the chunk", {std::string("ab\0<title>X</title>", 19)}, ""},
        {"ending at byte 1000", {filler + "<title>X</title>"}, "X"},
        {"beyond byte 1000", {filler + "x<title>X</title>"}, ""},
        {"no data to read", {""}, ""},
    };
    // Each read is searched on its own: tags are matched in any case but only without attributes,
    // the text between them is kept exactly as received, and a title split over two reads is not
    // found.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LinkCheckCallback* callback = newCallback();
        for (const std::string& chunk : row.chunks)
            deliver(*callback, chunk);
        // Every row counts as received data, including the one whose only chunk is empty.
        EXPECT_TRUE(callback->m_received);
        EXPECT_EQ(callback->m_title, row.title);
        callback->Release();
    }
}

// At most 1000 bytes are requested, once, even when 5000 are available.
TEST(LinkCheckCallback, ReadsOnceAndAFailedReadStillCountsAsData)
{
    LinkCheckCallback* callback = newCallback();
    EXPECT_FALSE(callback->m_received);
    MemoryStream stream(std::string(5000, 'x'));
    STGMEDIUM medium{TYMED_ISTREAM, &stream, nullptr};
    callback->OnDataAvailable(0, 5000, nullptr, &medium);
    EXPECT_EQ(stream.requests, std::vector<ULONG>{1000});

    LinkCheckCallback* failed = newCallback();
    // The stream still holds a title, but its read fails, so the title must stay empty while the
    // notification still counts as received data.
    MemoryStream broken("<title>X</title>", E_FAIL);
    medium.pstm = &broken;
    failed->OnDataAvailable(0, 16, nullptr, &medium);
    // A later notification with zero size and no medium leaves what the failed read set in place.
    failed->OnDataAvailable(0, 0, nullptr, nullptr);
    EXPECT_TRUE(failed->m_received);
    EXPECT_EQ(failed->m_title, "");
    callback->Release();
    failed->Release();
}

// QueryInterface answers only IUnknown and IBindStatusCallback, each time adding a reference, and
// the completion routine runs once from OnStopBinding.
TEST(LinkCheckCallback, CountsReferencesAndAnswersForItsTwoInterfaces)
{
    LinkCheckCallback* callback = newCallback();
    // The completion routine owns a token, so the object's end shows as the token's.
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    int done = 0;
    callback->m_onDone = [token = std::move(token), &done] { ++done; };

    void* out = nullptr;
    EXPECT_EQ(callback->QueryInterface(IID_IUnknown, &out), S_OK);
    // IUnknown is answered with the IBindStatusCallback pointer.
    EXPECT_EQ(out, static_cast<IBindStatusCallback*>(callback));
    EXPECT_EQ(callback->QueryInterface(IID_IBindStatusCallback, &out), S_OK);
    EXPECT_EQ(callback->m_refCount, 3u);
    void* untouched = &done;
    IID other = IID_IBindStatusCallback;
    // Flipping one bit of the last IID byte gives an interface the callback does not know, and the
    // test expects the out pointer to be left as it was.
    other.data4[7] ^= 1;
    EXPECT_EQ(callback->QueryInterface(other, &untouched), E_NOINTERFACE);
    EXPECT_EQ(untouched, &done);

    // OnStopBinding returns S_OK and calls the completion routine even when the transfer failed.
    EXPECT_EQ(callback->OnStopBinding(E_FAIL, "whatever"), S_OK);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(callback->Release(), 2u);
    EXPECT_EQ(callback->Release(), 1u);
    // The completion routine, and so the token, stays alive until the last reference is released.
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(callback->Release(), 0u);
    EXPECT_TRUE(watch.expired());
}

// What the result says: available when data arrived and the status is not an
// error one (unless accepted); the kind says why not, or what cut the transfer
// short.
TEST(LinkCheckCallback, ResultSaysWhyNotAvailable)
{
    // Availability needs data and a status that is not an error, unless the status is in the
    // accepted set passed to the constructor (403 here); a status of 0, as for a file, counts as
    // no error.
    struct Row {
        const char* name;
        ULONG status;
        bool data;
        HRESULT end;
        bool available;
        CheckError error;
    } rows[] = {
        {"a page", 200, true, S_OK, true, CheckError::none},
        {"a file", 0, true, S_OK, true, CheckError::none},
        {"a 404 page", 404, true, S_OK, false, CheckError::httpStatus},
        {"an accepted 403 page", 403, true, S_OK, true, CheckError::none},
        {"a 404 cut short", 404, true, INET_E_CONNECTION_TIMEOUT, false, CheckError::httpStatus},
        {"data, then silence", 200, true, INET_E_CONNECTION_TIMEOUT, true, CheckError::timedOut},
        {"no data", 200, false, S_OK, false, CheckError::empty},
        {"refused", 0, false, INET_E_CANNOT_CONNECT, false, CheckError::refused},
        {"unknown name", 0, false, INET_E_RESOURCE_NOT_FOUND, false, CheckError::dns},
        {"deadline", 0, false, TRELLIS_E_DEADLINE, false, CheckError::deadline},
        {"too many redirects", 302, false, TRELLIS_E_TOO_MANY_REDIRECTS, false, CheckError::redirectLoop},
        {"a head too large", 0, false, TRELLIS_E_HEAD_TOO_LARGE, false, CheckError::headersTooLarge},
        {"an undecodable body", 200, false, TRELLIS_E_DECODING, false, CheckError::decodeError},
        {"TLS", 0, false, INET_E_SECURITY_PROBLEM, false, CheckError::tls},
        {"some other failure", 0, false, E_FAIL, false, CheckError::failed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // 403 is the one accepted status in every row.
        auto* callback = new LinkCheckCallback({403});
        callback->AddRef();
        callback->OnStartBinding(0, nullptr);
        // The HTTP status travels in the progress argument of a BINDSTATUS_HTTPSTATUS
        // notification.
        callback->OnProgress(row.status, 0, BINDSTATUS_HTTPSTATUS, "Reason");
        if (row.data)
            deliver(*callback, "<title>T</title>");
        // The rows show an error status deciding the kind before a failed end does, and data
        // followed by a timeout staying available while the kind still says timedOut.
        callback->OnStopBinding(row.end, "words");
        const CheckResult result = callback->Result("http://a/");
        EXPECT_EQ(result.available, row.available);
        EXPECT_EQ(result.errorKind, row.error);
        EXPECT_EQ(result.httpStatus, static_cast<int>(row.status));
        // The error text from OnStopBinding is kept only when the transfer ended with a failure.
        EXPECT_EQ(result.error, row.end == S_OK ? "" : "words");
        EXPECT_GE(result.elapsed.count(), 0);
        callback->Release();
    }
}

using Shown = RecordingUserInterface::Message;

// A document checking through a URL service the test drives.
struct Checking {
    // Without a URL service there is no LinkCheck, and the document is given a null one.
    explicit Checking(UrlMoniker* urls = nullptr) : checks(urls ? std::make_unique<LinkCheck>(*urls) : nullptr) {}
    RecordingUserInterface messages;
    std::unique_ptr<LinkCheck> checks;
    // The members are declared in this order so that the document is built after the interface and
    // the LinkCheck it points to and is destroyed before them.
    CTrellisDoc doc{{&messages, nullptr, checks.get()}};
};

// The check starts at once, shows nothing while the transfer runs, and shows exactly one message
// when it ends; unavailable messages carry the flag 0x10 and available ones carry 0.
TEST(CheckLink, ShowsOneMessageWhenTheTransferEnds)
{
    struct Row {
        const char* name;
        std::string url;
        std::vector<std::string> chunks;
        ULONG status;
        Shown message;
    } rows[] = {
        {"available", "http://a/", {"<title>A</title>"}, 200, {"http://a/\nis available and has title\nA", 0}},
        {"an error page without a status is data", "http://a/x", {"<TITLE>404 Not Found</TITLE>"}, 0,
         {"http://a/x\nis available and has title\n404 Not Found", 0}},
        {"an error status is not available", "http://a/x", {"<TITLE>404 Not Found</TITLE>"}, 404,
         {"http://a/x\nis not available.", 0x10}},
        {"no title", "http://a/", {"plain"}, 0, {"http://a/\nis available and has title\n", 0}},
        {"no data", "http://Nowhere /\xE4", {}, 0, {"http://Nowhere /\xE4\nis not available.", 0x10}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeUrls urls;
        urls.httpStatus = row.status;
        Checking checking(&urls);
        auto& [messages, checks, doc] = checking;
        EXPECT_TRUE(doc.CheckLink("title", row.url));
        EXPECT_EQ(urls.urls, std::vector<std::string>{row.url});
        EXPECT_TRUE(messages.messages.empty());
        urls.finish(row.chunks);
        EXPECT_EQ(messages.messages, std::vector<Shown>{row.message});
        // After the end the document no longer holds a check, but it keeps the last URL it
        // checked.
        EXPECT_EQ(doc.m_pLinkCheck, nullptr);
        EXPECT_EQ(doc.m_strCheckUrl, row.url);
    }
}

// With no URL service the check still returns true and at once reports the link as not available.
TEST(CheckLink, WithoutAUrlServiceNothingIsAvailable)
{
    Checking checking;
    auto& [messages, checks, doc] = checking;
    EXPECT_TRUE(doc.CheckLink("", "http://a/"));
    EXPECT_EQ(messages.messages, (std::vector<Shown>{{"http://a/\nis not available.", 0x10}}));
    EXPECT_EQ(doc.m_pLinkCheck, nullptr);
}

// A check while another runs returns true but starts no transfer and shows no message, even from a
// second document that shares the LinkCheck.
TEST(CheckLink, ASecondCheckWaitsForTheFirstAcrossDocuments)
{
    RecordingUserInterface messages;
    FakeUrls urls;
    LinkCheck checks(urls);
    CTrellisDoc doc({&messages, nullptr, &checks});
    CTrellisDoc other({&messages, nullptr, &checks});
    doc.CheckLink("", "http://first/");
    EXPECT_TRUE(doc.CheckLink("", "http://second/"));
    EXPECT_TRUE(other.CheckLink("", "http://third/"));
    EXPECT_EQ(urls.urls, std::vector<std::string>{"http://first/"});
    urls.finish({"<title>1</title>"});
    EXPECT_EQ(messages.messages, (std::vector<Shown>{{"http://first/\nis available and has title\n1", 0}}));

    // Once the first check has ended, the other document can start its own.
    other.CheckLink("", "http://third/");
    urls.finish({});
    EXPECT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages.back().text, "http://third/\nis not available.");
}

// The one place that knows whether a check runs, and its result as a value.
TEST(CheckLink, TellsItsObserversWhenACheckStartsAndEnds)
{
    // The observer sees a start when a transfer begins and an end carrying the CheckResult.
    struct Observer final : LinkCheckObserver {
        void linkCheckStarted(const std::string& url) override { events.push_back("start " + url); }
        void linkCheckEnded(const CheckResult& result) override
        {
            events.push_back("end " + result.url + (result.available ? " " + result.pageTitle : " -"));
        }
        std::vector<std::string> events;
    } observer;
    FakeUrls urls;
    Checking checking(&urls);
    auto& [messages, checks, doc] = checking;
    doc.AddLinkCheckObserver(observer);
    doc.CheckLink("", "http://a/");
    // LinkCheckRunning is static, so it answers for every document.
    EXPECT_TRUE(CTrellisDoc::LinkCheckRunning());
    // This check comes while another runs, so the observer hears neither a start nor an end for
    // it.
    doc.CheckLink("", "http://refused/");
    urls.finish({"<title>A</title>"});
    EXPECT_FALSE(CTrellisDoc::LinkCheckRunning());
    EXPECT_EQ(observer.events, (std::vector<std::string>{"start http://a/", "end http://a/ A"}));

    // A transfer that ends inside URLOpenStreamA is still reported as ended, and nothing is left
    // running once CheckLink returns.
    urls.failAtOnce = {"http://gone/"};
    doc.CheckLink("", "http://gone/");
    EXPECT_FALSE(CTrellisDoc::LinkCheckRunning());
    EXPECT_EQ(observer.events.back(), "end http://gone/ -");
    doc.RemoveLinkCheckObserver(observer);
}

// Destroying a document with a check running shows no message, leaves the callback alive for the
// late end, and lets the next document start a check.
TEST(CheckLink, ClosingTheDocumentDropsThePendingCheckSilently)
{
    RecordingUserInterface messages;
    FakeUrls urls;
    LinkCheck checks(urls);
    {
        CTrellisDoc doc({&messages, nullptr, &checks});
        doc.CheckLink("", "http://slow/");
        // The AddRef and Release pair reads the count without changing it: two references are held
        // while the check runs.
        ASSERT_EQ(urls.callback->AddRef(), 3u);
        EXPECT_EQ(urls.callback->Release(), 2u);
    }
    // Once the document is gone, one reference remains, so the late finish reaches a live
    // callback.
    EXPECT_EQ(static_cast<LinkCheckCallback*>(urls.callback)->m_refCount, 1u);
    // The transfer ends later; nobody is left to tell.
    urls.finish({"<title>late</title>"});
    EXPECT_TRUE(messages.messages.empty());

    // Closing the document also cleared the running check, so a new one can start.
    CTrellisDoc next({&messages, nullptr, &checks});
    next.CheckLink("", "http://next/");
    urls.finish({});
    EXPECT_EQ(messages.messages.size(), 1u);
}

} // namespace
