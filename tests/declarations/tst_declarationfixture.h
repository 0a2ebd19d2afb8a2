#pragma once

#include "Sandbox.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "declarations/forms/GoodsPicker.h"
#include "declarations/forms/ImportDeclarationDefaults.h"

#include <QDate>
#include <QTest>

/// DN1 at HQ1 logged on, the catalogues the declaration windows list, three declared raw
/// materials (A, B, C) and three declared products (P1 and P2 with a norm, P3 without).
class DeclarationSandbox : public Sandbox
{
public:
    explicit DeclarationSandbox(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        GlobalState &g = Global::state();
        g.Key_MADN = g.Key_MADNCurr = QStringLiteral("DN1");
        g.Key_TenDN = g.Key_TenDNCurr = QStringLiteral("Cong ty 1");
        g.DiaChiDNGCCurr = QStringLiteral("Ha Noi");
        g.DTFAXDNGCCurr = QStringLiteral("04 1234");
        g.MaHQ = QStringLiteral("HQ1");
        GoodsPicker::clearOwners();
        ImportDefaultsSource::hook() = {};
        // The catalogues hold exactly what the tests look for.
        m_ready = true;
        for (const char *table : {"SHAIQUAN", "SLHINHMD", "SPTVT", "SNUOC", "SCUAKHAU", "SDKGH", "SNGTE",
                                  "SPTTT", "SDVT", "DHESODOICIF"}) {
            m_ready = m_ready && exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        }
        m_ready
            = m_ready
              && exec(QStringLiteral(
                  "INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES ('HQ1', 'Chi cuc 1', -1)"))
              && exec(QStringLiteral("INSERT INTO SLHINHMD (MA_LH, Ten_LH) VALUES ('NSX01', 'Nhap SXXK'), "
                                     "('NKD01', 'Nhap KD'), ('XSX01', 'Xuat SXXK'), ('XKD01', 'Xuat KD')"))
              && exec(QStringLiteral("INSERT INTO SPTVT (MA_PTVT, TEN_PTVT) VALUES ('1', 'Duong bien'), "
                                     "('2', 'Duong bo')"))
              && exec(
                  QStringLiteral("INSERT INTO SNUOC (MA_NUOC, TEN_NUOC, HienThi) VALUES ('JP', 'Japan', -1), "
                                 "('CN', 'China', -1)"))
              && exec(QStringLiteral(
                  "INSERT INTO SCUAKHAU (Ma_CK, Ten_CK, HienThi) VALUES ('C01', 'Cang 1', -1)"))
              && exec(QStringLiteral("INSERT INTO SDKGH (Ma_GH) VALUES ('CIF'), ('FOB')"))
              && exec(QStringLiteral("INSERT INTO SNGTE (MA_NT, TEN_NT) VALUES ('USD', 'Dola My')"))
              && exec(QStringLiteral("INSERT INTO SPTTT (Ma_PTTT) VALUES ('TTR')"))
              && exec(QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES ('KG', 'Kilogram'), "
                                     "('CAI', 'Chiec')"))
              && material(QStringLiteral("A")) && material(QStringLiteral("B"))
              && material(QStringLiteral("C")) && product(QStringLiteral("P1"), true)
              && product(QStringLiteral("P2"), true) && product(QStringLiteral("P3"), false);
    }
    ~DeclarationSandbox() { GoodsPicker::clearOwners(); }

    bool ready() const { return m_ready; }

    bool material(const QString &code)
    {
        return exec(QStringLiteral(
                        "INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, Ma_DVT, Ma_HS, TS, VAT, ThuKhac, "
                        "TEN_NPL_E, TrangThai) VALUES ('DN1', 'HQ1', ?, ?, 'KG', ?, 5, 10, 0, ?, 1)"),
                    {code, QString(QStringLiteral("NPL ") + code), QString(QStringLiteral("1234567") + code),
                     QString(QStringLiteral("Material ") + code)});
    }

    bool product(const QString &code, bool withNorm)
    {
        return exec(QStringLiteral(
                        "INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, MA_DVT, Ma_HS, TS, VAT, ThuKhac, "
                        "TrangThai) VALUES ('DN1', 'HQ1', ?, ?, 'CAI', ?, 2, 0, 1, 1)"),
                    {code, QString(QStringLiteral("SP ") + code), QString(QStringLiteral("640299") + code)})
               && (!withNorm
                   || exec(QStringLiteral("INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_SP, MA_NPL, DM_SD) "
                                          "VALUES ('DN1', 'HQ1', ?, 'A', 1.5)"),
                           {code}));
    }

    /// A trigger that refuses to delete declaration headers, on either database.
    bool blockHeaderDeletes(DatabaseKind kind, bool on)
    {
        if (kind == DatabaseKind::SQLite) {
            return on ? exec(QStringLiteral("CREATE TRIGGER no_delete BEFORE DELETE ON DTOKHAIMD "
                                            "BEGIN SELECT RAISE(ABORT, 'blocked'); END"))
                      : exec(QStringLiteral("DROP TRIGGER no_delete"));
        }
        return on ? exec(QStringLiteral("CREATE OR REPLACE FUNCTION block_delete() RETURNS trigger AS "
                                        "$$ BEGIN RAISE EXCEPTION 'blocked'; END $$ LANGUAGE plpgsql"))
                        && exec(
                            QStringLiteral("CREATE TRIGGER no_delete BEFORE DELETE ON DTOKHAIMD FOR EACH ROW "
                                           "EXECUTE FUNCTION block_delete()"))
                  : exec(QStringLiteral("DROP TRIGGER no_delete ON DTOKHAIMD"));
    }

    QVariantMap header(qint32 key)
    {
        const RecordsetPtr row
            = OpenRs(QStringLiteral("SELECT * FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key});
        QVariantMap values;
        if (!row || row->recordCount() == 0) {
            return values;
        }
        row->moveFirst();
        for (int i = 0; i < row->fieldCount(); ++i) {
            values.insert(row->fieldName(i).toUpper(), row->value(i));
        }
        return values;
    }

    int count(const QString &table, qint32 key)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table
                          + QStringLiteral(" WHERE _DToKhaiMDID = ?"),
                      {key})
            .toInt();
    }

    /// A declaration row of these columns, the values bound in their order; the newest key.
    qint32 insertDeclaration(const QStringList &columns, const QVariantList &values)
    {
        exec(QStringLiteral("INSERT INTO DTOKHAIMD (") + columns.join(QStringLiteral(", "))
                 + QStringLiteral(") VALUES (")
                 + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))
                 + QStringLiteral(")"),
             values);
        return scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
    }

private:
    bool m_ready = false;
};

/// A stored column against what the test expects: numbers within rounding, dates as dates.
inline void expectSame(const QVariantMap &row, const char *column, const QVariant &expected)
{
    const QVariant actual = row.value(QString::fromLatin1(column).toUpper());
    const QByteArray what
        = QByteArray(column) + ": " + actual.toString().toLatin1() + " <> " + expected.toString().toLatin1();
    if (expected.isNull()) {
        QVERIFY2(actual.isNull(), what.constData());
    } else if (expected.typeId() == QMetaType::Double || expected.typeId() == QMetaType::Int) {
        QVERIFY2(!actual.isNull() && qFuzzyCompare(actual.toDouble() + 1, expected.toDouble() + 1),
                 what.constData());
    } else if (expected.typeId() == QMetaType::QDate) {
        QVERIFY2(actual.toDate() == expected.toDate(), what.constData());
    } else {
        QVERIFY2(actual.toString() == expected.toString(), what.constData());
    }
}
