#include "frmProfile.h"

#include "ClsProfileForm.h"
#include "catalogues/PartnerHandOver.h"
#include "catalogues/ReferenceCatalogueController.h"
#include "catalogues/ReferenceCatalogueForms.h"
#include "catalogues/clsSNhaNhapKhauForm.h"
#include "catalogues/frmS_NhaNhapKhau.h"
#include "common/Global.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/Forms.h"
#include "platform/widgets/VnText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

// A control's member of the window's controls and the object name it carries, the same word.
#define PARV_PROFILE_CONTROL(member) m_c.member, #member

// Builds the rows of a tab: a caption, then the row's controls side by side.
class ProfileFormBuilder
{
public:
    ProfileFormBuilder(frmProfile *form, QWidget *page)
        : m_form(form)
        , m_page(page)
        , m_grid(new QGridLayout(page))
    {}

    // Each control goes into its member of the window's controls and is returned for its row.
    QLineEdit *text(QLineEdit *&slot, const char *name, int max = 0, bool readOnly = false)
    {
        auto *box = slot = new QLineEdit(m_page);
        box->setObjectName(QString::fromLatin1(name));
        if (max > 0) {
            box->setMaxLength(max);
        }
        keep(box, readOnly);
        return box;
    }
    QPlainTextEdit *multi(QPlainTextEdit *&slot, const char *name, bool readOnly = false)
    {
        auto *box = slot = new QPlainTextEdit(m_page);
        box->setObjectName(QString::fromLatin1(name));
        box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setFixedHeight(48);
        keep(box, readOnly);
        return box;
    }
    DateInput *date(DateInput *&slot, const char *name)
    {
        auto *box = slot = new DateInput(m_page);
        box->setObjectName(QString::fromLatin1(name));
        m_form->m_fields << box;
        m_form->m_dates << box;
        return box;
    }
    ComboList *combo(ComboList *&slot, const char *name)
    {
        auto *box = slot = new ComboList(m_page);
        box->setObjectName(QString::fromLatin1(name));
        box->setBoundColumn(1);
        box->setMinimumWidth(140);
        m_form->m_fields << box;
        return box;
    }
    QPushButton *picker(const char *name, const QString &toolTip)
    {
        auto *button = new QPushButton(QStringLiteral("..."), m_page);
        button->setObjectName(QString::fromLatin1(name));
        button->setMaximumWidth(28);
        VnText::setToolTip(button, toolTip);
        return button;
    }
    QRadioButton *option(QRadioButton *&slot, const char *name, QButtonGroup *group, const QString &caption)
    {
        auto *button = slot = new QRadioButton(m_page);
        button->setObjectName(QString::fromLatin1(name));
        VnText::setText(button, caption);
        group->addButton(button);
        return button;
    }
    QCheckBox *check(QCheckBox *&slot, const char *name, const QString &caption)
    {
        auto *box = slot = new QCheckBox(m_page);
        box->setObjectName(QString::fromLatin1(name));
        VnText::setText(box, caption);
        m_form->m_fields << box;
        return box;
    }
    /// One row: the caption (may be empty) and its controls.
    QLabel *row(const QString &caption, const QList<QWidget *> &controls)
    {
        auto *label = new QLabel(m_page);
        VnText::setText(label, caption);
        auto *line = new QHBoxLayout;
        for (QWidget *control : controls) {
            line->addWidget(control);
        }
        const int at = m_grid->rowCount();
        m_grid->addWidget(label, at, 0);
        m_grid->addLayout(line, at, 1);
        return label;
    }
    void finish() { m_grid->setRowStretch(m_grid->rowCount(), 1); }

private:
    void keep(QWidget *box, bool readOnly)
    {
        m_form->m_fields << box;
        if (readOnly) {
            if (auto *line = qobject_cast<QLineEdit *>(box)) {
                line->setReadOnly(true);
            } else if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
                plain->setReadOnly(true);
            }
            box->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
        } else {
            m_form->m_editable << box;
        }
    }

    frmProfile *m_form;
    QWidget *m_page;
    QGridLayout *m_grid;
};

frmProfile::frmProfile(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmProfile"));
    VnText::setWindowTitle(this, QStringLiteral("ThiÕt lËp tham sè ngÇm ®Þnh cho tê khai"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    // The long tabs scroll, so the window and its buttons fit a small screen.
    const auto scrolled = [](QWidget *page) {
        auto *area = new QScrollArea;
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setWidget(page);
        return area;
    };
    VnText::addTab(m_tabs, scrolled(buildImportTab()), QStringLiteral("Tê khai nhËp"));
    VnText::addTab(m_tabs, scrolled(buildBillOfLadingTab()), QStringLiteral("VËn ®¬n"));
    VnText::addTab(m_tabs, scrolled(buildExportTab()), QStringLiteral("Tê khai xuÊt"));
    VnText::addTab(m_tabs, scrolled(buildOtherTab()), QStringLiteral("Th«ng tin kh¸c"));

    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        VnText::setText(b, caption);
        return b;
    };
    m_cmdReset = button("cmdReset", QStringLiteral("&§Æt &l¹i"));
    m_cmdGhi = button("cmdGhi", QStringLiteral("&Ghi"));
    m_cmdDong = button("cmdDong", QStringLiteral("§ã&ng"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdReset);
    buttons->addWidget(m_cmdGhi);
    buttons->addWidget(m_cmdDong);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
    setKeyPreview(true);
    wireEvents();
    // As tall as the tabs want, but never taller than the screen leaves room for.
    QSize wanted = sizeHint();
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (auto *area = qobject_cast<QScrollArea *>(m_tabs->widget(i))) {
            wanted.setHeight(std::max(wanted.height(), area->widget()->sizeHint().height() + 120));
            wanted.setWidth(std::max(wanted.width(), area->widget()->sizeHint().width() + 40));
        }
    }
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        wanted = wanted.boundedTo(screen->availableGeometry().size() - QSize(40, 80));
    }
    resize(wanted);
}

frmProfile::~frmProfile() = default;

ClsProfileForm &frmProfile::objForm()
{
    if (!m_objForm) {
        m_objForm = std::make_unique<ClsProfileForm>(this);
    }
    return *m_objForm;
}

QWidget *frmProfile::buildImportTab()
{
    auto *page = new QWidget;
    ProfileFormBuilder b(this, page);
    b.row(QStringLiteral("CCHQ§T:"),
          {b.text(PARV_PROFILE_CONTROL(txtMa_HQ), 4, true), b.combo(PARV_PROFILE_CONTROL(cmbChiCucHQ))});
    b.text(PARV_PROFILE_CONTROL(txtMa_HQ_CK), 6);
    b.combo(PARV_PROFILE_CONTROL(cmbChiCucHQ_CK));
    // The border-gate office is kept and saved back but not shown.
    QLabel *gateLabel = b.row(QStringLiteral("CCHQCK:"), {m_c.txtMa_HQ_CK, m_c.cmbChiCucHQ_CK});
    for (QWidget *w : {static_cast<QWidget *>(gateLabel), static_cast<QWidget *>(m_c.txtMa_HQ_CK),
                       static_cast<QWidget *>(m_c.cmbChiCucHQ_CK)}) {
        w->setVisible(false);
    }
    b.row(QStringLiteral("1.Ng\u00adêi nhËp khÈu (M·)"), {b.text(PARV_PROFILE_CONTROL(txtMA_DV), 14, true),
                                                          b.multi(PARV_PROFILE_CONTROL(txtTEN_DV_L1), true)});
    b.row(QStringLiteral("Ng\u00adêi nhËn:"), {b.text(PARV_PROFILE_CONTROL(txtTENCH), 30)});
    b.text(PARV_PROFILE_CONTROL(txtMaNguoiXK), 14);
    m_cmdAddDT = b.picker("cmdAddDT", QStringLiteral("Chän ng\u00adêi xuÊt khÈu tõ danh môc"));
    b.multi(PARV_PROFILE_CONTROL(txtDV_DT));
    b.row(QStringLiteral("2.Ng\u00adêi xuÊt khÈu (M·)"), {m_c.txtMaNguoiXK, m_cmdAddDT, m_c.txtDV_DT});
    b.text(PARV_PROFILE_CONTROL(txtMA_DVUT), 14);
    m_cmdAddUyThac = b.picker("cmdAddUyThac", QStringLiteral("Chän ®¬n vÞ ñy th¸c tõ danh môc doanh nghiÖp"));
    b.multi(PARV_PROFILE_CONTROL(txtTEN_DVUT));
    b.row(QStringLiteral("3.Ng\u00adêi uû th¸c (M·)"), {m_c.txtMA_DVUT, m_cmdAddUyThac, m_c.txtTEN_DVUT});
    b.row(QStringLiteral("4.§¹i lý lµm thñ tôc h¶i quan (M·)"),
          {b.text(PARV_PROFILE_CONTROL(txtMA_DVKT), 14, true),
           b.multi(PARV_PROFILE_CONTROL(txtTEN_DVKT), true)});
    auto *types = new QButtonGroup(page);
    b.option(PARV_PROFILE_CONTROL(chkLHKD), types, QStringLiteral("KD"));
    b.option(PARV_PROFILE_CONTROL(chkLHDT), types, QStringLiteral("§T"));
    b.option(PARV_PROFILE_CONTROL(chkLHGC), types, QStringLiteral("GC"));
    b.option(PARV_PROFILE_CONTROL(chkLHSXXK), types, QStringLiteral("SXXK"));
    b.option(PARV_PROFILE_CONTROL(chkLHNTX), types, QStringLiteral("NTX"));
    b.option(PARV_PROFILE_CONTROL(chkLHTN), types, QStringLiteral("TN"));
    b.option(PARV_PROFILE_CONTROL(chkKhac), types, QString());
    b.row(QStringLiteral("5.Lo¹i h×nh"),
          {m_c.chkLHKD, m_c.chkLHDT, m_c.chkLHGC, m_c.chkLHSXXK, m_c.chkLHNTX, m_c.chkLHTN, m_c.chkKhac});
    b.text(PARV_PROFILE_CONTROL(txtMA_LH), 6);
    b.combo(PARV_PROFILE_CONTROL(cmbLHINHMD));
    b.row(QStringLiteral("M·:"), {m_c.txtMA_LH, m_c.cmbLHINHMD});
    b.row(QStringLiteral("6.GiÊy phÐp (nÕu cã) Sè:"),
          {b.text(PARV_PROFILE_CONTROL(txtSO_GP), 35), b.date(PARV_PROFILE_CONTROL(txtNGAY_GP)),
           b.date(PARV_PROFILE_CONTROL(txtNGAY_HHGP))});
    b.row(QStringLiteral("7.Hîp ®ång Sè:"),
          {b.text(PARV_PROFILE_CONTROL(txtSO_HD), 50), b.date(PARV_PROFILE_CONTROL(txtNGAY_HD)),
           b.date(PARV_PROFILE_CONTROL(txtNGAY_HHHD))});
    b.row(QStringLiteral("8.Ho¸ ®¬n th\u00ad¬ng m¹i Sè:"),
          {b.text(PARV_PROFILE_CONTROL(txtSO_HDTM), 50), b.date(PARV_PROFILE_CONTROL(txtNGAY_HDTM))});
    b.combo(PARV_PROFILE_CONTROL(cmbPTVT));
    b.text(PARV_PROFILE_CONTROL(txtTEN_PTVT_N), 35);
    b.date(PARV_PROFILE_CONTROL(txtNGAYDEN));
    b.row(QStringLiteral("9.Ph\u00ad¬ng tiÖn vËn t¶i Lo¹i:"),
          {m_c.cmbPTVT, m_c.txtTEN_PTVT_N, m_c.txtNGAYDEN});
    b.row(QStringLiteral("10.VËn t¶i ®¬n Sè:"),
          {b.text(PARV_PROFILE_CONTROL(txtVAN_DON), 35), b.date(PARV_PROFILE_CONTROL(txtNGAY_VANDON))});
    b.text(PARV_PROFILE_CONTROL(txtNUOC_XK_N), 2);
    b.combo(PARV_PROFILE_CONTROL(cmbSNUOC));
    b.row(QStringLiteral("11.N\u00adíc xuÊt khÈu:"), {m_c.txtNUOC_XK_N, m_c.cmbSNUOC});
    b.row(QStringLiteral("12.C¶ng,®Þa ®iÓm xÕp hµng:"), {b.text(PARV_PROFILE_CONTROL(txtCANGNN), 60)});
    b.text(PARV_PROFILE_CONTROL(txtMA_CK_N), 4);
    b.combo(PARV_PROFILE_CONTROL(cmbMA_CK_N));
    b.row(QStringLiteral("13.C¶ng,®Þa ®iÓm dì hµng:"), {m_c.txtMA_CK_N, m_c.cmbMA_CK_N});
    b.combo(PARV_PROFILE_CONTROL(cmbSDKGH_N));
    b.row(QStringLiteral("14.§iÒu kiÖn giao hµng:"), {m_c.cmbSDKGH_N});
    b.text(PARV_PROFILE_CONTROL(txtMA_NT));
    b.combo(PARV_PROFILE_CONTROL(cmbSNGTE));
    b.row(QStringLiteral("15.§ång tiÒn thanh to¸n:"), {m_c.txtMA_NT, m_c.cmbSNGTE});
    b.combo(PARV_PROFILE_CONTROL(cmbSPTTT));
    b.row(QStringLiteral("16.Ph\u00ad¬ng thøc thanh to¸n:"), {m_c.cmbSPTTT});
    b.row(QStringLiteral("Tû gi¸ tÝnh thuÕ:"), {b.text(PARV_PROFILE_CONTROL(txtTYGIA_VND), 18)});
    b.row(QStringLiteral("CT kÌm theo: "), {b.text(PARV_PROFILE_CONTROL(txtGIAYTO_N), 40)});
    b.finish();
    return page;
}

QWidget *frmProfile::buildBillOfLadingTab()
{
    auto *page = new QWidget;
    ProfileFormBuilder b(this, page);
    b.row(QStringLiteral("Sè vËn ®¬n:"), {b.text(PARV_PROFILE_CONTROL(txtSo_Chung_Tu), 35)});
    b.row(QStringLiteral("Ngµy vËn ®¬n:"), {b.date(PARV_PROFILE_CONTROL(txtNgay_Chung_Tu))});
    b.row(QStringLiteral("Ngµy ®Õn:"), {b.date(PARV_PROFILE_CONTROL(txtNgay_Den_PTVT))});
    b.row(QStringLiteral("Sè hiÖu PTVT:"), {b.text(PARV_PROFILE_CONTROL(txtSo_Hieu_PTVT), 25)});
    b.text(PARV_PROFILE_CONTROL(txtTen_PTVT), 35);
    b.check(PARV_PROFILE_CONTROL(chkHangRoi), QStringLiteral("Hµng rêi"));
    b.row(QStringLiteral("Tªn PTVT:"), {m_c.txtTen_PTVT, m_c.chkHangRoi});
    b.row(QString(), {b.text(PARV_PROFILE_CONTROL(txtMa_Hang_Van_Tai), 17),
                      b.text(PARV_PROFILE_CONTROL(txtTen_Hang_Van_Tai), 35)});
    b.text(PARV_PROFILE_CONTROL(txtNUOC_QT));
    b.combo(PARV_PROFILE_CONTROL(cmbQuoc_Tich_PTVT));
    b.row(QStringLiteral("Quèc tÞch PTVT:"), {m_c.txtNUOC_QT, m_c.cmbQuoc_Tich_PTVT});
    b.text(PARV_PROFILE_CONTROL(txtNUOC_XN));
    b.combo(PARV_PROFILE_CONTROL(cmbNuoc_XN));
    b.row(QStringLiteral("N\u00adíc xuÊt:"), {m_c.txtNUOC_XN, m_c.cmbNuoc_XN});
    b.row(QStringLiteral("Ng\u00adêi nhËn hµng"), {b.text(PARV_PROFILE_CONTROL(txtMa_Nguoi_Nhan_Hang), 17),
                                                   b.text(PARV_PROFILE_CONTROL(txtTen_Nguoi_Nhan_Hang), 35)});
    b.row(QStringLiteral("Ng\u00adêi giao hµng"), {b.text(PARV_PROFILE_CONTROL(txtMa_Nguoi_Giao_Hang), 17),
                                                   b.text(PARV_PROFILE_CONTROL(txtTen_Nguoi_Giao_Hang), 35)});
    b.text(PARV_PROFILE_CONTROL(txtMa_CK), 6);
    b.combo(PARV_PROFILE_CONTROL(cmbSCUAKHAU));
    b.row(QStringLiteral("Cöa khÈu nhËp:"), {m_c.txtMa_CK, m_c.cmbSCUAKHAU});
    b.text(PARV_PROFILE_CONTROL(txtCua_Khau_Xuat), 20);
    b.row(QStringLiteral("Cöa khÈu xuÊt:"), {m_c.txtCua_Khau_Xuat});
    b.row(QStringLiteral("Ng\u00adêi nhËn hµng trung gian"),
          {b.text(PARV_PROFILE_CONTROL(txtMa_Nguoi_Nhan_Hang_TG), 17),
           b.text(PARV_PROFILE_CONTROL(txtTen_Nguoi_Nhan_Hang_TG), 35)});
    b.combo(PARV_PROFILE_CONTROL(cmbSDKGH));
    b.row(QStringLiteral("§iÒu kiÖn giao hµng:"), {m_c.cmbSDKGH});
    b.row(QStringLiteral("§Þa ®iÓm giao hµng:"), {b.text(PARV_PROFILE_CONTROL(txtDia_Diem_Giao_Hang), 60)});
    b.text(PARV_PROFILE_CONTROL(txtMa_Cang_Xep_Hang), 11);
    b.text(PARV_PROFILE_CONTROL(txtTen_Cang_Xep_Hang), 35);
    b.row(QStringLiteral("C¶ng xÕp hµng"), {m_c.txtMa_Cang_Xep_Hang, m_c.txtTen_Cang_Xep_Hang});
    b.text(PARV_PROFILE_CONTROL(txtMa_Cang_Do_Hang), 11);
    b.text(PARV_PROFILE_CONTROL(txtTen_Cang_Do_Hang), 35);
    b.row(QStringLiteral("C¶ng dì hµng"), {m_c.txtMa_Cang_Do_Hang, m_c.txtTen_Cang_Do_Hang});
    b.finish();
    return page;
}

QWidget *frmProfile::buildExportTab()
{
    auto *page = new QWidget;
    ProfileFormBuilder b(this, page);
    b.row(QStringLiteral("CCHQ§T:"),
          {b.text(PARV_PROFILE_CONTROL(txtMa_HQ_X), 4, true), b.combo(PARV_PROFILE_CONTROL(cmbChiCucHQ_X))});
    b.text(PARV_PROFILE_CONTROL(txtMa_HQ_CK_X), 6);
    b.combo(PARV_PROFILE_CONTROL(cmbChiCucHQ_CK_X));
    QLabel *gateLabel = b.row(QStringLiteral("CCHQCK:"), {m_c.txtMa_HQ_CK_X, m_c.cmbChiCucHQ_CK_X});
    for (QWidget *w : {static_cast<QWidget *>(gateLabel), static_cast<QWidget *>(m_c.txtMa_HQ_CK_X),
                       static_cast<QWidget *>(m_c.cmbChiCucHQ_CK_X)}) {
        w->setVisible(false);
    }
    b.row(QStringLiteral("1.Ng\u00adêi xuÊt khÈu (M·)"),
          {b.text(PARV_PROFILE_CONTROL(txtMA_DV_X), 14, true),
           b.multi(PARV_PROFILE_CONTROL(txtTEN_DV_L1_X), true)});
    b.row(QStringLiteral("Ng\u00adêi göi:"), {b.text(PARV_PROFILE_CONTROL(txtTENCH_X), 30)});
    b.text(PARV_PROFILE_CONTROL(txtMaNguoiNK_X), 14);
    m_cmdAddDT_X = b.picker("cmdAddDT_X", QStringLiteral("Chän ng\u00adêi nhËp khÈu tõ danh môc"));
    b.multi(PARV_PROFILE_CONTROL(txtDV_DT_X));
    b.row(QStringLiteral("2.Ng\u00adêi nhËp khÈu (M·)"), {m_c.txtMaNguoiNK_X, m_cmdAddDT_X, m_c.txtDV_DT_X});
    b.text(PARV_PROFILE_CONTROL(txtMA_DVUT_X), 14);
    m_cmdAddUyThac_X
        = b.picker("cmdAddUyThac_X", QStringLiteral("Chän ®¬n vÞ ñy th¸c tõ danh môc doanh nghiÖp"));
    b.multi(PARV_PROFILE_CONTROL(txtTEN_DVUT_X));
    b.row(QStringLiteral("3.Ng\u00adêi uû th¸c (M·)"),
          {m_c.txtMA_DVUT_X, m_cmdAddUyThac_X, m_c.txtTEN_DVUT_X});
    b.row(QStringLiteral("4.§¹i lý lµm thñ tôc h¶i quan (M·)"),
          {b.text(PARV_PROFILE_CONTROL(txtMA_DVKT_X), 14, true),
           b.multi(PARV_PROFILE_CONTROL(txtTEN_DVKT_X), true)});
    auto *types = new QButtonGroup(page);
    b.option(PARV_PROFILE_CONTROL(chkLHKD_X), types, QStringLiteral("KD"));
    b.option(PARV_PROFILE_CONTROL(chkLHDT_X), types, QStringLiteral("§T"));
    b.option(PARV_PROFILE_CONTROL(chkLHTN_X), types, QStringLiteral("TX"));
    b.option(PARV_PROFILE_CONTROL(chkLHGC_X), types, QStringLiteral("GC"));
    b.option(PARV_PROFILE_CONTROL(chkLHSXXK_X), types, QStringLiteral("SXXK"));
    b.option(PARV_PROFILE_CONTROL(chkLHNTX_X), types, QStringLiteral("XTN"));
    b.option(PARV_PROFILE_CONTROL(chkKhac_X), types, QString());
    b.row(QStringLiteral("5.Lo¹i h×nh"), {m_c.chkLHKD_X, m_c.chkLHDT_X, m_c.chkLHTN_X, m_c.chkLHGC_X,
                                          m_c.chkLHSXXK_X, m_c.chkLHNTX_X, m_c.chkKhac_X});
    b.text(PARV_PROFILE_CONTROL(txtMA_LH_X), 6);
    b.combo(PARV_PROFILE_CONTROL(cmbLHINHMD_X));
    b.row(QString(), {m_c.txtMA_LH_X, m_c.cmbLHINHMD_X});
    b.row(QStringLiteral("6.GiÊy phÐp (nÕu cã) Sè:"),
          {b.text(PARV_PROFILE_CONTROL(txtSO_GP_X), 35), b.date(PARV_PROFILE_CONTROL(txtNGAY_GP_X)),
           b.date(PARV_PROFILE_CONTROL(txtNGAY_HHGP_X))});
    b.row(QStringLiteral("7.Hîp ®ång Sè:"),
          {b.text(PARV_PROFILE_CONTROL(txtSO_HD_X), 50), b.date(PARV_PROFILE_CONTROL(txtNGAY_HD_X)),
           b.date(PARV_PROFILE_CONTROL(txtNGAY_HHHD_X))});
    b.text(PARV_PROFILE_CONTROL(txtNUOC_XK_X), 2);
    b.combo(PARV_PROFILE_CONTROL(cmbSNUOC_X));
    b.row(QStringLiteral("8.N\u00adíc nhËp khÈu:"), {m_c.txtNUOC_XK_X, m_c.cmbSNUOC_X});
    b.text(PARV_PROFILE_CONTROL(txtMA_CK_X), 4);
    b.combo(PARV_PROFILE_CONTROL(cmbSCUAKHAU_X));
    b.row(QStringLiteral("9.Cöa khÈu xuÊt hµng"), {m_c.txtMA_CK_X, m_c.cmbSCUAKHAU_X});
    b.combo(PARV_PROFILE_CONTROL(cmbSDKGH_X));
    b.row(QStringLiteral("10.§iÒu kiÖn giao hµng"), {m_c.cmbSDKGH_X});
    b.text(PARV_PROFILE_CONTROL(txtMA_NT_X));
    b.combo(PARV_PROFILE_CONTROL(cmbSNGTE_X));
    b.row(QStringLiteral("11.§ång tiÒn thanh to¸n:"), {m_c.txtMA_NT_X, m_c.cmbSNGTE_X});
    b.combo(PARV_PROFILE_CONTROL(cmbSPTTT_X));
    b.row(QStringLiteral("12.Ph\u00ad¬ng thøc thanh to¸n:"), {m_c.cmbSPTTT_X});
    b.row(QStringLiteral("Tû gi¸ tÝnh thuÕ:"), {b.text(PARV_PROFILE_CONTROL(txtTYGIA_VND_X), 18)});
    b.row(QStringLiteral("CT kÌm theo: "), {b.text(PARV_PROFILE_CONTROL(txtGIAYTO_X), 40)});
    b.finish();
    return page;
}

QWidget *frmProfile::buildOtherTab()
{
    auto *page = new QWidget;
    ProfileFormBuilder b(this, page);
    b.check(PARV_PROFILE_CONTROL(chkGridColor),
            QStringLiteral("§Æt mµu c¸c dßng ch½n lÎ trªn c¸c danh s¸ch"));
    b.row(QString(), {m_c.chkGridColor});
    b.finish();
    return page;
}

void frmProfile::wireEvents()
{
    // Code boxes whose lookup runs when they are left, and drop-downs whose closing copies a code.
    const QList<std::pair<QLineEdit *, void (ClsProfileForm::*)()>> lostFocus = {
        {m_c.txtMA_LH, &ClsProfileForm::MA_LH_LostFocus},
        {m_c.txtMa_HQ_CK, &ClsProfileForm::MA_HQ_CK_LostFocus},
        {m_c.txtMA_CK_N, &ClsProfileForm::SMa_CK_N_LostFocus},
        {m_c.txtMA_NT, &ClsProfileForm::SNGTE_LostFocus},
        {m_c.txtNUOC_XK_N, &ClsProfileForm::SNuoc_LostFocus},
        {m_c.txtMa_CK, &ClsProfileForm::SCUAKHAU_LostFocus},
        {m_c.txtNUOC_QT, &ClsProfileForm::Nuoc_QT_LostFocus},
        {m_c.txtNUOC_XN, &ClsProfileForm::Nuoc_XN_LostFocus},
        {m_c.txtMA_LH_X, &ClsProfileForm::MA_LH_X_LostFocus},
        {m_c.txtMa_HQ_CK_X, &ClsProfileForm::MA_HQ_CK_X_LostFocus},
        {m_c.txtMA_CK_X, &ClsProfileForm::SCUAKHAU_X_LostFocus},
        {m_c.txtMA_NT_X, &ClsProfileForm::SNGTE_X_LostFocus},
        {m_c.txtNUOC_XK_X, &ClsProfileForm::Nuoc_NK_X_LostFocus},
    };
    for (const auto &[box, member] : lostFocus) {
        box->installEventFilter(this);
        m_lostFocus.insert(box, [this, member] { (objForm().*member)(); });
    }
    const QList<std::pair<ComboList *, void (ClsProfileForm::*)()>> closes = {
        {m_c.cmbChiCucHQ_CK, &ClsProfileForm::CmbSHAIQUAN_CK_Close},
        {m_c.cmbLHINHMD, &ClsProfileForm::CmbSLHINHMD_Close},
        {m_c.cmbMA_CK_N, &ClsProfileForm::cmbSMA_CK_N_Close},
        {m_c.cmbSNGTE, &ClsProfileForm::cmbSNGTE_Close},
        {m_c.cmbSNUOC, &ClsProfileForm::cmbSNUOC_Close},
        {m_c.cmbSCUAKHAU, &ClsProfileForm::cmbSCUAKHAU_Close},
        {m_c.cmbQuoc_Tich_PTVT, &ClsProfileForm::CmbSNuoc_QT_Close},
        {m_c.cmbNuoc_XN, &ClsProfileForm::CmbSNuocXN_Close},
        {m_c.cmbChiCucHQ_CK_X, &ClsProfileForm::CmbSHAIQUAN_CK_X_Close},
        {m_c.cmbLHINHMD_X, &ClsProfileForm::CmbSLHINHMD_X_Close},
        {m_c.cmbSNUOC_X, &ClsProfileForm::cmbSNUOC_X_Close},
        {m_c.cmbSCUAKHAU_X, &ClsProfileForm::cmbSCUAKHAU_X_Close},
        {m_c.cmbSNGTE_X, &ClsProfileForm::cmbSNGTE_X_Close},
        {m_c.cmbPTVT, &ClsProfileForm::DataChange},
        {m_c.cmbSPTTT, &ClsProfileForm::DataChange},
        {m_c.cmbSPTTT_X, &ClsProfileForm::DataChange},
        {m_c.cmbSDKGH, &ClsProfileForm::DataChange},
        {m_c.cmbSDKGH_X, &ClsProfileForm::DataChange},
    };
    for (const auto &[list, member] : closes) {
        connect(list, &ComboList::closed, this, [this, member] { (objForm().*member)(); });
    }
    connect(m_c.cmbSCUAKHAU, &ComboList::closed, this, [this] { objForm().DataChange(); });
    for (ComboList *list :
         {m_c.cmbChiCucHQ_CK, m_c.cmbChiCucHQ_CK_X, m_c.cmbLHINHMD, m_c.cmbLHINHMD_X, m_c.cmbSNUOC,
          m_c.cmbSNUOC_X, m_c.cmbSNGTE, m_c.cmbSNGTE_X, m_c.cmbSPTTT, m_c.cmbSPTTT_X, m_c.cmbSDKGH_N,
          m_c.cmbSDKGH_X, m_c.cmbQuoc_Tich_PTVT, m_c.cmbNuoc_XN, m_c.cmbSCUAKHAU}) {
        connect(list, &ComboList::changed, this, [this] { objForm().DataChange(); });
    }

    // Every editable box marks the defaults changed; two boxes of the bill of lading also fill
    // the port boxes, also while the controller fills them.
    const auto copyInto
        = [](const QLineEdit *from, QLineEdit *to) { VnText::setText(to, VnText::text(from)); };
    for (QWidget *box : std::as_const(m_editable)) {
        std::function<void()> onChange = [this] { objForm().DataChange(); };
        if (box == m_c.txtCua_Khau_Xuat) {
            onChange = [this, copyInto] {
                copyInto(m_c.txtCua_Khau_Xuat, m_c.txtTen_Cang_Xep_Hang);
                objForm().DataChange();
            };
        } else if (box == m_c.txtMa_CK) {
            onChange = [this, copyInto] {
                copyInto(m_c.txtMa_CK, m_c.txtMa_Cang_Do_Hang);
                objForm().DataChange();
            };
        }
        if (auto *line = qobject_cast<QLineEdit *>(box)) {
            connect(line, &QLineEdit::textChanged, this, onChange);
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
            connect(plain, &QPlainTextEdit::textChanged, this, onChange);
        }
    }
    for (DateInput *date : std::as_const(m_dates)) {
        connect(date, &DateInput::changed, this, [this] { objForm().DataChange(); });
    }
    for (QCheckBox *box : {m_c.chkHangRoi, m_c.chkGridColor}) {
        connect(box, &QCheckBox::clicked, this, [this] { objForm().DataChange(); });
    }

    const QList<std::pair<QRadioButton *, const char *>> types = {
        {m_c.chkLHKD, "NKD01"},   {m_c.chkLHDT, "NDT01"},  {m_c.chkLHGC, "NGC01"},
        {m_c.chkLHSXXK, "NSX01"}, {m_c.chkLHNTX, "NTA01"}, {m_c.chkLHTN, "NTA02"},
    };
    for (const auto &[button, code] : types) {
        const QString type = QString::fromLatin1(code);
        connect(button, &QRadioButton::clicked, this, [this, type] { objForm().SetChkLH(type); });
    }
    const QList<std::pair<QRadioButton *, const char *>> typesX = {
        {m_c.chkLHKD_X, "XKD01"},   {m_c.chkLHDT_X, "XDT01"},  {m_c.chkLHGC_X, "XGC01"},
        {m_c.chkLHSXXK_X, "XSX01"}, {m_c.chkLHNTX_X, "XTA01"}, {m_c.chkLHTN_X, "XTA02"},
    };
    for (const auto &[button, code] : typesX) {
        const QString type = QString::fromLatin1(code);
        connect(button, &QRadioButton::clicked, this, [this, type] { objForm().SetChkLH_X(type); });
    }

    connect(m_cmdAddDT, &QPushButton::clicked, this,
            [this] { choosePartner(QStringLiteral("PN"), m_c.txtDV_DT); });
    connect(m_cmdAddDT_X, &QPushButton::clicked, this,
            [this] { choosePartner(QStringLiteral("PX"), m_c.txtDV_DT_X); });
    connect(m_cmdAddUyThac, &QPushButton::clicked, this,
            [this] { chooseEnterprise(QStringLiteral("PN"), m_c.txtMA_DVUT, m_c.txtTEN_DVUT); });
    connect(m_cmdAddUyThac_X, &QPushButton::clicked, this,
            [this] { chooseEnterprise(QStringLiteral("PX"), m_c.txtMA_DVUT_X, m_c.txtTEN_DVUT_X); });

    connect(m_cmdReset, &QPushButton::clicked, this, [this] { objForm().ResetProfile(); });
    connect(m_cmdGhi, &QPushButton::clicked, this, [this] { objForm().SaveProfile(); });
    connect(m_cmdDong, &QPushButton::clicked, this, [this] { objForm().CloseForm(); });
}

void frmProfile::choosePartner(const QString &key, QPlainTextEdit *box)
{
    PartnerHandOver::setReceiver(
        key, [box](const PartnerChoice &choice) { VnText::setText(box, choice.profileText()); });
    frmS_NhaNhapKhau *catalogue = Forms::instance<frmS_NhaNhapKhau>();
    catalogue->objForm->Key_SelectDM = key;
    catalogue->showModal();
}

void frmProfile::chooseEnterprise(const QString &key, QLineEdit *codeBox, QPlainTextEdit *nameBox)
{
    ReferenceCatalogueController::setChoiceReceiver(
        QStringLiteral("frmS_DonVi"), key, [codeBox, nameBox](const QString &code, const QString &name) {
            VnText::setText(codeBox, code);
            VnText::setText(nameBox, name);
        });
    Forms::instance<frmS_DonVi>()->openForChoice(key);
}

void frmProfile::loadForm()
{
    objForm().LoadForm();
    // The bill of lading is loaded and saved back but cannot be chosen here.
    m_tabs->setTabEnabled(1, false);
}

void frmProfile::activateForm()
{
    objForm().InitForm();
}

bool frmProfile::queryUnload()
{
    return objForm().IsPassDataChanged();
}

void frmProfile::unloadForm()
{
    // The next opening starts from empty controls, as a window loaded anew, so dropped changes
    // never outlive the closing.
    for (QWidget *control : std::as_const(m_fields)) {
        if (auto *date = qobject_cast<DateInput *>(control)) {
            date->setValue(QVariant());
        } else if (auto *line = qobject_cast<QLineEdit *>(control)) {
            line->clear();
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(control)) {
            plain->clear();
        } else if (auto *list = qobject_cast<ComboList *>(control)) {
            list->setCurrentIndex(-1);
        } else if (auto *box = qobject_cast<QCheckBox *>(control)) {
            box->setChecked(false);
        }
    }
}

void frmProfile::keyDown(QKeyEvent *event)
{
    ShowHelpTopic(this, event->key() == Qt::Key_F1 ? 112 : 0, QStringLiteral("ThietLapThamSoNgamDinh.htm"));
}

bool frmProfile::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto handler = m_lostFocus.constFind(watched);
        if (handler != m_lostFocus.constEnd()) {
            (*handler)();
        }
    }
    return FormBase::eventFilter(watched, event);
}
