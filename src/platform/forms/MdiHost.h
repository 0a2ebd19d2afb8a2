#pragma once

#include <QSize>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

/// Where windows that are child windows of the main window open: the main window hands its
/// MDI area over at start-up, so the platform never needs to know the main window itself.
/// A window shown here sits in a frame of its own; when the frame closes, the window is handed
/// back hidden and without parent, so the program-wide instance outlives every closing.
namespace MdiHost {

/// The main window's area; nullptr clears it. The area is forgotten when it is destroyed.
void setArea(QMdiArea *area);
QMdiArea *area();

/// Puts the window into a frame in the area (the frame it already has, or a new one) without
/// showing it, so the window can place its frame before it appears. nullptr when there is no
/// area.
QMdiSubWindow *adopt(QWidget *window);
/// Shows the window in its frame in the area (adopting it first) and makes it the active child.
/// nullptr when there is no area.
QMdiSubWindow *embed(QWidget *window);
/// The frame holding the window, or nullptr.
QMdiSubWindow *frameOf(const QWidget *window);
/// Takes the window out of its frame (hidden, no parent) and closes the frame; does nothing for
/// a window that has no frame. A frame that is itself closing hands the window back by itself.
void release(QWidget *window);
/// The least size that shows every control of the window whole (its layout's minimum).
QSize leastSize(const QWidget *window);
/// Centres the frame of a child window in the area, a little above the middle and never above
/// its top edge, and gives the window the program's icon.
void centre(QWidget *window);
/// Centres a window of its own (a modal window, say) over the area, never beyond the area's
/// top-left corner; false for a child window or when there is no area shown to centre over.
bool centreOverArea(QWidget *window);
/// Makes a window of its own belong to the main window, so the desktop keeps it above the main
/// window instead of hiding it behind whenever the main window is clicked; false when there is
/// no area or the window already has a parent. Such windows are handed back, hidden and without
/// parent, when the area changes or is cleared.
bool ownByMainWindow(QWidget *window);
/// The child window whose frame stays behind every other child (a background); nullptr for none.
void keepBehind(QWidget *window);

} // namespace MdiHost
