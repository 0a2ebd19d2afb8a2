#pragma once

#include <QSize>

class QWidget;

/// Sizes and places that every catalogue window shares.
namespace CatalogueLayout {

/// Width of a row-number column ("STT") that shows six digits in the widget's font, or the
/// designed width where that is wider.
int rowNumberWidth(const QWidget *widget, int designed = 0);
/// Resizes the window to `wanted`, but never narrower or lower than its controls need, so no
/// caption of a button or box is cut off.
void fit(QWidget *window, QSize wanted);
/// Centres a window of its own over the main window (the screen while there is none); a child
/// window of the main window is placed by its host.
void centreOwnWindow(QWidget *window);

} // namespace CatalogueLayout
