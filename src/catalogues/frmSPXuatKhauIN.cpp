#include "frmSPXuatKhauIN.h"

#include "common/Function.h"
#include "common/Grid2EXCEL.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateInput.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

GridColumn shownColumn(const QString &caption, const QString &field, int width, const QString &format = {})
{
    return GridColumn{
        .caption = caption, .dataField = field, .width = width, .format = format, .readOnly = true};
}

} // namespace

frmSPXuatKhauIN::frmSPXuatKhauIN(QWidget *parent)
    : FormBase(parent)
    , m_cboTrangThaiDM(new ComboList(this))
    , m_txtMA_SP1(Controls::lineEdit(this, QStringLiteral("txtMA_SP1")))
    , m_txtTEN_SP1(Controls::lineEdit(this, QStringLiteral("txtTEN_SP1")))
    , m_txtSoTN_DM(Controls::lineEdit(this, QStringLiteral("txtSoTN_DM")))
    , m_txtDateFrom(new DateInput(this))
    , m_txtDateTo(new DateInput(this))
    , m_cmdTim1(Controls::button(this, QStringLiteral("cmdTim1"), QStringLiteral("&T\u00d7m ki\u00d5m")))
    , m_chkAll(nullptr)
    , m_grdSPSDList(nullptr)
    , m_command1(nullptr)
    , m_cmdIn79(Controls::button(this, QStringLiteral("cmdIn79"), QStringLiteral("&In 79")))
    , m_cmdIn222(Controls::button(this, QStringLiteral("cmdIn222"), QStringLiteral("In 222")))
    , m_cmdInDN(Controls::button(this, QStringLiteral("cmdInDN"), QStringLiteral("In theo m\u00c9u DN")))
    , m_cmdInExcel1(Controls::button(
          this, QStringLiteral("cmdInExcel1"),
          QStringLiteral("In \u00a7M theo danh s\u00b8ch \u00ae\u00ad\u00eec ch\u00e4n m\u00c9u 1")))
    , m_cmdInExcel2(Controls::button(
          this, QStringLiteral("cmdInExcel2"),
          QStringLiteral("In \u00a7M theo danh s\u00b8ch \u00ae\u00ad\u00eec ch\u00e4n m\u00c9u 2")))
    , m_cmDDong(Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("\u00a7\u00e3&ng")))
{
    setMdiChild(true);
    VnText::setWindowTitle(this, QStringLiteral("In \u00ae\u00denh m\u00f8c"));
    m_cboTrangThaiDM->setObjectName(QStringLiteral("cboTrangThaiDM"));
    m_cboTrangThaiDM->setSizeAdjustPolicy(QComboBox::AdjustToContents); // the whole state text
    m_txtDateFrom->setObjectName(QStringLiteral("txtDateFrom"));
    m_txtDateTo->setObjectName(QStringLiteral("txtDateTo"));

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("frmDSSPSD"));
    VnText::setText(frame, QStringLiteral("Danh s\u00b8ch s\u00b6n ph\u00c8m   "));
    m_chkAll = Controls::checkBox(frame, QStringLiteral("chkAll"),
                                  QStringLiteral("\u00a7\u00b8nh d\u00cau t\u00cat c\u00b6"));
    m_command1 = new QToolButton(frame);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    VnText::setToolTip(m_command1, QStringLiteral("XuÊt Excel"));

    m_grdSPSDList = new DataGrid(frame);
    m_grdSPSDList->setObjectName(QStringLiteral("grdSPSDList"));
    m_grdSPSDList->setColumns({
        GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
        GridColumn{.caption = QStringLiteral("Ch\u00e4n"),
                   .dataField = QStringLiteral("IS_HIENTHI"),
                   .width = 40,
                   .editor = GridColumn::Editor::CheckBox},
        shownColumn(QStringLiteral("M\u00b7 SP"), QStringLiteral("Ma_SP"), 100),
        shownColumn(QStringLiteral("T\u00aan SP"), QStringLiteral("Ten_SP"), 220),
        GridColumn{
            .caption = QStringLiteral("\u00a7\u00acn v\u00de t\u00ddnh"), .width = 80, .readOnly = true},
        shownColumn(QStringLiteral("M\u00b7 HS"), QStringLiteral("Ma_HS"), 80),
        shownColumn(QStringLiteral("Thu\u00d5 su\u00cat"), QStringLiteral("TS"), 60),
        shownColumn(QStringLiteral("VAT"), QStringLiteral("vat"), 50),
        shownColumn(QStringLiteral("Thu kh\u00b8c"), QStringLiteral("thukhac"), 60),
        shownColumn(QStringLiteral("S\u00e8 TN \u00a7M"), QStringLiteral("SOTN"), 70),
        shownColumn(QStringLiteral("Ng\u00b5y TN \u00a7M"), QStringLiteral("NGAYTN"), 80,
                    QStringLiteral("dd/mm/yyyy")),
        GridColumn{.caption = QStringLiteral("Tr\u00b9ng th\u00b8i \u00a7M"), .width = 90, .readOnly = true},
    });
    m_grdSPSDList->setAllowAddNew(false);
    m_grdSPSDList->setAllowDelete(false);
    m_grdSPSDList->setFetchCallback([this](int bookmark, int column) {
        QVariant value;
        objForm->UbcFetch(bookmark, column, value);
        return value;
    });
    m_grdSPSDList->setRowStyleCallback(
        [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });

    auto *frameTop = new QHBoxLayout;
    frameTop->addWidget(m_command1);
    frameTop->addStretch();
    frameTop->addWidget(m_chkAll);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(frameTop);
    frameLayout->addWidget(m_grdSPSDList, 1);

    auto *filters = new QHBoxLayout;
    filters->addWidget(Controls::label(this, QStringLiteral("Tr\u00b9ng th\u00b8i :")));
    filters->addWidget(m_cboTrangThaiDM);
    filters->addWidget(Controls::label(this, QStringLiteral("M\u00b7 SP:")));
    filters->addWidget(m_txtMA_SP1);
    filters->addWidget(Controls::label(this, QStringLiteral("T\u00aan SP:")));
    filters->addWidget(m_txtTEN_SP1);
    filters->addWidget(Controls::label(this, QStringLiteral("S\u00e8 TN \u00a7M:")));
    filters->addWidget(m_txtSoTN_DM);
    filters->addStretch();
    // The dates and the search button on a row of their own, so no box is cut on a narrow screen.
    auto *dates = new QHBoxLayout;
    dates->addWidget(Controls::label(this, QStringLiteral("T\u00f5 ng\u00b5y:")));
    dates->addWidget(m_txtDateFrom);
    dates->addWidget(Controls::label(this, QStringLiteral("\u00a7\u00d5n ng\u00b5y:")));
    dates->addWidget(m_txtDateTo);
    dates->addWidget(m_cmdTim1);
    dates->addStretch();

    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {m_cmdIn79, m_cmdIn222, m_cmdInDN, m_cmdInExcel1, m_cmdInExcel2}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    buttons->addWidget(m_cmDDong);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(dates);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    resize(980, 560);

    connect(m_cboTrangThaiDM, &ComboList::clicked, this, [this] { reload(); });
    for (QLineEdit *box : {m_txtMA_SP1, m_txtTEN_SP1, m_txtSoTN_DM}) {
        connect(box, &QLineEdit::textChanged, this, [this] { reload(); });
    }
    connect(m_cmdTim1, &QPushButton::clicked, this, [this] { reload(); });
    connect(m_chkAll, &QCheckBox::clicked, this, [this](bool on) { objForm->CheckAll(on); });
    connect(m_command1, &QToolButton::clicked, this, [this] { Grid2EXCEL(*m_grdSPSDList); });
    connect(m_cmdIn79, &QPushButton::clicked, this, [this] { objForm->InDM79(); });
    connect(m_cmdIn222, &QPushButton::clicked, this, [this] { objForm->InDM222(); });
    connect(m_cmdInDN, &QPushButton::clicked, this, [this] { objForm->InDMDN(); });
    connect(m_cmdInExcel1, &QPushButton::clicked, this, [this] { objForm->InExcelMauDN(); });
    connect(m_cmdInExcel2, &QPushButton::clicked, this, [this] { objForm->KhaiBaoByExcel(); });
    connect(m_cmDDong, &QPushButton::clicked, this, [this] { close(); });
}

frmSPXuatKhauIN::~frmSPXuatKhauIN() = default;

void frmSPXuatKhauIN::reload()
{
    objForm->SetListSPCheckedNothing();
    objForm->LoaSSPSDList();
}

void frmSPXuatKhauIN::loadForm()
{
    objForm->LoadForm();
}

void frmSPXuatKhauIN::activateForm()
{
    objForm->InitForm();
}

void frmSPXuatKhauIN::unloadForm()
{
    objForm->SetListSPCheckedNothing();
}
