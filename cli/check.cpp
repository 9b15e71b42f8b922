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

namespace cli {
namespace {

// Qt's event loop and network access need an application object.
std::unique_ptr<QCoreApplication> qtApplication()
{
    static int argc = 1;
    static char name[] = "trellis-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

void addTimeoutOption(CLI::App& command, double& seconds)
{
    command.add_option("--timeout", seconds, "Seconds without data after which a check gives up")
        ->check(CLI::Range(0.001, 86400.0));
}

std::chrono::milliseconds milliseconds(double seconds)
{
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

// Keeps the result of the document's check when it ends.
class CheckEnd final : public LinkCheckObserver {
public:
    void linkCheckStarted(const std::string&) override {}
    void linkCheckEnded(const CheckResult& ended) override { result = ended; }

    std::optional<CheckResult> result;
};

struct BatchOptions {
    std::string file;
    std::size_t jobs = 16;
    double timeout = 30;
    bool json = false;
};

// Prints the results in the order of the file, each as soon as those before it are in.
class ResultPrinter {
public:
    ResultPrinter(const std::vector<LinkEntry>& links, bool json)
        : m_links(links), m_results(links.size()), m_json(json), m_progress(std::cerr, ::isatty(2), links.size())
    {
    }
    void add(std::size_t index, const CheckResult& result);
    // The summary; true when every link was available.
    bool finish();

private:
    const std::vector<LinkEntry>& m_links;
    std::vector<std::optional<CheckResult>> m_results;
    bool m_json;
    ProgressBar m_progress;
    std::size_t m_printed = 0;
    std::size_t m_available = 0;
};

void ResultPrinter::add(std::size_t index, const CheckResult& result)
{
    m_results[index] = result;
    m_available += result.available;
    if (m_results[m_printed])
        m_progress.erase();
    for (; m_printed < m_results.size() && m_results[m_printed]; ++m_printed) {
        auto print = m_json ? printJsonLine : printTextLine;
        print(std::cout, m_links[m_printed], *m_results[m_printed]);
        m_results[m_printed].reset();
    }
    std::cout.flush();
    m_progress.advance();
}

bool ResultPrinter::finish()
{
    m_progress.erase();
    (m_json ? std::cerr : std::cout) << m_links.size() << " links: " << m_available << " available, "
                                      << m_links.size() - m_available << " not available\n";
    return m_available == m_links.size();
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
    service.setIdleTimeout(milliseconds(options.timeout));
    LinkCheck checks(service);
    ResultPrinter printer(links, options.json);
    // A loop of its own rather than processEvents: only a running loop deletes
    // the transfers that have ended, so memory stays flat over any number of links.
    QEventLoop loop;
    LinkBatch batch(
        checks, options.jobs, [&](std::size_t index, const CheckResult& result) { printer.add(index, result); },
        [&] { loop.quit(); });
    batch.start(std::move(urls));
    if (batch.running())
        loop.exec();
    return printer.finish() ? ok : notAvailable;
}

} // namespace

void addCheckUrlCommand(CLI::App& app, int& exitCode)
{
    auto url = std::make_shared<std::string>();
    auto timeout = std::make_shared<double>(30);
    CLI::App* command = app.add_subcommand("check-url", "Check whether a URL can be fetched and print its page title");
    command->add_option("URL", *url, "The URL, as stored in a link")->required();
    addTimeoutOption(*command, *timeout);
    command->callback([url, timeout, &exitCode] {
        auto qt = qtApplication();
        QtUrlMoniker service;
        service.setIdleTimeout(milliseconds(*timeout));
        LinkCheck checks(service);
        CTrellisDoc doc({nullptr, nullptr, &checks});
        CheckEnd end;
        doc.AddLinkCheckObserver(end);
        doc.CheckLink("", *url);
        while (!end.result)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        doc.RemoveLinkCheckObserver(end);
        std::cout << linkCheckMessage(*url, *end.result).text << "\n" << std::flush;
        exitCode = end.result->available ? ok : notAvailable;
    });
}

void addCheckCommand(CLI::App& app, int& exitCode)
{
    auto options = std::make_shared<BatchOptions>();
    CLI::App* command = app.add_subcommand("check", "Check every link of a bookmark file, several at once");
    command->add_option("FILE", options->file, "The bookmark file")->required();
    command->add_option("--jobs", options->jobs, "Checks running at once")->check(CLI::Range(1, 1000));
    addTimeoutOption(*command, options->timeout);
    command->add_flag("--json", options->json, "One JSON object per link instead of a line of text");
    command->callback([options, &exitCode] { exitCode = checkFile(*options); });
}

} // namespace cli
