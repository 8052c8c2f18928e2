#pragma once

#include <QString>

// Names and cell texts typed by the user go into the album text unescaped, so every "<"
// is made to be followed by a blank: such a name can never open a tag of the album text.
// "a<b" becomes "a< b", "a< b" stays, "a<<b" becomes "a< < b".
QString ProtectName(const QString& name);
