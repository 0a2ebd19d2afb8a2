#include "clsKhachHangDetailForm.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "frmKhachHangDetail.h"
#include "frmKhachHangList.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StandardMessages.h"

#include "common/core/constants.h"
#include "platform/widgets/VnText.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>

namespace {

frmKhachHangDetail *form()
{
    return Forms::instance<frmKhachHangDetail>();
}

} // namespace

clsKhachHangDetailForm::clsKhachHangDetailForm()
    : FormController(QStringLiteral("clsKhachHangDetailForm"))
{}

void clsKhachHangDetailForm::InitForm()
{
    initOnce([this] {
        if (Key_MaDNUser.isEmpty()) {
            InitNew();
        } else {
            LoadData();
        }
    });
}

void clsKhachHangDetailForm::InitNew()
{
    guarded(location("Sub", "InitNew()"), [&] {
        Key_MaDNUser.clear();
        frmKhachHangDetail *w = form();
        for (QLineEdit *box : {w->txtMaDN(), w->txtTenDN(), w->txtDCDN(), w->txtDT()}) {
            box->clear();
        }
        m_changed = false;
        SetButton_New();
    });
}

void clsKhachHangDetailForm::LoadData()
{
    guarded(location("Sub", "LoadData()"), [&] {
        frmKhachHangDetail *w = form();
        m_sql = QStringLiteral("Select Ma_DN From SYSDNUSER Where Ma_DN = ?");
        RecordsetPtr rs = OpenRsRoot(m_sql, {Key_MaDNUser});
        if (!rs) {
            return;
        }
        rs->moveFirst();
        VnText::setText(w->txtMaDN(), checkNull(rs->value(QStringLiteral("Ma_DN"))));
        setSavedState();
        m_sql = QStringLiteral("Select TEN_DV, DiaChi, DienThoai From SDONVI Where Ma_DV = ?");
        m_rsLookup = OpenRsRoot(m_sql, {Key_MaDNUser});
        showCatalogueRow();
        m_rsLookup.reset();
    });
}

void clsKhachHangDetailForm::LoadForm()
{
    prepareWindow(form());
}

void clsKhachHangDetailForm::CloseForm()
{
    guarded(location("Function", "CloseForm()"), [&] { form()->close(); });
}

void clsKhachHangDetailForm::Xoa() {}

void clsKhachHangDetailForm::ChangeMa()
{
    // A code typed for a new served enterprise is a change not saved yet.
    if (Key_MaDNUser.isEmpty()) {
        DataChange();
    }
}

bool clsKhachHangDetailForm::checkCode(const QString &code)
{
    frmKhachHangDetail *w = form();
    m_sql = QStringLiteral("Select Ma_DN From SYSDNUSER Where Ma_DN = ?");
    m_rsLookup = OpenRsRoot(m_sql, {code});
    if (!m_rsLookup) {
        return false;
    }
    if (m_rsLookup->recordCount() > 0) {
        m_rsLookup.reset();
        StandardMessages::notice(QStringLiteral("M· doanh nghiÖp ®· ®¨ng ký"));
        w->txtMaDN()->setFocus();
        return false;
    }
    m_sql = QStringLiteral("Select TEN_DV, DiaChi, DienThoai From SDONVI Where Ma_DV = ?");
    m_rsLookup = OpenRsRoot(m_sql, {code});
    if (!m_rsLookup) {
        return false;
    }
    if (m_rsLookup->recordCount() == 0) {
        m_rsLookup.reset();
        StandardMessages::notice(QStringLiteral("M· doanh nghiÖp kh«ng tån t¹i"));
        w->txtMaDN()->setFocus();
        return false;
    }
    return true;
}

void clsKhachHangDetailForm::showCatalogueRow()
{
    if (!m_rsLookup || m_rsLookup->recordCount() == 0) {
        return;
    }
    frmKhachHangDetail *w = form();
    m_rsLookup->moveFirst();
    VnText::setText(w->txtTenDN(), checkNull(m_rsLookup->value(QStringLiteral("TEN_DV"))));
    VnText::setText(w->txtDCDN(), checkNull(m_rsLookup->value(QStringLiteral("DiaChi"))));
    VnText::setText(w->txtDT(), checkNull(m_rsLookup->value(QStringLiteral("DienThoai"))));
}

void clsKhachHangDetailForm::AddDNByMa()
{
    guarded(location("Function", "AddDNByMa()"), [&] {
        // The code as it will be stored: " ABC " and "ABC" are one enterprise.
        const QString code = VnText::text(form()->txtMaDN()).trimmed();
        if (code.isEmpty()) {
            return;
        }
        if (checkCode(code)) {
            showCatalogueRow();
        }
        m_rsLookup.reset();
    });
}

bool clsKhachHangDetailForm::SaveTN()
{
    try {
        const QString code = VnText::text(form()->txtMaDN()).trimmed();
        if (code.isEmpty()) {
            return false;
        }
        if (!checkCode(code)) {
            return false;
        }
        m_rsLookup.reset();
        // The table's key refuses a code another workstation added in the meantime.
        m_sql = QStringLiteral("Insert Into SYSDNUSER (Ma_DN, DateReg) Values (?, ?)");
        if (!ExecuteSQLRoot(m_sql, {code, QDate::currentDate()})) {
            return false;
        }
        Key_MaDNUser = code;
        VnText::setText(form()->txtMaDN(), code);
        setSavedState();
        m_changed = false;
        Forms::instance<frmKhachHangList>()->objForm->LoadData();
        StandardMessages::notice(CommonText::saved);
        return true;
    } catch (...) {
        ReportCurrentError(location("Sub", "SaveTN()"));
        return false;
    }
}

void clsKhachHangDetailForm::SetButton_New()
{
    guarded(location("Sub", "SetButton_New()"), [&] {
        frmKhachHangDetail *w = form();
        w->txtMaDN()->setReadOnly(false);
        w->cmdThemDNTheoMa()->setVisible(true);
        w->cmdGhiTN()->setEnabled(true);
    });
}

void clsKhachHangDetailForm::setSavedState()
{
    frmKhachHangDetail *w = form();
    w->txtMaDN()->setReadOnly(true);
    w->cmdThemDNTheoMa()->setVisible(false);
    w->cmdGhiTN()->setEnabled(false);
}
