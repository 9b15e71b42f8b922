#pragma once
// Asking the user for a bookmark file to open or to save to. An interface, so
// tests answer without a modal dialog.

#include <filesystem>
#include <optional>

class QWidget;

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The file chosen, or nothing when the user cancelled.
    virtual std::optional<std::filesystem::path> OpenFileName(QWidget* parent) = 0;
    virtual std::optional<std::filesystem::path> SaveFileName(QWidget* parent,
                                                              const std::filesystem::path& proposed) = 0;
};

// The toolkit's file dialogs, offering bookmark files (*.htm) and all files.
class QtFileDialogs final : public FileDialogs {
public:
    std::optional<std::filesystem::path> OpenFileName(QWidget* parent) override;
    std::optional<std::filesystem::path> SaveFileName(QWidget* parent,
                                                      const std::filesystem::path& proposed) override;
};
