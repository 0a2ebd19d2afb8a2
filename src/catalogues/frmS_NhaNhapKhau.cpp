#include "frmS_NhaNhapKhau.h"

#include "CatalogueLayout.h"

#include "common/Function.h"
#include "common/Grid2EXCEL.h"
#include "platform/forms/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

frmS_NhaNhapKhau::frmS_NhaNhapKhau(QWidget *parent)
    : FormBase(parent)
    , m_grdSNhaNhapKhau(new DataGrid(this))
    , m_txtTen(Controls::lineEdit(this, QStringLiteral("txtTen")))
    , m_cmdFind(Controls::button(this, QStringLiteral("cmdFind"), QStringLiteral("T×m &kiÕm")))
    , m_cmdSelect(Controls::button(this, QStringLiteral("cmdSelect"), QStringLiteral("&Chän")))
    , m_cmdAddnew(Controls::button(this, QStringLiteral("cmdAddnew"), QStringLiteral("&Thªm míi")))
    , m_cmdXoa(Controls::button(this, QStringLiteral("cmdXoa"), QStringLiteral("&Xo¸")))
    , m_cmdGhi(Controls::button(this, QStringLiteral("cmdGhi"), QStringLiteral("&Ghi")))
    , m_cmDDong(Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("§ã&ng")))
    , m_cmdExportExcel2(new QToolButton(this))
{
    VnText::setWindowTitle(this, QStringLiteral("Danh môc ®èi t¸c"));
    m_grdSNhaNhapKhau->setObjectName(QStringLiteral("grdSNhaNhapKhau"));
    m_grdSNhaNhapKhau->setColumns({
        GridColumn{.caption = QStringLiteral("STT"),
                   .width = CatalogueLayout::rowNumberWidth(this, 40),
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("M·"), .dataField = QStringLiteral("MA"), .width = 80},
        GridColumn{
            .caption = QStringLiteral("Tªn c«ng ty"), .dataField = QStringLiteral("TEN"), .width = 220},
        GridColumn{.caption = QStringLiteral("§Þa chØ"), .dataField = QStringLiteral("DiaChi"), .width = 200},
        GridColumn{
            .caption = QStringLiteral("§iÖn tho¹i"), .dataField = QStringLiteral("DienThoai"), .width = 90},
        GridColumn{.caption = QStringLiteral("Fax"), .dataField = QStringLiteral("Fax"), .width = 90},
        GridColumn{.caption = QStringLiteral("Email"), .dataField = QStringLiteral("Email"), .width = 120},
        GridColumn{.caption = QStringLiteral("Ghi chó"), .dataField = QStringLiteral("GhiChu"), .width = 150},
    });
    m_grdSNhaNhapKhau->setFetchCallback([this](int bookmark, int column) {
        QVariant value;
        objForm->UbcFetch(bookmark, column, value);
        return value;
    });
    m_grdSNhaNhapKhau->setRowStyleCallback(
        [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });

    m_cmdExportExcel2->setObjectName(QStringLiteral("cmdExportExcel2"));
    m_cmdExportExcel2->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    VnText::setToolTip(m_cmdExportExcel2, QStringLiteral("XuÊt Excel"));

    auto *filter = new QHBoxLayout;
    filter->addWidget(Controls::label(this, QStringLiteral("Tªn ®èi t¸c:"), QStringLiteral("Label1")));
    filter->addWidget(m_txtTen, 1);
    filter->addWidget(m_cmdFind);
    filter->addWidget(m_cmdExportExcel2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {m_cmdSelect, m_cmdAddnew, m_cmdXoa, m_cmdGhi, m_cmDDong}) {
        buttons->addWidget(button);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(m_grdSNhaNhapKhau, 1);
    layout->addLayout(buttons);
    CatalogueLayout::fit(this, QSize(760, 460));

    connect(m_txtTen, &QLineEdit::textChanged, this, [this] { objForm->FindChange(); });
    connect(m_cmdFind, &QPushButton::clicked, this, [this] { objForm->Find(); });
    connect(m_cmdSelect, &QPushButton::clicked, this, [this] { objForm->SelectDanhMuc(); });
    connect(m_cmdAddnew, &QPushButton::clicked, this, [this] { objForm->AddNew(); });
    connect(m_cmdXoa, &QPushButton::clicked, this, [this] { objForm->Delete(); });
    connect(m_cmdGhi, &QPushButton::clicked, this, [this] { objForm->Save(); });
    connect(m_cmDDong, &QPushButton::clicked, this, [this] {
        if (objForm->CloseForm()) {
            close();
        }
    });
    connect(m_cmdExportExcel2, &QToolButton::clicked, this, [this] { Grid2EXCEL(*m_grdSNhaNhapKhau); });
    connect(m_grdSNhaNhapKhau, &DataGrid::changed, this, [this] { objForm->DataChange(); });
}

frmS_NhaNhapKhau::~frmS_NhaNhapKhau() = default;

void frmS_NhaNhapKhau::loadForm()
{
    // Each opening starts unfiltered; clearing the box is no user's filter.
    const QSignalBlocker blocker(m_txtTen);
    m_txtTen->clear();
    objForm->LoadForm();
}

void frmS_NhaNhapKhau::activateForm()
{
    objForm->InitForm();
}

bool frmS_NhaNhapKhau::queryUnload()
{
    return objForm->CloseForm();
}

void frmS_NhaNhapKhau::unloadForm()
{
    // A later opening from the menu is no picker unless its opener says so again.
    objForm->Key_SelectDM.clear();
}
