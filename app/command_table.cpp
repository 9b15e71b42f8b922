#include "command_table.h"

#include "bookmarks/command_ids.h"
#include "platform/command_ids.h"

namespace {

constexpr MenuItem fileMenu[] = {
    {"&New\tCtrl+N", ID_FILE_NEW},
    {"&Open...\tCtrl+O", ID_FILE_OPEN},
    {"&Save\tCtrl+S", ID_FILE_SAVE},
    {"Save &As...", ID_FILE_SAVE_AS},
    {nullptr, SEPARATOR},
    {"Import From Browser", ID_IMPORT_FROM_BROWSER},
    {nullptr, SEPARATOR},
    {"&Print...\tCtrl+P", ID_FILE_PRINT},
    {"Print Pre&view", ID_FILE_PRINT_PREVIEW},
    {"P&rint Setup...", ID_FILE_PRINT_SETUP},
    {nullptr, SEPARATOR},
    {"Recent File", ID_FILE_MRU_FILE1}, // the recent files take its place
    {nullptr, SEPARATOR},
    {"E&xit", ID_APP_EXIT},
};

constexpr MenuItem editMenu[] = {
    {"&Undo\tCtrl+Z", ID_EDIT_UNDO},
    {nullptr, SEPARATOR},
    {"Cu&t\tCtrl+X", ID_EDIT_CUT},
    {"&Copy\tCtrl+C", ID_EDIT_COPY},
    {"&Paste\tCtrl+V", ID_EDIT_PASTE},
    {nullptr, SEPARATOR},
    {"Import Favorites", ID_IMPORT_FAVORITES},
    {"Export Favorites", ID_EXPORT_FAVORITES},
    {nullptr, SEPARATOR},
    {"Check Bookmark", ID_CHECK_BOOKMARK},
};

constexpr MenuItem viewMenu[] = {
    {"&Toolbar", ID_VIEW_TOOLBAR},
    {"&Status Bar", ID_VIEW_STATUS_BAR},
};

constexpr MenuItem helpMenu[] = {
    {"&About Trellis...", ID_APP_ABOUT},
};

constexpr Popup popups[] = {
    {"&File", fileMenu},
    {"&Edit", editMenu},
    {"&View", viewMenu},
    {"&Help", helpMenu},
};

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
    {"F6", ID_NEXT_PANE},
    {"Shift+F6", ID_PREV_PANE},
};

constexpr CommandId toolbar[] = {
    ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, SEPARATOR,
    ID_IMPORT_FAVORITES, ID_EXPORT_FAVORITES, SEPARATOR,
    ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, SEPARATOR,
    ID_FILE_PRINT, ID_APP_ABOUT,
};

constexpr CommandString strings[] = {
    {ID_IMPORT_FAVORITES, "Import Explorer Favorites\nImport"},
    {ID_EXPORT_FAVORITES, "Export Explorer Favorites.\nExport"},
    {ID_CHECK_BOOKMARK, "Check the selected bookmark link."},
    {ID_IMPORT_FROM_BROWSER, "Import the bookmarks of Firefox and Chromium-family browser profiles"},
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
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
    {ID_NEXT_PANE, "Switch to the next window pane\nNext Pane"},
    {ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane"},
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
};

struct Icon {
    CommandId id;
    const char* path;
};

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

const char* iconOf(CommandId id)
{
    for (const Icon& icon : icons)
        if (icon.id == id)
            return icon.path;
    return nullptr;
}
