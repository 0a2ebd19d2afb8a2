// The workbook imports reach the schedule windows through these links.

#include "ScheduleImports.h"
#include "frmBK01.h"
#include "frmBK02.h"
#include "frmBK03.h"
#include "frmBK04.h"
#include "frmBK07.h"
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
}
