#include "CatalogueListPrints.h"

#include "catalogues/NormPrint.h"
#include "catalogues/frmSPXuatKhauIN.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/WorkbookOutput.h"
#include "common/core/CodeListCache.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "declarations/forms/ReceiptSlip.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/reports/ReportViewer.h"
#include "platform/reports/frmViewReport.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "reports/decision929/ThanhLyBC929.h"

namespace CatalogueListPrints {

namespace {

// What the prints of the three kinds of list differ in (texts TCVN3).
struct ListPrints
{
    QString receiptTitle;
    QString receiptLocation;
    QString itemsLocation;
    /// The item's name column in the window's rows.
    QString nameColumn;
    /// The sheet of the list's workbook and its captions.
    QString sheetName;
    QStringList captions;
};

const ListPrints &prints(CatalogueList list)
{
    static const ListPrints all[] = {
        {QStringLiteral("PhiÕu tiÕp nhËn khai b¸o NPL"),
         QStringLiteral("clsKhaiBaoNplForm\\Sub:InPTN()\\"),
         QStringLiteral("Class:clsKhaiBaoNplForm\\Function:InBC()\\"),
         QStringLiteral("Ten_NPL"),
         QStringLiteral("KB01"),
         {QStringLiteral("Tªn nguyªn phô liÖu"), QStringLiteral("M· NPL"), QStringLiteral("M· HS"),
          QStringLiteral("Tªn DVT")}},
        {QStringLiteral("PhiÕu tiÕp nhËn khai b¸o s¶n phÈm"),
         QStringLiteral("clsKBSP\\Sub:InPTN()\\"),
         QStringLiteral("Class:clsKhaiBaoSPForm\\Function:InBC()\\"),
         QStringLiteral("Ten_SP"),
         QStringLiteral("KB02"),
         {QStringLiteral("Tªn s¶n phÈm"), QStringLiteral("M· SP"), QStringLiteral("M· HS"),
          QStringLiteral("Tªn DVT")}},
        {QStringLiteral("PhiÕu tiÕp nhËn ®Þnh møc"),
         QStringLiteral("clsKBDM\\Sub:InPTN()\\"),
         QString(),
         QStringLiteral("Ten_SP"),
         QStringLiteral("KB03"),
         {}},
    };
    return all[int(list)];
}

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

// Text into a cell as text, whatever it looks like: codes keep their zeros, "=" stays text.
void writeText(WorkbookRange cell, const QString &unicode)
{
    cell.setNumberFormat(QStringLiteral("@"));
    cell.setValue(unicode);
}

// The window's items, chosen but unsaved ones too, one row each under the kind's captions.
void writeItems(const ListPrints &p, const CatalogueListKind &kind, Recordset &items,
                WorkbookApplication &excel)
{
    Workbook &book = excel.Workbooks().Add();
    WorkbookSheet &sheet = book.Worksheets(1);
    sheet.setName(p.sheetName);
    sheet.Range(QStringLiteral("A1:D1")).Font().setBold(true);
    for (int c = 0; c < p.captions.size(); ++c) {
        writeText(sheet.Cells(1, c + 1), Tcvn3::toUnicode(p.captions.at(c)));
    }
    int r = 2;
    for (items.moveFirst(); !items.eof(); items.moveNext(), ++r) {
        writeText(sheet.Cells(r, 1), Tcvn3::toUnicode(text(items.value(p.nameColumn))));
        writeText(sheet.Cells(r, 2), Tcvn3::toUnicode(text(items.value(kind.codeColumn))));
        writeText(sheet.Cells(r, 3), Tcvn3::toUnicode(text(items.value(QStringLiteral("Ma_HS")))));
        writeText(sheet.Cells(r, 4),
                  Tcvn3::toUnicode(
                      CodeLists::nameOf(CodeLists::List::Units, text(items.value(QStringLiteral("Ma_DVT"))))
                          .value_or(QString())));
    }
    sheet.Columns(QStringLiteral("A:D")).AutoFit();
    excel.setVisible(true);
}

} // namespace

void InPTN(CatalogueListView &view)
{
    const CatalogueListKind &kind = view.kind();
    const ListPrints &p = prints(kind.list);
    SetMouseWait();
    try {
        ReportPtr report = ReceiptSlip::openLayout();
        // The list open in the window, whichever enterprise is current now.
        const RecordsetPtr row = OpenRs(
            QStringLiteral("SELECT SoTN, NgayTN FROM %1 WHERE %2 = ?").arg(kind.table, kind.keyColumn),
            {view.listKey()});
        if (!row) {
            SetMouseDefault();
            return;
        }
        if (row->recordCount() > 0) {
            row->moveFirst();
        }
        if (row->recordCount() == 0 || text(row->value(QStringLiteral("SoTN"))).isEmpty()) {
            throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("CatalogueListPrints"),
                        QStringLiteral("Danh s¸ch ch\u00ada cã sè tiÕp nhËn"));
        }
        const GlobalState &g = Global::state();
        const QDate received = row->value(QStringLiteral("NgayTN")).toDate();
        // TCVN3 texts: the report writes them out as Unicode. No dossier number on a list.
        report->setParameterValue(QStringLiteral("TENPTN"), p.receiptTitle);
        report->setParameterValue(QStringLiteral("STT"), QString::number(view.listKey()));
        report->setParameterValue(QStringLiteral("MADV"), g.Key_MADNCurr.trimmed());
        report->setParameterValue(QStringLiteral("TENDV"), g.Key_TenDNCurr.trimmed());
        report->setParameterValue(QStringLiteral("TENHQ"), g.TenHQ.trimmed());
        report->setParameterValue(QStringLiteral("SoTN"), text(row->value(QStringLiteral("SoTN"))));
        report->setParameterValue(QStringLiteral("NgayTN"),
                                  received.isValid() ? received.toString(QStringLiteral("dd/MM/yyyy"))
                                                     : QString());
        frmViewReport *viewer = Forms::instance<frmViewReport>();
        viewer->crViewer->setReportSource(report);
        viewer->showForm();
        SetMouseDefault();
    } catch (const Error &error) {
        SetMouseDefault();
        ReportError(error, p.receiptLocation);
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(p.receiptLocation);
    }
}

void InBC(CatalogueListView &view)
{
    const CatalogueListKind &kind = view.kind();
    if (kind.list == CatalogueList::Norms) {
        return;
    }
    const ListPrints &p = prints(kind.list);
    if (view.isDataChanged()) {
        Dialogs::messageBox(QStringLiteral("D÷ liÖu ®· thay ®æi, h·y ghi l¹i th«ng tin tr\u00adíc khi in"),
                            MsgStyle::Information, CommonText::notice);
        return;
    }
    try {
        // A row whose unit the catalogue does not know is not listed.
        const QString sql
            = QStringLiteral("SELECT A.*, B.TEN_DVT FROM %1 A INNER JOIN SDVT B ON A.MA_DVT = B.MA_DVT "
                             "WHERE A.MA_DV = ? AND A.MA_HQ = ? AND A.%2 = ? ORDER BY A.%3")
                  .arg(kind.itemTable, kind.linkColumn, kind.itemKeyColumn);
        const auto &g = Global::state();
        const QVariantList params{g.Key_MADNCurr.trimmed(), g.MaHQ.trimmed(), view.listKey()};
        if (kind.list == CatalogueList::RawMaterials) {
            ThanhLyBC929::InBC929_06_SQL(sql, params);
        } else {
            ThanhLyBC929::InBC929_07_SQL(sql, params);
        }
    } catch (...) {
        ReportCurrentError(p.itemsLocation);
    }
}

void SPXuatKhauIN(CatalogueListView &view)
{
    if (view.kind().list != CatalogueList::Norms) {
        return;
    }
    try {
        frmSPXuatKhauIN *w = Forms::instance<frmSPXuatKhauIN>();
        w->objForm->InitListSPChecked(view.itemsClone());
        w->showForm();
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError();
    }
}

void KhaiBaoByExcel(CatalogueListView &view)
{
    const CatalogueListKind &kind = view.kind();
    if (kind.list == CatalogueList::Norms) {
        NormPrint::KhaiBaoByExcel(view.listKey());
        return;
    }
    const RecordsetPtr items = view.itemsClone();
    if (!items || items->recordCount() == 0) {
        return;
    }
    const ListPrints &p = prints(kind.list);
    RunWorkbookOutput(QString(), [&](WorkbookApplication &excel) { writeItems(p, kind, *items, excel); });
}

void InExcelMauDN(CatalogueListView &view)
{
    if (view.kind().list == CatalogueList::Norms) {
        NormPrint::InExcelMauDN(view.listKey());
    }
}

} // namespace CatalogueListPrints
