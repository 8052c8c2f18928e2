/*
 * Reads an effect's integer parameters from one section of the player profile, checking each
 * against its range and throwing QuoralisError on a malformed or out-of-range value. A settings
 * object made by defaults() skips the file and returns each default unchecked. Step counts are
 * overridden in AVI export.
 */
#include "player/effects/EffectSettings.h"

#include "util/ErrorNumbers.h"
#include "util/QuoralisError.h"
#include "util/clsFileAndRegProcess.h"

#include <utility>

EffectSettings::EffectSettings(QString profilePath, QString section, bool isVCD)
    : m_path(std::move(profilePath)), m_section(std::move(section)), m_isVCD(isVCD) {}

EffectSettings EffectSettings::defaults(QString section, bool isVCD) {
    EffectSettings settings(QString(), std::move(section), isVCD);
    settings.m_defaults = true;
    return settings;
}

int EffectSettings::read(const char* key, int defaultValue, int min, int max) const {
    if (m_defaults) return defaultValue;
    const QString keyText = QString::fromUtf8(key);
    // A missing key yields the default's text, so it goes through the same parse and range check.
    const QString text = clsFileAndRegProcess().GetInfoFromIniFileDirectly(
        m_section, keyText, QString::number(defaultValue), m_path);
    bool ok = false;
    // Parsed as 64-bit so a value beyond int range fails the range check rather than wrapping;
    // leading and trailing spaces are allowed.
    const qlonglong value = text.trimmed().toLongLong(&ok, 10);
    if (!ok || value < min || value > max) {
        throw QuoralisError(errornumber::InvalidArgument, QStringLiteral("clsMovie"),
                            QStringLiteral("%1: \"%2\" must be a whole number from %3 to %4, not \"%5\"")
                                .arg(m_section, keyText)
                                .arg(min)
                                .arg(max)
                                .arg(text));
    }
    return int(value);
}

int EffectSettings::times(const char* key, int defaultValue) const {
    // The setting is read even in AVI export, so a damaged value is reported there too.
    const int value = read(key, defaultValue, 1, kMaxEffectTimes);
    return m_isVCD ? kVcdTimes : value;
}

int EffectSettings::matrixTimes(const char* key, int defaultValue) const {
    const int value = read(key, defaultValue, 1, kMaxEffectTimes);
    // E.g. with m_isVCD, 60 stays 60 and 800 becomes 100.
    return m_isVCD && value > kVcdTimes ? kVcdTimes : value;
}

int EffectSettings::interval(const char* key, int defaultValue) const {
    return read(key, defaultValue, 0, kMaxEffectInterval);
}

int EffectSettings::count(const char* key, int defaultValue) const {
    return read(key, defaultValue, 1, kMaxEffectCount);
}
