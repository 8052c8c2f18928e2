/*
 * Reads and writes the editor's settings file through an ini helper, working out the file's path
 * again on every call: a path set by setProfilePath wins, then the environment variable, then the
 * program's settings location. Booleans take "True" or "False" in any case, or any number; numbers
 * take the leading decimal and are written back at single precision. A temporary folder with
 * owner-only permissions is made once per run, and fresh scratch names are handed out inside it.
 */
#include "editor/core/Profile.h"

#include "model/ValueText.h"
#include "util/LeadingNumber.h"
#include "util/ProgramFolder.h"
#include "util/clsFileAndRegProcess.h"

#include <QDir>

namespace GB {

namespace {

// A function-local static, so it starts empty on first use; empty means no override.
QString& overridePath() {
    static QString path;
    return path;
}

} // namespace

QString ProfilePath() {
    // Every read and write comes through here, so setProfilePath applies from the next call on,
    // and setting "" falls back to the environment variable or the default location.
    if (!overridePath().isEmpty()) return overridePath();
    // Another settings file for one run: a second user's setup, or a test of the program.
    if (const QString chosen = qEnvironmentVariable("PICTORUM_PROFILE"); !chosen.isEmpty()) return chosen;
    return programSettingsFile(QStringLiteral("profile.ini"));
}

void setProfilePath(const QString& path) {
    overridePath() = path;
}

QString ReadProfile(const QString& section, const QString& key, const QString& defaultValue) {
    return clsFileAndRegProcess().GetInfoFromIniFileDirectly(section, key, defaultValue, ProfilePath());
}

void WriteProfile(const QString& section, const QString& key, const QString& value) {
    clsFileAndRegProcess().WriteInfoToIniFileDirectly(section, key, value, ProfilePath());
}

bool ReadProfileBool(const QString& section, const QString& key, bool defaultValue) {
    // An empty default lets a missing key reach defaultValue, since "" is neither a word nor a
    // number: "1" gives true, "0.0" gives false, "yes" gives the default.
    const QString text = ReadProfile(section, key, QString()).trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    bool isNumber = false;
    const double value = text.toDouble(&isNumber);
    return isNumber ? value != 0 : defaultValue;
}

void WriteProfileBool(const QString& section, const QString& key, bool value) {
    WriteProfile(section, key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

double ReadProfileNumber(const QString& section, const QString& key, double defaultValue) {
    double value = 0;
    // The ReadProfile default is empty, so a missing key fails leadingDecimal and returns
    // defaultValue.
    return leadingDecimal(ReadProfile(section, key, QString()), value) ? value : defaultValue;
}

void WriteProfileNumber(const QString& section, const QString& key, double value) {
    // The float cast keeps the stored text at single precision, the precision ReadProfileNumber's
    // values are described with.
    WriteProfile(section, key, valuetext::formatSingle(float(value)));
}

QString TempFolder() {
    // The lambda runs only once per process, so the folder is made and its permissions set on the
    // first call alone; later calls return the same path unchecked.
    static const QString folder = [] {
        const QString path =
            QDir::cleanPath(clsFileAndRegProcess().getTempDir() + QStringLiteral("/QZ20AlbumTmp")) + '/';
        QDir().mkpath(path);
        // Only the owner may read, write or enter the folder.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }();
    return folder;
}

QString NewTempFileName(const QString& extension) {
    return TempFolder() + clsFileAndRegProcess().getTempFileNameWithoutPath(extension);
}

} // namespace GB
