/*
 * Each function raises a QuoralisError with its modelerror number, the given source and a fixed
 * description, so every part of the model words these errors alike; none of them returns.
 */
#include "model/ModelError.h"

namespace modelerror {

void refuse(const QString& source, const QString& description) {
    throw QuoralisError(Refused, source, description);
}

void typeMismatch(const QString& source) {
    throw QuoralisError(TypeMismatch, source, QStringLiteral("Type mismatch"));
}

void objectNotSet(const QString& source) {
    throw QuoralisError(ObjectNotSet, source,
                        QStringLiteral("Object variable or With block variable not set"));
}

void notSupported(const QString& source) {
    throw QuoralisError(NotSupported, source,
                        QStringLiteral("Object doesn't support this property or method"));
}

// The path goes after the fixed description so that the message names the file that failed.
void fileAccess(const QString& source, const QString& path) {
    throw QuoralisError(FileAccess, source, QStringLiteral("Path/File access error: ") + path);
}

} // namespace modelerror
