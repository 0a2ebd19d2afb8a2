#include "frmToKhaiNhap.h"

#include "DeclarationLinks.h"
#include "common/GridExport.h"

#include "ImportDeclarationLinks.h"
#include "common/Function.h"
#include "common/Global.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/GrowingTextBox.h"
#include "platform/forms/NumberInput.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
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
#include <QScrollArea>
#include <QSet>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QList<GridColumn> goodsColumns()
{
    QList<GridColumn> columns = DeclarationFormWindow::sharedGoodsColumns(
        {QStringLiteral("TS NK"), QStringLiteral("TiÒn thuÕ NK"), QStringLiteral(" VAT "),
         QStringLiteral("Thu kh¸c "), true, -1});
    columns << GridColumn{.caption = QStringLiteral("Tªn hµng tiÕng Anh"),
                          .dataField = QStringLiteral("TEN_HANG_E"),
                          .width = 160}
            << GridColumn{.caption = QStringLiteral("Ghi chó"),
                          .dataField = QStringLiteral("GHI_CHU"),
                          .width = 120}
            << GridColumn{.caption = QStringLiteral("L\u00adîng theo YARD"),
                          .dataField = QStringLiteral("LUONG_Y"),
                          .width = 90}
            << GridColumn{.caption = QStringLiteral("Khæ"), .dataField = QStringLiteral("KHO_Y"), .width = 60}
            << GridColumn{.caption = QStringLiteral("TrÞ gi¸ theo YARD"),
                          .dataField = QStringLiteral("TRI_GIA_Y"),
                          .width = 100};
    return columns;
}

struct TypeButton
{
    QRadioButton *DeclarationFormWindow::*member;
    const char *name;
    const char *caption;
};

constexpr TypeButton kTypeButtons[] = {
    {&DeclarationFormWindow::chkLHKD, "chkLHKD", "KD"},
    {&DeclarationFormWindow::chkLHDT, "chkLHDT", "\xa7T"},
    {&DeclarationFormWindow::chkLHGC, "chkLHGC", "GC"},
    {&DeclarationFormWindow::chkLHSXXK, "chkLHSXXK", "SXXK"},
    {&DeclarationFormWindow::chkLHNTX, "chkLHNTX", "NTX"},
    {&DeclarationFormWindow::chkLHTN, "chkLHTN", "TN"},
    {&DeclarationFormWindow::chkKhac, "chkKhac", ""},
};

QString tcvn(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

frmToKhaiNhap::frmToKhaiNhap(QWidget *parent)
    : DeclarationFormWindow(parent)
{
    setObjectName(QStringLiteral("frmToKhaiNhap"));
    VnText::setWindowTitle(this, QStringLiteral("Tê khai nhËp khÈu"));
    QWidget *header = buildHeaderPage();
    QWidget *goods = buildGoodsPage();
    QWidget *result = buildResultPage();
    buildFrame(QStringLiteral("SSTabTKN"), header, goods, result,
               {
                   {&cmdXNKB, "cmdXNKB", "X&NKB"},
                   {&cmdHuyKB, "cmdHuyKB", "&Hu\xfb KB"},
                   {&cmdKhaiBao, "cmdKhaiBao", "&Khai b\xb8o"},
                   {&cmdExcel, "cmdExcel", "->Excel"},
                   {&cmdINPL, "cmdINPL", "In PL"},
                   {&cmdINTK, "cmdINTK", "&In TK 15"},
                   {&inTKTT79, "inTKTT79", "In TK 79"},
                   {&cmdTKMoi, "cmdTKMoi", "TK &M\xedi"},
                   {&cmdTimTK, "cmdTimTK", "&T\xd7m TK"},
                   {&cmdGhi, "cmdGhi", "&Ghi"},
                   {&cmdXoa, "cmdXoa", "&Xo\xb8"},
                   {&cmDDong, "cmDDong", "\xa7\xe3ng"},
               });
    // After the VAT amount the entry goes on at the origin of the next line.
    m_lastEntryColumn = 15;
    m_nextLineColumn = 4;
    fitToForm(screen()->availableGeometry().size());
    connectEvents();
}

frmToKhaiNhap::~frmToKhaiNhap()
{
    detachControls();
}

DeclarationFormWindow::TotalBoxes frmToKhaiNhap::totalBoxes() const
{
    return {txtTongLuong, txtTongTGKB, txtTongTGTT};
}

QWidget *frmToKhaiNhap::buildHeaderPage()
{
    auto *page = new QWidget(tabs());
    m_frame1 = new QGroupBox(page);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    QWidget *f = m_frame1;
    auto *grid = new QGridLayout(m_frame1);
    int row = 0;
    const auto label = [f](const char *caption) { return Controls::label(f, tcvn(caption)); };
    const auto line = [&grid, &row](QLabel *caption, std::initializer_list<QWidget *> widgets) {
        addRow(grid, row, caption, widgets);
    };
    addOfficeStrip(f, grid, row, false);

    // Parties
    txtMA_DV = addLine(f, QStringLiteral("txtMA_DV"), 14);
    txtMA_DV->setReadOnly(true);
    txtTEN_DV_L1 = addMultiLine(f, QStringLiteral("txtTEN_DV_L1"));
    line(label("1.Ng\xad\xeai nh\xcbp kh\xc8u"), {txtMA_DV, txtTEN_DV_L1, label("Ng\xad\xeai nh\xcbn:"),
                                                  txtTENCH = addLine(f, QStringLiteral("txtTENCH"), 30)});
    txtDV_DT = addMultiLine(f, QStringLiteral("txtDV_DT"));
    cmdAddDT = addButton(f, QStringLiteral("cmdAddDT"), QStringLiteral("..."));
    VnText::setToolTip(cmdAddDT, QStringLiteral("Chän ng­êi xuÊt khÈu tõ danh môc"));
    line(label("2.Ng\xad\xeai xu\xcat kh\xc8u"),
         {txtDV_DT_L2 = addLine(f, QStringLiteral("txtDV_DT_L2"), 14), cmdAddDT, txtDV_DT});
    line(label("3.Ng\xad\xeai u\xfb th\xb8"
               "c"),
         {txtMA_DVUT = addLine(f, QStringLiteral("txtMA_DVUT"), 14),
          txtTEN_DVUT = addLine(f, QStringLiteral("txtTEN_DVUT"), 254)});
    line(label("4.\xa7\xb9i l\xfd l\xb5m th\xf1 t\xf4"
               "c h\xb6i quan"),
         {txtMA_DVKT = addLine(f, QStringLiteral("txtMA_DVKT"), 14),
          txtTEN_DVKT = addLine(f, QStringLiteral("txtTEN_DVKT"), 254)});

    // Declaration type
    auto *types = new QButtonGroup(f);
    QList<QWidget *> typeWidgets;
    for (const TypeButton &t : kTypeButtons) {
        QRadioButton *b = this->*t.member = addTypeButton(f, tcvn(t.name), tcvn(t.caption));
        types->addButton(b);
        typeWidgets.append(b);
    }
    auto *typeRow = new QHBoxLayout;
    for (QWidget *w : typeWidgets) {
        typeRow->addWidget(w);
    }
    typeRow->addWidget(txtMA_LH = addLine(f, QStringLiteral("txtMA_LH"), 6));
    typeRow->addWidget(cmbLHINHMD = addList(f, QStringLiteral("cmbLHINHMD"), 2), 1);
    grid->addWidget(label("5.Lo\xb9i h\xd7nh"), row, 0);
    grid->addLayout(typeRow, row++, 1);

    line(label("6.Gi\xcay ph\xd0p (n\xd5u c\xe3)"),
         {txtSO_GP = addLine(f, QStringLiteral("txtSO_GP"), 100),
          txtNGAY_GP = addDate(f, QStringLiteral("txtNGAY_GP")), label("Ng\xb5y h\xd5t h\xb9n:"),
          txtNGAY_HHGP = addDate(f, QStringLiteral("txtNGAY_HHGP"))});
    line(label("7.H\xee"
               "p \xae\xe5ng"),
         {(txtSO_HD = addGrowing(f, QStringLiteral("txtSO_HD"), 50))->place(),
          txtNGAY_HD = addDate(f, QStringLiteral("txtNGAY_HD")),
          txtNGAY_HHHD = addDate(f, QStringLiteral("txtNGAY_HHHD"))});
    line(label("8.Ho\xb8 \xae\xacn th\xad\xacng m\xb9i"),
         {(txtSO_HDTM = addGrowing(f, QStringLiteral("txtSO_HDTM"), 30))->place(),
          txtNGAY_HDTM = addDate(f, QStringLiteral("txtNGAY_HDTM"))});
    line(label("9.Ph\xad\xacng ti\xd6n v\xcbn t\xb6i"),
         {label("Lo\xb9i:"), cmbPTVT = addList(f, QStringLiteral("cmbPTVT"), 2), label("T\xaan:"),
          txtTen_PTVT = addLine(f, QStringLiteral("txtTen_PTVT"), 20), label("Ng\xb5y \xae\xd5n:"),
          txtNGAYDEN = addDate(f, QStringLiteral("txtNGAYDEN"))});
    line(label("10.V\xcbn t\xb6i \xae\xacn"),
         {(txtVAN_DON = addGrowing(f, QStringLiteral("txtVAN_DON"), 200))->place(),
          txtNGAY_VANDON = addDate(f, QStringLiteral("txtNGAY_VANDON"))});
    line(label("11.N\xad\xed"
               "c xu\xcat kh\xc8u:"),
         {txtNUOC_XK = addLine(f, QStringLiteral("txtNUOC_XK"), 2),
          cmbSNUOC = addList(f, QStringLiteral("cmbSNUOC"), 2)});
    m_text72 = Controls::lineEdit(f, QStringLiteral("Text72"));
    m_text72->setMaxLength(4);
    // Nothing fills or reads it: shown, never typed into.
    m_text72->setEnabled(false);
    line(label("12.C\xb6ng,\xae\xde"
               "a \xae"
               "i\xd3m x\xd5p h\xb5ng:"),
         {m_text72, txtCANGNN = addLine(f, QStringLiteral("txtCANGNN"), 40)});
    line(label("13.C\xb6ng,\xae\xde"
               "a \xae"
               "i\xd3m d\xec h\xb5ng:"),
         {txtMa_CK = addLine(f, QStringLiteral("txtMa_CK"), 4),
          cmbSCUAKHAU = addList(f, QStringLiteral("cmbSCUAKHAU"), 2)});
    txtTenDKGH = addLine(f, QStringLiteral("txtTenDKGH"), 50);
    VnText::setToolTip(txtTenDKGH, QStringLiteral("N¬i giao hµng"));
    line(label("14.\xa7i\xd2u ki\xd6n giao h\xb5ng:"),
         {cmbSDKGH = addList(f, QStringLiteral("cmbSDKGH"), 1), txtTenDKGH});
    line(label("15.\xa7\xe5ng ti\xd2n thanh to\xb8n:"),
         {txtMA_NT = addLine(f, QStringLiteral("txtMA_NT")),
          cmbSNGTE = addList(f, QStringLiteral("cmbSNGTE"), 2), label("T\xfb gi\xb8 t\xddnh thu\xd5:"),
          txtTYGIA_VND = addLine(f, QStringLiteral("txtTYGIA_VND"))});
    line(label("16.Ph\xad\xacng th\xf8"
               "c thanh to\xb8n:"),
         {cmbSPTTT = addList(f, QStringLiteral("cmbSPTTT"), 1), label("T\xfb gi\xb8 USD"),
          txtTYGIA_USD = addLine(f, QStringLiteral("txtTYGIA_USD"))});

    addDocumentsRow(f, grid, row, QStringLiteral("CT kÌm theo: "), false);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_frame1);
    layout->addStretch();
    return page;
}

QWidget *frmToKhaiNhap::buildGoodsPage()
{
    auto *page = new QWidget(tabs());
    m_frame2 = new QGroupBox(page);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    VnText::setText(m_frame2,
                    QStringLiteral("F9:Chän NPL F6:NhËp danh s¸ch NPL tõ file Excel, F5: Copy dßng hµng, "
                                   "F8: Xãa mét dßng hµng"));
    QWidget *f = m_frame2;
    DataGrid *grid = addGoodsGrid(f, goodsColumns());
    auto *tools = new QHBoxLayout;
    tools->addWidget(GridExport::exportButton(f, QStringLiteral("cmdExportExcel2"), grid));
    txtHeSoDoiCIF = addLine(f, QStringLiteral("txtHeSoDoiCIF"));
    txtHeSoDoiCIF->setReadOnly(true);
    m_useOwnFactor
        = Controls::checkBox(f, QStringLiteral("chkUseHeSoCIFDN"), QStringLiteral("Dïng hÖ sè cña DN"));
    txtHeSoDoiCIFDN = addNumber(f, QStringLiteral("txtHeSoDoiCIFDN"), 9);
    txtHeSoDoiCIFDN->setVisible(false);
    m_useFactorI = Controls::checkBox(f, QStringLiteral("chkUseHeSoI"), QStringLiteral("Dïng hÖ sè I"));
    txtTongLuong = addLine(f, QStringLiteral("txtTongLuong"));
    txtTongLuong->setReadOnly(true);
    VnText::setToolTip(txtTongLuong, QStringLiteral("Tæng l­îng trªn tê khai"));
    // The choices keep their whole captions: the totals' boxes give way first.
    for (QWidget *w : {static_cast<QWidget *>(m_useOwnFactor), static_cast<QWidget *>(m_useFactorI)}) {
        w->setSizePolicy(QSizePolicy::Minimum, w->sizePolicy().verticalPolicy());
    }
    tools->addWidget(Controls::label(f, QStringLiteral("HÖ sè ®æi gi¸ CIF")));
    tools->addWidget(txtHeSoDoiCIF);
    tools->addWidget(m_useOwnFactor);
    tools->addWidget(txtHeSoDoiCIFDN);
    tools->addWidget(m_useFactorI);
    tools->addStretch();
    tools->addWidget(Controls::label(f, QStringLiteral("Tæng tiÒn thuÕ:")));
    tools->addWidget(txtTongTienThue = addNumber(f, QStringLiteral("txtTongTienThue"), 2));
    tools->addWidget(Controls::label(f, QStringLiteral("VN§")));
    tools->addWidget(txtTongLuong);
    auto *frameLayout = new QVBoxLayout(m_frame2);
    frameLayout->addLayout(tools);
    frameLayout->addWidget(grid, 1);

    auto *fees = new QHBoxLayout;
    const auto feeBox = [this, page, fees](const char *caption, const char *name, const char *tip) {
        if (caption) {
            fees->addWidget(Controls::label(page, tcvn(caption)));
        }
        QLineEdit *box = addLine(page, tcvn(name));
        if (tip) {
            VnText::setToolTip(box, tcvn(tip));
        }
        fees->addWidget(box);
        return box;
    };
    txtPhiVC = feeBox("Ph\xdd VC:", "txtPhiVC", "Ph\xdd v\xcbn chuy\xd3n");
    txtPhiBH = feeBox("Ph\xdd BH:", "txtPhiBH", "Ph\xdd b\xb6o hi\xd3m");
    txtTEN_PHI_KHAC = feeBox("Ph\xdd kh\xb8"
                             "c:",
                             "txtTEN_PHI_KHAC",
                             "T\xaan ph\xdd kh\xb8"
                             "c");
    txtPHI_KHAC = feeBox(nullptr, "txtPHI_KHAC",
                         "Gi\xb8 tr\xde ph\xdd kh\xb8"
                         "c");
    txtTongTGKB = feeBox("T\xe6ng TGNT:", "txtTongTGKB", nullptr);
    txtTongTGKB->setReadOnly(true);
    txtTongTGTT = feeBox("T\xe6ng TGTT:", "txtTongTGTT", nullptr);
    txtTongTGTT->setReadOnly(true);
    cmdInHang = addButton(page, QStringLiteral("cmdInHang"), QStringLiteral("In ..."));
    VnText::setToolTip(cmdInHang, QStringLiteral("In danh s¸ch hµng ra EXCEL"));
    fees->addWidget(cmdInHang);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_frame2, 1);
    layout->addLayout(fees);
    return page;
}

QWidget *frmToKhaiNhap::buildResultPage()
{
    return DeclarationFormWindow::buildResultPage({
        {&cmdEdit, "cmdEdit",
         "S\xf6"
         "a t\xea khai"},
        {&cmdInCV, "cmdInCV", "In c\xabng v\xa8n"},
        {&cmdCTGoc, "cmdCTGoc",
         "Ch\xf8ng t\xf5 g\xe8"
         "c"},
        {&cmdThanhLy, "cmdThanhLy", "Tham gia thanh l\xfd"},
        {&cmdXemTon, "cmdXemTon", "Xem t\xe5n"},
        {&cmdReset, "cmdReset", "Copy"},
    });
}

void frmToKhaiNhap::connectEvents()
{
    // Boxes whose change marks the declaration changed.
    connectSharedEvents({txtMA_LH,     txtMa_HQ,     txtNUOC_XK,  txtMa_CK,          txtMA_NT,
                         txtMA_DVKT,   txtMA_DVUT,   txtSO_HD,    txtSO_HDTM,        txtVAN_DON,
                         txtMA_DV,     txtDV_DT,     txtDV_DT_L2, txtTEN_DVKT,       txtTEN_DVUT,
                         txtTENCH,     txtSO_GP,     txtTen_PTVT, txtCANGNN,         txtTenDKGH,
                         txtTYGIA_USD, txtGIAYTO,    txtSO_KIEN,  txtSO_CONTAINER20, txtSO_CONTAINER40,
                         txtSoHSTK,    txtSO_PLTK,   txtPhiVC,    txtPhiBH,          txtTEN_PHI_KHAC,
                         txtPHI_KHAC,  txtTEN_DV_L1, txtTYGIA_VND});
    // The transport list is the import's own: choosing in it is a change.
    connect(cmbPTVT, QOverload<int>::of(&QComboBox::activated), this, [this] { objForm->DataChange(); });
    connect(txtTYGIA_VND, &QLineEdit::textChanged, this, [this] { objForm->TYGIA_VND_Change(); });
    connect(m_useOwnFactor, &QCheckBox::clicked, this, [this] { objForm->chkUseHeSoCIFDN_Click(); });
    connect(m_useFactorI, &QCheckBox::clicked, this, [this] { objForm->chkUseHeSoI_Click(); });
    grdHangKB()->installEventFilter(this);
}

void frmToKhaiNhap::goodsCodeEntered(const QVariant &code)
{
    objForm->DrdNPL_Close(code);
}

void frmToKhaiNhap::goodsCellAccepted(int column)
{
    objForm->TinhGiaTriHang(column);
}

bool frmToKhaiNhap::eventFilter(QObject *watched, QEvent *event)
{
    // the factor of the header's delivery term and transport mode, each time the goods are entered
    if (watched == grdHangKB() && event->type() == QEvent::FocusIn) {
        // Not again while the check runs, nor for a late event once the focus has moved on, nor
        // when the focus only comes back with the window (after a message or another window).
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (!m_checkingFactor && grdHangKB()->hasFocus() && reason != Qt::ActiveWindowFocusReason
            && reason != Qt::PopupFocusReason) {
            m_checkingFactor = true;
            objForm->AutoGetHSCIF();
            m_checkingFactor = false;
        }
    }
    return DeclarationFormWindow::eventFilter(watched, event);
}

const QSet<QString> &frmToKhaiNhap::enterMovesOn() const
{
    // Enter moves on through the header as Tab does.
    static const QSet<QString> names{QStringLiteral("chkLHSXXK"),         QStringLiteral("cmbLHINHMD"),
                                     QStringLiteral("cmbPTVT"),           QStringLiteral("cmbSCUAKHAU"),
                                     QStringLiteral("cmbSDKGH"),          QStringLiteral("cmbSNGTE"),
                                     QStringLiteral("cmbSNUOC"),          QStringLiteral("cmbSPTTT"),
                                     QStringLiteral("cmdChungTuDetail"),  QStringLiteral("Text72"),
                                     QStringLiteral("txtCANGNN"),         QStringLiteral("txtGIAYTO"),
                                     QStringLiteral("txtMa_CK"),          QStringLiteral("txtMA_DVKT"),
                                     QStringLiteral("txtMA_DVUT"),        QStringLiteral("txtMA_LH"),
                                     QStringLiteral("txtMA_NT"),          QStringLiteral("txtNUOC_XK"),
                                     QStringLiteral("txtSO_CONTAINER20"), QStringLiteral("txtSO_CONTAINER40"),
                                     QStringLiteral("txtSO_GP"),          QStringLiteral("txtSO_HD"),
                                     QStringLiteral("txtSO_HDTM"),        QStringLiteral("txtSO_KIEN"),
                                     QStringLiteral("txtTEN_DVKT"),       QStringLiteral("txtTEN_DVUT"),
                                     QStringLiteral("txtTen_PTVT"),       QStringLiteral("txtTenDKGH"),
                                     QStringLiteral("txtTYGIA_USD"),      QStringLiteral("txtTYGIA_VND"),
                                     QStringLiteral("txtVAN_DON"),        QStringLiteral("txtNGAY_GP"),
                                     QStringLiteral("txtNGAY_HHGP"),      QStringLiteral("txtNGAY_HD"),
                                     QStringLiteral("txtNGAY_HHHD"),      QStringLiteral("txtNGAY_HDTM"),
                                     QStringLiteral("txtNGAYDEN"),        QStringLiteral("txtNGAY_VANDON"),
                                     QStringLiteral("txtTR_LUONG_Gross"), QStringLiteral("txtTR_LUONG_Net")};
    return names;
}

void frmToKhaiNhap::gridKeyOwn(QKeyEvent *event)
{
    clsToKhaiNhapForm &c = objForm.get();
    switch (event->key()) {
    case Qt::Key_F9:
        event->accept();
        c.ChonNPL();
        return;
    case Qt::Key_F12:
        event->accept();
        c.HangListDetail();
        return;
    default:
        return;
    }
}
