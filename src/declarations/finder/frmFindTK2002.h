#pragma once

#include "DeclarationFinder.h"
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

/// "T×m tê khai": the stored declarations of one direction of the current enterprise at the
/// current customs office, filtered by the criteria and opened in the declaration window of
/// their direction; from here a declaration goes out to a workbook and one comes in from one.
/// There is one finder: every way in closes it and opens it anew for its direction.
class frmFindTK2002 : public FormBase
{
    Q_OBJECT

public:
    /// The declaration openers, the declaration windows' find button and the finder's own refresh
    /// after a save (the finder's install()).
    static void installLinks();

    explicit frmFindTK2002(QWidget *parent = nullptr);
    ~frmFindTK2002() override;

    /// Closes the finder when it is open, then opens it for the direction ("N" import, else
    /// export) and the way in ("Menu", "ToKhai").
    static void open(const QString &xorn, const QString &openFor);
    /// Reads the open finder's list again with its last search, on the row it was on (the
    /// declaration windows call it when they close); nothing when no finder or list is open.
    static void requeryOpenFinder();

    QString XorN = QStringLiteral("N");
    QString Key_OpenFor = QStringLiteral("Menu");
    QString Key_TTTK_Loc = QStringLiteral("N");
    RecordsetPtr oRs;

    void MA_LH_LostFocus();
    void CmbSLHINHMD_Close();
    void ImportToKhai();
    void KhaiBaoByExcel(qint32 key);

    /// The criteria the boxes and switches give now.
    DeclarationCriteria criteria() const;
    /// The statement of the last search with its parameters.
    const DeclarationFinder::Query &lastQuery() const { return m_lastQuery; }

    // Controls by name, for the window's callers and tests; null for a name it does not have.
    QLineEdit *textBox(const QString &name) const;
    QRadioButton *option(const QString &name) const;
    QPushButton *button(const QString &name) const;
    QCheckBox *chkTatCaLH() const { return m_allTypes; }
    QCheckBox *Check1() const { return m_allStates; }
    QCheckBox *chkToKhaiTrong2Thang() const { return m_twoMonths; }
    ComboList *cmbLHINHMD() const { return m_types; }
    QComboBox *cmbSapXep() const { return m_sort; }
    DataGrid *TDBGridListTK() const { return m_grid; }
    QLabel *lblTongSoTK() const { return m_count; }
    /// Whether Enter opens the current row (else it searches).
    bool chooseIsDefault() const { return m_chooseDefault; }

protected:
    void loadForm() override;
    void activateForm() override;
    void unloadForm() override;
    void keyDown(QKeyEvent *event) override;

private:
    void buildWindow();
    void connectEvents();
    void SearchToKhai(bool allStates);
    void searchAction();
    void InitByXorN();
    void LoadLoaiHinh();
    void SelectLoaiHinh(const QString &code);
    void OpenChosenToKhai();
    void allStatesClicked();
    void stateClicked(const QString &letter, bool search);
    void directionClicked(const QString &xorn);
    void setChooseDefault(bool on);
    qint32 currentKey() const;

    QLineEdit *m_txtSoTKTuSinh = nullptr;
    QLineEdit *m_txtSoTK = nullptr;
    QLineEdit *m_txtNamDangKy = nullptr;
    QLineEdit *m_txtSoTKTamCap = nullptr;
    QLineEdit *m_txtMA_LH = nullptr;
    QLineEdit *m_txtVAN_DON = nullptr;
    QLineEdit *m_txtSO_GP = nullptr;
    QLineEdit *m_txtSO_HDTM = nullptr;
    QLineEdit *m_txtSO_HD = nullptr;
    QLineEdit *m_txtSoHSTK = nullptr;
    QRadioButton *m_optNhap = nullptr;
    QRadioButton *m_optXuat = nullptr;
    QList<QRadioButton *> m_states; // the state options, as DeclarationSearchBoxes placed them
    QPushButton *m_cmdImport = nullptr;
    QPushButton *m_cmdExport = nullptr;
    QPushButton *m_cmdTim = nullptr;
    QPushButton *m_cmdChon = nullptr;
    QPushButton *m_cmDDong = nullptr;
    QCheckBox *m_allTypes = nullptr;
    QCheckBox *m_allStates = nullptr;
    QCheckBox *m_twoMonths = nullptr;
    ComboList *m_types = nullptr;
    QComboBox *m_sort = nullptr;
    DataGrid *m_grid = nullptr;
    QLabel *m_count = nullptr;
    QToolButton *m_gridExport = nullptr;
    RecordsetPtr m_typeList;
    DeclarationFinder::Query m_lastQuery;
    bool m_allStatesFlag = true;
    bool m_firstActivated = false;
    bool m_chooseDefault = false;
    bool m_building = false;
    bool m_searching = false;
    bool m_lastSearchFailed = false;
};
