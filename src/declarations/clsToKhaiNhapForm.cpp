#include "clsToKhaiNhapForm.h"

#include "DeclarationCheckRules.h"
#include "GoodsLineMerge.h"
#include "GoodsPicker.h"
#include "ImportDeclarationChecks.h"
#include "ImportDeclarationDefaults.h"
#include "ImportDeclarationDocuments.h"
#include "ImportDeclarationLinks.h"
#include "ImportDeclarationMath.h"
#include "ImportDeclarationStates.h"
#include "ImportDeclarationValues.h"
#include "ValueFitting.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/GlobalState.h"
#include "common/NameLookups.h"
#include "common/TablePro.h"
#include "common/constants.h"
#include "exchange/ToKhaiPro.h"
#include "exchange/frmImageCT.h"
#include "frmChonNPLChoTKNhap.h"
#include "frmToKhaiNhap.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/NumberInput.h"
#include "platform/grid/DataGrid.h"
#include "platform/text/VnText.h"
#include "shell/ShellForms.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

using ImportDeclarationValues::number;

const QString kLines = QStringLiteral("DHANGMDDK");
const QString kCR = QStringLiteral("\r");

// The goods grid's columns by position, as the per-cell computation addresses them.
const QHash<int, QString> &gridFields()
{
    static const QHash<int, QString> fields{
        {1, QStringLiteral("MA_NPL_SP")},       {2, QStringLiteral("TEN_HANG")},
        {3, QStringLiteral("MA_HANGKB")},       {4, QStringLiteral("NUOC_XX")},
        {5, QStringLiteral("LUONG")},           {6, QStringLiteral("MA_DVT")},
        {7, QStringLiteral("DGIA_KB")},         {8, QStringLiteral("TRIGIA_KB")},
        {9, QStringLiteral("TRIGIA_TT")},       {10, QStringLiteral("TS_XNK")},
        {11, QStringLiteral("THUE_XNK")},       {12, QStringLiteral("TS_TTDB")},
        {13, QStringLiteral("THUE_TTDB")},      {14, QStringLiteral("TS_VAT")},
        {15, QStringLiteral("THUE_VAT")},       {16, QStringLiteral("TYLE_THUKHAC")},
        {17, QStringLiteral("TRIGIA_THUKHAC")}, {18, QStringLiteral("MIENTHUE")},
        {19, QStringLiteral("TEN_HANG_E")},     {20, QStringLiteral("GHI_CHU")},
        {21, QStringLiteral("LUONG_Y")},        {22, QStringLiteral("KHO_Y")},
        {23, QStringLiteral("TRI_GIA_Y")},
    };
    return fields;
}

// The columns the line check or the storing may change, kept to put back after a failed save.
const QStringList &stampedFields()
{
    static const QStringList fields{QStringLiteral("_DToKhaiMDID"), QStringLiteral("MA_PHU"),
                                    QStringLiteral("SOTK"),         QStringLiteral("NAMDK"),
                                    QStringLiteral("MA_HQ"),        QStringLiteral("MA_LH")};
    return fields;
}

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

QString textOf(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

QString numberText(double n)
{
    return QString::number(n, 'g', 15);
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

struct TypeCode
{
    const char *button;
    const char *code;
};
constexpr TypeCode kTypeCodes[] = {{"chkLHKD", "NKD01"},  {"chkLHDT", "NDT01"},   {"chkLHGC", "NGC01"},
                                   {"chkLHNTX", "NTA01"}, {"chkLHSXXK", "NSX01"}, {"chkLHTN", "NTA02"}};

} // namespace

clsToKhaiNhapForm::clsToKhaiNhapForm()
    : FormController(QStringLiteral("clsToKhaiNhapForm"))
{
    ClearCTKT();
}

clsToKhaiNhapForm::~clsToKhaiNhapForm() = default;

frmToKhaiNhap *clsToKhaiNhapForm::window() const
{
    return Forms::instance<frmToKhaiNhap>();
}

QString clsToKhaiNhapForm::enterprise() const
{
    return Global::state().Key_MADNCurr.trimmed();
}

QString clsToKhaiNhapForm::office() const
{
    return Global::state().MaHQ;
}

const QStringList &clsToKhaiNhapForm::attachedDocumentColumns()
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

void clsToKhaiNhapForm::ClearCTKT()
{
    m_ct = QStringList(attachedDocumentColumns().size(), QString());
}

void clsToKhaiNhapForm::setAttachedDocuments(const QStringList &values)
{
    ClearCTKT();
    for (qsizetype i = 0; i < values.size() && i < m_ct.size(); ++i) {
        m_ct[i] = values.at(i);
    }
}

clsToKhaiPro &clsToKhaiNhapForm::stages()
{
    if (!m_stages) {
        m_stages = std::make_unique<clsToKhaiPro>();
    }
    return *m_stages;
}

// --- Set-up and lists ------------------------------------------------------------------------

void clsToKhaiNhapForm::LoadForm()
{
    try {
        frmToKhaiNhap *w = window();
        prepareWindow(w);
        w->SSTabTKN()->setCurrentIndex(0);
        isActived = false;
        m_editMode = false;
        isToKhaiImportEXCEL = false;
        key_ToKhaiID = 0;
        TTTK = QStringLiteral("N");
        isDataChanged = false;
        m_KDT_WAITING.clear();
        ClearCTKT();
        clearFields();
        LoadDanhMuc();
        GoodsPicker::setOwner(
            GoodsOwnerSlot::ImportRawMaterials,
            GoodsPickerOwner{[this] { return GetoRsNPLTKListClone(); }, [this] { NPLSelectedPro(); }});
    } catch (...) {
        ReportCurrentError(location("Sub", "LoadForm()"));
    }
}

void clsToKhaiNhapForm::clearFields()
{
    frmToKhaiNhap *w = window();
    m_loading = true;
    for (const QString &name : {QStringLiteral("txtMa_HQ"),          QStringLiteral("txtSoTK"),
                                QStringLiteral("txtSoTT"),           QStringLiteral("txt_SoTN"),
                                QStringLiteral("txtSoHSTK"),         QStringLiteral("txtSO_PLTK"),
                                QStringLiteral("txtMA_DV"),          QStringLiteral("txtTEN_DV_L1"),
                                QStringLiteral("txtTENCH"),          QStringLiteral("txtDV_DT"),
                                QStringLiteral("txtDV_DT_L2"),       QStringLiteral("txtMA_DVUT"),
                                QStringLiteral("txtTEN_DVUT"),       QStringLiteral("txtMA_DVKT"),
                                QStringLiteral("txtTEN_DVKT"),       QStringLiteral("txtMA_LH"),
                                QStringLiteral("txtSO_GP"),          QStringLiteral("txtSO_HD"),
                                QStringLiteral("txtSO_HDTM"),        QStringLiteral("txtTen_PTVT"),
                                QStringLiteral("txtVAN_DON"),        QStringLiteral("txtNUOC_XK"),
                                QStringLiteral("txtCANGNN"),         QStringLiteral("txtMa_CK"),
                                QStringLiteral("txtTenDKGH"),        QStringLiteral("txtMA_NT"),
                                QStringLiteral("txtTYGIA_VND"),      QStringLiteral("txtTYGIA_USD"),
                                QStringLiteral("txtGIAYTO"),         QStringLiteral("txtSO_KIEN"),
                                QStringLiteral("txtSO_CONTAINER20"), QStringLiteral("txtSO_CONTAINER40"),
                                QStringLiteral("txtHeSoDoiCIF"),     QStringLiteral("txtTongLuong"),
                                QStringLiteral("txtPhiVC"),          QStringLiteral("txtPhiBH"),
                                QStringLiteral("txtTEN_PHI_KHAC"),   QStringLiteral("txtPHI_KHAC"),
                                QStringLiteral("txtTongTGKB"),       QStringLiteral("txtTongTGTT"),
                                QStringLiteral("txtTTTKstring")}) {
        w->setText(name, QString());
    }
    for (const char *name : {"txtNgay_DK", "txt_NgayTN", "txtNGAY_GP", "txtNGAY_HHGP", "txtNGAY_HD",
                             "txtNGAY_HHHD", "txtNGAY_HDTM", "txtNGAYDEN", "txtNGAY_VANDON"}) {
        w->dateBox(QString::fromLatin1(name))->setValue(QVariant());
    }
    for (const char *name : {"txtTR_LUONG_Gross", "txtTR_LUONG_Net", "txtTongTienThue", "txtHeSoDoiCIFDN"}) {
        w->numberBox(QString::fromLatin1(name))->setValue(QVariant());
    }
    for (const char *name : {"cmbChiCucHQ", "cmbLHINHMD", "cmbPTVT", "cmbSNUOC", "cmbSCUAKHAU", "cmbSDKGH",
                             "cmbSNGTE", "cmbSPTTT"}) {
        ComboList *combo = w->list(QString::fromLatin1(name));
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(-1);
    }
    w->Text72()->clear();
    w->grdHangKB()->setRecordset(nullptr);
    oRsDHangMDDK.reset();
    m_totalTax = 0;
    m_loading = false;
}

void clsToKhaiNhapForm::LoadDanhMuc()
{
    frmToKhaiNhap *w = window();
    struct List
    {
        RecordsetPtr *member;
        const char *control;
        QString sql;
        const char *name;
        const char *code;
    };
    const List lists[] = {
        {&oRsSHAIQUAN, "cmbChiCucHQ",
         QStringLiteral("SELECT Ma_HQ, Ten_HQ FROM SHAIQUAN WHERE HienThi = -1 ORDER BY Ten_HQ"), "Ten_HQ",
         "Ma_HQ"},
        {&oRsSLHINHMD, "cmbLHINHMD", QStringLiteral("SELECT Ma_LH, Ten_LH FROM SLHINHMD"), "Ten_LH", "Ma_LH"},
        {&oRsSPTVT, "cmbPTVT", QStringLiteral("SELECT Ma_PTVT, Ten_PTVT FROM SPTVT"), "Ten_PTVT", "Ma_PTVT"},
        {&oRsSNUOC, "cmbSNUOC",
         QStringLiteral("SELECT Ma_Nuoc, Ten_Nuoc FROM SNUOC WHERE HienThi = -1 ORDER BY Ten_Nuoc"),
         "Ten_Nuoc", "Ma_Nuoc"},
        {&oRsSCUAKHAU, "cmbSCUAKHAU",
         QStringLiteral("SELECT Ma_CK, Ten_CK FROM SCUAKHAU WHERE HienThi = -1 ORDER BY Ten_CK"), "Ten_CK",
         "Ma_CK"},
        {&oRsSDKGH, "cmbSDKGH", QStringLiteral("SELECT Ma_GH FROM SDKGH"), "", "Ma_GH"},
        {&oRsSNGTE, "cmbSNGTE", QStringLiteral("SELECT Ma_NT, Ten_NT FROM SNGTE"), "Ten_NT", "Ma_NT"},
        {&oRsSPTTT, "cmbSPTTT", QStringLiteral("SELECT Ma_PTTT FROM SPTTT"), "", "Ma_PTTT"},
    };
    for (const List &list : lists) {
        m_sql = list.sql;
        *list.member = OpenRs(m_sql);
        fillList(w->list(QString::fromLatin1(list.control)), *list.member, QString::fromLatin1(list.name),
                 QString::fromLatin1(list.code));
    }
    m_sql = QStringLiteral("SELECT Ma_Nuoc, Ten_Nuoc FROM SNUOC WHERE HienThi = -1 ORDER BY Ten_Nuoc");
    oRsNuocXX = OpenRs(m_sql);
    w->setCountries(pairs(oRsNuocXX, QStringLiteral("Ma_Nuoc"), QStringLiteral("Ten_Nuoc")));
    m_sql = QStringLiteral("SELECT Ma_DVT, Ten_DVT FROM SDVT");
    oRsSDVT = OpenRs(m_sql);
    w->setUnits(pairs(oRsSDVT, QStringLiteral("Ma_DVT"), QStringLiteral("Ten_DVT")));
    m_sql = QStringLiteral("SELECT Ma_NPL, Ten_NPL FROM SNPL WHERE (IS_HIENTHI = -1 OR IS_HIENTHI IS NULL) "
                           "AND MA_DV = ? AND TrangThai >= 1 AND Ma_HQ = ?");
    oRsSNPL = OpenRs(m_sql, {enterprise(), office()});
    w->setGoodsCodes(pairs(oRsSNPL, QStringLiteral("Ma_NPL"), QStringLiteral("Ten_NPL")));
}

void clsToKhaiNhapForm::InitForm()
{
    if (isActived) {
        return;
    }
    try {
        SetDefaultHeader();
        LoadHangDK();
        SetTTForm();
        isActived = true;
        if (TTTK == QLatin1String("N") && key_ToKhaiID == 0) {
            loadProfile();
        }
        isDataChanged = false;
        isActived = true;
        m_initialised = true;
        SetTTForm();
        SetMouseDefault();
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("Sub", "InitForm()"));
    }
}

void clsToKhaiNhapForm::SetDefaultHeader()
{
    frmToKhaiNhap *w = window();
    const GlobalState &g = Global::state();
    const QString crlf = QStringLiteral("\r\n");
    w->SSTabTKN()->setCurrentIndex(0);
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
    if (QWidget *exporter = w->textBox(QStringLiteral("txtDV_DT"))) {
        exporter->setFocus();
    }
    MA_HQ_Init(office());
    if (w->text(QStringLiteral("txtMA_LH")).isEmpty()) {
        MA_LH_Init(QStringLiteral("NSX01"));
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

void clsToKhaiNhapForm::DataChange()
{
    if (m_loading) {
        return;
    }
    if (TTTK == QLatin1String("N") || m_editMode) {
        isDataChanged = true;
    }
    SetTTForm();
}

// --- Header record ---------------------------------------------------------------------------

bool clsToKhaiNhapForm::LoadToKhaiNhap(qint32 ToKhaiID)
{
    try {
        SetMouseWait();
        m_sql = QStringLiteral("SELECT * FROM DTOKHAIMD WHERE _DToKhaiMDID = ? AND MA_DV = ?");
        const RecordsetPtr row = OpenRs(m_sql, {ToKhaiID, enterprise()});
        if (!row) {
            SetMouseDefault();
            return false;
        }
        if (row->recordCount() == 0) {
            SetMouseDefault();
            ShellForms::notice(QStringLiteral("Kh«ng t×m thÊy tê khai cã sè thø tù ")
                               + QString::number(ToKhaiID) + QStringLiteral(" cña doanh nghiÖp ")
                               + enterprise());
            return false;
        }
        // Every value the window cannot go without is checked before anything is shown, so a
        // declaration that cannot be shown leaves the one shown before untouched.
        for (const char *column : {"MA_HQ", "MA_DV", "DV_DT", "MA_LH", "MA_PTVT", "NUOC_XK", "MA_CK", "MA_GH",
                                   "MA_NT", "TYGIA_VND", "MA_PTTT", "TTTK"}) {
            if (row->isNull(QString::fromLatin1(column))) {
                SetMouseDefault();
                ShellForms::notice(QStringLiteral("Tê khai kh«ng më ®­îc: cét ") + QString::fromLatin1(column)
                                   + QStringLiteral(" ch­a cã gi¸ trÞ."));
                return false;
            }
        }
        m_sql = QStringLiteral("SELECT SUM(LUONG) AS TongLuong FROM DHANGMDDK WHERE _DToKhaiMDID = ?");
        const RecordsetPtr sum = OpenRs(m_sql, {ToKhaiID});
        m_sql = QStringLiteral("SELECT * FROM DHANGMDDK WHERE _DToKhaiMDID = ? ORDER BY DHangMDDKID");
        const RecordsetPtr lines = OpenRs(m_sql, {ToKhaiID});
        if (!sum || !lines) {
            SetMouseDefault();
            return false;
        }

        frmToKhaiNhap *w = window();
        m_loading = true;
        clearFields();
        m_loading = true;
        key_ToKhaiID = ToKhaiID;
        ClearCTKT();
        const auto setText = [&](const char *box, const char *column) {
            w->setText(QString::fromLatin1(box), textOf(row->value(QString::fromLatin1(column))));
        };
        const auto setDate = [&](const char *box, const char *column) {
            w->dateBox(QString::fromLatin1(box))->setValue(row->value(QString::fromLatin1(column)));
        };
        MA_HQ_Init(row->value(QStringLiteral("MA_HQ")).toString());
        setText("txtSoTK", "SoTK");
        setDate("txtNgay_DK", "NGAY_DK");
        setText("txtSO_PLTK", "SO_PLTK");
        w->setText(QStringLiteral("txtSoTT"), QString::number(ToKhaiID));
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
        setText("txtSO_HDTM", "SO_HDTM");
        setDate("txtNGAY_HDTM", "NGAY_HDTM");
        SPTVT_Init(row->value(QStringLiteral("MA_PTVT")).toString());
        setText("txtTen_PTVT", "TEN_PTVT");
        setDate("txtNGAYDEN", "NGAYDEN");
        setText("txtVAN_DON", "VAN_DON");
        setDate("txtNGAY_VANDON", "NGAY_VANDON");
        Nuoc_XK_Init(row->value(QStringLiteral("NUOC_XK")).toString());
        setText("txtCANGNN", "CANGNN");
        SCUAKHAU_Init(row->value(QStringLiteral("MA_CK")).toString());
        SDKGH_Init(row->value(QStringLiteral("MA_GH")).toString());
        SNGTE_Init(row->value(QStringLiteral("MA_NT")).toString());
        w->setText(QStringLiteral("txtTYGIA_VND"), row->value(QStringLiteral("TYGIA_VND")).toString());
        setText("txtTYGIA_USD", "TyGia_USD");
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
        setText("txtTongTGKB", "TongTGKB");
        setText("txtTongTGTT", "TongTGTT");
        w->numberBox(QStringLiteral("txtTongTienThue"))->setValue(row->value(QStringLiteral("TongTienThue")));
        m_totalTax = number(row->value(QStringLiteral("TongTienThue"))).value_or(0);
        sum->moveFirst();
        const QVariant total = sum->eof() ? QVariant() : sum->value(0);
        w->setText(QStringLiteral("txtTongLuong"), total.isNull() ? QString() : numberText(total.toDouble()));
        for (qsizetype i = 0; i < m_ct.size(); ++i) {
            m_ct[i] = textOf(row->value(attachedDocumentColumns().at(i)));
        }
        TTTK = row->value(QStringLiteral("TTTK")).toString();
        ComboList *transport = w->list(QStringLiteral("cmbPTVT"));
        HeSoCIF = stages().GetHeSoCIF(
            w->list(QStringLiteral("cmbSDKGH"))->text(),
            checkNull(transport->currentIndex() < 0 ? QVariant() : QVariant(transport->columnText(1))));
        w->setText(QStringLiteral("txtHeSoDoiCIF"), numberText(HeSoCIF));
        const QVariant ownFactor = row->value(QStringLiteral("HeSoCIFDN"));
        HeSoCIFDN = ownFactor.isNull() ? 1.0 : ownFactor.toDouble();
        isUseHeSoCIFDN = qint16(row->isNull(QStringLiteral("isUseHeSoCIFDN"))
                                    ? 0
                                    : row->value(QStringLiteral("isUseHeSoCIFDN")).toInt());
        isUseHeSoI = qint16(
            row->isNull(QStringLiteral("isUseHeSoI")) ? 0 : row->value(QStringLiteral("isUseHeSoI")).toInt());
        w->numberBox(QStringLiteral("txtHeSoDoiCIFDN"))->setValue(HeSoCIFDN);
        {
            const QSignalBlocker a(w->chkUseHeSoCIFDN());
            const QSignalBlocker b(w->chkUseHeSoI());
            w->chkUseHeSoCIFDN()->setChecked(isUseHeSoCIFDN != 0);
            w->chkUseHeSoI()->setChecked(isUseHeSoI != 0);
        }
        w->numberBox(QStringLiteral("txtHeSoDoiCIFDN"))->setVisible(isUseHeSoCIFDN != 0);
        m_KDT_WAITING = textOf(row->value(QStringLiteral("KDT_WAITING")));
        setText("txtSoHSTK", "SoHSTK");
        setText("txtTenDKGH", "TenDKGH");
        setText("txtTEN_PHI_KHAC", "TEN_PHI_KHAC");
        setText("txtPHI_KHAC", "PHI_KHAC");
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
        ReportCurrentError(location("Sub", "LoadToKhaiNhap()"));
        return false;
    }
}

QVariant clsToKhaiNhapForm::text(const QString &box, int fit, double maximum, bool cut) const
{
    const QString value = window()->text(box);
    QVariant fitted = GetValidData(value.isEmpty() ? QVariant() : QVariant(value), fit, maximum, cut);
    // Numbers travel as numbers, whatever way the clerk wrote them.
    if ((fit == ValueFitting::NullableNumber || fit == ValueFitting::Number) && !fitted.isNull()
        && fitted.typeId() == QMetaType::QString) {
        fitted = number(fitted).value_or(0);
    }
    return fitted;
}

QVariant clsToKhaiNhapForm::dateOf(const QString &box) const
{
    return GetValidData(window()->dateBox(box)->value(), ValueFitting::Date, 0, false);
}

void clsToKhaiNhapForm::fillHeaderParameters(Command &cmd, bool insert)
{
    using namespace ValueFitting;
    frmToKhaiNhap *w = window();
    const auto p
        = [&cmd](const char *name, const QVariant &value) { cmd.setValue(QString::fromLatin1(name), value); };
    // Insert and update name the same columns at different positions.
    const auto both = [&](const char *column, int insertPos, int updatePos, const QVariant &value) {
        const int pos = insert ? insertPos : updatePos;
        if (pos > 0) {
            cmd.setValue(QLatin1Char('@') + QString::fromLatin1(column) + QLatin1Char('_')
                             + QString::number(pos),
                         value);
        }
    };
    ComboList *transport = w->list(QStringLiteral("cmbPTVT"));
    const QVariant transportCode
        = transport->currentIndex() < 0 ? QVariant() : QVariant(transport->columnText(1));
    if (insert) {
        p("@_XorN_1", QStringLiteral("N"));
        p("@NAMDK_4", QVariant());
    } else {
        p("@_DToKhaiMDID_1", key_ToKhaiID);
    }
    both("MA_LH", 2, 2, text(QStringLiteral("txtMA_LH"), Text));
    both("MA_HQ", 3, 3, text(QStringLiteral("txtMa_HQ"), Text));
    both("MA_DV", 5, 5, text(QStringLiteral("txtMA_DV"), Text));
    both("MA_DVUT", 6, 6, text(QStringLiteral("txtMA_DVUT"), Text));
    both("DV_DT", 7, 7, text(QStringLiteral("txtDV_DT"), Text, 500, true));
    both("MA_PTVT", 8, 8, GetValidData(transportCode, Text, -1, false));
    both("TEN_PTVT", 9, 9, text(QStringLiteral("txtTen_PTVT"), Text));
    both("NGAYKH", 10, 10, QVariant());
    both("NGAYDEN", 11, 11, dateOf(QStringLiteral("txtNGAYDEN")));
    both("VAN_DON", 12, 12, text(QStringLiteral("txtVAN_DON"), Text));
    both("MA_CK", 13, 13, text(QStringLiteral("txtMa_CK"), Text));
    both("CANGNN", 14, 14, text(QStringLiteral("txtCANGNN"), Text));
    both("SO_GP", 15, 15, text(QStringLiteral("txtSO_GP"), Text));
    both("NGAY_GP", 16, 16, dateOf(QStringLiteral("txtNGAY_GP")));
    both("NGAY_HHGP", 17, 17, dateOf(QStringLiteral("txtNGAY_HHGP")));
    both("SO_HD", 18, 18, text(QStringLiteral("txtSO_HD"), Text));
    both("TYGIA_USD", 19, 19, QVariant());
    both("NGAY_HD", 20, 20, dateOf(QStringLiteral("txtNGAY_HD")));
    both("NGAY_HHHD", 21, 21, dateOf(QStringLiteral("txtNGAY_HHHD")));
    both("NUOC_XK", 22, 22, text(QStringLiteral("txtNUOC_XK"), Text));
    both("NUOC_NK", 23, 23, QStringLiteral("VN"));
    both("MA_GH", 24, 24, GetValidData(w->list(QStringLiteral("cmbSDKGH"))->text(), Text, -1, false));
    both("SOHANG", 25, 25, 1);
    both("MA_PTTT", 26, 26, GetValidData(w->list(QStringLiteral("cmbSPTTT"))->text(), Text, -1, false));
    both("MA_NT", 27, 27, text(QStringLiteral("txtMA_NT"), Text));
    both("TYGIA_VND", 28, 28, text(QStringLiteral("txtTYGIA_VND"), Number));
    both("GIAYTO", 31, 29, text(QStringLiteral("txtGIAYTO"), Text));
    both("TENCH", 32, 30, text(QStringLiteral("txtTENCH"), Text));
    both("PHI_BH", 34, 31, text(QStringLiteral("txtPhiBH"), NullableNumber));
    both("PHI_VC", 35, 32, text(QStringLiteral("txtPhiVC"), NullableNumber));
    both("TONGTGKB", 38, 33, 1);
    both("TONGTGTT", 39, 34, insert ? QVariant() : QVariant(1));
    both("TR_LUONG", 40, 35, w->numberBox(QStringLiteral("txtTR_LUONG_Gross"))->value());
    both("SO_KIEN", 41, 36, text(QStringLiteral("txtSO_KIEN"), NullableNumber));
    both("SO_CONTAINER", 42, 37, text(QStringLiteral("txtSO_CONTAINER20"), NullableNumber));
    both("MA_DVKT", 45, 38, text(QStringLiteral("txtMA_DVKT"), Text));
    both("SO_CONTAINER40", 47, 39, text(QStringLiteral("txtSO_CONTAINER40"), NullableNumber));
    both("SO_HDTM", 49, 40, text(QStringLiteral("txtSO_HDTM"), Text));
    both("NGAY_HDTM", 50, 41, dateOf(QStringLiteral("txtNGAY_HDTM")));
    both("NGAY_VANDON", 51, 42, dateOf(QStringLiteral("txtNGAY_VANDON")));
    both("THUE", 52, 43, 1);
    both("SO_PLTK", 53, 44, 0);
    both("_Ten_DV_L1", 55, 46, text(QStringLiteral("txtTEN_DV_L1"), Text));
    both("_Ten_DV_L2", 56, 47, QString(QLatin1String("")));
    both("_Ten_DV_L3", 57, 48, QString(QLatin1String("")));
    both("_DV_DT_L2", 58, 49, text(QStringLiteral("txtDV_DT_L2"), Text));
    both("_DV_DT_L3", 59, 50, QString(QLatin1String("")));
    both("_TEN_DVUT", 60, 51, text(QStringLiteral("txtTEN_DVUT"), Text));
    both("_TEN_DVKT", 61, 52, text(QStringLiteral("txtTEN_DVKT"), Text));
    const QVariant net = w->numberBox(QStringLiteral("txtTR_LUONG_Net"))->value();
    both("_TR_LUONG_Net", 62, 53, GetValidData(net, NullableNumber, 0, false));
    if (insert) {
        p("@LEPHI_HQ_29", QVariant());
        p("@BL_LPHQ_30", QVariant());
        p("@NGAY_KB_33", QVariant());
        p("@NGAY_TH_36", QVariant());
        p("@USER_TH_37", QVariant());
        p("@NGUOINHAP_43", QVariant());
        p("@NGAYNHAP_44", QVariant());
        p("@NVPSINH_46", QVariant());
        p("@KIEMHOANK_48", 1);
        p("@_TrangThai_54", 0);
    }
}

void clsToKhaiNhapForm::execute(const QString &sql, const QVariantList &params, const QString &operation)
{
    m_sql = sql;
    if (!gConn().execute(sql, params)) {
        throw gConn().lastError(operation);
    }
}

bool clsToKhaiNhapForm::storeDeclaration()
{
    frmToKhaiNhap *w = window();
    const qint32 previousKey = key_ToKhaiID;
    // What storing stamps on the lines, to put back when the transaction is rolled back.
    QList<std::pair<int, QVariantList>> before;
    if (oRsDHangMDDK && oRsDHangMDDK->recordCount() > 0) {
        const RecordsetPtr walk = oRsDHangMDDK->clone();
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            QVariantList values;
            for (const QString &field : stampedFields()) {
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
        const bool insert = key_ToKhaiID == 0;
        const std::unique_ptr<Command> cmd = CreateCommand(
            insert ? QStringLiteral("insert_DTOKHAIMD_2") : QStringLiteral("update_DTOKHAIMD_2"), true);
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
        const double tgkb = number(w->text(QStringLiteral("txtTongTGKB"))).value_or(0);
        const double tgtt = number(w->text(QStringLiteral("txtTongTGTT"))).value_or(0);

        double quantity = 0;
        if (oRsDHangMDDK && oRsDHangMDDK->recordCount() > 0) {
            const RecordsetPtr walk = oRsDHangMDDK->clone();
            for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
                walk->setValue(QStringLiteral("_DToKhaiMDID"), key);
                const auto luong = number(walk->value(QStringLiteral("LUONG")));
                if (!luong) {
                    throw Error(ErrorNumber::InvalidArgument, QStringLiteral("storeDeclaration"),
                                QStringLiteral("A goods line has no quantity."));
                }
                quantity += *luong;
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
                if (ImportDeclarationMath::needsMaPhu(walk->value(QStringLiteral("MA_PHU")))) {
                    walk->setValue(QStringLiteral("MA_PHU"),
                                   clsToKhaiPro::takeSubCode(gConn(), key_ToKhaiID));
                }
            }
        }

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
            execute(
                QStringLiteral("UPDATE DTOKHAIMD SET PHI_KHAC = ?, TEN_PHI_KHAC = ? WHERE _DToKhaiMDID = ?"),
                {*otherFee, w->text(QStringLiteral("txtTEN_PHI_KHAC")), key}, QStringLiteral("Ghi phÝ kh¸c"));
        } else {
            execute(QStringLiteral("UPDATE DTOKHAIMD SET PHI_KHAC = NULL WHERE _DToKhaiMDID = ?"), {key},
                    QStringLiteral("Ghi phÝ kh¸c"));
        }
        execute(
            QStringLiteral("UPDATE DTOKHAIMD SET isUseHeSoCIFDN = ?, HeSoCIFDN = ? WHERE _DToKhaiMDID = ?"),
            {isUseHeSoCIFDN, HeSoCIFDN, key}, QStringLiteral("Ghi hÖ sè CIF"));
        execute(QStringLiteral("UPDATE DTOKHAIMD SET isUseHeSoI = ? WHERE _DToKhaiMDID = ?"),
                {isUseHeSoI, key}, QStringLiteral("Ghi hÖ sè I"));
        // The lines go last: once written, the set takes them as stored.
        if (oRsDHangMDDK) {
            m_sql = QStringLiteral("UpdateBatch ") + kLines;
            oRsDHangMDDK->updateBatch();
        }
        if (!transaction.commit()) {
            throw gConn().lastError(QStringLiteral("Ghi tê khai"));
        }
        m_loading = true;
        w->setText(QStringLiteral("txtSoTT"), QString::number(key_ToKhaiID));
        w->setText(QStringLiteral("txtTongLuong"), numberText(quantity));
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
                    for (qsizetype i = 0; i < stampedFields().size(); ++i) {
                        const int field = oRsDHangMDDK->fieldIndex(stampedFields().at(i));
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
        ReportCurrentError(location("Function", "SaveToKhaiNhap()"));
        return false;
    }
}

// --- Validation and saving -------------------------------------------------------------------

bool clsToKhaiNhapForm::SaveToKhaiNhap()
{
    frmToKhaiNhap *w = window();
    try {
        if (!w->grdHangKB()->commitPendingEdit()) {
            return false;
        }
        if (!stages().IsAllowUpdate(key_ToKhaiID)) {
            return false;
        }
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
            SetMouseDefault();
            return false;
        }
        HeSoCIF = factor;
        m_loading = true;
        w->setText(QStringLiteral("txtHeSoDoiCIF"), numberText(HeSoCIF));
        m_loading = false;
        HeSoCIFDN = w->numberBox(QStringLiteral("txtHeSoDoiCIFDN"))->number();
        if (!TinhThue() || !storeDeclaration()) {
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
        ReportCurrentError(location("Function", "SaveToKhaiNhap()"));
        return false;
    }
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
        static const QStringList taxFields{
            QStringLiteral("LUONG"),     QStringLiteral("DGIA_KB"),        QStringLiteral("TRIGIA_KB"),
            QStringLiteral("TRIGIA_TT"), QStringLiteral("TGKB_VND"),       QStringLiteral("DGIA_TT"),
            QStringLiteral("TS_XNK"),    QStringLiteral("THUE_XNK"),       QStringLiteral("TS_TTDB"),
            QStringLiteral("THUE_TTDB"), QStringLiteral("TRIGIA_THUKHAC"), QStringLiteral("TS_VAT"),
            QStringLiteral("THUE_VAT")};
        const auto members = [](ImportDeclarationMath::TaxLine &l) {
            return std::array<QVariant *, 13>{
                &l.LUONG,    &l.DGIA_KB, &l.TRIGIA_KB, &l.TRIGIA_TT,      &l.TGKB_VND, &l.DGIA_TT, &l.TS_XNK,
                &l.THUE_XNK, &l.TS_TTDB, &l.THUE_TTDB, &l.TRIGIA_THUKHAC, &l.TS_VAT,   &l.THUE_VAT};
        };
        QList<ImportDeclarationMath::TaxLine> lines;
        QList<int> bookmarks;
        if (oRsDHangMDDK && oRsDHangMDDK->recordCount() > 0) {
            const RecordsetPtr walk = oRsDHangMDDK->clone();
            for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
                ImportDeclarationMath::TaxLine line;
                const auto m = members(line);
                for (int i = 0; i < taxFields.size(); ++i) {
                    *m[size_t(i)] = walk->value(taxFields.at(i));
                }
                lines.append(line);
                bookmarks.append(walk->bookmark());
            }
        }
        ImportDeclarationMath::TaxResult result = ImportDeclarationMath::TinhThue(header, lines);
        if (!result.ok) {
            ShellForms::notice(result.message);
            return false;
        }
        for (qsizetype n = 0; n < result.lines.size(); ++n) {
            const auto m = members(result.lines[n]);
            for (int i = 0; i < taxFields.size(); ++i) {
                const int field = oRsDHangMDDK->fieldIndex(taxFields.at(i));
                if (oRsDHangMDDK->valueAt(bookmarks.at(n), field) != *m[size_t(i)]) {
                    oRsDHangMDDK->setValueAt(bookmarks.at(n), field, *m[size_t(i)]);
                }
            }
        }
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
        ImportDeclarationChecks::HeaderValues v;
        v.txtDV_DT = w->text(QStringLiteral("txtDV_DT"));
        v.cmbPTVT = w->list(QStringLiteral("cmbPTVT"))->text();
        v.cmbPTVT_Ma_PTVT = chosen("cmbPTVT", 1);
        v.cmbPTVT_Ten_PTVT = chosen("cmbPTVT", 0);
        v.txtTen_PTVT = w->text(QStringLiteral("txtTen_PTVT"));
        v.txtNGAYDEN = w->dateBox(QStringLiteral("txtNGAYDEN"))->text();
        v.cmbSNUOC = w->list(QStringLiteral("cmbSNUOC"))->text();
        v.txtNUOC_XK = w->text(QStringLiteral("txtNUOC_XK"));
        v.cmbSCUAKHAU = w->list(QStringLiteral("cmbSCUAKHAU"))->text();
        v.txtMa_CK = w->text(QStringLiteral("txtMa_CK"));
        v.cmbSDKGH = w->list(QStringLiteral("cmbSDKGH"))->text();
        v.cmbSDKGH_Ma_GH = chosen("cmbSDKGH", 0);
        v.txtMA_NT = w->text(QStringLiteral("txtMA_NT"));
        v.txtTYGIA_VND = w->text(QStringLiteral("txtTYGIA_VND"));
        v.txtTYGIA_USD = w->text(QStringLiteral("txtTYGIA_USD"));
        v.cmbSPTTT = w->list(QStringLiteral("cmbSPTTT"))->text();
        v.cmbSPTTT_Ma_PTTT = chosen("cmbSPTTT", 0);
        v.txtSO_KIEN = w->text(QStringLiteral("txtSO_KIEN"));
        v.txtTR_LUONG_Gross = w->numberBox(QStringLiteral("txtTR_LUONG_Gross"))->text();
        v.txtTR_LUONG_Net = w->numberBox(QStringLiteral("txtTR_LUONG_Net"))->text();
        v.txtSO_CONTAINER20 = w->text(QStringLiteral("txtSO_CONTAINER20"));
        v.txtSO_CONTAINER40 = w->text(QStringLiteral("txtSO_CONTAINER40"));
        isUseHeSoCIFDN = qint16(w->chkUseHeSoCIFDN()->isChecked() ? 1 : 0);
        isUseHeSoI = qint16(w->chkUseHeSoI()->isChecked() ? 1 : 0);
        v.isUseHeSoCIFDN = isUseHeSoCIFDN;
        v.txtHeSoDoiCIFDN = w->numberBox(QStringLiteral("txtHeSoDoiCIFDN"))->number();
        v.txtPHI_KHAC = w->text(QStringLiteral("txtPHI_KHAC"));
        auto *dossier = qobject_cast<QLineEdit *>(w->textBox(QStringLiteral("txtSoHSTK")));
        const qint32 key = key_ToKhaiID;
        v.IsValidSoHSTK = [dossier, key] { return IsValidSoHSTK(dossier, key); };
        const ImportDeclarationChecks::HeaderCheckResult result
            = ImportDeclarationChecks::IsToKhaiNhapValid(v);
        if (result.enterpriseFactorReset) {
            m_loading = true;
            w->numberBox(QStringLiteral("txtHeSoDoiCIFDN"))->setValue(1);
            m_loading = false;
        }
        if (result.passed()) {
            return true;
        }
        const ImportDeclarationChecks::HeaderCheck &check = *result.failed;
        const auto focus = [w, &check] {
            if (check.page != ImportDeclarationChecks::UnchangedPage) {
                w->SSTabTKN()->setCurrentIndex(check.page);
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
    } catch (...) {
        ReportCurrentError(location("Function", "IsToKhaiNhapValid()"));
        return false;
    }
}

bool clsToKhaiNhapForm::IsValidHangDK()
{
    frmToKhaiNhap *w = window();
    try {
        m_loading = true;
        w->setText(QStringLiteral("txtTongTGKB"), QStringLiteral("0"));
        m_loading = false;
        if (!w->grdHangKB()->commitPendingEdit()) {
            return false;
        }
        DeclarationCheckRules::GoodsCheckInput input;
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
            // One read of the enterprise's declared raw materials serves every line.
            m_sql = QStringLiteral("SELECT MA_NPL FROM SNPL WHERE MA_DV = ? AND TrangThai >= 1 AND MA_HQ = ?");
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
        const DeclarationCheckRules::GoodsCheckResult result
            = DeclarationCheckRules::checkGoodsLines(input, ImportDeclarationChecks::goodsRules());
        if (result.noLines) {
            if (Dialogs::messageBox(DeclarationCheckRules::noLinesQuestion(), MsgStyle::YesNo + MsgStyle::Information,
                                    CommonText::notice)
                == MsgResult::Yes) {
                return true;
            }
            w->SSTabTKN()->setCurrentIndex(1);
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
            w->SSTabTKN()->setCurrentIndex(1);
            oRsDHangMDDK->setBookmark(bookmarks.at(result.fault->line));
            w->grdHangKB()->setCurrentColumn(result.fault->column);
            w->grdHangKB()->setFocus();
            return false;
        }
        const double total = result.totalDeclared;
        m_loading = true;
        w->setText(QStringLiteral("txtTongTGKB"), numberText(total));
        m_loading = false;
        return true;
    } catch (...) {
        m_loading = false;
        ReportCurrentError(location("Sub", "IsValidHangDK()"));
        return false;
    }
}

// --- Goods lines -----------------------------------------------------------------------------

void clsToKhaiNhapForm::LoadHangDK()
{
    try {
        m_sql = QStringLiteral("SELECT * FROM DHANGMDDK WHERE _DToKhaiMDID = ? ORDER BY DHangMDDKID");
        oRsDHangMDDK = OpenRs(m_sql, {key_ToKhaiID});
        window()->grdHangKB()->setRecordset(oRsDHangMDDK);
    } catch (...) {
        ReportCurrentError(location("Sub", "LoadHangDK()"));
    }
}

void clsToKhaiNhapForm::InsertOneHangDK()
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

void clsToKhaiNhapForm::UbcFetch_HangKB(const QVariant &Bookmark, int Col, QVariant &Value)
{
    if (!oRsDHangMDDK || oRsDHangMDDK->recordCount() == 0) {
        return;
    }
    if (Col == 0 && !Bookmark.isNull() && Bookmark.toInt() > 0) {
        Value = Bookmark;
    }
}

void clsToKhaiNhapForm::DrdNPL_Close(const QVariant &code)
{
    try {
        if (code.isNull()) {
            return;
        }
        AddOneNPLByMa(code.toString());
        DataChange();
        window()->IsDC = false;
    } catch (...) {
        ReportCurrentError(location("Sub", "DrdNPL_Close()"));
    }
}

bool clsToKhaiNhapForm::IsValidMA_NPL(const QString &code)
{
    try {
        m_sql = QStringLiteral(
            "SELECT MA_NPL FROM SNPL WHERE MA_DV = ? AND TrangThai >= 1 AND MA_NPL = ? AND MA_HQ = ?");
        const RecordsetPtr rows = OpenRs(m_sql, {enterprise(), code.trimmed(), office()});
        return rows && rows->recordCount() > 0;
    } catch (...) {
        ReportCurrentError(location("Function", "IsValidMA_NPL()"));
        return false;
    }
}

bool clsToKhaiNhapForm::grdHangKBError(int column)
{
    if (column > 5) {
        Dialogs::messageBox(QStringLiteral("Ph¶i nhËp sè vµo cét nµy"),
                            MsgStyle::OkOnly + MsgStyle::Exclamation, CommonText::notice);
    }
    return true;
}

void clsToKhaiNhapForm::TinhGiaTriHang(int column)
{
    try {
        if (!onRow(oRsDHangMDDK)) {
            return;
        }
        ImportDeclarationMath::GridCells row;
        for (auto it = gridFields().constBegin(); it != gridFields().constEnd(); ++it) {
            row.insert(it.key(), oRsDHangMDDK->value(it.value()));
        }
        ImportDeclarationMath::GridInputs inputs;
        inputs.TYGIA_VND = window()->text(QStringLiteral("txtTYGIA_VND"));
        inputs.cifFactor = ImportDeclarationMath::gridCifFactor(isUseHeSoCIFDN, HeSoCIFDN, HeSoCIF);
        inputs.HeSoDoiM2 = Global::state().HeSoDoiM2;
        const ImportDeclarationMath::GridCells changed
            = ImportDeclarationMath::TinhGiaTriHang(row, column, inputs);
        for (auto it = changed.constBegin(); it != changed.constEnd(); ++it) {
            const QString field = gridFields().value(it.key());
            if (!field.isEmpty()) {
                oRsDHangMDDK->setValue(field, it.value());
            }
        }
    } catch (...) {
        ReportCurrentError(location("Sub", "TinhGiaTriHang()"));
    }
}

void clsToKhaiNhapForm::fillLine(Recordset &lines, const Recordset &material)
{
    const GoodsMergeColumns columns = GoodsMergeColumns::rawMaterials();
    for (const GoodsColumn &c : columns.filled) {
        lines.setValue(c.line, material.value(c.item));
    }
}

void clsToKhaiNhapForm::AddOneNPLByMa(const QString &code)
{
    try {
        if (code.isEmpty()) {
            return;
        }
        m_sql = QStringLiteral(
            "SELECT MA_NPL, Ten_NPL, Ma_HS, Ma_DVT, TS, VAT, ThuKhac, TEN_NPL_E FROM SNPL "
            "WHERE MA_NPL = ? AND MA_DV = ? AND MA_HQ = ? AND (IS_HIENTHI = -1 OR IS_HIENTHI IS NULL) "
            "AND TrangThai >= 1");
        const RecordsetPtr material = OpenRs(m_sql, {code, enterprise(), office()});
        if (!material) {
            return;
        }
        frmToKhaiNhap *w = window();
        if (material->recordCount() == 0 || !oRsDHangMDDK) {
            ShellForms::notice(
                QStringLiteral("M· nµy ch­a khai b¸o, hoÆc ®· thiÕt lËp Èn ®i trong danh s¸ch chän"));
            w->grdHangKB()->setCurrentColumn(1);
            w->activateWindow();
            return;
        }
        material->moveFirst();
        if (oRsDHangMDDK->eof() || oRsDHangMDDK->bof()) {
            oRsDHangMDDK->addNew();
        }
        fillLine(*oRsDHangMDDK, *material);
    } catch (...) {
        ReportCurrentError(location("Sub", "AddOneNPLByMa()"));
    }
}

RecordsetPtr clsToKhaiNhapForm::GetoRsNPLTKListClone()
{
    try {
        return oRsDHangMDDK ? oRsDHangMDDK->clone() : nullptr;
    } catch (...) {
        ReportCurrentError(location("Function", "GetoRsNPLTKList()"));
        return nullptr;
    }
}

void clsToKhaiNhapForm::NPLSelectedPro()
{
    try {
        frmChonNPLChoTKNhap *picker = Forms::instance<frmChonNPLChoTKNhap>();
        const RecordsetPtr chosen = picker->objForm->oRsNPLChon;
        if (!oRsDHangMDDK || !chosen) {
            return;
        }
        const GoodsMergeResult result = mergeChosenGoods(
            *oRsDHangMDDK, *chosen, GoodsMergeColumns::rawMaterials(), picker->objForm->oRsNPL.get());
        if (result.dataChange) {
            DataChange();
        }
        window()->grdHangKB()->refresh();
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

void clsToKhaiNhapForm::NhapXuatXu(const QString &code)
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
        window()->grdHangKB()->refresh();
    } catch (...) {
        ReportCurrentError(location("Sub", "NhapXuatXu()"));
    }
}

bool clsToKhaiNhapForm::IsHS8()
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
                ImportDeclarationLinks::run(QStringLiteral("frmThongBao4"), *this);
                return false;
            case MsgResult::No: {
                frmToKhaiNhap *w = window();
                w->SSTabTKN()->setCurrentIndex(1);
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

void clsToKhaiNhapForm::DeleteOne()
{
    try {
        frmToKhaiNhap *w = window();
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

void clsToKhaiNhapForm::DeleteAll()
{
    try {
        frmToKhaiNhap *w = window();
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

void clsToKhaiNhapForm::CopyDongHang()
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

void clsToKhaiNhapForm::HangListDetail()
{
    if (!oRsDHangMDDK || oRsDHangMDDK->recordCount() == 0) {
        return;
    }
    ImportDeclarationLinks::run(QStringLiteral("frmHANGMDLISTDetail"), *this);
}

// --- Coded header fields ---------------------------------------------------------------------

bool clsToKhaiNhapForm::initCode(RecordsetPtr &rows, const QString &codeField, const QString &nameField,
                                 const QString &box, const QString &list, const QString &code, bool upper,
                                 bool tip)
{
    if (!rows || !seek(*rows, codeField, code)) {
        return false;
    }
    frmToKhaiNhap *w = window();
    ComboList *combo = w->list(list);
    const QString found = rows->value(codeField).toString();
    {
        const QSignalBlocker blocker(combo);
        combo->setBoundValue(found);
    }
    if (tip) {
        VnText::setToolTip(combo, textOf(rows->value(nameField)));
    }
    if (!box.isEmpty()) {
        w->setText(box, upper ? found.toUpper() : found);
    }
    return true;
}

void clsToKhaiNhapForm::lookUpCode(RecordsetPtr &rows, const QString &codeField, const QString &nameField,
                                   const QString &box, const QString &list, bool upper, bool keepPrevious)
{
    if (!rows) {
        return;
    }
    const QString previous = onRow(rows) ? rows->value(codeField).toString() : QString();
    const QString typed = window()->text(box);
    if (initCode(rows, codeField, nameField, box, list, typed, upper, false)) {
        return;
    }
    if ((keepPrevious || !previous.isEmpty())
        && initCode(rows, codeField, nameField, box, list, previous, upper, false)) {
        return;
    }
    if (!keepPrevious) {
        window()->setText(box, QString());
    }
}

void clsToKhaiNhapForm::copyListCode(const QString &list, const QString &box)
{
    ComboList *combo = window()->list(list);
    if (combo->currentIndex() >= 0) {
        window()->setText(box, combo->columnText(1));
    }
}

void clsToKhaiNhapForm::CmbSLHINHMD_Close()
{
    try {
        copyListCode(QStringLiteral("cmbLHINHMD"), QStringLiteral("txtMA_LH"));
        InitChkLH(window()->list(QStringLiteral("cmbLHINHMD"))->columnText(1));
    } catch (...) {
        ReportCurrentError(location("Sub", "CmbSLHINHMD_Close()"));
    }
}

void clsToKhaiNhapForm::cmbSCUAKHAU_Close()
{
    copyListCode(QStringLiteral("cmbSCUAKHAU"), QStringLiteral("txtMa_CK"));
}

void clsToKhaiNhapForm::cmbSNUOC_Close()
{
    copyListCode(QStringLiteral("cmbSNUOC"), QStringLiteral("txtNUOC_XK"));
}

void clsToKhaiNhapForm::cmbSNGTE_Close()
{
    copyListCode(QStringLiteral("cmbSNGTE"), QStringLiteral("txtMA_NT"));
}

void clsToKhaiNhapForm::CmbSHAIQUAN_Close()
{
    copyListCode(QStringLiteral("cmbChiCucHQ"), QStringLiteral("txtMa_HQ"));
}

void clsToKhaiNhapForm::MA_LH_LostFocus()
{
    try {
        lookUpCode(oRsSLHINHMD, QStringLiteral("Ma_LH"), QStringLiteral("Ten_LH"), QStringLiteral("txtMA_LH"),
                   QStringLiteral("cmbLHINHMD"), false, true);
        InitChkLH(window()->text(QStringLiteral("txtMA_LH")));
    } catch (...) {
        ReportCurrentError(location("Sub", "MA_LH_LostFocus()"));
    }
}

void clsToKhaiNhapForm::MA_LH_Init(const QString &code)
{
    try {
        initCode(oRsSLHINHMD, QStringLiteral("Ma_LH"), QStringLiteral("Ten_LH"), QStringLiteral("txtMA_LH"),
                 QStringLiteral("cmbLHINHMD"), code, false, true);
        InitChkLH(code);
    } catch (...) {
        ReportCurrentError(location("Sub", "MA_LH_Init()"));
    }
}

void clsToKhaiNhapForm::MA_HQ_LostFocus()
{
    lookUpCode(oRsSHAIQUAN, QStringLiteral("Ma_HQ"), QStringLiteral("Ten_HQ"), QStringLiteral("txtMa_HQ"),
               QStringLiteral("cmbChiCucHQ"), true, true);
}

void clsToKhaiNhapForm::MA_HQ_Init(const QString &code)
{
    initCode(oRsSHAIQUAN, QStringLiteral("Ma_HQ"), QStringLiteral("Ten_HQ"), QStringLiteral("txtMa_HQ"),
             QStringLiteral("cmbChiCucHQ"), code, true, false);
}

void clsToKhaiNhapForm::SPTVT_Init(const QString &code)
{
    initCode(oRsSPTVT, QStringLiteral("Ma_PTVT"), QStringLiteral("Ten_PTVT"), QString(),
             QStringLiteral("cmbPTVT"), code, false, false);
}

void clsToKhaiNhapForm::Nuoc_XK_LostFocus()
{
    lookUpCode(oRsSNUOC, QStringLiteral("Ma_Nuoc"), QStringLiteral("Ten_Nuoc"), QStringLiteral("txtNUOC_XK"),
               QStringLiteral("cmbSNUOC"), true, false);
}

void clsToKhaiNhapForm::Nuoc_XK_Init(const QString &code)
{
    initCode(oRsSNUOC, QStringLiteral("Ma_Nuoc"), QStringLiteral("Ten_Nuoc"), QStringLiteral("txtNUOC_XK"),
             QStringLiteral("cmbSNUOC"), code, true, false);
}

void clsToKhaiNhapForm::SCUAKHAU_LostFocus()
{
    lookUpCode(oRsSCUAKHAU, QStringLiteral("Ma_CK"), QStringLiteral("Ten_CK"), QStringLiteral("txtMa_CK"),
               QStringLiteral("cmbSCUAKHAU"), true, false);
}

void clsToKhaiNhapForm::SCUAKHAU_Init(const QString &code)
{
    initCode(oRsSCUAKHAU, QStringLiteral("Ma_CK"), QStringLiteral("Ten_CK"), QStringLiteral("txtMa_CK"),
             QStringLiteral("cmbSCUAKHAU"), code, true, true);
}

void clsToKhaiNhapForm::SDKGH_Init(const QString &code)
{
    initCode(oRsSDKGH, QStringLiteral("Ma_GH"), QString(), QString(), QStringLiteral("cmbSDKGH"), code, false,
             false);
}

void clsToKhaiNhapForm::SNGTE_LostFocus()
{
    lookUpCode(oRsSNGTE, QStringLiteral("Ma_NT"), QStringLiteral("Ten_NT"), QStringLiteral("txtMA_NT"),
               QStringLiteral("cmbSNGTE"), true, false);
}

void clsToKhaiNhapForm::SNGTE_Init(const QString &code)
{
    initCode(oRsSNGTE, QStringLiteral("Ma_NT"), QStringLiteral("Ten_NT"), QStringLiteral("txtMA_NT"),
             QStringLiteral("cmbSNGTE"), code, true, false);
}

void clsToKhaiNhapForm::SPTTT_Init(const QString &code)
{
    initCode(oRsSPTTT, QStringLiteral("Ma_PTTT"), QString(), QString(), QStringLiteral("cmbSPTTT"), code,
             false, false);
}

void clsToKhaiNhapForm::SetChkLH(const QString &code)
{
    MA_LH_Init(code);
}

void clsToKhaiNhapForm::InitChkLH(const QString &code)
{
    frmToKhaiNhap *w = window();
    QString button = QStringLiteral("chkKhac");
    for (const TypeCode &t : kTypeCodes) {
        if (code == QLatin1String(t.code)) {
            button = QString::fromLatin1(t.button);
            break;
        }
    }
    if (QRadioButton *b = w->typeButton(button)) {
        const QSignalBlocker blocker(b);
        b->setChecked(true);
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

void clsToKhaiNhapForm::partyLostFocus(const QString &codeBox, const QString &nameBox)
{
    try {
        frmToKhaiNhap *w = window();
        w->setText(nameBox, GetTenDNByMa(w->text(codeBox)));
    } catch (...) {
        ReportCurrentError(location("Sub", "partyLostFocus()"));
    }
}

// --- States and commands ---------------------------------------------------------------------

void clsToKhaiNhapForm::SetTTForm()
{
    frmToKhaiNhap *w = window();
    ImportDeclarationStates::StateInput input;
    input.TTTK = TTTK;
    input.key_ToKhaiID = key_ToKhaiID;
    input.isDataChanged = isDataChanged;
    input.isEditMode = m_editMode;
    input.sKDT_WAITING = m_KDT_WAITING;
    input.programEditMode = Global::state().EditMode;
    input.sTTTKText = m_stateText;
    const ImportDeclarationStates::StateView view = ImportDeclarationStates::SetTTForm(input);
    // The document files may be changed while the declaration may still be declared.
    m_declareAllowed = view.enabledOf(QStringLiteral("cmdKhaiBao")).value_or(false);
    for (const auto &[control, enabled] : view.enabled) {
        if (control == ImportDeclarationStates::resultPage()) {
            w->SSTabTKN()->setTabEnabled(2, enabled);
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
        if (*view.goodsEditable) {
            w->Frame1()->setEnabled(true);
            w->Frame2()->setEnabled(true);
        }
    }
    if (auto *type = qobject_cast<QLineEdit *>(w->textBox(QStringLiteral("txtMA_LH")))) {
        type->setReadOnly(view.declarationTypeLocked);
    }
    w->list(QStringLiteral("cmbLHINHMD"))->setEnabled(!view.declarationTypeLocked);
    // Windows of other subsystems stay out of reach until they are part of the program.
    for (const QString &control : ImportDeclarationLinks::linkedControls()) {
        if (!ImportDeclarationLinks::has(ImportDeclarationLinks::linkOf(control))) {
            if (QWidget *c = w->control(control)) {
                c->setEnabled(false);
            }
        }
    }
}

bool clsToKhaiNhapForm::IsPassDataChanged()
{
    try {
        return ShellForms::confirmClose(isDataChanged, [this] { return SaveToKhaiNhap(); });
    } catch (...) {
        ReportCurrentError(location("Sub", "IsPassDataChanged()"));
        return false;
    }
}

void clsToKhaiNhapForm::CloseForm()
{
    try {
        if (!IsPassDataChanged()) {
            return;
        }
        key_ToKhaiID = 0;
        isDataChanged = false;
        window()->close();
    } catch (...) {
        ReportCurrentError(location("Sub", "CloseForm()"));
    }
}

void clsToKhaiNhapForm::ToKhaiMoi()
{
    try {
        if (!IsPassDataChanged()) {
            return;
        }
        isDataChanged = false;
        frmToKhaiNhap *w = window();
        w->close();
        w->showForm();
    } catch (...) {
        ReportCurrentError(location("Sub", "ToKhaiMoi()"));
    }
}

void clsToKhaiNhapForm::TimToKhai()
{
    try {
        if (!IsPassDataChanged()) {
            return;
        }
        ImportDeclarationLinks::run(QStringLiteral("frmFindTK2002"), *this);
    } catch (...) {
        ReportCurrentError(location("Sub", "TimToKhai()"));
    }
}

void clsToKhaiNhapForm::ThamGiaThanhLy()
{
    if (key_ToKhaiID <= 0) {
        return;
    }
    ImportDeclarationLinks::run(QStringLiteral("frmThanhLyListToKhai"), *this);
}

void clsToKhaiNhapForm::InToKhai()
{
    if (IsPassDataChanged()) {
        ShellForms::notice(QStringLiteral("In tê khai"));
    }
}

void clsToKhaiNhapForm::openLink(const QString &control)
{
    try {
        ImportDeclarationLinks::run(ImportDeclarationLinks::linkOf(control), *this);
    } catch (...) {
        ReportCurrentError(location("Sub", "openLink()"));
    }
}

void clsToKhaiNhapForm::SuaToKhai()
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

bool clsToKhaiNhapForm::XoaToKhai()
{
    try {
        if (!stages().IsAllowDelete(key_ToKhaiID)) {
            return false;
        }
        const QString question = QStringLiteral("B¹n cã ch¾c ch¾n muèn xo¸ tê khai nµy kh«ng?") + kCR
                                 + QStringLiteral("Chän [Yes] §Ó xo¸") + kCR
                                 + QStringLiteral("Chän [No] Kh«ng xo¸.");
        if (Dialogs::messageBox(question, MsgStyle::YesNo + MsgStyle::Exclamation, CommonText::notice)
            == MsgResult::No) {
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
                execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table)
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
        frmToKhaiNhap *w = window();
        w->close();
        w->showForm();
        return true;
    } catch (...) {
        ReportCurrentError(location("Sub", "XoaToKhai()"));
        return false;
    }
}

void clsToKhaiNhapForm::AttCT()
{
    try {
        frmImageCT::showForDeclaration(key_ToKhaiID, m_declareAllowed);
    } catch (...) {
        ReportCurrentError(location("Sub", "AttCT()"));
    }
}

void clsToKhaiNhapForm::CTKTOpen()
{
    frmChungTuKemTheo *documents = Forms::instance<frmChungTuKemTheo>();
    documents->Key_XorN = QStringLiteral("N");
    documents->setValues(m_ct);
    documents->showModal();
}

void clsToKhaiNhapForm::CTKTSave(const QStringList &values)
{
    DataChange();
    setAttachedDocuments(values);
    window()->setText(QStringLiteral("txtGIAYTO"), frmChungTuKemTheo::summary(m_ct));
}

// --- Profile defaults ------------------------------------------------------------------------

void clsToKhaiNhapForm::loadProfile()
{
    try {
        const QHash<QString, QString> values = ImportDefaultsSource::values();
        if (values.isEmpty()) {
            return;
        }
        applyProfile(values);
        isDataChanged = false;
    } catch (...) {
        ReportCurrentError(location("Sub", "loadProfile()"));
    }
}

void clsToKhaiNhapForm::applyProfile(const QHash<QString, QString> &values)
{
    frmToKhaiNhap *w = window();
    const auto value = [&values](const char *key) { return values.value(QString::fromLatin1(key)); };
    const auto box
        = [&](const char *key, const char *name) { w->setText(QString::fromLatin1(name), value(key)); };
    const auto date = [&](const char *key, const char *name) {
        if (!value(key).isEmpty()) {
            w->dateBox(QString::fromLatin1(name))->setValue(value(key));
        }
    };
    box("TENCH", "txtTENCH");
    box("MaNguoiXK", "txtDV_DT_L2");
    box("DV_DT", "txtDV_DT");
    box("MA_DVUT", "txtMA_DVUT");
    box("TEN_DVUT", "txtTEN_DVUT");
    if (!value("MA_LH").trimmed().isEmpty()) {
        box("MA_LH", "txtMA_LH");
    }
    box("SO_HDTM", "txtSO_HDTM");
    date("NGAY_HDTM", "txtNGAY_HDTM");
    box("SO_GP", "txtSO_GP");
    date("NGAY_GP", "txtNGAY_GP");
    date("NGAY_HHGP", "txtNGAY_HHGP");
    date("NGAYDEN", "txtNGAYDEN");
    date("NGAY_VANDON", "txtNGAY_VANDON");
    box("TEN_PTVT_N", "txtTen_PTVT");
    box("VAN_DON", "txtVAN_DON");
    box("CANGNN", "txtCANGNN");
    box("MA_NT", "txtMA_NT");
    box("TYGIA_VND", "txtTYGIA_VND");
    box("SO_HD", "txtSO_HD");
    date("NGAY_HD", "txtNGAY_HD");
    date("NGAY_HHHD", "txtNGAY_HHHD");
    Nuoc_XK_Init(value("NUOC_XK_N"));
    SCUAKHAU_Init(value("Ma_CK_N"));
    SDKGH_Init(value("SDKGH_N"));
    SPTTT_Init(value("SPTTT"));
    SPTVT_Init(value("PTVT"));
    if (!value("MA_LH").trimmed().isEmpty()) {
        MA_LH_Init(value("MA_LH"));
    }
    SNGTE_Init(value("MA_NT"));
    box("GIAYTO_N", "txtGIAYTO");
}
