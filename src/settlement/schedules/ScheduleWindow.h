#pragma once

#include "common/Global.h"
#include "platform/forms/Forms.h"
#include "settlement/pickers/ScheduleLinks.h"

/// What every schedule window does the same way, written once for all of them.
namespace ScheduleWindow {

/// The dossier window's button: the batch's keys on the window's controller, then the window
/// modally under the hourglass (the controller's first activation restores the pointer).
template<typename Window>
void open(qint32 batchKey, qint32 batchNumber, qint16 batchState)
{
    Window *w = Forms::instance<Window>();
    auto &c = w->objForm.get();
    c.Key_LanThanhLyID = batchKey;
    c.Key_LAN_TL = batchNumber;
    c.Key_TrangThaiTL = batchState;
    SetMouseWait();
    w->showModal();
}

/// A schedule list's owner half: the window's controller gives the clone and takes the choice.
template<typename Window, typename Cloning, typename Taking>
void ownList(ScheduleList list, RecordsetPtr (Cloning::*clone)(), void (Taking::*take)())
{
    ScheduleLinks::setDefaultOwner(
        list, {.clone = [clone] { return (Forms::instance<Window>()->objForm.get().*clone)(); },
               .take = [take] { (Forms::instance<Window>()->objForm.get().*take)(); }});
}

} // namespace ScheduleWindow

/// A schedule's controller over its design `Base` (one-list, two-list or linked-list): it finds
/// its window, the program-wide `Window`.
template<typename Window, typename Base>
class ScheduleControllerOf : public Base
{
protected:
    using Base::Base;

    typename Base::WindowType *window() const override { return Forms::instance<Window>(); }
};

/// A schedule window `Window` over its design `Base`: its controller `objForm`, its object name
/// and the dossier window's button. The window's own class says only its texts, columns and
/// extra buttons.
template<typename Window, typename Controller, typename Base>
class ScheduleForm : public Base
{
public:
    Lazy<Controller> objForm;

    /// The dossier window's button: the batch's keys, then the window modally.
    static void open(qint32 batchKey, qint32 batchNumber, qint16 batchState)
    {
        ScheduleWindow::open<Window>(batchKey, batchNumber, batchState);
    }

protected:
    using Base::Base;

    typename Base::ControllerType *controller() override { return &objForm.get(); }

private:
    // The inherited constructors run no body of ours: the name comes with the members. Control
    // look-ups name the window by it, and tests find it so.
    const bool m_named = [this] {
        this->setObjectName(QString::fromLatin1(Window::staticMetaObject.className()));
        return true;
    }();
};
