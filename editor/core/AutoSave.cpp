#include "editor/core/AutoSave.h"

#include "editor/core/Profile.h"

namespace autosave {

namespace {

const QString kSection = QStringLiteral("AutoSave");

} // namespace

bool isOn(const QString& key) {
    return GB::ReadProfile(kSection, key, QStringLiteral("1")).trimmed() == QLatin1String("1");
}

int boxValue(const QString& key) {
    // A 16-bit integer as the check box takes it; anything else is no value of a box.
    bool ok = false;
    const int value = GB::ReadProfile(kSection, key, QStringLiteral("1")).trimmed().toShort(&ok);
    return ok && value >= 0 && value <= 2 ? value : -1;
}

void writeBoxValues(const std::array<int, kKeys.size()>& values) {
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        GB::WriteProfile(kSection, QString::fromLatin1(kKeys[i]), QString::number(values[i]));
}

} // namespace autosave
