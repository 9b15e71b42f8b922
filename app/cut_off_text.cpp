/*
 * showItemToolTip prefers the model's tooltip and falls back to cutOffText. cutOffText compares
 * the text's pixel width with the item's rect less a margin on each side.
 */
#include "cut_off_text.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

QString cutOffText(const QAbstractItemView& view, const QModelIndex& index)
{
    if (!index.isValid())
        return {};
    const QString text = index.data(Qt::DisplayRole).toString();
    // The item is drawn inside a margin on either side.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    // For example, a 100-pixel cell with a margin of 3 leaves 94 pixels, so a text 95 pixels wide
    // gets the tooltip.
    const int room = view.visualRect(index).width() - 2 * margin;
    return view.fontMetrics().horizontalAdvance(text) > room ? text : QString();
}

void showItemToolTip(const QAbstractItemView& view, const QHelpEvent& event)
{
    const QModelIndex index = view.indexAt(event.pos());
    QString text = index.data(Qt::ToolTipRole).toString();
    if (text.isEmpty())
        text = cutOffText(view, index);
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event.globalPos(), text, view.viewport(), view.visualRect(index));
}
