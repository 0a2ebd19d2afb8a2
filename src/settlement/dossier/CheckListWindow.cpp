#include "CheckListWindow.h"

#include "common/Function.h"
#include "common/Global.h"
#include "common/Grid2EXCEL.h"
#include "common/GridExport.h"
#include "common/TablePro.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

CheckListWindow::CheckListWindow(const QString &caption, const QString &gridName,
                                 const QList<GridColumn> &columns, QWidget *parent)
    : FormBase(parent)
    , m_grid(new DataGrid(this))
    , m_cmdExportExcel2(GridExport::exportButton(this, QStringLiteral("cmdExportExcel2")))
    , m_cmDDong(Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("§ãng")))
{
    VnText::setWindowTitle(this, caption);
    m_grid->setObjectName(gridName);
    m_grid->setColumns(columns);
    // The user may change the rows while reading them; nothing is ever saved.
    m_grid->setAllowUpdate(true);
    m_grid->setAllowAddNew(true);
    m_grid->setAllowDelete(true);
    m_grid->setRowStyleCallback([](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_cmdExportExcel2);
    bottom->addStretch();
    bottom->addWidget(m_cmDDong);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    resize(640, 420);

    connect(m_cmdExportExcel2, &QToolButton::clicked, this, [this] { Grid2EXCEL(*m_grid); });
    connect(m_cmDDong, &QPushButton::clicked, this, [this] { close(); });
}

void CheckListWindow::loadForm()
{
    FormIcons::setProgramIcon(this);
    CenterForm(this);
    // Opened with no statement the list is empty; OpenRs reports a failure itself.
    m_rows = Key_SQL.sql.isEmpty() ? nullptr : OpenRs(Key_SQL.sql, Key_SQL.params);
    m_grid->setRecordset(m_rows);
}

void CheckListWindow::unloadForm()
{
    // What the user changed on screen goes with the window.
    m_grid->setRecordset(nullptr);
    m_rows.reset();
}
