#pragma once

#include "NormImport.h"
#include "platform/forms/FormBase.h"

#include <QString>
#include <QStringList>

class OpenNorm;
class QLabel;
class QLineEdit;
class QPushButton;

/// The layout form of the norm import of several products (F6 in the norms window): the
/// workbook file and the column layout, kept under "ORIM_X", section "INV". Save stores the
/// layout and runs the import once; the button stays disabled until the form is opened again.
/// frmImportDMFromExcellAll is the same form for the import into the open norm.
class frmImportDMFromExcel1 : public FormBase
{
    Q_OBJECT

public:
    explicit frmImportDMFromExcel1(QWidget *parent = nullptr);
    ~frmImportDMFromExcel1() override;

    QLineEdit *txtFileName() const { return m_txtFileName; }
    QPushButton *cmdBrowse() const { return m_cmdBrowse; }
    QLineEdit *txtDM_SN() const { return m_txtDM_SN; }
    QLineEdit *txtDM_HD() const { return m_txtDM_HD; }
    QLineEdit *txtDM_MASP() const { return m_txtDM_MASP; }
    QLineEdit *txtDM_MANPL() const { return m_txtDM_MANPL; }
    QLineEdit *txtDM_DM() const { return m_txtDM_DM; }
    QLineEdit *txtDM_HH() const { return m_txtDM_HH; }
    QLineEdit *txtDM_GhiChu() const { return m_txtDM_GhiChu; }
    QLineEdit *txtLOAI_CU() const { return m_txtLOAI_CU; }
    QPushButton *cmdGhi() const { return m_cmdGhi; }
    QPushButton *cmDDong() const { return m_cmdDong; }

    /// Shows the form modally for the norm open in the norms window (may be null here) and
    /// answers the codes of the products whose norms were committed.
    QStringList runFor(OpenNorm *open);

protected:
    enum class Kind { ManyProducts, OpenNorm };
    frmImportDMFromExcel1(Kind kind, QWidget *parent);

    void loadForm() override;
    void unloadForm() override;

private:
    QString app() const;
    /// The layout as the boxes hold it.
    NormImport::Layout layout() const;
    void browse();
    void save();

    Kind m_kind;
    QLineEdit *m_txtFileName;
    QPushButton *m_cmdBrowse;
    QLineEdit *m_txtDM_SN;
    QLineEdit *m_txtDM_HD;
    QLineEdit *m_txtDM_MASP;
    QLabel *m_lblDM_MASP;
    QLineEdit *m_txtDM_MANPL;
    QLineEdit *m_txtDM_DM;
    QLineEdit *m_txtDM_HH;
    QLineEdit *m_txtDM_GhiChu;
    QLineEdit *m_txtLOAI_CU;
    QPushButton *m_cmdGhi;
    QPushButton *m_cmdDong;
    OpenNorm *m_open = nullptr;
    QStringList m_committed;
    QString m_lastChosen;
};
