#include "frmHS.h"

#include "common/Function.h"
#include "common/Global.h"
#include "common/Grid2EXCEL.h"
#include "platform/forms/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

DataGrid *readOnlyGrid(QWidget *parent, const QString &name, const QList<GridColumn> &columns)
{
    auto *grid = new DataGrid(parent);
    grid->setObjectName(name);
    grid->setColumns(columns);
    grid->setAllowUpdate(false);
    grid->setRowStyleCallback([](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    return grid;
}

QPlainTextEdit *descriptionBox(QWidget *parent, const QString &name, int lines)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFixedHeight(box->fontMetrics().lineSpacing() * lines + 12);
    return box;
}

// Calls `changed` when the user (or the program) puts the grid on another row, not another column.
void onRowChange(DataGrid *grid, const std::function<void()> &changed)
{
    QObject::connect(grid, &DataGrid::afterRowColumnChange, grid, [grid, changed](int previousBookmark, int) {
        if (previousBookmark != grid->currentBookmark()) {
            changed();
        }
    });
}

} // namespace

frmHS::frmHS(QWidget *parent)
    : FormBase(parent)
    , m_SSTab1(new QTabWidget(this))
    , m_txtMaHS(Controls::lineEdit(this, QStringLiteral("txtMaHS")))
    , m_txtTenHang(Controls::lineEdit(this, QStringLiteral("txtTenHang")))
    , m_cmdTim(Controls::button(this, QStringLiteral("cmdTim"), QStringLiteral("&T×m")))
    , m_txtChuongDetail(descriptionBox(this, QStringLiteral("txtChuongDetail"), 2))
    , m_txtMoTa(descriptionBox(this, QStringLiteral("txtMoTa"), 2))
    , m_cmdExportExcel2(new QToolButton(this))
    , m_cmDDong(Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("§ã&ng")))
{
    setMdiChild(true);
    setKeyPreview(true);
    VnText::setWindowTitle(this, QStringLiteral("BiÓu thuÕ nhËp khÈu "));
    m_SSTab1->setObjectName(QStringLiteral("SSTab1"));

    m_grdChuongList = readOnlyGrid(
        this, QStringLiteral("grdChuongList"),
        {
            GridColumn{
                .caption = QStringLiteral("STT"), .dataField = QStringLiteral("SoChuong"), .width = 50},
            GridColumn{
                .caption = QStringLiteral("Tªn ch­¬ng"), .dataField = QStringLiteral("MoTa"), .width = 600},
        });
    m_grdNhomList = readOnlyGrid(
        this, QStringLiteral("grdNhomList"),
        {
            GridColumn{
                .caption = QStringLiteral("Ch­¬ng"), .dataField = QStringLiteral("Chuong"), .width = 60},
            GridColumn{.caption = QStringLiteral("Nhãm"), .dataField = QStringLiteral("MaNhom"), .width = 70},
            GridColumn{
                .caption = QStringLiteral("Tªn nhãm"), .dataField = QStringLiteral("Mota"), .width = 560},
        });
    m_grdMatHangList = readOnlyGrid(
        this, QStringLiteral("grdMatHangList"),
        {
            GridColumn{.caption = QStringLiteral("Nhãm"), .dataField = QStringLiteral("Nhom"), .width = 50},
            GridColumn{.caption = QStringLiteral("PN1"), .dataField = QStringLiteral("PNhom1"), .width = 35},
            GridColumn{.caption = QStringLiteral("PN2"), .dataField = QStringLiteral("PNhom2"), .width = 35},
            GridColumn{.caption = QStringLiteral("HS"), .dataField = QStringLiteral("HS"), .width = 80},
            GridColumn{.caption = QStringLiteral("M« t¶"), .dataField = QStringLiteral("Mota"), .width = 360},
            GridColumn{
                .caption = QStringLiteral("TS"), .dataField = QStringLiteral("ThueSuatTT"), .width = 45},
            GridColumn{
                .caption = QStringLiteral("TS ®"), .dataField = QStringLiteral("ThueSuatUD"), .width = 45},
            GridColumn{
                .caption = QStringLiteral("VAT"), .dataField = QStringLiteral("ThueSuatVAT"), .width = 45},
        });

    // The search tab.
    auto *search = new QWidget(m_SSTab1);
    auto *searchLayout = new QGridLayout(search);
    searchLayout->addWidget(Controls::label(search, QStringLiteral("M· HS"), QStringLiteral("Label2")), 0, 0);
    searchLayout->addWidget(m_txtMaHS, 0, 1);
    searchLayout->addWidget(
        Controls::label(search, QStringLiteral("M« t¶ hµng hãa"), QStringLiteral("Label3")), 1, 0);
    searchLayout->addWidget(m_txtTenHang, 1, 1);
    searchLayout->addWidget(m_cmdTim, 1, 2);
    searchLayout->setRowStretch(2, 1);
    VnText::addTab(m_SSTab1, m_grdChuongList, QStringLiteral("Tra cøu theo &ch­¬ng"));
    VnText::addTab(m_SSTab1, m_grdNhomList, QStringLiteral("Chi tiÕt theo nhã&m"));
    VnText::addTab(m_SSTab1, search, QStringLiteral("T×m &kiÕm"));

    m_cmdExportExcel2->setObjectName(QStringLiteral("cmdExportExcel2"));
    m_cmdExportExcel2->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    VnText::setToolTip(m_cmdExportExcel2, QStringLiteral("XuÊt Excel"));

    auto *frame3 = new QGroupBox(this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    VnText::setText(frame3, QStringLiteral("Danh s¸ch c¸c mÆt hµng:"));
    auto *frameLayout = new QVBoxLayout(frame3);
    frameLayout->addWidget(m_cmdExportExcel2, 0, Qt::AlignLeft);
    frameLayout->addWidget(m_grdMatHangList, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_cmDDong);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_SSTab1, 2);
    layout->addWidget(m_txtChuongDetail);
    layout->addWidget(frame3, 4);
    layout->addWidget(m_txtMoTa);
    layout->addLayout(bottom);
    // 9840 by 7470 twips at least, 11325 wide at first; tall enough for a page of goods.
    setMinimumSize(656, 498);
    resize(755, 660);

    onRowChange(m_grdChuongList, [this] { objForm->ChuongChanged(); });
    onRowChange(m_grdNhomList, [this] { objForm->NhomChanged(); });
    onRowChange(m_grdMatHangList, [this] { objForm->ShowMoTaMatHang(); });
    connect(m_cmdTim, &QPushButton::clicked, this, [this] { objForm->TimMatHang(); });
    connect(m_cmdExportExcel2, &QToolButton::clicked, this, [this] { Grid2EXCEL(*m_grdMatHangList); });
    connect(m_cmDDong, &QPushButton::clicked, this, [this] { close(); });
}

frmHS::~frmHS() = default;

void frmHS::loadForm()
{
    m_txtMaHS->clear();
    m_txtTenHang->clear();
    objForm->LoadForm();
    // Only the very first opening puts the cursor into the description search.
    if (m_created) {
        m_created = false;
        m_txtTenHang->setFocus();
    }
}

void frmHS::keyDown(QKeyEvent *event)
{
    ShowHelpTopic(this, event->key() == Qt::Key_F1 ? 112 : 0, QStringLiteral("7DanhMucChuan.htm#MaHS"));
}
