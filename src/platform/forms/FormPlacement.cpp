#include "FormPlacement.h"

#include "FormBase.h"
#include "MdiHost.h"

#include <QMdiArea>
#include <algorithm>

namespace FormPlacement {

void showOver(FormBase *form, QWidget *caller)
{
    if (!form) {
        return;
    }
    QWidget *top = caller ? caller->window() : nullptr;
    const QMdiArea *area = MdiHost::area();
    const bool ownCaller = top && top != form && top->isVisible() && area && top != area->window();
    const bool open = form->isLoaded() && !form->isHidden();
    if (open || !form->isMdiChild() || !ownCaller) {
        form->showForm();
        return;
    }
    // Placed before it shows, so the centring over the main window leaves it where it is.
    QRect placed(QPoint(), form->size().expandedTo(form->minimumSizeHint()));
    placed.moveCenter(top->frameGeometry().center());
    placed.moveTopLeft(QPoint(std::max(0, placed.left()), std::max(0, placed.top())));
    form->setMdiChild(false);
    MdiHost::ownByMainWindow(form);
    form->setGeometry(placed);
    form->showForm();
    form->setMdiChild(true);
}

} // namespace FormPlacement
