#include "DeclarationFormController.h"

#include "DeclarationFormWindow.h"
#include "DeclarationLinks.h"
#include "ImportDeclarationDocuments.h"
#include "ImportDeclarationMath.h"
#include "ImportDeclarationValues.h"
#include "ValueFitting.h"
#include "common/CodeLists.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/GlobalState.h"
#include "common/NameLookups.h"
#include "common/TablePro.h"
#include "common/constants.h"
#include "exchange/StartupNotices.h"
#include "exchange/ToKhaiPro.h"
#include "exchange/frmImageCT.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/GrowingTextBox.h"
#include "platform/forms/NumberInput.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "shell/ShellForms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTabWidget>
#include <optional>

namespace {

const QString kCR = QStringLiteral("\r");

// Exact, case-sensitive search from the first row; past the end when nothing matches.
bool seek(Recordset &rows, const QString &field, const QString &code)
{
    if (rows.recordCount() == 0) {
        return false;
    }
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const QVariant v = rows.value(field);
        if (!v.isNull() && v.toString() == code) {
            return true;
        }
    }
    return false;
}

bool onRow(const RecordsetPtr &rows)
{
    return rows && rows->isOpen() && rows->recordCount() > 0 && !rows->eof() && !rows->bof();
}

using Base = DeclarationFormController;

QString textOf(const QVariant &v)
{
    return Base::textOf(v);
}

QList<std::pair<QString, QString>> pairs(const RecordsetPtr &rows, const QString &code, const QString &name)
{
    QList<std::pair<QString, QString>> items;
    if (!rows || rows->recordCount() == 0) {
        return items;
    }
    const RecordsetPtr walk = rows->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        items.append({textOf(walk->value(code)), textOf(walk->value(name))});
    }
    return items;
}

void fillList(ComboList *combo, const RecordsetPtr &rows, const QString &nameField, const QString &codeField)
{
    const QSignalBlocker blocker(combo);
    combo->clearRows();
    if (!rows || rows->recordCount() == 0) {
        return;
    }
    const RecordsetPtr walk = rows->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        if (nameField.isEmpty()) {
            combo->addRow(QStringList{textOf(walk->value(codeField))});
        } else {
            combo->addRow(QStringList{textOf(walk->value(nameField)), textOf(walk->value(codeField))});
        }
    }
    combo->setCurrentIndex(-1);
}

/// A code field: its catalogue, its list and box, and how its code is shown.
struct CodeFieldInfo
{
    const char *sql;                       // a list of its own (nullptr: a shared one)
    std::optional<CodeLists::List> shared; // the shared code list it shows
    const char *list;
    const char *box;
    const char *codeField;
    const char *nameField;
    bool upper;        // the box shows the code in capitals
    bool tip;          // Init puts the name into the list's tooltip
    bool keepPrevious; // leaving the box with an unknown code never empties it
};

const CodeFieldInfo &info(CodeField field)
{
    static const CodeFieldInfo fields[] = {
        {nullptr, CodeLists::List::ShownOffices, "cmbChiCucHQ", "txtMa_HQ", "Ma_HQ", "Ten_HQ", true, false,
         true},
        {nullptr, CodeLists::List::DeclarationTypes, "cmbLHINHMD", "txtMA_LH", "Ma_LH", "Ten_LH", false, true,
         true},
        {"SELECT Ma_PTVT, Ten_PTVT FROM SPTVT", std::nullopt, "cmbPTVT", "", "Ma_PTVT", "Ten_PTVT", false,
         false, false},
        {nullptr, CodeLists::List::ShownCountries, "cmbSNUOC", "txtNUOC_XK", "Ma_Nuoc", "Ten_Nuoc", true,
         false, false},
        {"SELECT Ma_CK, Ten_CK FROM SCUAKHAU WHERE HienThi = -1 ORDER BY Ten_CK", std::nullopt, "cmbSCUAKHAU",
         "txtMa_CK", "Ma_CK", "Ten_CK", true, true, false},
        {nullptr, CodeLists::List::DeliveryTerms, "cmbSDKGH", "", "Ma_GH", "", false, false, false},
        {nullptr, CodeLists::List::Currencies, "cmbSNGTE", "txtMA_NT", "Ma_NT", "Ten_NT", true, false, false},
        {"SELECT Ma_PTTT FROM SPTTT", std::nullopt, "cmbSPTTT", "", "Ma_PTTT", "", false, false, false},
    };
    return fields[int(field)];
}

QString s(const char *text)
{
    return QString::fromLatin1(text);
}

// Where each header column goes in the two procedures: the insert's and the update's number
// (0: the update does not take it).
const QHash<QString, std::pair<int, int>> &parameterPlaces()
{
    static const QHash<QString, std::pair<int, int>> places{
        {QStringLiteral("_XorN"), {1, 0}},
        {QStringLiteral("MA_LH"), {2, 2}},
        {QStringLiteral("MA_HQ"), {3, 3}},
        {QStringLiteral("NAMDK"), {4, 0}},
        {QStringLiteral("MA_DV"), {5, 5}},
        {QStringLiteral("MA_DVUT"), {6, 6}},
        {QStringLiteral("DV_DT"), {7, 7}},
        {QStringLiteral("MA_PTVT"), {8, 8}},
        {QStringLiteral("TEN_PTVT"), {9, 9}},
        {QStringLiteral("NGAYKH"), {10, 10}},
        {QStringLiteral("NGAYDEN"), {11, 11}},
        {QStringLiteral("VAN_DON"), {12, 12}},
        {QStringLiteral("MA_CK"), {13, 13}},
        {QStringLiteral("CANGNN"), {14, 14}},
        {QStringLiteral("SO_GP"), {15, 15}},
        {QStringLiteral("NGAY_GP"), {16, 16}},
        {QStringLiteral("NGAY_HHGP"), {17, 17}},
        {QStringLiteral("SO_HD"), {18, 18}},
        {QStringLiteral("TYGIA_USD"), {19, 19}},
        {QStringLiteral("NGAY_HD"), {20, 20}},
        {QStringLiteral("NGAY_HHHD"), {21, 21}},
        {QStringLiteral("NUOC_XK"), {22, 22}},
        {QStringLiteral("NUOC_NK"), {23, 23}},
        {QStringLiteral("MA_GH"), {24, 24}},
        {QStringLiteral("SOHANG"), {25, 25}},
        {QStringLiteral("MA_PTTT"), {26, 26}},
        {QStringLiteral("MA_NT"), {27, 27}},
        {QStringLiteral("TYGIA_VND"), {28, 28}},
        {QStringLiteral("LEPHI_HQ"), {29, 0}},
        {QStringLiteral("BL_LPHQ"), {30, 0}},
        {QStringLiteral("GIAYTO"), {31, 29}},
        {QStringLiteral("TENCH"), {32, 30}},
        {QStringLiteral("NGAY_KB"), {33, 0}},
        {QStringLiteral("PHI_BH"), {34, 31}},
        {QStringLiteral("PHI_VC"), {35, 32}},
        {QStringLiteral("NGAY_TH"), {36, 0}},
        {QStringLiteral("USER_TH"), {37, 0}},
        {QStringLiteral("TONGTGKB"), {38, 33}},
        {QStringLiteral("TONGTGTT"), {39, 34}},
        {QStringLiteral("TR_LUONG"), {40, 35}},
        {QStringLiteral("SO_KIEN"), {41, 36}},
        {QStringLiteral("SO_CONTAINER"), {42, 37}},
        {QStringLiteral("NGUOINHAP"), {43, 0}},
        {QStringLiteral("NGAYNHAP"), {44, 0}},
        {QStringLiteral("MA_DVKT"), {45, 38}},
        {QStringLiteral("NVPSINH"), {46, 0}},
        {QStringLiteral("SO_CONTAINER40"), {47, 39}},
        {QStringLiteral("KIEMHOANK"), {48, 0}},
        {QStringLiteral("SO_HDTM"), {49, 40}},
        {QStringLiteral("NGAY_HDTM"), {50, 41}},
        {QStringLiteral("NGAY_VANDON"), {51, 42}},
        {QStringLiteral("THUE"), {52, 43}},
        {QStringLiteral("SO_PLTK"), {53, 44}},
        {QStringLiteral("_TrangThai"), {54, 0}},
        {QStringLiteral("_Ten_DV_L1"), {55, 46}},
        {QStringLiteral("_Ten_DV_L2"), {56, 47}},
        {QStringLiteral("_Ten_DV_L3"), {57, 48}},
        {QStringLiteral("_DV_DT_L2"), {58, 49}},
        {QStringLiteral("_DV_DT_L3"), {59, 50}},
        {QStringLiteral("_TEN_DVUT"), {60, 51}},
        {QStringLiteral("_TEN_DVKT"), {61, 52}},
        {QStringLiteral("_TR_LUONG_Net"), {62, 53}},
    };
    return places;
}

} // namespace

DeclarationFormController::DeclarationFormController(QString className, const DeclarationDirection &direction)
    : FormController(std::move(className))
    , m_direction(direction)
{
    ClearCTKT();
}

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

void DeclarationFormController::ClearCTKT()
{
    m_ct = QStringList(attachedDocumentColumns().size(), QString());
}

void DeclarationFormController::setAttachedDocuments(const QStringList &values)
{
    ClearCTKT();
    for (qsizetype i = 0; i < values.size() && i < m_ct.size(); ++i) {
        m_ct[i] = values.at(i);
    }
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
    m_KDT_WAITING.clear();
    ClearCTKT();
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
    for (const CodeField field : m_direction.lists) {
        ComboList *combo = w->list(s(info(field).list));
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(-1);
    }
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
    DeclarationFormWindow *w = form();
    for (const CodeField field : m_direction.lists) {
        const CodeFieldInfo &f = info(field);
        if (f.shared) {
            codeList(field) = CodeLists::openRs(*f.shared);
        } else {
            m_sql = s(f.sql);
            codeList(field) = OpenRs(m_sql);
        }
        fillList(w->list(s(f.list)), codeList(field), s(f.nameField), s(f.codeField));
    }
    oRsNuocXX = CodeLists::openRs(CodeLists::List::ShownCountries);
    w->setCountries(pairs(oRsNuocXX, QStringLiteral("Ma_Nuoc"), QStringLiteral("Ten_Nuoc")));
    oRsSDVT = CodeLists::openRs(CodeLists::List::Units);
    w->setUnits(pairs(oRsSDVT, QStringLiteral("Ma_DVT"), QStringLiteral("Ten_DVT")));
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
            ShellForms::notice(QStringLiteral("Kh«ng t×m thÊy tê khai cã sè thø tù ") + QString::number(key)
                               + QStringLiteral(" cña doanh nghiÖp ") + enterprise());
            return false;
        }
        row->moveFirst();
        // Every value the window cannot go without is checked before anything is shown, so a
        // declaration that cannot be shown leaves the one shown before untouched.
        for (const QString &column : m_direction.requiredColumns) {
            if (row->isNull(column)) {
                SetMouseDefault();
                ShellForms::notice(QStringLiteral("Tê khai kh«ng më ®­îc: cét ") + column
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
        ClearCTKT();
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
        for (qsizetype i = 0; i < m_ct.size(); ++i) {
            m_ct[i] = textOf(row->value(attachedDocumentColumns().at(i)));
        }
        TTTK = row->value(QStringLiteral("TTTK")).toString();
        m_KDT_WAITING = textOf(row->value(QStringLiteral("KDT_WAITING")));
        setText(w->txtSoHSTK, "SoHSTK");
        setText(w->txtTenDKGH, "TenDKGH");
        showHeader(*row);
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

void DeclarationFormController::setParameter(Command &cmd, bool insert, const char *column,
                                             const QVariant &value)
{
    const QString name = s(column);
    const auto place = parameterPlaces().value(name);
    const int pos = insert ? place.first : place.second;
    if (pos > 0) {
        cmd.setValue(QLatin1Char('@') + name + QLatin1Char('_') + QString::number(pos), value);
    }
}

void DeclarationFormController::fillSharedParameters(Command &cmd, bool insert)
{
    using namespace ValueFitting;
    DeclarationFormWindow *w = form();
    const auto text = [w](const QWidget *box, int fit) {
        const QString value = w->text(box);
        QVariant fitted = GetValidData(value.isEmpty() ? QVariant() : QVariant(value), fit, -1, false);
        // Numbers travel as numbers, whatever way the clerk wrote them.
        if ((fit == NullableNumber || fit == Number) && !fitted.isNull()
            && fitted.typeId() == QMetaType::QString) {
            fitted = ImportDeclarationValues::number(fitted).value_or(0);
        }
        return fitted;
    };
    const auto date = [](const DateInput *box) { return GetValidData(box->value(), Date, 0, false); };
    const auto p
        = [&](const char *column, const QVariant &value) { setParameter(cmd, insert, column, value); };
    if (insert) {
        p("_XorN", m_direction.XorN);
        p("NAMDK", QVariant());
        p("LEPHI_HQ", QVariant());
        p("BL_LPHQ", QVariant());
        p("NGAY_KB", QVariant());
        p("NGAY_TH", QVariant());
        p("USER_TH", QVariant());
        p("NGUOINHAP", QVariant());
        p("NGAYNHAP", QVariant());
        p("NVPSINH", QVariant());
        p("KIEMHOANK", 1);
        p("_TrangThai", 0);
    } else {
        cmd.setValue(QStringLiteral("@_DToKhaiMDID_1"), key_ToKhaiID);
    }
    p("MA_LH", text(w->txtMA_LH, Text));
    p("MA_HQ", text(w->txtMa_HQ, Text));
    p("MA_DV", text(w->txtMA_DV, Text));
    p("MA_DVUT", text(w->txtMA_DVUT, Text));
    p("NGAYKH", QVariant());
    p("MA_CK", text(w->txtMa_CK, Text));
    p("SO_GP", text(w->txtSO_GP, Text));
    p("NGAY_GP", date(w->txtNGAY_GP));
    p("NGAY_HHGP", date(w->txtNGAY_HHGP));
    p("SO_HD", text(w->txtSO_HD, Text));
    p("TYGIA_USD", QVariant());
    p("NGAY_HD", date(w->txtNGAY_HD));
    p("NGAY_HHHD", date(w->txtNGAY_HHHD));
    p("MA_GH", GetValidData(w->cmbSDKGH->text(), Text, -1, false));
    p("SOHANG", 1);
    p("MA_PTTT", GetValidData(w->cmbSPTTT->text(), Text, -1, false));
    p("MA_NT", text(w->txtMA_NT, Text));
    p("TYGIA_VND", text(w->txtTYGIA_VND, Number));
    p("GIAYTO", text(w->txtGIAYTO, Text));
    p("TENCH", text(w->txtTENCH, Text));
    p("PHI_BH", text(w->txtPhiBH, NullableNumber));
    p("PHI_VC", text(w->txtPhiVC, NullableNumber));
    p("TONGTGKB", 1);
    p("TONGTGTT", insert ? QVariant() : QVariant(1));
    p("TR_LUONG", w->txtTR_LUONG_Gross->value());
    p("SO_KIEN", text(w->txtSO_KIEN, NullableNumber));
    p("SO_CONTAINER", text(w->txtSO_CONTAINER20, NullableNumber));
    p("MA_DVKT", text(w->txtMA_DVKT, Text));
    p("SO_CONTAINER40", text(w->txtSO_CONTAINER40, NullableNumber));
    p("SO_PLTK", 0);
    p("_Ten_DV_L1", text(w->txtTEN_DV_L1, Text));
    p("_Ten_DV_L2", QString(QLatin1String("")));
    p("_Ten_DV_L3", QString(QLatin1String("")));
    p("_DV_DT_L2", text(w->txtDV_DT_L2, Text));
    p("_DV_DT_L3", QString(QLatin1String("")));
    p("_TEN_DVUT", text(w->txtTEN_DVUT, Text));
    p("_TEN_DVKT", text(w->txtTEN_DVKT, Text));
    p("_TR_LUONG_Net", GetValidData(w->txtTR_LUONG_Net->value(), NullableNumber, 0, false));
}

void DeclarationFormController::execute(const QString &sql, const QVariantList &params,
                                        const QString &operation)
{
    m_sql = sql;
    if (!gConn().execute(sql, params)) {
        throw gConn().lastError(operation);
    }
}

void DeclarationFormController::stampLine(Recordset &, const QVariant &) {}

QStringList DeclarationFormController::stampedFields() const
{
    return {QStringLiteral("_DToKhaiMDID"), QStringLiteral("MA_PHU"), QStringLiteral("SOTK"),
            QStringLiteral("NAMDK"),        QStringLiteral("MA_HQ"),  QStringLiteral("MA_LH")};
}

bool DeclarationFormController::storeDeclaration(bool insert)
{
    const qint32 previousKey = key_ToKhaiID;
    const QStringList stamped = stampedFields();
    // What storing stamps on the lines, to put back when the transaction is rolled back.
    QList<std::pair<int, QVariantList>> before;
    if (oRsDHangMDDK && oRsDHangMDDK->recordCount() > 0) {
        const RecordsetPtr walk = oRsDHangMDDK->clone();
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            QVariantList values;
            for (const QString &field : stamped) {
                values.append(walk->value(field));
            }
            before.append({walk->bookmark(), values});
        }
    }
    try {
        Transaction transaction(gConn());
        if (!transaction.isActive()) {
            throw gConn().lastError(QStringLiteral("Ghi tê khai"));
        }
        const std::unique_ptr<Command> cmd = CreateCommand(
            insert ? QStringLiteral("insert_DTOKHAIMD_2") : QStringLiteral("update_DTOKHAIMD_2"), true);
        fillSharedParameters(*cmd, insert);
        fillHeaderParameters(*cmd, insert);
        m_sql = cmd->commandText();
        cmd->execute();
        if (insert) {
            const QVariant id = cmd->value(QStringLiteral("@ID"));
            if (id.isNull() || id.toInt() <= 0) {
                throw Error(ErrorNumber::DatabaseFailure, QStringLiteral("insert_DTOKHAIMD_2"),
                            QStringLiteral("The procedure gave no key for the new declaration."));
            }
            key_ToKhaiID = id.toInt();
        }
        const QVariant key = key_ToKhaiID;

        // Attached documents
        QStringList sets;
        QVariantList values;
        for (qsizetype i = 0; i < m_ct.size(); ++i) {
            sets << attachedDocumentColumns().at(i) + QStringLiteral(" = ?");
            // An empty value is written as one blank, as the message builders expect.
            values << (m_ct.at(i).isEmpty() ? QStringLiteral(" ") : m_ct.at(i));
        }
        execute(QStringLiteral("UPDATE DTOKHAIMD SET ") + sets.join(QStringLiteral(", "))
                    + QStringLiteral(" WHERE _DToKhaiMDID = ?"),
                values << key, QStringLiteral("Ghi chøng tõ kÌm theo"));

        // The customs key the lines of a stored declaration carry.
        QString sSOTK, sNamDK, sMa_HQ, sMa_LH;
        if (!insert) {
            m_sql = QStringLiteral("SELECT SOTK, NAMDK, MA_HQ, MA_LH FROM DTOKHAIMD WHERE _DToKhaiMDID = ?");
            std::optional<QSqlQuery> q = gConn().select(m_sql, {key});
            if (!q) {
                throw gConn().lastError(QStringLiteral("ReLoadKeyTK"));
            }
            if (q->next()) {
                sSOTK = q->value(0).isNull() ? QStringLiteral("0") : q->value(0).toString();
                sNamDK = q->value(1).isNull() ? QStringLiteral("0") : q->value(1).toString();
                sMa_HQ = textOf(q->value(2));
                sMa_LH = textOf(q->value(3));
            }
        }
        if (oRsDHangMDDK && oRsDHangMDDK->recordCount() > 0) {
            const RecordsetPtr walk = oRsDHangMDDK->clone();
            for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
                walk->setValue(QStringLiteral("_DToKhaiMDID"), key);
                if (!insert) {
                    if (sSOTK.toDouble() > 0) {
                        walk->setValue(QStringLiteral("SOTK"), sSOTK.toInt());
                    }
                    if (sNamDK.toDouble() > 0) {
                        walk->setValue(QStringLiteral("NAMDK"), sNamDK.toInt());
                    }
                    if (!sMa_HQ.isEmpty()) {
                        walk->setValue(QStringLiteral("MA_HQ"), sMa_HQ);
                    }
                    if (!sMa_LH.isEmpty()) {
                        walk->setValue(QStringLiteral("MA_LH"), sMa_LH);
                    }
                }
                stampLine(*walk, key);
                if (ImportDeclarationMath::needsMaPhu(walk->value(QStringLiteral("MA_PHU")))) {
                    walk->setValue(QStringLiteral("MA_PHU"),
                                   clsToKhaiPro::takeSubCode(gConn(), key_ToKhaiID));
                }
            }
        }
        completeHeader(key);
        // The lines go last: once written, the set takes them as stored.
        if (oRsDHangMDDK) {
            m_sql = QStringLiteral("UpdateBatch DHANGMDDK");
            oRsDHangMDDK->updateBatch();
        }
        if (!transaction.commit()) {
            throw gConn().lastError(QStringLiteral("Ghi tê khai"));
        }
        m_loading = true;
        form()->setText(form()->txtSoTT, QString::number(key_ToKhaiID));
        showStored();
        m_loading = false;
        return true;
    } catch (...) {
        key_ToKhaiID = previousKey;
        if (oRsDHangMDDK) {
            try {
                for (const auto &[bookmark, values] : before) {
                    if (!oRsDHangMDDK->hasBookmark(bookmark)) {
                        continue;
                    }
                    for (qsizetype i = 0; i < stamped.size(); ++i) {
                        const int field = oRsDHangMDDK->fieldIndex(stamped.at(i));
                        if (oRsDHangMDDK->valueAt(bookmark, field) != values.at(i)) {
                            oRsDHangMDDK->setValueAt(bookmark, field, values.at(i));
                        }
                    }
                }
            } catch (...) {
                // The failure being reported is the one that counts.
            }
        }
        m_loading = false;
        ReportCurrentError(location("Sub", storeMember(insert)));
        return false;
    }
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
            ShellForms::notice(CommonText::saved);
        }
        return true;
    } catch (...) {
        m_loading = false;
        SetMouseDefault();
        ReportCurrentError(location("Function", member));
        return false;
    }
}

// --- Checks and taxes ------------------------------------------------------------------------

DeclarationCheckRules::HeaderValues DeclarationFormController::headerValues() const
{
    DeclarationFormWindow *w = form();
    const auto chosen = [](const ComboList *combo, int column) {
        return combo->currentIndex() < 0 ? QVariant() : QVariant(combo->columnText(column));
    };
    DeclarationCheckRules::HeaderValues v;
    v.txtDV_DT = w->text(w->txtDV_DT);
    v.cmbSNUOC = w->cmbSNUOC->text();
    v.txtNUOC_XK = w->text(w->txtNUOC_XK);
    v.cmbSCUAKHAU = w->cmbSCUAKHAU->text();
    v.txtMa_CK = w->text(w->txtMa_CK);
    v.cmbSDKGH = w->cmbSDKGH->text();
    v.cmbSDKGH_Ma_GH = chosen(w->cmbSDKGH, 0);
    v.txtMA_NT = w->text(w->txtMA_NT);
    v.txtTYGIA_VND = w->text(w->txtTYGIA_VND);
    v.cmbSPTTT = w->cmbSPTTT->text();
    v.cmbSPTTT_Ma_PTTT = chosen(w->cmbSPTTT, 0);
    v.txtSO_KIEN = w->text(w->txtSO_KIEN);
    v.txtTR_LUONG_Gross = w->txtTR_LUONG_Gross->text();
    v.txtTR_LUONG_Net = w->txtTR_LUONG_Net->text();
    v.txtSO_CONTAINER20 = w->text(w->txtSO_CONTAINER20);
    v.txtSO_CONTAINER40 = w->text(w->txtSO_CONTAINER40);
    QLineEdit *dossier = w->txtSoHSTK;
    const qint32 key = key_ToKhaiID;
    v.IsValidSoHSTK = [dossier, key] { return IsValidSoHSTK(dossier, key); };
    return v;
}

bool DeclarationFormController::showHeaderCheck(const DeclarationCheckRules::HeaderCheckResult &result)
{
    if (result.passed()) {
        return true;
    }
    DeclarationFormWindow *w = form();
    const DeclarationCheckRules::HeaderCheck &check = *result.failed;
    const auto focus = [w, &check] {
        if (check.page != DeclarationCheckRules::UnchangedPage) {
            w->tabs()->setCurrentIndex(check.page);
        }
        w->control(check.focus)->setFocus();
    };
    if (check.focusBeforeMessage) {
        focus();
    }
    if (!check.message.isEmpty()) {
        ShellForms::notice(check.message);
    }
    if (!check.focusBeforeMessage) {
        focus();
    }
    return false;
}

bool DeclarationFormController::checkGoods(const DeclarationCheckRules::GoodsRules &rules,
                                           const QString &declaredSql,
                                           DeclarationCheckRules::GoodsCheckInput input,
                                           DeclarationCheckRules::GoodsCheckResult &result)
{
    DeclarationFormWindow *w = form();
    m_loading = true;
    showTotal(w->totalBoxes().declared, QStringLiteral("0"));
    m_loading = false;
    if (!w->grdHangKB()->commitPendingEdit()) {
        return false;
    }
    QList<int> bookmarks;
    const RecordsetPtr walk = oRsDHangMDDK ? oRsDHangMDDK->clone() : RecordsetPtr();
    if (walk && walk->recordCount() > 0) {
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            DeclarationCheckRules::GoodsLine line;
            line.MA_NPL_SP = walk->value(QStringLiteral("MA_NPL_SP"));
            line.TEN_HANG = walk->value(QStringLiteral("TEN_HANG"));
            line.MA_HANGKB = walk->value(QStringLiteral("MA_HANGKB"));
            line.LUONG = walk->value(QStringLiteral("LUONG"));
            line.MA_DVT = walk->value(QStringLiteral("MA_DVT"));
            line.DGIA_KB = walk->value(QStringLiteral("DGIA_KB"));
            line.TRIGIA_KB = walk->value(QStringLiteral("TRIGIA_KB"));
            line.NUOC_XX = walk->value(QStringLiteral("NUOC_XX"));
            input.lines.append(line);
            bookmarks.append(walk->bookmark());
        }
    }
    QSet<QString> codes;
    if (!input.lines.isEmpty()) {
        // One read of the enterprise's declared goods serves every line.
        m_sql = declaredSql;
        const RecordsetPtr declared = OpenRs(m_sql, {enterprise(), office()});
        if (!declared) {
            return false;
        }
        for (declared->recordCount() > 0 ? declared->moveFirst() : void(); !declared->eof();
             declared->moveNext()) {
            codes.insert(textOf(declared->value(0)));
        }
    }
    input.isDeclared = [&codes](const QString &code) { return codes.contains(code.trimmed()); };
    result = DeclarationCheckRules::checkGoodsLines(input, rules);
    if (result.noLines) {
        if (Dialogs::messageBox(DeclarationCheckRules::noLinesQuestion(),
                                MsgStyle::YesNo + MsgStyle::Information, CommonText::notice)
            == MsgResult::Yes) {
            return true;
        }
        w->tabs()->setCurrentIndex(1);
        w->grdHangKB()->setCurrentColumn(1);
        w->grdHangKB()->setFocus();
        return false;
    }
    const int codeField = oRsDHangMDDK->fieldIndex(QStringLiteral("MA_NPL_SP"));
    const int valueField = oRsDHangMDDK->fieldIndex(QStringLiteral("TRIGIA_KB"));
    const int numberField = oRsDHangMDDK->fieldIndex(QStringLiteral("STTHANG"));
    for (const qsizetype i : result.emptiedCodes) {
        oRsDHangMDDK->setValueAt(bookmarks.at(i), codeField, QString(QLatin1String("")));
    }
    for (const qsizetype i : result.zeroedValues) {
        oRsDHangMDDK->setValueAt(bookmarks.at(i), valueField, 0.0);
    }
    for (qsizetype i = 0; i < result.STTHANG.size(); ++i) {
        if (oRsDHangMDDK->valueAt(bookmarks.at(i), numberField) != QVariant(result.STTHANG.at(i))) {
            oRsDHangMDDK->setValueAt(bookmarks.at(i), numberField, result.STTHANG.at(i));
        }
    }
    if (result.fault) {
        ShellForms::notice(result.fault->message);
        w->tabs()->setCurrentIndex(1);
        oRsDHangMDDK->setBookmark(bookmarks.at(result.fault->line));
        w->grdHangKB()->setCurrentColumn(result.fault->column);
        w->grdHangKB()->setFocus();
        return false;
    }
    m_loading = true;
    showTotal(w->totalBoxes().declared, numberText(result.totalDeclared));
    m_loading = false;
    return true;
}

bool DeclarationFormController::currentGridCells(const QHash<int, QString> &fields,
                                                 DeclarationMathRules::GridCells &cells) const
{
    if (!onRow(oRsDHangMDDK)) {
        return false;
    }
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        cells.insert(it.key(), oRsDHangMDDK->value(it.value()));
    }
    return true;
}

void DeclarationFormController::writeGridCells(const QHash<int, QString> &fields,
                                               const DeclarationMathRules::GridCells &cells)
{
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it) {
        const QString field = fields.value(it.key());
        if (!field.isEmpty()) {
            oRsDHangMDDK->setValue(field, it.value());
        }
    }
}

QList<DeclarationMathRules::TaxLine> DeclarationFormController::taxLines(QList<int> &bookmarks) const
{
    QList<DeclarationMathRules::TaxLine> lines;
    if (!oRsDHangMDDK || oRsDHangMDDK->recordCount() == 0) {
        return lines;
    }
    const RecordsetPtr walk = oRsDHangMDDK->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        DeclarationMathRules::TaxLine l;
        l.LUONG = walk->value(QStringLiteral("LUONG"));
        l.DGIA_KB = walk->value(QStringLiteral("DGIA_KB"));
        l.TRIGIA_KB = walk->value(QStringLiteral("TRIGIA_KB"));
        l.TRIGIA_TT = walk->value(QStringLiteral("TRIGIA_TT"));
        l.TGKB_VND = walk->value(QStringLiteral("TGKB_VND"));
        l.DGIA_TT = walk->value(QStringLiteral("DGIA_TT"));
        l.TS_XNK = walk->value(QStringLiteral("TS_XNK"));
        l.THUE_XNK = walk->value(QStringLiteral("THUE_XNK"));
        l.TS_TTDB = walk->value(QStringLiteral("TS_TTDB"));
        l.THUE_TTDB = walk->value(QStringLiteral("THUE_TTDB"));
        l.TRIGIA_THUKHAC = walk->value(QStringLiteral("TRIGIA_THUKHAC"));
        l.TS_VAT = walk->value(QStringLiteral("TS_VAT"));
        l.THUE_VAT = walk->value(QStringLiteral("THUE_VAT"));
        lines.append(l);
        bookmarks.append(walk->bookmark());
    }
    return lines;
}

void DeclarationFormController::writeTaxLines(const QList<DeclarationMathRules::TaxLine> &lines,
                                              const QList<int> &bookmarks)
{
    for (qsizetype n = 0; n < lines.size() && n < bookmarks.size(); ++n) {
        const DeclarationMathRules::TaxLine &l = lines.at(n);
        const std::pair<const char *, const QVariant *> columns[] = {{"LUONG", &l.LUONG},
                                                                     {"DGIA_KB", &l.DGIA_KB},
                                                                     {"TRIGIA_KB", &l.TRIGIA_KB},
                                                                     {"TRIGIA_TT", &l.TRIGIA_TT},
                                                                     {"TGKB_VND", &l.TGKB_VND},
                                                                     {"DGIA_TT", &l.DGIA_TT},
                                                                     {"TS_XNK", &l.TS_XNK},
                                                                     {"THUE_XNK", &l.THUE_XNK},
                                                                     {"TS_TTDB", &l.TS_TTDB},
                                                                     {"THUE_TTDB", &l.THUE_TTDB},
                                                                     {"TRIGIA_THUKHAC", &l.TRIGIA_THUKHAC},
                                                                     {"TS_VAT", &l.TS_VAT},
                                                                     {"THUE_VAT", &l.THUE_VAT}};
        for (const auto &[name, value] : columns) {
            const int field = oRsDHangMDDK->fieldIndex(s(name));
            if (oRsDHangMDDK->valueAt(bookmarks.at(n), field) != *value) {
                oRsDHangMDDK->setValueAt(bookmarks.at(n), field, *value);
            }
        }
    }
}

// --- Goods lines -----------------------------------------------------------------------------

void DeclarationFormController::LoadHangDK()
{
    guarded(location("Sub", "LoadHangDK()"), [&] {
        m_sql = QStringLiteral("SELECT * FROM DHANGMDDK WHERE _DToKhaiMDID = ? ORDER BY DHangMDDKID");
        oRsDHangMDDK = OpenRs(m_sql, {key_ToKhaiID});
        form()->grdHangKB()->setRecordset(oRsDHangMDDK);
    });
}

void DeclarationFormController::InsertOneHangDK()
{
    guarded(location("Sub", "InsertOneHangDK()"), [&] {
        if (!onRow(oRsDHangMDDK)) {
            return;
        }
        Recordset &lines = *oRsDHangMDDK;
        const int fields = lines.fieldCount();
        QStringList names;
        for (int i = 1; i < fields; ++i) {
            names << lines.fieldName(i);
        }
        // The current line and those after it come back as new lines behind a blank one, so the
        // order survives storing (lines are read back by key).
        QList<QVariantList> moved;
        const int current = lines.bookmark();
        const RecordsetPtr walk = lines.clone();
        walk->setBookmark(current);
        for (; !walk->eof(); walk->moveNext()) {
            QVariantList values;
            for (int i = 1; i < fields; ++i) {
                values << walk->value(i);
            }
            moved << values;
        }
        walk->setBookmark(current);
        while (!walk->eof()) {
            walk->deleteCurrent();
            walk->moveNext();
        }
        lines.addNew();
        const int blank = lines.bookmark();
        for (const QVariantList &values : moved) {
            lines.addNew(names, values);
        }
        lines.setBookmark(blank);
        DataChange();
    });
}

void DeclarationFormController::UbcFetch_HangKB(const QVariant &Bookmark, int Col, QVariant &Value)
{
    guarded(location("Sub", "UbcFetch_HangKB()"), [&] {
        if (!oRsDHangMDDK || oRsDHangMDDK->recordCount() == 0) {
            return;
        }
        if (Col == 0 && !Bookmark.isNull() && Bookmark.toInt() > 0) {
            Value = Bookmark;
            return;
        }
        for (const UnboundColumn &u : m_unbound) {
            if (u.column != Col || !*u.list) {
                continue;
            }
            const int bookmark = Bookmark.isNull() ? 0 : Bookmark.toInt();
            if (bookmark <= 0 || !oRsDHangMDDK->hasBookmark(bookmark)) {
                return;
            }
            const QVariant code = oRsDHangMDDK->valueAt(bookmark, oRsDHangMDDK->fieldIndex(u.lineField));
            if (code.isNull()) {
                return;
            }
            // The lists stay open for the window's life: no query while the grid paints.
            const RecordsetPtr walk = (*u.list)->clone();
            if (seek(*walk, u.codeField, code.toString())) {
                Value = walk->value(u.nameField);
            }
            return;
        }
    });
}

void DeclarationFormController::addOneByCode(const QString &code, const QString &sql,
                                             const GoodsMergeColumns &columns)
{
    m_sql = sql;
    const RecordsetPtr item = OpenRs(m_sql, {code, enterprise(), office()});
    if (!item) {
        return;
    }
    DeclarationFormWindow *w = form();
    if (item->recordCount() == 0 || !oRsDHangMDDK) {
        ShellForms::notice(
            QStringLiteral("M· nµy ch­a khai b¸o, hoÆc ®· thiÕt lËp Èn ®i trong danh s¸ch chän"));
        w->grdHangKB()->setCurrentColumn(1);
        w->activateWindow();
        return;
    }
    item->moveFirst();
    if (oRsDHangMDDK->eof() || oRsDHangMDDK->bof()) {
        oRsDHangMDDK->addNew();
    }
    for (const GoodsColumn &c : columns.filled) {
        oRsDHangMDDK->setValue(c.line, item->value(c.item));
    }
}

bool DeclarationFormController::isDeclaredCode(const QString &sql, const QString &code, const char *member)
{
    try {
        m_sql = sql;
        const RecordsetPtr rows = OpenRs(m_sql, {enterprise(), code.trimmed(), office()});
        return rows && rows->recordCount() > 0;
    } catch (...) {
        ReportCurrentError(location("Function", member));
        return false;
    }
}

void DeclarationFormController::takeGoodsCode(const QVariant &code,
                                              const std::function<void(const QString &)> &add,
                                              const char *member)
{
    guarded(location("Sub", member), [&] {
        if (code.isNull()) {
            return;
        }
        add(code.toString());
        DataChange();
        form()->IsDC = false;
    });
}

RecordsetPtr DeclarationFormController::goodsLinesClone(const char *member)
{
    try {
        return oRsDHangMDDK ? oRsDHangMDDK->clone() : nullptr;
    } catch (...) {
        ReportCurrentError(location("Function", member));
        return nullptr;
    }
}

void DeclarationFormController::takeChosen(const RecordsetPtr &chosen, const GoodsMergeColumns &columns,
                                           const Recordset *offered)
{
    if (!oRsDHangMDDK || !chosen) {
        return;
    }
    const GoodsMergeResult result = mergeChosenGoods(*oRsDHangMDDK, *chosen, columns, offered);
    if (result.dataChange) {
        DataChange();
    }
    form()->grdHangKB()->refresh();
}

void DeclarationFormController::NhapXuatXu(const QString &code)
{
    guarded(location("Sub", "NhapXuatXu()"), [&] {
        if (!onRow(oRsDHangMDDK) || oRsDHangMDDK->absolutePosition() == oRsDHangMDDK->recordCount()) {
            return;
        }
        if (Dialogs::messageBox(
                QStringLiteral("B¹n cã muèn söa tÊt c¶ xuÊt xø tõ dßng hµng nµy ®Õn hÕt kh«ng?"),
                MsgStyle::YesNo + MsgStyle::Question, CommonText::notice)
            == MsgResult::Yes) {
            const RecordsetPtr walk = oRsDHangMDDK->clone();
            for (walk->setBookmark(oRsDHangMDDK->bookmark()); !walk->eof(); walk->moveNext()) {
                walk->setValue(QStringLiteral("NUOC_XX"), code);
            }
        }
        form()->grdHangKB()->refresh();
    });
}

bool DeclarationFormController::IsHS8()
{
    try {
        if (!oRsDHangMDDK || oRsDHangMDDK->recordCount() == 0) {
            return true;
        }
        const RecordsetPtr walk = oRsDHangMDDK->clone();
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            const QVariant hs = walk->value(QStringLiteral("MA_HANGKB"));
            if (hs.isNull() || hs.toString().size() == 8) {
                continue;
            }
            const QString question
                = QStringLiteral("M· HS khai b¸o ph¶i lµ 8 sè") + QStringLiteral("\r\n")
                  + QStringLiteral("B¹n cã xem h­íng dÉn c¸ch thiÕt lËp m· HS 8 sè kh«ng?");
            switch (Dialogs::messageBox(question, MsgStyle::YesNoCancel + MsgStyle::Exclamation,
                                        CommonText::notice)) {
            case MsgResult::Yes:
                StartupNotices::showHsCodeNotice();
                return false;
            case MsgResult::No: {
                DeclarationFormWindow *w = form();
                w->tabs()->setCurrentIndex(1);
                oRsDHangMDDK->setBookmark(walk->bookmark());
                w->grdHangKB()->setCurrentColumn(3);
                w->grdHangKB()->setFocus();
                return false;
            }
            default:
                // Cancel stops the sending too: a code of the wrong length is not sent unasked.
                return false;
            }
        }
        return true;
    } catch (...) {
        ReportCurrentError(location("Function", "IsHS8()"));
        return false;
    }
}

void DeclarationFormController::DeleteOne()
{
    guarded(location("Function", "DeleteOne()"), [&] {
        DeclarationFormWindow *w = form();
        if (!w->grdHangKB()->allowUpdate() || !oRsDHangMDDK || oRsDHangMDDK->recordCount() == 0) {
            return;
        }
        const QString question = QStringLiteral("B¹n cã ch¾c ch¾n muèn xo¸ dßng hµng nµy kh«ng?") + kCR
                                 + QStringLiteral("Chän [Yes] §Ó xo¸") + kCR
                                 + QStringLiteral("Chän [No] Kh«ng xo¸.") + kCR
                                 + QStringLiteral("(NhÊn F11 ®Ó xãa tÊt c¶ dßng hµng)");
        if (Dialogs::messageBox(question, MsgStyle::YesNo + MsgStyle::Question, CommonText::notice)
            != MsgResult::No) {
            isDataChanged = true;
            if (onRow(oRsDHangMDDK)) {
                oRsDHangMDDK->deleteCurrent();
                oRsDHangMDDK->moveNext();
                if (oRsDHangMDDK->eof() && oRsDHangMDDK->recordCount() > 0) {
                    oRsDHangMDDK->moveLast();
                }
            }
        }
        w->grdHangKB()->setFocus();
    });
}

void DeclarationFormController::DeleteAll()
{
    guarded(location("Function", "DeleteAll()"), [&] {
        DeclarationFormWindow *w = form();
        if (!w->grdHangKB()->allowUpdate() || !oRsDHangMDDK || oRsDHangMDDK->recordCount() == 0) {
            return;
        }
        const QString question = QStringLiteral("B¹n cã ch¾c ch¾n muèn xo¸ tÊt c¶ dßng hµng kh«ng?") + kCR
                                 + QStringLiteral("Chän [Yes] §Ó xo¸") + kCR
                                 + QStringLiteral("Chän [No] Kh«ng xo¸.");
        if (Dialogs::messageBox(question, MsgStyle::YesNo + MsgStyle::Question, CommonText::notice)
            != MsgResult::No) {
            isDataChanged = true;
            for (oRsDHangMDDK->moveFirst(); !oRsDHangMDDK->eof();) {
                oRsDHangMDDK->deleteCurrent();
                oRsDHangMDDK->moveNext();
            }
        }
        w->grdHangKB()->setFocus();
    });
}

void DeclarationFormController::CopyDongHang()
{
    guarded(location("Sub", "CopyDongHang()"), [&] {
        if (!onRow(oRsDHangMDDK)) {
            return;
        }
        Recordset &lines = *oRsDHangMDDK;
        QStringList names;
        QVariantList values;
        for (int i = 1; i < lines.fieldCount(); ++i) {
            names << lines.fieldName(i);
            values << lines.value(i);
        }
        lines.addNew(names, values);
        lines.setValue(QStringLiteral("MA_PHU"), QString(QLatin1String("")));
        DataChange();
    });
}

bool DeclarationFormController::grdHangKBError(int column)
{
    if (column > 5) {
        Dialogs::messageBox(QStringLiteral("Ph¶i nhËp sè vµo cét nµy"),
                            MsgStyle::OkOnly + MsgStyle::Exclamation, CommonText::notice);
    }
    return true;
}

// --- Coded header fields ---------------------------------------------------------------------

bool DeclarationFormController::initField(CodeField field, const QString &code)
{
    const CodeFieldInfo &f = info(field);
    RecordsetPtr &rows = codeList(field);
    if (!rows || !seek(*rows, s(f.codeField), code)) {
        return false;
    }
    DeclarationFormWindow *w = form();
    ComboList *combo = w->list(s(f.list));
    const QString found = rows->value(s(f.codeField)).toString();
    {
        const QSignalBlocker blocker(combo);
        combo->setBoundValue(found);
    }
    const QString box = s(f.box);
    if (!box.isEmpty()) {
        w->setText(box, f.upper ? found.toUpper() : found);
    }
    return true;
}

void DeclarationFormController::lookUpCode(CodeField field, const char *member)
{
    guarded(location("Sub", member), [&] {
        const CodeFieldInfo &f = info(field);
        RecordsetPtr &rows = codeList(field);
        if (!rows) {
            return;
        }
        const QString box = s(f.box);
        const QString previous = onRow(rows) ? rows->value(s(f.codeField)).toString() : QString();
        const QString typed = form()->text(box);
        if (initField(field, typed)) {
            return;
        }
        if ((f.keepPrevious || !previous.isEmpty()) && initField(field, previous)) {
            return;
        }
        if (!f.keepPrevious) {
            form()->setText(box, QString());
        }
    });
}

void DeclarationFormController::copyListCode(ComboList *combo, QWidget *box)
{
    if (combo->currentIndex() >= 0) {
        form()->setText(box, combo->columnText(1));
    }
}

void DeclarationFormController::CmbSLHINHMD_Close()
{
    guarded(location("Sub", "CmbSLHINHMD_Close()"), [&] {
        DeclarationFormWindow *w = form();
        copyListCode(w->cmbLHINHMD, w->txtMA_LH);
        InitChkLH(w->cmbLHINHMD->columnText(1));
    });
}

void DeclarationFormController::cmbSCUAKHAU_Close()
{
    guarded(location("Sub", "CmbSCuaKhau_Close()"), [&] {
        copyListCode(form()->cmbSCUAKHAU, form()->txtMa_CK);
    });
}

void DeclarationFormController::cmbSNUOC_Close()
{
    guarded(location("Sub", "CmbSNuoc_Close()"), [&] {
        copyListCode(form()->cmbSNUOC, form()->txtNUOC_XK);
    });
}

void DeclarationFormController::cmbSNGTE_Close()
{
    guarded(location("Sub", "CmbSNGTE_Close()"), [&] {
        copyListCode(form()->cmbSNGTE, form()->txtMA_NT);
    });
}

void DeclarationFormController::CmbSHAIQUAN_Close()
{
    guarded(location("Sub", "CmbSHAIQUAN_Close()"), [&] {
        copyListCode(form()->cmbChiCucHQ, form()->txtMa_HQ);
    });
}

void DeclarationFormController::MA_LH_LostFocus()
{
    lookUpCode(CodeField::Type, "MA_LH_LostFocus()");
    guarded(location("Sub", "MA_LH_LostFocus()"), [&] {
        InitChkLH(form()->text(form()->txtMA_LH));
    });
}

void DeclarationFormController::MA_LH_Init(const QString &code)
{
    guarded(location("Sub", "MA_LH_Init()"), [&] {
        if (initField(CodeField::Type, code)) {
            VnText::setToolTip(form()->cmbLHINHMD,
                               textOf(codeList(CodeField::Type)->value(QStringLiteral("Ten_LH"))));
        }
        InitChkLH(code);
    });
}

void DeclarationFormController::MA_HQ_LostFocus()
{
    lookUpCode(CodeField::Office, "MA_HQ_LostFocus()");
}

void DeclarationFormController::MA_HQ_Init(const QString &code)
{
    guarded(location("Sub", "MA_HQ_Init()"), [&] { initField(CodeField::Office, code); });
}

void DeclarationFormController::Nuoc_XK_LostFocus()
{
    lookUpCode(CodeField::Country, "Nuoc_XK_LostFocus()");
}

void DeclarationFormController::Nuoc_XK_Init(const QString &code)
{
    guarded(location("Sub", "Nuoc_XK_Init()"), [&] { initField(CodeField::Country, code); });
}

void DeclarationFormController::SCUAKHAU_LostFocus()
{
    lookUpCode(CodeField::Gate, "SCUAKHAU_LostFocus()");
}

void DeclarationFormController::SCUAKHAU_Init(const QString &code)
{
    guarded(location("Sub", "SCUAKHAU_Init()"), [&] {
        if (initField(CodeField::Gate, code)) {
            VnText::setToolTip(form()->cmbSCUAKHAU,
                               textOf(codeList(CodeField::Gate)->value(QStringLiteral("Ten_CK"))));
        }
    });
}

void DeclarationFormController::SDKGH_Init(const QString &code)
{
    guarded(location("Sub", "SDKGH_Init()"), [&] { initField(CodeField::Term, code); });
}

void DeclarationFormController::SNGTE_LostFocus()
{
    lookUpCode(CodeField::Currency, "SNGTE_LostFocus()");
}

void DeclarationFormController::SNGTE_Init(const QString &code)
{
    guarded(location("Sub", "SNGTE_Init()"), [&] { initField(CodeField::Currency, code); });
}

void DeclarationFormController::SPTTT_Init(const QString &code)
{
    guarded(location("Sub", "SPTTT_Init()"), [&] { initField(CodeField::Payment, code); });
}

void DeclarationFormController::SetChkLH(const QString &code)
{
    MA_LH_Init(code);
}

void DeclarationFormController::InitChkLH(const QString &code)
{
    DeclarationFormWindow *w = form();
    QRadioButton *b = w->chkKhac;
    for (const auto &[name, type] : m_direction.typeButtons) {
        if (code == type) {
            b = w->typeButton(name);
            break;
        }
    }
    // Selected without its click, so the type is not set a second time.
    const QSignalBlocker blocker(b);
    b->setChecked(true);
}

void DeclarationFormController::partyLostFocus(const QLineEdit *codeBox, QWidget *nameBox)
{
    guarded(location("Sub", "partyLostFocus()"), [&] {
        DeclarationFormWindow *w = form();
        w->setText(nameBox, GetTenDNByMa(w->text(codeBox)));
    });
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
    input.sKDT_WAITING = m_KDT_WAITING;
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
        return ShellForms::confirmClose(isDataChanged, [this] { return save(); });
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

void DeclarationFormController::InToKhai()
{
    guarded(location("Sub", "InToKhai()"), [&] {
        if (IsPassDataChanged()) {
            ShellForms::notice(QStringLiteral("In tê khai"));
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
        ShellForms::notice(QStringLiteral("Tê khai ®· chuyÓn sang chÕ ®é söa"));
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
            ShellForms::notice(QStringLiteral("Kh«ng t×m thÊy tê khai ®Ó xo¸."));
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

bool DeclarationFormController::deleteStored(qint32 key)
{
    const QString operation = QStringLiteral("Xo¸ tê khai");
    Connection &connection = gConn();
    const auto run = [&](const QString &sql, const QVariantList &params) {
        Global::state().gsLastSQL = sql;
        if (!connection.execute(sql, params)) {
            throw connection.lastError(operation);
        }
    };
    // A declaration goes with all its lines or not at all.
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        throw connection.lastError(operation);
    }
    // Read inside the transaction, so the lines go by the key stored now; a failure is the
    // caller's to report once all is undone.
    const QString read = QStringLiteral(
        "SELECT SOTK, MA_LH, MA_HQ, NAMDK FROM DTOKHAIMD WHERE _DToKhaiMDID = ? AND MA_DV = ?");
    Global::state().gsLastSQL = read;
    const RecordsetPtr header
        = Recordset::open(connection, read, {key, Global::state().Key_MADNCurr.trimmed()});
    if (header->recordCount() == 0) {
        return false;
    }
    header->moveFirst();
    // Without a number or a year the declaration never reached customs: lines of the later
    // stages under number 0 or year 0 are none of its own.
    if (!header->isNull(QStringLiteral("SOTK")) && !header->isNull(QStringLiteral("NAMDK"))) {
        const QVariantList customsKey{
            header->value(QStringLiteral("SOTK")).toInt(), textOf(header->value(QStringLiteral("MA_LH"))),
            textOf(header->value(QStringLiteral("MA_HQ"))), header->value(QStringLiteral("NAMDK")).toInt()};
        for (const char *table : {"DHANGMDDC_CT", "DHANGMDDC", "DDIEUCHINH", "DHANGMDTH", "DHANGMDKH"}) {
            run(QStringLiteral("DELETE FROM ") + s(table)
                    + QStringLiteral(" WHERE SOTK = ? AND MA_LH = ? AND MA_HQ = ? AND NAMDK = ?"),
                customsKey);
        }
    }
    run(QStringLiteral("DELETE FROM DHANGMDDK WHERE _DToKhaiMDID = ?"), {key});
    run(QStringLiteral("DELETE FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key});
    if (!transaction.commit()) {
        throw connection.lastError(operation);
    }
    return true;
}

void DeclarationFormController::AttCT()
{
    guarded(location("Sub", "AttCT()"),
            [&] { frmImageCT::showForDeclaration(key_ToKhaiID, m_declareAllowed); });
}

void DeclarationFormController::CTKTOpen()
{
    frmChungTuKemTheo *documents = Forms::instance<frmChungTuKemTheo>();
    documents->Key_XorN = m_direction.XorN;
    documents->takeBack = [this](const QStringList &values) { CTKTSave(values); };
    documents->setValues(m_ct);
    documents->showModal();
}

void DeclarationFormController::CTKTSave(const QStringList &values)
{
    DataChange();
    setAttachedDocuments(values);
    form()->setText(form()->txtGIAYTO, frmChungTuKemTheo::summary(m_ct, m_direction.XorN));
}

// --- Profile defaults ------------------------------------------------------------------------

void DeclarationFormController::loadProfile()
{
    guarded(location("Sub", "loadProfile()"), [&] {
        const QHash<QString, QString> values
            = m_direction.profileValues ? m_direction.profileValues() : QHash<QString, QString>();
        if (values.isEmpty()) {
            return;
        }
        applyProfile(values);
        isDataChanged = false;
    });
}

void DeclarationFormController::applyProfile(const QHash<QString, QString> &values)
{
    DeclarationFormWindow *w = form();
    for (const ProfileStep &step : m_direction.profile) {
        const QString value = values.value(s(step.key));
        const QString target = s(step.target);
        switch (step.kind) {
        case ProfileStep::Text:
            w->setText(target, value);
            break;
        case ProfileStep::TextIfSet:
            if (!value.trimmed().isEmpty()) {
                w->setText(target, value);
            }
            break;
        case ProfileStep::Date:
            if (!value.isEmpty()) {
                w->dateBox(target)->setValue(value);
            }
            break;
        case ProfileStep::List: {
            ComboList *combo = w->list(target);
            const QSignalBlocker blocker(combo);
            if (value.isEmpty()) {
                combo->setCurrentIndex(-1);
            } else {
                combo->setBoundValue(value);
            }
            break;
        }
        case ProfileStep::CodeIfSet:
            if (value.trimmed().isEmpty()) {
                break;
            }
            [[fallthrough]];
        case ProfileStep::Code:
            switch (step.field) {
            case CodeField::Type:
                MA_LH_Init(value);
                break;
            case CodeField::Office:
                MA_HQ_Init(value);
                break;
            case CodeField::Country:
                Nuoc_XK_Init(value);
                break;
            case CodeField::Gate:
                SCUAKHAU_Init(value);
                break;
            case CodeField::Term:
                SDKGH_Init(value);
                break;
            case CodeField::Currency:
                SNGTE_Init(value);
                break;
            case CodeField::Payment:
                SPTTT_Init(value);
                break;
            case CodeField::Transport:
                initField(CodeField::Transport, value);
                break;
            }
            break;
        }
    }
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
    static const char *const shared[]
        = {"MA_NPL_SP", "TEN_HANG",  "MA_HANGKB", "NUOC_XX",      "LUONG",          "MA_DVT",
           "DGIA_KB",   "TRIGIA_KB", "TRIGIA_TT", "TS_XNK",       "THUE_XNK",       "TS_TTDB",
           "THUE_TTDB", "TS_VAT",    "THUE_VAT",  "TYLE_THUKHAC", "TRIGIA_THUKHAC", "MIENTHUE"};
    QHash<int, QString> fields;
    int column = 1;
    for (const char *name : shared) {
        fields.insert(column++, QString::fromLatin1(name));
    }
    for (const QString &name : fromColumn19) {
        fields.insert(column++, name);
    }
    return fields;
}
