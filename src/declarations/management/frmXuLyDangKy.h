#pragma once

#include "clsXuLyDangKyForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

#include <optional>

class DateInput;
class QLineEdit;
class QPushButton;

/// "CËp nhËt sè tê khai chÝnh thøc": the official number and registration date of a declaration
/// of either direction, shown modally over its declaration window. Every event goes to objForm.
class frmXuLyDangKy : public FormBase
{
    Q_OBJECT

public:
    explicit frmXuLyDangKy(QWidget *parent = nullptr);
    ~frmXuLyDangKy() override;

    Lazy<clsXuLyDangKyForm> objForm;

    /// Shows the dialog modally on the opener's values; `refresh` brings the opener up to date
    /// after a registration. Answers what was registered, nothing when the clerk left without.
    static std::optional<clsXuLyDangKyForm::Registered> open(const clsXuLyDangKyForm::Opening &opening,
                                                             clsXuLyDangKyForm::Refresh refresh);

    QLineEdit *txtSoTT() const { return m_txtSoTT; }
    QLineEdit *txtSoTK() const { return m_txtSoTK; }
    DateInput *txtNgayDK() const { return m_txtNgayDK; }
    QPushButton *cmdThucHien() const { return m_cmdThucHien; }
    QPushButton *cmdBoQua() const { return m_cmdBoQua; }

protected:
    void loadForm() override;

private:
    QLineEdit *m_txtSoTT;
    QLineEdit *m_txtSoTK;
    DateInput *m_txtNgayDK;
    QPushButton *m_cmdThucHien;
    QPushButton *m_cmdBoQua;
};
