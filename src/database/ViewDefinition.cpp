#include "ViewDefinition.h"

ViewDefinition::ViewDefinition(const char *name, const char *select, int since)
    : m_name(QString::fromLatin1(name))
    , m_select(QString::fromLatin1(select))
    , m_since(since)
{}

QString ViewDefinition::createStatement() const
{
    return QStringLiteral("CREATE VIEW ") + m_name + QStringLiteral(" AS ") + m_select;
}
