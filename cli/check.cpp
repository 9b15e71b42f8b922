// trellis-cli check-url and check: whether links' pages can be fetched, and
// what titles they have, through the same check as the window's.

#include <QCoreApplication>

#include <unistd.h>

#include <iostream>
#include <optional>

#include <QEventLoop>

#include "bookmarks/document_messages.h"
#include "check_output.h"
#include "commands.h"
#include "favorites/link_batch.h"
#include "favorites/link_check.h"
#include "link_list.h"
#include "load.h"
#include "platform/qt/qt_url_moniker.h"
#include "terminal_text.h"

namespace cli {
namespace {

// Qt's event loop and sockets need an application object.
std::unique_ptr<QCoreApplication> qtApplication()
{
    // argc and argv are static because QCoreApplication requires them to stay valid for as long as
    // it lives.
    static int argc = 1;
    static char name[] = "trellis-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

// What both subcommands let the user set about each check.
struct CheckOptions {
    // These are seconds, turned into milliseconds by milliseconds(); the option checks keep them
    // between 0.001 and 86400.
    double timeout = 30;
    double deadline = 60;
    std::vector<int> accept;
};

void addCheckOptions(CLI::App& command, CheckOptions& options)
{
    command.add_option("--timeout", options.timeout, "Seconds without data after which a check gives up")
        ->check(CLI::Range(0.001, 86400.0));
    command.add_option("--deadline", options.deadline, "Seconds a check may take in all")
        ->check(CLI::Range(0.001, 86400.0));
    command.add_option("--accept", options.accept, "HTTP statuses of 400 or more that count as available, as 401,403")
        ->delimiter(',')
        ->check(CLI::Range(100, 999));
}

std::chrono::milliseconds milliseconds(double seconds)
{
    // The value is truncated to whole milliseconds: for example, 1.5 seconds gives 1500 and 0.0015
    // seconds gives 1.
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

void configure(QtUrlMoniker& service, const CheckOptions& options)
{
    service.setIdleTimeout(milliseconds(options.timeout));
    service.setDeadline(milliseconds(options.deadline));
}

// Keeps the result of the document's check when it ends.
class CheckEnd final : public LinkCheckObserver {
public:
    void linkCheckStarted(const std::string&) override {}
    // Only the last result to end is kept; check-url starts a single check, so that is the result
    // it waits for.
    void linkCheckEnded(const CheckResult& ended) override { result = ended; }

    std::optional<CheckResult> result;
};

struct BatchOptions {
    std::string file;
    BatchLimits limits;
    CheckOptions check;
    bool json = false;
    bool onlyBroken = false;
};

// Prints the results in the order of the file, each as soon as those before it are in.
class ResultPrinter {
public:
    // m_results has one slot per link, indexed like links; the progress bar draws only when stderr
    // (descriptor 2) is a terminal.
    ResultPrinter(const std::vector<LinkEntry>& links, const BatchOptions& options)
        : m_links(links), m_results(links.size()), m_options(options), m_progress(std::cerr, ::isatty(2))
    {
    }
    void add(std::size_t index, const CheckResult& result, const BatchProgress& progress);
    // The summary; true when every link was available.
    bool finish(const BatchProgress& progress);

private:
    const std::vector<LinkEntry>& m_links;
    std::vector<std::optional<CheckResult>> m_results;
    const BatchOptions& m_options;
    ProgressBar m_progress;
    std::size_t m_printed = 0;
};

void ResultPrinter::add(std::size_t index, const CheckResult& result, const BatchProgress& progress)
{
    // Results arrive by index in any order, and the loop prints the run of filled slots starting
    // at m_printed. For links 0 to 2: if 2 arrives first, nothing prints; when 0 arrives, 0
    // prints; when 1 arrives, 1 and 2 print.
    m_results[index] = result;
    // The bar is erased only when at least one line is about to print, so a result that has to
    // wait leaves the bar in place.
    if (m_results[m_printed])
        m_progress.erase();
    for (; m_printed < m_results.size() && m_results[m_printed]; ++m_printed) {
        const CheckResult& printed = *m_results[m_printed];
        if (!m_options.onlyBroken || !printed.available)
            (m_options.json ? printJsonLine : printTextLine)(std::cout, m_links[m_printed], printed);
        // Printed results are dropped, so memory holds only the results still waiting for an
        // earlier link.
        m_results[m_printed].reset();
    }
    std::cout.flush();
    m_progress.show(progress);
}

bool ResultPrinter::finish(const BatchProgress& progress)
{
    m_progress.erase();
    // checked counts both available and unavailable links, so the difference is the number
    // available.
    const std::size_t available = progress.checked - progress.notAvailable;
    (m_options.json ? std::cerr : std::cout) << progress.total << " links: " << available << " available, "
                                              << progress.notAvailable << " not available\n";
    return progress.notAvailable == 0;
}

int checkFile(const BatchOptions& options)
{
    CTrellisDoc doc;
    if (!loadAll(doc, {options.file}))
        return cannotOpen;
    const std::vector<LinkEntry> links = collectLinks(doc);
    std::vector<std::string> urls;
    for (const LinkEntry& link : links)
        urls.push_back(link.url);

    auto qt = qtApplication();
    QtUrlMoniker service;
    configure(service, options.check);
    LinkCheck checks(service, options.check.accept);
    ResultPrinter printer(links, options);
    // A loop of its own rather than processEvents: only a running loop deletes
    // the transfers that have ended, so memory stays flat over any number of links.
    QEventLoop loop;
    // Each ended check is passed to the printer together with the batch's progress at that moment;
    // the second callback quits the loop.
    LinkBatch batch(
        checks, options.limits,
        [&](std::size_t index, const CheckResult& result) { printer.add(index, result, batch.progress()); },
        [&] { loop.quit(); });
    batch.start(std::move(urls));
    // exec is entered only while the batch is running, because quit is called from the batch's end
    // callback, and a quit that comes before exec would not stop a later exec.
    if (batch.running())
        loop.exec();
    return printer.finish(batch.progress()) ? ok : notAvailable;
}

} // namespace

void addCheckUrlCommand(CLI::App& app, int& exitCode)
{
    auto url = std::make_shared<std::string>();
    auto options = std::make_shared<CheckOptions>();
    CLI::App* command = app.add_subcommand("check-url", "Check whether a URL can be fetched and print its page title");
    command->add_option("URL", *url, "The URL, as stored in a link")->required();
    addCheckOptions(*command, *options);
    command->callback([url, options, &exitCode] {
        auto qt = qtApplication();
        QtUrlMoniker service;
        configure(service, *options);
        LinkCheck checks(service, options->accept);
        // The document gets only the link check; the other two slots, which favorites.cpp fills
        // with a user interface and a Favorites folder, are null here.
        CTrellisDoc doc({nullptr, nullptr, &checks});
        CheckEnd end;
        doc.AddLinkCheckObserver(end);
        // The link is checked with an empty title; the result arrives through the observer
        // registered just above.
        doc.CheckLink("", *url);
        // WaitForMoreEvents blocks until an event arrives, so this loop does not spin while the
        // check runs.
        while (!end.result)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        doc.RemoveLinkCheckObserver(end);
        CheckResult shown = *end.result;
        // The URL and page title are made safe for a terminal only when displayed; the exit code
        // is taken from the unchanged result.
        shown.pageTitle = terminalText(shown.pageTitle);
        std::cout << linkCheckMessage(terminalText(*url), shown).text << "\n" << std::flush;
        exitCode = end.result->available ? ok : notAvailable;
    });
}

void addCheckCommand(CLI::App& app, int& exitCode)
{
    auto options = std::make_shared<BatchOptions>();
    CLI::App* command = app.add_subcommand("check", "Check every link of a bookmark file, several at once");
    command->add_option("FILE", options->file, "The bookmark file")->required();
    command->add_option("--jobs", options->limits.jobs, "Checks running at once")->check(CLI::Range(1, 1000));
    command->add_option("--per-host", options->limits.perHost, "Checks running at once against one server")
        ->check(CLI::Range(1, 1000));
    addCheckOptions(*command, options->check);
    command->add_flag("--json", options->json, "One JSON object per link instead of a line of text");
    command->add_flag("--only-broken", options->onlyBroken, "Print only the links that are not available");
    command->callback([options, &exitCode] { exitCode = checkFile(*options); });
}

} // namespace cli
