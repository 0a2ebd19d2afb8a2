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
#include "common/GlobalState.h"
#include "common/TablePro.h"
#include "common/constants.h"
#include "frmChonNPLChoTKNhap.h"
#include "frmToKhaiNhap.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/NumberInput.h"
#include "platform/grid/DataGrid.h"
#include "shell/ShellForms.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

using ImportDeclarationValues::number;

// The goods grid's columns by position, as the per-cell computation addresses them.
const QHash<int, QString> &gridFields()
{
    static const QHash<int, QString> fields = DeclarationFormController::goodsGridFields(
        {QStringLiteral("TEN_HANG_E"), QStringLiteral("GHI_CHU"), QStringLiteral("LUONG_Y"), QStringLiteral("KHO_Y"), QStringLiteral("TRI_GIA_Y")});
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

clsToKhaiNhapForm::~clsToKhaiNhapForm() = default;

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
    try {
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
            GoodsPickerOwner{[this] { return GetoRsNPLTKListClone(); }, [this] { NPLSelectedPro(); }});
    } catch (...) {
        ReportCurrentError(location("Sub", "LoadForm()"));
    }
}

void clsToKhaiNhapForm::clearFields()
{
    DeclarationFormController::clearFields();
    frmToKhaiNhap *w = window();
    m_loading = true;
    for (const char *name : {"txtSO_HDTM", "txtTen_PTVT", "txtVAN_DON", "txtCANGNN", "txtTYGIA_USD",
                             "txtHeSoDoiCIF", "txtTEN_PHI_KHAC", "txtPHI_KHAC"}) {
        w->setText(QString::fromLatin1(name), QString());
    }
    for (const char *name : {"txtNGAY_HDTM", "txtNGAYDEN", "txtNGAY_VANDON"}) {
        w->dateBox(QString::fromLatin1(name))->setValue(QVariant());
    }
    for (const char *name : {"txtTongTienThue", "txtHeSoDoiCIFDN"}) {
        w->numberBox(QString::fromLatin1(name))->setValue(QVariant());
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
    if (QWidget *exporter = w->textBox(QStringLiteral("txtDV_DT"))) {
        exporter->setFocus();
    }
    HeSoCIF = 1;
    HeSoCIFDN = 1;
    w->numberBox(QStringLiteral("txtHeSoDoiCIFDN"))->setValue(1);
    {
        const QSignalBlocker blocker(w->chkUseHeSoCIFDN());
        w->chkUseHeSoCIFDN()->setChecked(true);
    }
    w->numberBox(QStringLiteral("txtHeSoDoiCIFDN"))->setVisible(true);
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
    const auto setText = [&](const char *box, const char *column) {
        w->setText(QString::fromLatin1(box), textOf(row.value(QString::fromLatin1(column))));
    };
    const auto setDate = [&](const char *box, const char *column) {
        w->dateBox(QString::fromLatin1(box))->setValue(row.value(QString::fromLatin1(column)));
    };
    setText("txtSO_HDTM", "SO_HDTM");
    setDate("txtNGAY_HDTM", "NGAY_HDTM");
    SPTVT_Init(row.value(QStringLiteral("MA_PTVT")).toString());
    setText("txtTen_PTVT", "TEN_PTVT");
    setDate("txtNGAYDEN", "NGAYDEN");
    setText("txtVAN_DON", "VAN_DON");
    setDate("txtNGAY_VANDON", "NGAY_VANDON");
    Nuoc_XK_Init(row.value(QStringLiteral("NUOC_XK")).toString());
    setText("txtCANGNN", "CANGNN");
    setText("txtTYGIA_USD", "TyGia_USD");
    w->numberBox(QStringLiteral("txtTongTienThue"))->setValue(row.value(QStringLiteral("TongTienThue")));
    m_totalTax = number(row.value(QStringLiteral("TongTienThue"))).value_or(0);
    ComboList *transport = w->list(QStringLiteral("cmbPTVT"));
    HeSoCIF = stages().GetHeSoCIF(
        w->list(QStringLiteral("cmbSDKGH"))->text(),
        checkNull(transport->currentIndex() < 0 ? QVariant() : QVariant(transport->columnText(1))));
    w->setText(QStringLiteral("txtHeSoDoiCIF"), numberText(HeSoCIF));
    const QVariant ownFactor = row.value(QStringLiteral("HeSoCIFDN"));
    HeSoCIFDN = ownFactor.isNull() ? 1.0 : ownFactor.toDouble();
    isUseHeSoCIFDN = qint16(row.isNull(QStringLiteral("isUseHeSoCIFDN"))
                                ? 0
                                : row.value(QStringLiteral("isUseHeSoCIFDN")).toInt());
    isUseHeSoI = qint16(
        row.isNull(QStringLiteral("isUseHeSoI")) ? 0 : row.value(QStringLiteral("isUseHeSoI")).toInt());
    w->numberBox(QStringLiteral("txtHeSoDoiCIFDN"))->setValue(HeSoCIFDN);
    {
        const QSignalBlocker a(w->chkUseHeSoCIFDN());
        const QSignalBlocker b(w->chkUseHeSoI());
        w->chkUseHeSoCIFDN()->setChecked(isUseHeSoCIFDN != 0);
        w->chkUseHeSoI()->setChecked(isUseHeSoI != 0);
    }
    w->numberBox(QStringLiteral("txtHeSoDoiCIFDN"))->setVisible(isUseHeSoCIFDN != 0);
    setText("txtTEN_PHI_KHAC", "TEN_PHI_KHAC");
    setText("txtPHI_KHAC", "PHI_KHAC");
}

void clsToKhaiNhapForm::fillHeaderParameters(Command &cmd, bool insert)
{
    using namespace ValueFitting;
    frmToKhaiNhap *w = window();
    const auto text = [w](const char *box) {
        const QString value = w->text(QString::fromLatin1(box));
        return GetValidData(value.isEmpty() ? QVariant() : QVariant(value), Text, -1, false);
    };
    const auto date = [w](const char *box) {
        return GetValidData(w->dateBox(QString::fromLatin1(box))->value(), Date, 0, false);
    };
    const auto p
        = [&](const char *column, const QVariant &value) { setParameter(cmd, insert, column, value); };
    ComboList *transport = w->list(QStringLiteral("cmbPTVT"));
    const QVariant transportCode
        = transport->currentIndex() < 0 ? QVariant() : QVariant(transport->columnText(1));
    const QString exporter = w->text(QStringLiteral("txtDV_DT"));
    p("DV_DT", GetValidData(exporter.isEmpty() ? QVariant() : QVariant(exporter), Text, 500, true));
    p("MA_PTVT", GetValidData(transportCode, Text, -1, false));
    p("TEN_PTVT", text("txtTen_PTVT"));
    p("NGAYDEN", date("txtNGAYDEN"));
    p("VAN_DON", text("txtVAN_DON"));
    p("CANGNN", text("txtCANGNN"));
    p("NUOC_XK", text("txtNUOC_XK"));
    p("NUOC_NK", QStringLiteral("VN"));
    p("SO_HDTM", text("txtSO_HDTM"));
    p("NGAY_HDTM", date("txtNGAY_HDTM"));
    p("NGAY_VANDON", date("txtNGAY_VANDON"));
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
    const double tgkb = number(w->text(QStringLiteral("txtTongTGKB"))).value_or(0);
    const double tgtt = number(w->text(QStringLiteral("txtTongTGTT"))).value_or(0);
    // Totals and the boxes stored apart from the procedure.
    execute(QStringLiteral("UPDATE DTOKHAIMD SET XUAT_NPL_SP = 'N', TONGTGKB = ?, TONGTGTT = ?, "
                           "TongTienThue = ?, TYGIA_USD = ? WHERE _DToKhaiMDID = ?"),
            {tgkb, tgtt, m_totalTax, number(w->text(QStringLiteral("txtTYGIA_USD"))).value_or(0), key},
            QStringLiteral("Ghi tæng trÞ gi¸"));
    execute(QStringLiteral("UPDATE DTOKHAIMD SET SoHSTK = ? WHERE _DToKhaiMDID = ?"),
            {w->text(QStringLiteral("txtSoHSTK")), key}, QStringLiteral("Ghi sè chøng tõ néi bé"));
    execute(QStringLiteral("UPDATE DTOKHAIMD SET TenDKGH = ? WHERE _DToKhaiMDID = ?"),
            {w->text(QStringLiteral("txtTenDKGH")), key}, QStringLiteral("Ghi n¬i giao hµng"));
    const auto otherFee = number(w->text(QStringLiteral("txtPHI_KHAC")));
    if (otherFee) {
        execute(QStringLiteral("UPDATE DTOKHAIMD SET PHI_KHAC = ?, TEN_PHI_KHAC = ? WHERE _DToKhaiMDID = ?"),
                {*otherFee, w->text(QStringLiteral("txtTEN_PHI_KHAC")), key}, QStringLiteral("Ghi phÝ kh¸c"));
    } else {
        execute(QStringLiteral("UPDATE DTOKHAIMD SET PHI_KHAC = NULL WHERE _DToKhaiMDID = ?"), {key},
                QStringLiteral("Ghi phÝ kh¸c"));
    }
    execute(QStringLiteral("UPDATE DTOKHAIMD SET isUseHeSoCIFDN = ?, HeSoCIFDN = ? WHERE _DToKhaiMDID = ?"),
            {isUseHeSoCIFDN, HeSoCIFDN, key}, QStringLiteral("Ghi hÖ sè CIF"));
    execute(QStringLiteral("UPDATE DTOKHAIMD SET isUseHeSoI = ? WHERE _DToKhaiMDID = ?"), {isUseHeSoI, key},
            QStringLiteral("Ghi hÖ sè I"));
}

void clsToKhaiNhapForm::showStored()
{
    window()->setText(QStringLiteral("txtTongLuong"), numberText(m_quantity));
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
    ComboList *transport = w->list(QStringLiteral("cmbPTVT"));
    const double factor = stages().GetHeSoCIF(
        w->list(QStringLiteral("cmbSDKGH"))->text(),
        checkNull(transport->currentIndex() < 0 ? QVariant() : QVariant(transport->columnText(1))));
    if (factor == 0) {
        // The look-up failed and has been reported.
        return false;
    }
    HeSoCIF = factor;
    m_loading = true;
    w->setText(QStringLiteral("txtHeSoDoiCIF"), numberText(HeSoCIF));
    m_loading = false;
    HeSoCIFDN = w->numberBox(QStringLiteral("txtHeSoDoiCIFDN"))->number();
    return TinhThue();
}

bool clsToKhaiNhapForm::TinhThue()
{
    frmToKhaiNhap *w = window();
    try {
        ImportDeclarationMath::TaxHeader header;
        header.TYGIA_VND = w->text(QStringLiteral("txtTYGIA_VND"));
        header.TongTGKB = w->text(QStringLiteral("txtTongTGKB"));
        header.PhiVC = w->text(QStringLiteral("txtPhiVC"));
        header.PhiBH = w->text(QStringLiteral("txtPhiBH"));
        header.PHI_KHAC = w->text(QStringLiteral("txtPHI_KHAC"));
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
            ShellForms::notice(result.message);
            return false;
        }
        writeTaxLines(result.lines, bookmarks);
        m_totalTax = result.totalTax;
        m_loading = true;
        w->setText(QStringLiteral("txtTongTGTT"), numberText(result.totalTaxable));
        w->numberBox(QStringLiteral("txtTongTienThue"))->setValue(result.totalTax);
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
        const auto chosen = [w](const char *name, int column) {
            ComboList *combo = w->list(QString::fromLatin1(name));
            return combo->currentIndex() < 0 ? QVariant() : QVariant(combo->columnText(column));
        };
        ImportDeclarationChecks::HeaderValues v = headerValues();
        v.cmbPTVT = w->list(QStringLiteral("cmbPTVT"))->text();
        v.cmbPTVT_Ma_PTVT = chosen("cmbPTVT", 1);
        v.cmbPTVT_Ten_PTVT = chosen("cmbPTVT", 0);
        v.txtTen_PTVT = w->text(QStringLiteral("txtTen_PTVT"));
        v.txtNGAYDEN = w->dateBox(QStringLiteral("txtNGAYDEN"))->text();
        v.txtTYGIA_USD = w->text(QStringLiteral("txtTYGIA_USD"));
        isUseHeSoCIFDN = qint16(w->chkUseHeSoCIFDN()->isChecked() ? 1 : 0);
        isUseHeSoI = qint16(w->chkUseHeSoI()->isChecked() ? 1 : 0);
        v.isUseHeSoCIFDN = isUseHeSoCIFDN;
        v.txtHeSoDoiCIFDN = w->numberBox(QStringLiteral("txtHeSoDoiCIFDN"))->number();
        v.txtPHI_KHAC = w->text(QStringLiteral("txtPHI_KHAC"));
        const ImportDeclarationChecks::HeaderCheckResult result
            = ImportDeclarationChecks::IsToKhaiNhapValid(v);
        if (result.enterpriseFactorReset) {
            m_loading = true;
            w->numberBox(QStringLiteral("txtHeSoDoiCIFDN"))->setValue(1);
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
    try {
        ImportDeclarationMath::GridCells row;
        if (!currentGridCells(gridFields(), row)) {
            return;
        }
        ImportDeclarationMath::GridInputs inputs;
        inputs.TYGIA_VND = window()->text(QStringLiteral("txtTYGIA_VND"));
        inputs.cifFactor = ImportDeclarationMath::gridCifFactor(isUseHeSoCIFDN, HeSoCIFDN, HeSoCIF);
        inputs.HeSoDoiM2 = Global::state().HeSoDoiM2;
        writeGridCells(gridFields(), ImportDeclarationMath::TinhGiaTriHang(row, column, inputs));
    } catch (...) {
        ReportCurrentError(location("Sub", "TinhGiaTriHang()"));
    }
}

void clsToKhaiNhapForm::AddOneNPLByMa(const QString &code)
{
    try {
        if (code.isEmpty()) {
            return;
        }
        addOneByCode(
            code,
            QStringLiteral("SELECT MA_NPL, Ten_NPL, Ma_HS, Ma_DVT, TS, VAT, ThuKhac, TEN_NPL_E FROM SNPL "
                           "WHERE MA_NPL = ? AND MA_DV = ? AND MA_HQ = ? AND (IS_HIENTHI = -1 OR "
                           "IS_HIENTHI IS NULL) AND TrangThai >= 1"),
            GoodsMergeColumns::rawMaterials());
    } catch (...) {
        ReportCurrentError(location("Sub", "AddOneNPLByMa()"));
    }
}

RecordsetPtr clsToKhaiNhapForm::GetoRsNPLTKListClone()
{
    return goodsLinesClone("GetoRsNPLTKList()");
}

void clsToKhaiNhapForm::NPLSelectedPro()
{
    try {
        frmChonNPLChoTKNhap *picker = Forms::instance<frmChonNPLChoTKNhap>();
        takeChosen(picker->objForm->oRsNPLChon, GoodsMergeColumns::rawMaterials(),
                   picker->objForm->oRsNPL.get());
    } catch (...) {
        ReportCurrentError(location("Sub", "NplSelectedPro()"));
    }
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
    try {
        initField(CodeField::Transport, code);
    } catch (...) {
        ReportCurrentError(location("Sub", "SPTVT_Init()"));
    }
}

void clsToKhaiNhapForm::AutoGetHSCIF()
{
    try {
        frmToKhaiNhap *w = window();
        ComboList *transport = w->list(QStringLiteral("cmbPTVT"));
        const QVariant mode = transport->currentIndex() < 0 ? QVariant() : QVariant(transport->columnText(1));
        const QString term = w->list(QStringLiteral("cmbSDKGH"))->text();
        if (const auto refusal = ImportDeclarationMath::checkCifLookup(term, mode)) {
            Dialogs::messageBox(refusal->message, MsgStyle::Information, CommonText::notice);
            w->SSTabTKN()->setCurrentIndex(0);
            if (QWidget *target = w->findChild<QWidget *>(refusal->focus)) {
                target->setFocus();
            }
            return;
        }
        HeSoCIF = stages().GetHeSoCIF(term, mode.toString());
        w->setText(QStringLiteral("txtHeSoDoiCIF"), numberText(HeSoCIF));
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("Sub", "AutoGetHSCIF()"));
    }
}

void clsToKhaiNhapForm::chkUseHeSoCIFDN_Click()
{
    frmToKhaiNhap *w = window();
    isUseHeSoCIFDN = qint16(w->chkUseHeSoCIFDN()->isChecked() ? 1 : 0);
    w->numberBox(QStringLiteral("txtHeSoDoiCIFDN"))->setVisible(isUseHeSoCIFDN != 0);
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
    if (ImportDeclarationMath::usdRateFollowsTaxRate(w->text(QStringLiteral("txtMA_NT")))) {
        w->setText(QStringLiteral("txtTYGIA_USD"), w->text(QStringLiteral("txtTYGIA_VND")));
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
