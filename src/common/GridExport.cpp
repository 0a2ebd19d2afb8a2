#include "GridExport.h"

#include "Grid2EXCEL.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QStyle>
#include <QToolButton>

namespace GridExport {

QToolButton *exportButton(QWidget *parent, const QString &objectName, DataGrid *grid)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(parent->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    VnText::setToolTip(button, QStringLiteral("Xu\u00cat Excel"));
    if (grid) {
        QObject::connect(button, &QToolButton::clicked, grid, [grid] { Grid2EXCEL(*grid); });
    }
    return button;
}

} // namespace GridExport
