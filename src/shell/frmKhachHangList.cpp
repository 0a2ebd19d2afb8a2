#include "frmKhachHangList.h"

#include "common/Function.h"
#include "common/Grid2EXCEL.h"
#include "platform/forms/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

frmKhachHangList::frmKhachHangList(QWidget *parent)
    : FormBase(parent)
    , m_grdKhachHang(new DataGrid(this))
{
    setMdiChild(true);
    VnText::setWindowTitle(this, QStringLiteral("Danh s¸ch kh¸ch hµng khai qua ®¹i lý "));
    m_grdKhachHang->setObjectName(QStringLiteral("grdKhachHang"));
    m_grdKhachHang->setColumns({
        GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
        GridColumn{.caption = QStringLiteral("M· DN"), .dataField = QStringLiteral("MA_DN"), .width = 120},
        GridColumn{.caption = QStringLiteral("Tªn Doanh nghiÖp"),
                   .dataField = QStringLiteral("Ten_DV"),
                   .width = 320},
    });
    // Codes and names come from the catalogue: nothing here edits them.
    m_grdKhachHang->setAllowUpdate(false);
    m_grdKhachHang->setFetchCallback([this](int bookmark, int column) {
        QVariant value;
        objForm->UbcFetch(bookmark, column, value);
        return value;
    });
    m_grdKhachHang->setRowStyleCallback(
        [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });

    auto *cmdExportExcel2 = new QToolButton(this);
    cmdExportExcel2->setObjectName(QStringLiteral("cmdExportExcel2"));
    cmdExportExcel2->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    VnText::setToolTip(cmdExportExcel2, QStringLiteral("XuÊt Excel"));
    auto *cmdGhi = Controls::button(this, QStringLiteral("cmdGhi"), QStringLiteral("Ghi"));
    m_cmdIN = Controls::button(this, QStringLiteral("cmdIN"), QStringLiteral("IN "));
    auto *cmdAddNew = Controls::button(this, QStringLiteral("cmdAddNew"), QStringLiteral("Thªm míi"));
    auto *cmDDetail = Controls::button(this, QStringLiteral("cmDDetail"), QStringLiteral("Chi tiÕt"));
    auto *cmdDong = Controls::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ãng"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {cmdGhi, m_cmdIN, cmdAddNew, cmDDetail, cmdDong}) {
        buttons->addWidget(button);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cmdExportExcel2, 0, Qt::AlignLeft);
    layout->addWidget(m_grdKhachHang, 1);
    layout->addLayout(buttons);
    resize(560, 400);

    connect(cmdExportExcel2, &QToolButton::clicked, this, [this] { Grid2EXCEL(*m_grdKhachHang); });
    connect(cmdGhi, &QPushButton::clicked, this, [this] { objForm->SaveData(); });
    connect(m_cmdIN, &QPushButton::clicked, this, [this] { objForm->BaoCao(); });
    connect(cmdAddNew, &QPushButton::clicked, this, [this] { objForm->AddNew(); });
    connect(cmDDetail, &QPushButton::clicked, this, [this] { objForm->Detail(); });
    connect(m_grdKhachHang, &DataGrid::rowActivated, this, [this] { objForm->Detail(); });
    connect(cmdDong, &QPushButton::clicked, this, [this] { objForm->CloseForm(); });
}

frmKhachHangList::~frmKhachHangList() = default;

void frmKhachHangList::loadForm()
{
    objForm->LoadForm();
}

void frmKhachHangList::activateForm()
{
    objForm->InitForm();
}
