#include "TableWait.h"

#include "common/core/constants.h"

#include "platform/data/Connection.h"
#include "platform/data/LockWait.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/widgets/VnText.h"

#include <QApplication>
#include <QProgressDialog>
#include <memory>

namespace TableWait {

std::function<void(QProgressDialog *)> &shownHook()
{
    static std::function<void(QProgressDialog *)> hook;
    return hook;
}

bool waitForTables(Connection &connection, const QStringList &tables)
{
    std::unique_ptr<QProgressDialog> dialog;
    const bool hadHourglass = WaitCursor::isWaiting();
    const bool free = LockWait::waitUntilFree(connection, tables, [&](const QList<LockHolder> &holders) {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
            return true; // no window to stop from: the lock time-out still ends the wait
        }
        if (!dialog) {
            dialog = std::make_unique<QProgressDialog>(QApplication::activeWindow());
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog->setRange(0, 0);
            dialog->setMinimumDuration(0);
            dialog->setAutoClose(false);
            dialog->setAutoReset(false);
            dialog->setCancelButtonText(VnText::toScreen(QStringLiteral("Dõng")));
            VnText::setWindowTitle(dialog.get(), CommonText::notice);
            // The clerk may have to press the stop: no hourglass over it.
            WaitCursor::restore();
        }
        if (dialog->wasCanceled()) {
            return false;
        }
        if (holders.isEmpty()) {
            return true;
        }
        dialog->setLabelText(VnText::toScreen(
            QStringLiteral("§ang chê m¸y kh¸c cËp nhËt xong d÷ liÖu:\n") + LockWait::describe(holders)
            + QStringLiteral("\nBÊm Dõng ®Ó th«i, ch\u00ada cã g× ®\u00adîc ghi.")));
        dialog->show();
        if (auto &hook = shownHook()) {
            hook(dialog.get());
        }
        return !dialog->wasCanceled();
    });
    if (dialog && free && hadHourglass) {
        WaitCursor::set();
    }
    return free;
}

} // namespace TableWait
