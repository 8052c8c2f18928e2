#pragma once

#include <QString>
#include <QtGlobal>

// Case-insensitive lookups of names in a folder, answered from one listing per folder that is
// read again only when the folder changed. Writing a new file into a folder of thousands must
// not cost a listing of all of them.
namespace foldernames {

// The entry of `folder` whose name equals `name` without case (among several case variants
// the first in name order), "" when none does. An answer is always an entry that exists at
// the time of the call: a cached name that is gone makes a fresh listing.
QString findWithoutCase(const QString& folder, const QString& name);

// Identity and change times of a folder; equal stamps mean its entries did not change.
struct Stamp {
    qint64 fields[6] = {};
    bool valid = false;
    bool operator==(const Stamp&) const = default;
};

// Our own writers tell the cache of a file they put into a folder, so that its listing stays
// current without being read again: make one before the write, call added() after it. When
// the folder changed otherwise in between, the listing is dropped instead.
class Addition {
public:
    explicit Addition(const QString& filePath);
    void added();

private:
    QString m_folder;
    QString m_name;
    Stamp m_before;
};

// Forgets every listing (for tests that change folders behind the cache's back).
void forgetAll();

} // namespace foldernames
