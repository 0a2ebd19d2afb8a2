#pragma once

// The report previews a test has brought on screen.

#include "platform/reports/ReportPreview.h"

#include <QApplication>
#include <QEvent>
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

/// Closes every visible preview and lets the closed ones go.
inline void closeAll()
{
    for (ReportPreview *preview : all()) {
        preview->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace ShownPreviews
