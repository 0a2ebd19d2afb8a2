#include "frmEInBC_TL_NPL.h"

#include "PagedReports.h"
#include "common/Function.h"
#include "common/GridExport.h"
#include "platform/forms/Controls.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

frmEInBC_TL_NPL::frmEInBC_TL_NPL(QWidget *parent)
    : FormBase(parent)
{
    using GridExport::exportButton;
    using namespace Controls;
    setObjectName(QStringLiteral("frmEInBC_TL_NPL"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    VnText::setWindowTitle(this, QStringLiteral("In b\u00b8o c\u00b8o thanh l\u00fd"));

    // The batch and the report.
    m_Frame1 = new QFrame(this);
    m_Frame1->setObjectName(QStringLiteral("Frame1"));
    m_Frame1->setFrameShape(QFrame::StyledPanel);
    m_LblLAN_TL = label(m_Frame1, QStringLiteral("1"), QStringLiteral("LblLAN_TL"));
    m_LblLOAI_BC = label(m_Frame1, QStringLiteral("B\u00b8o c\u00b8o TT79 18"), QStringLiteral("LblLOAI_BC"));
    m_LblLOAI_BC->setWordWrap(true);
    QFont bold = m_LblLOAI_BC->font();
    bold.setBold(true);
    for (QLabel *shown : {m_LblLAN_TL, m_LblLOAI_BC}) {
        shown->setFont(bold);
        shown->setStyleSheet(QStringLiteral("color: #000080;"));
    }
    auto *keys = new QGridLayout(m_Frame1);
    keys->addWidget(label(m_Frame1, QStringLiteral("L\u00c7n thanh l\u00fd:"), QStringLiteral("Label1")), 0,
                    0);
    keys->addWidget(m_LblLAN_TL, 0, 1);
    keys->addWidget(label(m_Frame1, QStringLiteral("Lo\u00b9i b\u00b8o c\u00b8o:"), QStringLiteral("Label2")),
                    1, 0, Qt::AlignTop);
    keys->addWidget(m_LblLOAI_BC, 1, 1);
    keys->setColumnStretch(1, 1);

    // The parts.
    m_grdLAN_IN = new DataGrid(this);
    m_grdLAN_IN->setObjectName(QStringLiteral("grdLAN_IN"));
    m_grdLAN_IN->setColumns({
        GridColumn{.caption = QStringLiteral("STT"),
                   .dataField = QStringLiteral("STT"),
                   .width = 50,
                   .alignment = Qt::AlignRight | Qt::AlignVCenter,
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("T\u00f5 NPL"),
                   .dataField = QStringLiteral("FROM_MA_NPL_TEN"),
                   .width = 190,
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("\u00a7\u00d5n NPL"),
                   .dataField = QStringLiteral("TO_MA_NPL_TEN"),
                   .width = 190,
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("S\u00e8 trang "),
                   .dataField = QStringLiteral("SO_TRANG"),
                   .width = 80,
                   .alignment = Qt::AlignRight | Qt::AlignVCenter,
                   .readOnly = true},
        GridColumn{.caption = QStringLiteral("Tr\u00b9ng th\u00b8i"),
                   .dataField = QStringLiteral("TRANG_THAI"),
                   .width = 100,
                   .readOnly = true,
                   .editor = GridColumn::Editor::ValueList,
                   .valueItems
                   = {{0, QStringLiteral("Ch\u00ada in")}, {1, QStringLiteral("\u00a7\u00b7 in")}}},
    });
    m_grdLAN_IN->setAllowUpdate(false);
    m_grdLAN_IN->setAllowAddNew(false);
    m_grdLAN_IN->setAllowDelete(false);
    m_grdLAN_IN->setRowStyleCallback(
        [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    // The export walks the grid's rows; the controller keeps the part the clerk chose.
    m_cmdExportExcel2 = exportButton(this, QStringLiteral("cmdExportExcel2"));
    VnText::setText(m_cmdExportExcel2, QStringLiteral("XuÊt Excel"));
    m_cmdExportExcel2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *listTitle = new QHBoxLayout;
    listTitle->addWidget(
        label(this, QStringLiteral("Danh s\u00b8ch c\u00b8c l\u00c7n in"), QStringLiteral("Label5")));
    listTitle->addStretch();
    listTitle->addWidget(m_cmdExportExcel2);

    // Pages per part.
    m_txtSO_TRANG_IN = lineEdit(this, QStringLiteral("txtSO_TRANG_IN"));
    m_txtTONG_TRANG = lineEdit(this, QStringLiteral("txtTONG_TRANG"));
    VnText::setText(m_txtTONG_TRANG, QStringLiteral("20"));
    m_txtTONG_TRANG->setReadOnly(true);
    m_txtTONG_TRANG->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
    for (QLineEdit *box : {m_txtSO_TRANG_IN, m_txtTONG_TRANG}) {
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(70);
    }
    m_cmdSetTRANG_IN = button(this, QStringLiteral("cmdSetTRANG_IN"),
                              QStringLiteral("\u00a7\u00c6t l\u00b9i s\u00e8 trang m\u00e7i l\u00c7n in"));
    auto *pages = new QHBoxLayout;
    pages->addWidget(
        label(this, QStringLiteral("S\u00e8 trang m\u00e7i l\u00c7n in:"), QStringLiteral("Label4")));
    pages->addWidget(m_txtSO_TRANG_IN);
    pages->addWidget(m_cmdSetTRANG_IN);
    pages->addStretch();
    pages->addWidget(label(this, QStringLiteral("T\u00e6ng s\u00e8 trang:"), QStringLiteral("Label3")));
    pages->addWidget(m_txtTONG_TRANG);

    // Printing and closing.
    m_chkKhongInLuongAm = checkBox(this, QStringLiteral("chkKhongInLuongAm"),
                                   QStringLiteral("Kh\u00abng in l\u00ad\u00eeng \u00a9m"));
    m_cmdINCUR = button(this, QStringLiteral("cmdINCUR"), QStringLiteral("In l\u00c7n hi\u00d6n t\u00b9i"));
    m_cmdINALL = button(this, QStringLiteral("cmdINALL"), QStringLiteral("In t\u00cat c\u00b6"));
    m_cmDDong = button(this, QStringLiteral("cmDDong"), QStringLiteral("\u00a7\u00e3ng"));
    auto *commands = new QHBoxLayout;
    commands->addWidget(m_chkKhongInLuongAm);
    commands->addStretch();
    commands->addWidget(m_cmdINCUR);
    commands->addWidget(m_cmdINALL);
    commands->addWidget(m_cmDDong);
    for (QPushButton *b : {m_cmdSetTRANG_IN, m_cmdINCUR, m_cmdINALL, m_cmDDong}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_Frame1);
    layout->addLayout(listTitle);
    layout->addWidget(m_grdLAN_IN, 1);
    layout->addLayout(pages);
    layout->addLayout(commands);
    setMinimumSize(640, 420);
    resize(680, 480);

    connect(m_cmdSetTRANG_IN, &QPushButton::clicked, this, [this] { objForm->ChangeTRANG_IN(); });
    connect(m_cmdExportExcel2, &QToolButton::clicked, this, [this] { objForm->ExportGrid(); });
    connect(m_cmdINCUR, &QPushButton::clicked, this, [this] { objForm->InBC(); });
    connect(m_cmdINALL, &QPushButton::clicked, this, [this] { objForm->InBCAll(); });
    connect(m_cmDDong, &QPushButton::clicked, this, [this] {
        objForm->SaveOption();
        close();
    });
}

frmEInBC_TL_NPL::~frmEInBC_TL_NPL() = default;

void frmEInBC_TL_NPL::install()
{
    PARV_ADD_WINDOW(frmEInBC_TL_NPL);
    PagedReports::setShow([](const PagedReports::Keys &keys) {
        frmEInBC_TL_NPL *w = Forms::instance<frmEInBC_TL_NPL>();
        w->Key_LAN_TL = keys.LAN_TL;
        w->Key_MA_BC = keys.MA_BC;
        w->Key_From = keys.From;
        w->Key_TEN_BC = keys.TEN_BC;
        w->showModal();
        return w->objForm->written();
    });
}

void frmEInBC_TL_NPL::loadForm()
{
    objForm->LoadForm();
}

bool frmEInBC_TL_NPL::queryUnload()
{
    objForm->SaveOption();
    return true;
}
