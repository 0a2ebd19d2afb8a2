#include "PlanWindows.h"

#include "common/Function.h"
#include "common/GridExport.h"
#include "frmKeHoachNPL.h"
#include "frmKehoachSanpham.h"
#include "frmKehoachSanphamDetail.h"
#include "frmKehoachSanphamDetailExcel.h"
#include "platform/core/Error.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/grid/DataGrid.h"

#include <QVBoxLayout>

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

QString dateRange(const QString &column, const DateInput *from, const DateInput *to, QVariantList &params)
{
    QString condition;
    if (!from->isEmpty()) {
        condition += QStringLiteral(" AND ") + column + QStringLiteral(" >= ?");
        params.append(from->date());
    }
    if (!to->isEmpty()) {
        condition += QStringLiteral(" AND ") + column + QStringLiteral(" <= ?");
        params.append(to->date());
    }
    return condition;
}

void placeGrid(QWidget *page, DataGrid *grid, const QString &exportName,
               const std::function<void(int bookmark, int column, QVariant &value)> &fetch)
{
    grid->setFetchCallback([fetch](int bookmark, int column) {
        QVariant value;
        fetch(bookmark, column, value);
        return value;
    });
    grid->setRowStyleCallback([](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(GridExport::exportButton(page, exportName, grid), 0, Qt::AlignLeft);
    layout->addWidget(grid, 1);
}

} // namespace PlanWindows
