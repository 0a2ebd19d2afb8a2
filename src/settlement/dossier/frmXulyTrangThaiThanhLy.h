#pragma once

#include "platform/forms/FormBase.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// "Tr¹ng th¸i thanh lý": a support tool that empties the first engine's correction flags of
/// every dossier of the current enterprise and office after an interrupted correction, and on
/// request first gives the dossiers their states kept before it. A sentence the user types
/// guards both. The second engine's columns are never touched. No controller.
class frmXulyTrangThaiThanhLy : public FormBase
{
    Q_OBJECT

public:
    explicit frmXulyTrangThaiThanhLy(QWidget *parent = nullptr);
    ~frmXulyTrangThaiThanhLy() override;

    /// The sentence to type: the machine setting "CauXacNhanTrangThaiTL" of section "ThanhLy",
    /// the program's own sentence when unset.
    static QString confirmationSentence();

    QRadioButton *Option1() const { return m_option1; }
    QRadioButton *Option2() const { return m_option2; }
    QLineEdit *txtXacNhanSua() const { return m_txtXacNhanSua; }
    QLabel *Label2() const { return m_label2; }
    QLabel *Label4() const { return m_label4; }
    QPushButton *cmdThucHien() const { return m_cmdThucHien; }
    QPushButton *cmDDong() const { return m_cmdDong; }

protected:
    void loadForm() override;

private:
    void ResetForm();
    void RunChosenOption();
    bool RestoreBatchStates();
    bool ClearCorrectionFlags();

    /// "RE" restore, "BK" flags only, empty for no choice.
    QString m_option;
    QRadioButton *m_option1;
    QRadioButton *m_option2;
    QLineEdit *m_txtXacNhanSua;
    QLabel *m_label2;
    QLabel *m_label4;
    QPushButton *m_cmdThucHien;
    QPushButton *m_cmdDong;
};
