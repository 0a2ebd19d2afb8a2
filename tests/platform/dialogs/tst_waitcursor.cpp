#include "TestRegistry.h"
#include "platform/dialogs/WaitCursor.h"

#include <QGuiApplication>
#include <QTest>
#include <stdexcept>

namespace {

bool hourglassShown()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

} // namespace

class WaitCursorTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        WaitCursor::restore();
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void guardRestoresOnEveryExit()
    {
        {
            WaitCursor outer;
            QVERIFY(hourglassShown());
            {
                WaitCursor inner;
                QVERIFY(hourglassShown());
            }
            QVERIFY(hourglassShown()); // the outer guard still holds it
        }
        QVERIFY(!QGuiApplication::overrideCursor());

        try {
            WaitCursor guard;
            throw std::runtime_error("failed while waiting");
        } catch (const std::runtime_error &) {
        }
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // The opener sets the hourglass; the opened window restores it once its data is read.
    void setAndRestore()
    {
        WaitCursor::set();
        WaitCursor::set(); // a second opener in a row still leaves one hourglass
        QVERIFY(WaitCursor::isWaiting());
        WaitCursor::restore();
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(!WaitCursor::isWaiting());
        WaitCursor::restore(); // restoring with nothing set changes nothing
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void restoreInsideAGuardLeavesTheGuardsHourglass()
    {
        WaitCursor::set();
        {
            WaitCursor guard;
            WaitCursor::restore();
            QVERIFY(hourglassShown());
        }
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

PARV_TEST(WaitCursorTest)
#include "tst_waitcursor.moc"
