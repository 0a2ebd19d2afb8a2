#pragma once

#include <QString>

/// One view of the schema: its name and the SELECT it stands for, written once in SQL that both
/// databases run. Like the tables, its names are never quoted, so any spelling of them works.
class ViewDefinition
{
public:
    ViewDefinition(const char *name, const char *select, int since = 0);

    QString name() const { return m_name; }
    int sinceVersion() const { return m_since; }
    QString select() const { return m_select; }

    /// CREATE VIEW text.
    QString createStatement() const;

private:
    QString m_name;
    QString m_select;
    int m_since;
};
