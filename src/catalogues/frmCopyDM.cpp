#include "frmCopyDM.h"

#include "common/Function.h"
#include "common/Grid2EXCEL.h"
#include "common/GridExport.h"
#include "platform/forms/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

DataGrid *productGrid(QWidget *parent, const QString &name)
{
    auto *grid = new DataGrid(parent);
    grid->setObjectName(name);
    grid->setColumns({
        GridColumn{.caption = QStringLiteral("M· SP"), .dataField = QStringLiteral("Ma_SP"), .width = 110},
        GridColumn{
            .caption = QStringLiteral("Tªn s¶n phÈm"), .dataField = QStringLiteral("Ten_SP"), .width = 220},
    });
    grid->setAllowUpdate(false);
    grid->setRowStyleCallback([](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    return grid;
}

using GridExport::exportButton;

QGroupBox *frame(QWidget *parent, const QString &title, QToolButton *copy, DataGrid *grid)
{
    auto *box = new QGroupBox(parent);
    VnText::setText(box, title);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(copy, 0, Qt::AlignLeft);
    layout->addWidget(grid, 1);
    return box;
}

} // namespace

frmCopyDM::frmCopyDM(QWidget *parent)
    : FormBase(parent)
    , m_grdSPChuaDM(productGrid(this, QStringLiteral("grdSPChuaDM")))
    , m_grdSPchepDM(productGrid(this, QStringLiteral("grdSPchepDM")))
    , m_cmdAddone(Controls::button(this, QStringLiteral("cmdAddone"), QStringLiteral(">")))
    , m_cmdAddAll(Controls::button(this, QStringLiteral("cmdAddAll"), QStringLiteral(">>")))
    , m_cmdRemoveOne(Controls::button(this, QStringLiteral("cmdRemoveOne"), QStringLiteral("<")))
    , m_cmdRemoveAll(Controls::button(this, QStringLiteral("cmdRemoveAll"), QStringLiteral("<<")))
    , m_cmdChep(Controls::button(this, QStringLiteral("cmdChep"), QStringLiteral("ChÐp")))
    , m_cmDDong(Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("§ãng")))
    , m_cmdExportExcel2(exportButton(this, QStringLiteral("cmdExportExcel2")))
    , m_cmdExportExcel1(exportButton(this, QStringLiteral("cmdExportExcel1")))
{
    VnText::setWindowTitle(this, QStringLiteral("ChÐp ®Þnh møc"));

    auto *moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton *button : {m_cmdAddone, m_cmdAddAll, m_cmdRemoveOne, m_cmdRemoveAll}) {
        button->setFixedWidth(48);
        moves->addWidget(button);
    }
    moves->addStretch();

    auto *lists = new QHBoxLayout;
    lists->addWidget(frame(this, QStringLiteral("S¶n phÈm trong H§ ®Ých ch­a cã ®Þnh møc"), m_cmdExportExcel2,
                           m_grdSPChuaDM),
                     1);
    lists->addLayout(moves);
    lists->addWidget(frame(this, QStringLiteral("S¶n phÈm sÏ chÐp ®Þnh møc tõ H§ nguån"), m_cmdExportExcel1,
                           m_grdSPchepDM),
                     1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdChep);
    buttons->addWidget(m_cmDDong);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(760, 440);

    connect(m_cmdAddone, &QPushButton::clicked, this, [this] { objForm->AddOneSP(); });
    connect(m_cmdAddAll, &QPushButton::clicked, this, [this] { objForm->AdSSPAll(); });
    connect(m_cmdRemoveOne, &QPushButton::clicked, this, [this] { objForm->RemoveOneSP(); });
    connect(m_cmdRemoveAll, &QPushButton::clicked, this, [this] { objForm->RemoveSPLAll(); });
    connect(m_cmdChep, &QPushButton::clicked, this, [this] { objForm->CopyDM(); });
    connect(m_cmDDong, &QPushButton::clicked, this, [this] { close(); });
    connect(m_cmdExportExcel1, &QToolButton::clicked, this, [this] { Grid2EXCEL(*m_grdSPchepDM); });
    connect(m_cmdExportExcel2, &QToolButton::clicked, this, [this] { Grid2EXCEL(*m_grdSPChuaDM); });
}

frmCopyDM::~frmCopyDM() = default;

void frmCopyDM::loadForm()
{
    objForm->LoadForm();
}

void frmCopyDM::unloadForm()
{
    m_grdSPChuaDM->setRecordset(nullptr);
    m_grdSPchepDM->setRecordset(nullptr);
}
