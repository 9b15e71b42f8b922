#pragma once
// The document/view contract the program relies on: one document, views told of
// changes through UpdateAllViews, loading and saving through Serialize.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "archive.h"
#include "command_target.h"
#include "file_error.h"
#include "file_stamp.h"

class CDocument;
class StoreObject;

class CView {
public:
    virtual ~CView() = default;
    // sender is the view that caused the change, or null; hint says what changed.
    virtual void OnUpdate(CView* sender, long hint, StoreObject* hintObject) = 0;
    // After New and Open; a view that does not override it rebuilds through OnUpdate.
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
};

// The application around a document: what saving asks of the user and tells them.
class DocumentHost {
public:
    enum class FileOperation { Open, Save };

    virtual ~DocumentHost() = default;
    // The path to save doc to, or nothing when the user cancelled.
    virtual std::optional<std::filesystem::path> PromptSaveName(const CDocument& doc) = 0;
    virtual void ReportFileError(const FileError& error, FileOperation operation) = 0;
    // The document's own file at path was changed by another program since it
    // was read or saved: true to replace it all the same.
    virtual bool OverwriteChangedFile(const std::filesystem::path& path) = 0;
    // doc was saved under a new path.
    virtual void PathNameChanged(const CDocument& doc) = 0;
    // doc was saved, under whatever path.
    virtual void DocumentSaved(const CDocument& doc) = 0;
};

// Receives File Save and File Save As.
class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override = default;

    void AddView(CView& view);
    void RemoveView(CView& view);
    // OnUpdate on every view but sender, before returning.
    void UpdateAllViews(CView* sender, long hint = 0, StoreObject* hintObject = nullptr);
    // OnInitialUpdate on every view.
    void SendInitialUpdate();

    // File New: forgets the path, clears the modified flag.
    virtual bool OnNewDocument();
    // File Open: Serialize with a loading archive over the file. The document keeps
    // what was read before a read error; the error names the file and the reason.
    // A file that Serialize refused fails with the reason it gave; the path stays.
    FileResult OnOpenDocument(const std::filesystem::path& path);
    // File Save: Serialize with a storing archive, written atomically. With
    // unchangedSince, a file at path that no longer has that stamp when the new
    // one would replace it is left alone, and the save fails (changedOnDisk).
    FileResult OnSaveDocument(const std::filesystem::path& path,
                              const std::optional<FileStamp>& unchangedSince = std::nullopt);
    virtual void Serialize(Archive& archive) = 0;

    // Where Save asks for a path and reports errors; null: Save of a document
    // without a path does nothing and errors are not shown.
    void SetHost(DocumentHost* host) { m_host = host; }
    // Saves to path, or to a path the host asks for when path is empty; false
    // when the user cancelled or saving failed (the host has told the user).
    // Over its own file changed by another program since it was read or saved,
    // only when the host says so.
    bool DoSave(std::filesystem::path path);

    const std::filesystem::path& GetPathName() const { return m_path; }
    // The stamp of the document's file as it was read or last saved.
    const std::optional<FileStamp>& GetFileStamp() const { return m_stamp; }
    // The name shown for the document: the file's name, or "Untitled".
    std::string GetTitle() const;
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

private:
    // Whether DoSave may write over what is at path, asking the host when it is
    // the document's own file changed since; unchangedSince gets the stamp the
    // file must still have when the new one replaces it.
    bool mayReplace(const std::filesystem::path& path, std::optional<FileStamp>& unchangedSince);

    std::vector<CView*> m_views;
    DocumentHost* m_host = nullptr;
    std::filesystem::path m_path;
    std::optional<FileStamp> m_stamp;
    bool m_modified = false;
};
