#pragma once
// Texts a view cannot show whole, shown whole in a tooltip, and the tooltips
// of items.

#include <QString>

class QAbstractItemView;
class QHelpEvent;
class QModelIndex;

// The text of index when the view shows it cut off; empty when it fits.
QString cutOffText(const QAbstractItemView& view, const QModelIndex& index);
// Answers a tooltip event on the view's viewport: the tooltip of the item under
// the pointer, else its text when cut off, or no tooltip at all.
void showItemToolTip(const QAbstractItemView& view, const QHelpEvent& event);
