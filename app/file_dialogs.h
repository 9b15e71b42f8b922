#pragma once
// Asking the user for a bookmark file to open or to save to, for the Favorites
// folder, whether to save changes first, and other questions of saving. An
// interface, so tests answer without a modal dialog.

#include <filesystem>
#include <optional>
#include <string>

class QWidget;

enum class SaveAnswer { Save, Discard, Cancel };

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The file chosen, or nothing when the user cancelled.
    virtual std::optional<std::filesystem::path> OpenFileName(QWidget* parent) = 0;
    virtual std::optional<std::filesystem::path> SaveFileName(QWidget* parent,
                                                              const std::filesystem::path& proposed) = 0;
    // "Save changes to NAME?", for a modified document about to be left.
    virtual SaveAnswer SaveChanges(QWidget* parent, const std::string& name) = 0;
    // A directory, starting from current; nothing when the user cancelled.
    virtual std::optional<std::filesystem::path> FolderName(QWidget* parent, const std::filesystem::path& current) = 0;
    // question with the buttons Yes and No: true for Yes.
    virtual bool AskYesNo(QWidget* parent, const std::string& question) = 0;
};

// The toolkit's file dialogs, offering bookmark files (*.htm) and all files.
class QtFileDialogs final : public FileDialogs {
public:
    std::optional<std::filesystem::path> OpenFileName(QWidget* parent) override;
    std::optional<std::filesystem::path> SaveFileName(QWidget* parent,
                                                      const std::filesystem::path& proposed) override;
    SaveAnswer SaveChanges(QWidget* parent, const std::string& name) override;
    std::optional<std::filesystem::path> FolderName(QWidget* parent, const std::filesystem::path& current) override;
    // No is the default, so a hasty Enter replaces nothing.
    bool AskYesNo(QWidget* parent, const std::string& question) override;
};
