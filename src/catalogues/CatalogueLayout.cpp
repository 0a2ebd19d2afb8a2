#include "CatalogueLayout.h"

#include "platform/forms/FormBase.h"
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
    QSize least = window->minimumSizeHint();
    if (const QLayout *layout = window->layout()) {
        least = least.expandedTo(layout->totalMinimumSize());
    }
    window->resize(wanted.expandedTo(least));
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
