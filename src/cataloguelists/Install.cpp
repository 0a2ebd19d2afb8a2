#include "Install.h"

#include "CatalogueListController.h"
#include "CatalogueListWindows.h"
#include "catalogues/CatalogueListPicker.h"
#include "catalogues/GoodsHooks.h"
#include "declarations/management/QuanLyToKhaiCatalogueLinks.h"
#include "frmChangeStatusCT.h"
#include "frmKBDM.h"
#include "frmKhaiBaoNPL.h"
#include "frmKhaiBaoSP.h"
#include "frmQuaTrinhKBDM.h"
#include "frmSuaDoiTrangThaiBK.h"
#include "platform/forms/WindowCatalog.h"

// The list windows and their openers.
static void installListWindows()
{
    PARV_ADD_WINDOW(frmKhaiBaoNPL);
    PARV_ADD_WINDOW(frmKhaiBaoSP);
    PARV_ADD_WINDOW(frmKBDM);
    PARV_ADD_WINDOW(frmQuaTrinhKBDM);
    PARV_ADD_WINDOW(frmChangeStatusCT);
    PARV_ADD_WINDOW(frmSuaDoiTrangThaiBK);

    GoodsHooks::of(true).openDeclarationList
        = [](qint32 key) { CatalogueListWindows::open(CatalogueList::RawMaterials, key, false); };
    GoodsHooks::of(false).openDeclarationList
        = [](qint32 key) { CatalogueListWindows::open(CatalogueList::Products, key, false); };
    GoodsHooks::of(false).openNormList
        = [](qint32 key) { CatalogueListWindows::open(CatalogueList::Norms, key, true); };
    QuanLyToKhaiCatalogueLinks::instance().openList
        = [](CatalogueList list, qint32 key) { CatalogueListWindows::open(list, key, true); };
    QuanLyToKhaiCatalogueLinks::instance().listChanged
        = [](CatalogueList list, qint32 key) { CatalogueListWindows::listsChanged(list, {key}); };

    for (const CatalogueList list :
         {CatalogueList::RawMaterials, CatalogueList::Products, CatalogueList::Norms}) {
        CatalogueListLinks::setOwner(
            list, {.clone = [list] { return CatalogueListWindows::controllerOf(list).itemsClone(); },
                   .take = [list] { CatalogueListWindows::controllerOf(list).selectedPro(); }});
    }
}

void installCatalogueLists()
{
    installListWindows();
}
