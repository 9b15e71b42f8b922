#include "find_field.h"

#include <QKeyEvent>

FindField::FindField(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("FindField"));
    setPlaceholderText(QStringLiteral("Find"));
    setClearButtonEnabled(true);
    setMaximumWidth(240);
}

bool FindField::event(QEvent* event)
{
    // Escape is the window's key for Stop Check: while there is text, it
    // comes here instead.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        !text().isEmpty()) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void FindField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !text().isEmpty()) {
        clear();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
