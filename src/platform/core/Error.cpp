#include "Error.h"

Error::Error(long number, QString source, QString description, QList<ProviderError> providerErrors)
    : m_number(number)
    , m_source(std::move(source))
    , m_description(std::move(description))
    , m_providerErrors(std::move(providerErrors))
    , m_what(m_description.toUtf8())
{}
