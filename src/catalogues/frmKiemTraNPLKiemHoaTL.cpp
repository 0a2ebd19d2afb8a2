#include "frmKiemTraNPLKiemHoaTL.h"

#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/Grid2EXCEL.h"
#include "common/GridExport.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

DataGrid *listGrid(QWidget *parent, const QString &name)
{
    auto *grid = new DataGrid(parent);
    grid->setObjectName(name);
    grid->setColumns({
        GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
        GridColumn{.caption = QStringLiteral("Sè TK"), .dataField = QStringLiteral("SOTK"), .width = 70},
        GridColumn{.caption = QStringLiteral("M· LH"), .dataField = QStringLiteral("MA_LH"), .width = 60},
        GridColumn{.caption = QStringLiteral("N¨m §K"), .dataField = QStringLiteral("NAMDK"), .width = 60},
        GridColumn{
            .caption = QStringLiteral("M· NPL"), .dataField = QStringLiteral("MA_NPL_SP"), .width = 110},
        GridColumn{
            .caption = QStringLiteral("Tªn NPL"), .dataField = QStringLiteral("Ten_Hang"), .width = 320},
    });
    grid->setAllowUpdate(false);
    grid->setRowStyleCallback([](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    return grid;
}

using GridExport::exportButton;

} // namespace

frmKiemTraNPLKiemHoaTL::frmKiemTraNPLKiemHoaTL(QWidget *parent)
    : FormBase(parent)
    , m_grdMaSP(listGrid(this, QStringLiteral("grdMaSP")))
    , m_grdMaSP1(listGrid(this, QStringLiteral("grdMaSP1")))
    , m_Label1(Controls::label(
          this, QStringLiteral("Danh s¸ch c¸c m· NPL cã trong tê khai nh­ng kh«ng cã trong kiÓm hãa"),
          QStringLiteral("Label1")))
    , m_Label2(Controls::label(
          this, QStringLiteral("Danh s¸ch c¸c m· NPL cã trong kiÓm hãa nh­ng kh«ng cã trong tê khai"),
          QStringLiteral("Label2")))
    , m_cmdExportExcel2(exportButton(this, QStringLiteral("cmdExportExcel2")))
    , m_cmdExportExcel1(exportButton(this, QStringLiteral("cmdExportExcel1")))
    , m_cmDDong(Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("§ãng")))
{
    VnText::setWindowTitle(
        this, QStringLiteral("Danh danh s¸ch c¸c m· NPL cÇn kiÓm tra tr­íc khi ch¹y thanh kho¶n"));
    m_grdMaSP->setFetchCallback(
        [this](int bookmark, int column) { return fetch(m_grdMaSP, bookmark, column); });
    m_grdMaSP1->setFetchCallback(
        [this](int bookmark, int column) { return fetch(m_grdMaSP1, bookmark, column); });

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *lists = new QVBoxLayout(frame);
    // Each copy button sits at its grid's top left corner, beside the grid's caption.
    const auto addList = [lists](QLabel *caption, QToolButton *copy, DataGrid *grid) {
        auto *head = new QHBoxLayout;
        head->addWidget(copy);
        head->addWidget(caption, 1);
        lists->addLayout(head);
        lists->addWidget(grid, 1);
    };
    addList(m_Label1, m_cmdExportExcel2, m_grdMaSP);
    addList(m_Label2, m_cmdExportExcel1, m_grdMaSP1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_cmDDong);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(bottom);
    resize(720, 520);

    connect(m_cmdExportExcel2, &QToolButton::clicked, this, [this] { Grid2EXCEL(*m_grdMaSP); });
    connect(m_cmdExportExcel1, &QToolButton::clicked, this, [this] { Grid2EXCEL(*m_grdMaSP1); });
    connect(m_cmDDong, &QPushButton::clicked, this, [this] { close(); });
}

frmKiemTraNPLKiemHoaTL::~frmKiemTraNPLKiemHoaTL() = default;

void frmKiemTraNPLKiemHoaTL::showLists(RecordsetPtr declaredNotInspected, RecordsetPtr inspectedNotDeclared)
{
    auto *window = Forms::instance<frmKiemTraNPLKiemHoaTL>();
    window->oRsNPL1 = std::move(declaredNotInspected);
    window->oRsNPL2 = std::move(inspectedNotDeclared);
    window->showModal();
}

void frmKiemTraNPLKiemHoaTL::loadForm()
{
    FormIcons::setProgramIcon(this);
    CenterForm(this);
    m_grdMaSP->setRecordset(oRsNPL1);
    m_grdMaSP1->setRecordset(oRsNPL2);
}

void frmKiemTraNPLKiemHoaTL::unloadForm()
{
    // The lists are the opener's: the window lets go of them when it closes.
    m_grdMaSP->setRecordset(nullptr);
    m_grdMaSP1->setRecordset(nullptr);
    oRsNPL1.reset();
    oRsNPL2.reset();
}

QVariant frmKiemTraNPLKiemHoaTL::fetch(const DataGrid *grid, int bookmark, int column) const
{
    const bool upper = grid == m_grdMaSP;
    try {
        const RecordsetPtr list = upper ? oRsNPL1 : oRsNPL2;
        if (!list || !list->isOpen() || list->recordCount() == 0 || bookmark <= 0 || column != 0) {
            return {};
        }
        // The row's place in the list as it was handed over, counted from 1.
        const int position = list->positionOf(bookmark);
        return position > 0 ? QVariant(position) : QVariant();
    } catch (...) {
        ReportCurrentError(
            upper ? QStringLiteral("form:frmKiemTraNPLKiemHoaTL\\Sub:grdMaSP_UnboundColumnFetch()\\")
                  : QStringLiteral("form:frmKiemTraNPLKiemHoaTL\\Sub:grdMaSP1_UnboundColumnFetch()\\"));
        return {};
    }
}
