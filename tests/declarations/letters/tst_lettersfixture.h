#pragma once

#include "../tst_declarationfixture.h"
#include "declarations/letters/Letters.h"

#include <QDate>
#include <QStringList>
#include <QVariant>

/// The declaration sandbox with import declarations written straight into the tables, for the
/// letters and their window. Today is the clock's again when it goes.
class LetterSandbox : public DeclarationSandbox
{
public:
    using DeclarationSandbox::DeclarationSandbox;
    ~LetterSandbox() { Letters::setToday({}); }

    /// A stored import declaration of DN1 with the columns given (a null QVariant stays null).
    qint32 declaration(const QList<std::pair<QString, QVariant>> &values = {})
    {
        QStringList columns{QStringLiteral("MA_DV"), QStringLiteral("MA_HQ"), QStringLiteral("MA_LH"),
                            QStringLiteral("_XorN")};
        QVariantList params{QStringLiteral("DN1"), QStringLiteral("HQ1"), QStringLiteral("NSX01"),
                            QStringLiteral("N")};
        for (const auto &[column, value] : values) {
            columns << column;
            params << value;
        }
        return insertDeclaration(columns, params);
    }

    /// A goods line of the declaration; lines come back in the order they were written.
    bool goodsLine(qint32 key, int number, const QString &name, const QVariant &unit,
                   const QVariant &quantity)
    {
        return exec(QStringLiteral("INSERT INTO DHANGMDDK (_DToKhaiMDID, STTHANG, TEN_HANG, MA_DVT, LUONG) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {key, number, name, unit, quantity});
    }

    /// A trigger that refuses every change of declaration headers, on either database.
    bool blockHeaderUpdates(DatabaseKind kind)
    {
        if (kind == DatabaseKind::SQLite) {
            return exec(QStringLiteral("CREATE TRIGGER no_update BEFORE UPDATE ON DTOKHAIMD "
                                       "BEGIN SELECT RAISE(ABORT, 'blocked'); END"));
        }
        return exec(QStringLiteral("CREATE OR REPLACE FUNCTION block_update() RETURNS trigger AS "
                                   "$$ BEGIN RAISE EXCEPTION 'blocked'; END $$ LANGUAGE plpgsql"))
               && exec(QStringLiteral("CREATE TRIGGER no_update BEFORE UPDATE ON DTOKHAIMD FOR EACH ROW "
                                      "EXECUTE FUNCTION block_update()"));
    }
};

/// A null of the column's type, as a bound parameter wants it.
inline QVariant nullText()
{
    return QVariant(QMetaType::fromType<QString>());
}
inline QVariant nullDate()
{
    return QVariant(QMetaType::fromType<QDate>());
}
inline QVariant nullNumber()
{
    return QVariant(QMetaType::fromType<double>());
}
