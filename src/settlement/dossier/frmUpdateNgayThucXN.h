#pragma once

#include "platform/forms/FormBase.h"
#include "platform/forms/FormController.h"
#include "platform/forms/Forms.h"

#include <QString>

class DataGrid;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

/// Controller of frmUpdateNgayThucXN: the completed declarations of one kind of the current
/// enterprise and office, with or without an actual import or export date, narrowed by number
/// and serial-number prefixes and a dossier's schedule; only the actual date is typed, and the
/// list is written back in one batch.
class clsUpdateNgayThucXNFrom : public FormController
{
public:
    clsUpdateNgayThucXNFrom();
    ~clsUpdateNgayThucXNFrom() override;

    /// "N" import declarations, "X" export declarations.
    QString Key_XorN = QStringLiteral("X");
    /// Above 0: only the declarations of that dossier's schedule (BK01 for imports, BK02 for
    /// exports); 0 or less: no dossier filter.
    qint16 Key_LAN_TL = 0;

    void InitForm();
    void LoadForm();
    /// Writes the list back in one batch and says so; false when the list is empty or the write
    /// failed (the changes are then kept).
    bool Save();
    void UbcFetch(const QVariant &bookmark, int column, QVariant &value);
    void CloseForm();
    /// The standard question over unsaved dates; true when the list may be dropped.
    bool IsPassDataChanged();
    void LoadData();
    /// A filter box changed: over unsaved dates the standard question first; on Cancel the box
    /// gets its text back and the list stays. True when the list was read again.
    bool FilterChanged(QLineEdit *box);
    void ReloadWithOpt(bool withActualDate);
    bool IsValidate();

    bool withActualDate() const { return m_withActualDate; }
    RecordsetPtr list() const { return m_rsList; }

private:
    bool m_withActualDate = false;
    RecordsetPtr m_rsList;
    /// The filter texts the list was read with.
    QString m_soTK;
    QString m_soTKTuSinh;
};

/// "CËp nhËt ngµy thùc N/X": the actual import or export dates of declarations, typed in a grid.
class frmUpdateNgayThucXN : public FormBase
{
    Q_OBJECT

public:
    explicit frmUpdateNgayThucXN(QWidget *parent = nullptr);
    ~frmUpdateNgayThucXN() override;

    /// The menu's opening: export declarations, no dossier filter, modally.
    static void openForExports();

    Lazy<clsUpdateNgayThucXNFrom> objForm;

    QRadioButton *OptChuaCo() const { return m_optChuaCo; }
    QRadioButton *OptDaCo() const { return m_optDaCo; }
    QLineEdit *txtSoTK() const { return m_txtSoTK; }
    QLineEdit *txtSoTKTuSinh() const { return m_txtSoTKTuSinh; }
    DataGrid *grdToKhaiList() const { return m_grdToKhaiList; }
    QPushButton *cmdGhi() const { return m_cmdGhi; }
    QToolButton *cmdExportExcel2() const { return m_cmdExportExcel2; }
    QPushButton *cmdDong() const { return m_cmdDong; }

    /// Grid columns by position.
    enum Column { Stt, SoTTTK, SoTK, MaLH, NgayDK, NgayHT, NgayThucXN };

protected:
    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;

private:
    QRadioButton *m_optChuaCo;
    QRadioButton *m_optDaCo;
    QLineEdit *m_txtSoTK;
    QLineEdit *m_txtSoTKTuSinh;
    DataGrid *m_grdToKhaiList;
    QPushButton *m_cmdGhi;
    QToolButton *m_cmdExportExcel2;
    QPushButton *m_cmdDong;
};
