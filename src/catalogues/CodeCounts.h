#pragma once

#include <QHash>
#include <QString>
#include <functional>

/// How many rows of a list hold each code, so that a validation asks once per row whether another
/// row holds the same code instead of walking the whole list again. Codes are compared by the key
/// the catalogue gives them (exact by default); a validation that rewrites a code as it walks
/// (trimming it) moves the row's count from the old code to the new one.
class CodeCounts
{
public:
    using Key = std::function<QString(const QString &code)>;

    CodeCounts() = default;
    explicit CodeCounts(Key key);

    void add(const QString &code);
    void remove(const QString &code);
    /// The row's code changed from `from` to `to`.
    void replace(const QString &from, const QString &to);
    /// Rows whose code has the same key as `code`.
    int count(const QString &code) const;

private:
    QString keyOf(const QString &code) const;

    Key m_key;
    QHash<QString, int> m_counts;
};
