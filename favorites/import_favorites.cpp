// Import of the Favorites folder into the document.

#include "bookmarks/trellis_doc.h"

void CTrellisDoc::OnImportFavorites()
{
}
