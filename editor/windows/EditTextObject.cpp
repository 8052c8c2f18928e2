/*
 * Edits one text object through frmInputText: the dialog is filled from the object, run by the
 * given runner or modally, and on OK its look is written back and, when asked, placed on the
 * category.
 */
#include "editor/windows/EditTextObject.h"

#include "editor/core/TextObjects.h"
#include "editor/windows/frmInputText.h"
#include "model/clsLayer.h"
#include "model/clsObjectInLayer.h"

bool EditTextObject(QWidget* owner, const TextDialogRunner& run, clsAlbum& album, clsCategory* category,
                    clsLayer& layer, clsObjectInLayer& object) {
    if (object.ObjectType() != enumObjectType::enumText || !object.TextContent()) return false;
    frmInputText dialog(owner);
    dialog.init(album, category);
    dialog.setLook(ReadTextLook(object));
    // Taken before ApplyTextLook changes the object, so PlaceTextInCategory gets the text as it
    // was.
    const QString oldText = object.TextContentString();
    // Exactly this name: the switch is meant for the layer the editor itself makes.
    dialog.setPlaceOnAllEnabled(layer.layerName() == QLatin1String("Top Layer"));
    const bool ok = run ? run(dialog) : dialog.exec() == QDialog::Accepted;
    if (!ok || !dialog.bolOk()) return false;
    ApplyTextLook(album, category, layer, object, dialog.look());
    if (dialog.placeOnAll() && category) PlaceTextInCategory(album, *category, oldText, object);
    return true;
}
