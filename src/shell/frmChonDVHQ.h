#pragma once

#include "platform/data/Recordset.h"
#include "platform/forms/FormBase.h"

#include <QString>
#include <memory>

class CodeChoiceList;
class ComboList;
class QLineEdit;
class QPushButton;

/// Chooses the current customs office among the offices shown for choice ("Chän ®¬n vÞ H¶i
/// quan khai b¸o"). Opened modally by log-on when none is set, and from the menu. Closing with
/// its button while no office was ever chosen ends the program.
class frmChonDVHQ : public FormBase
{
    Q_OBJECT

public:
    explicit frmChonDVHQ(QWidget *parent = nullptr);
    ~frmChonDVHQ() override;

    /// Takes the shown office as the current one and closes the dialog.
    void Chon();
    /// Brings the list in line with a typed code (or back to the office shown before).
    void MA_HQ_LostFocus();
    /// Brings the code box in line with the name picked in the list.
    void CmbSHAIQUAN_Close();
    /// The close button.
    void closeButton();

    ComboList *cmbChiCucHQ() const { return m_cmbChiCucHQ; }
    QLineEdit *txtMa_HQ() const { return m_txtMa_HQ; }
    QPushButton *cmdChon() const { return m_cmdChon; }
    QPushButton *cmDDong() const { return m_cmDDong; }
    RecordsetPtr list() const;

protected:
    void loadForm() override;
    void activateForm() override;
    void keyDown(QKeyEvent *event) override;

private:
    void LoadDanhMuc();
    void MA_HQ_Init(const QString &code);
    /// With no office to offer: the office catalogue, for a choice handed back here.
    /// `explain`: first tells the clerk what to do there (a new database).
    void chooseInCatalogue(bool explain = false);

    ComboList *m_cmbChiCucHQ;
    QLineEdit *m_txtMa_HQ;
    QPushButton *m_cmdChon;
    QPushButton *m_cmDDong;
    std::unique_ptr<CodeChoiceList> m_list;
    QString m_sql;
    bool m_setUp = false;
    bool m_leaving = false;
};
