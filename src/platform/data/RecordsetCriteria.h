#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

/// How a recordset's criteria and sort keys see its fields: a case-insensitive name look-up
/// (-1 when there is no such field) and the field types.
struct RecordsetFieldLookup
{
    std::function<int(const QString &name)> indexOf;
    QList<QMetaType> types;
};

/// Criteria of Find and Filter, parsed once and tested against rows.
///
/// A comparison is `field op value` with op one of = <> < > <= >= LIKE, or `field IS [NOT]
/// NULL`. Values are 'text' ('' stands for one apostrophe), numbers, #dd/mm/yyyy# or
/// #yyyy-mm-dd# dates (optionally with a time) and Null (with = and <>). LIKE takes % or * for
/// any run of characters, anywhere in the pattern. Values compare by the field's type: text
/// without regard to the case of the letters A-Z, numbers numerically, dates as dates. Filter
/// criteria may join comparisons with AND / OR (AND binds first) and parentheses.
class RecordsetCriteria
{
public:
    /// Raises Error(InvalidArgument) naming the criteria when they cannot be understood or
    /// name an unknown field. `allowLogic` is false for Find (one comparison only).
    RecordsetCriteria(const QString &text, bool allowLogic, const RecordsetFieldLookup &fields);
    ~RecordsetCriteria();
    RecordsetCriteria(RecordsetCriteria &&) noexcept;
    RecordsetCriteria &operator=(RecordsetCriteria &&) noexcept;

    QString text() const { return m_text; }
    /// True when the row (its values in field order) meets the criteria.
    bool matches(const QVariant *row) const;

    struct Node;

private:
    QString m_text;
    std::unique_ptr<Node> m_root;
};

/// A sort order "field [ASC|DESC], ...": Null sorts first ascending, text without regard to
/// the case of the letters A-Z.
class RecordsetSort
{
public:
    /// Raises Error(InvalidArgument) naming the sort text for an unknown field or bad syntax.
    RecordsetSort(const QString &text, const RecordsetFieldLookup &fields);

    bool isEmpty() const { return m_keys.empty(); }
    /// Negative, zero or positive as row a sorts before, with or after row b.
    int compare(const QVariant *a, const QVariant *b) const;

    /// Orders two values of one field (Null first); used by sort and criteria alike.
    static int compareValues(const QVariant &a, const QVariant &b, QMetaType type);
    /// Compares text ignoring the case of A-Z only: other letters (TCVN3 bytes among them)
    /// compare as stored.
    static int compareText(QStringView a, QStringView b);

private:
    struct Key
    {
        int field;
        QMetaType type;
        bool descending;
    };
    std::vector<Key> m_keys;
};
