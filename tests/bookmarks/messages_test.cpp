/*
 * Checks the status words checkStatusText gives for a CheckResult, and the names checkErrorName
 * gives for error kinds.
 */
#include <gtest/gtest.h>

#include "bookmarks/document_messages.h"

namespace {

// The words a check's status is shown in, on the command line and in the window.
TEST(CheckStatusText, SaysHowACheckEnded)
{
    // An available result shows OK, plus its httpStatus when that is nonzero, whatever errorKind
    // holds. Otherwise an httpStatus error shows the bare code, and other kinds show their names:
    // redirectLoop ignores its 302. A result with no error at all reads not available.
    struct Row {
        CheckResult result;
        std::string text;
    } rows[] = {
        {{.available = true, .httpStatus = 200}, "OK 200"},
        {{.available = true}, "OK"},
        {{.available = true, .httpStatus = 403}, "OK 403"},
        {{.available = true, .httpStatus = 200, .errorKind = CheckError::timedOut}, "OK 200"},
        {{.httpStatus = 404, .errorKind = CheckError::httpStatus}, "404"},
        {{.errorKind = CheckError::timedOut}, "timed out"},
        {{.errorKind = CheckError::refused}, "refused"},
        {{.errorKind = CheckError::dns}, "DNS"},
        {{.httpStatus = 302, .errorKind = CheckError::redirectLoop}, "redirect loop"},
        {{.errorKind = CheckError::headersTooLarge}, "headers too large"},
        {{}, "not available"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(checkStatusText(row.result), row.text);
    }
    // CheckError::none has an empty name; a named kind gives words, not the enumerator spelling.
    EXPECT_EQ(checkErrorName(CheckError::none), "");
    EXPECT_EQ(checkErrorName(CheckError::unsupportedScheme), "unsupported scheme");
}

} // namespace
