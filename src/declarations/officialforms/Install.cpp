#include "Install.h"

#include "clsInTKTQDT60_KTX.h"
#include "declarations/forms/ExportDeclarationLinks.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/forms/clsToKhaiNhapForm.h"
#include "declarations/forms/clsToKhaiXuatForm.h"

namespace {

// "In TK 15": a printer a click, on the declaration the window shows.
clsInTKTQDT60_KTX printerFor(qint32 key)
{
    clsInTKTQDT60_KTX print;
    print.key_ToKhaiID = QString::number(key);
    print.KEY_CHUONG_TRINH = QStringLiteral("SXXK");
    return print;
}

} // namespace

void installOfficialForms()
{
    ImportDeclarationLinks::set(QStringLiteral("clsInTKTQDT60_KTX"), [](clsToKhaiNhapForm &form) {
        printerFor(form.key_ToKhaiID).InTKNKKDasExcel60();
    });
    ExportDeclarationLinks::set(QStringLiteral("clsInTKTQDT60_KTX"), [](clsToKhaiXuatForm &form) {
        printerFor(form.key_ToKhaiID).InTKXKKDasExcel60();
    });
}
