#pragma once

#include "declarations/forms/clsToKhaiPro.h"
#include "platform/forms/FormController.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

/// Controller of frmXuLyDangKy: the official number and registration date that customs gave a
/// declaration of either direction, recorded by hand. The opener sets the public members (or hands
/// an Opening to frmXuLyDangKy::open) and, to have its window brought up to date, RefreshOpener.
///
/// The number must be above 0 and the date a date. Then, in one transaction, the declarations of
/// the stored row's type and office are held, the customs key (number, type, office, year of the
/// date) is checked to be free in either direction, and clsToKhaiPro::DangKy registers the
/// declaration (state "D"); a duplicate or a failure leaves number and state as they were and the
/// dialog open as typed.
class clsXuLyDangKyForm : public FormController
{
public:
    /// What was registered, for the opener's boxes; its state letter is then "D".
    struct Registered
    {
        QString SoTK;   // the official number
        QString NgayDK; // the registration date, "dd/mm/yyyy"
    };
    using Refresh = std::function<void(const Registered &)>;

    /// The opener's values in one piece (the public members below, same meaning).
    struct Opening
    {
        qint32 key = 0;
        QString XorN;
        QString SoTK;
        QString NgayDK;
    };

    clsXuLyDangKyForm();
    ~clsXuLyDangKyForm() override;

    qint32 key_ToKhaiID = 0;
    /// "N" from the import declaration, "X" from the export one; any other value refreshes no one.
    QString Key_XorN;
    /// The opener's official number and registration date texts.
    QString Key_SoTK;
    QString Key_NgayDK;
    /// Brings the opener up to date after a registration (boxes, state "D", commands).
    Refresh RefreshOpener;
    /// What the last showing registered; empty when it registered nothing.
    std::optional<Registered> LastRegistered;

    void setOpening(const Opening &opening);

    void LoadForm();
    /// The click of cmdThucHien: checks, registers, refreshes the opener and closes. False, with
    /// the dialog open as typed, when a check refused the values or the registration failed.
    bool SaveDangKy();
    /// cmdBoQua: closes; nothing is written.
    void CloseForm();

    /// The outcome of registerNumber.
    enum class Outcome { Registered, Duplicate, Failed };
    /// The uniqueness check and DangKy in one transaction (see the class). Duplicate: another
    /// declaration has the customs key; Failed: DangKy reported its failure. Raises Error when a
    /// look-up fails, with nothing written.
    Outcome registerNumber(qint32 number, const QDate &date);

private:
    /// The number and date of the boxes; false after telling the clerk which is wrong. Raises Error
    /// when the number is no whole number at all.
    bool IsValidDangKy(qint32 &number, QDate &date);
    void RefreshToKhai(const Registered &registered);
    clsToKhaiPro &stages();

    std::unique_ptr<clsToKhaiPro> m_stages;
};
