#include "UpdaterIcon.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace Updater {

QIcon programIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x1f, 0x5f, 0x9f));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(1, 1, 30, 30));
    // An arrow down into a tray: what the updater does.
    painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(QPointF(16, 7), QPointF(16, 20));
    painter.drawPolyline(QPolygonF({QPointF(10, 15), QPointF(16, 21), QPointF(22, 15)}));
    painter.drawLine(QPointF(9, 25), QPointF(23, 25));
    painter.end();
    return QIcon(pixmap);
}

} // namespace Updater
