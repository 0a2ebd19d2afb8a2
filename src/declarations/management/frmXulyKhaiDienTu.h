#pragma once

#include "clsXulyKhaiDienTuForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

#include <optional>

class DateInput;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// "Xö lý th«ng tin khai ®iÖn tö cña tê khai": the receipt data of a declaration of either
/// direction, shown modally over its declaration window. Every event goes to objForm.
class frmXulyKhaiDienTu : public FormBase
{
    Q_OBJECT

public:
    explicit frmXulyKhaiDienTu(QWidget *parent = nullptr);
    ~frmXulyKhaiDienTu() override;

    Lazy<clsXulyKhaiDienTuForm> objForm;

    /// Shows the dialog modally on the opener's values; `refresh` brings the opener up to date
    /// after a write. Answers what was written, nothing when the clerk left without writing.
    static std::optional<clsXulyKhaiDienTuForm::Written> open(const clsXulyKhaiDienTuForm::Opening &opening,
                                                              clsXulyKhaiDienTuForm::Refresh refresh);

    QLineEdit *txtSoTT() const { return m_txtSoTT; }
    QLineEdit *txtTenDonViHQ() const { return m_txtTenDonViHQ; }
    QLineEdit *txtSoTiepNhan() const { return m_txtSoTiepNhan; }
    QLineEdit *txtNamTN() const { return m_txtNamTN; }
    DateInput *txtNgayTN() const { return m_txtNgayTN; }
    QRadioButton *OptDaTruyen() const { return m_optDaTruyen; }
    QRadioButton *OptChuaTruyen() const { return m_optChuaTruyen; }
    QPushButton *cmdThucHien() const { return m_cmdThucHien; }
    QPushButton *cmdBoQua() const { return m_cmdBoQua; }

protected:
    void loadForm() override;

private:
    QLineEdit *m_txtSoTT;
    QLineEdit *m_txtTenDonViHQ;
    QLineEdit *m_txtSoTiepNhan;
    QLineEdit *m_txtNamTN;
    DateInput *m_txtNgayTN;
    QRadioButton *m_optDaTruyen;
    QRadioButton *m_optChuaTruyen;
    QPushButton *m_cmdThucHien;
    QPushButton *m_cmdBoQua;
};
