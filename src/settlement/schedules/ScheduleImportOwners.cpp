// The workbook imports reach the schedule windows through these links.

#include "ScheduleImports.h"
#include "frmBK01.h"
#include "frmBK02.h"
#include "frmBK03.h"
#include "frmBK04.h"
#include "frmBK05.h"
#include "frmBK06.h"
#include "frmBK07.h"
#include "frmBK08.h"
#include "frmBK09.h"

namespace {

template<typename Window>
ScheduleImportOwner oneListOwner()
{
    const auto c = [] { return &Forms::instance<Window>()->objForm.get(); };
    // After the save the list holds what the table holds: no reload.
    return {.list = [c] { return c()->list(); },
            .setList = [c](RecordsetPtr rs) { c()->setList(std::move(rs)); },
            .current = [] { return ImportSelection{}; },
            .editable = [c] { return c()->isEditable(); },
            .pending = {},
            .dataChange = [c] { c()->DataChange(); },
            .save = [c] { return c()->SaveToKhaiList(); },
            .reload = {}};
}

template<typename Window>
ImportSelection currentDeclaration()
{
    auto &c = Forms::instance<Window>()->objForm.get();
    ImportSelection s;
    if (c.DToKhaiID_Curr > 0) {
        s.declarationKey = c.DToKhaiID_Curr;
        s.soTK = c.currentSoTK();
        s.maLH = c.currentMaLH();
        s.namDK = c.currentNamDK();
        s.maHQ = c.currentMaHQ();
    }
    return s;
}

template<typename Window>
void twoListOwners(const QString &code)
{
    const auto c = [] { return &Forms::instance<Window>()->objForm.get(); };
    // The declaration list is a working list: the save stores none of it and a reload would
    // drop the taken declarations, as it would the picker's.
    ScheduleImportLinks::setDefaultOwner(
        code, ImportList::Imports,
        {.list = [c] { return c()->oRsTKNList(); },
         .setList = [c](RecordsetPtr rs) { c()->setORsTKNList(std::move(rs)); },
         .current = [] { return ImportSelection{}; },
         .editable = [c] { return c()->isEditable(); },
         .pending = [c] { return c()->oRsNPLList() && c()->oRsNPLList()->hasPendingChanges(); },
         .dataChange = {},
         .save = [c] { return c()->Save(false); },
         .reload = {}});
    ScheduleImportLinks::setDefaultOwner(
        code, ImportList::Materials,
        {.list = [c] { return c()->oRsNPLList(); },
         .setList = [c](RecordsetPtr rs) { c()->setORsNPLList(std::move(rs)); },
         .current = [] { return currentDeclaration<Window>(); },
         .editable = [c] { return c()->isEditable(); },
         .pending = {},
         .dataChange = [c] { c()->DataChange(); },
         .save = [c] { return c()->Save(false); },
         .reload = [c] { c()->LoadData(); }});
}

template<typename Window>
ImportSelection currentLinkedRows()
{
    auto &c = Forms::instance<Window>()->objForm.get();
    ImportSelection s;
    s.material = c.currentMaterial();
    if (c.DToKhaiID_Curr > 0 || c.currentSoTK() != 0) {
        s.declarationKey = c.DToKhaiID_Curr;
        s.soTK = c.currentSoTK();
        s.maLH = c.currentMaLH();
        s.namDK = c.currentNamDK();
        s.maHQ = c.currentMaHQ();
    }
    if (c.DToKhaiIDX_Curr > 0 || c.currentSoTKX() != 0) {
        s.soTKX = c.currentSoTKX();
        s.maLHX = c.currentMaLHX();
        s.namDKX = c.currentNamDKX();
        s.maHQX = c.currentMaHQX();
    }
    return s;
}

/// BK05, BK06 and BK08: the upper lists are working lists over the one stored list (the export
/// rows; with `Products`, BK06's product rows under a working list of export declarations).
template<typename Window, bool Products = false>
void linkedOwners(const QString &code)
{
    using Get = std::function<RecordsetPtr()>;
    using Set = std::function<void(RecordsetPtr)>;
    const auto c = [] { return &Forms::instance<Window>()->objForm.get(); };
    const auto storedPending = [c] {
        const RecordsetPtr stored = c()->storedList();
        return stored && stored->hasPendingChanges();
    };
    // Working lists: the save stores none of their rows and a reload would drop the taken ones.
    const auto working = [&](ImportList list, Get get, Set set) {
        ScheduleImportLinks::setDefaultOwner(code, list,
                                             {.list = std::move(get),
                                              .setList = std::move(set),
                                              .current = [] { return currentLinkedRows<Window>(); },
                                              .editable = [c] { return c()->isEditable(); },
                                              .pending = storedPending,
                                              .dataChange = {},
                                              .save = [c] { return c()->Save(false); },
                                              .reload = {}});
    };
    const auto stored = [&](ImportList list, Get get, Set set) {
        ScheduleImportLinks::setDefaultOwner(code, list,
                                             {.list = std::move(get),
                                              .setList = std::move(set),
                                              .current = [] { return currentLinkedRows<Window>(); },
                                              .editable = [c] { return c()->isEditable(); },
                                              .pending = {},
                                              .dataChange = [c] { c()->DataChange(); },
                                              .save = [c] { return c()->Save(false); },
                                              .reload = [c] { c()->LoadData(); }});
    };
    working(
        ImportList::Materials, [c] { return c()->oRsNPLList(); },
        [c](RecordsetPtr rs) { c()->setORsNPLList(std::move(rs)); });
    working(
        ImportList::Imports, [c] { return c()->oRsTKNList(); },
        [c](RecordsetPtr rs) { c()->setORsTKNList(std::move(rs)); });
    const auto exports = [c] { return c()->oRsTKXList(); };
    const auto setExports = [c](RecordsetPtr rs) { c()->setORsTKXList(std::move(rs)); };
    if constexpr (Products) {
        working(ImportList::Exports, exports, setExports);
        stored(
            ImportList::Products, [c] { return c()->oRsSPList(); },
            [c](RecordsetPtr rs) { c()->setORsSPList(std::move(rs)); });
    } else {
        stored(ImportList::Exports, exports, setExports);
    }
}

} // namespace

void registerScheduleImportOwners()
{
    ScheduleImportLinks::setDefaultOwner(QStringLiteral("BK01"), ImportList::Imports,
                                         oneListOwner<frmBK01>());
    ScheduleImportLinks::setDefaultOwner(QStringLiteral("BK02"), ImportList::Exports,
                                         oneListOwner<frmBK02>());
    twoListOwners<frmBK03>(QStringLiteral("BK03"));
    twoListOwners<frmBK04>(QStringLiteral("BK04"));
    twoListOwners<frmBK07>(QStringLiteral("BK07"));
    twoListOwners<frmBK09>(QStringLiteral("BK09"));
    linkedOwners<frmBK05>(QStringLiteral("BK05"));
    linkedOwners<frmBK06, true>(QStringLiteral("BK06"));
    linkedOwners<frmBK08>(QStringLiteral("BK08"));
}
