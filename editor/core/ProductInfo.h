#pragma once

#include <QString>

// The maker's addresses, the defaults of License/WebUrl and License/EMail.
inline const QString kDefaultWebUrl = QStringLiteral("https://quoralis.tarnwick.example/");
inline const QString kDefaultEMail = QStringLiteral("support@tarnwick.example");
inline const QString kProductName = QStringLiteral("Tarnwick Quoralis");
