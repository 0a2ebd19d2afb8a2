#pragma once

#include "PlanKind.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

class frmKehoachSanpham;
class frmKehoachSanphamDetail;
class frmKehoachSanphamDetailExcel;
class frmKeHoachNPL;
class DataGrid;
class DateInput;
class QWidget;

/// The windows of one plan kind, found in the window catalogue by the kind's names; raises Error
/// when the kind's window is not in it.
namespace PlanWindows {
frmKehoachSanpham *list(const PlanKind &kind);
frmKehoachSanphamDetail *editor(const PlanKind &kind);
frmKehoachSanphamDetailExcel *import(const PlanKind &kind);
frmKeHoachNPL *materials(const PlanKind &kind);

/// The condition on `column` of the two date boxes of a plan window, its values appended to
/// `params`; an empty box bounds nothing.
QString dateRange(const QString &column, const DateInput *from, const DateInput *to, QVariantList &params);

/// A plan window's list in `page`: its unbound cells from `fetch`, its rows coloured as every
/// list's, and its workbook button `exportName` above it.
void placeGrid(QWidget *page, DataGrid *grid, const QString &exportName,
               const std::function<void(int bookmark, int column, QVariant &value)> &fetch);
} // namespace PlanWindows

/// A plan window's controller, created with the window's kind at its first use.
template<class T>
class PlanController
{
public:
    explicit PlanController(const PlanKind &kind)
        : m_kind(kind)
    {}
    T *operator->() { return &get(); }
    T &operator*() { return get(); }
    T &get()
    {
        if (!m_object) {
            m_object = std::make_unique<T>(m_kind);
        }
        return *m_object;
    }
    bool isCreated() const { return m_object != nullptr; }
    /// Drops the controller; the next use creates a fresh one.
    void reset() { m_object.reset(); }

private:
    const PlanKind &m_kind;
    std::unique_ptr<T> m_object;
};
