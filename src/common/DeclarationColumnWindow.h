#pragma once

#include "platform/data/Recordset.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/FormController.h"
#include "platform/grid/GridColumn.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QVariant>

class DataGrid;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

/// What tells apart the windows that list declarations without or with one value and let the
/// clerk type that value in one column of the grid.
struct DeclarationColumnLayout
{
    QString objectName;
    QString caption;
    /// The two options: the declarations without the value, and those with it.
    QString withoutText;
    QString withText;
    /// Boxes that narrow the list by the prefixes of the number and of the serial number.
    bool numberFilters = false;
    QList<GridColumn> columns;
    QSize size;
};

/// A window over one declaration list: the two options, the number boxes when its layout has
/// them, the grid with its export button, "Ghi" and "§ãng". The window connects them to its
/// controller.
class DeclarationColumnWindow : public FormBase
{
    Q_OBJECT

public:
    DeclarationColumnWindow(const DeclarationColumnLayout &layout, QWidget *parent);
    ~DeclarationColumnWindow() override;

    QRadioButton *OptChuaCo() const { return m_optChuaCo; }
    QRadioButton *OptDaCo() const { return m_optDaCo; }
    /// Null without number boxes.
    QLineEdit *txtSoTK() const { return m_txtSoTK; }
    QLineEdit *txtSoTKTuSinh() const { return m_txtSoTKTuSinh; }
    DataGrid *grdToKhaiList() const { return m_grdToKhaiList; }
    QPushButton *cmdGhi() const { return m_cmdGhi; }
    QPushButton *cmdDong() const { return m_cmdDong; }
    QToolButton *cmdExportExcel2() const { return m_cmdExportExcel2; }

protected:
    DataGrid *m_grdToKhaiList;
    QRadioButton *m_optChuaCo;
    QRadioButton *m_optDaCo;
    QLineEdit *m_txtSoTK = nullptr;
    QLineEdit *m_txtSoTKTuSinh = nullptr;
    QToolButton *m_cmdExportExcel2;
    QPushButton *m_cmdGhi;
    QPushButton *m_cmdDong;
};

/// What the controllers of those windows share: the list, its row numbers and its batch save.
class DeclarationColumnController : public FormController
{
public:
    using FormController::FormController;

    /// Validates and writes the list in one batch, then says so; false when the list is empty, a
    /// value was refused or the write failed (the edits are then kept).
    bool Save();
    /// The row number of the "STT" column.
    void UbcFetch(const QVariant &bookmark, int column, QVariant &value);
    /// Whether the list may be written: the value being typed is read, and every typed value
    /// passes the window's own rule.
    virtual bool IsValidate() = 0;

    RecordsetPtr list() const { return m_rsList; }

protected:
    RecordsetPtr m_rsList;
};
