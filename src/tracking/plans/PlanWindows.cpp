#include "PlanWindows.h"

#include "frmKeHoachNPL.h"
#include "frmKehoachSanpham.h"
#include "frmKehoachSanphamDetail.h"
#include "frmKehoachSanphamDetailExcel.h"
#include "platform/core/Error.h"
#include "platform/forms/WindowCatalog.h"

namespace PlanWindows {

namespace {

template<class T>
T *window(const QString &name)
{
    if (T *found = qobject_cast<T *>(WindowCatalog::create(name))) {
        return found;
    }
    throw Error(ErrorNumber::InvalidArgument, QStringLiteral("PlanWindows"),
                QStringLiteral("No plan window is registered as ") + name);
}

} // namespace

frmKehoachSanpham *list(const PlanKind &kind)
{
    return window<frmKehoachSanpham>(kind.listWindow);
}

frmKehoachSanphamDetail *editor(const PlanKind &kind)
{
    return window<frmKehoachSanphamDetail>(kind.editorWindow);
}

frmKehoachSanphamDetailExcel *import(const PlanKind &kind)
{
    return window<frmKehoachSanphamDetailExcel>(kind.importWindow);
}

frmKeHoachNPL *materials(const PlanKind &kind)
{
    return window<frmKeHoachNPL>(kind.materialWindow);
}

} // namespace PlanWindows
