#include "ItemHistory.h"

#include "StatisticsReports.h"

#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/GridExport.h"
#include "common/TablePro.h"
#include "common/WorkbookOutput.h"
#include "common/core/GlobalState.h"
#include "declarations/forms/DeclarationOpeners.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/Forms.h"
#include "platform/forms/NumberInput.h"
#include "platform/grid/DataGrid.h"
#include "platform/settings/AppPaths.h"
#include "platform/text/Tcvn3.h"
#include "platform/widgets/VnText.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int firstRow = 7;
constexpr int leastLastRow = 42;

ItemHistoryKind importKind()
{
    return {true,
            QStringLiteral("frmTheoDoiNPLNhap"),
            QStringLiteral("clsTheoDoiNPLNhapForm"),
            QStringLiteral("Theo dâi NPL nhËp"),
            QStringLiteral("Th«ng tin NPL"),
            QStringLiteral("txtMA_NPL"),
            QStringLiteral("M· NPL:"),
            QStringLiteral("txtTEN_NPL"),
            QStringLiteral("Tªn NPL:"),
            QStringLiteral("txtTongDaNhap"),
            QStringLiteral("Tæng ®· nhËp:"),
            QStringLiteral("Qu¸ tr×nh nhËp khÈu"),
            QStringLiteral("grdTKN"),
            QStringLiteral("Ngµy thùc nhËp"),
            QStringLiteral("Sè l\u00adîng nhËp"),
            QStringLiteral("NPL_BC_QUATRINHNHAP.xls")};
}

ItemHistoryKind exportKind()
{
    return {false,
            QStringLiteral("frmTheoDoiSPXuat"),
            QStringLiteral("clsTheoDoiSPXuatForm"),
            QStringLiteral("Theo dâi SP xuÊt"),
            QStringLiteral("Th«ng tin s¶n phÈm"),
            QStringLiteral("txtMA_SP"),
            QStringLiteral("M· SP:"),
            QStringLiteral("txtTEN_SP"),
            QStringLiteral("Tªn SP:"),
            QStringLiteral("txtTongDaXuat"),
            QStringLiteral("Tæng ®· xuÊt:"),
            QStringLiteral("Qu¸ tr×nh xuÊt khÈu"),
            QStringLiteral("grdTKX"),
            QStringLiteral("Ngµy thùc xuÊt"),
            QStringLiteral("Sè l\u00adîng xuÊt"),
            QStringLiteral("SP_BC_QUATRINHXUAT.xls")};
}

QList<GridColumn> historyColumns(const ItemHistoryKind &kind)
{
    using StatisticsColumns::column;
    const QString date = QStringLiteral("dd/mm/yyyy");
    return {column(QStringLiteral("STT"), "", 40),
            column(QStringLiteral("Sè tê khai"), "SOTK", 80),
            column(QStringLiteral("Lo¹i h×nh"), "Ma_LH", 80),
            column(QStringLiteral("Ngµy ®¨ng ký"), "Ngay_DK", 100, date),
            column(kind.actualDateCaption, "NGAY_THN_THX", 100, date),
            column(kind.quantityCaption, "LUONG", 120, QStringLiteral("#,##0.####"))};
}

} // namespace

const ItemHistoryKind &ItemHistoryKind::of(bool imports)
{
    static const ItemHistoryKind kinds[] = {importKind(), exportKind()};
    return kinds[imports ? 0 : 1];
}

namespace ItemHistory {

Query rows(const ItemHistoryKind &kind, const QString &code, const QString &enterprise, const QString &office)
{
    // Export histories follow the product exports only, not re-exported raw materials.
    return {
        QStringLiteral("SELECT a._DToKhaiMDID, a.SOTK, a.MA_LH, a.NGAY_DK, a.NGAY_THN_THX, h.MA_NPL_SP, "
                       "SUM(h.LUONG) AS LUONG FROM DTOKHAIMD a JOIN DHANGMDKH h ON h._DToKhaiMDID = "
                       "a._DToKhaiMDID WHERE a._XorN = ? AND a.MA_DV = ? AND a.MA_HQ = ? AND h.MA_NPL_SP = ?")
            + (kind.imports ? QString() : QStringLiteral(" AND a.XUAT_NPL_SP = 'S'"))
            + QStringLiteral(
                " GROUP BY a._DToKhaiMDID, a.SOTK, a.MA_LH, a.NGAY_DK, a.NGAY_THN_THX, h.MA_NPL_SP"
                " ORDER BY a.SOTK, a.NGAY_DK, a._DToKhaiMDID"),
        {kind.imports ? QStringLiteral("N") : QStringLiteral("X"), enterprise, office, code}};
}

int lastRuledRow(int rows)
{
    return std::max(firstRow + rows, leastLastRow);
}

} // namespace ItemHistory

clsItemHistoryForm::clsItemHistoryForm(ItemHistoryWindow *window)
    : FormController(window->kind().controller)
    , m_window(window)
    , m_kind(window->kind())
{}

void clsItemHistoryForm::LoadForm()
{
    guarded(location("Sub", "LoadForm()"), [&] {
        FormIcons::setProgramIcon(m_window);
        m_initialised = false;
        m_changed = false;
    });
}

void clsItemHistoryForm::InitForm()
{
    initOnce([this] { LoadData(); });
}

void clsItemHistoryForm::LoadData()
{
    guarded(location("Sub", "LoadData()"), [&] {
        WaitCursor wait;
        VnText::setText(m_window->codeBox(), Key_MA);
        VnText::setText(m_window->nameBox(), Key_TEN);
        const GlobalState &g = Global::state();
        const ItemHistory::Query q
            = ItemHistory::rows(m_kind, Key_MA, g.Key_MADNCurr.trimmed(), g.MaHQ.trimmed());
        m_sql = q.sql;
        m_total = 0;
        m_rows = OpenRs(q.sql, q.params);
        if (m_rows) {
            for (m_rows->moveFirst(); !m_rows->eof(); m_rows->moveNext()) {
                m_total += m_rows->value(QStringLiteral("LUONG")).toDouble();
            }
            if (m_rows->recordCount() > 0) {
                m_rows->moveFirst();
            }
        }
        m_window->totalBox()->setValue(m_total);
        m_window->grid()->setRecordset(m_rows);
    });
}

void clsItemHistoryForm::UbcFetch(const QVariant &bookmark, int column, QVariant &value)
{
    guarded(location("Sub", "UbcFetch"), [&] { numberRow(m_rows, bookmark, column, value); });
}

void clsItemHistoryForm::CloseForm()
{
    guarded(location("Function", "CloseForm()"), [&] { m_window->close(); });
}

void clsItemHistoryForm::TKDetail()
{
    if (!hasCurrentRow(m_rows)) {
        return;
    }
    guarded(location("Sub", "TKDetail()"), [&] {
        WaitCursor wait;
        DeclarationOpeners::open(m_kind.imports ? QLatin1Char('N') : QLatin1Char('X'),
                                 m_rows->value(QStringLiteral("_DToKhaiMDID")).toInt());
    });
}

void clsItemHistoryForm::InBC()
{
    if (!m_rows || m_rows->recordCount() == 0) {
        return;
    }
    const RecordsetPtr rows = m_rows->clone();
    const QString code = Key_MA;
    const QString name = Key_TEN;
    const double total = m_total;
    const QString templateName = m_kind.templateName;
    RunWorkbookOutput(location("Sub", "InBC()"), [&](WorkbookApplication &excel) {
        const QString path = QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(templateName);
        WorkbookSheet &sheet = excel.Workbooks().Open(path, 0, true).Worksheets(1);
        sheet.Activate();
        const auto text = [](const QVariant &value) { return Tcvn3::toUnicode(value.toString().trimmed()); };
        sheet.Range(QStringLiteral("C2")).setValue(text(code));
        sheet.Range(QStringLiteral("C3")).setValue(text(name));
        sheet.Range(QStringLiteral("C4")).setValue(total);
        int row = firstRow;
        int sequence = 1;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext(), ++row, ++sequence) {
            sheet.Range(QStringLiteral("A%1").arg(row)).setValue(sequence);
            sheet.Range(QStringLiteral("B%1").arg(row)).setValue(rows->value(QStringLiteral("SOTK")));
            sheet.Range(QStringLiteral("C%1").arg(row)).setValue(text(rows->value(QStringLiteral("MA_LH"))));
            for (const auto &[column, field] : {std::pair{"D", "NGAY_DK"}, std::pair{"E", "NGAY_THN_THX"}}) {
                const QVariant date = rows->value(QString::fromLatin1(field));
                WorkbookRange cell = sheet.Range(QLatin1String(column) + QString::number(row));
                cell.setNumberFormat(QStringLiteral("dd/mm/yyyy"));
                cell.setValue(date.isNull() ? QVariant() : QVariant(date.toDateTime().date()));
            }
            sheet.Range(QStringLiteral("F%1").arg(row))
                .setValue(rows->value(QStringLiteral("LUONG")).toDouble());
        }
        WorkbookRange table = sheet.Range(
            QStringLiteral("A%1:F%2").arg(firstRow).arg(ItemHistory::lastRuledRow(rows->recordCount())));
        table.Borders(xl::DiagonalDown).setLineStyle(xl::LineStyleNone);
        table.Borders(xl::DiagonalUp).setLineStyle(xl::LineStyleNone);
        for (const int edge : {xl::EdgeLeft, xl::EdgeTop, xl::EdgeBottom, xl::EdgeRight, xl::InsideVertical,
                               xl::InsideHorizontal}) {
            table.Borders(edge).set(xl::Continuous, xl::Thin, xl::ColorIndexAutomatic);
        }
        sheet.Range(QStringLiteral("A1")).Select();
        excel.setVisible(true);
    });
}

ItemHistoryWindow::ItemHistoryWindow(const ItemHistoryKind &kind, QWidget *parent)
    : FormBase(parent)
    , m_kind(kind)
{
    using GridExport::exportButton;
    using namespace Controls;
    setObjectName(kind.window);
    setMdiChild(true);
    VnText::setWindowTitle(this, kind.caption);
    resize(600, 460);

    auto *item = new QGroupBox(this);
    VnText::setText(item, kind.itemFrame);
    auto *itemLayout = new QGridLayout(item);
    m_code = lineEdit(item, kind.codeBox);
    m_name = lineEdit(item, kind.nameBox);
    for (QLineEdit *box : {m_code, m_name}) {
        box->setReadOnly(true);
    }
    m_total = new NumberInput(item);
    m_total->setObjectName(kind.totalBox);
    m_total->setDecimals(3);
    m_total->setReadOnly(true);
    itemLayout->addWidget(label(item, kind.codeLabel), 0, 0);
    itemLayout->addWidget(m_code, 0, 1);
    itemLayout->addWidget(label(item, kind.totalLabel), 0, 2);
    itemLayout->addWidget(m_total, 0, 3);
    itemLayout->addWidget(label(item, kind.nameLabel), 1, 0);
    itemLayout->addWidget(m_name, 1, 1, 1, 3);
    itemLayout->setColumnStretch(1, 1);

    auto *history = new QGroupBox(this);
    VnText::setText(history, kind.historyFrame);
    auto *historyLayout = new QVBoxLayout(history);
    m_grid = new DataGrid(history);
    m_grid->setObjectName(kind.grid);
    m_grid->setColumns(historyColumns(kind));
    m_grid->setAllowUpdate(false);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setRowStyleCallback([](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    m_grid->setFetchCallback([this](int bookmark, int column) {
        QVariant value;
        m_controller->UbcFetch(bookmark, column, value);
        return value;
    });
    historyLayout->addWidget(m_grid);

    auto *buttons = new QHBoxLayout;
    m_cmdExportExcel2 = exportButton(this, QStringLiteral("cmdExportExcel2"), m_grid);
    m_cmdIN = button(this, QStringLiteral("cmdIN"), QStringLiteral("In"));
    m_cmdDong = button(this, QStringLiteral("cmdDong"), QStringLiteral("§ãng"));
    buttons->addWidget(m_cmdExportExcel2);
    buttons->addStretch();
    buttons->addWidget(m_cmdIN);
    buttons->addWidget(m_cmdDong);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(item);
    layout->addWidget(history, 1);
    layout->addLayout(buttons);

    m_controller = std::make_unique<clsItemHistoryForm>(this);
    clsItemHistoryForm *c = m_controller.get();
    connect(m_grid, &DataGrid::rowActivated, this, [c] { c->TKDetail(); });
    connect(m_cmdIN, &QPushButton::clicked, this, [c] { c->InBC(); });
    connect(m_cmdDong, &QPushButton::clicked, this, [c] { c->CloseForm(); });
}

ItemHistoryWindow::~ItemHistoryWindow() = default;

void ItemHistoryWindow::open(bool imports, const QString &code, const QString &name)
{
    ItemHistoryWindow *w = imports ? static_cast<ItemHistoryWindow *>(Forms::instance<frmTheoDoiNPLNhap>())
                                   : static_cast<ItemHistoryWindow *>(Forms::instance<frmTheoDoiSPXuat>());
    const bool reload = w->isLoaded() && w->objForm().isInitialised()
                        && (w->objForm().Key_MA != code || w->objForm().Key_TEN != name);
    w->objForm().Key_MA = code;
    w->objForm().Key_TEN = name;
    w->showForm();
    if (reload) {
        // Shown again for another item, the window follows it.
        w->objForm().LoadData();
    }
}

void ItemHistoryWindow::loadForm()
{
    m_controller->LoadForm();
}

void ItemHistoryWindow::activateForm()
{
    m_controller->InitForm();
}
