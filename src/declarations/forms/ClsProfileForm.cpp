#include "ClsProfileForm.h"

#include "common/CodeLists.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/GlobalState.h"
#include "common/RegPrg.h"
#include "common/STRPro.h"
#include "common/TablePro.h"
#include "frmProfile.h"
#include "platform/core/Error.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/StandardMessages.h"
#include "platform/widgets/VnText.h"
#include "shell/ShellForms.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

const QString App = QStringLiteral("PARV_SX");

// Profile keys whose value is the code of the row chosen in a drop-down.
const QHash<QString, QString> &listKeys()
{
    static const QHash<QString, QString> keys = {
        {QStringLiteral("SPTTT"), QStringLiteral("cmbSPTTT")},
        {QStringLiteral("PTVT"), QStringLiteral("cmbPTVT")},
        {QStringLiteral("SDKGH_N"), QStringLiteral("cmbSDKGH_N")},
        {QStringLiteral("NUOC_QT"), QStringLiteral("cmbQuoc_Tich_PTVT")},
        {QStringLiteral("NUOC_XN"), QStringLiteral("cmbNuoc_XN")},
        {QStringLiteral("Ma_CK"), QStringLiteral("cmbSCUAKHAU")},
        {QStringLiteral("SDKGH"), QStringLiteral("cmbSDKGH")},
        {QStringLiteral("SDKGH_X"), QStringLiteral("cmbSDKGH_X")},
        {QStringLiteral("SPTTT_X"), QStringLiteral("cmbSPTTT_X")},
    };
    return keys;
}

QString txt(const QString &key)
{
    return QStringLiteral("txt") + key;
}

QStringList names(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *name : list) {
        out << QString::fromLatin1(name);
    }
    return out;
}

} // namespace

ClsProfileForm::ClsProfileForm(frmProfile *form)
    : FormController(QStringLiteral("clsProfileForm"))
    , m_form(form)
{}

ClsProfileForm::~ClsProfileForm() = default;

// --- controls --------------------------------------------------------------------------------

QString ClsProfileForm::text(const QString &box) const
{
    QWidget *w = m_form->textBox(box);
    if (!w) {
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("frmProfile"), box);
    }
    return VnText::text(w);
}

void ClsProfileForm::setText(const QString &box, const QString &value)
{
    QWidget *w = m_form->textBox(box);
    if (!w) {
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("frmProfile"), box);
    }
    if (VnText::text(w) != value) {
        VnText::setText(w, value);
    }
}

void ClsProfileForm::setDate(const QString &box, const QString &stored)
{
    if (stored.isEmpty()) {
        return; // an empty stored date leaves the box as it is
    }
    DateInput *date = m_form->dateBox(box);
    const QDate value = profileDate(stored);
    if (!date || !value.isValid() || !date->setDate(value)) {
        throw Error(
            ErrorNumber::InvalidArgument, QStringLiteral("frmProfile"),
            QStringLiteral("Ngµy l\u00adu trong tham sè ngÇm ®Þnh kh«ng hîp lÖ (%1: %2).").arg(box, stored));
    }
}

QString ClsProfileForm::listValue(const QString &combo) const
{
    const ComboList *c = m_form->combo(combo);
    if (!c || c->text().trimmed().isEmpty()) {
        return {};
    }
    return checkNull(c->boundValue());
}

bool ClsProfileForm::isRate(const QString &value) const
{
    const QString t = value.trimmed();
    if (t.isEmpty()) {
        return true;
    }
    bool ok = false;
    QLocale().toDouble(t, &ok);
    if (!ok) {
        t.toDouble(&ok);
    }
    return ok;
}

// --- catalogue lists -------------------------------------------------------------------------

void ClsProfileForm::openList(const QString &combo, const QString &sql, const QString &codeField,
                              const QString &nameField)
{
    openList(combo, OpenRs(sql), codeField, nameField);
}

void ClsProfileForm::openList(const QString &combo, RecordsetPtr rows, const QString &codeField,
                              const QString &nameField)
{
    CodeList entry{std::move(rows), codeField, nameField};
    m_lists.insert(combo, entry);
    ComboList *c = m_form->combo(combo);
    if (entry.rows && c) {
        ShellForms::fillCodeList(c, *entry.rows, nameField, codeField);
        c->setBoundColumn(1);
        c->setCurrentIndex(-1);
    }
}

ClsProfileForm::CodeList &ClsProfileForm::list(const QString &combo)
{
    auto it = m_lists.find(combo);
    if (it == m_lists.end() || !it->rows) {
        throw Error(ErrorNumber::ObjectClosed, QStringLiteral("clsProfileForm"),
                    QStringLiteral("Danh môc cña %1 ch\u00ada ®\u00adîc më.").arg(combo));
    }
    return *it;
}

bool ClsProfileForm::search(const QString &combo, const QString &code, bool trim)
{
    CodeList &l = list(combo);
    Recordset &rows = *l.rows;
    if (rows.recordCount() == 0) {
        return false;
    }
    // Compared as a value in memory: a code never becomes part of a criteria text.
    const QString wanted = StandardString(trim ? code.trimmed() : code);
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        if (checkNull(rows.value(l.codeField)).compare(wanted, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

QString ClsProfileForm::currentCode(const QString &combo)
{
    CodeList &l = list(combo);
    if (l.rows->recordCount() == 0 || l.rows->eof() || l.rows->bof()) {
        return {};
    }
    return checkNull(l.rows->value(l.codeField));
}

QString ClsProfileForm::currentName(const QString &combo)
{
    CodeList &l = list(combo);
    if (l.rows->recordCount() == 0 || l.rows->eof() || l.rows->bof()) {
        return {};
    }
    return checkNull(l.rows->value(l.nameField));
}

void ClsProfileForm::showName(const QString &combo)
{
    ComboList *c = m_form->combo(combo);
    CodeList &l = list(combo);
    // The drop-down's rows are the list's rows in the same order.
    const int row = l.rows->absolutePosition() - 1;
    if (row >= 0 && row < c->rowCount()) {
        c->setCurrentIndex(row);
    } else {
        c->setCurrentIndex(c->findBoundValue(currentCode(combo)));
    }
}

void ClsProfileForm::clearBoth(const QString &box, const QString &combo, bool exportTab)
{
    if (search(combo, text(box))) {
        showName(combo);
        setText(box, currentCode(combo));
        selectType(text(box), exportTab);
    } else {
        setText(box, QString());
        m_form->combo(combo)->setCurrentIndex(-1);
    }
}

void ClsProfileForm::clearName(const QString &box, const QString &combo, bool rewind)
{
    if (search(combo, text(box))) {
        showName(combo);
        setText(box, currentCode(combo).toUpper());
    } else {
        if (rewind && list(combo).rows->recordCount() > 0) {
            list(combo).rows->moveFirst();
        }
        m_form->combo(combo)->setCurrentIndex(-1);
    }
}

void ClsProfileForm::restore(const QString &box, const QString &combo)
{
    const QString remembered = currentCode(combo);
    if (!search(combo, text(box))) {
        search(combo, remembered);
    }
    if (!currentCode(combo).isEmpty()) {
        showName(combo);
        setText(box, currentCode(combo).toUpper());
    }
}

void ClsProfileForm::copyCodeWithTip(const QString &box, const QString &combo)
{
    // the office names are long: the chosen one is read whole in the tip
    if (copyCode(box, combo)) {
        ComboList *c = m_form->combo(combo);
        VnText::setToolTip(c, c->text());
    }
}

bool ClsProfileForm::copyCode(const QString &box, const QString &combo)
{
    const QString code = checkNull(m_form->combo(combo)->boundValue());
    if (code.isEmpty()) {
        return false;
    }
    setText(box, code);
    return true;
}

void ClsProfileForm::showWhenFound(const QString &code, const QString &combo, const QString &box, bool upper,
                                   bool trim)
{
    if (!search(combo, code, trim)) {
        return;
    }
    showName(combo);
    if (!box.isEmpty()) {
        const QString found = currentCode(combo);
        setText(box, upper ? found.toUpper() : found);
    }
}

void ClsProfileForm::clearWhenNotFound(const QString &code, const QString &combo, const QString &box,
                                       bool trim)
{
    if (search(combo, code, trim)) {
        showName(combo);
        setText(box, currentCode(combo).toUpper());
    } else {
        m_form->combo(combo)->setCurrentIndex(-1);
        setText(box, QString());
    }
}

void ClsProfileForm::selectType(const QString &code, bool exportTab)
{
    static const QList<std::pair<QString, QString>> import = {
        {QStringLiteral("NKD01"), QStringLiteral("chkLHKD")},
        {QStringLiteral("NDT01"), QStringLiteral("chkLHDT")},
        {QStringLiteral("NGC01"), QStringLiteral("chkLHGC")},
        {QStringLiteral("NTA01"), QStringLiteral("chkLHNTX")},
        {QStringLiteral("NSX01"), QStringLiteral("chkLHSXXK")},
        {QStringLiteral("NTA02"), QStringLiteral("chkLHTN")},
    };
    static const QList<std::pair<QString, QString>> exports = {
        {QStringLiteral("XKD01"), QStringLiteral("chkLHKD_X")},
        {QStringLiteral("XDT01"), QStringLiteral("chkLHDT_X")},
        {QStringLiteral("XGC01"), QStringLiteral("chkLHGC_X")},
        {QStringLiteral("XTA01"), QStringLiteral("chkLHNTX_X")},
        {QStringLiteral("XSX01"), QStringLiteral("chkLHSXXK_X")},
        {QStringLiteral("XTA02"), QStringLiteral("chkLHTN_X")},
    };
    QString option = exportTab ? QStringLiteral("chkKhac_X") : QStringLiteral("chkKhac");
    for (const auto &[type, name] : exportTab ? exports : import) {
        if (type == code) {
            option = name;
            break;
        }
    }
    // Selecting from code raises no click, so the type code is left as it is.
    m_form->option(option)->setChecked(true);
}

// --- life cycle ------------------------------------------------------------------------------

void ClsProfileForm::LoadForm()
{
    guarded(location("Sub", "LoadForm()"), [this] {
        prepareWindow(m_form);
        LoadDanhMucNhap();
        LoadDanhMuc();
        LoadDanhMucXuat();
        const GlobalState &gs = Global::state();
        const QString crlf = QStringLiteral("\r\n");
        const bool onBehalf = gs.Key_MADNCurr != gs.Key_MADN;
        const QString code = onBehalf ? gs.Key_MADNCurr : gs.Key_MADN;
        const QString lines = (onBehalf ? gs.Key_TenDNCurr : gs.Key_TenDN) + crlf + gs.DiaChiDNGCCurr + crlf
                              + gs.DTFAXDNGCCurr;
        for (const QString &suffix : {QString(), QStringLiteral("_X")}) {
            setText(QStringLiteral("txtMA_DV") + suffix, code);
            setText(QStringLiteral("txtTEN_DV_L1") + suffix, lines);
            setText(QStringLiteral("txtMA_DVKT") + suffix, onBehalf ? gs.Key_MADN : QString());
            setText(QStringLiteral("txtTEN_DVKT") + suffix, onBehalf ? gs.Key_TenDN : QString());
        }
        m_initialised = false;
        m_changed = false;
    });
}

void ClsProfileForm::LoadDanhMucNhap()
{
    guarded(location("Sub", "LoadDanhMucNhap()"), [this] {
        openList(QStringLiteral("cmbChiCucHQ"), CodeLists::openRs(CodeLists::List::AllOffices),
                 QStringLiteral("Ma_HQ"), QStringLiteral("Ten_HQ"));
        openList(QStringLiteral("cmbChiCucHQ_CK"), CodeLists::openRs(CodeLists::List::ShownOffices),
                 QStringLiteral("Ma_HQ"), QStringLiteral("Ten_HQ"));
        openList(QStringLiteral("cmbLHINHMD"), CodeLists::openRs(CodeLists::List::ImportTypes),
                 QStringLiteral("Ma_LH"), QStringLiteral("Ten_LH"));
        openList(QStringLiteral("cmbPTVT"), QStringLiteral("Select Ma_PTVT,Ten_PTVT From SPTVT"),
                 QStringLiteral("Ma_PTVT"), QStringLiteral("Ten_PTVT"));
        openList(QStringLiteral("cmbSNUOC"), CodeLists::openRs(CodeLists::List::ShownCountries),
                 QStringLiteral("Ma_Nuoc"), QStringLiteral("Ten_Nuoc"));
        openList(QStringLiteral("cmbMA_CK_N"),
                 QStringLiteral("Select Ma_CK,Ten_CK From SCUAKHAU  WHERE HienThi =-1  ORDER BY Ten_CK "),
                 QStringLiteral("Ma_CK"), QStringLiteral("Ten_CK"));
        openList(QStringLiteral("cmbSDKGH"), CodeLists::openRs(CodeLists::List::DeliveryTerms),
                 QStringLiteral("Ma_GH"), QStringLiteral("Ma_GH"));
        openList(QStringLiteral("cmbSDKGH_N"), CodeLists::openRs(CodeLists::List::DeliveryTerms),
                 QStringLiteral("Ma_GH"), QStringLiteral("Ma_GH"));
        openList(QStringLiteral("cmbSNGTE"), CodeLists::openRs(CodeLists::List::CurrenciesByName),
                 QStringLiteral("Ma_NT"), QStringLiteral("Ten_NT"));
        openList(QStringLiteral("cmbSPTTT"), QStringLiteral("Select Ma_PTTT From SPTTT"),
                 QStringLiteral("Ma_PTTT"), QStringLiteral("Ma_PTTT"));
    });
}

void ClsProfileForm::LoadDanhMuc()
{
    guarded(location("Sub", "LoadDanhMuc()"), [this] {
        openList(QStringLiteral("cmbSCUAKHAU"),
                 QStringLiteral("Select * from SCUAKHAU WHERE HienThi=-1  ORDER BY Ten_CK "),
                 QStringLiteral("Ma_CK"), QStringLiteral("Ten_CK"));
        openList(QStringLiteral("cmbSDKGH"), CodeLists::openRs(CodeLists::List::DeliveryTerms),
                 QStringLiteral("Ma_GH"), QStringLiteral("Ma_GH"));
        openList(QStringLiteral("cmbQuoc_Tich_PTVT"), CodeLists::openRs(CodeLists::List::ShownCountries),
                 QStringLiteral("Ma_Nuoc"), QStringLiteral("Ten_Nuoc"));
        openList(QStringLiteral("cmbNuoc_XN"), CodeLists::openRs(CodeLists::List::ShownCountries),
                 QStringLiteral("Ma_Nuoc"), QStringLiteral("Ten_Nuoc"));
    });
}

void ClsProfileForm::LoadDanhMucXuat()
{
    guarded(location("Sub", "LoadDanhMucXuat()"), [this] {
        openList(QStringLiteral("cmbChiCucHQ_X"), CodeLists::openRs(CodeLists::List::AllOffices),
                 QStringLiteral("Ma_HQ"), QStringLiteral("Ten_HQ"));
        openList(QStringLiteral("cmbChiCucHQ_CK_X"), CodeLists::openRs(CodeLists::List::ShownOffices),
                 QStringLiteral("Ma_HQ"), QStringLiteral("Ten_HQ"));
        openList(QStringLiteral("cmbLHINHMD_X"), CodeLists::openRs(CodeLists::List::ExportTypes),
                 QStringLiteral("Ma_LH"), QStringLiteral("Ten_LH"));
        openList(QStringLiteral("cmbSNUOC_X"), CodeLists::openRs(CodeLists::List::ShownCountries),
                 QStringLiteral("Ma_Nuoc"), QStringLiteral("Ten_Nuoc"));
        openList(QStringLiteral("cmbSCUAKHAU_X"),
                 QStringLiteral("Select Ma_CK,Ten_CK From SCUAKHAU  WHERE HienThi =-1  ORDER BY Ten_CK "),
                 QStringLiteral("Ma_CK"), QStringLiteral("Ten_CK"));
        openList(QStringLiteral("cmbSDKGH_X"), CodeLists::openRs(CodeLists::List::DeliveryTerms),
                 QStringLiteral("Ma_GH"), QStringLiteral("Ma_GH"));
        openList(QStringLiteral("cmbSNGTE_X"), CodeLists::openRs(CodeLists::List::CurrenciesByName),
                 QStringLiteral("Ma_NT"), QStringLiteral("Ten_NT"));
        openList(QStringLiteral("cmbSPTTT_X"), QStringLiteral("Select Ma_PTTT From SPTTT"),
                 QStringLiteral("Ma_PTTT"), QStringLiteral("Ma_PTTT"));
    });
}

void ClsProfileForm::InitForm()
{
    if (m_initialised) {
        return;
    }
    initOnce([this] {
        InitDefaultCodes();
        LoadData();
    });
    // Filling the fields marked the window changed on the way; it opens unchanged.
    m_form->cmdGhi()->setEnabled(false);
    m_changed = false;
}

void ClsProfileForm::InitDefaultCodes()
{
    const GlobalState &gs = Global::state();
    m_form->SSTab1()->setCurrentIndex(0);
    MA_HQ_Init(gs.MaHQ);
    if (text(QStringLiteral("txtMA_LH")).isEmpty()) {
        MA_LH_Init(gs.gsMaLHNhap);
    }
    MA_HQ_X_Init(gs.MaHQ);
    if (text(QStringLiteral("txtMA_LH_X")).isEmpty()) {
        MA_LH_X_Init(gs.gsMaLHXuat);
    }
}

void ClsProfileForm::LoadData()
{
    loadProfile();
}

void ClsProfileForm::loadProfile()
{
    guarded(location("Sub", "loadProfile()"), [this] {
        m_store.load(Global::state().gsUserName, true);
        if (m_store.hasValues()) {
            loadProfileToKhaiNhap();
            loadProfileVanDon();
            loadProfileToKhaiXuat();
        }
        const QString gridColor
            = GetSettingHKLM(App, QStringLiteral("UserInfo"), QStringLiteral("IsGridColor"));
        m_form->checkBox(QStringLiteral("chkGridColor"))->setChecked(gridColor != QLatin1String("0"));
    });
}

QString ClsProfileForm::getProfileValue(const QString &key)
{
    return m_store.value(key);
}

void ClsProfileForm::UpdateProfileValue(const QString &key, const QString &value)
{
    m_store.setValue(key, value);
}

void ClsProfileForm::loadProfileToKhaiNhap()
{
    guarded(location("Sub", "loadProfileToKhaiNhap()"), [this] {
        const auto textKey = [this](const char *key) {
            const QString k = QString::fromLatin1(key);
            setText(txt(k), getProfileValue(k));
        };
        const auto dateKey = [this](const char *key) {
            const QString k = QString::fromLatin1(key);
            setDate(txt(k), getProfileValue(k));
        };
        for (const char *key :
             {"Ma_HQ_CK", "TENCH", "MaNguoiXK", "DV_DT", "MA_DVUT", "TEN_DVUT", "MA_LH", "SO_HDTM"}) {
            textKey(key);
        }
        dateKey("NGAYDEN");
        dateKey("NGAY_VANDON");
        for (const char *key : {"TEN_PTVT_N", "VAN_DON", "CANGNN", "GIAYTO_N"}) {
            textKey(key);
        }
        dateKey("NGAY_HDTM");
        textKey("SO_GP");
        dateKey("NGAY_GP");
        dateKey("NGAY_HHGP");
        textKey("MA_NT");
        textKey("TYGIA_VND");
        textKey("SO_HD");
        dateKey("NGAY_HD");
        dateKey("NGAY_HHHD");
        SNUOC_Init(getProfileValue(QStringLiteral("NUOC_XK_N")));
        SMa_CK_N_Init(getProfileValue(QStringLiteral("Ma_CK_N")));
        SDKGH_N_Init(getProfileValue(QStringLiteral("SDKGH_N")));
        SPTTT_Init(getProfileValue(QStringLiteral("SPTTT")));
        SPTVT_Init(getProfileValue(QStringLiteral("PTVT")));
        MA_LH_Init(getProfileValue(QStringLiteral("MA_LH")));
        SNGTE_Init(getProfileValue(QStringLiteral("MA_NT")));
        MA_HQ_CK_Init(text(QStringLiteral("txtMa_HQ_CK")));
    });
}

void ClsProfileForm::loadProfileVanDon()
{
    guarded(location("Sub", "loadProfileVanDon()"), [this] {
        const auto textKey = [this](const char *key) {
            const QString k = QString::fromLatin1(key);
            setText(txt(k), getProfileValue(k));
        };
        textKey("So_Chung_Tu");
        setDate(QStringLiteral("txtNgay_Chung_Tu"), getProfileValue(QStringLiteral("Ngay_Chung_Tu")));
        setDate(QStringLiteral("txtNgay_Den_PTVT"), getProfileValue(QStringLiteral("Ngay_Den_PTVT")));
        textKey("So_Hieu_PTVT");
        textKey("Ten_PTVT");
        m_form->checkBox(QStringLiteral("chkHangRoi"))
            ->setChecked(getProfileValue(QStringLiteral("HangRoi")) == QLatin1String("1"));
        for (const char *key : {"Ma_Hang_Van_Tai", "Ten_Hang_Van_Tai", "NUOC_QT", "NUOC_XN",
                                "Ma_Nguoi_Nhan_Hang", "Ma_Nguoi_Giao_Hang", "Ten_Nguoi_Nhan_Hang",
                                "Ten_Nguoi_Giao_Hang", "Ma_CK", "Cua_Khau_Xuat", "Ma_Nguoi_Nhan_Hang_TG"}) {
            textKey(key);
        }
        m_form->combo(QStringLiteral("cmbSDKGH"))->setText(getProfileValue(QStringLiteral("SDKGH")));
        for (const char *key : {"Ten_Nguoi_Nhan_Hang_TG", "Dia_Diem_Giao_Hang", "Ma_Cang_Do_Hang",
                                "Ma_Cang_Xep_Hang", "Ten_Cang_Do_Hang", "Ten_Cang_Xep_Hang"}) {
            textKey(key);
        }
        FillSCUAKHAU(getProfileValue(QStringLiteral("Ma_CK")));
        FillSDKGH(getProfileValue(QStringLiteral("SDKGH")));
        FillSNuoc_XN(getProfileValue(QStringLiteral("NUOC_XN")));
        FillSQuoc_Tich_PTVT(getProfileValue(QStringLiteral("NUOC_QT")));
    });
}

void ClsProfileForm::loadProfileToKhaiXuat()
{
    guarded(location("Sub", "loadProfileToKhaiXuat()"), [this] {
        const auto textKey = [this](const char *key) {
            const QString k = QString::fromLatin1(key);
            setText(txt(k), getProfileValue(k));
        };
        const auto dateKey = [this](const char *key) {
            const QString k = QString::fromLatin1(key);
            setDate(txt(k), getProfileValue(k));
        };
        for (const char *key : {"Ma_HQ_CK_X", "TENCH_X", "MaNguoiNK_X", "DV_DT_X", "MA_DVUT_X", "TEN_DVUT_X",
                                "MA_LH_X", "SO_HD_X", "GIAYTO_X"}) {
            textKey(key);
        }
        dateKey("NGAY_HD_X");
        dateKey("NGAY_HHHD_X");
        for (const char *key : {"MA_CK_X", "MA_NT_X", "TYGIA_VND_X", "SO_GP_X"}) {
            textKey(key);
        }
        dateKey("NGAY_GP_X");
        dateKey("NGAY_HHGP_X");
        textKey("NUOC_XK_X");
        m_form->combo(QStringLiteral("cmbSPTTT_X"))->setText(getProfileValue(QStringLiteral("SPTTT_X")));
        SPTTT_X_Init(getProfileValue(QStringLiteral("SPTTT_X")));
        SDKGH_X_Init(getProfileValue(QStringLiteral("SDKGH_X")));
        SNGTE_X_Init(getProfileValue(QStringLiteral("MA_NT_X")));
        MA_HQ_CK_X_Init(getProfileValue(QStringLiteral("Ma_HQ_CK_X")));
        MA_LH_X_Init(getProfileValue(QStringLiteral("MA_LH_X")));
        SCUAKHAU_X_Init(getProfileValue(QStringLiteral("MA_CK_X")));
        Nuoc_X_Init(getProfileValue(QStringLiteral("NUOC_XK_X")));
    });
}

// --- checks and save -------------------------------------------------------------------------

bool ClsProfileForm::IsToKhaiNhapValid()
{
    if (isRate(text(QStringLiteral("txtTYGIA_VND")))) {
        return true;
    }
    StandardMessages::notice(QStringLiteral("Kh«ng ®\u00adîc ®Ó trèng tû gi¸ nguyªn tÖ"));
    m_form->SSTab1()->setCurrentIndex(0);
    m_form->textBox(QStringLiteral("txtTYGIA_VND"))->setFocus();
    return false;
}

bool ClsProfileForm::IsToKhaiXuatValid()
{
    // The export tab's own rate is checked, on its own tab.
    if (isRate(text(QStringLiteral("txtTYGIA_VND_X")))) {
        return true;
    }
    StandardMessages::notice(QStringLiteral("Kh«ng ®\u00adîc ®Ó trèng tû gi¸ nguyªn tÖ"));
    m_form->SSTab1()->setCurrentIndex(2);
    m_form->textBox(QStringLiteral("txtTYGIA_VND_X"))->setFocus();
    return false;
}

bool ClsProfileForm::IsVanDonValid()
{
    return true;
}

void ClsProfileForm::UpdateProfileToKhaiNhap()
{
    for (const QString &key : ProfileKeys::importDeclaration()) {
        QString value;
        if (key == QLatin1String("Ma_HQ_CK")) {
            value = text(QStringLiteral("txtMa_HQ_CK")).trimmed().isEmpty()
                        ? QString()
                        : checkNull(m_form->combo(QStringLiteral("cmbChiCucHQ_CK"))->boundValue());
        } else if (listKeys().contains(key)) {
            value = listValue(listKeys().value(key));
        } else if (DateInput *date = m_form->dateBox(txt(key))) {
            value = profileDateText(date->date());
        } else {
            value = text(txt(key));
        }
        UpdateProfileValue(key, value);
    }
}

void ClsProfileForm::UpdateProfileVanDon()
{
    for (const QString &key : ProfileKeys::billOfLading()) {
        QString value;
        if (key == QLatin1String("HangRoi")) {
            value = m_form->checkBox(QStringLiteral("chkHangRoi"))->isChecked() ? QStringLiteral("1")
                                                                                : QStringLiteral("0");
        } else if (listKeys().contains(key)) {
            value = listValue(listKeys().value(key));
        } else if (DateInput *date = m_form->dateBox(txt(key))) {
            value = profileDateText(date->date());
        } else {
            value = text(txt(key));
        }
        UpdateProfileValue(key, value);
    }
}

void ClsProfileForm::UpdateProfileToKhaiXuat()
{
    for (const QString &key : ProfileKeys::exportDeclaration()) {
        QString value;
        if (key == QLatin1String("Ma_HQ_CK_X")) {
            value = text(QStringLiteral("txtMa_HQ_CK_X")).trimmed().isEmpty()
                        ? QString()
                        : checkNull(m_form->combo(QStringLiteral("cmbChiCucHQ_CK_X"))->boundValue());
        } else if (listKeys().contains(key)) {
            value = listValue(listKeys().value(key));
        } else if (DateInput *date = m_form->dateBox(txt(key))) {
            value = profileDateText(date->date());
        } else {
            value = text(txt(key));
        }
        UpdateProfileValue(key, value);
    }
}

bool ClsProfileForm::SaveProfile()
{
    try {
        if (!IsToKhaiNhapValid() || !IsVanDonValid() || !IsToKhaiXuatValid()) {
            return false;
        }
        const bool gridColor = m_form->checkBox(QStringLiteral("chkGridColor"))->isChecked();
        {
            WaitCursor wait;
            // The keys of one save belong together: all of them or none.
            Transaction transaction(gConn());
            if (!transaction.isActive()) {
                throw gConn().lastError(QStringLiteral("BEGIN TRANSACTION"));
            }
            UpdateProfileToKhaiNhap();
            UpdateProfileVanDon();
            UpdateProfileToKhaiXuat();
            if (!transaction.commit()) {
                throw gConn().lastError(QStringLiteral("COMMIT"));
            }
        }
        if (!ShellForms::storeMachineSettings(
                QStringLiteral("UserInfo"),
                {{QStringLiteral("IsGridColor"), gridColor ? QStringLiteral("1") : QStringLiteral("0")}})) {
            return false;
        }
        Global::state().IsGridColor = gridColor ? 1 : 0;
        StandardMessages::notice(QStringLiteral("§· ghi xong"));
        m_changed = false;
        m_form->cmdGhi()->setEnabled(false);
        return true;
    } catch (...) {
        ReportCurrentError(location("Sub", "SaveProfile()"));
        // What was held in memory may be ahead of the rolled-back tables: read them again.
        try {
            m_store.load(Global::state().gsUserName, false);
        } catch (...) {
            m_store.close();
        }
        return false;
    }
}

bool ClsProfileForm::IsPassDataChanged()
{
    try {
        return StandardMessages::confirmClose(m_changed, [this] { return SaveProfile(); });
    } catch (...) {
        ReportCurrentError(location("Sub", "IsPassDataChanged()"));
        return false;
    }
}

void ClsProfileForm::CloseForm()
{
    guarded(location("Sub", "CloseForm()"), [this] {
        if (!IsPassDataChanged()) {
            return;
        }
        m_changed = false;
        m_store.close();
        m_form->close();
    });
}

void ClsProfileForm::DataChange()
{
    m_changed = true;
    m_form->cmdGhi()->setEnabled(true);
}

// --- reset -----------------------------------------------------------------------------------

void ClsProfileForm::ResetProfile()
{
    switch (m_form->SSTab1()->currentIndex()) {
    case 0:
        resetToKhaiNhap();
        break;
    case 1:
        resetVanDon();
        break;
    case 2:
        ResetToKhaiXuat();
        break;
    default:
        break;
    }
}

void ClsProfileForm::resetToKhaiNhap()
{
    guarded(location("Sub", "resetToKhaiNhap()"), [this] {
        for (const QString &box :
             names({"txtMa_HQ_CK", "txtTENCH", "txtMaNguoiXK", "txtDV_DT", "txtMA_DVUT", "txtTEN_DVUT",
                    "txtMA_LH", "txtSO_HDTM", "txtTEN_PTVT_N", "txtVAN_DON", "txtCANGNN", "txtMA_CK_N",
                    "txtSO_GP", "txtMA_NT", "txtTYGIA_VND", "txtSO_HD"})) {
            setText(box, QString());
        }
        for (const QString &combo : names({"cmbMA_CK_N", "cmbSDKGH_N", "cmbSPTTT", "cmbPTVT", "cmbLHINHMD",
                                           "cmbSNGTE", "cmbChiCucHQ_CK"})) {
            m_form->combo(combo)->setCurrentIndex(-1);
        }
        for (const QString &date : names({"txtNGAY_HDTM", "txtNGAY_GP", "txtNGAY_HHGP", "txtNGAY_HD",
                                          "txtNGAY_HHHD", "txtNGAYDEN", "txtNGAY_VANDON"})) {
            m_form->dateBox(date)->setValue(QVariant());
        }
    });
}

void ClsProfileForm::ResetToKhaiXuat()
{
    guarded(location("Sub", "ResetToKhaiXuat()"), [this] {
        for (const QString &box :
             names({"txtMa_HQ_CK_X", "txtTENCH_X", "txtMaNguoiNK_X", "txtDV_DT_X", "txtMA_DVUT_X",
                    "txtTEN_DVUT_X", "txtMA_LH_X", "txtSO_HD_X", "txtMA_CK_X", "txtMA_NT_X", "txtTYGIA_VND_X",
                    "txtSO_GP_X", "txtNUOC_XK_X"})) {
            setText(box, QString());
        }
        for (const QString &date :
             names({"txtNGAY_HD_X", "txtNGAY_HHHD_X", "txtNGAY_GP_X", "txtNGAY_HHGP_X"})) {
            m_form->dateBox(date)->setValue(QVariant());
        }
        for (const QString &combo : names({"cmbSDKGH_X", "cmbSPTTT_X", "cmbSNGTE_X", "cmbChiCucHQ_CK_X",
                                           "cmbLHINHMD_X", "cmbSCUAKHAU_X", "cmbSNUOC_X"})) {
            m_form->combo(combo)->setCurrentIndex(-1);
        }
    });
}

void ClsProfileForm::resetVanDon()
{
    guarded(location("Sub", "resetVanDon()"), [this] {
        for (const QString &key : ProfileKeys::billOfLading()) {
            if (key == QLatin1String("HangRoi")) {
                m_form->checkBox(QStringLiteral("chkHangRoi"))->setChecked(false);
            } else if (DateInput *date = m_form->dateBox(txt(key))) {
                date->setValue(QVariant());
            } else if (m_form->textBox(txt(key))) {
                setText(txt(key), QString());
            }
        }
        for (const QString &combo : names({"cmbQuoc_Tich_PTVT", "cmbNuoc_XN", "cmbSCUAKHAU", "cmbSDKGH"})) {
            m_form->combo(combo)->setCurrentIndex(-1);
        }
    });
}

// --- code boxes and drop-downs of the import tab and the bill of lading ---------------------

void ClsProfileForm::CmbSHAIQUAN_Close()
{
    guarded(location("Sub", "CmbSHAIQUAN_Close()"),
            [this] { copyCode(QStringLiteral("txtMa_HQ"), QStringLiteral("cmbChiCucHQ")); });
}

void ClsProfileForm::CmbSHAIQUAN_CK_Close()
{
    guarded(location("Sub", "CmbSHAIQUAN_CK_Close()"),
            [this] { copyCodeWithTip(QStringLiteral("txtMa_HQ_CK"), QStringLiteral("cmbChiCucHQ_CK")); });
}

void ClsProfileForm::MA_LH_LostFocus()
{
    guarded(location("Sub", "MA_LH_LostFocus()"),
            [this] { clearBoth(QStringLiteral("txtMA_LH"), QStringLiteral("cmbLHINHMD"), false); });
}

void ClsProfileForm::MA_HQ_LostFocus()
{
    guarded(location("Sub", "MA_HQ_LostFocus()"),
            [this] { restore(QStringLiteral("txtMa_HQ"), QStringLiteral("cmbChiCucHQ")); });
}

void ClsProfileForm::MA_HQ_CK_LostFocus()
{
    guarded(location("Sub", "MA_HQ_CK_LostFocus()"),
            [this] { clearName(QStringLiteral("txtMa_HQ_CK"), QStringLiteral("cmbChiCucHQ_CK"), true); });
}

void ClsProfileForm::Nuoc_XK_LostFocus()
{
    guarded(location("Sub", "Nuoc_XK_LostFocus()"),
            [this] { restore(QStringLiteral("txtNUOC_XK_N"), QStringLiteral("cmbSNUOC")); });
}

void ClsProfileForm::Nuoc_XK_Init(const QString &code)
{
    guarded(location("Sub", "Nuoc_XK_Init()"), [&] {
        showWhenFound(code, QStringLiteral("cmbSNUOC"), QStringLiteral("txtNUOC_XK_N"), true, false);
    });
}

void ClsProfileForm::SCUAKHAU_LostFocus()
{
    guarded(location("Sub", "SCUAKHAU_LostFocus()"), [this] {
        const QString combo = QStringLiteral("cmbSCUAKHAU");
        clearName(QStringLiteral("txtMa_CK"), combo, true);
        if (!currentCode(combo).isEmpty() && m_form->combo(combo)->currentIndex() >= 0) {
            setText(QStringLiteral("txtMa_Cang_Do_Hang"), currentCode(combo).toUpper());
            setText(QStringLiteral("txtTen_Cang_Do_Hang"), currentName(combo));
        }
    });
}

void ClsProfileForm::SCUAKHAU_Init(const QString &code)
{
    guarded(location("Sub", "SCUAKHAU_Init()"), [&] {
        showWhenFound(code, QStringLiteral("cmbSCUAKHAU"), QStringLiteral("txtMa_CK"), true, false);
    });
}

void ClsProfileForm::SMa_CK_N_LostFocus()
{
    guarded(location("Sub", "SMa_CK_N_LostFocus()"),
            [this] { clearName(QStringLiteral("txtMA_CK_N"), QStringLiteral("cmbMA_CK_N"), true); });
}

void ClsProfileForm::SMa_CK_N_Init(const QString &code)
{
    guarded(location("Sub", "SMa_CK_N_Init()"), [&] {
        showWhenFound(code, QStringLiteral("cmbMA_CK_N"), QStringLiteral("txtMA_CK_N"), true, false);
    });
}

void ClsProfileForm::cmbSMA_CK_N_Close()
{
    guarded(location("Sub", "cmbSMA_CK_N_Close()"),
            [this] { copyCode(QStringLiteral("txtMA_CK_N"), QStringLiteral("cmbMA_CK_N")); });
}

void ClsProfileForm::SDKGH_Init(const QString &code)
{
    guarded(location("Sub", "SDKGH_Init()"),
            [&] { showWhenFound(code, QStringLiteral("cmbSDKGH"), QString(), false, false); });
}

void ClsProfileForm::SDKGH_N_Init(const QString &code)
{
    guarded(location("Sub", "SDKGH_N_Init()"),
            [&] { showWhenFound(code, QStringLiteral("cmbSDKGH_N"), QString(), false, false); });
}

void ClsProfileForm::SNGTE_LostFocus()
{
    guarded(location("Sub", "SNGTE_LostFocus()"),
            [this] { clearName(QStringLiteral("txtMA_NT"), QStringLiteral("cmbSNGTE"), true); });
}

void ClsProfileForm::SetChkLH(const QString &code)
{
    MA_LH_Init(code);
}

void ClsProfileForm::InitChkLH(const QString &code)
{
    selectType(code, false);
}

void ClsProfileForm::CmbSLHINHMD_Close()
{
    guarded(location("Sub", "CmbSLHINHMD_Close()"), [this] {
        if (copyCode(QStringLiteral("txtMA_LH"), QStringLiteral("cmbLHINHMD"))) {
            InitChkLH(text(QStringLiteral("txtMA_LH")));
        }
    });
}

void ClsProfileForm::cmbSNGTE_Close()
{
    guarded(location("Sub", "cmbSNGTE_Close()"),
            [this] { copyCode(QStringLiteral("txtMA_NT"), QStringLiteral("cmbSNGTE")); });
}

void ClsProfileForm::cmbSCUAKHAU_Close()
{
    guarded(location("Sub", "cmbSCUAKHAU_Close()"), [this] {
        copyCode(QStringLiteral("txtMa_CK"), QStringLiteral("cmbSCUAKHAU"));
        setText(QStringLiteral("txtMa_Cang_Do_Hang"), text(QStringLiteral("txtMa_CK")));
        setText(QStringLiteral("txtTen_Cang_Do_Hang"), m_form->combo(QStringLiteral("cmbSCUAKHAU"))->text());
    });
}

void ClsProfileForm::Nuoc_QT_LostFocus()
{
    guarded(location("Sub", "Nuoc_QT_LostFocus()"), [this] {
        if (text(QStringLiteral("txtNUOC_QT")).isEmpty()) {
            m_form->combo(QStringLiteral("cmbQuoc_Tich_PTVT"))->setCurrentIndex(-1);
            return;
        }
        restore(QStringLiteral("txtNUOC_QT"), QStringLiteral("cmbQuoc_Tich_PTVT"));
    });
}

void ClsProfileForm::Nuoc_QT_Init(const QString &code)
{
    guarded(location("Sub", "Nuoc_QT_Init()"), [&] {
        showWhenFound(code, QStringLiteral("cmbQuoc_Tich_PTVT"), QStringLiteral("txtNUOC_QT"), true, false);
    });
}

void ClsProfileForm::CmbSNuoc_QT_Close()
{
    guarded(location("Sub", "CmbSNuoc_QT_Close()"),
            [this] { copyCode(QStringLiteral("txtNUOC_QT"), QStringLiteral("cmbQuoc_Tich_PTVT")); });
}

void ClsProfileForm::Nuoc_XN_LostFocus()
{
    guarded(location("Sub", "Nuoc_XN_LostFocus()"),
            [this] { clearName(QStringLiteral("txtNUOC_XN"), QStringLiteral("cmbNuoc_XN"), true); });
}

void ClsProfileForm::Nuoc_XN_Init(const QString &code)
{
    guarded(location("Sub", "Nuoc_XN_Init()"), [&] {
        showWhenFound(code, QStringLiteral("cmbNuoc_XN"), QStringLiteral("txtNUOC_XN"), true, false);
    });
}

void ClsProfileForm::CmbSNuocXN_Close()
{
    guarded(location("Sub", "CmbSNuocXN_Close()"),
            [this] { copyCode(QStringLiteral("txtNUOC_XN"), QStringLiteral("cmbNuoc_XN")); });
}

void ClsProfileForm::SNUOC_Init(const QString &code)
{
    guarded(location("Sub", "SNUOC_Init()"), [&] {
        showWhenFound(code, QStringLiteral("cmbSNUOC"), QStringLiteral("txtNUOC_XK_N"), false, false);
    });
}

void ClsProfileForm::SNuoc_LostFocus()
{
    guarded(location("Sub", "SNuoc_LostFocus()"),
            [this] { clearName(QStringLiteral("txtNUOC_XK_N"), QStringLiteral("cmbSNUOC"), true); });
}

void ClsProfileForm::cmbSNUOC_Close()
{
    guarded(location("Sub", "cmbSNUOC_Close()"),
            [this] { copyCode(QStringLiteral("txtNUOC_XK_N"), QStringLiteral("cmbSNUOC")); });
}

void ClsProfileForm::MA_LH_Init(const QString &code)
{
    guarded(location("Sub", "MA_LH_Init()"), [&] {
        showWhenFound(code, QStringLiteral("cmbLHINHMD"), QStringLiteral("txtMA_LH"), false, false);
        InitChkLH(code);
    });
}

void ClsProfileForm::MA_HQ_Init(const QString &code)
{
    guarded(location("Sub", "MA_HQ_Init()"), [&] {
        clearWhenNotFound(code, QStringLiteral("cmbChiCucHQ"), QStringLiteral("txtMa_HQ"), false);
    });
}

void ClsProfileForm::MA_HQ_CK_Init(const QString &code)
{
    guarded(location("Sub", "MA_HQ_CK_Init()"), [&] {
        const QString combo = QStringLiteral("cmbChiCucHQ_CK");
        clearWhenNotFound(code, combo, QStringLiteral("txtMa_HQ_CK"), false);
        ComboList *c = m_form->combo(combo);
        VnText::setToolTip(c, c->text());
    });
}

void ClsProfileForm::MA_CK_Init(const QString &code)
{
    guarded(location("Sub", "MA_CK_Init()"), [&] {
        clearWhenNotFound(code, QStringLiteral("cmbSCUAKHAU"), QStringLiteral("txtMa_CK"), true);
    });
}

void ClsProfileForm::SPTVT_Init(const QString &code)
{
    guarded(location("Sub", "SPTVT_Init()"),
            [&] { showWhenFound(code, QStringLiteral("cmbPTVT"), QString(), false, false); });
}

void ClsProfileForm::SNGTE_Init(const QString &code)
{
    guarded(location("Sub", "SNGTE_Init()"), [&] {
        showWhenFound(code, QStringLiteral("cmbSNGTE"), QStringLiteral("txtMA_NT"), true, false);
    });
}

void ClsProfileForm::SPTTT_Init(const QString &code)
{
    guarded(location("Sub", "SPTTT_Init()"),
            [&] { showWhenFound(code, QStringLiteral("cmbSPTTT"), QString(), false, false); });
}

void ClsProfileForm::FillSCUAKHAU(const QString &code)
{
    guarded(location("Sub", "FillSCUAKHAU()"),
            [&] { showWhenFound(code, QStringLiteral("cmbSCUAKHAU"), QString(), false, true); });
}

void ClsProfileForm::FillSDKGH(const QString &code)
{
    guarded(location("Sub", "FillSDKGH()"),
            [&] { showWhenFound(code, QStringLiteral("cmbSDKGH"), QString(), false, true); });
}

void ClsProfileForm::FillSQuoc_Tich_PTVT(const QString &code)
{
    guarded(location("Sub", "FillSQuoc_Tich_PTVT()"),
            [&] { showWhenFound(code, QStringLiteral("cmbQuoc_Tich_PTVT"), QString(), false, true); });
}

void ClsProfileForm::FillSNuoc_XN(const QString &code)
{
    guarded(location("Sub", "FillSNuoc_XN()"),
            [&] { showWhenFound(code, QStringLiteral("cmbNuoc_XN"), QString(), false, true); });
}

// --- export tab ------------------------------------------------------------------------------

void ClsProfileForm::cmbSNUOC_X_Close()
{
    guarded(location("Sub", "cmbSNUOC_X_Close()"),
            [this] { copyCode(QStringLiteral("txtNUOC_XK_X"), QStringLiteral("cmbSNUOC_X")); });
}

void ClsProfileForm::CmbSHAIQUAN_X_Close()
{
    guarded(location("Sub", "CmbSHAIQUAN_X_Close()"),
            [this] { copyCode(QStringLiteral("txtMa_HQ_X"), QStringLiteral("cmbChiCucHQ_X")); });
}

void ClsProfileForm::CmbSHAIQUAN_CK_X_Close()
{
    guarded(location("Sub", "CmbSHAIQUAN_CK_X_Close()"),
            [this] { copyCodeWithTip(QStringLiteral("txtMa_HQ_CK_X"), QStringLiteral("cmbChiCucHQ_CK_X")); });
}

void ClsProfileForm::MA_LH_X_LostFocus()
{
    guarded(location("Sub", "MA_LH_X_LostFocus()"),
            [this] { clearBoth(QStringLiteral("txtMA_LH_X"), QStringLiteral("cmbLHINHMD_X"), true); });
}

void ClsProfileForm::MA_HQ_X_LostFocus()
{
    guarded(location("Sub", "MA_HQ_X_LostFocus()"),
            [this] { restore(QStringLiteral("txtMa_HQ_X"), QStringLiteral("cmbChiCucHQ_X")); });
}

void ClsProfileForm::MA_HQ_CK_X_LostFocus()
{
    guarded(location("Sub", "MA_HQ_CK_X_LostFocus()"),
            [this] { clearName(QStringLiteral("txtMa_HQ_CK_X"), QStringLiteral("cmbChiCucHQ_CK_X"), true); });
}

void ClsProfileForm::Nuoc_NK_X_LostFocus()
{
    guarded(location("Sub", "Nuoc_NK_X_LostFocus()"),
            [this] { clearName(QStringLiteral("txtNUOC_XK_X"), QStringLiteral("cmbSNUOC_X"), true); });
}

void ClsProfileForm::Nuoc_X_Init(const QString &code)
{
    guarded(location("Sub", "Nuoc_X_Init()"), [&] {
        showWhenFound(code, QStringLiteral("cmbSNUOC_X"), QStringLiteral("txtNUOC_XK_X"), true, false);
    });
}

void ClsProfileForm::SCUAKHAU_X_LostFocus()
{
    guarded(location("Sub", "SCUAKHAU_X_LostFocus()"),
            [this] { clearName(QStringLiteral("txtMA_CK_X"), QStringLiteral("cmbSCUAKHAU_X"), true); });
}

void ClsProfileForm::SDKGH_X_Init(const QString &code)
{
    guarded(location("Sub", "SDKGH_X_Init()"),
            [&] { showWhenFound(code, QStringLiteral("cmbSDKGH_X"), QString(), false, false); });
}

void ClsProfileForm::SNGTE_X_LostFocus()
{
    guarded(location("Sub", "SNGTE_X_LostFocus()"),
            [this] { clearName(QStringLiteral("txtMA_NT_X"), QStringLiteral("cmbSNGTE_X"), false); });
}

void ClsProfileForm::SetChkLH_X(const QString &code)
{
    MA_LH_X_Init(code);
}

void ClsProfileForm::InitChkLH_X(const QString &code)
{
    selectType(code, true);
}

void ClsProfileForm::CmbSLHINHMD_X_Close()
{
    guarded(location("Sub", "CmbSLHINHMD_X_Close()"), [this] {
        if (copyCode(QStringLiteral("txtMA_LH_X"), QStringLiteral("cmbLHINHMD_X"))) {
            InitChkLH_X(text(QStringLiteral("txtMA_LH_X")));
        }
    });
}

void ClsProfileForm::cmbSNGTE_X_Close()
{
    guarded(location("Sub", "cmbSNGTE_X_Close()"),
            [this] { copyCode(QStringLiteral("txtMA_NT_X"), QStringLiteral("cmbSNGTE_X")); });
}

void ClsProfileForm::cmbSCUAKHAU_X_Close()
{
    guarded(location("Sub", "cmbSCUAKHAU_X_Close()"),
            [this] { copyCode(QStringLiteral("txtMA_CK_X"), QStringLiteral("cmbSCUAKHAU_X")); });
}

void ClsProfileForm::MA_HQ_X_Init(const QString &code)
{
    guarded(location("Sub", "MA_HQ_X_Init()"), [&] {
        clearWhenNotFound(code, QStringLiteral("cmbChiCucHQ_X"), QStringLiteral("txtMa_HQ_X"), false);
    });
}

void ClsProfileForm::MA_LH_X_Init(const QString &code)
{
    guarded(location("Sub", "MA_LH_X_Init()"), [&] {
        showWhenFound(code, QStringLiteral("cmbLHINHMD_X"), QStringLiteral("txtMA_LH_X"), false, false);
        InitChkLH_X(code);
    });
}

void ClsProfileForm::SPTTT_X_Init(const QString &code)
{
    guarded(location("Sub", "SPTTT_X_Init()"),
            [&] { showWhenFound(code, QStringLiteral("cmbSPTTT_X"), QString(), false, false); });
}

void ClsProfileForm::SNGTE_X_Init(const QString &code)
{
    guarded(location("Sub", "SNGTE_X_Init()"), [&] {
        showWhenFound(code, QStringLiteral("cmbSNGTE_X"), QStringLiteral("txtMA_NT_X"), true, false);
    });
}

void ClsProfileForm::MA_HQ_CK_X_Init(const QString &code)
{
    guarded(location("Sub", "MA_HQ_CK_X_Init()"), [&] {
        const QString combo = QStringLiteral("cmbChiCucHQ_CK_X");
        clearWhenNotFound(code, combo, QStringLiteral("txtMa_HQ_CK_X"), false);
        ComboList *c = m_form->combo(combo);
        VnText::setToolTip(c, c->text());
    });
}

void ClsProfileForm::SCUAKHAU_X_Init(const QString &code)
{
    guarded(location("Sub", "SCUAKHAU_X_Init()"), [&] {
        showWhenFound(code, QStringLiteral("cmbSCUAKHAU_X"), QStringLiteral("txtMA_CK_X"), true, false);
    });
}
