/*
 * Shows messages as modal boxes and the wait cursor through Qt's application-wide override cursor.
 */
#include "qt_user_interface.h"

#include <QApplication>
#include <QMessageBox>

void QtUserInterface::MessageBox(const std::string& text, unsigned style)
{
    // Only style's icon bits count: Stop is critical, any other icon a warning.
    const QMessageBox::Icon icon = (style & 0xF0) == Stop ? QMessageBox::Critical : QMessageBox::Warning;
    QMessageBox box(icon, QStringLiteral("Trellis"), QString::fromUtf8(text.data(), qsizetype(text.size())),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void QtUserInterface::BeginWaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtUserInterface::EndWaitCursor()
{
    QApplication::restoreOverrideCursor();
}
