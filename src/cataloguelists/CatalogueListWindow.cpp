#include "CatalogueListWindow.h"

#include "CatalogueListController.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/GridExport.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateInput.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

CatalogueListWindow::CatalogueListWindow(const CatalogueListLook &look, QWidget *parent)
    : FormBase(parent)
    , m_helpTopic(look.helpTopic)
{
    setMdiChild(true);
    setKeyPreview(true);
    VnText::setWindowTitle(this, look.caption);

    auto *header = new QGroupBox(this);
    VnText::setText(header, QStringLiteral("Th«ng tin khai b¸o"));
    m_date = new DateInput(header);
    m_date->setObjectName(QStringLiteral("txtNgayKhaiBao"));
    m_note = Controls::lineEdit(header, QStringLiteral("txtGhiChu"));
    m_receiptNumber = Controls::lineEdit(header, QStringLiteral("txtSoTN"));
    m_receiptNumber->setReadOnly(true);
    m_receiptNumber->setStyleSheet(QStringLiteral("background-color: #d4d0c8;"));
    m_receiptDate = new DateInput(header);
    m_receiptDate->setObjectName(QStringLiteral("txtNgayTN"));
    m_receiptDate->setReadOnly(true);
    m_state = Controls::label(header, QStringLiteral("NhËp míi"), QStringLiteral("labTrangThai"));
    m_state->setCursor(Qt::PointingHandCursor);
    m_state->setMinimumWidth(120);
    m_state->installEventFilter(this);
    auto *headerLayout = new QGridLayout(header);
    headerLayout->addWidget(Controls::label(header, QStringLiteral("Ngµy KB:")), 0, 0);
    headerLayout->addWidget(m_date, 0, 1);
    headerLayout->addWidget(Controls::label(header, QStringLiteral("Sè TN")), 0, 2);
    headerLayout->addWidget(m_receiptNumber, 0, 3);
    headerLayout->addWidget(Controls::label(header, QStringLiteral("Ngµy TN")), 0, 4);
    headerLayout->addWidget(m_receiptDate, 0, 5);
    headerLayout->addWidget(Controls::label(header, QStringLiteral("Ghi chó:")), 1, 0);
    headerLayout->addWidget(m_note, 1, 1, 1, 3);
    headerLayout->addWidget(Controls::label(header, QStringLiteral("Tr¹ng th¸i :")), 1, 4);
    headerLayout->addWidget(m_state, 1, 5);
    headerLayout->setColumnStretch(3, 1);

    auto *frame = new QGroupBox(this);
    VnText::setText(frame, look.gridFrame);
    m_grid = new DataGrid(frame);
    m_grid->setObjectName(look.gridName);
    m_grid->setColumns(look.columns);
    m_grid->setAllowAddNew(false);
    m_grid->setFetchCallback(
        [this](int bookmark, int column) { return controller().UbcFetch(bookmark, column); });
    m_grid->setRowStyleCallback([](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    m_export = GridExport::exportButton(frame, QStringLiteral("cmdExportExcel2"), m_grid);
    VnText::setToolTip(m_export, QStringLiteral("XuÊt Excel"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_export, 0, Qt::AlignLeft);
    frameLayout->addWidget(m_grid, 1);

    m_choose = Controls::button(this, look.chooseName, look.chooseCaption);
    m_declare = Controls::button(this, QStringLiteral("cmdKhaiBao"), QStringLiteral("&Khai b¸o"));
    m_result = Controls::button(this, QStringLiteral("cmdXNKB"), QStringLiteral("XNK&B"));
    m_cancel = Controls::button(this, QStringLiteral("cmdHuyKB"), QStringLiteral("&Huû KB"));
    m_receipt = Controls::button(this, QStringLiteral("cmdInPTN"), QStringLiteral("In"));
    m_remove = Controls::button(this, QStringLiteral("cmdXoa"), QStringLiteral("&Xo¸"));
    m_save = Controls::button(this, QStringLiteral("cmdGhi"), QStringLiteral("&Ghi"));
    m_excel = Controls::button(this, QStringLiteral("cmdExcel"), QStringLiteral("->&Excel"));
    m_close = Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("§ã&ng"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_choose);
    buttons->addWidget(m_save);
    buttons->addWidget(m_remove);
    buttons->addWidget(m_declare);
    buttons->addWidget(m_result);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_receipt);
    if (look.norms) {
        m_printOption = Controls::button(this, QStringLiteral("cmdIn_option"), QStringLiteral("&In.."));
        m_printEnterprise
            = Controls::button(this, QStringLiteral("cmdInDN"), QStringLiteral("In §M nhiÒu SP"));
        VnText::setToolTip(m_printEnterprise,
                           QStringLiteral("In ®Þnh møc nhiÒu m· SP theo mÉu doanh nghiÖp"));
        connect(m_printOption, &QPushButton::clicked, this, [this] { controller().SPXuatKhauIN(); });
        connect(m_printEnterprise, &QPushButton::clicked, this, [this] { controller().InExcelMauDN(); });
        buttons->addWidget(m_printOption);
        buttons->addWidget(m_printEnterprise);
    } else {
        m_print = Controls::button(this, QStringLiteral("cmdIn"), QStringLiteral("&In"));
        connect(m_print, &QPushButton::clicked, this, [this] { controller().InBC(); });
        buttons->addWidget(m_print);
    }
    buttons->addWidget(m_excel);
    buttons->addStretch();
    buttons->addWidget(m_close);

    auto *main = new QVBoxLayout(this);
    main->addWidget(header);
    main->addWidget(frame, 1);
    main->addLayout(buttons);
    resize(look.norms ? 940 : 860, 540);

    connect(m_note, &QLineEdit::textChanged, this, [this] { controller().DataChanged(); });
    connect(m_date, &DateInput::changed, this, [this] { controller().DataChanged(); });
    connect(m_save, &QPushButton::clicked, this, [this] { controller().SaveForm(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { controller().DeleteForm(); });
    connect(m_close, &QPushButton::clicked, this, [this] { controller().CloseForm(); });
    connect(m_choose, &QPushButton::clicked, this, [this] { controller().choose(); });
    connect(m_declare, &QPushButton::clicked, this, [this] { controller().declare(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { controller().cancelDeclaration(); });
    connect(m_result, &QPushButton::clicked, this, [this] { controller().askResult(); });
    connect(m_receipt, &QPushButton::clicked, this, [this] { controller().InPTN(); });
    connect(m_excel, &QPushButton::clicked, this, [this] { controller().KhaiBaoByExcel(); });
    if (!look.norms) {
        connect(m_grid, &DataGrid::keyPressed, this, [this](QKeyEvent *event) {
            if (event->key() == Qt::Key_F8) {
                event->accept();
                controller().DeleteOne();
            }
        });
    }
}

CatalogueListWindow::~CatalogueListWindow() = default;

void CatalogueListWindow::showCommands(const ListCommands &commands)
{
    m_save->setEnabled(commands.save);
    m_declare->setEnabled(commands.declare);
    m_cancel->setEnabled(commands.cancel);
    m_result->setEnabled(commands.result);
    m_receipt->setEnabled(commands.receipt);
    m_choose->setEnabled(commands.choose);
    m_remove->setEnabled(commands.remove);
    if (m_print) {
        m_print->setEnabled(commands.print);
    }
    VnText::setText(m_state, commands.caption);
    m_date->setReadOnly(!commands.editable);
    m_note->setReadOnly(!commands.editable);
    m_grid->setAllowUpdate(commands.editable);
}

void CatalogueListWindow::loadForm()
{
    controller().LoadForm();
}

void CatalogueListWindow::activateForm()
{
    controller().InitForm();
}

bool CatalogueListWindow::queryUnload()
{
    return controller().mayClose();
}

void CatalogueListWindow::unloadForm()
{
    controller().closed();
}

void CatalogueListWindow::keyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        event->accept();
        ShowHelpTopic(this, 112, m_helpTopic);
    }
}

bool CatalogueListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_state && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        controller().ChangeTrangThai();
        return true;
    }
    return FormBase::eventFilter(watched, event);
}
