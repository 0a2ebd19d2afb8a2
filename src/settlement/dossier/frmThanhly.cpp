#include "frmThanhly.h"

#include "DossierCommands.h"
#include "clsQTThanhLyForm.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/GridExport.h"
#include "platform/core/SoftAssert.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "settlement/schedules/SettlementState.h"
#include "shell/MainMenu.h"
#include "shell/mdShell.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

namespace {

const char *const kScheduleTitles[] = {
    "BK01: B¶ng kª Tê khai nhËp khÈu thanh lý",
    "BK02: B¶ng kª Tê khai xuÊt khÈu thanh lý",
    "BK03: B¶ng kª NPL ch\u00ada thanh lý",
    "BK04: B¶ng kª NPL huû, biÕu tÆng",
    "BK05: B¶ng kª NPL t¸i xuÊt",
    "BK06: B¶ng kª NPL xuÊt sö dông tê khai NKD",
    "BK07: B¶ng kª NPL xin nép thuÕ",
    "BK08: B¶ng kª NPL xuÊt theo lo¹i h×nh XGC",
    "BK09: B¶ng kª chi tiÕt tiÒn thuÕ ®· nép ",
};

QGroupBox *frame(QWidget *parent, const QString &title)
{
    auto *box = new QGroupBox(parent);
    VnText::setText(box, title);
    return box;
}

QPlainTextEdit *textBox(QWidget *parent, const QString &name)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

} // namespace

QString frmThanhly::baseCaption()
{
    return QStringLiteral("Hå s¬ thanh lý");
}

frmThanhly::frmThanhly(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmThanhly"));
    VnText::setWindowTitle(this, baseCaption());
    setKeyPreview(true);

    auto *layout = new QVBoxLayout(this);
    buildHeader(layout);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTabThanhLy"));
    remember(m_tabs);
    VnText::addTab(m_tabs, buildSchedulesTab(), QStringLiteral("1.NhËp c¸c b¶ng kª"));
    VnText::addTab(m_tabs, buildRunTab(), QStringLiteral("2.Ch¹y thanh lý"));
    VnText::addTab(m_tabs, buildReportsTab(), QStringLiteral("3.B¸o c¸o thanh lý"));
    VnText::addTab(m_tabs, buildDeclarationTab(), QStringLiteral("4.Khai b¸o thanh lý víi H¶i quan"));
    VnText::addTab(m_tabs, buildClosingTab(), QStringLiteral("5.§ãng hå s¬ thanh lý"));
    layout->addWidget(m_tabs, 1);

    auto *bottom = new QHBoxLayout;
    const auto command = [this](QWidget *parent, const char *name, const char *caption) {
        QPushButton *b = Controls::button(parent, QLatin1String(name), QString::fromUtf8(caption));
        remember(b);
        return b;
    };
    bottom->addWidget(command(this, "cmdKiemTraDM", "KiÓm tra ®Þnh møc"));
    bottom->addWidget(command(this, "cmdThanhLyV2", "Thanh lý phiªn b¶n V2"));
    m_cmdXoa = command(this, "cmdXoa", "Xo¸");
    bottom->addWidget(m_cmdXoa);
    bottom->addWidget(command(this, "cmDDong", "§ãng"));
    bottom->insertStretch(2);
    layout->addLayout(bottom);
    resize(900, 680);

    connectCommands();
    SettlementState::setMarkerHook([this](int schedule, bool visible) {
        QLabel *mark = pic1(schedule - 1);
        // Schedules are numbered 1 to 9.
        if (!PARV_CHECK(mark)) {
            return;
        }
        mark->setVisible(visible);
    });
}

frmThanhly::~frmThanhly()
{
    SettlementState::setMarkerHook({});
}

void frmThanhly::remember(QWidget *widget)
{
    m_controls.insert(widget->objectName(), widget);
}

QWidget *frmThanhly::control(const QString &name, std::source_location where) const
{
    QWidget *widget = m_controls.value(name);
    if (!widget) {
        SoftAssert::failed(objectName() + QStringLiteral(" has a control named ") + name, where);
    }
    return widget;
}

QPushButton *frmThanhly::button(const QString &name, std::source_location where) const
{
    auto *b = qobject_cast<QPushButton *>(m_controls.value(name));
    if (!b) {
        SoftAssert::failed(objectName() + QStringLiteral(" has a button named ") + name, where);
    }
    return b;
}

void frmThanhly::buildHeader(QBoxLayout *layout)
{
    QGroupBox *header = frame(this, QStringLiteral("Th«ng tin hå s¬ thanh lý"));
    auto *grid = new QGridLayout(header);
    const auto line = [this, header](const char *name) {
        QLineEdit *edit = Controls::lineEdit(header, QLatin1String(name));
        remember(edit);
        return edit;
    };
    const auto date = [this, header](const char *name) {
        auto *edit = new DateInput(header);
        edit->setObjectName(QLatin1String(name));
        remember(edit);
        return edit;
    };
    m_txtLAN_TL = line("txtLAN_TL");
    m_txtMa_HQ = line("txtMa_HQ");
    m_txtSO_HS_TL = line("txtSO_HS_TL");
    m_txtNAM_TL = line("txtNAM_TL");
    m_txtNGAY_BD_TL = date("txtNGAY_BD_TL");
    m_txtNGAY_KT_TL = date("txtNGAY_KT_TL");
    m_txtSO_QDTL = line("txtSO_QDTL");
    m_txtNGAY_QDTL = date("txtNGAY_QDTL");
    const QList<std::pair<QString, QWidget *>> fields = {
        {QStringLiteral("LÇn thanh lý:"), m_txtLAN_TL},
        {QStringLiteral("Chi côc HQ:"), m_txtMa_HQ},
        {QStringLiteral("Sè hå s¬ TL:"), m_txtSO_HS_TL},
        {QStringLiteral("N¨m TL:"), m_txtNAM_TL},
        {QStringLiteral("Ngµy b¾t ®Çu TL:"), m_txtNGAY_BD_TL},
        {QStringLiteral("Ngµy kÕt thóc TL:"), m_txtNGAY_KT_TL},
        {QStringLiteral("Sè quyÕt ®Þnh TL:"), m_txtSO_QDTL},
        {QStringLiteral("Ngµy Q§TL:"), m_txtNGAY_QDTL},
    };
    for (int i = 0; i < fields.size(); ++i) {
        grid->addWidget(Controls::label(header, fields.at(i).first), i / 4, (i % 4) * 2);
        grid->addWidget(fields.at(i).second, i / 4, (i % 4) * 2 + 1);
    }
    auto *numbers = new QHBoxLayout;
    m_cmDDangKySHS
        = Controls::button(header, QStringLiteral("cmDDangKySHS"), QStringLiteral("§¨ng ký sè HS"));
    m_cmDHuySHS = Controls::button(header, QStringLiteral("cmDHuySHS"), QStringLiteral("Huû sè HS"));
    for (QPushButton *b : {m_cmDDangKySHS, m_cmDHuySHS}) {
        remember(b);
        numbers->addWidget(b);
    }
    numbers->addStretch();
    grid->addLayout(numbers, 2, 0, 1, 8);
    layout->addWidget(header);

    QGroupBox *state = frame(this, QStringLiteral("Tr¹ng th¸i thùc hiÖn thanh lý"));
    auto *row = new QHBoxLayout(state);
    auto *save = Controls::button(state, QStringLiteral("cmdGhiThongTinHoSoTL"),
                                  QStringLiteral("Ghi th«ng tin hå s¬ thanh lý"));
    remember(save);
    m_cmdGhiThongTinHoSoTL = save;
    // The long caption beside a stretching label: the style's hint leaves it clipped.
    save->setMinimumWidth(save->fontMetrics().horizontalAdvance(save->text())
                          + 2 * save->fontMetrics().height());
    m_labTrangThaiTL = Controls::label(
        state,
        QStringLiteral("Ch\u00ada ghi th«ng tin thanh lý:H·y ghi th«ng tin thanh lý vµ thùc hiÖn theo c¸c "
                       "b\u00adíc 1.2.3.4.5 "),
        QStringLiteral("LabTrangThaiTL"));
    remember(m_labTrangThaiTL);
    row->addWidget(save);
    row->addWidget(m_labTrangThaiTL, 1);
    layout->addWidget(state);
}

QWidget *frmThanhly::buildSchedulesTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    const QPixmap tick = style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16);
    for (int i = 0; i < 9; ++i) {
        const QString number = QStringLiteral("0") + QString::number(i + 1);
        auto *b = Controls::button(page, QStringLiteral("cmd") + number, number);
        remember(b);
        auto *mark = new QLabel(page);
        mark->setObjectName(QStringLiteral("pic1(%1)").arg(i));
        mark->setPixmap(tick);
        mark->setVisible(false);
        remember(mark);
        m_marks.append(mark);
        grid->addWidget(b, i, 0);
        grid->addWidget(mark, i, 1);
        grid->addWidget(Controls::label(page, QString::fromUtf8(kScheduleTitles[i])), i, 2);
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(9, 1);
    return page;
}

QWidget *frmThanhly::buildRunTab()
{
    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    m_run1 = new QWidget(page);
    m_run1->setObjectName(QStringLiteral("PictureChayTL1"));
    remember(m_run1);
    auto *stack = new QGridLayout(m_run1);
    stack->setContentsMargins(0, 0, 0, 0);

    const auto runButton = [this](QWidget *parent, const char *name, const QString &caption) {
        auto *b = Controls::button(parent, QLatin1String(name), caption);
        remember(b);
        return b;
    };
    const QString checkCaption = QStringLiteral(
        "KiÓm tra danh s¸ch c¸c m· NPL cã n»m trong SP xuÊt nh\u00adng kh«ng cã trong tê khai nhËp");

    // First engine's panel.
    auto *body1 = new QWidget(m_run1);
    m_run1Body = body1;
    auto *l1 = new QGridLayout(body1);
    m_run1Commands
        = {.run = runButton(body1, "cmdChayThanhLy", QStringLiteral("Ch¹y thanh lý")),
           .deleteRun = runButton(body1, "cmdXoaKQCHayTL", QStringLiteral("Xo¸ kÕt qu¶ ch¹y thanh lý")),
           .correct = runButton(body1, "cmdSuaLanTL", QStringLiteral("Söa lÇn thanh lý")),
           .rerun = runButton(body1, "cmdChayLaiLanTL", QStringLiteral("Ch¹y l¹i lÇn thanh lý"))};
    l1->addWidget(m_run1Commands.run, 0, 0);
    l1->addWidget(m_run1Commands.deleteRun, 0, 1);
    l1->addWidget(m_run1Commands.correct, 0, 2);
    l1->addWidget(m_run1Commands.rerun, 0, 3);
    m_lblKiemTraNPLTL = Controls::label(body1, checkCaption, QStringLiteral("lblKiemTraNPLTL"));
    remember(m_lblKiemTraNPLTL);
    l1->addWidget(m_lblKiemTraNPLTL, 1, 0, 1, 4);
    m_chkDMNho = Controls::checkBox(body1, QStringLiteral("chkDMNho"),
                                    QStringLiteral("Xö lý tr\u00adêng hîp ®Þnh møc nhá"));
    m_chkTinhNPLAM
        = Controls::checkBox(body1, QStringLiteral("chkTinhNPLAM"), QStringLiteral("Kh«ng tÝnh NPL ©m"));
    m_chkIsCheXuat
        = Controls::checkBox(body1, QStringLiteral("chkIsCheXuat"),
                             QStringLiteral("Kh«ng thanh lý vÒ thuÕ (§èi víi lo¹i h×nh chÕ xuÊt)"));
    for (QCheckBox *c : {m_chkDMNho, m_chkTinhNPLAM, m_chkIsCheXuat}) {
        remember(c);
    }
    l1->addWidget(m_chkDMNho, 2, 0, 1, 2);
    l1->addWidget(m_chkTinhNPLAM, 2, 2, 1, 2);
    l1->addWidget(m_chkIsCheXuat, 3, 0, 1, 4);
    l1->addWidget(Controls::label(body1, QStringLiteral("Th«ng tin ch¹y thanh lý:")), 4, 0, 1, 4);
    m_txtThongTin = textBox(body1, QStringLiteral("txtThongTin"));
    m_txtTrangThaiTL = textBox(body1, QStringLiteral("txtTrangThaiTL"));
    remember(m_txtThongTin);
    remember(m_txtTrangThaiTL);
    l1->addWidget(m_txtThongTin, 5, 0, 1, 4);
    l1->addWidget(m_txtTrangThaiTL, 6, 0, 1, 4);
    l1->addWidget(Controls::label(body1, QStringLiteral("Møc thùc hiÖn:")), 7, 0);
    m_prgThucHienTL = new QProgressBar(body1);
    m_prgThucHienTL->setObjectName(QStringLiteral("prgThucHienTL"));
    m_prgThucHienTL->setRange(0, 100);
    m_prgThucHienTL->setTextVisible(false);
    remember(m_prgThucHienTL);
    l1->addWidget(m_prgThucHienTL, 7, 1, 1, 2);
    m_labPer = Controls::label(body1, QStringLiteral("0"), QStringLiteral("LabPer"));
    remember(m_labPer);
    l1->addWidget(m_labPer, 7, 3);
    stack->addWidget(body1, 0, 0);

    // Second engine's panel, laid over the first one's.
    m_run2 = new QWidget(m_run1);
    m_run2->setObjectName(QStringLiteral("PictureChayTL2"));
    m_run2->setAutoFillBackground(true);
    remember(m_run2);
    auto *l2 = new QGridLayout(m_run2);
    // The second panel has its re-run before its correction, unlike the first.
    m_run2Commands.run = runButton(m_run2, "cmdChayThanhLyV2", QStringLiteral("Ch¹y thanh lý"));
    m_run2Commands.deleteRun
        = runButton(m_run2, "cmdXoaKQCHayTLV2", QStringLiteral("Xo¸ kÕt qu¶ ch¹y thanh lý"));
    m_run2Commands.rerun = runButton(m_run2, "cmdChayLaiLanTLV2", QStringLiteral("Ch¹y l¹i lÇn thanh lý"));
    m_run2Commands.correct = runButton(m_run2, "cmdSuaLanTLV2", QStringLiteral("Söa lÇn thanh lý"));
    l2->addWidget(m_run2Commands.run, 0, 0);
    l2->addWidget(m_run2Commands.deleteRun, 0, 1);
    l2->addWidget(m_run2Commands.rerun, 0, 2);
    l2->addWidget(m_run2Commands.correct, 0, 3);
    m_lblKiemTraNPLTLV2 = Controls::label(m_run2, checkCaption, QStringLiteral("lblKiemTraNPLTLV2"));
    remember(m_lblKiemTraNPLTLV2);
    l2->addWidget(m_lblKiemTraNPLTLV2, 1, 0, 1, 4);
    m_prgTLV2 = new QProgressBar(m_run2);
    m_prgTLV2->setObjectName(QStringLiteral("prgTLV2"));
    m_prgTLV2->setRange(0, 100);
    remember(m_prgTLV2);
    l2->addWidget(m_prgTLV2, 2, 0, 1, 4);
    l2->addWidget(Controls::label(m_run2, QStringLiteral("Th«ng tin")), 3, 0, 1, 4);
    m_txtThongTin2 = textBox(m_run2, QStringLiteral("txtThongTin2"));
    remember(m_txtThongTin2);
    l2->addWidget(m_txtThongTin2, 4, 0, 1, 4);
    stack->addWidget(m_run2, 0, 0);
    // The second panel covers the first one's buttons, which must not stay reachable by keys.
    m_run2->installEventFilter(this);
    m_run1Body->setVisible(m_run2->isHidden());

    for (QLabel *l : {m_lblKiemTraNPLTL, m_lblKiemTraNPLTLV2}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    pageLayout->addWidget(m_run1);
    return page;
}

QWidget *frmThanhly::buildReportsTab()
{
    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    m_tabBC = new QTabWidget(page);
    m_tabBC->setObjectName(QStringLiteral("SSTabKieuBC"));
    m_tabBC2 = new QTabWidget(page);
    m_tabBC2->setObjectName(QStringLiteral("SSTabKieuBC2"));
    remember(m_tabBC);
    remember(m_tabBC2);

    const auto checkBox = [this](QWidget *parent, const QString &name, const QString &caption) {
        QCheckBox *c = Controls::checkBox(parent, name, caption);
        remember(c);
        return c;
    };
    // One page per tab: a frame of button rows (a notice label above them on the first set's tabs 2-5).
    QList<QGridLayout *> grids1, grids2;
    QGridLayout *manual = nullptr;
    for (int set = 1; set <= 2; ++set) {
        const QStringList &captions
            = set == 1 ? DossierCommands::firstEngineTabs() : DossierCommands::secondEngineTabs();
        for (int tab = 0; tab < captions.size(); ++tab) {
            auto *tabPage = new QWidget;
            auto *v = new QVBoxLayout(tabPage);
            if (set == 1) {
                QLabel *notice = nullptr;
                if (tab > 0) {
                    notice = Controls::label(tabPage, QStringLiteral("Th«ng b¸o:"),
                                             DossierCommands::noticeLabel(tab));
                    remember(notice);
                    v->addWidget(notice);
                }
                m_notices.append(notice);
            }
            QString title;
            if (set == 2 && tab == 1) {
                title = QStringLiteral(
                    "MÉu b¸o c¸o dïng cho c¸c chi côc H¶i quan ch\u00ada ¸p dông thanh lý m¸y");
            }
            QGroupBox *box = frame(tabPage, title);
            auto *g = new QGridLayout(box);
            g->setColumnStretch(1, 1);
            v->addWidget(box);
            if (set == 2 && tab == 0) {
                QGroupBox *lower = frame(
                    tabPage,
                    QStringLiteral(
                        "MÉu thñ c«ng (Nép cho c¸c chi côc H¶i quan ch\u00ada ¸p dông thanh lý m¸y)"));
                manual = new QGridLayout(lower);
                manual->setColumnStretch(1, 1);
                v->addWidget(lower);
            }
            v->addStretch();
            (set == 1 ? grids1 : grids2).append(g);
            VnText::addTab(set == 1 ? m_tabBC : m_tabBC2, tabPage, captions.at(tab));
        }
    }
    for (const DossierReport &report : DossierCommands::reports()) {
        // Only the second set's first tab has a lower frame.
        QGridLayout *g
            = report.lowerFrame ? manual : (report.tabSet == 1 ? grids1 : grids2).value(report.tab);
        QPushButton *b = nullptr;
        QCheckBox *box = nullptr;
        if (g) {
            QWidget *parent = g->parentWidget();
            b = Controls::button(parent, report.control, report.caption);
            remember(b);
            const int row = g->rowCount();
            g->addWidget(b, row, 0);
            g->addWidget(Controls::label(parent, report.label), row, 1);
            if (report.box != DossierReportBox::None) {
                box = checkBox(parent, report.boxName, report.boxCaption);
                g->addWidget(box, row, 2);
            }
        } else {
            SoftAssert::failed(objectName() + QStringLiteral(" has a report tab for ") + report.control);
        }
        if (report.box == DossierReportBox::Quantity) {
            m_chkSLSPX = box;
        } else if (report.box == DossierReportBox::Writer) {
            m_chkBC92905TheoMauDN = box;
        }
        m_reportButtons.append(b);
        m_reportBoxes.append(box);
    }
    pageLayout->addWidget(m_tabBC);
    pageLayout->addWidget(m_tabBC2);
    return page;
}

QWidget *frmThanhly::buildDeclarationTab()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    for (const auto &[name, caption] : {std::pair{"cmdKhaiBao", "&Khai b¸o"}, std::pair{"cmdXNKB", "X&NKB"},
                                        std::pair{"cmdHuyKB", "&Huû KB"}, std::pair{"cmdInPTN", "In PTN"}}) {
        auto *b = Controls::button(page, QLatin1String(name), QString::fromUtf8(caption));
        remember(b);
        row->addWidget(b);
    }
    row->addStretch();
    v->addLayout(row);
    QGroupBox *box = frame(page, QStringLiteral("C¸c b¶ng kª khai b¸o"));
    auto *bv = new QVBoxLayout(box);
    m_grdBangKeKB = new DataGrid(box);
    m_grdBangKeKB->setObjectName(QStringLiteral("grdBangKeKB"));
    remember(m_grdBangKeKB);
    m_grdBangKeKB->setColumns({
        GridColumn{.caption = QStringLiteral("Chän"),
                   .dataField = QStringLiteral("IsSelected"),
                   .width = 50,
                   .editor = GridColumn::Editor::CheckBox,
                   .trueValue = 1},
        GridColumn{.caption = QStringLiteral("M· BK"),
                   .dataField = QStringLiteral("MaBK"),
                   .width = 70,
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("Tªn b¶ng kª"), .width = 420, .readOnly = true},
        GridColumn{.caption = QStringLiteral("Tr¹ng th¸i"),
                   .dataField = QStringLiteral("TrangThai"),
                   .width = 120,
                   .readOnly = true,
                   .editor = GridColumn::Editor::ValueList,
                   .valueItems = {{0, QStringLiteral("Ch\u00ada khai b¸o")},
                                  {1, QStringLiteral("§· khai b¸o")},
                                  {2, QStringLiteral("§· duyÖt")}}},
    });
    m_grdBangKeKB->setAllowAddNew(false);
    m_grdBangKeKB->setAllowDelete(false);
    m_grdBangKeKB->setFetchCallback(
        [this](int bookmark, int column) { return objForm->UbcFetchKB_TL(bookmark, column); });
    m_grdBangKeKB->setRowStyleCallback(
        [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    bv->addWidget(m_grdBangKeKB);
    QToolButton *exportButton
        = GridExport::exportButton(box, QStringLiteral("cmdExportExcel2"), m_grdBangKeKB);
    remember(exportButton);
    bv->addWidget(exportButton, 0, Qt::AlignLeft);
    v->addWidget(box, 1);
    return page;
}

QWidget *frmThanhly::buildClosingTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    int row = 0;
    m_cmDDongHSTL
        = Controls::button(page, QStringLiteral("cmDDongHSTL"), QStringLiteral("§ãng hå s¬ thanh lý"));
    m_cmDDongHSTLSua = Controls::button(page, QStringLiteral("cmDDongHSTLSua"),
                                        QStringLiteral("Söa th«ng tin ®ãng hå s¬ thanh lý"));
    QPushButton *smallAmounts = Controls::button(
        page, QStringLiteral("cmdTKSoTienNho"), QStringLiteral("Xö lý tê khai cßn tån thuÕ víi sè tiÒn nhá"));
    for (QPushButton *b : {m_cmDDongHSTL, m_cmDDongHSTLSua, smallAmounts}) {
        remember(b);
        grid->addWidget(b, row++, 0, 1, 2);
    }
    m_txtSoHSTLNew = Controls::lineEdit(page, QStringLiteral("txtSoHSTLNew"));
    m_txtSoQDTLNew = Controls::lineEdit(page, QStringLiteral("txtSoQDTLNew"));
    m_txtNgayKTTLNew = new DateInput(page);
    m_txtNgayKTTLNew->setObjectName(QStringLiteral("txtNgayKTTLNew"));
    m_txtNgayQDTLNew = new DateInput(page);
    m_txtNgayQDTLNew->setObjectName(QStringLiteral("txtNgayQDTLNew"));
    const QList<std::pair<QString, QWidget *>> fields = {
        {QStringLiteral("Sè hå s¬ TL:"), m_txtSoHSTLNew},
        {QStringLiteral("Sè quyÕt ®Þnh TL:"), m_txtSoQDTLNew},
        {QStringLiteral("Ngµy kÕt thóc TL:"), m_txtNgayKTTLNew},
        {QStringLiteral("Ngµy Q§TL:"), m_txtNgayQDTLNew},
    };
    for (const auto &[caption, widget] : fields) {
        remember(widget);
        grid->addWidget(Controls::label(page, caption), row, 0);
        grid->addWidget(widget, row++, 1);
    }
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

void frmThanhly::connectCommands()
{
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        if (auto *b = qobject_cast<QPushButton *>(it.value())) {
            const QString name = it.key();
            connect(b, &QPushButton::clicked, this, [this, name] { runCommand(name); });
        }
    }
    const auto changed = [this] { objForm->DataChange(); };
    for (QLineEdit *edit : {m_txtLAN_TL, m_txtMa_HQ, m_txtNAM_TL, m_txtSO_HS_TL, m_txtSO_QDTL}) {
        connect(edit, &QLineEdit::textChanged, this, changed);
    }
    for (DateInput *edit : {m_txtNGAY_BD_TL, m_txtNGAY_KT_TL, m_txtNGAY_QDTL}) {
        connect(edit, &DateInput::changed, this, changed);
    }
    m_txtMa_HQ->installEventFilter(this);
}

bool frmThanhly::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_run2
        && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        m_run1Body->setVisible(m_run2->isHidden());
    } else if (watched == m_txtMa_HQ && event->type() == QEvent::FocusOut) {
        objForm->MA_HQ_LostFocus();
    } else if ((watched == m_lblKiemTraNPLTL || watched == m_lblKiemTraNPLTLV2)
               && event->type() == QEvent::MouseButtonRelease) {
        runCommand(watched->objectName());
        return true;
    }
    return FormBase::eventFilter(watched, event);
}

void frmThanhly::keyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        event->accept();
        ShowHelpTopic(this, 112, QStringLiteral("7ThanhLy.htm"));
    }
}

void frmThanhly::clearFields()
{
    for (QLineEdit *edit : {m_txtLAN_TL, m_txtMa_HQ, m_txtSO_HS_TL, m_txtNAM_TL, m_txtSO_QDTL, m_txtSoHSTLNew,
                            m_txtSoQDTLNew}) {
        edit->clear();
    }
    for (DateInput *edit :
         {m_txtNGAY_BD_TL, m_txtNGAY_KT_TL, m_txtNGAY_QDTL, m_txtNgayKTTLNew, m_txtNgayQDTLNew}) {
        edit->setValue(QVariant());
    }
    m_txtLAN_TL->setReadOnly(false);
    for (QPlainTextEdit *box : {m_txtThongTin, m_txtThongTin2, m_txtTrangThaiTL}) {
        box->clear();
    }
    m_prgThucHienTL->setValue(0);
    m_prgTLV2->setValue(0);
    m_labPer->setText(QStringLiteral("0"));
    VnText::setText(
        m_labTrangThaiTL,
        QStringLiteral("Ch\u00ada ghi th«ng tin thanh lý:H·y ghi th«ng tin thanh lý vµ thùc hiÖn theo "
                       "c¸c b\u00adíc 1.2.3.4.5 "));
    for (QLabel *notice : std::as_const(m_notices)) {
        if (notice) {
            VnText::setText(notice, QStringLiteral("Th«ng b¸o:"));
        }
    }
    m_grdBangKeKB->setRecordset(nullptr);
}

void frmThanhly::loadForm()
{
    // Each opening starts from a fresh controller; the opener has set only the dossier's key.
    const qint32 key = objForm->Key_LanThanhLyID;
    // A window of its own: the controller's centring only moves a frame inside the main window.
    mdShell::centreInMainWindow(this);
    clearFields();
    objForm.reset();
    objForm->Key_LanThanhLyID = key;
    objForm->LoadForm();
}

void frmThanhly::activateForm()
{
    objForm->InitForm();
}

bool frmThanhly::queryUnload()
{
    // A typed header that was not saved is not dropped without the standard question.
    return StandardMessages::confirmClose(objForm->headerChanged(), [this] {
        objForm->SaveLanThanhLy();
        return !objForm->headerChanged();
    });
}

void frmThanhly::startOn(qint32 dossierKey)
{
    clearFields();
    objForm.reset();
    objForm->Key_LanThanhLyID = dossierKey;
    objForm->LoadForm();
    objForm->InitForm();
}

void frmThanhly::startNew()
{
    startOn(0);
}

void OpenThanhLyDossier(qint32 dossierKey)
{
    frmThanhly *w = Forms::instance<frmThanhly>();
    if (w->isLoaded()) {
        // Version, grid and keys all follow the dossier now shown.
        w->startOn(dossierKey);
        w->showForm();
    } else {
        w->objForm->Key_LanThanhLyID = dossierKey;
        w->showForm();
    }
    w->objForm->LoadLanThanhLy();
}

void OpenNewThanhLyDossier()
{
    frmThanhly *w = Forms::instance<frmThanhly>();
    if (w->isLoaded()) {
        w->startNew();
        w->showForm();
    } else {
        w->objForm->Key_LanThanhLyID = 0;
        w->showForm();
    }
}
