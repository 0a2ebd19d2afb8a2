#pragma once

class FormBase;
class QWidget;

namespace FormPlacement {

/// Shows the form without waiting, in front of the window it is opened from: as
/// FormBase::showForm() when the caller is the main window or one of its child windows, else
/// (a caller that is a window of its own, where a child of the main window would open behind
/// it) as a window of its own, centred over the caller.
void showOver(FormBase *form, QWidget *caller);

} // namespace FormPlacement
