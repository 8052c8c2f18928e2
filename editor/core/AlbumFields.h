#pragma once

#include "model/ModelTypes.h"

#include <QList>
#include <QString>

class clsAlbum;

// The user field definitions as the album properties dialog and "quoralis field" change
// them. Each change reaches the album at once; the photos follow through the album's own
// field functions.

struct FieldDefinition {
    QString name;
    bool visible = true;
    int width = 2000; // twips
    enumFieldType type = enumFieldType::fldString;
    // Import fills the field: its name can be neither changed nor deleted.
    bool isProtected = false;
};

// Every field whose name is not blank, in the album's order. A definition whose stored
// values cannot be read shows the defaults.
QList<FieldDefinition> FieldDefinitions(const clsAlbum& album);

// The name a new field gets.
inline constexpr const char* kNewFieldName = "New Field";

// Why a field cannot have this name ("" when it can): blank, "<" or ">", or a digit first
// ("The first char can not be number!").
QString FieldNameProblem(const QString& name);

// Adds "New Field" (visible, 2000 wide, a string) unless a field of that name exists.
// Returns its 1-based position either way.
int AddNewFieldEntry(clsAlbum& album);

// The outcome of a change: "" when done, else why nothing changed.
QString RenameField(clsAlbum& album, const QString& oldName, const QString& newName);
QString DeleteField(clsAlbum& album, const QString& name);
QString SetFieldAttributes(clsAlbum& album, const QString& name, bool visible, int width, enumFieldType type);

// Moves the field to a 1-based position; a position past the last puts it at the end and
// one below 1 at the front. Returns its new position, 0 when there is no such field.
int MoveField(clsAlbum& album, const QString& name, int position);
