#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// The decoration libraries under "PictureProgram": one folder per library, one subfolder per
// category, "category.ini" in the library root (shown names, the category opened last) and
// "frame.ini" in each category (thumbnail cache, mask colour, tolerance per picture).
namespace library {

enum class Kind { Background, MaskPicture, Frame, PictureObject };

// "BackGround", "MaskPicture", "AlbumFrame", "PictureObject".
QString folderName(Kind kind);

// The "PictureProgram" folder with a final "/": beside the program, else in
// <program>/../share/quoralis/. A shipped folder this user cannot write is copied once to
// ~/.local/share/quoralis/PictureProgram, which is used from then on, since choosing a
// colour, caching a thumbnail or adding a picture writes into the library. "" when none.
QString PictureProgramRoot();
// The same search from a given program folder, copying to `userCopy` when needed.
QString FindPictureProgram(const QString& programFolder, const QString& userCopy);
// Brings a user's copy up to date with the shipped libraries after an upgrade: pictures
// shipped since the last look are added (one the user deleted stays deleted) and settings
// entries the copy lacks are added (the user's own stay). Remembers the shipped files in
// "COPY/.shipped"; nothing is done while they are unchanged.
void RefreshUserCopy(const QString& shipped, const QString& copy);
// What to say when PictureProgramRoot() finds no libraries: where they were looked for.
QString LibrariesNotFoundText();
// Tests point the libraries elsewhere ("" goes back to the search).
void setPictureProgramRoot(const QString& root);

// The library's root with a final "/" ("" when there are no libraries).
QString LibraryRoot(Kind kind);
// The sample photo previews are shown on: setting ImgPreview/FilePathAndName, by default
// "imgdisplayarea.jpg" in "PictureProgram".
QString SamplePicturePath();

inline const QString kCategoryIni = QStringLiteral("category.ini");
inline const QString kFrameIni = QStringLiteral("frame.ini");
inline const QString kDefaultCategory = QStringLiteral("General");

struct Category {
    QString folder;   // the folder's name in the library root
    QString showName; // category.ini [folder] ShowName, default the folder's name
};
// The categories in folder order; folders with a blank name, hidden ones and links are left out.
QList<Category> Categories(const QString& root);
// category.ini [Default] Dir, default "General".
QString DefaultCategoryName(const QString& root);
bool SetDefaultCategoryName(const QString& root, const QString& showName, QString* error);
// The folder of a shown name: the category showing it, else the name itself.
QString FolderOfShownName(const QList<Category>& categories, const QString& showName);

// The category's pictures: "*.jpg" files, then "*.bmp" files, each by name. Links are left out.
QStringList Pictures(const QString& categoryFolder);

struct PictureSettings {
    qint32 maskColor = 0;
    qint32 approximateColor = 20;
};
// frame.ini [file] MaskColor (default 0) and ApproximateColor (default 20), read as numbers.
PictureSettings SettingsOf(const QString& categoryFolder, const QString& file);
bool SetMaskColor(const QString& categoryFolder, const QString& file, qint32 color, QString* error);
bool SetApproximateColor(const QString& categoryFolder, const QString& file, const QString& text,
                         QString* error);

// The thumbnail of the picture, fitted into `box` without enlarging, as a JPEG in the editor's
// temporary folder. The file frame.ini names is reused while it exists there and is not older
// than the picture (a name that points anywhere else is never used); otherwise a new one is made and its path
// stored.
// "" when the picture cannot be read. A cache entry that cannot be written is no failure.
QString ThumbnailOf(const QString& categoryFolder, const QString& file, QSize box);

// What is wrong with a new category name ("" when nothing): a character of \ / : * ? < > | "
// or a name of dots only.
QString CategoryNameProblem(const QString& name);
// Makes the category folder (a folder of that name may exist already) and stores its shown
// name. False with the reason.
bool AddCategory(const QString& root, const QString& name, QString* error);

// True when the category folder holds anything but ".ini" files (pictures, other files, folders).
bool HoldsPictures(const QString& root, const QString& folder);

enum class DeleteOutcome { Deleted, HoldsPictures, Failed };
// Removes a category that holds nothing but ".ini" files. Its category.ini section stays.
DeleteOutcome DeleteCategory(const QString& root, const QString& folder, QString* error);

// Copies the files into the category under their own names, or under a fresh name of the same
// extension when the name is taken. Returns the names given; a file that cannot be read as a
// picture or copied is named in `problems` and left out.
QStringList AddPictures(const QString& categoryFolder, const QStringList& files, QStringList* problems);
// Deletes the picture and its cached thumbnail; its other frame.ini keys stay.
bool DeletePicture(const QString& categoryFolder, const QString& file, QString* error);

// True when `path` names a file inside `root` (after links are resolved).
bool IsInsideLibrary(const QString& root, const QString& path);

} // namespace library
