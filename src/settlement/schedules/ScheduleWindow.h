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
