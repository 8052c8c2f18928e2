#pragma once

#include <QString>

class QuoralisError;

// The text of the editor's error report for an error raised in `procedure`; webUrl and
// eMail are the maker's addresses (settings License/WebUrl and License/EMail).
QString ErrorReportText(const QString& procedure, const QuoralisError& error, const QString& webUrl,
                        const QString& eMail);
