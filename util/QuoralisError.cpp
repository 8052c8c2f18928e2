#include "util/QuoralisError.h"

QuoralisError::QuoralisError(int number, QString source, QString description)
    : m_number(number), m_source(std::move(source)), m_description(std::move(description)),
      m_what(QStringLiteral("%1: %2 (%3)").arg(m_source, m_description).arg(number).toStdString()) {}
