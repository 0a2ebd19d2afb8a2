#pragma once

#include "platform/data/Recordset.h"
#include "platform/forms/FormBase.h"

class DataGrid;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

/// The SQL console: runs the statement the user types (or the part of it that is selected) on
/// the working connection as it is, and shows the rows it gives back. A child window of the
/// main window, one for the program.
class frmT_SQL : public FormBase
{
    Q_OBJECT

public:
    explicit frmT_SQL(QWidget *parent = nullptr);
    ~frmT_SQL() override;

    /// Runs the statement (the F5 key and "Thùc hiÖn").
    void Execute();

    /// The rows of the last statement that gave rows; null after one that gave none or failed.
    RecordsetPtr result() const { return m_result; }

    QPlainTextEdit *txtSQL() const { return m_txtSQL; }
    QPushButton *cmdExecute() const { return m_cmdExecute; }
    QPushButton *cmdReset() const { return m_cmdReset; }
    QPushButton *cmdDong() const { return m_cmdDong; }
    QToolButton *cmdExportExcel() const { return m_cmdExportExcel; }
    DataGrid *grdData() const { return m_grdData; }
    QLabel *lblSoDong() const { return m_lblSoDong; }
    QLabel *lblResult() const { return m_lblResult; }
    /// The database's answer to a statement it refused; hidden after one it ran.
    QPlainTextEdit *txtAnswer() const { return m_txtAnswer; }

protected:
    void loadForm() override;
    void unloadForm() override;
    void keyDown(QKeyEvent *event) override;

private:
    bool run(const QString &statement);
    /// Shows why the statement did not run (screen text); the empty text hides the box.
    void showAnswer(const QString &screenText);
    void showRows(RecordsetPtr rows);
    QVariant fetch(int bookmark, int column) const;

    RecordsetPtr m_result;
    QPlainTextEdit *m_txtSQL;
    QPushButton *m_cmdExecute;
    QPushButton *m_cmdReset;
    QPushButton *m_cmdDong;
    DataGrid *m_grdData;
    QToolButton *m_cmdExportExcel;
    QLabel *m_lblSoDong;
    QLabel *m_lblResult;
    QPlainTextEdit *m_txtAnswer;
};
