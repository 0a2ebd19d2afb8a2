#pragma once

#include "platform/forms/FormController.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

/// Controller of frmXulyKhaiDienTu: the receipt data that customs gave a declaration of either
/// direction, recorded by hand. The opener sets the public members (or hands an Opening to
/// frmXulyKhaiDienTu::open) and, to have its window brought up to date, RefreshOpener.
///
/// The dialog writes the declaration's row at once, in one statement: receipt number, year, date,
/// receiving office and the state "E" (data transmitted) or "N". A receipt number that is not a
/// whole number or a date that is no date is refused with a message, nothing is written and the
/// dialog stays open as typed; so does a write that fails (reported), with the state unchanged.
class clsXulyKhaiDienTuForm : public FormController
{
public:
    /// What was written, for the opener's receipt boxes and its controller's state letter.
    struct Written
    {
        QString SoTN;   // the receipt number as written
        QString NgayTN; // the receipt date, "dd/mm/yyyy"
        QString TTTK;   // the state letter written
    };
    using Refresh = std::function<void(const Written &)>;

    /// The opener's values in one piece (the public members below, same meaning).
    struct Opening
    {
        QString XorN;
        QString MaHQ;
        QString TenHQ;
        qint32 key = 0;
        QString NgayTN;
        QString SoTN;
        QString TTTK;
    };

    clsXulyKhaiDienTuForm();

    /// "N" from the import declaration, "X" from the export one; any other value refreshes no one.
    QString Key_XorN;
    /// The declaration's customs office code, written as the receiving office.
    QString Key_Ma_HQ;
    /// The office's name as the opener shows it.
    QString Key_Ten_HQ;
    qint32 key_ToKhaiID = 0;
    /// The opener's receipt date text; "__/__/____" or empty when it has none.
    QString Key_NgayTN;
    QString Key_SoTN;
    /// The opener's state letter; after a write, the state written.
    QString Key_TTTK;
    /// Brings the opener up to date after a write (its receipt boxes, state and commands).
    Refresh RefreshOpener;
    /// What the last showing wrote; empty when it wrote nothing.
    std::optional<Written> LastWritten;

    void setOpening(const Opening &opening);

    void LoadForm();
    /// The year follows a valid receipt date.
    void NgayTN_Change();
    /// The click of cmdThucHien: checks, writes, refreshes the opener and closes. False, with the
    /// dialog open as typed, when a check refused the values or the write failed.
    bool SaveTiepNhan();
    /// cmdBoQua: closes; nothing is written.
    void CloseForm();

private:
    /// The receipt number and date of the boxes; false after telling the clerk which is wrong.
    bool IsValidTiepNhan(qint32 &number, QDate &date);
    void writeReceipt(qint32 number, const QDate &date, const QString &state);
    void RefreshToKhai(const Written &written);
};
