// Export of the document into the Favorites folder.

#include "bookmarks/trellis_doc.h"

void CTrellisDoc::OnExportFavorites()
{
}
