#pragma once
// The document/view contract the program relies on: one document, views told of
// changes through UpdateAllViews, loading and saving through Serialize.

#include <filesystem>
#include <string>
#include <vector>

#include "archive.h"
#include "file_error.h"

class StoreObject;

class CView {
public:
    virtual ~CView() = default;
    // sender is the view that caused the change, or null; hint says what changed.
    virtual void OnUpdate(CView* sender, long hint, StoreObject* hintObject) = 0;
    // After New and Open; a view that does not override it rebuilds through OnUpdate.
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
};

class CDocument {
public:
    CDocument() = default;
    virtual ~CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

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
    FileResult OnOpenDocument(const std::filesystem::path& path);
    // File Save: Serialize with a storing archive, written atomically.
    FileResult OnSaveDocument(const std::filesystem::path& path);
    virtual void Serialize(Archive& archive) = 0;

    const std::filesystem::path& GetPathName() const { return m_path; }
    // The name shown for the document: the file's name, or "Untitled".
    std::string GetTitle() const;
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

private:
    std::vector<CView*> m_views;
    std::filesystem::path m_path;
    bool m_modified = false;
};
