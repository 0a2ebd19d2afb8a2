#pragma once

#include "Sandbox.h"
#include "TestDatabase.h"

#include <QDate>
#include <QTest>

/// One declaration test in the sandbox: declarations with goods lines made on demand.
class StageSandbox : public Sandbox
{
public:
    static constexpr const char *kOffice = "C34C";
    static constexpr const char *kType = "NSX01";

    explicit StageSandbox(TestDatabase &db, const Options &options = {})
        : Sandbox(db, options)
    {}

    /// An import declaration received by customs ("E"), not numbered yet, with `lines` goods lines
    /// whose every column holds a value of its own.
    qint32 declaration(int lines, const QDate &goodsDate = QDate(2007, 3, 7))
    {
        exec(QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, _XorN, TTTK, NGAY_THN_THX) "
                            "VALUES ('0100100100', ?, ?, 'N', 'E', ?)"),
             {QString::fromLatin1(kOffice), QString::fromLatin1(kType),
              goodsDate.isValid() ? QVariant(goodsDate) : QVariant(QMetaType::fromType<QDate>())});
        const qint32 key = scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
        for (int i = 1; i <= lines; ++i) {
            line(key, i);
        }
        return key;
    }

    void line(qint32 key, int number)
    {
        const double n = number;
        exec(QStringLiteral(
                 "INSERT INTO DHANGMDDK (_DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL_SP, STTHANG, "
                 "MA_HANGKB, "
                 "MA_HANG, MA_PHU, TEN_HANG, DINHMUC, NUOC_XX, MA_DVT, LUONG, DGIA_KB, DGIA_TT, MA_DG, "
                 "TRIGIA_KB, "
                 "TRIGIA_TT, TGKB_VND, LOAITSXNK, TS_XNK, TS_TTDB, TS_VAT, THUE_XNK, THUE_TTDB, THUE_VAT, "
                 "PHU_THU, "
                 "MIENTHUE, TL_QUYDOI, MA_THKE, CHOXULY, TYLE_THUKHAC, TRIGIA_THUKHAC, TEN_HANG_E, GHI_CHU) "
                 "VALUES (?, NULL, ?, ?, NULL, ?, ?, '5208', 'H', ?, ?, 1.5, 'CN', 'MET', ?, 2.25, 36000, "
                 "'D', ?, ?, "
                 "?, 1, 10, 0, 10, ?, 0, ?, 0, 0, 1, 'TK', 0, 2, ?, 'Fabric', 'ghi')"),
             {key, QString::fromLatin1(kType), QString::fromLatin1(kOffice),
              QStringLiteral("NPL%1").arg(number), number,
              QString(QString::number(key) + QString::number(number)),
              QStringLiteral("V¶i lo¹i %1").arg(number), 100 * n, 225 * n, 225 * n * 16000, 225 * n * 16000,
              360000 * n, 396000 * n, 72000 * n});
    }

    /// Everything a transition may touch, for before-and-after comparisons.
    QString everything()
    {
        QString all;
        for (const char *table : {"DTOKHAIMD", "DHANGMDDK", "DHANGMDKH", "DHANGMDTH", "DDIEUCHINH",
                                  "DHANGMDDC", "DHANGMDDC_CT"}) {
            all += QLatin1String(table) + QLatin1Char('\n') + rows(QLatin1String(table), QStringLiteral("*"))
                   + QLatin1Char('\n');
        }
        return all;
    }
};
