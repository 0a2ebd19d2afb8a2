#include "CatalogueListRefresh.h"

#include "catalogues/frmNPLNhapKhau.h"
#include "catalogues/frmSPXuatKhau.h"
#include "common/ErrorReport.h"
#include "frmQuaTrinhKBDM.h"

namespace {

// A refresh that fails is reported and goes no further: the list itself was written.
const QString kLocation = QStringLiteral("Module:CatalogueListRefresh\\Sub:listsChanged()\\");

template<class Window>
Window *openWindow()
{
    Window *w = Forms::existing<Window>();
    return w && w->isLoaded() ? w : nullptr;
}

} // namespace

namespace CatalogueListRefresh {

void listsChanged(CatalogueList list, bool queueModel)
{
    guarded(kLocation, [&] {
        if (list == CatalogueList::RawMaterials) {
            if (frmNPLNhapKhau *w = openWindow<frmNPLNhapKhau>()) {
                w->objForm->RefrestKhaiBaoNPL();
                if (queueModel) {
                    w->objForm->RefrestNPL();
                } else {
                    w->objForm->LoaSNPLList();
                }
            }
        } else if (list == CatalogueList::Products) {
            if (frmSPXuatKhau *w = openWindow<frmSPXuatKhau>()) {
                w->objForm->RefrestKhaiBaoSP();
                if (queueModel) {
                    w->objForm->RefrestSP();
                } else {
                    w->objForm->LoaSSPList();
                }
            }
        } else {
            historyChanged();
        }
    });
}

void catalogueListsChanged(CatalogueList list)
{
    guarded(kLocation, [&] {
        if (list == CatalogueList::RawMaterials) {
            if (frmNPLNhapKhau *w = openWindow<frmNPLNhapKhau>()) {
                w->objForm->RefrestKhaiBaoNPL();
            }
        } else if (list == CatalogueList::Products) {
            if (frmSPXuatKhau *w = openWindow<frmSPXuatKhau>()) {
                w->objForm->RefrestKhaiBaoSP();
            }
        } else {
            historyChanged();
        }
    });
}

void historyChanged()
{
    if (frmQuaTrinhKBDM *w = openWindow<frmQuaTrinhKBDM>()) {
        w->objForm->RefrestKBList();
    }
}

} // namespace CatalogueListRefresh
