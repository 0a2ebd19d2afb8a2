#include "frmToKhaiXuat.h"

#include "common/Function.h"
#include "common/Global.h"
#include "common/GridExport.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/GrowingTextBox.h"
#include "platform/forms/NumberInput.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace {

constexpr int htsPriceColumn = 22;
// The hidden origin column sits before the quantity; the entry of a new line goes on there.
constexpr int quantityColumn = 5;

QList<GridColumn> goodsColumns()
{
    const auto bound = [](const QString &caption, const char *field, int width) {
        return GridColumn{.caption = caption, .dataField = QString::fromLatin1(field), .width = width};
    };
    QList<GridColumn> columns = DeclarationFormWindow::sharedGoodsColumns(
        {QStringLiteral("TS XK (%)"), QStringLiteral("TiÒn thuÕ XK"), QStringLiteral(" VAT (%)"),
         QStringLiteral("Thu kh¸c (%)"), false, 0});
    columns << bound(QStringLiteral("M· HTS"), "MA_HTS", 90)
            << GridColumn{.caption = QStringLiteral("§¬n vÞ HTS"),
                          .dataField = QStringLiteral("MA_DVT_HTS"),
                          .width = 90,
                          .editor = GridColumn::Editor::ValueList}
            << bound(QStringLiteral("L­îng HTS"), "LUONG_HTS", 80)
            << bound(QStringLiteral("§¬n gi¸ HTS"), "DGIA_KB_HTS", 90)
            << bound(QStringLiteral("Ghi chó"), "GHI_CHU", 120);
    return columns;
}

struct TypeButton
{
    QRadioButton *DeclarationFormWindow::*member;
    const char *name;
    QString caption;
};

} // namespace

frmToKhaiXuat::frmToKhaiXuat(QWidget *parent)
    : DeclarationFormWindow(parent)
{
    setObjectName(QStringLiteral("frmToKhaiXuat"));
    VnText::setWindowTitle(this, QStringLiteral("Tê khai xuÊt khÈu"));
    m_unitColumns = {6, 20};
    // After the HTS unit price the entry goes on at the first visible column after the hidden
    // origin, on the next line.
    m_lastEntryColumn = htsPriceColumn;
    m_nextLineColumn = quantityColumn;
    QWidget *header = buildHeaderPage();
    QWidget *goods = buildGoodsPage();
    QWidget *result = buildResultPage({
        {&cmdEdit, "cmdEdit",
         "S\xf6"
         "a t\xea khai"},
        {&cmdCTGoc, "cmdCTGoc",
         "Ch\xf8ng t\xf5 g\xe8"
         "c"},
        {&cmdThanhLy, "cmdThanhLy", "Tham gia thanh l\xfd"},
        {&cmdReset, "cmdReset", "Copy"},
    });
    buildFrame(QStringLiteral("SSTabTKX"), header, goods, result,
               {
                   {&cmdXNKB, "cmdXNKB", "X&NKB"},
                   {&cmdHuyKB, "cmdHuyKB", "&Hu\xfb KB"},
                   {&cmdKhaiBao, "cmdKhaiBao", "&Khai b\xb8o"},
                   {&cmdExcel, "cmdExcel", "->Excel"},
                   {&cmdINPL, "cmdINPL", "In &PL"},
                   {&cmdINTK, "cmdINTK", "&In TK 15"},
                   {&inTKTT79, "inTKTT79", "&In TK 79"},
                   {&cmdTKMoi, "cmdTKMoi", "TK &M\xedi"},
                   {&cmdTimTK, "cmdTimTK", "&T\xd7m TK"},
                   {&cmdGhi, "cmdGhi", "&Ghi"},
                   {&cmdXoa, "cmdXoa", "&Xo\xb8"},
                   {&cmDDong, "cmDDong", "\xa7\xe3ng"},
               });
    fitToForm(screen()->availableGeometry().size());
    connectEvents();
}

frmToKhaiXuat::~frmToKhaiXuat()
{
    detachControls();
}

DeclarationFormWindow::TotalBoxes frmToKhaiXuat::totalBoxes() const
{
    return {txtTongLuong, txtTongTGKB, txtTongTGTT};
}

QWidget *frmToKhaiXuat::buildHeaderPage()
{
    auto *page = new QWidget(tabs());
    auto *frame = new QGroupBox(page);
    frame->setObjectName(QStringLiteral("Frame1"));
    QWidget *f = frame;
    auto *grid = new QGridLayout(frame);
    int row = 0;
    const auto label = [f](const QString &caption) { return Controls::label(f, caption); };
    const auto line = [&grid, &row](QLabel *caption, std::initializer_list<QWidget *> widgets) {
        addRow(grid, row, caption, widgets);
    };
    addOfficeStrip(f, grid, row, true);

    // Parties
    txtMA_DV = addLine(f, QStringLiteral("txtMA_DV"), 14);
    txtMA_DV->setReadOnly(true);
    line(label(QStringLiteral("1.Ng­êi xuÊt khÈu")),
         {label(QStringLiteral("(M·)")), txtMA_DV,
          txtTEN_DV_L1 = addMultiLine(f, QStringLiteral("txtTEN_DV_L1"), 254),
          label(QStringLiteral("Ng­êi göi:")), txtTENCH = addLine(f, QStringLiteral("txtTENCH"), 30)});
    cmdAddDT = addButton(f, QStringLiteral("cmdAddDT"), QStringLiteral("..."));
    VnText::setToolTip(cmdAddDT, QStringLiteral("Chän ng­êi nhËp khÈu tõ danh môc"));
    line(label(QStringLiteral("2.Ng­êi nhËp khÈu")),
         {label(QStringLiteral("(M·)")), txtDV_DT_L2 = addLine(f, QStringLiteral("txtDV_DT_L2"), 14),
          cmdAddDT, txtDV_DT = addMultiLine(f, QStringLiteral("txtDV_DT"), 254)});
    line(label(QStringLiteral("3.Ng­êi uû th¸c")),
         {label(QStringLiteral("(M·)")), txtMA_DVUT = addLine(f, QStringLiteral("txtMA_DVUT"), 14),
          txtTEN_DVUT = addMultiLine(f, QStringLiteral("txtTEN_DVUT"), 254)});
    line(label(QStringLiteral("4.§¹i lý lµm thñ tôc h¶i quan")),
         {label(QStringLiteral("(M·)")), txtMA_DVKT = addLine(f, QStringLiteral("txtMA_DVKT"), 14),
          txtTEN_DVKT = addMultiLine(f, QStringLiteral("txtTEN_DVKT"), 254)});

    // Declaration type
    m_taxed = Controls::checkBox(f, QStringLiteral("chkIsCoThue"), QStringLiteral("Cã thuÕ"));
    m_untaxed = Controls::checkBox(f, QStringLiteral("Check2"), QStringLiteral("Kh«ng thuÕ"));
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(m_taxed);
    typeRow->addWidget(m_untaxed);
    auto *types = new QButtonGroup(f);
    const TypeButton typeButtons[] = {
        {&DeclarationFormWindow::chkLHKD, "chkLHKD", QStringLiteral("KD")},
        {&DeclarationFormWindow::chkLHDT, "chkLHDT", QStringLiteral("§T")},
        {&DeclarationFormWindow::chkLHTN, "chkLHTN", QStringLiteral("TX")},
        {&DeclarationFormWindow::chkLHGC, "chkLHGC", QStringLiteral("GC")},
        {&DeclarationFormWindow::chkLHSXXK, "chkLHSXXK", QStringLiteral("SXXK")},
        {&DeclarationFormWindow::chkLHNTX, "chkLHNTX", QStringLiteral("XTN")},
        {&DeclarationFormWindow::chkKhac, "chkKhac", QString()},
    };
    for (const TypeButton &t : typeButtons) {
        QRadioButton *b = this->*t.member = addTypeButton(f, QString::fromLatin1(t.name), t.caption);
        types->addButton(b);
        typeRow->addWidget(b);
    }
    typeRow->addWidget(txtMA_LH = addLine(f, QStringLiteral("txtMA_LH"), 6));
    typeRow->addWidget(cmbLHINHMD = addList(f, QStringLiteral("cmbLHINHMD"), 2), 1);
    grid->addWidget(label(QStringLiteral("5.Lo¹i h×nh")), row, 0);
    grid->addLayout(typeRow, row++, 1);

    line(label(QStringLiteral("6.GiÊy phÐp (nÕu cã)")),
         {label(QStringLiteral("Sè:")), txtSO_GP = addLine(f, QStringLiteral("txtSO_GP"), 100),
          label(QStringLiteral("Ngµy:")), txtNGAY_GP = addDate(f, QStringLiteral("txtNGAY_GP")),
          label(QStringLiteral("Ngµy hÕt h¹n:")), txtNGAY_HHGP = addDate(f, QStringLiteral("txtNGAY_HHGP"))});
    line(label(QStringLiteral("7.Hîp ®ång")),
         {(txtSO_HD = addGrowing(f, QStringLiteral("txtSO_HD"), 50))->place(),
          txtNGAY_HD = addDate(f, QStringLiteral("txtNGAY_HD")),
          txtNGAY_HHHD = addDate(f, QStringLiteral("txtNGAY_HHHD"))});
    line(label(QStringLiteral("8.N­íc nhËp khÈu:")),
         {txtNUOC_XK = addLine(f, QStringLiteral("txtNUOC_XK"), 2),
          cmbSNUOC = addList(f, QStringLiteral("cmbSNUOC"), 2)});
    line(label(QStringLiteral("9.Cöa khÈu xuÊt hµng")),
         {txtMa_CK = addLine(f, QStringLiteral("txtMa_CK"), 4),
          cmbSCUAKHAU = addList(f, QStringLiteral("cmbSCUAKHAU"), 2)});
    txtTenDKGH = addLine(f, QStringLiteral("txtTenDKGH"), 50);
    VnText::setToolTip(txtTenDKGH, QStringLiteral("N¬i giao hµng"));
    line(label(QStringLiteral("10.§iÒu kiÖn giao hµng")),
         {cmbSDKGH = addList(f, QStringLiteral("cmbSDKGH"), 1), txtTenDKGH});
    line(label(QStringLiteral("11.§ång tiÒn thanh to¸n:")),
         {txtMA_NT = addLine(f, QStringLiteral("txtMA_NT")),
          cmbSNGTE = addList(f, QStringLiteral("cmbSNGTE"), 2), label(QStringLiteral("Tû gi¸ tÝnh thuÕ:")),
          txtTYGIA_VND = addLine(f, QStringLiteral("txtTYGIA_VND"))});
    line(label(QStringLiteral("12.Ph­¬ng thøc thanh to¸n")),
         {cmbSPTTT = addList(f, QStringLiteral("cmbSPTTT"), 1)});
    line(label(QStringLiteral("MID")), {txtMA_MID = addLine(f, QStringLiteral("txtMA_MID"), 50)});

    addDocumentsRow(f, grid, row, QStringLiteral("CT tõ kÌm theo: "), true);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(frame);
    layout->addStretch();
    return page;
}

QWidget *frmToKhaiXuat::buildGoodsPage()
{
    auto *page = new QWidget(tabs());
    auto *frame = new QGroupBox(page);
    frame->setObjectName(QStringLiteral("Frame2"));
    VnText::setText(frame,
                    QStringLiteral("F9:Chän s¶n phÈm-F10:Chän NPL - F6 NhËp danh s¸ch s¶n phÈm tõ Excel- F5: "
                                   "Copy dßng hµng,  F8: Xãa mét dßng hµng"));
    QWidget *f = frame;
    DataGrid *grid = addGoodsGrid(f, goodsColumns());
    auto *kinds = new QButtonGroup(f);
    m_optProducts = Controls::option(f, QStringLiteral("OptXuatSP"), QStringLiteral("XuÊt s¶n phÈm"));
    m_optMaterials = Controls::option(f, QStringLiteral("OptXuatNPL"), QStringLiteral("XuÊt NPL"));
    // The choices keep their whole captions: the total's box gives way first.
    for (QWidget *w : {m_optProducts, m_optMaterials}) {
        w->setSizePolicy(QSizePolicy::Minimum, w->sizePolicy().verticalPolicy());
    }
    kinds->addButton(m_optProducts);
    kinds->addButton(m_optMaterials);
    txtTongLuong = addNumber(f, QStringLiteral("txtTongLuong"), 2);
    txtTongLuong->setReadOnly(true);
    auto *tools = new QHBoxLayout;
    tools->addWidget(GridExport::exportButton(f, QStringLiteral("cmdExportExcel2"), grid));
    tools->addWidget(m_optProducts);
    tools->addWidget(m_optMaterials);
    tools->addWidget(cmdKiemTraTonNPL
                     = addButton(f, QStringLiteral("cmdKiemTraTonNPL"), QStringLiteral("KiÓm tra tån NPL")));
    tools->addStretch();
    tools->addWidget(Controls::label(f, QStringLiteral("Tæng l­îng trªn c¸c dßng hµng:")));
    tools->addWidget(txtTongLuong);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(tools);
    frameLayout->addWidget(grid, 1);

    auto *fees = new QHBoxLayout;
    fees->addWidget(Controls::label(page, QStringLiteral("PhÝ VC")));
    fees->addWidget(txtPhiVC = addLine(page, QStringLiteral("txtPhiVC")));
    fees->addWidget(Controls::label(page, QStringLiteral("PhÝ BH")));
    fees->addWidget(txtPhiBH = addLine(page, QStringLiteral("txtPhiBH")));
    for (const auto &[member, name, caption] :
         {std::tuple{&txtTongTGKB, "txtTongTGKB", QStringLiteral("Tæng TGKB:")},
          std::tuple{&txtTongTGTT, "txtTongTGTT", QStringLiteral("Tæng TGTT:")}}) {
        fees->addWidget(Controls::label(page, caption));
        NumberInput *total = *member = addNumber(page, QString::fromLatin1(name), 2);
        total->setReadOnly(true);
        fees->addWidget(total);
    }
    cmdInHang = addButton(page, QStringLiteral("cmdInHang"), QStringLiteral("In &danh s¸ch hµng"));
    VnText::setToolTip(cmdInHang, QStringLiteral("In danh s¸ch hµng ra EXCEL"));
    fees->addWidget(cmdInHang);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(frame, 1);
    layout->addLayout(fees);
    return page;
}

void frmToKhaiXuat::connectEvents()
{
    // Every header field the declaration stores marks it changed.
    connectSharedEvents(
        {txtMA_LH,          txtMa_HQ,     txtNUOC_XK, txtMa_CK,     txtMA_NT,  txtMA_DVKT,  txtMA_DVUT,
         txtMA_DV,          txtTEN_DV_L1, txtTENCH,   txtDV_DT_L2,  txtDV_DT,  txtTEN_DVUT, txtTEN_DVKT,
         txtSO_GP,          txtSO_HD,     txtTenDKGH, txtTYGIA_VND, txtGIAYTO, txtSO_KIEN,  txtSO_CONTAINER20,
         txtSO_CONTAINER40, txtSoHSTK,    txtSO_PLTK, txtPhiVC,     txtPhiBH,  txtMA_MID});
    connect(m_taxed, &QCheckBox::toggled, this, [this] { objForm->DataChange(); });
    connect(m_optProducts, &QRadioButton::clicked, this,
            [this] { objForm->setExportKind(QStringLiteral("S")); });
    connect(m_optMaterials, &QRadioButton::clicked, this,
            [this] { objForm->setExportKind(QStringLiteral("N")); });
}

void frmToKhaiXuat::goodsCodeEntered(const QVariant &code)
{
    objForm->DrdSSP_NPL_Close(code);
}

void frmToKhaiXuat::goodsCellAccepted(int column)
{
    objForm->TinhGiaTriHang(column);
    objForm->DataChange();
}

const QSet<QString> &frmToKhaiXuat::enterMovesOn() const
{
    // Enter moves on through the header as Tab does; the name and address boxes keep it.
    static const QSet<QString> names{QStringLiteral("Check2"),
                                     QStringLiteral("chkIsCoThue"),
                                     QStringLiteral("chkKhac"),
                                     QStringLiteral("chkLHDT"),
                                     QStringLiteral("chkLHGC"),
                                     QStringLiteral("chkLHKD"),
                                     QStringLiteral("chkLHNTX"),
                                     QStringLiteral("chkLHSXXK"),
                                     QStringLiteral("chkLHTN"),
                                     QStringLiteral("cmbLHINHMD"),
                                     QStringLiteral("cmbSCUAKHAU"),
                                     QStringLiteral("cmbSDKGH"),
                                     QStringLiteral("cmbSNGTE"),
                                     QStringLiteral("cmbSNUOC"),
                                     QStringLiteral("cmbSPTTT"),
                                     QStringLiteral("cmdChungTuDetail"),
                                     QStringLiteral("txtGIAYTO"),
                                     QStringLiteral("txtMa_CK"),
                                     QStringLiteral("txtMA_DVKT"),
                                     QStringLiteral("txtMA_DVUT"),
                                     QStringLiteral("txtMA_LH"),
                                     QStringLiteral("txtMA_NT"),
                                     QStringLiteral("txtNUOC_XK"),
                                     QStringLiteral("txtSO_CONTAINER20"),
                                     QStringLiteral("txtSO_CONTAINER40"),
                                     QStringLiteral("txtSO_GP"),
                                     QStringLiteral("txtSO_HD"),
                                     QStringLiteral("txtSO_KIEN"),
                                     QStringLiteral("txtTEN_DVKT"),
                                     QStringLiteral("txtTEN_DVUT"),
                                     QStringLiteral("txtTenDKGH"),
                                     QStringLiteral("txtTYGIA_VND"),
                                     QStringLiteral("txtNGAY_GP"),
                                     QStringLiteral("txtNGAY_HHGP"),
                                     QStringLiteral("txtNGAY_HD"),
                                     QStringLiteral("txtNGAY_HHHD"),
                                     QStringLiteral("txtTR_LUONG_Gross"),
                                     QStringLiteral("txtTR_LUONG_Net")};
    return names;
}

QString frmToKhaiXuat::workbookLinesLink() const
{
    return m_optProducts->isChecked() ? QStringLiteral("frmSPTKFromEXcel")
                                      : QStringLiteral("frmNPLTKFromEXcel");
}

void frmToKhaiXuat::gridKeyOwn(QKeyEvent *event)
{
    clsToKhaiXuatForm &c = objForm.get();
    switch (event->key()) {
    case Qt::Key_F9:
        event->accept();
        c.ChonSP();
        return;
    case Qt::Key_F10:
        event->accept();
        c.ChonNPL();
        return;
    default:
        return;
    }
}

bool frmToKhaiXuat::openDeclaration(qint32 key)
{
    frmToKhaiXuat *w = Forms::instance<frmToKhaiXuat>();
    clsToKhaiXuatForm &c = w->objForm.get();
    if (w->isLoaded() && c.key_ToKhaiID == key && key != 0) {
        w->activateWindow();
        return true;
    }
    if (w->isLoaded() && !c.IsPassDataChanged()) {
        return false;
    }
    if (!w->isLoaded()) {
        w->showForm();
    }
    return c.LoadToKhaiXuat(key);
}
