#pragma once

#include "DeclarationExchange.h"
#include "platform/data/Recordset.h"
#include "platform/forms/FormBase.h"

#include <QList>

class ComboList;
class DataGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

/// "T×m tê khai: <office>" for moving declarations between installations: finds declarations
/// of the current enterprise at the current office, writes each ticked one to an XML file of its
/// own in a chosen folder, and starts the import of such files from a folder.
class frmExportToKhai : public FormBase
{
    Q_OBJECT

public:
    explicit frmExportToKhai(QWidget *parent = nullptr);
    ~frmExportToKhai() override;

    /// The open window's list read again with its last search (the XML import calls it when its
    /// run has ended); nothing when the window or its list is not open.
    static void requeryOpenWindow();

    /// The result set of the last search; ticks live in its IsNhanHS values.
    RecordsetPtr oRs;

    void MA_LH_LostFocus();
    void CmbSLHINHMD_Close();

    /// Runs the search as "&T×m" does.
    void searchAction();
    /// The export run of "&Export Tê khai".
    void exportRun();
    /// The import start of "&Import Tê khai".
    void importStart();
    /// Ticks (or unticks) every row of the result set.
    void checkAll(bool ticked);

    ExchangeCriteria criteria() const;
    const DeclarationExchange::Query &lastQuery() const { return m_lastQuery; }
    /// Keys of the ticked rows, in the list's order.
    QList<qint32> tickedKeys() const;

    // Controls by name, for tests; null for a name the window does not have.
    QLineEdit *textBox(const QString &name) const;
    QRadioButton *option(const QString &name) const;
    QPushButton *button(const QString &name) const;
    QComboBox *cmbXorN() const { return m_kind; }
    QCheckBox *chkTatCaLH() const { return m_allTypes; }
    QCheckBox *Check1() const { return m_allStates; }
    QCheckBox *chkCheckAll() const { return m_checkAll; }
    ComboList *cmbLHINHMD() const { return m_types; }
    DataGrid *TDBGridListTK() const { return m_grid; }
    QLabel *lblTongSoTK() const { return m_count; }

protected:
    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;
    void unloadForm() override;
    void keyDown(QKeyEvent *event) override;

private:
    void buildWindow();
    void connectEvents();
    void search(bool focusGrid);
    void showRows(const RecordsetPtr &rows);
    void allStatesClicked();
    void kindFromList();
    void LoadLoaiHinh();
    void ChosedTK();
    void setTicks(Recordset &rows, bool ticked);

    QLineEdit *m_txtSoTKTuSinh = nullptr;
    QLineEdit *m_txtSoTK = nullptr;
    QLineEdit *m_txtNamDangKy = nullptr;
    QLineEdit *m_txtMA_LH = nullptr;
    QLineEdit *m_txtVAN_DON = nullptr;
    QLineEdit *m_txtSO_GP = nullptr;
    QLineEdit *m_txtSO_HD = nullptr;
    QLineEdit *m_txtSO_HDTM = nullptr;
    QList<QRadioButton *> m_states; // the state options, as DeclarationSearchBoxes placed them
    QPushButton *m_cmdExport = nullptr;
    QPushButton *m_cmdImport = nullptr;
    QPushButton *m_cmdChon = nullptr;
    QPushButton *m_cmdTim = nullptr;
    QPushButton *m_cmDDong = nullptr;
    QComboBox *m_kind = nullptr;
    QCheckBox *m_allTypes = nullptr;
    QCheckBox *m_allStates = nullptr;
    QCheckBox *m_checkAll = nullptr;
    ComboList *m_types = nullptr;
    DataGrid *m_grid = nullptr;
    QLabel *m_count = nullptr;
    RecordsetPtr m_typeList;
    DeclarationExchange::Query m_lastQuery;
    QString m_direction;
    QString m_state = QStringLiteral("N");
    bool m_allStatesFlag = true;
    bool m_activated = false;
    bool m_building = false;
    bool m_running = false;
};
