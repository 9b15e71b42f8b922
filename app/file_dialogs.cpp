/*
 * Implements FileDialogs with Qt's standard dialogs and message boxes, converting between QString
 * and std::filesystem::path through toPath and displayPath. Every file chooser shares one filter
 * and passes its answer through chosen, so a cancelled chooser, which yields an empty name,
 * becomes nullopt.
 */
#include "file_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "text.h"

namespace {

const QString filter = QStringLiteral("Bookmark Files (*.htm);;All Files (*)");

std::optional<std::filesystem::path> chosen(const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    return toPath(name);
}

} // namespace

std::optional<std::filesystem::path> QtFileDialogs::OpenFileName(QWidget* parent)
{
    return chosen(QFileDialog::getOpenFileName(parent, QStringLiteral("Open"), {}, filter));
}

std::optional<std::filesystem::path> QtFileDialogs::SaveFileName(QWidget* parent,
                                                                 const std::filesystem::path& proposed)
{
    // A QFileDialog object, unlike the static helper, lets a default suffix be set, so a name
    // typed without an extension gets .htm.
    QFileDialog dialog(parent, QStringLiteral("Save As"), displayPath(proposed), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("htm"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return chosen(dialog.selectedFiles().first());
}

SaveAnswer QtFileDialogs::SaveChanges(QWidget* parent, const std::string& name)
{
    switch (QMessageBox::question(parent, QStringLiteral("KVTrellis"),
                                  QStringLiteral("Save changes to %1?").arg(displayPath(name)),
                                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save)) {
    case QMessageBox::Save:
        return SaveAnswer::Save;
    case QMessageBox::Discard:
        return SaveAnswer::Discard;
    // Any other button, Cancel included, counts as Cancel, so only an explicit Save or Discard
    // lets the caller go on.
    default:
        return SaveAnswer::Cancel;
    }
}

std::optional<std::filesystem::path> QtFileDialogs::FolderName(QWidget* parent, const std::filesystem::path& current)
{
    return chosen(QFileDialog::getExistingDirectory(parent, QStringLiteral("Favorites Folder"), displayPath(current)));
}

bool QtFileDialogs::AskYesNo(QWidget* parent, const std::string& question)
{
    return QMessageBox::question(parent, QStringLiteral("KVTrellis"), displayText(question),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}
