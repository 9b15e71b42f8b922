#pragma once
// Asking the user which browser profiles to import, with what each holds. An
// interface, so tests answer without a modal dialog.

#include <optional>
#include <vector>

#include <QDialog>

#include "browsers/browser_import.h"

class QListWidget;

class ProfileChooser {
public:
    virtual ~ProfileChooser() = default;
    // The indexes into found of the profiles chosen, or nothing when the user cancelled.
    virtual std::optional<std::vector<std::size_t>> ChooseProfiles(QWidget* parent,
                                                                   const std::vector<ProfileRead>& found) = 0;
};

// "Import From Browser": a list of the profiles found, each with its number of
// bookmarks and checked; a profile that cannot be read is shown with the reason
// and cannot be chosen.
class BrowserImportDialog final : public QDialog {
public:
    BrowserImportDialog(QWidget* parent, const std::vector<ProfileRead>& found);

    std::vector<std::size_t> Chosen() const;

private:
    QListWidget* m_list;
};

class QtProfileChooser final : public ProfileChooser {
public:
    std::optional<std::vector<std::size_t>> ChooseProfiles(QWidget* parent,
                                                           const std::vector<ProfileRead>& found) override;
};
