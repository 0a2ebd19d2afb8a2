#pragma once

#include "CatalogueListRules.h"
#include "platform/forms/FormBase.h"
#include "platform/grid/GridColumn.h"

class CatalogueListController;
class DataGrid;
class DateInput;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

/// How one kind's list window looks (texts TCVN3).
struct CatalogueListLook
{
    QString caption;
    QString gridFrame;
    QString gridName;
    QList<GridColumn> columns;
    QString chooseName;
    QString chooseCaption;
    QString helpTopic;
    /// Norms: "&In.." and "In §M nhiÒu SP" in place of "&In", and no F8 in the grid.
    bool norms = false;
};

/// The window of a catalogue declaration list: the header boxes, the items grid and the
/// commands; every event goes to its controller.
class CatalogueListWindow : public FormBase
{
    Q_OBJECT

public:
    ~CatalogueListWindow() override;

    virtual CatalogueListController &controller() = 0;

    DateInput *txtNgayKhaiBao() const { return m_date; }
    QLineEdit *txtGhiChu() const { return m_note; }
    QLineEdit *txtSoTN() const { return m_receiptNumber; }
    DateInput *txtNgayTN() const { return m_receiptDate; }
    QLabel *labTrangThai() const { return m_state; }
    DataGrid *grid() const { return m_grid; }
    QToolButton *cmdExportExcel2() const { return m_export; }
    QPushButton *cmdKhaiBao() const { return m_declare; }
    QPushButton *cmdXNKB() const { return m_result; }
    QPushButton *cmdHuyKB() const { return m_cancel; }
    QPushButton *cmdInPTN() const { return m_receipt; }
    QPushButton *cmdXoa() const { return m_remove; }
    QPushButton *cmdGhi() const { return m_save; }
    QPushButton *cmDDong() const { return m_close; }
    QPushButton *cmdExcel() const { return m_excel; }
    /// cmdChonNPL or cmdChonSP.
    QPushButton *chooseButton() const { return m_choose; }
    /// cmdIn; nullptr in the norm window.
    QPushButton *cmdIn() const { return m_print; }
    /// cmdIn_option and cmdInDN; nullptr outside the norm window.
    QPushButton *cmdIn_option() const { return m_printOption; }
    QPushButton *cmdInDN() const { return m_printEnterprise; }

    /// Puts a display's commands and caption on the controls.
    void showCommands(const ListCommands &commands);

protected:
    CatalogueListWindow(const CatalogueListLook &look, QWidget *parent);

    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;
    void unloadForm() override;
    void keyDown(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_helpTopic;
    DateInput *m_date;
    QLineEdit *m_note;
    QLineEdit *m_receiptNumber;
    DateInput *m_receiptDate;
    QLabel *m_state;
    DataGrid *m_grid;
    QToolButton *m_export;
    QPushButton *m_declare;
    QPushButton *m_result;
    QPushButton *m_cancel;
    QPushButton *m_receipt;
    QPushButton *m_remove;
    QPushButton *m_save;
    QPushButton *m_close;
    QPushButton *m_excel;
    QPushButton *m_choose;
    QPushButton *m_print = nullptr;
    QPushButton *m_printOption = nullptr;
    QPushButton *m_printEnterprise = nullptr;
};
