#include "NormCheck.h"

#include "common/Convert2Unicode.h"

namespace NormCheck {

RecordsetPtr productsWithoutNorms(Connection &connection, const StockComputation::Scope &scope)
{
    // Only the taxed stage counts: a product still on a declared or inspected line is not out yet.
    return Recordset::open(
        connection,
        QStringLiteral(
            "SELECT S.MA_SP, S.TEN_SP, S.TEN_SP1 FROM SSP S WHERE S.MA_DV = ? AND S.MA_HQ = ? "
            "AND NOT EXISTS (SELECT 1 FROM DDINHMUC N WHERE N.MA_SP = S.MA_SP AND N.MA_DV = S.MA_DV "
            "AND N.MA_HQ = S.MA_HQ) "
            "AND EXISTS (SELECT 1 FROM DHANGMDTH H INNER JOIN DTOKHAIMD D "
            "ON D._DToKhaiMDID = H._DToKhaiMDID WHERE H.MA_NPL_SP = S.MA_SP AND H.MA_HQ = ? "
            "AND D._XorN = 'X' AND D.XUAT_NPL_SP = 'S' AND D.MA_DV = ? AND D.MA_HQ = ?)"),
        {scope.enterprise, scope.office, scope.office, scope.enterprise, scope.office});
}

Sheet sheet(Recordset &list, const QString &enterpriseName, const QString &enterpriseCode,
            const QString &departmentName, const QDate &today)
{
    Sheet s;
    s.title = TCVN3ToUnicodeTrim(QStringLiteral("Danh s¸ch s¶n phÈm cã trªn tê khai nh\u00adng ch\u00ada cã "
                                                "®Þnh møc"));
    s.enterprise = TCVN3ToUnicodeTrim(enterpriseName);
    s.code = TCVN3ToUnicodeTrim(enterpriseCode);
    RecordsetPtr walk = list.clone();
    int position = 0;
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        const QVariant unicodeName = walk->value(QStringLiteral("TEN_SP1"));
        s.lines.append({++position,
                        unicodeName.isNull() ? TCVN3ToUnicodeTrim(walk->value(QStringLiteral("TEN_SP")))
                                             : unicodeName.toString().trimmed(),
                        TCVN3ToUnicodeTrim(walk->value(QStringLiteral("MA_SP")))});
    }
    s.ruledTo = std::max(Sheet::kFirstRow + int(s.lines.size()), Sheet::kMinimumRuledRow);
    s.signatureRow = s.ruledTo + 2;
    QString place = departmentName;
    place.remove(QStringLiteral("TØnh"));
    s.customsDate = TCVN3ToUnicode(place + QStringLiteral(", ngµy ....... th¸ng ........ n¨m .........."));
    s.enterpriseDate = TCVN3ToUnicode(place + QStringLiteral(", ngµy ") + QString::number(today.day())
                                      + QStringLiteral(" th¸ng ") + QString::number(today.month())
                                      + QStringLiteral(" n¨m ") + QString::number(today.year()));
    s.customsSigner = TCVN3ToUnicode(QStringLiteral("C«ng chøc H¶i quan kiÓm tra, ®èi chiÕu"));
    s.enterpriseSigner = TCVN3ToUnicode(QStringLiteral("Gi¸m ®èc doanh nghiÖp"));
    s.customsNote = TCVN3ToUnicode(QStringLiteral("   (Ký tªn, ®ãng dÊu c«ng chøc)"));
    s.enterpriseNote = TCVN3ToUnicode(QStringLiteral("   (Ký, ®ãng dÊu, ghi râ hä, tªn)"));
    return s;
}

} // namespace NormCheck
