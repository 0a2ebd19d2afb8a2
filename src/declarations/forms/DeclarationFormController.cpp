#include "DeclarationFormController.h"

#include "DeclarationFormExchange.h"
#include "DeclarationFormWindow.h"
#include "DeclarationGoodsLines.h"
#include "DeclarationHeaderFields.h"
#include "DeclarationLinks.h"
#include "DeclarationStorage.h"
#include "DeclarationTaxes.h"
#include "ImportDeclarationValues.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "exchange/frmImageCT.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/GrowingTextBox.h"
#include "platform/forms/NumberInput.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <optional>

namespace {

const QString kCR = QStringLiteral("\r");

QString s(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

DeclarationFormController::DeclarationFormController(QString className, const DeclarationDirection &direction)
    : FormController(std::move(className))
    , m_direction(direction)
    , m_header(std::make_unique<DeclarationHeaderFields>(*this))
    , m_goods(std::make_unique<DeclarationGoodsLines>(*this))
    , m_taxes(std::make_unique<DeclarationTaxes>(*this))
    , m_storage(std::make_unique<DeclarationStorage>(*this))
    , m_exchange(std::make_unique<DeclarationFormExchange>(*this))
{}

DeclarationFormController::~DeclarationFormController() = default;

QString DeclarationFormController::enterprise() const
{
    return Global::state().Key_MADNCurr.trimmed();
}

QString DeclarationFormController::office() const
{
    return Global::state().MaHQ;
}

const QStringList &DeclarationFormController::attachedDocumentColumns()
{
    static const QStringList columns{
        QStringLiteral("_CT_HDTM_BC"),   QStringLiteral("_CT_HDTM_BS"),  QStringLiteral("_CT_HDonTM_BC"),
        QStringLiteral("_CT_HDonTM_BS"), QStringLiteral("_CT_BK_BC"),    QStringLiteral("_CT_BK_BS"),
        QStringLiteral("_CT_VD_BC"),     QStringLiteral("_CT_VD_BS"),    QStringLiteral("_CT_Them1_Ten"),
        QStringLiteral("_CT_Them1_BC"),  QStringLiteral("_CT_Them1_BS"), QStringLiteral("_CT_Them2_Ten"),
        QStringLiteral("_CT_Them2_BC"),  QStringLiteral("_CT_Them2_BS"), QStringLiteral("_CT_Them3_Ten"),
        QStringLiteral("_CT_Them3_BC"),  QStringLiteral("_CT_Them3_BS")};
    return columns;
}

clsToKhaiPro &DeclarationFormController::stages()
{
    if (!m_stages) {
        m_stages = std::make_unique<clsToKhaiPro>();
    }
    return *m_stages;
}

// --- Set-up and lists ------------------------------------------------------------------------

void DeclarationFormController::loadFormCommon()
{
    DeclarationFormWindow *w = form();
    prepareWindow(w);
    w->tabs()->setCurrentIndex(0);
    isActived = false;
    m_editMode = false;
    key_ToKhaiID = 0;
    TTTK = QStringLiteral("N");
    isDataChanged = false;
    m_exchange->setWaiting(QString());
    m_header->ClearCTKT();
    clearFields();
    LoadDanhMuc();
}

void DeclarationFormController::clearFields()
{
    DeclarationFormWindow *w = form();
    m_loading = true;
    for (QWidget *box : std::initializer_list<QWidget *>{
             w->txtMa_HQ,          w->txtSoTK,           w->txtSoTT,      w->txt_SoTN,   w->txtSoHSTK,
             w->txtSO_PLTK,        w->txtMA_DV,          w->txtTEN_DV_L1, w->txtTENCH,   w->txtDV_DT,
             w->txtDV_DT_L2,       w->txtMA_DVUT,        w->txtTEN_DVUT,  w->txtMA_DVKT, w->txtTEN_DVKT,
             w->txtMA_LH,          w->txtSO_GP,          w->txtSO_HD,     w->txtNUOC_XK, w->txtMa_CK,
             w->txtTenDKGH,        w->txtMA_NT,          w->txtTYGIA_VND, w->txtGIAYTO,  w->txtSO_KIEN,
             w->txtSO_CONTAINER20, w->txtSO_CONTAINER40, w->txtPhiVC,     w->txtPhiBH,   w->txtTTTKstring}) {
        w->setText(box, QString());
    }
    // The totals are text boxes on one window and number boxes on the other.
    const DeclarationFormWindow::TotalBoxes totals = w->totalBoxes();
    for (QWidget *box : {totals.quantity, totals.declared, totals.taxable}) {
        showTotal(box, QString());
    }
    for (DateInput *date :
         {w->txtNgay_DK, w->txt_NgayTN, w->txtNGAY_GP, w->txtNGAY_HHGP, w->txtNGAY_HD, w->txtNGAY_HHHD}) {
        date->setValue(QVariant());
    }
    for (NumberInput *number : {w->txtTR_LUONG_Gross, w->txtTR_LUONG_Net}) {
        number->setValue(QVariant());
    }
    m_header->clearLists();
    w->grdHangKB()->setRecordset(nullptr);
    oRsDHangMDDK.reset();
    m_loading = false;
}

void DeclarationFormController::showTotal(QWidget *box, const QString &text)
{
    if (auto *n = qobject_cast<NumberInput *>(box)) {
        n->setValue(text.isEmpty() ? QVariant()
                                   : QVariant(ImportDeclarationValues::number(text).value_or(0)));
    } else {
        form()->setText(box, text);
    }
}

void DeclarationFormController::LoadDanhMuc()
{
    m_header->loadLists();
    m_goods->loadLists();
}

void DeclarationFormController::setDefaultHeader()
{
    DeclarationFormWindow *w = form();
    const GlobalState &g = Global::state();
    const QString crlf = QStringLiteral("\r\n");
    w->tabs()->setCurrentIndex(0);
    w->setText(w->txtMA_DV, g.Key_MADNCurr);
    w->setText(w->txtTEN_DV_L1, g.Key_TenDNCurr + crlf + g.DiaChiDNGCCurr + crlf + g.DTFAXDNGCCurr);
    if (g.Key_MADN != g.Key_MADNCurr) {
        if (g.LaDaiLy == QLatin1String("1")) {
            w->setText(w->txtMA_DVKT, g.Key_MADN);
            w->setText(w->txtTEN_DVKT, g.Key_TenDN);
        }
    } else {
        w->setText(w->txtMA_DV, g.Key_MADN);
        w->setText(w->txtTEN_DV_L1, g.Key_TenDN + crlf + g.DiaChiDNGCCurr + crlf + g.DTFAXDNGCCurr);
    }
    MA_HQ_Init(office());
    if (w->text(w->txtMA_LH).isEmpty()) {
        MA_LH_Init(m_direction.defaultType);
    }
}

void DeclarationFormController::initFormCommon(const std::function<void()> &defaults)
{
    if (isActived) {
        return;
    }
    try {
        defaults();
        LoadHangDK();
        SetTTForm();
        isActived = true;
        if (TTTK == QLatin1String("N") && key_ToKhaiID == 0) {
            loadProfile();
        }
        isDataChanged = false;
        m_initialised = true;
        SetTTForm();
        SetMouseDefault();
    } catch (...) {
        isActived = false;
        SetMouseDefault();
        ReportCurrentError(location("Sub", "InitForm()"));
    }
}

void DeclarationFormController::DataChange()
{
    if (m_loading) {
        return;
    }
    if (TTTK == QLatin1String("N") || m_editMode) {
        isDataChanged = true;
    }
    SetTTForm();
}

// --- Loading a stored declaration ------------------------------------------------------------

bool DeclarationFormController::loadDeclaration(qint32 key, const char *member)
{
    try {
        SetMouseWait();
        m_sql = QStringLiteral("SELECT * FROM DTOKHAIMD WHERE _DToKhaiMDID = ? AND MA_DV = ? AND _XorN = ?");
        const RecordsetPtr row = OpenRs(m_sql, {key, enterprise(), m_direction.XorN});
        if (!row) {
            SetMouseDefault();
            return false;
        }
        if (row->recordCount() == 0) {
            SetMouseDefault();
            StandardMessages::notice(QStringLiteral("Kh«ng t×m thÊy tê khai cã sè thø tù ")
                                     + QString::number(key) + QStringLiteral(" cña doanh nghiÖp ")
                                     + enterprise());
            return false;
        }
        row->moveFirst();
        // Every value the window cannot go without is checked before anything is shown, so a
        // declaration that cannot be shown leaves the one shown before untouched.
        for (const QString &column : m_direction.requiredColumns) {
            if (row->isNull(column)) {
                SetMouseDefault();
                StandardMessages::notice(QStringLiteral("Tê khai kh«ng më ®­îc: cét ") + column
                                         + QStringLiteral(" ch­a cã gi¸ trÞ."));
                return false;
            }
        }
        m_sql = QStringLiteral("SELECT SUM(LUONG) AS TongLuong FROM DHANGMDDK WHERE _DToKhaiMDID = ?");
        const RecordsetPtr sum = OpenRs(m_sql, {key});
        m_sql = QStringLiteral("SELECT * FROM DHANGMDDK WHERE _DToKhaiMDID = ? ORDER BY DHangMDDKID");
        const RecordsetPtr lines = OpenRs(m_sql, {key});
        if (!sum || !lines) {
            SetMouseDefault();
            return false;
        }

        DeclarationFormWindow *w = form();
        m_loading = true;
        clearFields();
        m_loading = true;
        key_ToKhaiID = key;
        m_header->ClearCTKT();
        const auto setText
            = [&](QWidget *box, const char *column) { w->setText(box, textOf(row->value(s(column)))); };
        const auto setDate
            = [&](DateInput *box, const char *column) { box->setValue(row->value(s(column))); };
        MA_HQ_Init(row->value(QStringLiteral("MA_HQ")).toString());
        setText(w->txtSoTK, "SoTK");
        setDate(w->txtNgay_DK, "NGAY_DK");
        setText(w->txtSO_PLTK, "SO_PLTK");
        w->setText(w->txtSoTT, QString::number(key));
        setText(w->txt_SoTN, "_SoTN");
        setDate(w->txt_NgayTN, "_NgayTN");
        w->setText(w->txtMA_DV, row->value(QStringLiteral("MA_DV")).toString());
        setText(w->txtTEN_DV_L1, "_Ten_DV_L1");
        setText(w->txtTENCH, "TENCH");
        w->setText(w->txtDV_DT, row->value(QStringLiteral("DV_DT")).toString());
        setText(w->txtDV_DT_L2, "_DV_DT_L2");
        setText(w->txtMA_DVUT, "MA_DVUT");
        setText(w->txtTEN_DVUT, "_TEN_DVUT");
        setText(w->txtMA_DVKT, "MA_DVKT");
        setText(w->txtTEN_DVKT, "_Ten_DVKT");
        MA_LH_Init(row->value(QStringLiteral("MA_LH")).toString());
        setText(w->txtSO_GP, "SO_GP");
        setDate(w->txtNGAY_GP, "Ngay_GP");
        setDate(w->txtNGAY_HHGP, "Ngay_HHGP");
        setText(w->txtSO_HD, "SO_HD");
        setDate(w->txtNGAY_HD, "Ngay_HD");
        setDate(w->txtNGAY_HHHD, "NGAY_HHHD");
        SCUAKHAU_Init(row->value(QStringLiteral("MA_CK")).toString());
        SDKGH_Init(row->value(QStringLiteral("MA_GH")).toString());
        SNGTE_Init(row->value(QStringLiteral("MA_NT")).toString());
        w->setText(w->txtTYGIA_VND, row->value(QStringLiteral("TYGIA_VND")).toString());
        SPTTT_Init(row->value(QStringLiteral("MA_PTTT")).toString());
        setText(w->txtGIAYTO, "GIAYTO");
        setText(w->txtSO_KIEN, "SO_KIEN");
        w->txtTR_LUONG_Gross->setValue(row->value(QStringLiteral("TR_LUONG")));
        w->txtTR_LUONG_Net->setValue(row->value(QStringLiteral("_TR_LUONG_Net")));
        setText(w->txtSO_CONTAINER20, "SO_CONTAINER");
        setText(w->txtSO_CONTAINER40, "SO_CONTAINER40");
        setText(w->txtPhiBH, "Phi_BH");
        setText(w->txtPhiVC, "Phi_VC");
        const DeclarationFormWindow::TotalBoxes totals = w->totalBoxes();
        showTotal(totals.declared, textOf(row->value(QStringLiteral("TongTGKB"))));
        showTotal(totals.taxable, textOf(row->value(QStringLiteral("TongTGTT"))));
        sum->moveFirst();
        const QVariant total = sum->eof() ? QVariant() : sum->value(0);
        showTotal(totals.quantity, total.isNull() ? QString() : numberText(total.toDouble()));
        m_header->readDocuments(*row);
        TTTK = row->value(QStringLiteral("TTTK")).toString();
        m_exchange->setWaiting(textOf(row->value(QStringLiteral("KDT_WAITING"))));
        setText(w->txtSoHSTK, "SoHSTK");
        setText(w->txtTenDKGH, "TenDKGH");
        showHeader(*row);
        m_headerAsRead = m_storage->headerAsRead(*row);
        oRsDHangMDDK = lines;
        w->grdHangKB()->setRecordset(oRsDHangMDDK);
        m_loading = false;
        m_editMode = false;
        isDataChanged = false;
        isActived = true;
        m_initialised = true;
        SetTTForm();
        SetMouseDefault();
        return true;
    } catch (...) {
        m_loading = false;
        SetMouseDefault();
        ReportCurrentError(location("Sub", member));
        return false;
    }
}

// --- Storing ---------------------------------------------------------------------------------

void DeclarationFormController::stampLine(Recordset &, const QVariant &) {}

QStringList DeclarationFormController::stampedFields() const
{
    return {QStringLiteral("_DToKhaiMDID"), QStringLiteral("MA_PHU"), QStringLiteral("SOTK"),
            QStringLiteral("NAMDK"),        QStringLiteral("MA_HQ"),  QStringLiteral("MA_LH")};
}

bool DeclarationFormController::saveDeclaration(const char *member)
{
    DeclarationFormWindow *w = form();
    try {
        if (!w->grdHangKB()->commitPendingEdit()) {
            return false;
        }
        if (!stages().IsAllowUpdate(key_ToKhaiID)) {
            return false;
        }
        if (!checkAndCompute()) {
            SetMouseDefault();
            return false;
        }
        SetMouseWait();
        if (!store()) {
            SetMouseDefault();
            return false;
        }
        LoadHangDK();
        isDataChanged = false;
        SetTTForm();
        SetMouseDefault();
        if (key_ToKhaiID > 0) {
            StandardMessages::notice(CommonText::saved);
        }
        return true;
    } catch (...) {
        m_loading = false;
        SetMouseDefault();
        ReportCurrentError(location("Function", member));
        return false;
    }
}

// --- States and commands ---------------------------------------------------------------------

void DeclarationFormController::applyGoodsLock(bool) {}

void DeclarationFormController::SetTTForm()
{
    DeclarationFormWindow *w = form();
    DeclarationStateRules::StateInput input;
    input.TTTK = TTTK;
    input.key_ToKhaiID = key_ToKhaiID;
    input.isDataChanged = isDataChanged;
    input.isEditMode = m_editMode;
    input.sKDT_WAITING = m_exchange->waiting();
    input.programEditMode = Global::state().EditMode;
    input.sTTTKText = m_stateText;
    const DeclarationStateRules::FormStates &states = *m_direction.states;
    const DeclarationStateRules::StateView view = DeclarationStateRules::SetTTForm(states, input);
    // The document files may be changed while the declaration may still be declared.
    m_declareAllowed = view.enabledOf(QStringLiteral("cmdKhaiBao")).value_or(false);
    for (const auto &[control, enabled] : view.enabled) {
        if (control == states.resultPage) {
            w->tabs()->setTabEnabled(2, enabled);
        } else {
            w->control(control)->setEnabled(enabled);
        }
    }
    m_stateText = view.sTTTKText;
    VnText::setText(w->labTrangThai(), m_stateText);
    m_loading = true;
    const bool wasChanged = isDataChanged;
    w->setText(w->txtTTTKstring, m_stateText);
    isDataChanged = wasChanged;
    m_loading = false;
    if (view.goodsEditable) {
        w->grdHangKB()->setAllowUpdate(*view.goodsEditable);
        w->grdHangKB()->setAllowAddNew(*view.goodsEditable);
        applyGoodsLock(*view.goodsEditable);
    }
    w->txtMA_LH->setReadOnly(view.declarationTypeLocked);
    w->cmbLHINHMD->setEnabled(!view.declarationTypeLocked);
    // Windows of other subsystems stay out of reach until they are part of the program.
    const DeclarationLinks &links = *m_direction.links;
    for (const QString &control : links.linkedControls()) {
        if (!links.has(links.linkOf(control))) {
            w->control(control)->setEnabled(false);
        }
    }
}

bool DeclarationFormController::IsPassDataChanged()
{
    try {
        return StandardMessages::confirmClose(isDataChanged, [this] { return save(); });
    } catch (...) {
        ReportCurrentError(location("Sub", "IsPassDataChanged()"));
        return false;
    }
}

void DeclarationFormController::CloseForm()
{
    guarded(location("Sub", "CloseForm()"), [&] {
        if (!IsPassDataChanged()) {
            return;
        }
        key_ToKhaiID = 0;
        isDataChanged = false;
        forgetDeclaration();
        form()->close();
    });
}

void DeclarationFormController::reloadNew()
{
    DeclarationFormWindow *w = form();
    w->close();
    w->showForm();
}

void DeclarationFormController::ToKhaiMoi()
{
    guarded(location("Sub", "ToKhaiMoi()"), [&] {
        if (!IsPassDataChanged()) {
            return;
        }
        isDataChanged = false;
        reloadNew();
    });
}

void DeclarationFormController::TimToKhai()
{
    guarded(location("Sub", "TimToKhai()"), [&] {
        if (!IsPassDataChanged()) {
            return;
        }
        m_direction.links->run(QStringLiteral("frmFindTK2002"), *this);
    });
}

void DeclarationFormController::ThamGiaThanhLy()
{
    guarded(location("Sub", "ThamGiaThanhLy()"), [&] {
        if (key_ToKhaiID <= 0) {
            return;
        }
        m_direction.links->run(QStringLiteral("frmThanhLyListToKhai"), *this);
    });
}

bool DeclarationFormController::isStoredForWorkbook()
{
    if (key_ToKhaiID > 0) {
        return true;
    }
    StandardMessages::notice(
        QStringLiteral("Tê khai ch\u00ada ®\u00adîc ghi. B¹n h·y ghi tê khai tr\u00adíc khi "
                       "xuÊt ra EXCEL."));
    return false;
}

void DeclarationFormController::InToKhai()
{
    guarded(location("Sub", "InToKhai()"), [&] {
        if (IsPassDataChanged()) {
            StandardMessages::notice(QStringLiteral("In tê khai"));
        }
    });
}

void DeclarationFormController::openLink(const QString &control)
{
    guarded(location("Sub", "openLink()"),
            [&] { m_direction.links->run(m_direction.links->linkOf(control), *this); });
}

void DeclarationFormController::runLink(const QString &name)
{
    guarded(location("Sub", "runLink()"), [&] { m_direction.links->run(name, *this); });
}

void DeclarationFormController::SuaToKhai()
{
    guarded(location("Sub", "SuaToKhai()"), [&] {
        const QString question = QStringLiteral("B¹n cã ch¾c ch¾n muèn söa tê khai nµy kh«ng?") + kCR
                                 + QStringLiteral("Chän [Yes] §Ó söa") + kCR
                                 + QStringLiteral("Chän [No] Kh«ng söa.");
        if (Dialogs::messageBox(question, MsgStyle::YesNo + MsgStyle::Information, CommonText::notice)
            == MsgResult::No) {
            return;
        }
        m_editMode = true;
        SetTTForm();
        StandardMessages::notice(QStringLiteral("Tê khai ®· chuyÓn sang chÕ ®é söa"));
    });
}

bool DeclarationFormController::XoaToKhai()
{
    try {
        if (!stages().IsAllowDelete(key_ToKhaiID)) {
            return false;
        }
        const QString question = QStringLiteral("B¹n cã ch¾c ch¾n muèn xo¸ tê khai nµy kh«ng?") + kCR
                                 + QStringLiteral("Chän [Yes] §Ó xo¸") + kCR
                                 + QStringLiteral("Chän [No] Kh«ng xo¸.");
        if (Dialogs::messageBox(question, MsgStyle::YesNo + MsgStyle::Exclamation, CommonText::notice)
            != MsgResult::Yes) {
            return false;
        }
        if (!deleteStored(key_ToKhaiID)) {
            StandardMessages::notice(QStringLiteral("Kh«ng t×m thÊy tê khai ®Ó xo¸."));
            return false;
        }
        isDataChanged = false;
        reloadNew();
        return true;
    } catch (...) {
        ReportCurrentError(location("Sub", "XoaToKhai()"));
        return false;
    }
}

void DeclarationFormController::AttCT()
{
    guarded(location("Sub", "AttCT()"),
            [&] { frmImageCT::showForDeclaration(key_ToKhaiID, m_declareAllowed); });
}

QString DeclarationFormController::textOf(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

QString DeclarationFormController::numberText(double n)
{
    return QString::number(n, 'g', 15);
}

QHash<int, QString> DeclarationFormController::goodsGridFields(const QStringList &fromColumn19)
{
    return DeclarationTaxes::goodsGridFields(fromColumn19);
}

// --- The header's fields, documents and profile ------------------------------------------------

RecordsetPtr &DeclarationFormController::codeList(CodeField field)
{
    return m_header->codeList(field);
}

bool DeclarationFormController::initField(CodeField field, const QString &code)
{
    return m_header->initField(field, code);
}

void DeclarationFormController::CmbSLHINHMD_Close()
{
    m_header->CmbSLHINHMD_Close();
}
void DeclarationFormController::cmbSCUAKHAU_Close()
{
    m_header->cmbSCUAKHAU_Close();
}
void DeclarationFormController::cmbSNUOC_Close()
{
    m_header->cmbSNUOC_Close();
}
void DeclarationFormController::cmbSNGTE_Close()
{
    m_header->cmbSNGTE_Close();
}
void DeclarationFormController::CmbSHAIQUAN_Close()
{
    m_header->CmbSHAIQUAN_Close();
}
void DeclarationFormController::MA_LH_LostFocus()
{
    m_header->MA_LH_LostFocus();
}
void DeclarationFormController::MA_LH_Init(const QString &code)
{
    m_header->MA_LH_Init(code);
}
void DeclarationFormController::MA_HQ_LostFocus()
{
    m_header->MA_HQ_LostFocus();
}
void DeclarationFormController::MA_HQ_Init(const QString &code)
{
    m_header->MA_HQ_Init(code);
}
void DeclarationFormController::Nuoc_XK_LostFocus()
{
    m_header->Nuoc_XK_LostFocus();
}
void DeclarationFormController::Nuoc_XK_Init(const QString &code)
{
    m_header->Nuoc_XK_Init(code);
}
void DeclarationFormController::SCUAKHAU_LostFocus()
{
    m_header->SCUAKHAU_LostFocus();
}
void DeclarationFormController::SCUAKHAU_Init(const QString &code)
{
    m_header->SCUAKHAU_Init(code);
}
void DeclarationFormController::SDKGH_Init(const QString &code)
{
    m_header->SDKGH_Init(code);
}
void DeclarationFormController::SNGTE_LostFocus()
{
    m_header->SNGTE_LostFocus();
}
void DeclarationFormController::SNGTE_Init(const QString &code)
{
    m_header->SNGTE_Init(code);
}
void DeclarationFormController::SPTTT_Init(const QString &code)
{
    m_header->SPTTT_Init(code);
}
void DeclarationFormController::SetChkLH(const QString &code)
{
    m_header->MA_LH_Init(code);
}
void DeclarationFormController::InitChkLH(const QString &code)
{
    m_header->InitChkLH(code);
}

void DeclarationFormController::partyLostFocus(const QLineEdit *codeBox, QWidget *nameBox)
{
    m_header->partyLostFocus(codeBox, nameBox);
}

QStringList DeclarationFormController::attachedDocuments() const
{
    return m_header->documents();
}
void DeclarationFormController::setAttachedDocuments(const QStringList &values)
{
    m_header->setDocuments(values);
}
void DeclarationFormController::CTKTOpen()
{
    m_header->CTKTOpen();
}
void DeclarationFormController::CTKTSave(const QStringList &values)
{
    m_header->CTKTSave(values);
}
void DeclarationFormController::loadProfile()
{
    m_header->loadProfile();
}

// --- Goods lines -----------------------------------------------------------------------------

void DeclarationFormController::LoadHangDK()
{
    m_goods->LoadHangDK();
}
void DeclarationFormController::InsertOneHangDK()
{
    m_goods->InsertOneHangDK();
}

void DeclarationFormController::UbcFetch_HangKB(const QVariant &Bookmark, int Col, QVariant &Value)
{
    m_goods->UbcFetch_HangKB(Bookmark, Col, Value);
}

void DeclarationFormController::NhapXuatXu(const QString &code)
{
    m_goods->NhapXuatXu(code);
}
bool DeclarationFormController::IsHS8()
{
    return m_goods->IsHS8();
}
void DeclarationFormController::DeleteOne()
{
    m_goods->DeleteOne();
}
void DeclarationFormController::DeleteAll()
{
    m_goods->DeleteAll();
}
void DeclarationFormController::CopyDongHang()
{
    m_goods->CopyDongHang();
}
bool DeclarationFormController::grdHangKBError(int column)
{
    return m_goods->grdHangKBError(column);
}

void DeclarationFormController::addOneByCode(const QString &code, const QString &sql,
                                             const GoodsMergeColumns &columns)
{
    m_goods->addOneByCode(code, sql, columns);
}

bool DeclarationFormController::isDeclaredCode(const QString &sql, const QString &code, const char *member)
{
    return m_goods->isDeclaredCode(sql, code, member);
}

void DeclarationFormController::takeGoodsCode(const QVariant &code,
                                              const std::function<void(const QString &)> &add,
                                              const char *member)
{
    m_goods->takeGoodsCode(code, add, member);
}

void DeclarationFormController::takeChosen(const RecordsetPtr &chosen, const GoodsMergeColumns &columns,
                                           const Recordset *offered)
{
    m_goods->takeChosen(chosen, columns, offered);
}

RecordsetPtr DeclarationFormController::goodsLinesClone(const char *member)
{
    return m_goods->goodsLinesClone(member);
}

// --- Checks and taxes ------------------------------------------------------------------------

DeclarationCheckRules::HeaderValues DeclarationFormController::headerValues() const
{
    return m_taxes->headerValues();
}

bool DeclarationFormController::showHeaderCheck(const DeclarationCheckRules::HeaderCheckResult &result)
{
    return m_taxes->showHeaderCheck(result);
}

bool DeclarationFormController::checkGoods(const DeclarationCheckRules::GoodsRules &rules,
                                           const QString &declaredSql,
                                           DeclarationCheckRules::GoodsCheckInput input,
                                           DeclarationCheckRules::GoodsCheckResult &result)
{
    return m_taxes->checkGoods(rules, declaredSql, std::move(input), result);
}

bool DeclarationFormController::currentGridCells(const QHash<int, QString> &fields,
                                                 DeclarationMathRules::GridCells &cells) const
{
    return m_taxes->currentGridCells(fields, cells);
}

void DeclarationFormController::writeGridCells(const QHash<int, QString> &fields,
                                               const DeclarationMathRules::GridCells &cells)
{
    m_taxes->writeGridCells(fields, cells);
}

QList<DeclarationMathRules::TaxLine> DeclarationFormController::taxLines(QList<int> &bookmarks) const
{
    return m_taxes->taxLines(bookmarks);
}

void DeclarationFormController::writeTaxLines(const QList<DeclarationMathRules::TaxLine> &lines,
                                              const QList<int> &bookmarks)
{
    m_taxes->writeTaxLines(lines, bookmarks);
}

// --- Storing and deleting --------------------------------------------------------------------

void DeclarationFormController::setParameter(Command &cmd, bool insert, const char *column,
                                             const QVariant &value)
{
    DeclarationStorage::setParameter(cmd, insert, column, value);
}

void DeclarationFormController::fillSharedParameters(Command &cmd, bool insert)
{
    m_storage->fillSharedParameters(cmd, insert);
}

bool DeclarationFormController::storeDeclaration(bool insert)
{
    return m_storage->storeDeclaration(insert);
}

void DeclarationFormController::execute(const QString &sql, const QVariantList &params,
                                        const QString &operation)
{
    m_storage->execute(sql, params, operation);
}

bool DeclarationFormController::deleteStored(qint32 key)
{
    return DeclarationStorage::deleteStored(key);
}

// --- Exchange with customs -------------------------------------------------------------------

QString DeclarationFormController::KDTWaiting() const
{
    return m_exchange->waiting();
}

QString DeclarationFormController::exchangeLocation(const char *kind, const char *member) const
{
    return m_exchange->exchangeLocation(kind, member);
}

QString DeclarationFormController::registrationMessage(ExchangeModel model)
{
    return m_exchange->standardRegistrationMessage(model);
}
