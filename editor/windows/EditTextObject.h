#pragma once

#include <functional>

class QWidget;
class clsAlbum;
class clsCategory;
class clsLayer;
class clsObjectInLayer;
class frmInputText;

// Shows the text dialog, filled and made ready by EditTextObject, until it closes; true for
// OK. By default the dialog runs modally; tests work it instead.
using TextDialogRunner = std::function<bool(frmInputText& dialog)>;

// The photo editor's text edit of a selected text object in `layer`: the dialog starts from
// the object's look, with the switch that places the text on every photo of the category
// enabled only for the layer named exactly "Top Layer". On OK the look is taken over (and
// placed when the switch is on) and true is returned: the caller composes the photo and
// selects the object again. Cancel, or an object that is no text, changes nothing.
bool EditTextObject(QWidget* owner, const TextDialogRunner& run, clsAlbum& album, clsCategory* category,
                    clsLayer& layer, clsObjectInLayer& object);
