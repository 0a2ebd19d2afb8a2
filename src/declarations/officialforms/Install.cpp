#include "Install.h"
#include "clsInTKTQDT60_KTX.h"

#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/forms/clsToKhaiNhapForm.h"

void installOfficialForms()
{
    // "In TK 15": a printer a click, on the declaration the window shows.
    ImportDeclarationLinks::set(QStringLiteral("clsInTKTQDT60_KTX"), [](clsToKhaiNhapForm &form) {
        clsInTKTQDT60_KTX print;
        print.key_ToKhaiID = QString::number(form.key_ToKhaiID);
        print.KEY_CHUONG_TRINH = QStringLiteral("SXXK");
        print.InTKNKKDasExcel60();
    });
}
