#pragma once

#include "PlanKind.h"

#include <memory>

class frmKehoachSanpham;
class frmKehoachSanphamDetail;
class frmKehoachSanphamDetailExcel;
class frmKeHoachNPL;

/// The windows of one plan kind, found in the window catalogue by the kind's names; raises Error
/// when the kind's window is not in it.
namespace PlanWindows {
frmKehoachSanpham *list(const PlanKind &kind);
frmKehoachSanphamDetail *editor(const PlanKind &kind);
frmKehoachSanphamDetailExcel *import(const PlanKind &kind);
frmKeHoachNPL *materials(const PlanKind &kind);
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
