/*
 * Builds the whole About box in its constructor. The icon spans two rows on the left, and the
 * version and notice labels are stacked in the middle. An OK button at top right accepts the
 * dialog and is the default, so Enter closes it. The fixed size constraint sizes the dialog to its
 * layout, so the user cannot resize it.
 */
#include "about_dialog.h"

#include <QIcon>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "command_table.h"

namespace {

// Setting plain text stops QLabel from guessing rich text, so any text that looks like markup is
// shown as written.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

CAboutDialog::CAboutDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Trellis"));
    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(QString::fromLatin1(APP_ICON)).pixmap(32, 32));
    auto* version = plainLabel(QStringLiteral("Trellis Version 1.0"), this);
    auto* notice = plainLabel(QStringLiteral("Keeps bookmark files and the Favorites folder in step.\n"
                                             "Copyright \u00A9 Tolvar.\n"
                                             "Built with Qt %1.")
                                  .arg(QLatin1String(QT_VERSION_STR)),
                              this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(version, 0, 1);
    layout->addWidget(notice, 1, 1);
    layout->addWidget(ok, 0, 2, Qt::AlignTop);
    layout->setHorizontalSpacing(16);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
