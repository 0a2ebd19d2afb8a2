#pragma once

#include <functional>

#include "platform/data/Recordset.h"
#include "platform/forms/FormBase.h"

class DataGrid;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

/// "T×m tê khai tõ hÖ thèng kh¸c": the import or export declarations of the other system's
/// database, one of which is copied into the declaration window that opened this one; deleting
/// them there, the list into a workbook, and the settings of the connection. A declaration chosen
/// and copied is marked "E" in the other system, which tells those transferred from the rest.
class frmNhapToKhaiTuHeThongKhac : public FormBase
{
    Q_OBJECT

public:
    explicit frmNhapToKhaiTuHeThongKhac(QWidget *parent = nullptr);
    ~frmNhapToKhaiTuHeThongKhac() override;

    /// "N" import or "X" export, set by the opener.
    QString XorN;
    /// The state letter the list is filtered on: "N" not yet transferred, "E" transferred.
    QString Key_TTTK_Loc = QStringLiteral("N");
    /// The list of the last search (the other system's DToKhaiMD rows); none after a failed one.
    RecordsetPtr oRs;

    /// The declaration at the current row of oRsToKhai, with its goods lines, into the import
    /// (export) declaration window. Everything is read before the window is filled; a failure is
    /// reported and leaves the window as it was. True when copied.
    bool LoadToKhaiNhapERP(Recordset &oRsToKhai, Recordset *oRsHangToKhai);
    bool LoadToKhaiXuatERP(Recordset &oRsToKhai, Recordset *oRsHangToKhai);

    /// The statement of the last search and its values.
    QString lastSearch() const { return m_lastSql; }

    QTabWidget *SSTab1 = nullptr;
    QLineEdit *txtSoTKTuSinh = nullptr;
    QLineEdit *txtSoHSTK = nullptr;
    QLineEdit *txtSoVanDon = nullptr;
    QLineEdit *txtNamDangKy = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QCheckBox *CheckAll = nullptr;
    DataGrid *TDBGridListTK = nullptr;
    QToolButton *cmdExportExcel2 = nullptr;
    QLineEdit *txtUserName = nullptr;
    QLineEdit *txtPassWord = nullptr;
    QLineEdit *txtDataBaseName = nullptr;
    QLineEdit *txtServerName = nullptr;
    QPushButton *cmdGhi = nullptr;
    QPushButton *cmdXoa = nullptr;
    QPushButton *cmdTim = nullptr;
    QPushButton *cmdChon = nullptr;
    QPushButton *cmDDong = nullptr;

    // The events, as the controls raise them.
    /// Without a connection to the other system nothing is read; `tell` says so to the clerk
    /// (a search as the search boxes change does not).
    void search(bool tell = true);
    void choose();
    void deleteDeclaration();
    void saveSettings();
    void checkAllClicked();

protected:
    void loadForm() override;
    void activateForm() override;
    void unloadForm() override;
    void keyDown(QKeyEvent *event) override;

private:
    bool copy(bool import, Recordset &header, Recordset *lines);
    /// True when connected to the other system; otherwise, when `tell`, one message says what is
    /// missing and where to set it, and the connection page is shown.
    bool connectedOrTold(bool tell);

    bool m_all = false;
    /// While a declaration is copied: asks the clerk's stop (raises WorkStopped).
    std::function<void()> m_going;
    bool m_activated = false;
    QString m_lastSql;
};
