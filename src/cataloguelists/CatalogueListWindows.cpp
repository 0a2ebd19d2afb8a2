#include "CatalogueListWindows.h"

#include "CatalogueListController.h"
#include "CatalogueListKind.h"
#include "CatalogueListRefresh.h"
#include "frmKBDM.h"
#include "frmKhaiBaoNPL.h"
#include "frmKhaiBaoSP.h"
#include "frmQuaTrinhKBDM.h"

namespace CatalogueListWindows {

CatalogueListController &controllerOf(CatalogueList list)
{
    switch (list) {
    case CatalogueList::RawMaterials:
        return Forms::instance<frmKhaiBaoNPL>()->objForm.get();
    case CatalogueList::Products:
        return Forms::instance<frmKhaiBaoSP>()->objForm.get();
    case CatalogueList::Norms:
        break;
    }
    return Forms::instance<frmKBDM>()->objForm.get();
}

CatalogueListController *controllerOf(const QString &table)
{
    for (const CatalogueList list :
         {CatalogueList::RawMaterials, CatalogueList::Products, CatalogueList::Norms}) {
        if (CatalogueListKind::of(list).table == table) {
            return &controllerOf(list);
        }
    }
    return nullptr;
}

void listsChanged(CatalogueList list, const QList<qint32> &keys)
{
    const FormBase *form = list == CatalogueList::RawMaterials
                               ? static_cast<const FormBase *>(Forms::existing<frmKhaiBaoNPL>())
                           : list == CatalogueList::Products
                               ? static_cast<const FormBase *>(Forms::existing<frmKhaiBaoSP>())
                               : static_cast<const FormBase *>(Forms::existing<frmKBDM>());
    if (form && form->isLoaded()) {
        CatalogueListController &c = controllerOf(list);
        if (keys.contains(c.listKey())) {
            c.reloadListRow();
            const RecordsetPtr row = c.listRow();
            if (row && !row->eof()) {
                c.applyState(row->value(QStringLiteral("TrangThai")).toInt(),
                             row->value(QStringLiteral("KDT_WAITING")).toString());
            }
        }
    }
    CatalogueListRefresh::listsChanged(list, true);
}

void open(CatalogueList list, qint32 key, bool alone)
{
    controllerOf(list).open(key, alone);
    if (list == CatalogueList::Norms && alone) {
        if (frmQuaTrinhKBDM *history = Forms::existing<frmQuaTrinhKBDM>(); history && history->isLoaded()) {
            history->hideForm();
        }
        if (frmKBDM *w = Forms::existing<frmKBDM>(); w && w->isLoaded()) {
            w->activateWindow();
        }
    }
}

} // namespace CatalogueListWindows
