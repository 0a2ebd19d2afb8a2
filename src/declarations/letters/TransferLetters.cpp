#include "InCV32.h"
#include "Letters.h"
#include "TransferLetterCells.h"

#include "common/Convert2Unicode.h"
#include "common/Function.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookRange.h"

// The border-gate transfer letter, the raw-material import request and the customer's
// commitment letter.

namespace {

using namespace TransferLetterCells;

QVariant column(Recordset &header, const char *name)
{
    return header.value(QString::fromLatin1(name));
}

QString textOf(Recordset &header, const char *name)
{
    return Letters::text(column(header, name));
}

void transferCells(WorkbookApplication &excel, Recordset &header, qint32 key)
{
    const QVariant gate = column(header, "MA_CK");
    Letters::put(excel, QStringLiteral("J10"), gateText(gate));
    Letters::put(excel, QStringLiteral("F19"), textOf(header, "VAN_DON"));
    Letters::put(excel, QStringLiteral("J19"), textOf(header, "TEN_PTVT"));
    Letters::put(excel, QStringLiteral("M19"), dateText(column(header, "NGAYDEN")));
    Letters::put(excel, QStringLiteral("G24"),
                 packagesAndWeight(column(header, "SO_KIEN"), column(header, "TR_LUONG")));
    Letters::put(excel, QStringLiteral("H43"), gateText(gate));
    Letters::put(excel, QStringLiteral("I10"), gateText(gate));

    const Goods lines = goods(key);
    Letters::put(excel, QStringLiteral("F21"), lines.firstName);
    Letters::put(excel, QStringLiteral("F22"),
                 QString(QString::number(lines.quantity) + QStringLiteral("    ") + lines.unitName));
    Letters::put(excel, QStringLiteral("F23"),
                 QString(textOf(header, "MA_NT") + QLatin1Char(' ') + QString::number(lines.value)));
    Letters::put(excel, QStringLiteral("M36"), Letters::today().toString(QStringLiteral("dd/MM/yyyy")));
}

/// Both copies of the request: the upper one and the lower one 30 rows below it.
void putTwice(WorkbookApplication &excel, const QString &column, int row, const QVariant &value)
{
    Letters::put(excel, column + QString::number(row), value);
    Letters::put(excel, column + QString::number(row + 30), value);
}

void requestCells(WorkbookApplication &excel, Recordset &header, qint32 key)
{
    const auto both = [&excel](const char *column, int row, const QVariant &value) {
        putTwice(excel, QString::fromLatin1(column), row, value);
    };
    both("H", 9, QString());
    both("F", 21, textOf(header, "SO_HDTM"));
    both("J", 21, dateText(column(header, "NGAY_HDTM")));
    both("D", 24, textOf(header, "TEN_PTVT"));
    both("G", 24, textOf(header, "VAN_DON"));
    both("J", 24, gateText(column(header, "MA_CK")));
    both("F", 25, dateText(column(header, "NgayDKNhapHang")));
    both("F", 8, textOf(header, "SoHDXK"));
    both("F", 20, textOf(header, "SO_HD"));
    both("J", 20, dateText(column(header, "NGAY_HD")));
    both("F", 19, Letters::partnerName(header));
    both("K", 17, containerText(column(header, "SO_CONTAINER"), column(header, "SO_CONTAINER40")));

    const Goods lines = goods(key);
    both("C", 17, lines.firstName);
    both("G", 17, lines.unitName);
    both("F", 17, lines.quantity);
    both("H", 17, column(header, "SO_KIEN"));
    both("I", 17, grossWeightText(column(header, "TR_LUONG")));
    both("J", 17,
         QString(textOf(header, "MA_NT") + QLatin1Char(' ') + regionalNumber(double(lines.value), 2)));
}

void commitmentCells(WorkbookApplication &excel, Recordset &header, qint32 key)
{
    Letters::put(excel, QStringLiteral("G4"), Letters::today().toString(QStringLiteral("dd/MM/yyyy")));
    Letters::put(excel, QStringLiteral("D18"), textOf(header, "VAN_DON"));
    // Already Unicode: written as it is, not through the TCVN3 conversion of put().
    excel.Range(QStringLiteral("D20"))
        .setValue(packagesAndWeights(column(header, "SO_KIEN"), column(header, "TR_LUONG"),
                                     column(header, "_TR_LUONG_Net")));
    Letters::put(
        excel, QStringLiteral("D22"),
        QString(plainNumber(column(header, "TONGTGKB")) + QLatin1Char(' ') + textOf(header, "MA_NT")));
    Letters::put(excel, QStringLiteral("C24"), textOf(header, "SO_HD"));
    Letters::put(excel, QStringLiteral("F24"), dateText(column(header, "NGAY_HD")));
    Letters::put(excel, QStringLiteral("C25"), Letters::partnerName(header));
    excel.Range(QStringLiteral("D16")).setValue(TCVN3ToUnicodeTrim(firstGoodsName(key)));
}

} // namespace

QList<Letters::Letter> Letters::transferLetters()
{
    return {
        {.procedure = QStringLiteral("InCVCCK"),
         .templateName = QStringLiteral("ExcelTemplate32_CCK.xls"),
         .copyName = QStringLiteral("ExcelTemplate_CCKTempt2.xls"),
         .headerQuery = QStringLiteral("SELECT MA_CK, VAN_DON, TEN_PTVT, NGAYDEN, SO_KIEN, TR_LUONG, MA_NT "
                                       "FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
         .cells = transferCells},
        {.procedure = QStringLiteral("InGDNNNPL"),
         .templateName = QStringLiteral("ExcelTemplate32_GDNNNPL.xls"),
         .copyName = QStringLiteral("ExcelTemplat2_GDNNNPL.xls"),
         .headerQuery
         = QStringLiteral("SELECT SoHDXK, NgayDKNhapHang, DV_DT, SO_HD, NGAY_HD, SO_HDTM, NGAY_HDTM, "
                          "TEN_PTVT, VAN_DON, MA_CK, SO_CONTAINER, SO_CONTAINER40, SO_KIEN, TR_LUONG, "
                          "MA_NT FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
         .cells = requestCells,
         // The window's contract number and import date are stored first, so the request prints them.
         .before = [](qint32 key) { return AddThongTinCV32(QString::number(key)); },
         .hiddenSheets = {}},
        {.procedure = QStringLiteral("InCVCamKet"),
         .templateName = QStringLiteral("CV_QX_CamKet.xls"),
         .copyName = QStringLiteral("CV_QX_CamKetTempt.xls"),
         .headerQuery = QStringLiteral("SELECT * FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
         .cells = commitmentCells},
    };
}
