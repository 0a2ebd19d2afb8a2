#include "clsToKhaiXuatForm.h"

#include "DeclarationMessageCall.h"
#include "ExportDeclarationChecks.h"
#include "ExportDeclarationDefaults.h"
#include "ExportDeclarationLinks.h"
#include "ExportDeclarationMath.h"
#include "ExportDeclarationStates.h"
#include "GoodsPicker.h"
#include "ImportDeclarationValues.h"
#include "ValueFitting.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "frmChonNPLChoTKNhap.h"
#include "frmChonSPChoTKXuat.h"
#include "frmToKhaiXuat.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/NumberInput.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

using ImportDeclarationValues::number;

// The goods grid's columns by position, as the per-cell computation addresses them.
const QHash<int, QString> &gridFields()
{
    static const QHash<int, QString> fields = DeclarationFormController::goodsGridFields(
        {QStringLiteral("MA_HTS"), QStringLiteral("MA_DVT_HTS"), QStringLiteral("LUONG_HTS"),
         QStringLiteral("DGIA_KB_HTS"), QStringLiteral("GHI_CHU")});
    return fields;
}

// Raw materials into export goods lines: the product columns with the raw material's code and name.
GoodsMergeColumns exportRawMaterials()
{
    GoodsMergeColumns columns = GoodsMergeColumns::rawMaterials();
    columns.filled.removeIf([](const GoodsColumn &c) { return c.line == QLatin1String("TEN_HANG_E"); });
    return columns;
}

const QList<ProfileStep> &exportProfile()
{
    static const QList<ProfileStep> steps{
        {"TENCH_X", ProfileStep::Text, "txtTENCH"},
        {"MaNguoiNK_X", ProfileStep::Text, "txtDV_DT_L2"},
        {"DV_DT_X", ProfileStep::Text, "txtDV_DT"},
        {"MA_DVUT_X", ProfileStep::Text, "txtMA_DVUT"},
        {"TEN_DVUT_X", ProfileStep::Text, "txtTEN_DVUT"},
        {"MA_LH_X", ProfileStep::TextIfSet, "txtMA_LH"},
        {"SO_HD_X", ProfileStep::Text, "txtSO_HD"},
        {"NGAY_HD_X", ProfileStep::Date, "txtNGAY_HD"},
        {"NGAY_HHHD_X", ProfileStep::Date, "txtNGAY_HHHD"},
        {"MA_CK_X", ProfileStep::Text, "txtMa_CK"},
        {"MA_NT_X", ProfileStep::Text, "txtMA_NT"},
        {"TYGIA_VND_X", ProfileStep::Text, "txtTYGIA_VND"},
        {"SO_GP_X", ProfileStep::Text, "txtSO_GP"},
        {"NGAY_GP_X", ProfileStep::Date, "txtNGAY_GP"},
        {"NGAY_HHGP_X", ProfileStep::Date, "txtNGAY_HHGP"},
        {"NUOC_XK_X", ProfileStep::Text, "txtNUOC_XK"},
        {"cmbSDKGH_X", ProfileStep::List, "cmbSDKGH"},
        {"SPTTT_X", ProfileStep::List, "cmbSPTTT"},
        {"SPTTT_X", ProfileStep::Code, "", CodeField::Payment},
        {"SDKGH_X", ProfileStep::Code, "", CodeField::Term},
        {"MA_NT_X", ProfileStep::Code, "", CodeField::Currency},
        {"MA_LH_X", ProfileStep::CodeIfSet, "", CodeField::Type},
        {"MA_CK_X", ProfileStep::Code, "", CodeField::Gate},
        {"NUOC_XK_X", ProfileStep::Code, "", CodeField::Country},
        {"GIAYTO_X", ProfileStep::Text, "txtGIAYTO"},
    };
    return steps;
}

const DeclarationDirection &exportDirection()
{
    static const DeclarationDirection direction{
        QStringLiteral("X"),
        QStringLiteral("XSX01"),
        {{QStringLiteral("chkLHKD"), QStringLiteral("XKD01")},
         {QStringLiteral("chkLHDT"), QStringLiteral("XDT01")},
         {QStringLiteral("chkLHGC"), QStringLiteral("XGC01")},
         {QStringLiteral("chkLHNTX"), QStringLiteral("XTA01")},
         {QStringLiteral("chkLHSXXK"), QStringLiteral("XSX01")},
         {QStringLiteral("chkLHTN"), QStringLiteral("XTA02")}},
        {CodeField::Office, CodeField::Type, CodeField::Country, CodeField::Gate, CodeField::Term,
         CodeField::Currency, CodeField::Payment},
        {QStringLiteral("MA_HQ"), QStringLiteral("MA_DV"), QStringLiteral("DV_DT"), QStringLiteral("MA_LH"),
         QStringLiteral("NUOC_NK"), QStringLiteral("MA_CK"), QStringLiteral("MA_GH"), QStringLiteral("MA_NT"),
         QStringLiteral("TYGIA_VND"), QStringLiteral("MA_PTTT"), QStringLiteral("TTTK"),
         QStringLiteral("XUAT_NPL_SP")},
        &ExportDeclarationStates::form(),
        &ExportDeclarationLinks::table(),
        exportProfile(),
        [] {
            QStringList keys;
            for (const ProfileStep &step : exportProfile()) {
                keys.append(QString::fromLatin1(step.key));
            }
            keys.removeDuplicates();
            return ExportDefaultsSource::values(Global::state().gsUserName, keys);
        },
    };
    return direction;
}

} // namespace

clsToKhaiXuatForm::clsToKhaiXuatForm()
    : DeclarationFormController(QStringLiteral("clsToKhaiXuatForm"), exportDirection())
{
    // Origin, unit and HTS unit are shown by name from the lists the window keeps open.
    m_unbound
        = {{4, QStringLiteral("NUOC_XX"), QStringLiteral("Ma_Nuoc"), QStringLiteral("Ten_Nuoc"), &oRsNuocXX},
           {6, QStringLiteral("MA_DVT"), QStringLiteral("Ma_DVT"), QStringLiteral("Ten_DVT"), &oRsSDVT},
           {20, QStringLiteral("MA_DVT_HTS"), QStringLiteral("Ma_DVT"), QStringLiteral("Ten_DVT"), &oRsSDVT}};
}

clsToKhaiXuatForm::~clsToKhaiXuatForm()
{
    GoodsPicker::releaseOwner(this);
}

frmToKhaiXuat *clsToKhaiXuatForm::window() const
{
    return Forms::instance<frmToKhaiXuat>();
}

DeclarationFormWindow *clsToKhaiXuatForm::form() const
{
    return window();
}

// --- Set-up ----------------------------------------------------------------------------------

void clsToKhaiXuatForm::LoadForm()
{
    guarded(location("Sub", "LoadForm()"), [&] {
        loadFormCommon();
        LoadNPL_SP_Drd();
        GoodsPicker::setOwner(
            GoodsOwnerSlot::ExportProducts,
            GoodsPickerOwner{[this] { return GetoRsSPTKListClone(); }, [this] { SPSelectedPro(); }, this});
        GoodsPicker::setOwner(
            GoodsOwnerSlot::ExportRawMaterials,
            GoodsPickerOwner{[this] { return GetoRsNPLTKListClone(); }, [this] { NPLSelectedPro(); }, this});
    });
}

void clsToKhaiXuatForm::clearFields()
{
    DeclarationFormController::clearFields();
    frmToKhaiXuat *w = window();
    m_loading = true;
    w->setText(w->txtMA_MID, QString());
    w->chkIsCoThue()->setChecked(false);
    w->Check2()->setChecked(false);
    m_loading = false;
}

void clsToKhaiXuatForm::InitForm()
{
    initFormCommon([this] { InitThongTinChung(); });
}

void clsToKhaiXuatForm::InitThongTinChung()
{
    frmToKhaiXuat *w = window();
    setDefaultHeader();
    // An "N" kept from the declaration shown before stays; anything else starts with products.
    if (XuatSP_NPL != QLatin1String("N")) {
        XuatSP_NPL = QStringLiteral("S");
    }
    showExportKind();
    LoadNPL_SP_Drd();
    w->txtMA_DVUT->setFocus();
}

void clsToKhaiXuatForm::showExportKind()
{
    frmToKhaiXuat *w = window();
    QRadioButton *button = XuatSP_NPL == QLatin1String("N")   ? w->OptXuatNPL()
                           : XuatSP_NPL == QLatin1String("S") ? w->OptXuatSP()
                                                              : nullptr;
    if (button) {
        const QSignalBlocker blocker(button);
        button->setChecked(true);
    }
}

void clsToKhaiXuatForm::setExportKind(const QString &kind)
{
    guarded(location("Sub", "setExportKind()"), [&] {
        if (kind == XuatSP_NPL) {
            return;
        }
        XuatSP_NPL = kind;
        LoadNPL_SP_Drd();
        DataChange();
    });
}

void clsToKhaiXuatForm::forgetDeclaration()
{
    XuatSP_NPL.clear();
}

// --- Loading ---------------------------------------------------------------------------------

bool clsToKhaiXuatForm::LoadToKhaiXuat(qint32 key)
{
    return loadDeclaration(key, "LoadToKhaiXuat()");
}

void clsToKhaiXuatForm::showHeader(const Recordset &row)
{
    frmToKhaiXuat *w = window();
    Nuoc_XK_Init(row.value(QStringLiteral("NUOC_NK")).toString());
    XuatSP_NPL = row.value(QStringLiteral("XUAT_NPL_SP")).toString();
    showExportKind();
    LoadNPL_SP_Drd();
    w->setText(w->txtMA_MID, textOf(row.value(QStringLiteral("MA_MID"))));
    // The taxed flag is stored with the declaration, so it comes back with it.
    w->chkIsCoThue()->setChecked(row.value(QStringLiteral("THUE")).toInt() == 1);
}

// --- Checks, taxes and storing ---------------------------------------------------------------

bool clsToKhaiXuatForm::SaveToKhaiXuat()
{
    return saveDeclaration("SaveToKhaiXuat()");
}

// --- Registration message --------------------------------------------------------------------

QString clsToKhaiXuatForm::Create_SXXK_TKX_DK()
{
    return buildDeclarationMessageText(DeclarationMessageKind::Registration, true, ExchangeModel::Direct,
                                       key_ToKhaiID);
}

QString clsToKhaiXuatForm::KDT_Create_SXXK_TKX_DK()
{
    return buildDeclarationMessageText(DeclarationMessageKind::Registration, true, ExchangeModel::Queue,
                                       key_ToKhaiID);
}

QString clsToKhaiXuatForm::registrationMessage(ExchangeModel model)
{
    return model == ExchangeModel::Queue ? KDT_Create_SXXK_TKX_DK() : Create_SXXK_TKX_DK();
}

bool clsToKhaiXuatForm::checkAndCompute()
{
    return IsToKhaiXuatValid() && IsValidHangDK() && TinhThue();
}

bool clsToKhaiXuatForm::IsToKhaiXuatValid()
{
    try {
        DeclarationCheckRules::HeaderValues v = headerValues();
        return showHeaderCheck(ExportDeclarationChecks::IsToKhaiXuatValid(v));
    } catch (...) {
        ReportCurrentError(location("Function", "IsToKhaiXuatValid()"));
        return false;
    }
}

bool clsToKhaiXuatForm::IsValidHangDK()
{
    try {
        m_tongTriGiaHang = 0;
        DeclarationCheckRules::GoodsCheckInput input;
        input.countsNorms = window()->OptXuatSP()->isChecked();
        QSet<QString> normed;
        if (input.countsNorms) {
            // One read of the enterprise's norms serves every line.
            m_sql = QStringLiteral("SELECT DISTINCT MA_SP FROM DDINHMUC WHERE MA_DV = ? AND MA_HQ = ?");
            const RecordsetPtr norms = OpenRs(m_sql, {enterprise(), office()});
            if (!norms) {
                return false;
            }
            for (norms->recordCount() > 0 ? norms->moveFirst() : void(); !norms->eof(); norms->moveNext()) {
                normed.insert(textOf(norms->value(0)));
            }
        }
        input.hasNorm = [&normed](const QString &code) { return normed.contains(code); };
        const QString declared
            = XuatSP_NPL == QLatin1String("N")
                  ? QStringLiteral("SELECT MA_NPL FROM SNPL WHERE MA_DV = ? AND TrangThai >= 1 AND MA_HQ = ?")
                  : QStringLiteral("SELECT Ma_SP FROM SSP WHERE MA_DV = ? AND TrangThai >= 1 AND MA_HQ = ?");
        DeclarationCheckRules::GoodsCheckResult result;
        if (!checkGoods(ExportDeclarationChecks::goodsRules(), declared, input, result)) {
            return false;
        }
        m_tongTriGiaHang = result.TongTriGiaHang;
        const QString warning = result.normWarning();
        if (!warning.isEmpty()) {
            Dialogs::messageBox(warning, MsgStyle::Information, QStringLiteral("Chó ý"));
        }
        return true;
    } catch (...) {
        m_loading = false;
        ReportCurrentError(location("Sub", "IsValidHangDK()"));
        return false;
    }
}

bool clsToKhaiXuatForm::IsHaiQuan_DaNang(const QString &office)
{
    return ExportDeclarationMath::IsHaiQuan_DaNang(office);
}

bool clsToKhaiXuatForm::TinhThue()
{
    frmToKhaiXuat *w = window();
    try {
        ExportDeclarationMath::TaxHeader header;
        header.TYGIA_VND = w->text(w->txtTYGIA_VND);
        header.PhiVC = w->text(w->txtPhiVC);
        header.PhiBH = w->text(w->txtPhiBH);
        header.TongTriGiaHang = m_tongTriGiaHang;
        header.CurrentMaHQ = office();
        QList<int> bookmarks;
        const QList<DeclarationMathRules::TaxLine> lines = taxLines(bookmarks);
        const DeclarationMathRules::TaxResult result = ExportDeclarationMath::TinhThue(header, lines);
        if (!result.ok) {
            StandardMessages::notice(result.message);
            return false;
        }
        writeTaxLines(result.lines, bookmarks);
        if (!lines.isEmpty()) {
            m_loading = true;
            w->txtTongTGTT->setValue(result.totalTaxable);
            w->txtTongTGKB->setValue(result.totalDeclared);
            m_loading = false;
        }
        return true;
    } catch (...) {
        m_loading = false;
        // A computation that failed stops the save: nothing half-computed is stored.
        ReportCurrentError(location("Sub", "TinhThue()"));
        return false;
    }
}

void clsToKhaiXuatForm::fillHeaderParameters(Command &cmd, bool insert)
{
    using namespace ValueFitting;
    frmToKhaiXuat *w = window();
    const auto text = [w](const QWidget *box) {
        const QString value = w->text(box);
        return GetValidData(value.isEmpty() ? QVariant() : QVariant(value), Text, -1, false);
    };
    const auto p
        = [&](const char *column, const QVariant &value) { setParameter(cmd, insert, column, value); };
    p("DV_DT", text(w->txtDV_DT));
    // Exports leave by the transport mode "099" and from Viet Nam.
    p("MA_PTVT", QStringLiteral("099"));
    p("TEN_PTVT", QVariant());
    p("NGAYDEN", QVariant());
    p("VAN_DON", QVariant());
    p("CANGNN", QVariant());
    p("NUOC_XK", QStringLiteral("VN"));
    p("NUOC_NK", text(w->txtNUOC_XK));
    p("SO_HDTM", QVariant());
    p("NGAY_HDTM", QVariant());
    p("NGAY_VANDON", QVariant());
    p("THUE", w->chkIsCoThue()->isChecked() ? 1 : 0);
    m_totalKB = 0;
    m_totalTT = 0;
    m_totalLuong = 0;
    m_rate = number(w->text(w->txtTYGIA_VND)).value_or(0);
}

QStringList clsToKhaiXuatForm::stampedFields() const
{
    return DeclarationFormController::stampedFields()
           + QStringList{QStringLiteral("NUOC_XX"), QStringLiteral("DGIA_TT"), QStringLiteral("TGKB_VND")};
}

void clsToKhaiXuatForm::stampLine(Recordset &line, const QVariant &)
{
    const double kb = number(line.value(QStringLiteral("TRIGIA_KB"))).value_or(0);
    const double tt = number(line.value(QStringLiteral("TRIGIA_TT"))).value_or(0);
    const double luong = number(line.value(QStringLiteral("LUONG"))).value_or(0);
    line.setValue(QStringLiteral("NUOC_XX"), QStringLiteral("VN"));
    // The goods check let no line without a quantity through.
    if (luong != 0) {
        line.setValue(QStringLiteral("DGIA_TT"), RoundNumber(tt / luong, 12));
    }
    line.setValue(QStringLiteral("TGKB_VND"), kb * m_rate);
    m_totalKB += kb;
    m_totalTT += tt;
    m_totalLuong += luong;
}

void clsToKhaiXuatForm::completeHeader(const QVariant &key)
{
    frmToKhaiXuat *w = window();
    execute(QStringLiteral(
                "UPDATE DTOKHAIMD SET XUAT_NPL_SP = ?, TONGTGKB = ?, TONGTGTT = ? WHERE _DToKhaiMDID = ?"),
            {XuatSP_NPL, m_totalKB, m_totalTT, key}, QStringLiteral("Ghi tæng trÞ gi¸"));
    // The texts are stored as typed: not trimmed, an empty one stays empty.
    execute(QStringLiteral("UPDATE DTOKHAIMD SET SoHSTK = ? WHERE _DToKhaiMDID = ?"),
            {w->text(w->txtSoHSTK), key}, QStringLiteral("Ghi sè chøng tõ néi bé"));
    execute(QStringLiteral("UPDATE DTOKHAIMD SET TenDKGH = ? WHERE _DToKhaiMDID = ?"),
            {w->text(w->txtTenDKGH), key}, QStringLiteral("Ghi n¬i giao hµng"));
    execute(QStringLiteral("UPDATE DTOKHAIMD SET MA_MID = ? WHERE _DToKhaiMDID = ?"),
            {w->text(w->txtMA_MID), key}, QStringLiteral("Ghi MID"));
}

QStringList clsToKhaiXuatForm::completedColumns() const
{
    return {QStringLiteral("XUAT_NPL_SP"), QStringLiteral("SoHSTK"), QStringLiteral("TenDKGH"),
            QStringLiteral("MA_MID")};
}

void clsToKhaiXuatForm::showStored()
{
    frmToKhaiXuat *w = window();
    w->txtTongTGKB->setValue(m_totalKB);
    w->txtTongTGTT->setValue(m_totalTT);
    w->txtTongLuong->setValue(m_totalLuong);
}

// --- Goods lines -----------------------------------------------------------------------------

bool clsToKhaiXuatForm::IsValidMa_SP(const QString &code)
{
    return isDeclaredCode(
        XuatSP_NPL == QLatin1String("N")
            ? QStringLiteral("SELECT MA_NPL FROM SNPL WHERE MA_DV = ? AND TrangThai >= 1 AND "
                             "MA_NPL = ? AND MA_HQ = ?")
            : QStringLiteral("SELECT Ma_SP FROM SSP WHERE MA_DV = ? AND TrangThai >= 1 AND "
                             "Ma_SP = ? AND MA_HQ = ?"),
        code, "IsValidMa_SP()");
}

void clsToKhaiXuatForm::TinhGiaTriHang(int column)
{
    guarded(location("Sub", "TinhGiaTriHang()"), [&] {
        DeclarationMathRules::GridCells row;
        if (!currentGridCells(gridFields(), row)) {
            return;
        }
        const ExportDeclarationMath::GridResult result
            = ExportDeclarationMath::TinhGiaTriHang(row, column, window()->text(window()->txtTYGIA_VND));
        if (result.tooLarge) {
            StandardMessages::notice(ExportDeclarationMath::tooLargeMessage());
            window()->grdHangKB()->setCurrentColumn(8);
            window()->grdHangKB()->setFocus();
            return;
        }
        writeGridCells(gridFields(), result.cells);
    });
}

void clsToKhaiXuatForm::DrdDVT_Close(const QVariant &code)
{
    guarded(location("Sub", "DrdDVT_Close()"), [&] {
        if (!code.isNull() && oRsDHangMDDK && !oRsDHangMDDK->eof() && !oRsDHangMDDK->bof()) {
            oRsDHangMDDK->setValue(QStringLiteral("MA_DVT"), code);
        }
    });
}

void clsToKhaiXuatForm::DrdDVT_HTS_Close(const QVariant &code)
{
    guarded(location("Sub", "DrdDVT_HTS_Close()"), [&] {
        if (!code.isNull() && oRsDHangMDDK && !oRsDHangMDDK->eof() && !oRsDHangMDDK->bof()) {
            oRsDHangMDDK->setValue(QStringLiteral("MA_DVT_HTS"), code);
        }
    });
}

void clsToKhaiXuatForm::AddOneSPByMa(const QString &code)
{
    guarded(location("Sub", "AddOneSPByMa()"), [&] {
        addOneByCode(
            code,
            QStringLiteral("SELECT Ma_SP, Ten_SP, Ma_HS, Ma_DVT, TS, VAT, ThuKhac FROM SSP WHERE Ma_SP = ? "
                           "AND MA_DV = ? AND MA_HQ = ? AND (IS_HIENTHI = -1 OR IS_HIENTHI IS NULL) "
                           "AND TrangThai >= 1"),
            GoodsMergeColumns::products());
    });
}

void clsToKhaiXuatForm::AddOneNPLByMa(const QString &code)
{
    guarded(location("Sub", "AddOneNPLByMa()"), [&] {
        if (code.isEmpty()) {
            return;
        }
        addOneByCode(
            code,
            QStringLiteral("SELECT MA_NPL, Ten_NPL, Ma_HS, Ma_DVT, TS, VAT, ThuKhac FROM SNPL WHERE "
                           "MA_NPL = ? AND MA_DV = ? AND MA_HQ = ? AND (IS_HIENTHI = -1 OR IS_HIENTHI "
                           "IS NULL) AND TrangThai >= 1"),
            exportRawMaterials());
    });
}

RecordsetPtr clsToKhaiXuatForm::GetoRsSPTKListClone()
{
    return goodsLinesClone("GetoRsSPTKListClone()");
}

RecordsetPtr clsToKhaiXuatForm::GetoRsNPLTKListClone()
{
    return goodsLinesClone("GetoRsNPLTKListClone()");
}

void clsToKhaiXuatForm::SPSelectedPro()
{
    guarded(location("Sub", "SPSelectedPro()"), [&] {
        frmChonSPChoTKXuat *picker = Forms::instance<frmChonSPChoTKXuat>();
        takeChosen(picker->objForm->oRsSPChon, GoodsMergeColumns::products(), picker->objForm->oRsSP.get());
    });
}

void clsToKhaiXuatForm::NPLSelectedPro()
{
    guarded(location("Sub", "NPLSelectedPro()"), [&] {
        frmChonNPLChoTKNhap *picker = Forms::instance<frmChonNPLChoTKNhap>();
        takeChosen(picker->objForm->oRsNPLChon, exportRawMaterials(), picker->objForm->oRsNPL.get());
    });
}

void clsToKhaiXuatForm::ChonSP()
{
    if (XuatSP_NPL != QLatin1String("S")) {
        ChonNPL();
        return;
    }
    Forms::instance<frmChonSPChoTKXuat>()->showModal();
}

void clsToKhaiXuatForm::ChonNPL()
{
    frmChonNPLChoTKNhap *picker = Forms::instance<frmChonNPLChoTKNhap>();
    picker->objForm->isToKhaiTX = QStringLiteral("yes");
    picker->showModal();
}

void clsToKhaiXuatForm::LoadNPL_SP_Drd()
{
    guarded(location("Sub", "LoadNPL_SP_Drd()"), [&] {
        m_sql
            = XuatSP_NPL == QLatin1String("N")
                  ? QStringLiteral("SELECT Ma_NPL AS MA_NPL_SP, Ten_NPL AS TEN_NPL_SP FROM SNPL WHERE "
                                   "(IS_HienThi = -1 OR IS_HienThi IS NULL) AND MA_DV = ? AND TrangThai >= 1 "
                                   "AND Ma_HQ = ?")
                  : QStringLiteral("SELECT Ma_SP AS MA_NPL_SP, Ten_SP AS TEN_NPL_SP FROM SSP WHERE "
                                   "(IS_HienThi = -1 OR IS_HienThi IS NULL) AND MA_DV = ? AND TrangThai >= 1 "
                                   "AND Ma_HQ = ?");
        m_goodsCodes = OpenRs(m_sql, {enterprise(), office()});
        QList<std::pair<QString, QString>> codes;
        if (m_goodsCodes && m_goodsCodes->recordCount() > 0) {
            const RecordsetPtr walk = m_goodsCodes->clone();
            for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
                codes.append({textOf(walk->value(0)), textOf(walk->value(1))});
            }
        }
        window()->setGoodsCodes(codes);
    });
}

void clsToKhaiXuatForm::DrdSSP_NPL_Close(const QVariant &code)
{
    takeGoodsCode(
        code,
        [this](const QString &c) {
            if (XuatSP_NPL != QLatin1String("N")) {
                AddOneSPByMa(c);
            } else {
                AddOneNPLByMa(c);
            }
        },
        "DrdSSP_NPL_Close()");
}

// The declaration workbook is written and read by the finder's library, which installs both.
void clsToKhaiXuatForm::KhaiBaoByExcel()
{
    ExportDeclarationLinks::run(QStringLiteral("KhaiBaoByExcel"), *this);
}

void clsToKhaiXuatForm::ImportToKhai()
{
    ExportDeclarationLinks::run(QStringLiteral("ImportToKhai"), *this);
}
