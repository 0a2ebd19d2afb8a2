#include "clsQuaTrinhDCForm.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/GetDetailByKeyPro.h"
#include "common/Global.h"
#include "common/core/GlobalState.h"
#include "declarations/forms/frmToKhaiNhap.h"
#include "frmDieuChinhThue.h"
#include "frmQuaTrinhDC.h"
#include "platform/core/Error.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

frmQuaTrinhDC *form()
{
    return Forms::instance<frmQuaTrinhDC>();
}

} // namespace

clsQuaTrinhDCForm::clsQuaTrinhDCForm()
    : FormController(QStringLiteral("clsQuaTrinhDCForm"))
{}

clsQuaTrinhDCForm::~clsQuaTrinhDCForm() = default;

void clsQuaTrinhDCForm::LoadForm()
{
    guarded(location("Sub", "LoadForm()"), [&] {
        prepareWindow(form());
        m_loaded = false;
    });
}

void clsQuaTrinhDCForm::InitForm()
{
    guarded(location("Sub", "InitForm()"), [&] {
        // Nothing sets the flag: every return from the editor shows the list as stored.
        if (!m_loaded) {
            SetMouseDefault();
            LoadQuaTrinhDC();
        }
    });
}

void clsQuaTrinhDCForm::UbcFetch_Hang(const QVariant &, int, QVariant &) {}

bool clsQuaTrinhDCForm::IsQuaTrinhDCValid()
{
    return true;
}

bool clsQuaTrinhDCForm::IsValidHang()
{
    return true;
}

bool clsQuaTrinhDCForm::IsValidMA_NPL(const QString &code)
{
    try {
        const RecordsetPtr rs = Recordset::open(
            gConn(),
            QStringLiteral("SELECT MA_NPL FROM SNPL WHERE MA_DV = ? AND TrangThai = 2 AND MA_NPL = ?"),
            {Global::state().Key_MADNCurr, code.trimmed()});
        return rs->recordCount() > 0;
    } catch (...) {
        ReportCurrentError(location("Sub", "IsValidMA_NPL()"));
        return false;
    }
}

bool clsQuaTrinhDCForm::SaveQuaTrinhDC()
{
    try {
        if (!IsQuaTrinhDCValid() || !IsValidHang()) {
            return false;
        }
        if (Key_XorN == QLatin1String("N")) {
            if (frmToKhaiNhap *declaration = Forms::existing<frmToKhaiNhap>()) {
                declaration->objForm->TTTK = QStringLiteral("S");
                declaration->objForm->SetTTForm();
            }
        }
        StandardMessages::notice(QStringLiteral("§· ghi xong"));
        return true;
    } catch (...) {
        ReportCurrentError(location("Function", "SaveQuaTrinhDC()"));
        return false;
    }
}

void clsQuaTrinhDCForm::LoadQuaTrinhDC()
{
    try {
        frmQuaTrinhDC *w = form();
        const RecordsetPtr declaration = Recordset::open(
            gConn(),
            QStringLiteral(
                "SELECT TTTK, SoTK, NamDK, MA_HQ, Ma_LH, Ngay_DK FROM DToKhaiMD WHERE _DToKhaiMDID = ?"),
            {key_ToKhaiID});
        if (declaration->recordCount() == 0) {
            throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("clsQuaTrinhDCForm"),
                        QStringLiteral("Kh«ng t×m thÊy tê khai cã sè thø tù ")
                            + QString::number(key_ToKhaiID));
        }
        const auto text = [&declaration](const char *field) {
            const QVariant v = declaration->value(QString::fromLatin1(field));
            return v.isNull() ? QString() : v.toString();
        };
        m_SoTK = text("SoTK");
        m_NamDK = text("NamDK");
        m_MaHQ = text("MA_HQ");
        m_MaLH = text("Ma_LH");
        VnText::setText(w->txtSoTK(), m_SoTK);
        w->txtNgayDK()->setValue(declaration->value(QStringLiteral("Ngay_DK")));
        VnText::setText(w->txtTenDVHQ(), GetTenHQByMa(m_MaHQ));
        LoadLanDClist();
        SetMouseDefault();
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("Sub", "LoadQuaTrinhDC()"));
    }
}

void clsQuaTrinhDCForm::LoadLanDClist()
{
    frmQuaTrinhDC *w = form();
    m_sets = Recordset::open(
        gConn(),
        QStringLiteral("SELECT * FROM DDIEUCHINH WHERE SOTK = ? AND MA_LH = ? AND MA_HQ = ? "
                       "AND NAMDK = ? AND LAN_DC <> 0 ORDER BY LAN_DC"),
        {m_SoTK.toInt(), m_MaLH, m_MaHQ, m_NamDK.toInt()});
    const bool hasSets = m_sets->recordCount() >= 1;
    w->cmdSuaDC()->setEnabled(hasSets);
    w->cmdThemDCmoi()->setEnabled(true);
    w->grdDC()->setRecordset(m_sets);
}

void clsQuaTrinhDCForm::openEditor(const QString &mode)
{
    SetMouseWait();
    frmDieuChinhThue *editor = Forms::instance<frmDieuChinhThue>();
    clsDieuChinhThueForm &c = editor->objForm.get();
    c.TT = mode;
    c.Key_XorN = QStringLiteral("N");
    c.key_ToKhaiID = key_ToKhaiID;
    // The editor tells the declaration window of a store only when it came from there.
    c.from = from;
    editor->showModal();
}

void clsQuaTrinhDCForm::ThemDCMoi()
{
    openEditor(QStringLiteral("New"));
}

void clsQuaTrinhDCForm::SuaDC()
{
    openEditor(QStringLiteral("Update"));
}

void clsQuaTrinhDCForm::CloseForm()
{
    guarded(location("Sub", "CloseForm()"), [&] { form()->close(); });
}

bool clsQuaTrinhDCForm::IsPassDataChanged()
{
    return true;
}
