#include "frmToKhaiNhap.h"

#include "ImportDeclarationLinks.h"
#include "ImportDeclarationValues.h"
#include "common/Function.h"
#include "common/Global.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/GrowingTextBox.h"
#include "platform/forms/NumberInput.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/grid/DataGrid.h"
#include "platform/text/VnText.h"
#include "shell/MainMenu.h"
#include "shell/ShellForms.h"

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
#include <QSet>
#include <QFrame>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int codeColumn = 1;
constexpr int originColumn = 4;
constexpr int unitColumn = 6;

QList<GridColumn> goodsColumns()
{
    const auto bound = [](const char *caption, const char *field, int width) {
        return GridColumn{
            .caption = QString::fromLatin1(caption), .dataField = QString::fromLatin1(field), .width = width};
    };
    QList<GridColumn> columns{
        GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
        GridColumn{.caption = QStringLiteral("M· hµng"),
                   .dataField = QStringLiteral("MA_NPL_SP"),
                   .width = 100,
                   .editor = GridColumn::Editor::ValueList,
                   .translate = false},
        GridColumn{
            .caption = QStringLiteral("Tªn hµng"), .dataField = QStringLiteral("TEN_HANG"), .width = 200},
        bound("M\xb7 HS", "MA_HANGKB", 80),
        GridColumn{.caption = QStringLiteral("XuÊt xø"),
                   .dataField = QStringLiteral("NUOC_XX"),
                   .width = 110,
                   .editor = GridColumn::Editor::ValueList},
        GridColumn{.caption = QStringLiteral("L­îng"), .dataField = QStringLiteral("LUONG"), .width = 80},
        GridColumn{.caption = QStringLiteral("§¬n vÞ tÝnh"),
                   .dataField = QStringLiteral("MA_DVT"),
                   .width = 90,
                   .editor = GridColumn::Editor::ValueList},
        GridColumn{
            .caption = QStringLiteral("§¬n gi¸ NT"), .dataField = QStringLiteral("DGIA_KB"), .width = 90},
        GridColumn{
            .caption = QStringLiteral("TrÞ gi¸ NT"), .dataField = QStringLiteral("TRIGIA_KB"), .width = 100},
        GridColumn{.caption = QStringLiteral("TrÞ gi¸ TT (VN§)"),
                   .dataField = QStringLiteral("TRIGIA_TT"),
                   .width = 110,
                   .format = QStringLiteral("#,##0")},
        GridColumn{.caption = QStringLiteral("TS NK"), .dataField = QStringLiteral("TS_XNK"), .width = 60},
        GridColumn{.caption = QStringLiteral("TiÒn thuÕ NK"),
                   .dataField = QStringLiteral("THUE_XNK"),
                   .width = 100,
                   .format = QStringLiteral("#,##0.##")},
        GridColumn{.caption = QStringLiteral("TS TT§B"), .dataField = QStringLiteral("TS_TTDB"), .width = 60},
        GridColumn{.caption = QStringLiteral("TiÒn thuÕ TT§B"),
                   .dataField = QStringLiteral("THUE_TTDB"),
                   .width = 100,
                   .format = QStringLiteral("#,##0.##")},
        GridColumn{.caption = QStringLiteral(" VAT "), .dataField = QStringLiteral("TS_VAT"), .width = 60},
        GridColumn{.caption = QStringLiteral("TiÒn thuÕ VAT"),
                   .dataField = QStringLiteral("THUE_VAT"),
                   .width = 100,
                   .format = QStringLiteral("#,##0.##")},
        GridColumn{
            .caption = QStringLiteral("Thu kh¸c "), .dataField = QStringLiteral("TYLE_THUKHAC"), .width = 60},
        GridColumn{.caption = QStringLiteral("TiÒn thu kh¸c"),
                   .dataField = QStringLiteral("TRIGIA_THUKHAC"),
                   .width = 100,
                   .format = QStringLiteral("#,##0.##")},
        GridColumn{.caption = QStringLiteral("MiÔn thuÕ"),
                   .dataField = QStringLiteral("MIENTHUE"),
                   .visible = false,
                   .editor = GridColumn::Editor::ValueList,
                   .valueItems = {{-1, QStringLiteral("0")}, {1, QStringLiteral("1")}}},
        GridColumn{.caption = QStringLiteral("Tªn hµng tiÕng Anh"),
                   .dataField = QStringLiteral("TEN_HANG_E"),
                   .width = 160},
        GridColumn{
            .caption = QStringLiteral("Ghi chó"), .dataField = QStringLiteral("GHI_CHU"), .width = 120},
        GridColumn{.caption = QStringLiteral("L­îng theo YARD"),
                   .dataField = QStringLiteral("LUONG_Y"),
                   .width = 90},
        GridColumn{.caption = QStringLiteral("Khæ"), .dataField = QStringLiteral("KHO_Y"), .width = 60},
        GridColumn{.caption = QStringLiteral("TrÞ gi¸ theo YARD"),
                   .dataField = QStringLiteral("TRI_GIA_Y"),
                   .width = 100},
    };
    return columns;
}

struct TypeButton
{
    const char *name;
    const char *caption;
    const char *code;
};

constexpr TypeButton kTypeButtons[] = {
    {"chkLHKD", "KD", "NKD01"},   {"chkLHDT", "\xa7T", "NDT01"},
    {"chkLHGC", "GC", "NGC01"},   {"chkLHSXXK", "SXXK", "NSX01"},
    {"chkLHNTX", "NTX", "NTA01"}, {"chkLHTN", "TN", "NTA02"},
    {"chkKhac", "", ""},
};

QString tcvn(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

frmToKhaiNhap::frmToKhaiNhap(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmToKhaiNhap"));
    setMdiChild(true);
    setKeyPreview(true);
    VnText::setWindowTitle(this, QStringLiteral("Tê khai nhËp khÈu"));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTabTKN"));
    // The long header page scrolls, so the window fits the main window on a small screen.
    auto *headerArea = new QScrollArea;
    headerArea->setFrameShape(QFrame::NoFrame);
    headerArea->setWidgetResizable(true);
    headerArea->setWidget(buildHeaderPage());
    VnText::addTab(m_tabs, headerArea, QStringLiteral("Th«ng tin chung cña tê khai"));
    VnText::addTab(m_tabs, buildGoodsPage(), QStringLiteral("Danh s¸ch hµng khai b¸o"));
    VnText::addTab(m_tabs, buildResultPage(), QStringLiteral("KÕt qu¶ xö lý tê khai"));

    auto *buttons = new QHBoxLayout;
    const std::pair<const char *, const char *> bottom[] = {
        {"cmdXNKB", "X&NKB"},     {"cmdHuyKB", "&Hu\xfb KB"}, {"cmdKhaiBao", "&Khai b\xb8o"},
        {"cmdExcel", "->Excel"},  {"cmdINPL", "In PL"},       {"cmdINTK", "&In TK 15"},
        {"inTKTT79", "In TK 79"}, {"cmdTKMoi", "TK &M\xedi"}, {"cmdTimTK", "&T\xd7m TK"},
        {"cmdGhi", "&Ghi"},       {"cmdXoa", "&Xo\xb8"},      {"cmDDong", "\xa7\xe3ng"},
    };
    for (const auto &[name, caption] : bottom) {
        buttons->addWidget(addButton(this, tcvn(name), tcvn(caption)));
    }
    VnText::setToolTip(button(QStringLiteral("cmdExcel")),
                       QStringLiteral("Export tê khai ra EXCEL; F2 ®Ó import tê khai tõ EXCEL"));
    VnText::setToolTip(button(QStringLiteral("cmdINTK")),
                       QStringLiteral("In tê khai theo TT 15/2012/TT-BTC"));

    auto *main = new QVBoxLayout(this);
    main->addWidget(m_tabs, 1);
    main->addLayout(buttons);
    resize(1000, 680);
    connectEvents();
}

frmToKhaiNhap::~frmToKhaiNhap() = default;

QLineEdit *frmToKhaiNhap::addLine(QWidget *parent, const QString &name, int maxLength)
{
    QLineEdit *edit = ShellForms::lineEdit(parent, name);
    if (maxLength > 0) {
        edit->setMaxLength(maxLength);
    }
    m_texts.insert(name, edit);
    return edit;
}

QWidget *frmToKhaiNhap::addGrowing(QWidget *parent, const QString &name, int maxLength)
{
    auto *box = new GrowingTextBox(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    m_texts.insert(name, box);
    return box->place();
}

DateInput *frmToKhaiNhap::addDate(QWidget *parent, const QString &name)
{
    auto *date = new DateInput(parent);
    date->setObjectName(name);
    m_dates.insert(name, date);
    return date;
}

NumberInput *frmToKhaiNhap::addNumber(QWidget *parent, const QString &name, int decimals)
{
    auto *number = new NumberInput(parent);
    number->setObjectName(name);
    number->setDecimals(decimals);
    m_numbers.insert(name, number);
    return number;
}

ComboList *frmToKhaiNhap::addList(QWidget *parent, const QString &name, int columns)
{
    auto *list = new ComboList(parent);
    list->setObjectName(name);
    list->setMinimumWidth(140);
    // The code (second column, or the only one) is what the controller reads.
    list->setBoundColumn(columns > 1 ? 1 : 0);
    m_lists.insert(name, list);
    return list;
}

QPushButton *frmToKhaiNhap::addButton(QWidget *parent, const QString &name, const QString &caption)
{
    QPushButton *b = ShellForms::button(parent, name, caption);
    m_buttons.insert(name, b);
    return b;
}

QWidget *frmToKhaiNhap::buildHeaderPage()
{
    auto *page = new QWidget(m_tabs);
    m_frame1 = new QGroupBox(page);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    QWidget *f = m_frame1;
    auto *grid = new QGridLayout(m_frame1);
    int row = 0;
    const auto label = [f](const char *caption) { return ShellForms::label(f, tcvn(caption)); };
    const auto line = [&grid, &row](QLabel *caption, std::initializer_list<QWidget *> widgets) {
        grid->addWidget(caption, row, 0);
        auto *h = new QHBoxLayout;
        for (QWidget *w : widgets) {
            h->addWidget(w);
        }
        grid->addLayout(h, row, 1);
        ++row;
    };

    // Office strip
    ComboList *office = addList(f, QStringLiteral("cmbChiCucHQ"), 2);
    office->setEnabled(false);
    QLineEdit *officeCode = addLine(f, QStringLiteral("txtMa_HQ"), 6);
    officeCode->setReadOnly(true);
    QLineEdit *number = addLine(f, QStringLiteral("txtSoTK"));
    number->setReadOnly(true);
    QLineEdit *sequence = addLine(f, QStringLiteral("txtSoTT"));
    sequence->setReadOnly(true);
    QLineEdit *receipt = addLine(f, QStringLiteral("txt_SoTN"));
    receipt->setReadOnly(true);
    QLineEdit *dossier = addLine(f, QStringLiteral("txtSoHSTK"), 50);
    VnText::setToolTip(dossier, QStringLiteral("Sè chøng tõ néi bé"));
    QLineEdit *annex = addLine(f, QStringLiteral("txtSO_PLTK"), 4);
    VnText::setToolTip(annex, QStringLiteral("Sè phô lôc tê khai"));
    m_stateLabel = ShellForms::label(f, QStringLiteral("NhËp míi"), QStringLiteral("labTrangThai"));
    line(label("Chi c\xf4"
               "c H\xb6i quan: (M\xb7)"),
         {office, officeCode, label("S\xe8 TK:"), number, addDate(f, QStringLiteral("txtNgay_DK")),
          label("STT:"), sequence, label("SPLTK:"), annex});
    line(label("Tr\xb9ng th\xb8i :"),
         {m_stateLabel, label("S\xe8 TN:"), receipt, addDate(f, QStringLiteral("txt_NgayTN")),
          addButton(f, QStringLiteral("cmdInPTN"), QStringLiteral("In")), dossier});

    // Parties
    QLineEdit *importer = addLine(f, QStringLiteral("txtMA_DV"), 14);
    importer->setReadOnly(true);
    auto *importerName = new QPlainTextEdit(f);
    importerName->setObjectName(QStringLiteral("txtTEN_DV_L1"));
    importerName->setMaximumHeight(60);
    m_texts.insert(importerName->objectName(), importerName);
    line(label("1.Ng\xad\xeai nh\xcbp kh\xc8u"),
         {importer, importerName, label("Ng\xad\xeai nh\xcbn:"), addLine(f, QStringLiteral("txtTENCH"), 30)});
    auto *exporterName = new QPlainTextEdit(f);
    exporterName->setObjectName(QStringLiteral("txtDV_DT"));
    exporterName->setMaximumHeight(60);
    m_texts.insert(exporterName->objectName(), exporterName);
    QPushButton *partner = addButton(f, QStringLiteral("cmdAddDT"), QStringLiteral("..."));
    VnText::setToolTip(partner, QStringLiteral("Chän ng­êi xuÊt khÈu tõ danh môc"));
    line(label("2.Ng\xad\xeai xu\xcat kh\xc8u"),
         {addLine(f, QStringLiteral("txtDV_DT_L2"), 14), partner, exporterName});
    line(label("3.Ng\xad\xeai u\xfb th\xb8"
               "c"),
         {addLine(f, QStringLiteral("txtMA_DVUT"), 14), addLine(f, QStringLiteral("txtTEN_DVUT"), 254)});
    line(label("4.\xa7\xb9i l\xfd l\xb5m th\xf1 t\xf4"
               "c h\xb6i quan"),
         {addLine(f, QStringLiteral("txtMA_DVKT"), 14), addLine(f, QStringLiteral("txtTEN_DVKT"), 254)});

    // Declaration type
    auto *types = new QButtonGroup(f);
    QList<QWidget *> typeWidgets;
    for (const TypeButton &t : kTypeButtons) {
        QRadioButton *b = ShellForms::option(f, tcvn(t.name), tcvn(t.caption));
        types->addButton(b);
        m_types.insert(tcvn(t.name), b);
        typeWidgets.append(b);
    }
    auto *typeRow = new QHBoxLayout;
    for (QWidget *w : typeWidgets) {
        typeRow->addWidget(w);
    }
    typeRow->addWidget(addLine(f, QStringLiteral("txtMA_LH"), 6));
    typeRow->addWidget(addList(f, QStringLiteral("cmbLHINHMD"), 2), 1);
    grid->addWidget(label("5.Lo\xb9i h\xd7nh"), row, 0);
    grid->addLayout(typeRow, row++, 1);

    line(label("6.Gi\xcay ph\xd0p (n\xd5u c\xe3)"),
         {addLine(f, QStringLiteral("txtSO_GP"), 100), addDate(f, QStringLiteral("txtNGAY_GP")),
          label("Ng\xb5y h\xd5t h\xb9n:"), addDate(f, QStringLiteral("txtNGAY_HHGP"))});
    line(label("7.H\xee"
               "p \xae\xe5ng"),
         {addGrowing(f, QStringLiteral("txtSO_HD"), 50), addDate(f, QStringLiteral("txtNGAY_HD")),
          addDate(f, QStringLiteral("txtNGAY_HHHD"))});
    line(label("8.Ho\xb8 \xae\xacn th\xad\xacng m\xb9i"),
         {addGrowing(f, QStringLiteral("txtSO_HDTM"), 30), addDate(f, QStringLiteral("txtNGAY_HDTM"))});
    line(label("9.Ph\xad\xacng ti\xd6n v\xcbn t\xb6i"),
         {label("Lo\xb9i:"), addList(f, QStringLiteral("cmbPTVT"), 2), label("T\xaan:"),
          addLine(f, QStringLiteral("txtTen_PTVT"), 20), label("Ng\xb5y \xae\xd5n:"),
          addDate(f, QStringLiteral("txtNGAYDEN"))});
    line(label("10.V\xcbn t\xb6i \xae\xacn"),
         {addGrowing(f, QStringLiteral("txtVAN_DON"), 200), addDate(f, QStringLiteral("txtNGAY_VANDON"))});
    line(label("11.N\xad\xed"
               "c xu\xcat kh\xc8u:"),
         {addLine(f, QStringLiteral("txtNUOC_XK"), 2), addList(f, QStringLiteral("cmbSNUOC"), 2)});
    m_text72 = ShellForms::lineEdit(f, QStringLiteral("Text72"));
    m_text72->setMaxLength(4);
    // Nothing fills or reads it: shown, never typed into.
    m_text72->setEnabled(false);
    line(label("12.C\xb6ng,\xae\xde"
               "a \xae"
               "i\xd3m x\xd5p h\xb5ng:"),
         {m_text72, addLine(f, QStringLiteral("txtCANGNN"), 40)});
    line(label("13.C\xb6ng,\xae\xde"
               "a \xae"
               "i\xd3m d\xec h\xb5ng:"),
         {addLine(f, QStringLiteral("txtMa_CK"), 4), addList(f, QStringLiteral("cmbSCUAKHAU"), 2)});
    QLineEdit *place = addLine(f, QStringLiteral("txtTenDKGH"), 50);
    VnText::setToolTip(place, QStringLiteral("N¬i giao hµng"));
    line(label("14.\xa7i\xd2u ki\xd6n giao h\xb5ng:"), {addList(f, QStringLiteral("cmbSDKGH"), 1), place});
    line(label("15.\xa7\xe5ng ti\xd2n thanh to\xb8n:"),
         {addLine(f, QStringLiteral("txtMA_NT")), addList(f, QStringLiteral("cmbSNGTE"), 2),
          label("T\xfb gi\xb8 t\xddnh thu\xd5:"), addLine(f, QStringLiteral("txtTYGIA_VND"))});
    line(label("16.Ph\xad\xacng th\xf8"
               "c thanh to\xb8n:"),
         {addList(f, QStringLiteral("cmbSPTTT"), 1), label("T\xfb gi\xb8 USD"),
          addLine(f, QStringLiteral("txtTYGIA_USD"))});

    NumberInput *gross = addNumber(f, QStringLiteral("txtTR_LUONG_Gross"), 3);
    NumberInput *net = addNumber(f, QStringLiteral("txtTR_LUONG_Net"), 3);
    line(label("CT k\xccm theo: "),
         {addLine(f, QStringLiteral("txtGIAYTO"), 40),
          addButton(f, QStringLiteral("cmdChungTuDetail"), QStringLiteral("...")), label("S\xe8 ki\xd6n:"),
          addLine(f, QStringLiteral("txtSO_KIEN"), 8), label("Tr\xe4ng l\xad\xeeng(kg):"), gross, net,
          label("Con20:"), addLine(f, QStringLiteral("txtSO_CONTAINER20"), 8), label("Con40:"),
          addLine(f, QStringLiteral("txtSO_CONTAINER40"), 8)});

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_frame1);
    layout->addStretch();
    return page;
}

QWidget *frmToKhaiNhap::buildGoodsPage()
{
    auto *page = new QWidget(m_tabs);
    m_frame2 = new QGroupBox(page);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    VnText::setText(m_frame2,
                    QStringLiteral("F9:Chän NPL F6:NhËp danh s¸ch NPL tõ file Excel, F5: Copy dßng hµng, "
                                   "F8: Xãa mét dßng hµng"));
    QWidget *f = m_frame2;
    m_grid = new DataGrid(f);
    m_grid->setObjectName(QStringLiteral("grdHangKB"));
    m_grid->setColumns(goodsColumns());
    m_grid->setAllowAddNew(true);
    m_grid->setRowStyleCallback([](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    auto *tools = new QHBoxLayout;
    tools->addWidget(ShellForms::exportButton(f, QStringLiteral("cmdExportExcel2"), m_grid));
    QLineEdit *factor = addLine(f, QStringLiteral("txtHeSoDoiCIF"));
    factor->setReadOnly(true);
    m_useOwnFactor
        = ShellForms::checkBox(f, QStringLiteral("chkUseHeSoCIFDN"), QStringLiteral("Dïng hÖ sè cña DN"));
    NumberInput *ownFactor = addNumber(f, QStringLiteral("txtHeSoDoiCIFDN"), 9);
    ownFactor->setVisible(false);
    m_useFactorI = ShellForms::checkBox(f, QStringLiteral("chkUseHeSoI"), QStringLiteral("Dïng hÖ sè I"));
    QLineEdit *quantity = addLine(f, QStringLiteral("txtTongLuong"));
    quantity->setReadOnly(true);
    VnText::setToolTip(quantity, QStringLiteral("Tæng l­îng trªn tê khai"));
    tools->addWidget(ShellForms::label(f, QStringLiteral("HÖ sè ®æi gi¸ CIF")));
    tools->addWidget(factor);
    tools->addWidget(m_useOwnFactor);
    tools->addWidget(ownFactor);
    tools->addWidget(m_useFactorI);
    tools->addStretch();
    tools->addWidget(ShellForms::label(f, QStringLiteral("Tæng tiÒn thuÕ:")));
    tools->addWidget(addNumber(f, QStringLiteral("txtTongTienThue"), 2));
    tools->addWidget(ShellForms::label(f, QStringLiteral("VN§")));
    tools->addWidget(quantity);
    auto *frameLayout = new QVBoxLayout(m_frame2);
    frameLayout->addLayout(tools);
    frameLayout->addWidget(m_grid, 1);

    auto *fees = new QHBoxLayout;
    const auto feeBox = [this, page, fees](const char *caption, const char *name, const char *tip) {
        if (caption) {
            fees->addWidget(ShellForms::label(page, tcvn(caption)));
        }
        QLineEdit *box = addLine(page, tcvn(name));
        if (tip) {
            VnText::setToolTip(box, tcvn(tip));
        }
        fees->addWidget(box);
        return box;
    };
    feeBox("Ph\xdd VC:", "txtPhiVC", "Ph\xdd v\xcbn chuy\xd3n");
    feeBox("Ph\xdd BH:", "txtPhiBH", "Ph\xdd b\xb6o hi\xd3m");
    feeBox("Ph\xdd kh\xb8"
           "c:",
           "txtTEN_PHI_KHAC",
           "T\xaan ph\xdd kh\xb8"
           "c");
    feeBox(nullptr, "txtPHI_KHAC",
           "Gi\xb8 tr\xde ph\xdd kh\xb8"
           "c");
    feeBox("T\xe6ng TGNT:", "txtTongTGKB", nullptr)->setReadOnly(true);
    feeBox("T\xe6ng TGTT:", "txtTongTGTT", nullptr)->setReadOnly(true);
    QPushButton *printGoods = addButton(page, QStringLiteral("cmdInHang"), QStringLiteral("In ..."));
    VnText::setToolTip(printGoods, QStringLiteral("In danh s¸ch hµng ra EXCEL"));
    fees->addWidget(printGoods);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_frame2, 1);
    layout->addLayout(fees);
    return page;
}

QWidget *frmToKhaiNhap::buildResultPage()
{
    auto *page = new QWidget(m_tabs);
    QLineEdit *state = addLine(page, QStringLiteral("txtTTTKstring"));
    state->setReadOnly(true);
    auto *layout = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    top->addWidget(ShellForms::label(page, QStringLiteral("Tr¹ng th¸i hiÖn t¹i cña tê khai:")));
    top->addWidget(state, 1);
    layout->addLayout(top);
    const std::pair<const char *, const char *> steps[] = {
        {"cmdXuLyKhaiDienTu", "1.Khai b\xb8o \xae"
                              "i\xd6n t\xf6"},
        {"cmdXuLyDangKy", "2.\xa7\xa8ng k\xfd"},
        {"cmdKiemHoa", "3.Ki\xd3m ho\xb8 "},
        {"cmdTinhThue", "4.T\xddnh thu\xd5 sau ki\xd3m ho\xb8"},
        {"cmDDieuChinhThue", "5.\xa7i\xd2u ch\xddnh thu\xd5"},
        {"cmdHuyToKhai", "6.Hu\xfb t\xea khai"},
        {"cmdNhapToKhaiTuHeThongKhac", "7. Nh\xcbp t\xea khai t\xf5 h\xd6 th\xe8ng kh\xb8"
                                       "c"},
    };
    auto *grid = new QGridLayout;
    int row = 0;
    for (const auto &[name, caption] : steps) {
        grid->addWidget(addButton(page, tcvn(name), tcvn(caption)), row++, 0);
    }
    const std::pair<const char *, const char *> others[] = {
        {"cmdEdit", "S\xf6"
                    "a t\xea khai"},
        {"cmdInCV", "In c\xabng v\xa8n"},
        {"cmdCTGoc", "Ch\xf8ng t\xf5 g\xe8"
                     "c"},
        {"cmdThanhLy", "Tham gia thanh l\xfd"},
        {"cmdXemTon", "Xem t\xe5n"},
        {"cmdReset", "Copy"},
    };
    row = 0;
    for (const auto &[name, caption] : others) {
        grid->addWidget(addButton(page, tcvn(name), tcvn(caption)), row++, 1);
    }
    layout->addLayout(grid);
    layout->addStretch();
    return page;
}

void frmToKhaiNhap::connectEvents()
{
    // Boxes whose change marks the declaration changed.
    static const char *const changing[] = {
        "txtMA_LH",          "txtMa_HQ",     "txtNUOC_XK",   "txtMa_CK",   "txtMA_NT",   "txtMA_DVKT",
        "txtMA_DVUT",        "txtSO_HD",     "txtSO_HDTM",   "txtVAN_DON", "txtMA_DV",   "txtDV_DT",
        "txtDV_DT_L2",       "txtTEN_DVKT",  "txtTEN_DVUT",  "txtTENCH",   "txtSO_GP",   "txtTen_PTVT",
        "txtCANGNN",         "txtTenDKGH",   "txtTYGIA_USD", "txtGIAYTO",  "txtSO_KIEN", "txtSO_CONTAINER20",
        "txtSO_CONTAINER40", "txtSoHSTK",    "txtSO_PLTK",   "txtPhiVC",   "txtPhiBH",   "txtTEN_PHI_KHAC",
        "txtPHI_KHAC",       "txtTEN_DV_L1", "txtTYGIA_VND"};
    for (const char *name : changing) {
        QWidget *box = textBox(tcvn(name));
        if (auto *edit = qobject_cast<QLineEdit *>(box)) {
            connect(edit, &QLineEdit::textChanged, this, [this] { objForm->DataChange(); });
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
            connect(plain, &QPlainTextEdit::textChanged, this, [this] { objForm->DataChange(); });
        }
    }
    connect(qobject_cast<QLineEdit *>(textBox(QStringLiteral("txtTYGIA_VND"))), &QLineEdit::textChanged, this,
            [this] { objForm->TYGIA_VND_Change(); });
    for (const char *name : {"txtNGAY_GP", "txtNGAY_HHGP", "txtNGAY_HD", "txtNGAY_HHHD", "txtNGAY_HDTM",
                             "txtNGAY_VANDON", "txtNGAYDEN"}) {
        connect(dateBox(tcvn(name)), &DateInput::changed, this, [this] { objForm->DataChange(); });
    }
    for (const char *name : {"txtTR_LUONG_Gross", "txtTR_LUONG_Net", "txtHeSoDoiCIFDN"}) {
        connect(numberBox(tcvn(name)), &NumberInput::changed, this, [this] { objForm->DataChange(); });
    }
    const auto onLeave = [this](const char *name, void (clsToKhaiNhapForm::*member)()) {
        connect(qobject_cast<QLineEdit *>(textBox(tcvn(name))), &QLineEdit::editingFinished, this,
                [this, member] { (objForm.get().*member)(); });
    };
    onLeave("txtMa_HQ", &clsToKhaiNhapForm::MA_HQ_LostFocus);
    onLeave("txtMA_LH", &clsToKhaiNhapForm::MA_LH_LostFocus);
    onLeave("txtNUOC_XK", &clsToKhaiNhapForm::Nuoc_XK_LostFocus);
    onLeave("txtMa_CK", &clsToKhaiNhapForm::SCUAKHAU_LostFocus);
    onLeave("txtMA_NT", &clsToKhaiNhapForm::SNGTE_LostFocus);
    connect(qobject_cast<QLineEdit *>(textBox(QStringLiteral("txtMA_DVUT"))), &QLineEdit::editingFinished,
            this,
            [this] { objForm->partyLostFocus(QStringLiteral("txtMA_DVUT"), QStringLiteral("txtTEN_DVUT")); });
    connect(qobject_cast<QLineEdit *>(textBox(QStringLiteral("txtMA_DVKT"))), &QLineEdit::editingFinished,
            this,
            [this] { objForm->partyLostFocus(QStringLiteral("txtMA_DVKT"), QStringLiteral("txtTEN_DVKT")); });

    const auto onClose = [this](const char *name, void (clsToKhaiNhapForm::*member)(), bool change) {
        connect(list(tcvn(name)), QOverload<int>::of(&QComboBox::activated), this, [this, member, change] {
            if (member) {
                (objForm.get().*member)();
            }
            if (change) {
                objForm->DataChange();
            }
        });
    };
    onClose("cmbChiCucHQ", &clsToKhaiNhapForm::CmbSHAIQUAN_Close, false);
    onClose("cmbLHINHMD", &clsToKhaiNhapForm::CmbSLHINHMD_Close, false);
    onClose("cmbSNGTE", &clsToKhaiNhapForm::cmbSNGTE_Close, false);
    onClose("cmbSCUAKHAU", &clsToKhaiNhapForm::cmbSCUAKHAU_Close, true);
    onClose("cmbSNUOC", &clsToKhaiNhapForm::cmbSNUOC_Close, true);
    onClose("cmbPTVT", nullptr, true);
    onClose("cmbSDKGH", nullptr, true);
    onClose("cmbSPTTT", nullptr, true);

    for (const TypeButton &t : kTypeButtons) {
        if (*t.code == 0) {
            continue; // chkKhac has no click handling
        }
        const QString code = tcvn(t.code);
        connect(m_types.value(tcvn(t.name)), &QRadioButton::clicked, this,
                [this, code] { objForm->SetChkLH(code); });
    }
    connect(m_useOwnFactor, &QCheckBox::clicked, this, [this] { objForm->chkUseHeSoCIFDN_Click(); });
    connect(m_useFactorI, &QCheckBox::clicked, this, [this] { objForm->chkUseHeSoI_Click(); });

    m_grid->setFetchCallback([this](int bookmark, int column) {
        QVariant value;
        objForm->UbcFetch_HangKB(bookmark, column, value);
        return value;
    });
    m_grid->setDataErrorCallback(
        [this](int column, const Error &) { return objForm->grdHangKBError(column); });
    connect(m_grid, &DataGrid::changed, this, [this] { objForm->DataChange(); });
    connect(m_grid, &DataGrid::cellEdited, this, [this](int, int column) {
        clsToKhaiNhapForm &c = objForm.get();
        if (column == codeColumn) {
            c.DrdNPL_Close(m_grid->columnValue(codeColumn));
        }
        if (column == originColumn && c.oRsDHangMDDK && !c.oRsDHangMDDK->eof()) {
            c.NhapXuatXu(c.oRsDHangMDDK->value(QStringLiteral("NUOC_XX")).toString());
        }
        c.TinhGiaTriHang(column);
    });
    connect(m_grid, &DataGrid::keyPressed, this, [this](QKeyEvent *event) { gridKey(event); });
    m_grid->installEventFilter(this);

    const auto onClick = [this](const char *name, void (clsToKhaiNhapForm::*member)()) {
        connect(button(tcvn(name)), &QPushButton::clicked, this,
                [this, member] { (objForm.get().*member)(); });
    };
    connect(button(QStringLiteral("cmdGhi")), &QPushButton::clicked, this,
            [this] { objForm->SaveToKhaiNhap(); });
    connect(button(QStringLiteral("cmdXoa")), &QPushButton::clicked, this, [this] { objForm->XoaToKhai(); });
    onClick("cmdTKMoi", &clsToKhaiNhapForm::ToKhaiMoi);
    onClick("cmdTimTK", &clsToKhaiNhapForm::TimToKhai);
    onClick("cmDDong", &clsToKhaiNhapForm::CloseForm);
    onClick("cmdEdit", &clsToKhaiNhapForm::SuaToKhai);
    onClick("cmdThanhLy", &clsToKhaiNhapForm::ThamGiaThanhLy);
    onClick("cmdChungTuDetail", &clsToKhaiNhapForm::CTKTOpen);
    onClick("cmdCTGoc", &clsToKhaiNhapForm::AttCT);
    for (const QString &name : ImportDeclarationLinks::linkedControls()) {
        if (name == QLatin1String("cmdTimTK") || name == QLatin1String("cmdThanhLy")) {
            continue;
        }
        connect(button(name), &QPushButton::clicked, this, [this, name] { objForm->openLink(name); });
    }
}

QString frmToKhaiNhap::text(const QString &name) const
{
    const QWidget *box = textBox(name);
    return box ? VnText::text(box) : QString();
}

void frmToKhaiNhap::setText(const QString &name, const QString &tcvn3)
{
    if (QWidget *box = textBox(name)) {
        VnText::setText(box, tcvn3);
    }
}

QWidget *frmToKhaiNhap::control(const QString &name) const
{
    if (QWidget *b = m_buttons.value(name)) {
        return b;
    }
    return m_types.value(name);
}

void frmToKhaiNhap::setListColumn(int column, const QList<std::pair<QString, QString>> &items, bool translate)
{
    QList<GridValueItem> values;
    for (const auto &[code, name] : items) {
        values.append({code, translate ? name : code + QStringLiteral("  ") + name});
    }
    GridColumn c = m_grid->column(column);
    c.valueItems = values;
    m_grid->setColumn(column, c);
}

void frmToKhaiNhap::setGoodsCodes(const QList<std::pair<QString, QString>> &codes)
{
    setListColumn(codeColumn, codes, false);
}

void frmToKhaiNhap::setCountries(const QList<std::pair<QString, QString>> &countries)
{
    setListColumn(originColumn, countries, true);
}

void frmToKhaiNhap::setUnits(const QList<std::pair<QString, QString>> &units)
{
    setListColumn(unitColumn, units, true);
}

void frmToKhaiNhap::loadForm()
{
    objForm->LoadForm();
    InitSplitHangKB();
}

bool frmToKhaiNhap::eventFilter(QObject *watched, QEvent *event)
{
    // the factor of the header's delivery term and transport mode, each time the goods are entered
    if (watched == m_grid && event->type() == QEvent::FocusIn) {
        // Not again while the check runs, nor for a late event once the focus has moved on, nor
        // when the focus only comes back with the window (after a message or another window).
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (!m_checkingFactor && m_grid->hasFocus() && reason != Qt::ActiveWindowFocusReason
            && reason != Qt::PopupFocusReason) {
            m_checkingFactor = true;
            objForm->AutoGetHSCIF();
            m_checkingFactor = false;
        }
    }
    return FormBase::eventFilter(watched, event);
}

void frmToKhaiNhap::activateForm()
{
    objForm->InitForm();
}

bool frmToKhaiNhap::queryUnload()
{
    m_grid->commitPendingEdit();
    return objForm->IsPassDataChanged();
}

void frmToKhaiNhap::keyDown(QKeyEvent *event)
{
    // Enter moves on through the header as Tab does.
    static const QSet<QString> enterMovesOn{
        QStringLiteral("chkLHSXXK"),         QStringLiteral("cmbLHINHMD"),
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
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget *focused = focusWidget();
        if (focused && enterMovesOn.contains(focused->objectName())) {
            event->accept();
            focusNextChild();
        }
        return;
    }
    switch (event->key()) {
    case Qt::Key_F12:
        if (ImportDeclarationLinks::run(QStringLiteral("frmNhapToKhaiTuHeThongKhac"), objForm.get())) {
            event->accept();
        }
        return;
    case Qt::Key_F2:
        event->accept();
        ImportDeclarationLinks::run(QStringLiteral("ImportToKhai"), objForm.get());
        return;
    case Qt::Key_F1:
        ShowHelpTopic(this, 112, QStringLiteral("4ToKhaiNhap.htm"));
        return;
    default:
        return;
    }
}

void frmToKhaiNhap::InitSplitHangKB()
{
    // row number, code and name stay in view while the other columns scroll sideways
    m_grid->setFixedColumns(3);
}

bool frmToKhaiNhap::MoveSplitHangKB(QKeyEvent *event)
{
    const int column = m_grid->currentColumn();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    int target = -1;
    if ((enter || (event->key() == Qt::Key_Right && !m_grid->isEditing())) && column == 2) {
        target = 3;
    } else if (event->key() == Qt::Key_Left && !m_grid->isEditing() && column == 3) {
        target = 2;
    }
    if (target < 0) {
        return false;
    }
    event->accept();
    if (m_grid->commitPendingEdit()) {
        m_grid->setCurrentColumn(target);
    }
    return true;
}

void frmToKhaiNhap::gridKey(QKeyEvent *event)
{
    clsToKhaiNhapForm &c = objForm.get();
    if (MoveSplitHangKB(event)) {
        return;
    }
    switch (event->key()) {
    case Qt::Key_F9:
        event->accept();
        c.ChonNPL();
        return;
    case Qt::Key_F5:
        event->accept();
        c.CopyDongHang();
        return;
    case Qt::Key_F6:
        event->accept();
        if (!ImportDeclarationValues::number(text(QStringLiteral("txtTYGIA_VND")))) {
            ShellForms::notice(QStringLiteral("B¹n ch­a nhËp ty gi¸ nguyªn tÖ trªn tê khai"));
            return;
        }
        ImportDeclarationLinks::run(QStringLiteral("frmNPLTKFromEXcel"), c);
        return;
    case Qt::Key_F8:
        event->accept();
        c.DeleteOne();
        return;
    case Qt::Key_F11:
        event->accept();
        c.DeleteAll();
        return;
    case Qt::Key_F12:
        event->accept();
        c.HangListDetail();
        return;
    case Qt::Key_Insert:
        event->accept();
        c.InsertOneHangDK();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // After the VAT amount the entry goes on at the origin of the next line.
        if (m_grid->currentColumn() == 15 && c.oRsDHangMDDK) {
            event->accept();
            if (m_grid->commitPendingEdit()) {
                m_grid->setCurrentColumn(4);
                if (!c.oRsDHangMDDK->eof()) {
                    c.oRsDHangMDDK->moveNext();
                }
            }
        }
        return;
    default:
        return;
    }
}

namespace {

void newImportDeclaration(const MenuCommands::Call &)
{
    SetMouseWait();
    frmToKhaiNhap *w = Forms::instance<frmToKhaiNhap>();
    // Another declaration still open keeps its window: its unsaved changes are asked about first.
    if (w->isLoaded() && !w->objForm->IsPassDataChanged()) {
        SetMouseDefault();
        return;
    }
    if (w->isLoaded() && w->objForm->key_ToKhaiID != 0) {
        w->objForm->ToKhaiMoi();
        return;
    }
    w->objForm->key_ToKhaiID = 0;
    w->showForm();
    SetMouseDefault();
}

} // namespace

PARV_REGISTER_MENU_COMMAND(mnuDangKyMoiToKhaiNhapKhai, newImportDeclaration)
PARV_REGISTER_WINDOW(frmToKhaiNhap)
