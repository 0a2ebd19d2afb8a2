#include "Letters.h"

#include "common/Function.h"
#include "common/GetDetailByKeyPro.h"
#include "platform/data/Recordset.h"

#include <QDate>

// The import-export letter, the inspection letter and the border-gate letter: the header row's
// texts, the goods in one line and, but for the inspection letter, today's day and month.

namespace {

QString column(Recordset &header, const char *name)
{
    return Letters::text(header.value(QString::fromLatin1(name)));
}

/// "name/code" of the border gate; a gate the catalogue lacks has no name, a null gate no code.
QString borderGate(Recordset &header)
{
    const QVariant code = header.value(QStringLiteral("MA_CK"));
    const QString name = code.isNull() ? QString() : GetTenCK(code.toString());
    return name + QLatin1Char('/') + Letters::text(code);
}

/// A date as "DD/MM/YYYY", the empty text for none.
QString dayText(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    const QDate date = value.toDate();
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

void importExportCells(WorkbookApplication &excel, Recordset &header, qint32 key)
{
    using namespace Letters;
    put(excel, QStringLiteral("J12"), column(header, "VAN_DON"));
    put(excel, QStringLiteral("G18"), column(header, "VAN_DON"));
    put(excel, QStringLiteral("H20"), partnerName(header));
    put(excel, QStringLiteral("H19"), column(header, "SO_HD"));
    writeDayMonth(excel, QStringLiteral("J6"), QStringLiteral("L6"));
    const GoodsSummary goods = goodsSummary(key);
    put(excel, QStringLiteral("G16"), goods.firstName);
    put(excel, QStringLiteral("G17"), goods.quantityText());
}

void inspectionCells(WorkbookApplication &excel, Recordset &header, qint32 key)
{
    using namespace Letters;
    put(excel, QStringLiteral("F10"), borderGate(header));
    const GoodsSummary goods = goodsSummary(key);
    put(excel, QStringLiteral("G16"), goods.firstName);
    put(excel, QStringLiteral("G17"), goods.quantityText());
    put(excel, QStringLiteral("K18"), column(header, "SO_HD"));
    put(excel, QStringLiteral("N18"), dayText(header.value(QStringLiteral("NGAY_HD"))));
}

void borderGateCells(WorkbookApplication &excel, Recordset &header, qint32 key)
{
    using namespace Letters;
    put(excel, QStringLiteral("G17"), partnerName(header));
    put(excel, QStringLiteral("G19"), column(header, "SO_HDTM"));
    put(excel, QStringLiteral("G20"), column(header, "VAN_DON"));
    writeDayMonth(excel, QStringLiteral("J6"), QStringLiteral("L6"));
    const GoodsSummary goods = goodsSummary(key);
    put(excel, QStringLiteral("G18"), goods.firstName);
    put(excel, QStringLiteral("G21"), goods.quantityText());
}

} // namespace

QList<Letters::Letter> Letters::importExportLetters()
{
    return {
        {.procedure = QStringLiteral("InCVXNK"),
         .templateName = QStringLiteral("ExcelTemplate32_CVXNK.xls"),
         .copyName = QStringLiteral("ExcelTemplate32_CVXNKTempt1.xls"),
         .headerQuery
         = QStringLiteral(" Select  VAN_DON,DV_DT,SO_HD   From DTokhaiMD  WHERE  _DToKhaiMDID = ?"),
         .cells = importExportCells},
        {.procedure = QStringLiteral("InCVKTH"),
         .templateName = QStringLiteral("ExcelTemplate32_KTH.xls"),
         .copyName = QStringLiteral("ExcelTemplate32_KTHsempt1.xls"),
         .headerQuery = QStringLiteral(
             " Select  VAN_DON,DV_DT,SO_HD,MA_CK,NGAY_HD   From DTokhaiMD  WHERE  _DToKhaiMDID = ?"),
         .cells = inspectionCells},
        {.procedure = QStringLiteral("InCVCK"),
         .templateName = QStringLiteral("ExcelTemplate32_CVCK.xls"),
         .copyName = QStringLiteral("ExcelTemplate32_CVCKTempt1.xls"),
         .headerQuery
         = QStringLiteral(" Select  VAN_DON,DV_DT,SO_HD,SO_HDTM   From DTokhaiMD  WHERE  _DToKhaiMDID = ?"),
         .cells = borderGateCells},
    };
}
