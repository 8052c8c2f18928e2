#include "util/QuoralisError.h"

QuoralisError::QuoralisError(int number, QString source, QString description)
    : m_number(number), m_source(std::move(source)), m_description(std::move(description)),
      // Joined, not formatted: a "%1" inside the texts must stay as it is.
      m_what((m_source + QStringLiteral(": ") + m_description + QStringLiteral(" (") +
              QString::number(number) + QLatin1Char(')'))
                 .toStdString()) {}
