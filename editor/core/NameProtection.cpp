/*
 * First collapses each "< " to "<", then makes every "<" "< ", so blanks never double.
 */
#include "editor/core/NameProtection.h"

QString ProtectName(const QString& name) {
    QString protectedName = name;
    protectedName.replace(QStringLiteral("< "), QStringLiteral("<"));
    protectedName.replace(QStringLiteral("<"), QStringLiteral("< "));
    return protectedName;
}
