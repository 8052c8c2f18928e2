#pragma once

#include <QString>
#include <exception>
#include <string>
#include <utility>

// The one exception type of the whole suite: the error number, the source (usually the class
// name) and the description that callers show or compare.
class QuoralisError : public std::exception {
public:
    QuoralisError(int number, QString source, QString description);

    int number() const noexcept { return m_number; }
    const QString& source() const noexcept { return m_source; }
    const QString& description() const noexcept { return m_description; }

    // "source: description (number)" in UTF-8, for logs and test failure output.
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    int m_number;
    QString m_source;
    QString m_description;
    std::string m_what;
};

// What a report shows of a failure: a QuoralisError's description, any other exception's text.
inline QString describeError(const std::exception& error) {
    if (const auto* e = dynamic_cast<const QuoralisError*>(&error)) return e->description();
    return QString::fromUtf8(error.what());
}
