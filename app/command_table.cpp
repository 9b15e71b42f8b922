/*
 * Holds the window's menus, accelerators, toolbar, prompt strings and toolbar icons as constant
 * arrays, each handed out as a span over the array. A command is tied across these tables only by
 * its id, so its menu item, key, button, prompt and icon stay linked only while the ids match. In
 * menu texts '&' marks the access key, and the text after a tab is the shortcut shown beside the
 * item.
 */
#include "command_table.h"

#include "bookmarks/command_ids.h"
#include "platform/command_ids.h"

namespace {

// Entries with a null text and id 0 are separators. The single recent-file entry uses the first
// recent-file id; strings gives prompts for that id and the five after it, six in all, matching
// RECENT_FILE_COUNT.
constexpr MenuItem fileMenu[] = {
    {"&New\tCtrl+N", ID_FILE_NEW},
    {"&Open...\tCtrl+O", ID_FILE_OPEN},
    {"&Save\tCtrl+S", ID_FILE_SAVE},
    {"Save &As...", ID_FILE_SAVE_AS},
    {nullptr, SEPARATOR},
    {"Import From Browser", ID_IMPORT_FROM_BROWSER},
    {"Favorites Folder...", ID_FAVORITES_FOLDER},
    {nullptr, SEPARATOR},
    {"&Print...\tCtrl+P", ID_FILE_PRINT},
    {"Print Pre&view", ID_FILE_PRINT_PREVIEW},
    {"P&rint Setup...", ID_FILE_PRINT_SETUP},
    {nullptr, SEPARATOR},
    {"Recent File", ID_FILE_MRU_FILE1}, // the recent files take its place
    {nullptr, SEPARATOR},
    {"E&xit", ID_APP_EXIT},
};

// Items the Edit menu shares with the panes' context menus.
constexpr MenuItem cutItem{"Cu&t\tCtrl+X", ID_EDIT_CUT};
constexpr MenuItem copyItem{"&Copy\tCtrl+C", ID_EDIT_COPY};
constexpr MenuItem pasteItem{"&Paste\tCtrl+V", ID_EDIT_PASTE};
constexpr MenuItem deleteItem{"&Delete\tDel", ID_EDIT_CLEAR};
constexpr MenuItem newBookmarkItem{"New &Bookmark...\tIns", ID_NEW_BOOKMARK};
constexpr MenuItem newTopicItem{"New T&opic...", ID_NEW_TOPIC};
constexpr MenuItem renameItem{"Re&name\tF2", ID_RENAME};
constexpr MenuItem propertiesItem{"P&roperties...\tAlt+Enter", ID_PROPERTIES};
constexpr MenuItem checkItem{"Check Bookmark", ID_CHECK_BOOKMARK};
constexpr MenuItem checkLinksItem{"Check &Links", ID_CHECK_LINKS};
constexpr MenuItem selectNotAvailableItem{"Select Not &Available", ID_SELECT_NOT_AVAILABLE};
constexpr MenuItem usePageTitlesItem{"Use Page T&itles", ID_USE_PAGE_TITLES};
// The same {nullptr, 0} entry that fileMenu writes out each time, named so that the tables below
// stay short.
constexpr MenuItem separator{nullptr, SEPARATOR};

constexpr MenuItem editMenu[] = {
    {"&Undo\tCtrl+Z", ID_EDIT_UNDO},
    {"&Redo\tCtrl+Y", ID_EDIT_REDO},
    separator,
    cutItem,
    copyItem,
    pasteItem,
    deleteItem,
    separator,
    {"&Find\tCtrl+F", ID_EDIT_FIND},
    separator,
    newBookmarkItem,
    newTopicItem,
    renameItem,
    propertiesItem,
    separator,
    {"Import Favorites", ID_IMPORT_FAVORITES},
    {"Export Favorites", ID_EXPORT_FAVORITES},
    separator,
    checkItem,
    checkLinksItem,
    {"&Stop Check\tEsc", ID_STOP_CHECK},
    separator,
    selectNotAvailableItem,
    usePageTitlesItem,
};

constexpr MenuItem viewMenu[] = {
    {"&Toolbar", ID_VIEW_TOOLBAR},
    {"&Status Bar", ID_VIEW_STATUS_BAR},
};

constexpr MenuItem helpMenu[] = {
    {"&About Trellis...", ID_APP_ABOUT},
};

// The tree pane's menu is built from the shared items, so its labels and ids match the Edit
// menu's.
constexpr MenuItem treeMenu[] = {
    newBookmarkItem, newTopicItem, renameItem, separator, cutItem, copyItem, pasteItem, deleteItem,
    separator, checkLinksItem,
};

// Both menus label an item "Check Links", but the tree's uses ID_CHECK_LINKS, which checks a topic
// and the topics below it. This menu uses ID_CHECK_SELECTED_LINKS, which checks only the selected
// links.
constexpr MenuItem listMenu[] = {
    {"&Open Link\tEnter", ID_OPEN_LINK},
    {"Copy &Link Address", ID_COPY_LINK_ADDRESS},
    separator,
    cutItem,
    copyItem,
    pasteItem,
    deleteItem,
    separator,
    newBookmarkItem,
    newTopicItem,
    renameItem,
    propertiesItem,
    separator,
    checkItem,
    {"Check &Links", ID_CHECK_SELECTED_LINKS},
    separator,
    selectNotAvailableItem,
    usePageTitlesItem,
};

// Menu bar order, left to right. Each Popup's span takes its length from its array, so adding an
// item needs no count.
constexpr Popup popups[] = {
    {"&File", fileMenu},
    {"&Edit", editMenu},
    {"&View", viewMenu},
    {"&Help", helpMenu},
};

// Several keys may map to one id; for example, Ctrl+X and Shift+Del both cut. F6, Shift+F6 and
// Alt+Backspace appear in no menu text, so this table is the only place they are listed.
constexpr Accelerator keys[] = {
    {"Ctrl+N", ID_FILE_NEW},
    {"Ctrl+O", ID_FILE_OPEN},
    {"Ctrl+S", ID_FILE_SAVE},
    {"Ctrl+P", ID_FILE_PRINT},
    {"Ctrl+Z", ID_EDIT_UNDO},
    {"Alt+Backspace", ID_EDIT_UNDO},
    {"Ctrl+X", ID_EDIT_CUT},
    {"Shift+Del", ID_EDIT_CUT},
    {"Ctrl+C", ID_EDIT_COPY},
    {"Ctrl+Ins", ID_EDIT_COPY},
    {"Ctrl+V", ID_EDIT_PASTE},
    {"Shift+Ins", ID_EDIT_PASTE},
    {"Ctrl+Y", ID_EDIT_REDO},
    {"Ctrl+Shift+Z", ID_EDIT_REDO},
    {"Del", ID_EDIT_CLEAR},
    {"Ctrl+F", ID_EDIT_FIND},
    {"Ins", ID_NEW_BOOKMARK},
    {"F2", ID_RENAME},
    {"Alt+Return", ID_PROPERTIES},
    {"Alt+Enter", ID_PROPERTIES},
    {"F6", ID_NEXT_PANE},
    {"Shift+F6", ID_PREV_PANE},
    {"Esc", ID_STOP_CHECK},
};

// Ids of 0 mark separators between button groups. Each other id here has an entry in icons.
constexpr CommandId toolbar[] = {
    ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, SEPARATOR,
    ID_IMPORT_FAVORITES, ID_EXPORT_FAVORITES, SEPARATOR,
    ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, SEPARATOR,
    ID_FILE_PRINT, ID_APP_ABOUT,
};

// Text before the line feed is the status prompt and the part after it the tooltip. For example,
// "Save the active document\nSave" shows the sentence in the status bar and "Save" as the tooltip.
// Entries without a line feed have no tooltip.
constexpr CommandString strings[] = {
    {ID_IMPORT_FAVORITES, "Import Explorer Favorites\nImport"},
    {ID_EXPORT_FAVORITES, "Export Explorer Favorites.\nExport"},
    {ID_CHECK_BOOKMARK, "Check the selected bookmark link."},
    {ID_CHECK_LINKS, "Check every link of the selected topic and of the topics below it\nCheck Links"},
    {ID_CHECK_SELECTED_LINKS, "Check the selected links\nCheck Links"},
    {ID_STOP_CHECK, "Stop checking links; the results so far stay\nStop Check"},
    {ID_SELECT_NOT_AVAILABLE, "Select the listed links that were found not available\nSelect Not Available"},
    {ID_USE_PAGE_TITLES, "Give the selected links the titles of their pages\nUse Page Titles"},
    {ID_IMPORT_FROM_BROWSER, "Import the bookmarks of Firefox and Chromium-family browser profiles"},
    {ID_FAVORITES_FOLDER, "Choose the folder that Import and Export Favorites use"},
    {ID_FILE_NEW, "Create a new document\nNew"},
    {ID_FILE_OPEN, "Open an existing document\nOpen"},
    {ID_FILE_SAVE, "Save the active document\nSave"},
    {ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As"},
    {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
    {ID_FILE_PRINT, "Print the active document\nPrint"},
    {ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview"},
    {ID_FILE_MRU_FILE1 + 0, "Open this document"},
    {ID_FILE_MRU_FILE1 + 1, "Open this document"},
    {ID_FILE_MRU_FILE1 + 2, "Open this document"},
    {ID_FILE_MRU_FILE1 + 3, "Open this document"},
    {ID_FILE_MRU_FILE1 + 4, "Open this document"},
    {ID_FILE_MRU_FILE1 + 5, "Open this document"},
    {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
    {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
    {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
    {ID_EDIT_UNDO, "Undo the last action\nUndo"},
    {ID_EDIT_REDO, "Redo the previously undone action\nRedo"},
    {ID_EDIT_CLEAR, "Erase the selection\nErase"},
    {ID_EDIT_FIND, "Find the specified text\nFind"},
    {ID_NEW_BOOKMARK, "Add a bookmark to the selected topic\nNew Bookmark"},
    {ID_NEW_TOPIC, "Add a topic to the selected topic\nNew Topic"},
    {ID_RENAME, "Rename the selected topic or bookmark\nRename"},
    {ID_PROPERTIES, "Change the title and address of the selected bookmark\nProperties"},
    {ID_OPEN_LINK, "Open the selected bookmark in the web browser\nOpen Link"},
    {ID_COPY_LINK_ADDRESS, "Copy the address of the selected bookmark\nCopy Link Address"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
    {ID_NEXT_PANE, "Switch to the next window pane\nNext Pane"},
    {ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane"},
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
};

// Pairs a command id with its icon's resource path, for iconOf to search.
struct Icon {
    CommandId id;
    const char* path;
};

// Exactly the toolbar's ten commands have icons here. Any other id gets a null path from iconOf.
constexpr Icon icons[] = {
    {ID_FILE_NEW, ":/icons/new.svg"},
    {ID_FILE_OPEN, ":/icons/open.svg"},
    {ID_FILE_SAVE, ":/icons/save.svg"},
    {ID_IMPORT_FAVORITES, ":/icons/import.svg"},
    {ID_EXPORT_FAVORITES, ":/icons/export.svg"},
    {ID_EDIT_CUT, ":/icons/cut.svg"},
    {ID_EDIT_COPY, ":/icons/copy.svg"},
    {ID_EDIT_PASTE, ":/icons/paste.svg"},
    {ID_FILE_PRINT, ":/icons/print.svg"},
    {ID_APP_ABOUT, ":/icons/about.svg"},
};

} // namespace

// Each span refers to a static array, so it stays valid for the whole run.
std::span<const Popup> mainMenu()
{
    return popups;
}

std::span<const Accelerator> accelerators()
{
    return keys;
}

std::span<const CommandId> toolbarButtons()
{
    return toolbar;
}

std::span<const CommandString> commandStrings()
{
    return strings;
}

std::span<const MenuItem> treeContextMenu()
{
    return treeMenu;
}

std::span<const MenuItem> listContextMenu()
{
    return listMenu;
}

// A linear search where the first match wins; an id with no entry gives null.
const char* iconOf(CommandId id)
{
    for (const Icon& icon : icons)
        if (icon.id == id)
            return icon.path;
    return nullptr;
}
