#include "ManualDialogLinks.h"

#include "declarations/forms/DeclarationFormController.h"
#include "declarations/forms/DeclarationFormWindow.h"
#include "declarations/forms/ExportDeclarationLinks.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "frmXuLyDangKy.h"
#include "frmXulyKhaiDienTu.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"

namespace {

// The text of a date box as the dialogs take it.
QString dateText(const DeclarationFormWindow *w, const QString &box)
{
    const DateInput *date = w->dateBox(box);
    return date ? date->text() : QString();
}

// Puts written values into the declaration window's boxes. They are stored already, so they are
// no change of the clerk's to save.
void showStored(DeclarationFormController &c, const std::function<void(DeclarationFormWindow *)> &fill,
                const QString &state)
{
    DeclarationFormWindow *w = c.formWindow();
    const bool changed = c.isDataChanged;
    fill(w);
    c.TTTK = state;
    c.isDataChanged = changed;
    c.SetTTForm();
}

void openReceipt(DeclarationFormController &c)
{
    const DeclarationFormWindow *w = c.formWindow();
    const QString ngayTN = dateText(w, QStringLiteral("txt_NgayTN"));
    const ComboList *office = w->list(QStringLiteral("cmbChiCucHQ"));
    const clsXulyKhaiDienTuForm::Opening opening{c.direction().XorN,
                                                 w->text(QStringLiteral("txtMa_HQ")),
                                                 office ? office->text() : QString(),
                                                 c.key_ToKhaiID,
                                                 ngayTN.isEmpty() ? QStringLiteral("__/__/____") : ngayTN,
                                                 w->text(QStringLiteral("txt_SoTN")),
                                                 c.TTTK};
    frmXulyKhaiDienTu::open(opening, [&c](const clsXulyKhaiDienTuForm::Written &written) {
        showStored(
            c,
            [&written](DeclarationFormWindow *form) {
                form->setText(QStringLiteral("txt_SoTN"), written.SoTN);
                form->dateBox(QStringLiteral("txt_NgayTN"))->setValue(written.NgayTN);
            },
            written.TTTK);
    });
}

void openRegistration(DeclarationFormController &c)
{
    const DeclarationFormWindow *w = c.formWindow();
    const clsXuLyDangKyForm::Opening opening{c.key_ToKhaiID, c.direction().XorN,
                                             w->text(QStringLiteral("txtSoTK")),
                                             dateText(w, QStringLiteral("txtNgay_DK"))};
    frmXuLyDangKy::open(opening, [&c](const clsXuLyDangKyForm::Registered &registered) {
        showStored(
            c,
            [&registered](DeclarationFormWindow *form) {
                form->setText(QStringLiteral("txtSoTK"), registered.SoTK);
                form->dateBox(QStringLiteral("txtNgay_DK"))->setValue(registered.NgayDK);
            },
            QStringLiteral("D"));
    });
}

} // namespace

namespace ManualDialogLinks {

void registerImportLinks()
{
    for (DeclarationLinks *links : {&ImportDeclarationLinks::table(), &ExportDeclarationLinks::table()}) {
        links->set(QStringLiteral("frmXulyKhaiDienTu"), openReceipt);
        links->set(QStringLiteral("frmXuLyDangKy"), openRegistration);
    }
}

} // namespace ManualDialogLinks
