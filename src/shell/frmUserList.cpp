#include "frmUserList.h"

#include "common/Function.h"
#include "common/Grid2EXCEL.h"
#include "platform/forms/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmUserList::frmUserList(QWidget *parent)
    : FormBase(parent)
    , m_grdUser(new DataGrid(this))
{
    setMdiChild(true);
    VnText::setWindowTitle(this, QStringLiteral("Danh s¸ch ng­êi sö dông"));
    m_grdUser->setObjectName(QStringLiteral("grdUser"));
    m_grdUser->setColumns({
        GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
        GridColumn{
            .caption = QStringLiteral("Hä tªn"), .dataField = QStringLiteral("FullName"), .width = 220},
        GridColumn{
            .caption = QStringLiteral("Tªn truy cËp"), .dataField = QStringLiteral("userName"), .width = 140},
        GridColumn{.caption = QStringLiteral("QuyÒn h¹n"), .dataField = QStringLiteral("Leve"), .width = 80},
    });
    m_grdUser->setAllowUpdate(false);
    m_grdUser->setFetchCallback([this](int bookmark, int column) {
        QVariant value;
        objForm->UbcFetch(bookmark, column, value);
        return value;
    });
    m_grdUser->setRowStyleCallback(
        [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });

    auto *cmdExportExcel2
        = Controls::button(this, QStringLiteral("cmdExportExcel2"), QStringLiteral("XuÊt Excel"));
    auto *cmdAddNew = Controls::button(this, QStringLiteral("cmdAddNew"), QStringLiteral("Thªm míi"));
    auto *cmDDetail = Controls::button(this, QStringLiteral("cmDDetail"), QStringLiteral("Chi tiÕt"));
    auto *cmdDong = Controls::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ãng"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdExportExcel2);
    buttons->addStretch();
    buttons->addWidget(cmdAddNew);
    buttons->addWidget(cmDDetail);
    buttons->addWidget(cmdDong);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grdUser, 1);
    layout->addLayout(buttons);
    resize(560, 380);

    connect(cmdExportExcel2, &QPushButton::clicked, this, [this] { Grid2EXCEL(*m_grdUser); });
    connect(cmdAddNew, &QPushButton::clicked, this, [this] { objForm->AddNew(); });
    connect(cmDDetail, &QPushButton::clicked, this, [this] { objForm->Detail(); });
    connect(m_grdUser, &DataGrid::rowActivated, this, [this] { objForm->Detail(); });
    connect(cmdDong, &QPushButton::clicked, this, [this] { objForm->CloseForm(); });
}

frmUserList::~frmUserList() = default;

void frmUserList::loadForm()
{
    objForm->LoadForm();
}

void frmUserList::activateForm()
{
    objForm->InitForm();
}
