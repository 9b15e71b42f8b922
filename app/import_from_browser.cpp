// File > Import From Browser: the profiles found in the home directory are read
// under the wait cursor, the user chooses among them, and the chosen ones are
// brought into the collection, after which the tree is rebuilt.

#include <QDir>

#include "bookmarks/trellis_doc.h"
#include "browser_import_dialog.h"
#include "browsers/find_profiles.h"
#include "main_frame.h"
#include "text.h"
#include "trellis_app.h"

void CTrellisApp::OnImportFromBrowser()
{
    std::vector<ProfileRead> found;
    {
        WaitCursor wait(m_context.ui);
        found = readProfiles(findProfiles(toPath(QDir::homePath())));
    }
    const std::optional<std::vector<std::size_t>> chosen = m_context.profiles->ChooseProfiles(m_frame.get(), found);
    if (!chosen || chosen->empty())
        return;
    std::vector<FileError> errors;
    {
        WaitCursor wait(m_context.ui);
        for (std::size_t index : *chosen) {
            if (index >= found.size())
                continue;
            if (const BrowserImportResult result = importProfile(*m_doc, found[index]); result.error)
                errors.push_back(*result.error);
        }
        m_doc->UpdateAllViews(nullptr, HINT_CONTENT_CHANGED, nullptr);
    }
    for (const FileError& error : errors)
        m_context.ui.MessageBox("Cannot read the file\n" + error.path + "\n" + error.reason, UserInterface::Exclamation);
}
