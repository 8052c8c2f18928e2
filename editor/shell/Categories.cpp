/*
 * Adds a category through the album and gives it the editor's starting display area and frame, in
 * fractions of the screen.
 */
#include "editor/shell/Categories.h"

#include "editor/shell/NameProtection.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/colCategory.h"

int CreateCategory(clsAlbum& album, const QString& name) {
    QString protectedName = ProtectName(name.trimmed());
    if (protectedName.isEmpty() || album.CreateNewCategoryAndReturnKey(protectedName).isEmpty()) return 0;
    // The new category is taken as the last of the collection, at its count, which is also the
    // position returned.
    const int position = album.colCategory()->Count();
    clsCategory& category = *album.colCategory()->Item(position);
    category.setDisplayArea_XPercent(0.02f);
    category.setDisplayArea_YPercent(0.02f);
    category.setDisplayArea_WPercent(0.96f);
    category.setDisplayArea_HPercent(0.96f);
    category.setFrame_XPercent(0);
    category.setFrame_YPercent(0);
    category.setFrame_WPercent(1);
    category.setFrame_HPercent(1);
    return position;
}
