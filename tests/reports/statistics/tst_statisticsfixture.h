#pragma once

#include "Sandbox.h"
#include "TestDatabase.h"

#include <QDateTime>

// Two enterprises (DN3 is missing from the catalogue), each declaration named by its number:
// states, version marks, a declaration without lines, missing units and countries, null taxes.
class StatisticsFixture : public Sandbox
{
public:
    explicit StatisticsFixture(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        m_ok = fill();
    }
    bool isFilled() const { return m_ok; }

private:
    qint32 declaration(int number, const char *enterprise, const char *kind, const QVariant &state,
                       const QVariant &version, const QDateTime &registered,
                       const QVariant &importCountry = QStringLiteral("Q1"), const QVariant &dossier = {},
                       const QVariant &invoice = {}, const QVariant &partner = {},
                       const QVariant &taxTotal = {})
    {
        exec(QStringLiteral(
                 "INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, _XorN, TTTK, PhienBan_TK, SOTK, NGAY_DK, Ma_CK, "
                 "Nuoc_NK, Nuoc_XK, SoHSTK, So_HDTM, DV_DT, TongTienThue, TongTGTT, _Ten_DV_L1, MA_LH) "
                 "VALUES (?, 'HQ1', ?, ?, ?, ?, ?, 'CK1', ?, 'Q2', ?, ?, ?, ?, ?, ?, 'NSX01')"),
             {QString::fromLatin1(enterprise), QString::fromLatin1(kind), state, version, number, registered,
              importCountry, dossier, invoice, partner, taxTotal, number * 10,
              QString::fromLatin1(enterprise)});
        return scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
    }
    bool line(qint32 key, const char *code, const char *hs, const QString &name, const char *unit,
              const char *origin, double price, double quantity, double value, const QVariantList &taxes)
    {
        return exec(
            QStringLiteral("INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_NPL_SP, MA_HANG, MA_HANGKB, TEN_HANG, "
                           "MA_DVT, NUOC_XX, DGIA_KB, LUONG, TRIGIA_KB, TRIGIA_TT, THUE_XNK, THUE_TTDB, "
                           "THUE_VAT, TRIGIA_THUKHAC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            QVariantList{key, QString::fromLatin1(code), QString::fromLatin1(code), QString::fromLatin1(hs),
                         name, QString::fromLatin1(unit), QString::fromLatin1(origin), price, quantity,
                         price * quantity, value}
                + taxes);
    }
    bool inspected(int number, const char *code, double quantity)
    {
        return exec(
            QStringLiteral("INSERT INTO DHANGMDKH (_DToKhaiMDID, MA_NPL_SP, LUONG) SELECT _DToKhaiMDID, ?, ? "
                           "FROM DTOKHAIMD WHERE SOTK = ?"),
            {QString::fromLatin1(code), quantity, number});
    }
    static QDateTime at(int month, int day, QTime time = QTime(10, 0))
    {
        return QDateTime(QDate(2024, month, day), time);
    }

    bool fill()
    {
        const QString cloth = QStringLiteral("V¶i b«ng");
        const QVariantList zero{0, 0, 0, 0};
        const QVariantList none{1000, 0, 0, 0};
        bool ok = exec(QStringLiteral("DELETE FROM SNUOC")) && exec(QStringLiteral("DELETE FROM SDVT"))
                  && exec(QStringLiteral("DELETE FROM SDONVI"))
                  && exec(QStringLiteral("DELETE FROM SCUAKHAU"))
                  && exec(QStringLiteral("INSERT INTO SNUOC (Ma_Nuoc, Ten_Nuoc, HienThi) VALUES "
                                         "('Q1', 'Nuoc 1', -1), ('Q2', 'Nuoc 2', -1), ('Q3', 'Nuoc 3', 0)"))
                  && exec(QStringLiteral("INSERT INTO SDVT (Ma_DVT, Ten_DVT) VALUES ('U1', ?), ('U2', 'Kg')"),
                          {QStringLiteral("C¸i")})
                  && exec(QStringLiteral("INSERT INTO SDONVI (Ma_DV, Ten_DV) VALUES ('DN1', 'Cty 1'), "
                                         "('DN2', 'Cty 2')"))
                  && exec(QStringLiteral("INSERT INTO SCUAKHAU (Ma_CK, Ten_CK) VALUES ('CK1', 'Cang 1')"))
                  && exec(QStringLiteral("INSERT INTO SYSAPPU_KH (UserName, MA_DN) VALUES ('u1', 'DN2')"));
        qint32 k = declaration(101, "DN1", "N", QStringLiteral("D"), {}, at(3, 10), QStringLiteral("Q1"),
                               QStringLiteral("HS1"), QStringLiteral("INV-7"), QStringLiteral("P1"));
        ok = ok && line(k, "NPL1", "847110", cloth, "U1", "Q2", 5, 2, 100, {1, 2, 3, 4})
             && line(k, "NPL1", "847110", cloth, "U1", "Q2", 5, 3, 150, {1, 2, 3, 4})
             && line(k, "NPL2", "847320", QStringLiteral("ChØ may 'A'"), "U1", "Q2", 7, 1, 70,
                     {QVariant(), 1, 1, 1});
        // The to-date's last second, an importing country no picker shows.
        k = declaration(102, "DN2", "N", QStringLiteral("D"), QStringLiteral("CT"),
                        at(3, 31, QTime(23, 59, 59, 500)), QStringLiteral("Q3"), QStringLiteral("HS2"),
                        QStringLiteral("INV-8"), QStringLiteral("P2"));
        ok = ok && line(k, "NPL1", "850110", cloth, "U1", "QX", 5, 4, 200, {QVariant(), 1, 1, 1})
             && line(k, "NPL1", "850110", cloth, "U2", "Q1", 5, 1, 50, zero);
        k = declaration(103, "DN1", "N", QStringLiteral("D"), QStringLiteral("X1"), at(3, 5));
        ok = ok && line(k, "NPL3", "847100", QStringLiteral("V¶i lãt"), "U1", "Q2", 6, 1, 60, zero);
        declaration(104, "DN1", "N", QStringLiteral("D"), {}, at(3, 6));
        k = declaration(105, "DN1", "N", QStringLiteral("N"), {}, at(3, 7));
        ok = ok && line(k, "NPL1", "847110", cloth, "U1", "Q2", 5, 1, 1000, none);
        // The next day's midnight.
        k = declaration(106, "DN1", "N", QStringLiteral("D"), {}, at(4, 1, QTime(0, 0)));
        ok = ok && line(k, "NPL1", "847110", cloth, "U1", "Q2", 5, 1, 1000, none);
        k = declaration(107, "DN1", "X", QStringLiteral("D"), {}, at(3, 8));
        ok = ok && line(k, "SP1", "620520", QStringLiteral("¸o s¬ mi"), "U2", "Q2", 9, 1, 1000, none);
        k = declaration(108, "DN1", "N", QStringLiteral("E"), {}, at(3, 9), QStringLiteral("Q1"), {}, {}, {},
                        5);
        ok = ok && line(k, "NPL1", "847110", cloth, "UX", "Q2", 5, 1, 1000, none)
             && line(k, "NPL5", "847190", QStringLiteral("Sîi"), "U1", "Q2", 3, 1, 30, {0.5, 0, 0, 0});
        k = declaration(0, "DN1", "N", QStringLiteral("E"), {}, at(3, 12));
        ok = ok && line(k, "NPL4", "390110", QStringLiteral("H¹t nhùa"), "U1", "Q2", 1, 1, 10, zero);
        k = declaration(110, "DN3", "N", QStringLiteral("D"), {}, at(3, 11));
        ok = ok && line(k, "NPL1", "847110", cloth, "U1", "Q2", 5, 1, 1000, none);
        k = declaration(111, "DN1", "N", {}, {}, at(3, 13));
        ok = ok && line(k, "NPL1", "847110", cloth, "U1", "Q2", 5, 1, 1000, none);
        k = declaration(112, "DN1", "N", QStringLiteral("D"), QStringLiteral(""), at(3, 14));
        ok = ok && line(k, "NPL1", "847110", cloth, "U1", "Q2", 5, 1, 20, zero);
        // Inspection-stage lines of the histories: NPL1 on three lines of 101, once on 105, on a
        // declaration of another office; SP1 exported as a product and as re-exported material.
        ok = ok && inspected(101, "NPL1", 2) && inspected(101, "NPL1", 3) && inspected(101, "NPL1", 0.5)
             && inspected(101, "NPL2", 7) && inspected(105, "NPL1", 4) && inspected(107, "SP1", 9);
        k = declaration(113, "DN1", "N", QStringLiteral("D"), {}, at(2, 1));
        ok = ok && exec(QStringLiteral("UPDATE DTOKHAIMD SET MA_HQ = 'HQ2' WHERE _DToKhaiMDID = ?"), {k})
             && inspected(113, "NPL1", 100);
        k = declaration(114, "DN1", "X", QStringLiteral("D"), {}, at(2, 2));
        ok = ok && exec(QStringLiteral("UPDATE DTOKHAIMD SET XUAT_NPL_SP = 'N' WHERE _DToKhaiMDID = ?"), {k})
             && inspected(114, "SP1", 50)
             && exec(
                 QStringLiteral("UPDATE DTOKHAIMD SET XUAT_NPL_SP = 'S', NGAY_THN_THX = ? WHERE SOTK = 107"),
                 {at(3, 9)});
        return ok;
    }

    bool m_ok = false;
};
