#pragma once

// The report previews a test has brought on screen.

#include "platform/reports/ReportPreview.h"

#include <QApplication>
#include <QList>
#include <QWidget>

namespace ShownPreviews {

/// Every visible preview, in the order the application lists its widgets.
inline QList<ReportPreview *> all()
{
    QList<ReportPreview *> open;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *preview = qobject_cast<ReportPreview *>(widget); preview && preview->isVisible()) {
            open.append(preview);
        }
    }
    return open;
}

} // namespace ShownPreviews
