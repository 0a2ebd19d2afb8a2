#include "clsKhachHangListForm.h"

#include "common/Convert2Unicode.h"
#include "common/ErrorReport.h"
#include "common/TablePro.h"
#include "common/WorkbookOutput.h"
#include "frmKhachHangDetail.h"
#include "frmKhachHangList.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

#include "common/core/constants.h"

namespace {

frmKhachHangList *form()
{
    return Forms::instance<frmKhachHangList>();
}

} // namespace

clsKhachHangListForm::clsKhachHangListForm()
    : FormController(QStringLiteral("clsKhachHangListForm"))
{}

void clsKhachHangListForm::InitForm()
{
    initOnce([this] { LoadData(); });
}

void clsKhachHangListForm::LoadData()
{
    guarded(location("Sub", "LoadData()"), [&] {
        m_sql = QStringLiteral("Select SYSDNUSER.MA_DN, SDONVI.TEN_DV From SYSDNUSER, SDONVI "
                               "Where SYSDNUSER.MA_DN = SDONVI.Ma_DV");
        m_rsList = OpenRsRoot(m_sql);
        form()->grdKhachHang()->setRecordset(m_rsList);
    });
}

bool clsKhachHangListForm::SaveData()
{
    try {
        if (!form()->grdKhachHang()->commitPendingEdit()) {
            return false;
        }
        if (m_rsList && m_rsList->hasPendingChanges()) {
            m_rsList->updateBatch();
        }
        StandardMessages::notice(CommonText::saved);
        return true;
    } catch (...) {
        ReportCurrentError(location("Sub", "SaveData()"));
        return false;
    }
}

void clsKhachHangListForm::LoadForm()
{
    prepareWindow(form());
}

void clsKhachHangListForm::UbcFetch(const QVariant &bookmark, int column, QVariant &value)
{
    guarded(location("Sub", "UbcFetch"), [&] { numberRow(m_rsList, bookmark, column, value); });
}

void clsKhachHangListForm::CloseForm()
{
    guarded(location("Function", "CloseForm()"), [&] { form()->close(); });
}

void clsKhachHangListForm::AddNew()
{
    guarded(location("Function", "AddNew()"), [&] {
        frmKhachHangDetail *detail = Forms::instance<frmKhachHangDetail>();
        detail->objForm->Key_MaDNUser.clear();
        openModal(detail);
    });
}

void clsKhachHangListForm::Detail()
{
    guarded(location("Function", "Detail()"), [&] {
        if (!hasCurrentRow(m_rsList)) {
            return;
        }
        frmKhachHangDetail *detail = Forms::instance<frmKhachHangDetail>();
        detail->objForm->Key_MaDNUser = m_rsList->value(QStringLiteral("MA_DN")).toString();
        openModal(detail);
    });
}

void clsKhachHangListForm::BaoCao()
{
    if (!m_rsList || m_rsList->recordCount() == 0) {
        return;
    }
    RunWorkbookOutput(location("Function", "BaoCao()"), [this](WorkbookApplication &excel) {
        Workbook &book = excel.Workbooks().Add();
        WorkbookSheet &sheet = book.Worksheets(1);
        sheet.setName(QStringLiteral("Bao cao DN SXXK"));
        sheet.Range(QStringLiteral("A1:D1")).Font().setBold(true);
        sheet.Range(QStringLiteral("A1")).setValue(TCVN3ToUnicode(QStringLiteral("STT")));
        sheet.Range(QStringLiteral("B1")).setValue(TCVN3ToUnicode(QStringLiteral("M\u00b7 DN")));
        sheet.Range(QStringLiteral("C1")).setValue(TCVN3ToUnicode(QStringLiteral("T\u00aan DN")));
        // Walk a clone so the grid keeps its current row.
        RecordsetPtr rows = m_rsList->clone();
        qint32 n = 0;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            ++n;
            sheet.Cells(n + 1, 1).setValue(n);
            // Codes stay text: leading zeros are kept.
            WorkbookRange code = sheet.Cells(n + 1, 2);
            code.setNumberFormat(QStringLiteral("@"));
            code.setValue(rows->value(QStringLiteral("MA_DN")));
            sheet.Cells(n + 1, 3).setValue(TCVN3ToUnicode(rows->value(QStringLiteral("TEN_DV")).toString()));
        }
        sheet.Columns(QStringLiteral("A:C")).AutoFit();
        excel.setVisible(true);
    });
}
