#include "find_field.h"

#include <QKeyEvent>

FindField::FindField(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("FindField"));
    setPlaceholderText(QStringLiteral("Find"));
    setClearButtonEnabled(true);
    setMaximumWidth(240);
}

void FindField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !text().isEmpty()) {
        clear();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
