#pragma once

#include "platform/forms/FormController.h"

#include <QDate>
#include <QString>
#include <QVariantList>

/// Controller of frmToKhaiKDAction: the number, registration date and processing state of one
/// business declaration (a ToKhaiKD row) set by hand. The opener sets the public values before
/// showing the window; after a successful execution Key_SoTK, Key_TrangThai and Key_NgayDK hold
/// what was entered. No window of the program opens it.
class clsToKhaiKDActionForm : public FormController
{
public:
    clsToKhaiKDActionForm();
    ~clsToKhaiKDActionForm() override;

    qint32 key_ToKhaiID = 0;
    QString Key_SoTK;
    /// The processing state as a number in text: 0 not declared, 1 declared, 2 approved,
    /// 3 cancelled for business reasons.
    QString Key_TrangThai;
    QDate Key_NgayDK;
    /// "N" import, anything else export; the window does not use it.
    QString Key_XorN;

    /// The values the fields hold, checked: the sequence number, number and state whole numbers
    /// (an empty number or date stores Null).
    struct Entry
    {
        qint32 sequence = 0;
        QVariant number;
        QVariant date;
        qint32 state = 0;
    };

    void LoadForm();
    /// The update the execute button makes, written out with the fields' values (display only).
    QString previewText() const;
    void Preview();
    /// cmdThucHien: writes the fields into the row of the sequence number. False, with the window
    /// open, when a field is no value of its kind or the update failed.
    bool ThucHien();
    void Cancel();

    /// Writes one row (bound values); false after the failure was reported.
    static bool write(const Entry &entry);

private:
    /// The fields' values; false when one is no value of its kind.
    bool readEntry(Entry &entry) const;
};
