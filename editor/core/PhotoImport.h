#pragma once

#include "editor/core/RunReport.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class clsAlbum;
class clsCategory;
class clsPhoto;

// One imported file.
struct ImportedPhoto {
    // Null when the file is no picture that can be read or could not be stored in the album
    // (see `error`): no photo is added for a file the album does not show.
    std::shared_ptr<clsPhoto> photo;
    // Why the file was not imported: "not a picture that can be read", or the path and the
    // system's reason when it could not be stored.
    QString error;
};

// Imports one picture file into the category (its photos are loaded first when they are not).
// A file that cannot be read as a picture adds nothing. The file is copied into the picture
// store and its thumbnail at `thumbnailSize` written there; then both are counted in one write
// of "picture.ini". When the copy or the count fails nothing is added (a copy left uncounted is
// what `quoralis check --repair` removes). The photo gets the standard field values (PhotoID,
// Title, File Length (KB), File Date, Width, Height; the others empty) and one layer "MAIN"
// holding the picture over the whole display area. The photo is appended with ID = its number.
ImportedPhoto ImportOnePhoto(clsAlbum& album, clsCategory& category, const QString& path,
                             QSize thumbnailSize);

// A photo without a picture: empty field values and one empty "MAIN" layer.
std::shared_ptr<clsPhoto> ImportBlankPhoto(clsAlbum& album, clsCategory& category);

// Several files in order, with the progress "Import Photos ... ([1]%)". Loads the category's
// photos when needed (they stay loaded). A file that fails is reported in its entry's `error`
// and the others are imported all the same. The stored files (copies and thumbnails) are
// synced together and then counted in "picture.ini" once per batch of 100 photos or 2 seconds,
// and at the end, so an interruption leaves at most one batch's files uncounted for
// `quoralis check --repair`; a batch whose files cannot be synced or counted is taken back
// from the category, each of its entries then carrying the reason. A cancel stops before the
// next file: the entries then cover only the files tried, and the photos added so far stay in
// the category. `saveBatch`, when given, is called after each batch is counted to save the
// album with it (the tool saves the album file), so that an interruption loses at most the
// batch in flight; when it answers false the import stops before the next file, as a cancel
// does.
std::vector<ImportedPhoto> ImportPhotos(clsAlbum& album, clsCategory& category, const QStringList& paths,
                                        QSize thumbnailSize, const ProgressCallback& progress = {},
                                        const CancelFlag* cancel = nullptr,
                                        const std::function<bool()>& saveBatch = {});

// What an import did, for the user: "Imported N of M file(s)." and, for each file that was
// not, its name and why; after a cancel, how many files were not tried.
QString ImportSummaryText(const QStringList& paths, const std::vector<ImportedPhoto>& imported);
