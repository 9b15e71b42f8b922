#pragma once
// The program's own messages, built from the outcomes they report. The window
// shows them in message boxes, the command line prints them.

#include <string>

#include "bookmarks/link_checking.h"
#include "platform/document.h"

struct DocumentMessage {
    std::string text;
    unsigned style; // a UserInterface::Style
};

// "URL\nis available and has title\nTITLE", or "URL\nis not available.".
DocumentMessage linkCheckMessage(const std::string& url, const CheckResult& result);
// How a check ended, in a word or two: "OK 200", "OK" (no HTTP), "404",
// "timed out", "refused", "DNS", "redirect loop", ...
std::string checkStatusText(const CheckResult& result);
// The words for an error kind ("timed out", "DNS", ...); empty for none.
std::string checkErrorName(CheckError error);
// Why a file that opened was not read: it is no bookmark file.
inline constexpr const char* notABookmarkFile = "not a bookmark file";
// "Cannot open the file\nPATH\nREASON" or "Cannot save the file\nPATH\nREASON",
// the reason begun with a capital as a sentence is.
DocumentMessage fileErrorMessage(const FileError& error, DocumentHost::FileOperation operation);
// "PATH was changed by another program since it was opened. Overwrite it?",
// asked before a save would replace that change.
std::string changedOnDiskQuestion(const std::string& path);
// "The Favorites folder PATH does not exist.": Import or Export Favorites found no folder.
DocumentMessage favoritesFolderMissingMessage(const std::string& path);
// "Faild to create\nPATH": a directory of the export that could not be made.
DocumentMessage directoryNotCreatedMessage(const std::string& path);
