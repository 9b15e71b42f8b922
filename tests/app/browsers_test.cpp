// File > Import From Browser over profiles in a scratch home directory.

#include <QListWidget>

#include "app_fixture.h"
#include "app/browser_import_dialog.h"
#include "app/text.h"
#include "bookmarks/command_ids.h"
#include "browsers/find_profiles.h"
#include "profile_fixtures.h"

namespace {

// Answers with the profiles named in `answer`, or cancels when it is empty;
// keeps what it was offered.
class ScriptedChooser final : public ProfileChooser {
public:
    // Records one line per found profile in `offered`: the profile's name, then either the read
    // error's reason or its link count. It chooses each index whose name is listed in `answer`.
    // For example, `answer` {"Firefox: default-release"} chooses only index 0. `offered` keeps
    // growing across calls and is never cleared.
    std::optional<std::vector<std::size_t>> ChooseProfiles(QWidget*, const std::vector<ProfileRead>& found) override
    {
        std::vector<std::size_t> chosen;
        for (std::size_t i = 0; i < found.size(); ++i) {
            const BrowserRead& read = found[i].read;
            offered += found[i].profile.name + ": " +
                       (read.error ? read.error->reason : std::to_string(read.bookmarks.linkCount())) + "\n";
            if (std::find(answer.begin(), answer.end(), found[i].profile.name) != answer.end())
                chosen.push_back(i);
        }
        // The empty check comes after the loop, so a cancelled call still records every profile it
        // was offered.
        if (answer.empty())
            return std::nullopt;
        return chosen;
    }

    std::vector<std::string> answer;
    std::string offered;
};

class BrowserImportTest : public AppTest {
protected:
    // HOME points into the scratch directory before any profile is written. The profiles are one
    // Firefox profile whose places database holds one link in a "News" folder on the toolbar, a
    // Chromium Default profile with one link, and a Chromium "Profile 1" whose file is "[]", which
    // reads as an error.
    BrowserImportTest() : savedHome(qgetenv("HOME"))
    {
        qputenv("HOME", dir.filePath(QStringLiteral("home")).toUtf8());
        const std::filesystem::path home = file("home");
        std::filesystem::create_directories(home / ".mozilla/firefox/ff");
        writeFile("home/.mozilla/firefox/profiles.ini", "[Profile0]\nName=default-release\nPath=ff\n");
        PlacesBuilder db(home / ".mozilla/firefox/ff/places.sqlite");
        db.bookmark(db.folder(PlacesBuilder::TOOLBAR, "News"), "Paper", "https://paper.example/");
        std::filesystem::create_directories(home / ".config/chromium/Default");
        writeFile("home/.config/chromium/Default/Bookmarks", chromiumFile(chromiumLink("Mail", "https://mail/")));
        std::filesystem::create_directories(home / ".config/chromium/Profile 1");
        writeFile("home/.config/chromium/Profile 1/Bookmarks", "[]");
        // The app is built here with the chooser passed in, before any test calls start.
        app = std::make_unique<CTrellisApp>(AppContext{*settings, ui, dialogs, urls, &chooser});
    }
    // Puts back the HOME saved before the constructor changed it.
    ~BrowserImportTest() override { qputenv("HOME", savedHome); }

    QByteArray savedHome;
    ScriptedChooser chooser;
};

TEST_F(BrowserImportTest, ImportsTheChosenProfilesAndRebuildsTheTree)
{
    ASSERT_TRUE(start({.file = writeBookmarks("mine.htm", topicEntry("Mine"))}));
    EXPECT_EQ(frame().Action(ID_IMPORT_FROM_BROWSER)->text(), "Import From Browser");
    ASSERT_TRUE(enabled(ID_IMPORT_FROM_BROWSER));

    // `answer` is still empty here, so the chooser cancels: all three profiles are offered and the
    // tree is left as it was.
    trigger(ID_IMPORT_FROM_BROWSER); // cancelled
    EXPECT_EQ(chooser.offered, "Firefox: default-release: 1\n"
                               "Chromium: Default: 1\n"
                               "Chromium: Profile 1: no bookmark roots: not a Chromium bookmark file\n");
    EXPECT_EQ(shownTree(), "Bookmarks\n  Mine\n");

    const int waitsBefore = ui.waitCursors;
    chooser.answer = {"Firefox: default-release"};
    trigger(ID_IMPORT_FROM_BROWSER);
    EXPECT_EQ(ui.waitCursors, waitsBefore + 2); // reading, then importing
    tree().expandAll();
    // The imported Firefox toolbar becomes a new topic after the existing "Mine".
    EXPECT_EQ(shownTree(), "Bookmarks\n  Mine\n  Bookmarks Toolbar\n    News\n");
    clickTreeItem("News");
    EXPECT_EQ(shownRows(), "Paper | https://paper.example/\n");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(BrowserImportTest, AProfileThatCannotBeReadIsReported)
{
    ASSERT_TRUE(start());
    // The unreadable profile can still be chosen. Default's "Bookmarks bar" is imported, and
    // Profile 1's error yields exactly one Exclamation message naming its file.
    chooser.answer = {"Chromium: Default", "Chromium: Profile 1"};
    trigger(ID_IMPORT_FROM_BROWSER);
    EXPECT_EQ(shownTree(), "Bookmarks\n  Bookmarks bar\n");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], (Message{"Cannot read the file\n" + file("home/.config/chromium/Profile 1/Bookmarks").string() +
                                           "\nno bookmark roots: not a Chromium bookmark file",
                                       UserInterface::Exclamation}));
}

// The dialog itself: every readable profile checked, an unreadable one not choosable.
TEST_F(BrowserImportTest, TheDialogOffersTheReadableProfilesChecked)
{
    // Reads the profiles directly, with no running window, and builds the dialog over them.
    // Entries 0 and 1 start checked, and the unreadable entry 2 is disabled.
    const std::vector<ProfileRead> found = readProfiles(findProfiles(file("home")));
    BrowserImportDialog dialog(nullptr, found);
    EXPECT_EQ(dialog.Chosen(), (std::vector<std::size_t>{0, 1}));
    const auto* list = dialog.findChild<QListWidget*>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->item(0)->text(), "Firefox: default-release: 1 bookmark\n" +
                                         displayPath(file("home/.mozilla/firefox/ff")));
    EXPECT_FALSE(list->item(2)->flags() & Qt::ItemIsEnabled);
}

} // namespace
