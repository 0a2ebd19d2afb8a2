#include "LayoutTwoPrinter.h"

#include "clsInTKNHapvaXuat.h"
#include "declarations/forms/ExportDeclarationLinks.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/forms/clsToKhaiNhapForm.h"
#include "declarations/forms/clsToKhaiXuatForm.h"

void clsInTKNHapvaXuat::FillMDN(const QString &, qint16, const QString &, WorkbookSheet &) {}

void LayoutTwo::installLinks()
{
    // "In TK 79": a printer a click, on the declaration the window shows.
    ImportDeclarationLinks::set(QStringLiteral("clsInTKNHapvaXuat"), [](clsToKhaiNhapForm &form) {
        clsInTKNHapvaXuat print;
        print.key_ToKhaiID = form.key_ToKhaiID;
        print.isSXXK = true;
        print.InTKNKKDasExcel30();
    });
    ExportDeclarationLinks::set(QStringLiteral("clsInTKNHapvaXuat"), [](clsToKhaiXuatForm &form) {
        clsInTKNHapvaXuat print;
        print.key_ToKhaiID = form.key_ToKhaiID;
        print.isSXXK = true;
        print.InTKXKKDasExcel30();
    });
}
