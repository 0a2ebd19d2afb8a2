#include "DeclarationFormController.h"

#include "DeclarationFormWindow.h"
#include "DeclarationLinks.h"
#include "ImportDeclarationDocuments.h"
#include "ImportDeclarationMath.h"
#include "ImportDeclarationValues.h"
#include "ValueFitting.h"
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
#include "platform/forms/NumberInput.h"
#include "platform/grid/DataGrid.h"
#include "platform/text/VnText.h"
#include "shell/ShellForms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTabWidget>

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
    const char *sql;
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
        {"SELECT Ma_HQ, Ten_HQ FROM SHAIQUAN WHERE HienThi = -1 ORDER BY Ten_HQ", "cmbChiCucHQ", "txtMa_HQ",
         "Ma_HQ", "Ten_HQ", true, false, true},
        {"SELECT Ma_LH, Ten_LH FROM SLHINHMD", "cmbLHINHMD", "txtMA_LH", "Ma_LH", "Ten_LH", false, true,
         true},
        {"SELECT Ma_PTVT, Ten_PTVT FROM SPTVT", "cmbPTVT", "", "Ma_PTVT", "Ten_PTVT", false, false, false},
        {"SELECT Ma_Nuoc, Ten_Nuoc FROM SNUOC WHERE HienThi = -1 ORDER BY Ten_Nuoc", "cmbSNUOC", "txtNUOC_XK",
         "Ma_Nuoc", "Ten_Nuoc", true, false, false},
        {"SELECT Ma_CK, Ten_CK FROM SCUAKHAU WHERE HienThi = -1 ORDER BY Ten_CK", "cmbSCUAKHAU", "txtMa_CK",
         "Ma_CK", "Ten_CK", true, true, false},
        {"SELECT Ma_GH FROM SDKGH", "cmbSDKGH", "", "Ma_GH", "", false, false, false},
        {"SELECT Ma_NT, Ten_NT FROM SNGTE", "cmbSNGTE", "txtMA_NT", "Ma_NT", "Ten_NT", true, false, false},
        {"SELECT Ma_PTTT FROM SPTTT", "cmbSPTTT", "", "Ma_PTTT", "", false, false, false},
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
    static const QStringList texts{QStringLiteral("txtMa_HQ"),          QStringLiteral("txtSoTK"),
                                   QStringLiteral("txtSoTT"),           QStringLiteral("txt_SoTN"),
                                   QStringLiteral("txtSoHSTK"),         QStringLiteral("txtSO_PLTK"),
                                   QStringLiteral("txtMA_DV"),          QStringLiteral("txtTEN_DV_L1"),
                                   QStringLiteral("txtTENCH"),          QStringLiteral("txtDV_DT"),
                                   QStringLiteral("txtDV_DT_L2"),       QStringLiteral("txtMA_DVUT"),
                                   QStringLiteral("txtTEN_DVUT"),       QStringLiteral("txtMA_DVKT"),
                                   QStringLiteral("txtTEN_DVKT"),       QStringLiteral("txtMA_LH"),
                                   QStringLiteral("txtSO_GP"),          QStringLiteral("txtSO_HD"),
                                   QStringLiteral("txtNUOC_XK"),        QStringLiteral("txtMa_CK"),
                                   QStringLiteral("txtTenDKGH"),        QStringLiteral("txtMA_NT"),
                                   QStringLiteral("txtTYGIA_VND"),      QStringLiteral("txtGIAYTO"),
                                   QStringLiteral("txtSO_KIEN"),        QStringLiteral("txtSO_CONTAINER20"),
                                   QStringLiteral("txtSO_CONTAINER40"), QStringLiteral("txtTongLuong"),
                                   QStringLiteral("txtPhiVC"),          QStringLiteral("txtPhiBH"),
                                   QStringLiteral("txtTongTGKB"),       QStringLiteral("txtTongTGTT"),
                                   QStringLiteral("txtTTTKstring")};
    for (const QString &name : texts) {
        w->setText(name, QString());
    }
    for (const char *name :
         {"txtNgay_DK", "txt_NgayTN", "txtNGAY_GP", "txtNGAY_HHGP", "txtNGAY_HD", "txtNGAY_HHHD"}) {
        w->dateBox(s(name))->setValue(QVariant());
    }
    for (const char *name : {"txtTR_LUONG_Gross", "txtTR_LUONG_Net"}) {
        w->numberBox(s(name))->setValue(QVariant());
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

void DeclarationFormController::showTotal(const QString &box, const QString &text)
{
    DeclarationFormWindow *w = form();
    if (w->textBox(box)) {
        w->setText(box, text);
    } else if (NumberInput *n = w->numberBox(box)) {
        n->setValue(text.isEmpty() ? QVariant()
                                   : QVariant(ImportDeclarationValues::number(text).value_or(0)));
    }
}

void DeclarationFormController::LoadDanhMuc()
{
    DeclarationFormWindow *w = form();
    for (const CodeField field : m_direction.lists) {
        const CodeFieldInfo &f = info(field);
        m_sql = s(f.sql);
        codeList(field) = OpenRs(m_sql);
        fillList(w->list(s(f.list)), codeList(field), s(f.nameField), s(f.codeField));
    }
    m_sql = s(info(CodeField::Country).sql);
    oRsNuocXX = OpenRs(m_sql);
    w->setCountries(pairs(oRsNuocXX, QStringLiteral("Ma_Nuoc"), QStringLiteral("Ten_Nuoc")));
    m_sql = QStringLiteral("SELECT Ma_DVT, Ten_DVT FROM SDVT");
    oRsSDVT = OpenRs(m_sql);
    w->setUnits(pairs(oRsSDVT, QStringLiteral("Ma_DVT"), QStringLiteral("Ten_DVT")));
}

void DeclarationFormController::setDefaultHeader()
{
    DeclarationFormWindow *w = form();
    const GlobalState &g = Global::state();
    const QString crlf = QStringLiteral("\r\n");
    w->tabs()->setCurrentIndex(0);
    w->setText(QStringLiteral("txtMA_DV"), g.Key_MADNCurr);
    w->setText(QStringLiteral("txtTEN_DV_L1"),
               g.Key_TenDNCurr + crlf + g.DiaChiDNGCCurr + crlf + g.DTFAXDNGCCurr);
    if (g.Key_MADN != g.Key_MADNCurr) {
        if (g.LaDaiLy == QLatin1String("1")) {
            w->setText(QStringLiteral("txtMA_DVKT"), g.Key_MADN);
            w->setText(QStringLiteral("txtTEN_DVKT"), g.Key_TenDN);
        }
    } else {
        w->setText(QStringLiteral("txtMA_DV"), g.Key_MADN);
        w->setText(QStringLiteral("txtTEN_DV_L1"),
                   g.Key_TenDN + crlf + g.DiaChiDNGCCurr + crlf + g.DTFAXDNGCCurr);
    }
    MA_HQ_Init(office());
    if (w->text(QStringLiteral("txtMA_LH")).isEmpty()) {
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
            = [&](const char *box, const char *column) { w->setText(s(box), textOf(row->value(s(column)))); };
        const auto setDate = [&](const char *box, const char *column) {
            w->dateBox(s(box))->setValue(row->value(s(column)));
        };
        MA_HQ_Init(row->value(QStringLiteral("MA_HQ")).toString());
        setText("txtSoTK", "SoTK");
        setDate("txtNgay_DK", "NGAY_DK");
        setText("txtSO_PLTK", "SO_PLTK");
        w->setText(QStringLiteral("txtSoTT"), QString::number(key));
        setText("txt_SoTN", "_SoTN");
        setDate("txt_NgayTN", "_NgayTN");
        w->setText(QStringLiteral("txtMA_DV"), row->value(QStringLiteral("MA_DV")).toString());
        setText("txtTEN_DV_L1", "_Ten_DV_L1");
        setText("txtTENCH", "TENCH");
        w->setText(QStringLiteral("txtDV_DT"), row->value(QStringLiteral("DV_DT")).toString());
        setText("txtDV_DT_L2", "_DV_DT_L2");
        setText("txtMA_DVUT", "MA_DVUT");
        setText("txtTEN_DVUT", "_TEN_DVUT");
        setText("txtMA_DVKT", "MA_DVKT");
        setText("txtTEN_DVKT", "_Ten_DVKT");
        MA_LH_Init(row->value(QStringLiteral("MA_LH")).toString());
        setText("txtSO_GP", "SO_GP");
        setDate("txtNGAY_GP", "Ngay_GP");
        setDate("txtNGAY_HHGP", "Ngay_HHGP");
        setText("txtSO_HD", "SO_HD");
        setDate("txtNGAY_HD", "Ngay_HD");
        setDate("txtNGAY_HHHD", "NGAY_HHHD");
        SCUAKHAU_Init(row->value(QStringLiteral("MA_CK")).toString());
        SDKGH_Init(row->value(QStringLiteral("MA_GH")).toString());
        SNGTE_Init(row->value(QStringLiteral("MA_NT")).toString());
        w->setText(QStringLiteral("txtTYGIA_VND"), row->value(QStringLiteral("TYGIA_VND")).toString());
        SPTTT_Init(row->value(QStringLiteral("MA_PTTT")).toString());
        setText("txtGIAYTO", "GIAYTO");
        setText("txtSO_KIEN", "SO_KIEN");
        w->numberBox(QStringLiteral("txtTR_LUONG_Gross"))->setValue(row->value(QStringLiteral("TR_LUONG")));
        w->numberBox(QStringLiteral("txtTR_LUONG_Net"))
            ->setValue(row->value(QStringLiteral("_TR_LUONG_Net")));
        setText("txtSO_CONTAINER20", "SO_CONTAINER");
        setText("txtSO_CONTAINER40", "SO_CONTAINER40");
        setText("txtPhiBH", "Phi_BH");
        setText("txtPhiVC", "Phi_VC");
        showTotal(QStringLiteral("txtTongTGKB"), textOf(row->value(QStringLiteral("TongTGKB"))));
        showTotal(QStringLiteral("txtTongTGTT"), textOf(row->value(QStringLiteral("TongTGTT"))));
        sum->moveFirst();
        const QVariant total = sum->eof() ? QVariant() : sum->value(0);
        showTotal(QStringLiteral("txtTongLuong"), total.isNull() ? QString() : numberText(total.toDouble()));
        for (qsizetype i = 0; i < m_ct.size(); ++i) {
            m_ct[i] = textOf(row->value(attachedDocumentColumns().at(i)));
        }
        TTTK = row->value(QStringLiteral("TTTK")).toString();
        m_KDT_WAITING = textOf(row->value(QStringLiteral("KDT_WAITING")));
        setText("txtSoHSTK", "SoHSTK");
        setText("txtTenDKGH", "TenDKGH");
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
    const auto text = [w](const char *box, int fit) {
        const QString value = w->text(s(box));
        QVariant fitted = GetValidData(value.isEmpty() ? QVariant() : QVariant(value), fit, -1, false);
        // Numbers travel as numbers, whatever way the clerk wrote them.
        if ((fit == NullableNumber || fit == Number) && !fitted.isNull()
            && fitted.typeId() == QMetaType::QString) {
            fitted = ImportDeclarationValues::number(fitted).value_or(0);
        }
        return fitted;
    };
    const auto date
        = [w](const char *box) { return GetValidData(w->dateBox(s(box))->value(), Date, 0, false); };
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
    p("MA_LH", text("txtMA_LH", Text));
    p("MA_HQ", text("txtMa_HQ", Text));
    p("MA_DV", text("txtMA_DV", Text));
    p("MA_DVUT", text("txtMA_DVUT", Text));
    p("NGAYKH", QVariant());
    p("MA_CK", text("txtMa_CK", Text));
    p("SO_GP", text("txtSO_GP", Text));
    p("NGAY_GP", date("txtNGAY_GP"));
    p("NGAY_HHGP", date("txtNGAY_HHGP"));
    p("SO_HD", text("txtSO_HD", Text));
    p("TYGIA_USD", QVariant());
    p("NGAY_HD", date("txtNGAY_HD"));
    p("NGAY_HHHD", date("txtNGAY_HHHD"));
    p("MA_GH", GetValidData(w->list(QStringLiteral("cmbSDKGH"))->text(), Text, -1, false));
    p("SOHANG", 1);
    p("MA_PTTT", GetValidData(w->list(QStringLiteral("cmbSPTTT"))->text(), Text, -1, false));
    p("MA_NT", text("txtMA_NT", Text));
    p("TYGIA_VND", text("txtTYGIA_VND", Number));
    p("GIAYTO", text("txtGIAYTO", Text));
    p("TENCH", text("txtTENCH", Text));
    p("PHI_BH", text("txtPhiBH", NullableNumber));
    p("PHI_VC", text("txtPhiVC", NullableNumber));
    p("TONGTGKB", 1);
    p("TONGTGTT", insert ? QVariant() : QVariant(1));
    p("TR_LUONG", w->numberBox(QStringLiteral("txtTR_LUONG_Gross"))->value());
    p("SO_KIEN", text("txtSO_KIEN", NullableNumber));
    p("SO_CONTAINER", text("txtSO_CONTAINER20", NullableNumber));
    p("MA_DVKT", text("txtMA_DVKT", Text));
    p("SO_CONTAINER40", text("txtSO_CONTAINER40", NullableNumber));
    p("SO_PLTK", 0);
    p("_Ten_DV_L1", text("txtTEN_DV_L1", Text));
    p("_Ten_DV_L2", QString(QLatin1String("")));
    p("_Ten_DV_L3", QString(QLatin1String("")));
    p("_DV_DT_L2", text("txtDV_DT_L2", Text));
    p("_DV_DT_L3", QString(QLatin1String("")));
    p("_TEN_DVUT", text("txtTEN_DVUT", Text));
    p("_TEN_DVKT", text("txtTEN_DVKT", Text));
    p("_TR_LUONG_Net",
      GetValidData(w->numberBox(QStringLiteral("txtTR_LUONG_Net"))->value(), NullableNumber, 0, false));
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
        form()->setText(QStringLiteral("txtSoTT"), QString::number(key_ToKhaiID));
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
    const auto chosen = [w](const char *name, int column) {
        ComboList *combo = w->list(s(name));
        return combo->currentIndex() < 0 ? QVariant() : QVariant(combo->columnText(column));
    };
    DeclarationCheckRules::HeaderValues v;
    v.txtDV_DT = w->text(QStringLiteral("txtDV_DT"));
    v.cmbSNUOC = w->list(QStringLiteral("cmbSNUOC"))->text();
    v.txtNUOC_XK = w->text(QStringLiteral("txtNUOC_XK"));
    v.cmbSCUAKHAU = w->list(QStringLiteral("cmbSCUAKHAU"))->text();
    v.txtMa_CK = w->text(QStringLiteral("txtMa_CK"));
    v.cmbSDKGH = w->list(QStringLiteral("cmbSDKGH"))->text();
    v.cmbSDKGH_Ma_GH = chosen("cmbSDKGH", 0);
    v.txtMA_NT = w->text(QStringLiteral("txtMA_NT"));
    v.txtTYGIA_VND = w->text(QStringLiteral("txtTYGIA_VND"));
    v.cmbSPTTT = w->list(QStringLiteral("cmbSPTTT"))->text();
    v.cmbSPTTT_Ma_PTTT = chosen("cmbSPTTT", 0);
    v.txtSO_KIEN = w->text(QStringLiteral("txtSO_KIEN"));
    v.txtTR_LUONG_Gross = w->numberBox(QStringLiteral("txtTR_LUONG_Gross"))->text();
    v.txtTR_LUONG_Net = w->numberBox(QStringLiteral("txtTR_LUONG_Net"))->text();
    v.txtSO_CONTAINER20 = w->text(QStringLiteral("txtSO_CONTAINER20"));
    v.txtSO_CONTAINER40 = w->text(QStringLiteral("txtSO_CONTAINER40"));
    auto *dossier = qobject_cast<QLineEdit *>(w->textBox(QStringLiteral("txtSoHSTK")));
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
        if (QWidget *target = w->findChild<QWidget *>(check.focus)) {
            target->setFocus();
        }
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
    showTotal(QStringLiteral("txtTongTGKB"), QStringLiteral("0"));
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
    showTotal(QStringLiteral("txtTongTGKB"), numberText(result.totalDeclared));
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
    try {
        m_sql = QStringLiteral("SELECT * FROM DHANGMDDK WHERE _DToKhaiMDID = ? ORDER BY DHangMDDKID");
        oRsDHangMDDK = OpenRs(m_sql, {key_ToKhaiID});
        form()->grdHangKB()->setRecordset(oRsDHangMDDK);
    } catch (...) {
        ReportCurrentError(location("Sub", "LoadHangDK()"));
    }
}

void DeclarationFormController::InsertOneHangDK()
{
    try {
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
    } catch (...) {
        ReportCurrentError(location("Sub", "InsertOneHangDK()"));
    }
}

void DeclarationFormController::UbcFetch_HangKB(const QVariant &Bookmark, int Col, QVariant &Value)
{
    try {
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
    } catch (...) {
        ReportCurrentError(location("Sub", "UbcFetch_HangKB()"));
    }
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
    try {
        if (code.isNull()) {
            return;
        }
        add(code.toString());
        DataChange();
        form()->IsDC = false;
    } catch (...) {
        ReportCurrentError(location("Sub", member));
    }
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
    try {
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
    } catch (...) {
        ReportCurrentError(location("Sub", "NhapXuatXu()"));
    }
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
    try {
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
    } catch (...) {
        ReportCurrentError(location("Function", "DeleteOne()"));
    }
}

void DeclarationFormController::DeleteAll()
{
    try {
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
    } catch (...) {
        ReportCurrentError(location("Function", "DeleteAll()"));
    }
}

void DeclarationFormController::CopyDongHang()
{
    try {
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
    } catch (...) {
        ReportCurrentError(location("Sub", "CopyDongHang()"));
    }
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
    try {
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
    } catch (...) {
        ReportCurrentError(location("Sub", member));
    }
}

void DeclarationFormController::copyListCode(const QString &list, const QString &box)
{
    ComboList *combo = form()->list(list);
    if (combo->currentIndex() >= 0) {
        form()->setText(box, combo->columnText(1));
    }
}

void DeclarationFormController::CmbSLHINHMD_Close()
{
    try {
        copyListCode(QStringLiteral("cmbLHINHMD"), QStringLiteral("txtMA_LH"));
        InitChkLH(form()->list(QStringLiteral("cmbLHINHMD"))->columnText(1));
    } catch (...) {
        ReportCurrentError(location("Sub", "CmbSLHINHMD_Close()"));
    }
}

void DeclarationFormController::cmbSCUAKHAU_Close()
{
    try {
        copyListCode(QStringLiteral("cmbSCUAKHAU"), QStringLiteral("txtMa_CK"));
    } catch (...) {
        ReportCurrentError(location("Sub", "CmbSCuaKhau_Close()"));
    }
}

void DeclarationFormController::cmbSNUOC_Close()
{
    try {
        copyListCode(QStringLiteral("cmbSNUOC"), QStringLiteral("txtNUOC_XK"));
    } catch (...) {
        ReportCurrentError(location("Sub", "CmbSNuoc_Close()"));
    }
}

void DeclarationFormController::cmbSNGTE_Close()
{
    try {
        copyListCode(QStringLiteral("cmbSNGTE"), QStringLiteral("txtMA_NT"));
    } catch (...) {
        ReportCurrentError(location("Sub", "CmbSNGTE_Close()"));
    }
}

void DeclarationFormController::CmbSHAIQUAN_Close()
{
    try {
        copyListCode(QStringLiteral("cmbChiCucHQ"), QStringLiteral("txtMa_HQ"));
    } catch (...) {
        ReportCurrentError(location("Sub", "CmbSHAIQUAN_Close()"));
    }
}

void DeclarationFormController::MA_LH_LostFocus()
{
    lookUpCode(CodeField::Type, "MA_LH_LostFocus()");
    try {
        InitChkLH(form()->text(QStringLiteral("txtMA_LH")));
    } catch (...) {
        ReportCurrentError(location("Sub", "MA_LH_LostFocus()"));
    }
}

void DeclarationFormController::MA_LH_Init(const QString &code)
{
    try {
        if (initField(CodeField::Type, code)) {
            VnText::setToolTip(form()->list(QStringLiteral("cmbLHINHMD")),
                               textOf(codeList(CodeField::Type)->value(QStringLiteral("Ten_LH"))));
        }
        InitChkLH(code);
    } catch (...) {
        ReportCurrentError(location("Sub", "MA_LH_Init()"));
    }
}

void DeclarationFormController::MA_HQ_LostFocus()
{
    lookUpCode(CodeField::Office, "MA_HQ_LostFocus()");
}

void DeclarationFormController::MA_HQ_Init(const QString &code)
{
    try {
        initField(CodeField::Office, code);
    } catch (...) {
        ReportCurrentError(location("Sub", "MA_HQ_Init()"));
    }
}

void DeclarationFormController::Nuoc_XK_LostFocus()
{
    lookUpCode(CodeField::Country, "Nuoc_XK_LostFocus()");
}

void DeclarationFormController::Nuoc_XK_Init(const QString &code)
{
    try {
        initField(CodeField::Country, code);
    } catch (...) {
        ReportCurrentError(location("Sub", "Nuoc_XK_Init()"));
    }
}

void DeclarationFormController::SCUAKHAU_LostFocus()
{
    lookUpCode(CodeField::Gate, "SCUAKHAU_LostFocus()");
}

void DeclarationFormController::SCUAKHAU_Init(const QString &code)
{
    try {
        if (initField(CodeField::Gate, code)) {
            VnText::setToolTip(form()->list(QStringLiteral("cmbSCUAKHAU")),
                               textOf(codeList(CodeField::Gate)->value(QStringLiteral("Ten_CK"))));
        }
    } catch (...) {
        ReportCurrentError(location("Sub", "SCUAKHAU_Init()"));
    }
}

void DeclarationFormController::SDKGH_Init(const QString &code)
{
    try {
        initField(CodeField::Term, code);
    } catch (...) {
        ReportCurrentError(location("Sub", "SDKGH_Init()"));
    }
}

void DeclarationFormController::SNGTE_LostFocus()
{
    lookUpCode(CodeField::Currency, "SNGTE_LostFocus()");
}

void DeclarationFormController::SNGTE_Init(const QString &code)
{
    try {
        initField(CodeField::Currency, code);
    } catch (...) {
        ReportCurrentError(location("Sub", "SNGTE_Init()"));
    }
}

void DeclarationFormController::SPTTT_Init(const QString &code)
{
    try {
        initField(CodeField::Payment, code);
    } catch (...) {
        ReportCurrentError(location("Sub", "SPTTT_Init()"));
    }
}

void DeclarationFormController::SetChkLH(const QString &code)
{
    MA_LH_Init(code);
}

void DeclarationFormController::InitChkLH(const QString &code)
{
    DeclarationFormWindow *w = form();
    QString button = QStringLiteral("chkKhac");
    for (const auto &[name, type] : m_direction.typeButtons) {
        if (code == type) {
            button = name;
            break;
        }
    }
    if (QRadioButton *b = w->typeButton(button)) {
        // Selected without its click, so the type is not set a second time.
        const QSignalBlocker blocker(b);
        b->setChecked(true);
    }
}

void DeclarationFormController::partyLostFocus(const QString &codeBox, const QString &nameBox)
{
    try {
        DeclarationFormWindow *w = form();
        w->setText(nameBox, GetTenDNByMa(w->text(codeBox)));
    } catch (...) {
        ReportCurrentError(location("Sub", "partyLostFocus()"));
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
        } else if (QWidget *c = w->control(control)) {
            c->setEnabled(enabled);
        }
    }
    m_stateText = view.sTTTKText;
    VnText::setText(w->labTrangThai(), m_stateText);
    m_loading = true;
    const bool wasChanged = isDataChanged;
    w->setText(QStringLiteral("txtTTTKstring"), m_stateText);
    isDataChanged = wasChanged;
    m_loading = false;
    if (view.goodsEditable) {
        w->grdHangKB()->setAllowUpdate(*view.goodsEditable);
        w->grdHangKB()->setAllowAddNew(*view.goodsEditable);
        applyGoodsLock(*view.goodsEditable);
    }
    if (auto *type = qobject_cast<QLineEdit *>(w->textBox(QStringLiteral("txtMA_LH")))) {
        type->setReadOnly(view.declarationTypeLocked);
    }
    w->list(QStringLiteral("cmbLHINHMD"))->setEnabled(!view.declarationTypeLocked);
    // Windows of other subsystems stay out of reach until they are part of the program.
    const DeclarationLinks &links = *m_direction.links;
    for (const QString &control : links.linkedControls()) {
        if (!links.has(links.linkOf(control))) {
            if (QWidget *c = w->control(control)) {
                c->setEnabled(false);
            }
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
    try {
        if (!IsPassDataChanged()) {
            return;
        }
        key_ToKhaiID = 0;
        isDataChanged = false;
        forgetDeclaration();
        form()->close();
    } catch (...) {
        ReportCurrentError(location("Sub", "CloseForm()"));
    }
}

void DeclarationFormController::reloadNew()
{
    DeclarationFormWindow *w = form();
    w->close();
    w->showForm();
}

void DeclarationFormController::ToKhaiMoi()
{
    try {
        if (!IsPassDataChanged()) {
            return;
        }
        isDataChanged = false;
        reloadNew();
    } catch (...) {
        ReportCurrentError(location("Sub", "ToKhaiMoi()"));
    }
}

void DeclarationFormController::TimToKhai()
{
    try {
        if (!IsPassDataChanged()) {
            return;
        }
        m_direction.links->run(QStringLiteral("frmFindTK2002"), *this);
    } catch (...) {
        ReportCurrentError(location("Sub", "TimToKhai()"));
    }
}

void DeclarationFormController::ThamGiaThanhLy()
{
    try {
        if (key_ToKhaiID <= 0) {
            return;
        }
        m_direction.links->run(QStringLiteral("frmThanhLyListToKhai"), *this);
    } catch (...) {
        ReportCurrentError(location("Sub", "ThamGiaThanhLy()"));
    }
}

void DeclarationFormController::InToKhai()
{
    try {
        if (IsPassDataChanged()) {
            ShellForms::notice(QStringLiteral("In tê khai"));
        }
    } catch (...) {
        ReportCurrentError(location("Sub", "InToKhai()"));
    }
}

void DeclarationFormController::openLink(const QString &control)
{
    try {
        m_direction.links->run(m_direction.links->linkOf(control), *this);
    } catch (...) {
        ReportCurrentError(location("Sub", "openLink()"));
    }
}

void DeclarationFormController::SuaToKhai()
{
    try {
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
    } catch (...) {
        ReportCurrentError(location("Sub", "SuaToKhai()"));
    }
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
        m_sql = QStringLiteral(
            "SELECT SOTK, MA_LH, MA_HQ, NAMDK FROM DTOKHAIMD WHERE _DToKhaiMDID = ? AND MA_DV = ?");
        const RecordsetPtr header = OpenRs(m_sql, {key_ToKhaiID, enterprise()});
        if (!header) {
            return false;
        }
        if (header->recordCount() == 0) {
            ShellForms::notice(QStringLiteral("Kh«ng t×m thÊy tê khai ®Ó xo¸."));
            return false;
        }
        header->moveFirst();
        const QVariantList customsKey{
            header->isNull(QStringLiteral("SOTK")) ? 0 : header->value(QStringLiteral("SOTK")).toInt(),
            textOf(header->value(QStringLiteral("MA_LH"))), textOf(header->value(QStringLiteral("MA_HQ"))),
            header->isNull(QStringLiteral("NAMDK")) ? 0 : header->value(QStringLiteral("NAMDK")).toInt()};
        {
            // A declaration goes with all its lines or not at all.
            Transaction transaction(gConn());
            if (!transaction.isActive()) {
                throw gConn().lastError(QStringLiteral("Xo¸ tê khai"));
            }
            for (const char *table : {"DHANGMDDC_CT", "DHANGMDDC", "DDIEUCHINH", "DHANGMDTH", "DHANGMDKH"}) {
                execute(QStringLiteral("DELETE FROM ") + s(table)
                            + QStringLiteral(" WHERE SOTK = ? AND MA_LH = ? AND MA_HQ = ? AND NAMDK = ?"),
                        customsKey, QStringLiteral("Xo¸ tê khai"));
            }
            execute(QStringLiteral("DELETE FROM DHANGMDDK WHERE _DToKhaiMDID = ?"), {key_ToKhaiID},
                    QStringLiteral("Xo¸ tê khai"));
            execute(QStringLiteral("DELETE FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key_ToKhaiID},
                    QStringLiteral("Xo¸ tê khai"));
            if (!transaction.commit()) {
                throw gConn().lastError(QStringLiteral("Xo¸ tê khai"));
            }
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
    try {
        frmImageCT::showForDeclaration(key_ToKhaiID, m_declareAllowed);
    } catch (...) {
        ReportCurrentError(location("Sub", "AttCT()"));
    }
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
    form()->setText(QStringLiteral("txtGIAYTO"), frmChungTuKemTheo::summary(m_ct, m_direction.XorN));
}

// --- Profile defaults ------------------------------------------------------------------------

void DeclarationFormController::loadProfile()
{
    try {
        const QHash<QString, QString> values
            = m_direction.profileValues ? m_direction.profileValues() : QHash<QString, QString>();
        if (values.isEmpty()) {
            return;
        }
        applyProfile(values);
        isDataChanged = false;
    } catch (...) {
        ReportCurrentError(location("Sub", "loadProfile()"));
    }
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
    static const char *const shared[] = {"MA_NPL_SP", "TEN_HANG", "MA_HANGKB", "NUOC_XX",        "LUONG",
                                         "MA_DVT",    "DGIA_KB",  "TRIGIA_KB", "TRIGIA_TT",      "TS_XNK",
                                         "THUE_XNK",  "TS_TTDB",  "THUE_TTDB", "TS_VAT",         "THUE_VAT",
                                         "TYLE_THUKHAC", "TRIGIA_THUKHAC", "MIENTHUE"};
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
