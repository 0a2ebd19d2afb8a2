#pragma once

#include "platform/forms/FormBase.h"

#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

/// Rewrites the names and HS codes of the current enterprise's raw materials, and the names in
/// their norm lines, from a workbook: the sheet, first row and column boxes start from a fixed
/// layout at every opening and nothing of them is kept. One run writes every row or none; a row
/// whose code or unit name is unknown ends the run undone and closes the window.
class frmNPLSuaFromExcell : public FormBase
{
    Q_OBJECT

public:
    explicit frmNPLSuaFromExcell(QWidget *parent = nullptr);
    ~frmNPLSuaFromExcell() override;

    QLineEdit *txtFileName() const { return m_txtFileName; }
    QPushButton *cmdBrowse() const { return m_cmdBrowse; }
    QLineEdit *txtTenSheet() const { return m_txtTenSheet; }
    QLineEdit *txtHangDau() const { return m_txtHangDau; }
    QLineEdit *txtMaNPL() const { return m_txtMaNPL; }
    QLineEdit *txtTenNPL() const { return m_txtTenNPL; }
    QLineEdit *txtTenDVT() const { return m_txtTenDVT; }
    QLineEdit *txtMaHS() const { return m_txtMaHS; }
    QPushButton *cmdGhi() const { return m_cmdGhi; }
    QPushButton *cmDDong() const { return m_cmdDong; }
    QLabel *lblFileMau() const { return m_lblFileMau; }

    /// Whether one of the sheet names is the name given, blanks around either and the case of
    /// letters aside.
    static bool checkNameSheet(const QStringList &sheetNames, const QString &name);
    /// Where the sample workbook is looked for.
    static QString samplePath();

    /// The run of cmdGhi.
    void Import();
    /// The link to the sample workbook.
    void openSample();

protected:
    void loadForm() override;
    void unloadForm() override;

private:
    void browse();

    QLineEdit *m_txtFileName;
    QPushButton *m_cmdBrowse;
    QLineEdit *m_txtTenSheet;
    QLineEdit *m_txtHangDau;
    QLineEdit *m_txtMaNPL;
    QLineEdit *m_txtTenNPL;
    QLineEdit *m_txtTenDVT;
    QLineEdit *m_txtMaHS;
    QPushButton *m_cmdGhi;
    QPushButton *m_cmdDong;
    QLabel *m_lblFileMau;
    QString m_lastChosen;
};
