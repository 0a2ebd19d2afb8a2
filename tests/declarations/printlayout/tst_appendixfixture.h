#pragma once

#include "Sandbox.h"
#include "platform/data/Recordset.h"
#include "platform/settings/RegPrg.h"

#include <QStringList>
#include <QVariant>

/// The goods of contract declaration 7 as the appendices read them: its goods set "KB" (set 10),
/// with a set of another state (11) and a set of declaration 8 (12) beside it, and a row in the
/// template table that no appendix may show. Units: 1 "kg", 2 "c¸i" (TCVN3).
class AppendixSandbox : public Sandbox
{
public:
    static constexpr qint32 declaration = 7;
    static constexpr int shown = 10;
    static constexpr int otherState = 11;
    static constexpr int otherDeclaration = 12;

    /// A null `perPage` leaves the rows-per-page setting unset.
    explicit AppendixSandbox(TestDatabase &db, const QString &perPage = QStringLiteral("26"))
        : Sandbox(db)
    {
        m_ready
            = exec(QStringLiteral("INSERT INTO S_DVT (S_DVTID, TenDVT) VALUES (1, 'kg'), (2, ?)"),
                   {QStringLiteral("c\u00b8i")})
              && exec(QStringLiteral("INSERT INTO TK_TT (TK_TTID, ToKhaiID, TT) VALUES (?, ?, 'KB'), "
                                     "(?, ?, 'XX'), (?, ?, 'KB')"),
                      {shown, declaration, otherState, declaration, otherDeclaration, declaration + 1})
              && exec(QStringLiteral("INSERT INTO S_HangToKhaiTemplate (STT, TenHang, LUONG, TriGiaNguyenTe) "
                                     "VALUES (3, 'mau', 1, 1)"));
        if (!perPage.isNull()) {
            rowsPerPage(perPage);
        }
    }

    bool ready() const { return m_ready; }

    static void rowsPerPage(const QString &text)
    {
        SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("UserInfo"), QStringLiteral("SHTPL"), text);
    }

    /// A raw-material line of goods set `set`.
    bool material(const QVariant &stt, const QString &code, const QString &name, const QVariant &tariff,
                  const QVariant &origin, const QVariant &quantity, const QVariant &price,
                  const QVariant &value, int set = shown)
    {
        const int id = ++m_goods;
        return exec(QStringLiteral(
                        "INSERT INTO NPL_HD (NPL_HDID, MaNPL, TenNPL, S_DVTID) VALUES (?, ?, ?, 1)"),
                    {id, code, name})
               && exec(QStringLiteral(
                           "INSERT INTO NPLHD_TK (TK_TTID, NPL_HDID, STT, HS, MaNuoc, LUONG, DGNT, TGNT)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {set, id, stt, tariff, origin, quantity, price, value});
    }

    bool product(const QVariant &stt, const QVariant &code, const QVariant &name, const QVariant &tariff,
                 const QVariant &quantity, const QVariant &price, const QVariant &value, int set = shown)
    {
        const int id = ++m_goods;
        return exec(QStringLiteral(
                        "INSERT INTO SPCT_HDGC (SPCT_HDGCID, MA_SP, Ten_SP, S_DVTID) VALUES (?, ?, ?, 2)"),
                    {id, code, name})
               && exec(
                   QStringLiteral("INSERT INTO SPCTHD_TK (TK_TTID, SPCT_HDGCID, STT, HS, Luong, DGNT, TGNT)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {set, id, stt, tariff, quantity, price, value});
    }

    bool equipment(const QVariant &stt, const QString &name, const QVariant &tariff, const QVariant &quantity,
                   const QVariant &price, const QVariant &value, int set = shown)
    {
        const int id = ++m_goods;
        return exec(QStringLiteral(
                        "INSERT INTO ThietBi_HD (ThietBi_HDID, MaTB, TenTB, S_DVTID) VALUES (?, ?, ?, 2)"),
                    {id, QStringLiteral("TB%1").arg(id), name})
               && exec(
                   QStringLiteral("INSERT INTO TBHD_TK (TK_TTID, ThietBi_HDID, STT, HS, LUONG, DGNT, TGNT)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {set, id, stt, tariff, quantity, price, value});
    }

    /// Goods of each kind, numbered 1, 2, 4 and 6, one equipment line without a number (so 5 by
    /// its place), tariff codes with spaces, a raw material without origin, a product without
    /// code; and lines of the other two goods sets that must stay out.
    bool mixedGoods()
    {
        const QVariant none{QMetaType::fromType<int>()};
        const QVariant noText{QMetaType::fromType<QString>()};
        return material(2, QStringLiteral("B2"), QStringLiteral("V\u00b6i"), QStringLiteral(" 5208 "),
                        QStringLiteral("CN"), 2.5, 2.0, 5.0)
               && material(4, QStringLiteral("A1"), QStringLiteral("Ch\u00ac"), QStringLiteral("5201"),
                           noText, 1.0, 1.25, 1.25)
               && product(1, QStringLiteral("AO1"), QStringLiteral("\u00b8o"), QStringLiteral(" 6109 "), 4.0,
                          3.0, 12.0)
               && product(6, noText, QStringLiteral("Qu\u00c7n"), QStringLiteral("6203"), 2.0, 0.5, 1.0)
               && equipment(none, QStringLiteral("M\u00b8y may"), QStringLiteral(" 8452"), 1.0, 100.0, 100.0)
               && material(3, QStringLiteral("X1"), QStringLiteral("other state"), QStringLiteral("1"),
                           noText, 9.0, 9.0, 9.0, otherState)
               && product(3, QStringLiteral("X2"), QStringLiteral("other declaration"), QStringLiteral("1"),
                          9.0, 9.0, 9.0, otherDeclaration);
    }

    /// Lines 1 to `count` numbered by their STT, quantity k and value k / 2, spread over the three
    /// kinds of goods so the appendix interleaves them.
    bool numberedGoods(int count)
    {
        bool ok = true;
        for (int k = 1; k <= count && ok; ++k) {
            const QString name = QStringLiteral("H\u00b5ng %1").arg(k);
            switch (k % 3) {
            case 0:
                ok = material(k, QStringLiteral("N%1").arg(k, 2, 10, QLatin1Char('0')), name,
                              QStringLiteral("5208"), QStringLiteral("JP"), double(k), 1.0, k / 2.0);
                break;
            case 1:
                ok = product(k, QStringLiteral("S%1").arg(k), name, QStringLiteral("6109"), double(k), 0.5,
                             k / 2.0);
                break;
            default:
                ok = equipment(k, name, QStringLiteral("8452"), double(k), 0.5, k / 2.0);
            }
        }
        return ok;
    }

    /// Every row in the recordset's order, its values between '|' ("-" for Null).
    static QStringList rowsOf(const RecordsetPtr &rs)
    {
        QStringList rows;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            QStringList values;
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const QVariant v = rs->value(i);
                values << (v.isNull() ? QStringLiteral("-") : v.toString());
            }
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }

    /// The field names in lower case: each database spells them its own way.
    static QStringList fieldsOf(const RecordsetPtr &rs)
    {
        QStringList names;
        for (int i = 0; i < rs->fieldCount(); ++i) {
            names << rs->fieldName(i).toLower();
        }
        return names;
    }

private:
    bool m_ready = false;
    int m_goods = 0;
};
