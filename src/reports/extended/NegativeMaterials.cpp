#include "NegativeMaterials.h"

#include "clsThanhLyBCMoRongForm.h"

#include "common/PrintKit.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"
#include "platform/text/DayText.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "reports/frame/NegativeStock.h"
#include "reports/frame/ReportRows.h"

#include <QDate>

// Raw materials negative after settlement, and the letter asking for their documents.

namespace NegativeMaterials {

using namespace ReportSheet;
using ReportRows::rowsOf;
using SettlementReport::Form;
using SettlementReport::HeaderValue;
using SettlementReport::WhenEmpty;
using ThanhLyE_BC::materialCells;

namespace {

constexpr int kListFirstRow = 8;
constexpr int kLetterFirstRow = 11;

const QString kNoneNegative = QStringLiteral("Kh«ng cã NPL ©m nµo");

QString dayText(const QVariant &value)
{
    const QVariant day = dateValue(value);
    return day.typeId() == QMetaType::QDate ? dayMonthYear(day.toDate()) : QString();
}

// A TCVN3 text shown in capitals, as a Unicode cell.
Cell &capitals(Plan &plan, int row, const char *column, const QString &tcvn3)
{
    Cell &cell = plan.put(row, column, Tcvn3::toUnicode(tcvn3.trimmed()).toUpper());
    cell.unicode = true;
    return cell;
}

} // namespace

QString anyLastRowSql()
{
    // As the export-declaration form, the last row found once per material. A last row without
    // an export has no date to order by: the codes order, the same on both databases.
    return QStringLiteral("SELECT C.MA_NPL AS Ma_NPL, C.Ten_NPL1 AS Ten_NPL, C.Ten_NPL AS Ten_NPL_TCVN3, "
                          "A.TON, A.NGAY_DKX, D.Ten_DVT "
                          "FROM DTLNPLSD A INNER JOIN (SELECT MA_NPL, MAX(STT) AS STT FROM DTLNPLSD "
                          "WHERE LAN_TL = ? AND MA_DV = ? AND MA_HQ = ? GROUP BY MA_NPL) L "
                          "ON L.MA_NPL = A.MA_NPL AND L.STT = A.STT "
                          "INNER JOIN SNPL C ON C.MA_NPL = A.MA_NPL AND C.MA_HQ = A.MA_HQ "
                          "AND C.MA_DV = A.MA_DV INNER JOIN SDVT D ON D.MA_DVT = C.MA_DVT "
                          "WHERE A.LAN_TL = ? AND A.MA_DV = ? AND A.MA_HQ = ? AND A.TON < 0 "
                          "ORDER BY A.MA_NPL");
}

SourceRows negativeRows(const DossierKey &dossier, LastRow last)
{
    const QVariantList key{dossier.number, dossier.enterprise, dossier.office};
    ThanhLyE_BC::LastUseTables tables;
    tables.allocation = QStringLiteral("DTLNPLSD");
    return rowsOf(last == LastRow::WithExport ? ThanhLyE_BC::lastUseNegativeSql(tables) : anyLastRowSql(),
                  key + key, QStringLiteral("DTLNPLSD"));
}

Plan planList(const SourceRows &rows, const SourceRow &batch)
{
    Plan plan(kListFirstRow);
    plan.put(4, "C", numberValue(batch.value(QStringLiteral("LAN_TL"))));
    plan.put(5, "C", dateValue(batch.value(QStringLiteral("NGAY_BD_TL"))));
    int number = 1;
    for (const SourceRow &r : rows) {
        const int row = plan.row();
        plan.put(row, "A", number++);
        materialCells(plan, row, r);
        const QString day = dayText(r.value(QStringLiteral("NGAY_DKX")));
        if (!day.isEmpty()) {
            plan.put(row, "F", QString(QStringLiteral("NHD < ") + day));
        }
        plan.nextRow();
    }
    plan.end();
    return plan;
}

QString placeAndDate(const ThanhLyE_BC_MR::Footer &footer)
{
    return Tcvn3::toUnicode(ThanhLyE_BC_MR::dateLine(footer));
}

Plan planLetter(const SourceRows &rows, const QString &registered, const QString &current,
                const ThanhLyE_BC_MR::Footer &footer)
{
    Plan plan(kLetterFirstRow);
    capitals(plan, 1, "B", registered);
    capitals(plan, 4, "C", current);
    int number = 1;
    for (const SourceRow &r : rows) {
        const int row = plan.row();
        plan.put(row, "A", number++);
        materialCells(plan, row, r);
        const QString day = dayText(r.value(QStringLiteral("NGAY_DKX")));
        plan.put(row, "F", QString(QStringLiteral("Ho¸ ®¬n tr\u00adíc ngµy ") + day));
        plan.nextRow();
    }
    // The row under the list stays an empty ruled row; the closing text leaves one row free.
    const int r = plan.row();
    plan.end();
    Cell &heading = plan.put(r + 2, "A", QStringLiteral("II. Chøng tõ thanh to¸n:"));
    heading.bold = true;
    heading.horizontal = Align::Left;
    // The indent is put in front of the converted text, so it is kept as it is.
    Cell &request = plan.put(r + 3, "A",
                             QString(QStringLiteral("           ")
                                     + Tcvn3::toUnicode(QStringLiteral(
                                         "§Ò nghÞ c«ng ty cung cÊp chøng tõ thanh to¸n cho c¸c l« hµng xuÊt, "
                                         "®Ó kÞp ®\u00ada vµo hå s¬ thanh lý"))));
    request.unicode = true;
    request.untrimmed = true;
    request.horizontal = Align::Left;
    plan.put(r + 4, "A", QStringLiteral("th¸ng ..............tr\u00adíc ngµy:...../...../.......")).horizontal
        = Align::Left;
    Cell &place = plan.put(r + 5, "E", placeAndDate(footer));
    place.unicode = true;
    place.untrimmed = true; // the place's leading space kept
    place.italic = true;
    place.horizontal = Align::Centre;
    plan.merge(r + 5, 5, r + 5, 6);
    capitals(plan, r + 6, "B", current).bold = true;
    Cell &section = capitals(plan, r + 6, "E", QStringLiteral("bé ph©n thanh lý hoµn thuÕ"));
    section.bold = true;
    section.horizontal = Align::Centre;
    plan.merge(r + 6, 5, r + 6, 6);
    return plan;
}

Form formList(LastRow last)
{
    Form form = clsThanhLyBCMoRongForm::reportForm(last == LastRow::WithExport ? QStringLiteral("InBCNPLAM_A")
                                                                               : QStringLiteral("InBCNPLAM"));
    form.mainRows = [last](const DossierKey &dossier) { return negativeRows(dossier, last); };
    form.templateName = QStringLiteral("BC16.xls");
    form.header = {{QStringLiteral("C2"), {}, HeaderValue::EnterpriseCode},
                   {QStringLiteral("C3"), {}, HeaderValue::EnterpriseName}};
    form.firstRow = kListFirstRow;
    form.lastColumn = QStringLiteral("F");
    form.leastLastRow = 43;
    form.rightFooter.clear();
    form.whenEmpty = WhenEmpty::Message;
    form.emptyText = kNoneNegative;
    return form;
}

Form formLetter()
{
    Form form = formList(LastRow::WithExport);
    form.operation = QStringLiteral("InCVNPLAM");
    form.templateName = QStringLiteral("DeNghiCungCapCTNPLAM.xls");
    form.header.clear();
    form.firstRow = kLetterFirstRow;
    form.leastLastRow = 0;
    // Dotted hairlines between the rows, a solid one under the last.
    form.closingRule = [](WorkbookSheet &sheet, int first, int end) {
        PrintKit::frame(sheet.Range(QStringLiteral("A%1:F%2").arg(first).arg(end)), xl::Dot, xl::Hairline);
        WorkbookBorder::setAll(sheet.Range(QStringLiteral("A%1:F%2").arg(end - 1).arg(end)),
                               {{xl::DiagonalDown, xl::LineStyleNone, xl::Thin},
                                {xl::DiagonalUp, xl::LineStyleNone, xl::Thin},
                                {xl::InsideHorizontal, xl::Continuous, xl::Thin}});
    };
    return form;
}

} // namespace NegativeMaterials

using NegativeMaterials::LastRow;

namespace {

// The batch row the list's header shows, by its key, for the dossier's enterprise and office.
ReportSheet::SourceRow batchRow(const DossierKey &dossier)
{
    const ReportSheet::SourceRows rows = ReportRows::rowsOf(
        QStringLiteral("SELECT * FROM DLANTHANHLY WHERE _DLanThanhLyID = ? AND MA_DV = ? AND MA_HQ = ?"),
        {dossier.id, dossier.enterprise, dossier.office}, QStringLiteral("DLANTHANHLY"));
    if (rows.isEmpty()) {
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("DLANTHANHLY"),
                    QStringLiteral("L\u00c7n thanh l\u00fd n\u00b5y kh\u00abng c\u00e3"));
    }
    return rows.first();
}

clsThanhLyBCMoRongForm::Outcome writeList(LastRow last, const DossierKey &dossier)
{
    return SettlementReport::write(
        NegativeMaterials::formList(last), dossier, [](const SettlementReport::Source &source) {
            return NegativeMaterials::planList(source.main, batchRow(source.dossier));
        });
}

} // namespace

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InBCNPLAM()
{
    return writeList(LastRow::Any, dossier());
}

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InBCNPLAM_A()
{
    return writeList(LastRow::WithExport, dossier());
}

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InCVNPLAM()
{
    // The letter is from the enterprise the program is registered to, to the dossier's.
    const QString registered = Global::state().Key_TenDN;
    return SettlementReport::write(
        NegativeMaterials::formLetter(), dossier(),
        [&registered](const SettlementReport::Source &source) {
            return NegativeMaterials::planLetter(source.main, registered, source.dossier.enterpriseName,
                                                 ThanhLyE_BC_MR::footerOf(source.dossier));
        },
        [](WorkbookSheet &sheet, const ReportSheet::Plan &plan) {
            const int r = plan.row();
            sheet.Range(QStringLiteral("A%1").arg(r + 2)).Font().setUnderline(xl::UnderlineStyleSingle);
        });
}
