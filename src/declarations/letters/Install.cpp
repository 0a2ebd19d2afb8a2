#include "Install.h"

#include "frmInCVTKNhap.h"

#include "common/ErrorReport.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/forms/clsToKhaiNhapForm.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"

namespace {

/// The import window's letter command: the letters window of the stored declaration, modal and
/// loaded anew; a declaration not stored yet has no letters.
void InCV(clsToKhaiNhapForm &form)
{
    guarded(QStringLiteral("Class:clsToKhaiNhapForm\\Sub:InCV()\\"), [&form] {
        if (form.key_ToKhaiID == 0) {
            return;
        }
        frmInCVTKNhap *w = Forms::instance<frmInCVTKNhap>();
        w->Key_DTOKHAIMDID = form.key_ToKhaiID;
        w->showModal();
    });
}

} // namespace

void installDeclarationLetters()
{
    PARV_ADD_WINDOW(frmInCVTKNhap);
    ImportDeclarationLinks::set(QStringLiteral("InCV"), InCV);
}
