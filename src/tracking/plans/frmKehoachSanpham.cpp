#include "frmKehoachSanpham.h"

#include "common/Grid2EXCEL.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateInput.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

frmKehoachSanpham::frmKehoachSanpham(QWidget *parent)
    : frmKehoachSanpham(PlanKinds::yearly(), parent)
{}

frmKehoachSanpham::frmKehoachSanpham(const PlanKind &kind, QWidget *parent)
    : FormBase(parent)
    , objForm(kind)
{
    setMdiChild(true);
    VnText::setWindowTitle(this, QStringLiteral("Danh s¸ch kÕ ho¹ch SX"));

    m_from = new DateInput(this);
    m_from->setObjectName(QStringLiteral("txtNGAY_AD"));
    m_to = new DateInput(this);
    m_to->setObjectName(QStringLiteral("txtNGAY_HH"));
    m_numbers = new ComboList(this);
    m_numbers->setObjectName(QStringLiteral("cmbSO_KH"));
    m_numbers->setMinimumWidth(160);
    // Editable, so that emptying it shows every plan again.
    m_numbers->setEditable(true);
    m_filter = Controls::button(this, QStringLiteral("cmdLoc"), QStringLiteral("&Läc"));
    auto *filters = new QHBoxLayout;
    if (kind.yearChoice) {
        // The year box stands for the two dates, which stay out of sight.
        m_from->hide();
        m_to->hide();
        m_year = new ComboList(this);
        m_year->setObjectName(QStringLiteral("cmbNam"));
        m_year->setMinimumWidth(80);
        filters->addWidget(Controls::label(this, QStringLiteral("N¨m:")));
        filters->addWidget(m_year);
        connect(m_year, &QComboBox::activated, this, [this] { objForm->cmbCombo_Close(); });
    } else {
        filters->addWidget(Controls::label(this, QStringLiteral("Tõ ngµy:")));
        filters->addWidget(m_from);
        filters->addWidget(Controls::label(this, QStringLiteral("§Õn ngµy:")));
        filters->addWidget(m_to);
    }
    filters->addWidget(Controls::label(this, QStringLiteral("Sè kÕ ho¹ch:")));
    filters->addWidget(m_numbers);
    filters->addWidget(m_filter);
    filters->addStretch();

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    VnText::setText(frame, QStringLiteral("Danh s¸ch kÕ ho¹ch"));
    m_grid = new DataGrid(frame);
    m_grid->setObjectName(QStringLiteral("grdData"));
    m_grid->setColumns({
        GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
        GridColumn{
            .caption = QStringLiteral("Sè kÕ ho¹ch"), .dataField = QStringLiteral("SO_KH"), .width = 140},
        GridColumn{.caption = QStringLiteral("Ngµy ®¨ng ký"),
                   .dataField = QStringLiteral("NGAY_DK"),
                   .width = 100,
                   .format = QStringLiteral("dd/mm/yyyy")},
        GridColumn{.caption = QStringLiteral("Ngµy b¾t ®Çu"),
                   .dataField = QStringLiteral("NGAY_AD"),
                   .width = 100,
                   .format = QStringLiteral("dd/mm/yyyy")},
        GridColumn{.caption = QStringLiteral("Ngµy kÕt thóc"),
                   .dataField = QStringLiteral("NGAY_HH"),
                   .width = 100,
                   .format = QStringLiteral("dd/mm/yyyy")},
        GridColumn{.caption = QStringLiteral("Tæng l\u00adîng SP"),
                   .dataField = QStringLiteral("SL_SX"),
                   .width = 120,
                   .format = QStringLiteral("Standard")},
    });
    m_grid->setAllowUpdate(false);
    PlanWindows::placeGrid(
        frame, m_grid, QStringLiteral("cmdExportExcel2"),
        [this](int bookmark, int column, QVariant &value) { objForm->UbcFetch(bookmark, column, value); });

    m_add = Controls::button(this, QStringLiteral("cmdAdd"), QStringLiteral("&Thªm míi"));
    m_detail = Controls::button(this, QStringLiteral("cmbDetail"), QStringLiteral("&Chi tiÕt"));
    m_close = Controls::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ã&ng"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {m_add, m_detail, m_close}) {
        buttons->addWidget(button);
    }
    auto *main = new QVBoxLayout(this);
    main->addLayout(filters);
    main->addWidget(frame, 1);
    main->addLayout(buttons);
    resize(720, 440);

    connect(m_from, &DateInput::editingFinished, this, [this] { objForm->NGAY_AD_LostFocus(); });
    connect(m_to, &DateInput::editingFinished, this, [this] { objForm->NGAY_HH_LostFocus(); });
    connect(m_filter, &QPushButton::clicked, this, [this] { objForm->cmbSO_KHClose(); });
    connect(m_detail, &QPushButton::clicked, this, [this] { objForm->Detail(); });
    connect(m_grid, &DataGrid::rowActivated, this, [this] { objForm->Detail(); });
    connect(m_add, &QPushButton::clicked, this, [this] { objForm->AddNew(); });
    connect(m_close, &QPushButton::clicked, this, [this] { objForm->CloseForm(); });
}

frmKehoachSanpham::~frmKehoachSanpham() = default;

void frmKehoachSanpham::loadForm()
{
    objForm->LoadForm();
}

void frmKehoachSanpham::activateForm()
{
    objForm->InitForm();
}

void frmKehoachSanpham::unloadForm()
{
    objForm->clearChanged();
}
