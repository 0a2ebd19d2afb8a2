#pragma once

#include <QWidget>

#include <functional>

/// A window that is one row of its design's table: `Base` built over `std::invoke(kind, key...)`.
/// The window's own class adds only its name, which the window catalogue, the scripted dialogs
/// and the messages go by:
///
///     class frmKehoachSPThang : public WindowOfKind<frmKehoachSanpham, &PlanKinds::monthly>
///     {
///         Q_OBJECT
///     };
template<class Base, auto kind, auto... key>
class WindowOfKind : public Base
{
public:
    explicit WindowOfKind(QWidget *parent = nullptr)
        : Base(std::invoke(kind, key...), parent)
    {}
};
