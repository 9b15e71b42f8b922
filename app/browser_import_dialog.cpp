/*
 * Builds the profile chooser and reports which rows the user left checked. Rows follow the order
 * of found, so a row number is also an index into found. A profile that failed to read gets no
 * item flags, which leaves it disabled and unchecked. QtProfileChooser runs the dialog modally and
 * turns anything but Accepted into no answer.
 */
#include "browser_import_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "text.h"

namespace {

QString itemText(const ProfileRead& profile)
{
    const QString name = QString::fromStdString(profile.profile.name);
    const QString dir = displayPath(profile.profile.dir);
    if (profile.read.error)
        return QStringLiteral("%1: cannot be read (%2)\n%3")
            .arg(name, QString::fromStdString(profile.read.error->reason), dir);
    const std::size_t count = profile.read.bookmarks.linkCount();
    // A count of 1 gives "1 bookmark"; any other count, zero included, takes the plural. For
    // example, "Work: 12 bookmarks" is followed by the folder on a second line.
    return QStringLiteral("%1: %2 bookmark%3\n%4").arg(name).arg(count).arg(count == 1 ? "" : "s").arg(dir);
}

} // namespace

BrowserImportDialog::BrowserImportDialog(QWidget* parent, const std::vector<ProfileRead>& found)
    : QDialog(parent), m_list(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Import From Browser"));
    for (const ProfileRead& profile : found) {
        auto* item = new QListWidgetItem(itemText(profile), m_list);
        item->setFlags(profile.read.error ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(profile.read.error ? Qt::Unchecked : Qt::Checked);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(found.empty() ? QStringLiteral("No browser profiles were found.")
                                               : QStringLiteral("Import the bookmarks of:"),
                                 this));
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(520, 320);
}

std::vector<std::size_t> BrowserImportDialog::Chosen() const
{
    std::vector<std::size_t> chosen;
    // Only checked rows are returned, in row order. A disabled row cannot be checked by the user,
    // so an unreadable profile is not among them.
    for (int row = 0; row < m_list->count(); ++row)
        if (m_list->item(row)->checkState() == Qt::Checked)
            chosen.push_back(static_cast<std::size_t>(row));
    return chosen;
}

std::optional<std::vector<std::size_t>> QtProfileChooser::ChooseProfiles(QWidget* parent,
                                                                         const std::vector<ProfileRead>& found)
{
    BrowserImportDialog dialog(parent, found);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Chosen();
}
