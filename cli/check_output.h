#pragma once
// How trellis-cli check shows its results: one line of text or one JSON object
// per link, a summary, and a progress bar while it works.

#include <cstddef>
#include <ostream>
#include <string>

#include "bookmarks/link_checking.h"
#include "favorites/link_batch.h"
#include "link_list.h"

namespace cli {

// Topic path, title, URL, "available" or "not available", the status in words
// ("OK 200", "404", "timed out", ...) and the page title, separated by tabs;
// each made safe for a terminal, tabs and line ends included.
void printTextLine(std::ostream& out, const LinkEntry& link, const CheckResult& result);
// {"topics":[...],"depth":N,"title":...,"url":...,"available":...,"status":N,
// "error":...,"finalUrl":...,"redirects":N,"elapsedMs":N,"pageTitle":...} on
// one line, with "titleBytes" after "title" when the title is not UTF-8;
// status is null without an HTTP answer, error null when the check ran to its end.
void printJsonLine(std::ostream& out, const LinkEntry& link, const CheckResult& result);

// A bar with "Checked N of M, K not available" on a terminal, redrawn in
// place; prints nothing when it is off.
class ProgressBar {
public:
    ProgressBar(std::ostream& out, bool on) : m_out(out), m_on(on) {}
    // Draws the bar for progress when it changed or was erased.
    void show(const BatchProgress& progress);
    // Takes the bar off the line, so other output can go there.
    void erase();

private:
    std::ostream& m_out;
    bool m_on;
    std::size_t m_shownWidth = 0;
    std::size_t m_shownBroken = 0;
    bool m_visible = false;
};

} // namespace cli
