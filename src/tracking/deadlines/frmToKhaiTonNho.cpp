#include "frmToKhaiTonNho.h"

#include "common/Function.h"
#include "common/Grid2EXCEL.h"
#include "common/GridExport.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

frmToKhaiTonNho::frmToKhaiTonNho(QWidget *parent)
    : FormBase(parent)
    , m_controller(std::make_unique<clsToKhaiTonNhoForm>(*this))
    , m_txtNguongTien(Controls::lineEdit(this, QStringLiteral("txtNguongTien")))
    , m_labTrangThai(Controls::label(this, QString(), QStringLiteral("labTrangThai")))
    , m_cmdLoc(Controls::button(this, QStringLiteral("cmdLoc"), QStringLiteral("Läc")))
    , m_cmdBoTK(Controls::button(this, QStringLiteral("cmdBoTK"),
                                 QStringLiteral("Bá c¸c tê khai khái danh s¸ch theo dâi thanh lý")))
    , m_cmdKhoiPhuc(Controls::button(this, QStringLiteral("cmdKhoiPhuc"), QStringLiteral("Kh«i phôc l¹i")))
    , m_cmdIn(Controls::button(this, QStringLiteral("cmdIn"), QStringLiteral("In")))
    , m_cmdExportExcel2(GridExport::exportButton(this, QStringLiteral("cmdExportExcel2")))
    , m_cmDDong(Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("§ãng")))
    , m_grdToKhaiList(new DataGrid(this))
{
    VnText::setWindowTitle(this, QStringLiteral("Xö lý c¸c tê khai cßn tån víi sè tiÒn nhá sau thanh lý"));
    m_txtNguongTien->setMaximumWidth(140);
    m_txtNguongTien->setAlignment(Qt::AlignRight);
    const QString money = QStringLiteral("#,##0.##");
    m_grdToKhaiList->setObjectName(QStringLiteral("grdToKhaiList"));
    m_grdToKhaiList->setColumns({
        GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
        GridColumn{.caption = QStringLiteral("Sè tê khai"), .dataField = QStringLiteral("SoTK"), .width = 80},
        GridColumn{.caption = QStringLiteral("Lo¹i h×nh"), .dataField = QStringLiteral("Ma_LH"), .width = 80},
        GridColumn{.caption = QStringLiteral("Ngµy ®¨ng ký"),
                   .dataField = QStringLiteral("Ngay_DK"),
                   .width = 95,
                   .format = QStringLiteral("dd/mm/yyyy")},
        GridColumn{.caption = QStringLiteral("TiÒn thuÕ tån"),
                   .dataField = QStringLiteral("Ton"),
                   .width = 110,
                   .format = money},
        GridColumn{.caption = QStringLiteral("NK"),
                   .dataField = QStringLiteral("TON_XNK"),
                   .width = 100,
                   .format = money},
        GridColumn{.caption = QStringLiteral("TTDB"),
                   .dataField = QStringLiteral("TON_TTDB"),
                   .width = 100,
                   .format = money},
        GridColumn{.caption = QStringLiteral("VAT"),
                   .dataField = QStringLiteral("TON_VAT"),
                   .width = 100,
                   .format = money},
        GridColumn{.caption = QStringLiteral("Kh¸c"),
                   .dataField = QStringLiteral("TON_CLGIA"),
                   .width = 100,
                   .format = money},
    });
    m_grdToKhaiList->setAllowUpdate(false);
    m_grdToKhaiList->setFetchCallback(
        [this](int bookmark, int column) { return m_controller->UbcFetch(bookmark, column); });
    m_grdToKhaiList->setRowStyleCallback(
        [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });

    auto *top = new QHBoxLayout;
    top->addWidget(
        Controls::label(this, QStringLiteral("Ng\u00adìng tiÒn xö lý:"), QStringLiteral("Label1")));
    top->addWidget(m_txtNguongTien);
    top->addWidget(Controls::label(this, QStringLiteral("VN§"), QStringLiteral("Label2")));
    top->addWidget(m_cmdLoc);
    top->addSpacing(20);
    top->addWidget(Controls::label(this, QStringLiteral("Tr¹ng th¸i:"), QStringLiteral("Label3")));
    top->addWidget(m_labTrangThai, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_cmdBoTK);
    bottom->addWidget(m_cmdKhoiPhuc);
    bottom->addStretch();
    bottom->addWidget(m_cmdIn);
    bottom->addWidget(m_cmDDong);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_cmdExportExcel2, 0, Qt::AlignLeft);
    layout->addWidget(m_grdToKhaiList, 1);
    layout->addLayout(bottom);
    resize(900, 480);

    connect(m_cmdLoc, &QPushButton::clicked, this, [this] { m_controller->Loc(); });
    connect(m_cmdBoTK, &QPushButton::clicked, this, [this] { m_controller->Remove(); });
    connect(m_cmdKhoiPhuc, &QPushButton::clicked, this, [this] { m_controller->UnRemove(); });
    connect(m_cmdIn, &QPushButton::clicked, this, [this] { m_controller->InBC(); });
    connect(m_cmdExportExcel2, &QToolButton::clicked, this, [this] { Grid2EXCEL(*m_grdToKhaiList); });
    connect(m_cmDDong, &QPushButton::clicked, this, [this] { m_controller->CloseForm(); });
}

frmToKhaiTonNho::~frmToKhaiTonNho() = default;

void frmToKhaiTonNho::loadForm()
{
    // The dossier hands the batch over as the window's properties.
    clsToKhaiTonNhoForm &c = *m_controller;
    const auto take = [this](const char *name, auto &member) {
        const QVariant value = property(name);
        if (value.isValid()) {
            member = static_cast<std::remove_reference_t<decltype(member)>>(value.toInt());
        }
    };
    take("Key_LanThanhLyID", c.Key_LanThanhLyID);
    take("Key_LAN_TL", c.Key_LAN_TL);
    take("THANH_LY_VER", c.THANH_LY_VER);
    take("Key_TrangThaiTL", c.Key_TrangThaiTL);
    FormIcons::setProgramIcon(this);
    c.LoadForm();
}

void frmToKhaiTonNho::activateForm()
{
    m_controller->InitForm();
}
