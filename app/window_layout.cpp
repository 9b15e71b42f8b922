/*
 * Stores the window's layout under fixed Window/ keys, plus one Columns/ key per column heading.
 * saveLayout writes every part. restoreLayout applies each part only if its key exists, so a first
 * run or partial settings keep the widgets' defaults.
 */
#include "window_layout.h"

#include <QHeaderView>
#include <QMainWindow>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>

namespace {

const QString geometryKey = QStringLiteral("Window/Geometry");
const QString barsKey = QStringLiteral("Window/Bars");
const QString statusBarKey = QStringLiteral("Window/StatusBar");
const QString splitterKey = QStringLiteral("Window/Splitter");

// Columns by heading, so that a column added later takes its own width.
QString columnKey(const QHeaderView& columns, int section)
{
    // A heading "Title" gives the key Columns/Title, so a renamed heading starts from its default
    // width.
    return QStringLiteral("Columns/") + columns.model()->headerData(section, Qt::Horizontal).toString();
}

} // namespace

void restoreLayout(const QSettings& settings, const WindowParts& parts)
{
    if (settings.contains(geometryKey))
        parts.window.restoreGeometry(settings.value(geometryKey).toByteArray());
    if (settings.contains(barsKey))
        parts.window.restoreState(settings.value(barsKey).toByteArray());
    // The bar's visibility is stored separately from the bars state and applied after it.
    if (settings.contains(statusBarKey))
        parts.window.statusBar()->setVisible(settings.value(statusBarKey).toBool());
    if (settings.contains(splitterKey))
        parts.splitter.restoreState(settings.value(splitterKey).toByteArray());
    // Widths are matched by heading, not by position, so a column that moves to a new section
    // number still finds its width.
    for (int section = 0; section < parts.columns.count(); ++section)
        if (const QString key = columnKey(parts.columns, section); settings.contains(key))
            parts.columns.resizeSection(section, settings.value(key).toInt());
}

void saveLayout(QSettings& settings, const WindowParts& parts)
{
    settings.setValue(geometryKey, parts.window.saveGeometry());
    settings.setValue(barsKey, parts.window.saveState());
    // isHidden reports the bar's own setting even while the window is not on screen, where
    // isVisible would be false.
    settings.setValue(statusBarKey, !parts.window.statusBar()->isHidden());
    settings.setValue(splitterKey, parts.splitter.saveState());
    // A hidden column has no width to keep.
    for (int section = 0; section < parts.columns.count(); ++section)
        if (!parts.columns.isSectionHidden(section))
            settings.setValue(columnKey(parts.columns, section), parts.columns.sectionSize(section));
}
