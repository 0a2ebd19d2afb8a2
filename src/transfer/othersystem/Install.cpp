#include "Install.h"

#include "frmNhapToKhaiTuHeThongKhac.h"

#include "declarations/forms/ExportDeclarationLinks.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "platform/forms/Forms.h"

namespace {

void openFor(const QString &XorN)
{
    frmNhapToKhaiTuHeThongKhac *w = Forms::instance<frmNhapToKhaiTuHeThongKhac>();
    w->XorN = XorN;
    w->showModal();
}

} // namespace

void installTransferOtherSystem()
{
    // cmdNhapToKhaiTuHeThongKhac and F12 of both declaration windows.
    ImportDeclarationLinks::set(QStringLiteral("frmNhapToKhaiTuHeThongKhac"),
                                [](clsToKhaiNhapForm &) { openFor(QStringLiteral("N")); });
    ExportDeclarationLinks::set(QStringLiteral("frmNhapToKhaiTuHeThongKhac"),
                                [](clsToKhaiXuatForm &) { openFor(QStringLiteral("X")); });
}
