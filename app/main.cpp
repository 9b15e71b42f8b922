// trellis: the bookmark collection in a window.

#include <QApplication>
#include <QIcon>
#include <QSettings>

#include "command_table.h"
#include "file_dialogs.h"
#include "platform/qt/qt_user_interface.h"
#include "project_info.h"
#include "trellis_app.h"
#include "url_opener.h"

int main(int argc, char** argv)
{
    // QApplication must exist before any other Qt object below is created.
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trellis"));
    QApplication::setOrganizationName(QStringLiteral("Tolvar"));
    QApplication::setApplicationVersion(QString::fromLatin1(trellis::version));
    QApplication::setDesktopFileName(QString::fromLatin1(trellis::appId));
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(APP_ICON)));

    const CommandLineInfo info = ParseCommandLine(QApplication::arguments());
    // The settings, interface, dialogs and URL opener are declared before app, so they are
    // destroyed after it.
    QSettings settings(QStringLiteral("Tolvar"), QStringLiteral("Trellis"));
    QtUserInterface ui;
    QtFileDialogs dialogs;
    DesktopUrlOpener urls;
    CTrellisApp app({settings, ui, dialogs, urls});
    // A failed start exits with 1 without entering the event loop.
    if (!app.InitInstance(info))
        return 1;
    return QApplication::exec();
}
