#include "cli/AlbumSession.h"

#include "cli/CommandSupport.h"
#include "model/AlbumFile.h"
#include "model/clsCategory.h"
#include "model/colCategory.h"
#include "util/PathResolver.h"

#include <QFileInfo>

namespace quoralis::cli {

AlbumSession::AlbumSession(const char* command, const QString& albumFile)
    : m_command(command), m_path(resolvePathCase(QFileInfo(albumFile).absoluteFilePath())) {
    m_ok = runStep(command, [&] { albumfile::openAlbumFile(m_album, m_path); });
}

bool AlbumSession::save() {
    return runStep(m_command, [&] { albumfile::saveAlbumFile(m_album, m_path); });
}

int AlbumSession::findCategory(const QString& name) const {
    const auto& categories = m_album.colCategory();
    if (!categories) return 0;
    for (int i = 1; i <= categories->Count(); ++i)
        if (categories->Item(i)->CategoryName().trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    bool isNumber = false;
    const int position = name.trimmed().toInt(&isNumber);
    return isNumber && position >= 1 && position <= categories->Count() ? position : 0;
}

bool readPhotoNumbers(const QStringList& texts, QList<int>& numbers) {
    for (const QString& text : texts) {
        bool ok = false;
        const int n = text.toInt(&ok);
        if (!ok || n < 0) return false;
        numbers << n;
    }
    return !numbers.isEmpty();
}

} // namespace quoralis::cli
