#pragma once

#include "../tst_declarationfixture.h"

#include <QDateTime>
#include <QVariantMap>

/// The declaration sandbox with import declarations as the transfer letters read them.
class TransferLetterSandbox : public DeclarationSandbox
{
public:
    using DeclarationSandbox::DeclarationSandbox;

    static QVariant day(int year, int month, int date)
    {
        return QDateTime(QDate(year, month, date), QTime(0, 0));
    }

    /// A declaration of DN1 with every column the three letters read, `changes` over them; its key.
    qint32 declaration(const QVariantMap &changes = {})
    {
        QVariantMap row{
            {QStringLiteral("MA_DV"), QStringLiteral("DN1")},
            {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
            {QStringLiteral("_XorN"), QStringLiteral("N")},
            {QStringLiteral("MA_LH"), QStringLiteral("NSX01")},
            {QStringLiteral("TTTK"), QStringLiteral("N")},
            {QStringLiteral("MA_CK"), QStringLiteral("C01")},
            {QStringLiteral("VAN_DON"), QStringLiteral("0123VD")},
            {QStringLiteral("TEN_PTVT"), QStringLiteral("T\u00b5u bi\u00d3n")},
            {QStringLiteral("NGAYDEN"), day(2026, 3, 1)},
            {QStringLiteral("SO_KIEN"), 12},
            {QStringLiteral("TR_LUONG"), 1234.5},
            {QStringLiteral("_TR_LUONG_Net"), 1200.0},
            {QStringLiteral("TONGTGKB"), 5062.5},
            {QStringLiteral("MA_NT"), QStringLiteral("USD")},
            {QStringLiteral("SoHDXK"), QStringLiteral("007/H\u00a7XK")},
            {QStringLiteral("NgayDKNhapHang"), day(2026, 3, 10)},
            {QStringLiteral("DV_DT"), QStringLiteral("C\u00abng ty \u00ae\u00e8i t\u00b8c")},
            {QStringLiteral("SO_HD"), QStringLiteral("H\u00a7-01")},
            {QStringLiteral("NGAY_HD"), day(2026, 1, 2)},
            {QStringLiteral("SO_HDTM"), QStringLiteral("=TM-01")},
            {QStringLiteral("NGAY_HDTM"), day(2026, 1, 3)},
        };
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
            row.insert(it.key(), it.value());
        }
        const QStringList columns = row.keys();
        return insertDeclaration(columns, row.values());
    }

    /// A declared goods line: name, unit, quantity and declared value, in that order.
    bool line(qint32 key, const QVariantList &values)
    {
        return exec(QStringLiteral("INSERT INTO DHANGMDDK (_DToKhaiMDID, TEN_HANG, MA_DVT, LUONG, TRIGIA_KB) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    QVariantList{key} + values);
    }
};
