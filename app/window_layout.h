#pragma once
// The window's layout, kept in the settings from one run to the next: its
// geometry (maximized or not), the toolbar, the status bar, the splitter
// between the panes and the widths of the link list's columns.

class QHeaderView;
class QMainWindow;
class QSettings;
class QSplitter;

struct WindowParts {
    QMainWindow& window;
    QSplitter& splitter;
    QHeaderView& columns;
};

// Changes only what the settings hold.
void restoreLayout(const QSettings& settings, const WindowParts& parts);
void saveLayout(QSettings& settings, const WindowParts& parts);
