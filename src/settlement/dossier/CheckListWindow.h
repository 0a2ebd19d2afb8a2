#pragma once

#include "platform/data/Recordset.h"
#include "platform/forms/FormBase.h"

#include <QString>
#include <QVariantList>

class DataGrid;
class QPushButton;
class QToolButton;

/// A check's list as it travels to its window: the statement with its '?' placeholders and the
/// values bound to them, never a text with the values pasted in.
struct CheckQuery
{
    QString sql{};
    QVariantList params{};
};

/// The read-only list of a pre-run check: the window opens the statement it is given when it
/// loads and shows its rows in one grid, with a copy to a workbook and a close button. The rows
/// may be changed on screen but are never written back.
class CheckListWindow : public FormBase
{
    Q_OBJECT

public:
    /// The statement the window lists; read once, when the window loads.
    CheckQuery Key_SQL;

    DataGrid *grid() const { return m_grid; }
    QToolButton *cmdExportExcel2() const { return m_cmdExportExcel2; }
    QPushButton *cmDDong() const { return m_cmDDong; }
    /// The rows the window opened (nullptr before the load or after a failure).
    RecordsetPtr rows() const { return m_rows; }

protected:
    CheckListWindow(const QString &caption, const QString &gridName, const QList<struct GridColumn> &columns,
                    QWidget *parent);
    void loadForm() override;
    void unloadForm() override;

private:
    DataGrid *m_grid;
    QToolButton *m_cmdExportExcel2;
    QPushButton *m_cmDDong;
    RecordsetPtr m_rows;
};
