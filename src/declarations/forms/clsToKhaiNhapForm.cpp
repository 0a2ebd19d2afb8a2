#include "clsToKhaiNhapForm.h"

#include "GoodsPicker.h"
#include "ImportDeclarationChecks.h"
#include "ImportDeclarationDefaults.h"
#include "ImportDeclarationLinks.h"
#include "ImportDeclarationMath.h"
#include "ImportDeclarationStates.h"
#include "ImportDeclarationValues.h"
#include "ValueFitting.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "frmChonNPLChoTKNhap.h"
#include "frmToKhaiNhap.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/GrowingTextBox.h"
#include "platform/forms/NumberInput.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

using ImportDeclarationValues::number;

// The goods grid's columns by position, as the per-cell computation addresses them.
const QHash<int, QString> &gridFields()
{
    static const QHash<int, QString> fields = DeclarationFormController::goodsGridFields(
        {QStringLiteral("TEN_HANG_E"), QStringLiteral("GHI_CHU"), QStringLiteral("LUONG_Y"),
         QStringLiteral("KHO_Y"), QStringLiteral("TRI_GIA_Y")});
    return fields;
}

const DeclarationDirection &importDirection()
{
    static const DeclarationDirection direction{
        QStringLiteral("N"),
        QStringLiteral("NSX01"),
        {{QStringLiteral("chkLHKD"), QStringLiteral("NKD01")},
         {QStringLiteral("chkLHDT"), QStringLiteral("NDT01")},
         {QStringLiteral("chkLHGC"), QStringLiteral("NGC01")},
         {QStringLiteral("chkLHNTX"), QStringLiteral("NTA01")},
         {QStringLiteral("chkLHSXXK"), QStringLiteral("NSX01")},
         {QStringLiteral("chkLHTN"), QStringLiteral("NTA02")}},
        {CodeField::Office, CodeField::Type, CodeField::Transport, CodeField::Country, CodeField::Gate,
         CodeField::Term, CodeField::Currency, CodeField::Payment},
        {QStringLiteral("MA_HQ"), QStringLiteral("MA_DV"), QStringLiteral("DV_DT"), QStringLiteral("MA_LH"),
         QStringLiteral("MA_PTVT"), QStringLiteral("NUOC_XK"), QStringLiteral("MA_CK"),
         QStringLiteral("MA_GH"), QStringLiteral("MA_NT"), QStringLiteral("TYGIA_VND"),
         QStringLiteral("MA_PTTT"), QStringLiteral("TTTK")},
        &ImportDeclarationStates::form(),
        &ImportDeclarationLinks::table(),
        {{"TENCH", ProfileStep::Text, "txtTENCH"},
         {"MaNguoiXK", ProfileStep::Text, "txtDV_DT_L2"},
         {"DV_DT", ProfileStep::Text, "txtDV_DT"},
         {"MA_DVUT", ProfileStep::Text, "txtMA_DVUT"},
         {"TEN_DVUT", ProfileStep::Text, "txtTEN_DVUT"},
         {"MA_LH", ProfileStep::TextIfSet, "txtMA_LH"},
         {"SO_HDTM", ProfileStep::Text, "txtSO_HDTM"},
         {"NGAY_HDTM", ProfileStep::Date, "txtNGAY_HDTM"},
         {"SO_GP", ProfileStep::Text, "txtSO_GP"},
         {"NGAY_GP", ProfileStep::Date, "txtNGAY_GP"},
         {"NGAY_HHGP", ProfileStep::Date, "txtNGAY_HHGP"},
         {"NGAYDEN", ProfileStep::Date, "txtNGAYDEN"},
         {"NGAY_VANDON", ProfileStep::Date, "txtNGAY_VANDON"},
         {"TEN_PTVT_N", ProfileStep::Text, "txtTen_PTVT"},
         {"VAN_DON", ProfileStep::Text, "txtVAN_DON"},
         {"CANGNN", ProfileStep::Text, "txtCANGNN"},
         {"MA_NT", ProfileStep::Text, "txtMA_NT"},
         {"TYGIA_VND", ProfileStep::Text, "txtTYGIA_VND"},
         {"SO_HD", ProfileStep::Text, "txtSO_HD"},
         {"NGAY_HD", ProfileStep::Date, "txtNGAY_HD"},
         {"NGAY_HHHD", ProfileStep::Date, "txtNGAY_HHHD"},
         {"NUOC_XK_N", ProfileStep::Code, "", CodeField::Country},
         {"Ma_CK_N", ProfileStep::Code, "", CodeField::Gate},
         {"SDKGH_N", ProfileStep::Code, "", CodeField::Term},
         {"SPTTT", ProfileStep::Code, "", CodeField::Payment},
         {"PTVT", ProfileStep::Code, "", CodeField::Transport},
         {"MA_LH", ProfileStep::CodeIfSet, "", CodeField::Type},
         {"MA_NT", ProfileStep::Code, "", CodeField::Currency},
         {"GIAYTO_N", ProfileStep::Text, "txtGIAYTO"}},
        [] { return ImportDefaultsSource::values(); },
    };
    return direction;
}

} // namespace

clsToKhaiNhapForm::clsToKhaiNhapForm()
    : DeclarationFormController(QStringLiteral("clsToKhaiNhapForm"), importDirection())
{}

clsToKhaiNhapForm::~clsToKhaiNhapForm()
{
    GoodsPicker::releaseOwner(this);
}

frmToKhaiNhap *clsToKhaiNhapForm::window() const
{
    return Forms::instance<frmToKhaiNhap>();
}

DeclarationFormWindow *clsToKhaiNhapForm::form() const
{
    return window();
}

// --- Set-up and lists ------------------------------------------------------------------------

void clsToKhaiNhapForm::LoadForm()
{
    guarded(location("Sub", "LoadForm()"), [&] {
        isToKhaiImportEXCEL = false;
        loadFormCommon();
        m_sql
            = QStringLiteral("SELECT Ma_NPL, Ten_NPL FROM SNPL WHERE (IS_HIENTHI = -1 OR IS_HIENTHI IS NULL) "
                             "AND MA_DV = ? AND TrangThai >= 1 AND Ma_HQ = ?");
        const RecordsetPtr materials = OpenRs(m_sql, {enterprise(), office()});
        QList<std::pair<QString, QString>> codes;
        if (materials && materials->recordCount() > 0) {
            for (materials->moveFirst(); !materials->eof(); materials->moveNext()) {
                codes.append({textOf(materials->value(0)), textOf(materials->value(1))});
            }
        }
        window()->setGoodsCodes(codes);
        GoodsPicker::setOwner(
            GoodsOwnerSlot::ImportRawMaterials,
            GoodsPickerOwner{[this] { return GetoRsNPLTKListClone(); }, [this] { NPLSelectedPro(); }, this});
    });
}

void clsToKhaiNhapForm::clearFields()
{
    DeclarationFormController::clearFields();
    frmToKhaiNhap *w = window();
    m_loading = true;
    for (QWidget *box : std::initializer_list<QWidget *>{w->txtSO_HDTM, w->txtTen_PTVT, w->txtVAN_DON,
                                                         w->txtCANGNN, w->txtTYGIA_USD, w->txtHeSoDoiCIF,
                                                         w->txtTEN_PHI_KHAC, w->txtPHI_KHAC}) {
        w->setText(box, QString());
    }
    for (DateInput *date : {w->txtNGAY_HDTM, w->txtNGAYDEN, w->txtNGAY_VANDON}) {
        date->setValue(QVariant());
    }
    for (NumberInput *number : {w->txtTongTienThue, w->txtHeSoDoiCIFDN}) {
        number->setValue(QVariant());
    }
    w->Text72()->clear();
    m_totalTax = 0;
    m_loading = false;
}

void clsToKhaiNhapForm::InitForm()
{
    initFormCommon([this] { SetDefaultHeader(); });
}

void clsToKhaiNhapForm::SetDefaultHeader()
{
    frmToKhaiNhap *w = window();
    setDefaultHeader();
    w->txtDV_DT->setFocus();
    HeSoCIF = 1;
    HeSoCIFDN = 1;
    w->txtHeSoDoiCIFDN->setValue(1);
    {
        const QSignalBlocker blocker(w->chkUseHeSoCIFDN());
        w->chkUseHeSoCIFDN()->setChecked(true);
    }
    w->txtHeSoDoiCIFDN->setVisible(true);
    isUseHeSoCIFDN = 1;
    isUseHeSoI = 0;
}

// --- Header record ---------------------------------------------------------------------------

bool clsToKhaiNhapForm::LoadToKhaiNhap(qint32 ToKhaiID)
{
    return loadDeclaration(ToKhaiID, "LoadToKhaiNhap()");
}

void clsToKhaiNhapForm::showHeader(const Recordset &row)
{
    frmToKhaiNhap *w = window();
    const auto setText = [&](QWidget *box, const char *column) {
        w->setText(box, textOf(row.value(QString::fromLatin1(column))));
    };
    const auto setDate
        = [&](DateInput *box, const char *column) { box->setValue(row.value(QString::fromLatin1(column))); };
    setText(w->txtSO_HDTM, "SO_HDTM");
    setDate(w->txtNGAY_HDTM, "NGAY_HDTM");
    SPTVT_Init(row.value(QStringLiteral("MA_PTVT")).toString());
    setText(w->txtTen_PTVT, "TEN_PTVT");
    setDate(w->txtNGAYDEN, "NGAYDEN");
    setText(w->txtVAN_DON, "VAN_DON");
    setDate(w->txtNGAY_VANDON, "NGAY_VANDON");
    Nuoc_XK_Init(row.value(QStringLiteral("NUOC_XK")).toString());
    setText(w->txtCANGNN, "CANGNN");
    setText(w->txtTYGIA_USD, "TyGia_USD");
    w->txtTongTienThue->setValue(row.value(QStringLiteral("TongTienThue")));
    m_totalTax = number(row.value(QStringLiteral("TongTienThue"))).value_or(0);
    ComboList *transport = w->cmbPTVT;
    HeSoCIF = stages().GetHeSoCIF(
        w->cmbSDKGH->text(),
        checkNull(transport->currentIndex() < 0 ? QVariant() : QVariant(transport->columnText(1))));
    w->setText(w->txtHeSoDoiCIF, numberText(HeSoCIF));
    const QVariant ownFactor = row.value(QStringLiteral("HeSoCIFDN"));
    HeSoCIFDN = ownFactor.isNull() ? 1.0 : ownFactor.toDouble();
    isUseHeSoCIFDN = qint16(row.isNull(QStringLiteral("isUseHeSoCIFDN"))
                                ? 0
                                : row.value(QStringLiteral("isUseHeSoCIFDN")).toInt());
    isUseHeSoI = qint16(
        row.isNull(QStringLiteral("isUseHeSoI")) ? 0 : row.value(QStringLiteral("isUseHeSoI")).toInt());
    w->txtHeSoDoiCIFDN->setValue(HeSoCIFDN);
    {
        const QSignalBlocker a(w->chkUseHeSoCIFDN());
        const QSignalBlocker b(w->chkUseHeSoI());
        w->chkUseHeSoCIFDN()->setChecked(isUseHeSoCIFDN != 0);
        w->chkUseHeSoI()->setChecked(isUseHeSoI != 0);
    }
    w->txtHeSoDoiCIFDN->setVisible(isUseHeSoCIFDN != 0);
    setText(w->txtTEN_PHI_KHAC, "TEN_PHI_KHAC");
    setText(w->txtPHI_KHAC, "PHI_KHAC");
}

void clsToKhaiNhapForm::fillHeaderParameters(Command &cmd, bool insert)
{
    using namespace ValueFitting;
    frmToKhaiNhap *w = window();
    const auto text = [w](const QWidget *box) {
        const QString value = w->text(box);
        return GetValidData(value.isEmpty() ? QVariant() : QVariant(value), Text, -1, false);
    };
    const auto date = [](const DateInput *box) { return GetValidData(box->value(), Date, 0, false); };
    const auto p
        = [&](const char *column, const QVariant &value) { setParameter(cmd, insert, column, value); };
    ComboList *transport = w->cmbPTVT;
    const QVariant transportCode
        = transport->currentIndex() < 0 ? QVariant() : QVariant(transport->columnText(1));
    const QString exporter = w->text(w->txtDV_DT);
    p("DV_DT", GetValidData(exporter.isEmpty() ? QVariant() : QVariant(exporter), Text, 500, true));
    p("MA_PTVT", GetValidData(transportCode, Text, -1, false));
    p("TEN_PTVT", text(w->txtTen_PTVT));
    p("NGAYDEN", date(w->txtNGAYDEN));
    p("VAN_DON", text(w->txtVAN_DON));
    p("CANGNN", text(w->txtCANGNN));
    p("NUOC_XK", text(w->txtNUOC_XK));
    p("NUOC_NK", QStringLiteral("VN"));
    p("SO_HDTM", text(w->txtSO_HDTM));
    p("NGAY_HDTM", date(w->txtNGAY_HDTM));
    p("NGAY_VANDON", date(w->txtNGAY_VANDON));
    p("THUE", 1);
    m_quantity = 0;
}

void clsToKhaiNhapForm::stampLine(Recordset &line, const QVariant &)
{
    const auto luong = number(line.value(QStringLiteral("LUONG")));
    if (!luong) {
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("storeDeclaration"),
                    QStringLiteral("A goods line has no quantity."));
    }
    m_quantity += *luong;
}

void clsToKhaiNhapForm::completeHeader(const QVariant &key)
{
    frmToKhaiNhap *w = window();
    const double tgkb = number(w->text(w->txtTongTGKB)).value_or(0);
    const double tgtt = number(w->text(w->txtTongTGTT)).value_or(0);
    // Totals and the boxes stored apart from the procedure.
    execute(QStringLiteral("UPDATE DTOKHAIMD SET XUAT_NPL_SP = 'N', TONGTGKB = ?, TONGTGTT = ?, "
                           "TongTienThue = ?, TYGIA_USD = ? WHERE _DToKhaiMDID = ?"),
            {tgkb, tgtt, m_totalTax, number(w->text(w->txtTYGIA_USD)).value_or(0), key},
            QStringLiteral("Ghi tæng trÞ gi¸"));
    execute(QStringLiteral("UPDATE DTOKHAIMD SET SoHSTK = ? WHERE _DToKhaiMDID = ?"),
            {w->text(w->txtSoHSTK), key}, QStringLiteral("Ghi sè chøng tõ néi bé"));
    execute(QStringLiteral("UPDATE DTOKHAIMD SET TenDKGH = ? WHERE _DToKhaiMDID = ?"),
            {w->text(w->txtTenDKGH), key}, QStringLiteral("Ghi n¬i giao hµng"));
    const auto otherFee = number(w->text(w->txtPHI_KHAC));
    if (otherFee) {
        execute(QStringLiteral("UPDATE DTOKHAIMD SET PHI_KHAC = ?, TEN_PHI_KHAC = ? WHERE _DToKhaiMDID = ?"),
                {*otherFee, w->text(w->txtTEN_PHI_KHAC), key}, QStringLiteral("Ghi phÝ kh¸c"));
    } else {
        execute(QStringLiteral("UPDATE DTOKHAIMD SET PHI_KHAC = NULL WHERE _DToKhaiMDID = ?"), {key},
                QStringLiteral("Ghi phÝ kh¸c"));
    }
    execute(QStringLiteral("UPDATE DTOKHAIMD SET isUseHeSoCIFDN = ?, HeSoCIFDN = ? WHERE _DToKhaiMDID = ?"),
            {isUseHeSoCIFDN, HeSoCIFDN, key}, QStringLiteral("Ghi hÖ sè CIF"));
    execute(QStringLiteral("UPDATE DTOKHAIMD SET isUseHeSoI = ? WHERE _DToKhaiMDID = ?"), {isUseHeSoI, key},
            QStringLiteral("Ghi hÖ sè I"));
}

QStringList clsToKhaiNhapForm::completedColumns() const
{
    return {QStringLiteral("XUAT_NPL_SP"),    QStringLiteral("TongTienThue"), QStringLiteral("SoHSTK"),
            QStringLiteral("TenDKGH"),        QStringLiteral("PHI_KHAC"),     QStringLiteral("TEN_PHI_KHAC"),
            QStringLiteral("isUseHeSoCIFDN"), QStringLiteral("HeSoCIFDN"),    QStringLiteral("isUseHeSoI")};
}

void clsToKhaiNhapForm::showStored()
{
    window()->setText(window()->txtTongLuong, numberText(m_quantity));
}

// --- Validation and saving -------------------------------------------------------------------

bool clsToKhaiNhapForm::SaveToKhaiNhap()
{
    return saveDeclaration("SaveToKhaiNhap()");
}

void clsToKhaiNhapForm::InsertToKhaiNhap()
{
    m_stored = storeDeclaration(true);
}

void clsToKhaiNhapForm::UpdateToKhaiNhap()
{
    m_stored = storeDeclaration(false);
}

bool clsToKhaiNhapForm::store()
{
    if (key_ToKhaiID == 0) {
        InsertToKhaiNhap();
    } else {
        UpdateToKhaiNhap();
    }
    return m_stored;
}

bool clsToKhaiNhapForm::checkAndCompute()
{
    frmToKhaiNhap *w = window();
    if (!IsToKhaiNhapValid() || !IsValidHangDK()) {
        return false;
    }
    SetMouseWait();
    ComboList *transport = w->cmbPTVT;
    const double factor = stages().GetHeSoCIF(
        w->cmbSDKGH->text(),
        checkNull(transport->currentIndex() < 0 ? QVariant() : QVariant(transport->columnText(1))));
    if (factor == 0) {
        // The look-up failed and has been reported.
        return false;
    }
    HeSoCIF = factor;
    m_loading = true;
    w->setText(w->txtHeSoDoiCIF, numberText(HeSoCIF));
    m_loading = false;
    HeSoCIFDN = w->txtHeSoDoiCIFDN->number();
    return TinhThue();
}

bool clsToKhaiNhapForm::TinhThue()
{
    frmToKhaiNhap *w = window();
    try {
        ImportDeclarationMath::TaxHeader header;
        header.TYGIA_VND = w->text(w->txtTYGIA_VND);
        header.TongTGKB = w->text(w->txtTongTGKB);
        header.PhiVC = w->text(w->txtPhiVC);
        header.PhiBH = w->text(w->txtPhiBH);
        header.PHI_KHAC = w->text(w->txtPHI_KHAC);
        header.HeSoCIF = HeSoCIF;
        header.HeSoCIFDN = HeSoCIFDN;
        header.isUseHeSoCIFDN = isUseHeSoCIFDN;
        header.isUseHeSoI = isUseHeSoI;
        header.isToKhaiImportEXCEL = isToKhaiImportEXCEL;
        header.CurrentMaDV = enterprise();
        header.DSDNLamTron2 = Global::state().DSDNLamTron2;
        header.DSDNTinhDonGia = Global::state().DSDNTinhDonGia;
        QList<int> bookmarks;
        const QList<ImportDeclarationMath::TaxLine> lines = taxLines(bookmarks);
        const ImportDeclarationMath::TaxResult result = ImportDeclarationMath::TinhThue(header, lines);
        if (!result.ok) {
            StandardMessages::notice(result.message);
            return false;
        }
        writeTaxLines(result.lines, bookmarks);
        m_totalTax = result.totalTax;
        m_loading = true;
        w->setText(w->txtTongTGTT, numberText(result.totalTaxable));
        w->txtTongTienThue->setValue(result.totalTax);
        m_loading = false;
        return true;
    } catch (...) {
        m_loading = false;
        // A computation that failed stops the save: nothing half-computed is stored.
        ReportCurrentError(location("Sub", "TinhThue()"));
        return false;
    }
}

bool clsToKhaiNhapForm::IsToKhaiNhapValid()
{
    frmToKhaiNhap *w = window();
    try {
        const auto chosen = [](const ComboList *combo, int column) {
            return combo->currentIndex() < 0 ? QVariant() : QVariant(combo->columnText(column));
        };
        ImportDeclarationChecks::HeaderValues v = headerValues();
        v.cmbPTVT = w->cmbPTVT->text();
        v.cmbPTVT_Ma_PTVT = chosen(w->cmbPTVT, 1);
        v.cmbPTVT_Ten_PTVT = chosen(w->cmbPTVT, 0);
        v.txtTen_PTVT = w->text(w->txtTen_PTVT);
        v.txtNGAYDEN = w->txtNGAYDEN->text();
        v.txtTYGIA_USD = w->text(w->txtTYGIA_USD);
        isUseHeSoCIFDN = qint16(w->chkUseHeSoCIFDN()->isChecked() ? 1 : 0);
        isUseHeSoI = qint16(w->chkUseHeSoI()->isChecked() ? 1 : 0);
        v.isUseHeSoCIFDN = isUseHeSoCIFDN;
        v.txtHeSoDoiCIFDN = w->txtHeSoDoiCIFDN->number();
        v.txtPHI_KHAC = w->text(w->txtPHI_KHAC);
        const ImportDeclarationChecks::HeaderCheckResult result
            = ImportDeclarationChecks::IsToKhaiNhapValid(v);
        if (result.enterpriseFactorReset) {
            m_loading = true;
            w->txtHeSoDoiCIFDN->setValue(1);
            m_loading = false;
        }
        return showHeaderCheck(result);
    } catch (...) {
        ReportCurrentError(location("Function", "IsToKhaiNhapValid()"));
        return false;
    }
}

bool clsToKhaiNhapForm::IsValidHangDK()
{
    try {
        DeclarationCheckRules::GoodsCheckResult result;
        return checkGoods(
            ImportDeclarationChecks::goodsRules(),
            QStringLiteral("SELECT MA_NPL FROM SNPL WHERE MA_DV = ? AND TrangThai >= 1 AND MA_HQ = ?"), {},
            result);
    } catch (...) {
        m_loading = false;
        ReportCurrentError(location("Sub", "IsValidHangDK()"));
        return false;
    }
}

// --- Goods lines -----------------------------------------------------------------------------

void clsToKhaiNhapForm::DrdNPL_Close(const QVariant &code)
{
    takeGoodsCode(
        code, [this](const QString &c) { AddOneNPLByMa(c); }, "DrdNPL_Close()");
}

bool clsToKhaiNhapForm::IsValidMA_NPL(const QString &code)
{
    return isDeclaredCode(
        QStringLiteral(
            "SELECT MA_NPL FROM SNPL WHERE MA_DV = ? AND TrangThai >= 1 AND MA_NPL = ? AND MA_HQ = ?"),
        code, "IsValidMA_NPL()");
}

void clsToKhaiNhapForm::TinhGiaTriHang(int column)
{
    guarded(location("Sub", "TinhGiaTriHang()"), [&] {
        ImportDeclarationMath::GridCells row;
        if (!currentGridCells(gridFields(), row)) {
            return;
        }
        ImportDeclarationMath::GridInputs inputs;
        inputs.TYGIA_VND = window()->text(window()->txtTYGIA_VND);
        inputs.cifFactor = ImportDeclarationMath::gridCifFactor(isUseHeSoCIFDN, HeSoCIFDN, HeSoCIF);
        inputs.HeSoDoiM2 = Global::state().HeSoDoiM2;
        writeGridCells(gridFields(), ImportDeclarationMath::TinhGiaTriHang(row, column, inputs));
    });
}

void clsToKhaiNhapForm::AddOneNPLByMa(const QString &code)
{
    guarded(location("Sub", "AddOneNPLByMa()"), [&] {
        if (code.isEmpty()) {
            return;
        }
        addOneByCode(
            code,
            QStringLiteral("SELECT MA_NPL, Ten_NPL, Ma_HS, Ma_DVT, TS, VAT, ThuKhac, TEN_NPL_E FROM SNPL "
                           "WHERE MA_NPL = ? AND MA_DV = ? AND MA_HQ = ? AND (IS_HIENTHI = -1 OR "
                           "IS_HIENTHI IS NULL) AND TrangThai >= 1"),
            GoodsMergeColumns::rawMaterials());
    });
}

RecordsetPtr clsToKhaiNhapForm::GetoRsNPLTKListClone()
{
    return goodsLinesClone("GetoRsNPLTKList()");
}

void clsToKhaiNhapForm::NPLSelectedPro()
{
    guarded(location("Sub", "NplSelectedPro()"), [&] {
        frmChonNPLChoTKNhap *picker = Forms::instance<frmChonNPLChoTKNhap>();
        takeChosen(picker->objForm->oRsNPLChon, GoodsMergeColumns::rawMaterials(),
                   picker->objForm->oRsNPL.get());
    });
}

void clsToKhaiNhapForm::ChonNPL()
{
    frmChonNPLChoTKNhap *picker = Forms::instance<frmChonNPLChoTKNhap>();
    picker->objForm->isToKhaiTX = QStringLiteral("no");
    picker->showModal();
}

void clsToKhaiNhapForm::HangListDetail()
{
    if (!oRsDHangMDDK || oRsDHangMDDK->recordCount() == 0) {
        return;
    }
    ImportDeclarationLinks::run(QStringLiteral("frmHANGMDLISTDetail"), *this);
}

// --- Coded header fields ---------------------------------------------------------------------

void clsToKhaiNhapForm::SPTVT_Init(const QString &code)
{
    guarded(location("Sub", "SPTVT_Init()"), [&] { initField(CodeField::Transport, code); });
}

void clsToKhaiNhapForm::AutoGetHSCIF()
{
    try {
        frmToKhaiNhap *w = window();
        ComboList *transport = w->cmbPTVT;
        const QVariant mode = transport->currentIndex() < 0 ? QVariant() : QVariant(transport->columnText(1));
        const QString term = w->cmbSDKGH->text();
        if (const auto refusal = ImportDeclarationMath::checkCifLookup(term, mode)) {
            Dialogs::messageBox(refusal->message, MsgStyle::Information, CommonText::notice);
            w->SSTabTKN()->setCurrentIndex(0);
            w->control(refusal->focus)->setFocus();
            return;
        }
        HeSoCIF = stages().GetHeSoCIF(term, mode.toString());
        w->setText(w->txtHeSoDoiCIF, numberText(HeSoCIF));
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("Sub", "AutoGetHSCIF()"));
    }
}

void clsToKhaiNhapForm::chkUseHeSoCIFDN_Click()
{
    frmToKhaiNhap *w = window();
    isUseHeSoCIFDN = qint16(w->chkUseHeSoCIFDN()->isChecked() ? 1 : 0);
    w->txtHeSoDoiCIFDN->setVisible(isUseHeSoCIFDN != 0);
    DataChange();
}

void clsToKhaiNhapForm::chkUseHeSoI_Click()
{
    isUseHeSoI = qint16(window()->chkUseHeSoI()->isChecked() ? 1 : 0);
    DataChange();
}

void clsToKhaiNhapForm::TYGIA_VND_Change()
{
    frmToKhaiNhap *w = window();
    if (ImportDeclarationMath::usdRateFollowsTaxRate(w->text(w->txtMA_NT))) {
        w->setText(w->txtTYGIA_USD, w->text(w->txtTYGIA_VND));
    }
}

// --- States ----------------------------------------------------------------------------------

void clsToKhaiNhapForm::applyGoodsLock(bool editable)
{
    if (editable) {
        window()->Frame1()->setEnabled(true);
        window()->Frame2()->setEnabled(true);
    }
}

// The declaration workbook is written and read by the finder's library, which installs both.
void clsToKhaiNhapForm::KhaiBaoByExcel()
{
    ImportDeclarationLinks::run(QStringLiteral("KhaiBaoByExcel"), *this);
}

void clsToKhaiNhapForm::ImportToKhai()
{
    ImportDeclarationLinks::run(QStringLiteral("ImportToKhai"), *this);
}

namespace {

void refuseBoxColumn(QChar letter)
{
    if (letter < QLatin1Char('A') || letter > QLatin1Char('Z')) {
        throw Error(WorkbookError::ApplicationDefined, QStringLiteral("Class:clsToKhaiNhapForm"),
                    QStringLiteral("Method 'Range' of object '_Worksheet' failed"));
    }
}

// A character of a boxed code, entered as typed (a digit becomes its number).
void putBox(WorkbookSheet &sheet, const QString &column, int row, QChar character)
{
    sheet.Range(column + QString::number(row)).setValue(Tcvn3::toUnicode(QString(character)));
}

} // namespace

void clsToKhaiNhapForm::FillMDN(const QString &colfrom, qint16 rowfrom, const QString &MDNGC,
                                WorkbookSheet &wsPL)
{
    // From the trimmed code: a leading blank would push the code's last characters out.
    const QString code = MDNGC.trimmed();
    for (int i = 0; i < int(code.size()); ++i) {
        const QChar letter = colfrom.isEmpty() ? QChar() : QChar(colfrom.at(0).unicode() + i);
        refuseBoxColumn(letter);
        putBox(wsPL, QString(letter), rowfrom, code.at(i));
    }
}

void clsToKhaiNhapForm::FillMDN2(const QString &Beginstr, const QString &colfrom, qint16 rowfrom,
                                 const QString &MDNGC, WorkbookSheet &wsPL)
{
    for (int i = 0; i < int(MDNGC.size()); ++i) {
        const QChar letter = colfrom.isEmpty() ? QChar() : QChar(colfrom.at(0).unicode() + i);
        refuseBoxColumn(letter);
        putBox(wsPL, Beginstr + letter, rowfrom, MDNGC.at(i));
    }
}
