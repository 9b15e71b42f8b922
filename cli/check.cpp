// trellis-cli check-url and check: whether links' pages can be fetched, and
// what titles they have, through the same check as the window's.

#include <QCoreApplication>

#include <unistd.h>

#include <iostream>
#include <optional>

#include "check_output.h"
#include "commands.h"
#include "link_batch.h"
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

// Prints the document's one message, the result of the check.
class PrintedMessage final : public UserInterface {
public:
    void MessageBox(const std::string& text, unsigned style) override
    {
        std::cout << text << "\n" << std::flush;
        available = style == Exclamation;
    }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}

    std::optional<bool> available;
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
    auto qt = qtApplication();
    QtUrlMoniker urls;
    urls.setIdleTimeout(milliseconds(options.timeout));
    ResultPrinter printer(links, options.json);
    LinkBatch(urls, options.jobs, [&](std::size_t index, const CheckResult& result) {
        printer.add(index, result);
    }).run(links);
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
        QtUrlMoniker urls;
        urls.setIdleTimeout(milliseconds(*timeout));
        PrintedMessage message;
        CTrellisDoc doc({&message, nullptr, &urls});
        doc.CheckLink("", *url);
        while (!message.available)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        exitCode = *message.available ? ok : notAvailable;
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
