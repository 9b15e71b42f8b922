#pragma once
// How trellis-cli check shows its results: one line of text or one JSON object
// per link, a summary, and a progress bar while it works.

#include <cstddef>
#include <ostream>
#include <string>

#include "bookmarks/link_checking.h"
#include "link_list.h"

namespace cli {

// Topic path, title, URL, "available" or "not available" and the page title,
// separated by tabs; control characters in any of them become spaces.
void printTextLine(std::ostream& out, const LinkEntry& link, const CheckResult& result);
// {"topics":[...],"depth":N,"title":...,"url":...,"available":...,"pageTitle":...}
// on one line, with "titleBytes" after "title" when the title is not UTF-8.
void printJsonLine(std::ostream& out, const LinkEntry& link, const CheckResult& result);

// A bar on a terminal, redrawn in place; prints nothing when it is off.
class ProgressBar {
public:
    ProgressBar(std::ostream& out, bool on, std::size_t total) : m_out(out), m_on(on), m_total(total) {}
    // One more done; draws the bar when it changed or was erased.
    void advance();
    // Takes the bar off the line, so other output can go there.
    void erase();

private:
    std::ostream& m_out;
    bool m_on;
    std::size_t m_total;
    std::size_t m_done = 0;
    std::size_t m_shownWidth = 0;
    bool m_visible = false;
};

} // namespace cli
