#pragma once

#include "platform/forms/FormBase.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// The single-file form of the norm import of several products: the workbook file, the
/// "Unicode" box and a link to the sample workbook; Save runs the F6 import with the layout
/// stored by frmImportDMFromExcel1 and closes the form once the lines were committed. No window
/// opens it; the F6 import reads its Unicode box from the one instance.
class frmImportDMFromExcel : public FormBase
{
    Q_OBJECT

public:
    explicit frmImportDMFromExcel(QWidget *parent = nullptr);
    ~frmImportDMFromExcel() override;

    QLineEdit *txtFileName() const { return m_txtFileName; }
    QPushButton *cmdBrowse() const { return m_cmdBrowse; }
    /// Ticked: the import takes the workbook's codes and notes as Unicode.
    QCheckBox *chkUnicode() const { return m_chkUnicode; }
    QLabel *lblFileMau() const { return m_lblFileMau; }
    QPushButton *cmdGhi() const { return m_cmdGhi; }
    QPushButton *cmDDong() const { return m_cmdDong; }

    /// Where the sample workbook is looked for.
    static QString samplePath();

protected:
    void loadForm() override;
    void unloadForm() override;

private:
    void browse();
    void save();
    void openSample();

    QLineEdit *m_txtFileName;
    QPushButton *m_cmdBrowse;
    QCheckBox *m_chkUnicode;
    QLabel *m_lblFileMau;
    QPushButton *m_cmdGhi;
    QPushButton *m_cmdDong;
    QString m_lastChosen;
};
