#include "CatalogueLayout.h"

#include "platform/forms/FormBase.h"
#include "platform/forms/MdiHost.h"
#include "shell/mdShell.h"

#include <QFontMetrics>
#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace CatalogueLayout {

int rowNumberWidth(const QWidget *widget, int designed)
{
    const QFontMetrics metrics(widget->font());
    return std::max(designed,
                    metrics.horizontalAdvance(QStringLiteral("000000")) + 2 * metrics.averageCharWidth());
}

void fit(QWidget *window, QSize wanted)
{
    window->resize(wanted.expandedTo(MdiHost::leastSize(window)));
}

void centreOwnWindow(QWidget *window)
{
    const auto *form = qobject_cast<const FormBase *>(window);
    if (!window || (form && form->isMdiChild())) {
        return;
    }
    mdShell::centreInMainWindow(window);
}

} // namespace CatalogueLayout
