#pragma once
// Texts a view cannot show whole, shown whole in a tooltip.

#include <QString>

class QAbstractItemView;
class QHelpEvent;
class QModelIndex;

// The text of index when the view shows it cut off; empty when it fits.
QString cutOffText(const QAbstractItemView& view, const QModelIndex& index);
// Answers a tooltip event on the view's viewport: the cut-off text under the
// pointer, or no tooltip at all.
void showCutOffText(const QAbstractItemView& view, const QHelpEvent& event);
