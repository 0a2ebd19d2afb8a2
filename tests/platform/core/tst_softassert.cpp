#include "TestRegistry.h"
#include "platform/core/SoftAssert.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// What a caller does after the check: it goes on past a passing one and takes the way out of a
// failing one, without stopping the program.
constexpr int kCheckLine = __LINE__ + 3;
int checked(bool condition, int *wayOut)
{
    if (!PARV_CHECK(condition)) {
        ++*wayOut;
        return -1;
    }
    return 1;
}

QString lookUp(const QString &name, std::source_location where = std::source_location::current())
{
    SoftAssert::failed(QStringLiteral("control %1 in frmTest").arg(name), where);
    return name;
}

QRegularExpression logged(const QString &condition, int line)
{
    return QRegularExpression(QStringLiteral("^SOFT ASSERT: \"") + QRegularExpression::escape(condition)
                              + QStringLiteral("\" in file .*tst_softassert\\.cpp, line ")
                              + QString::number(line) + QLatin1Char('$'));
}

} // namespace

class SoftAssertTest : public QObject
{
    Q_OBJECT

private slots:
    void takesTheWayOut_data()
    {
        QTest::addColumn<bool>("condition");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("wayOuts");
        QTest::newRow("holds: goes on, logs nothing") << true << 1 << 0;
        QTest::newRow("fails: logged, way out taken") << false << -1 << 1;
    }
    void takesTheWayOut()
    {
        QFETCH(bool, condition);
        QFETCH(int, result);
        QFETCH(int, wayOuts);
        if (condition) {
            QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        } else {
            QTest::ignoreMessage(QtWarningMsg, logged(QStringLiteral("condition"), kCheckLine));
        }
        int wayOut = 0;
        QCOMPARE(checked(condition, &wayOut), result);
        QCOMPARE(wayOut, wayOuts);
        // Still running after a failed check, and it is logged again the next time.
        if (!condition) {
            QTest::ignoreMessage(QtWarningMsg, logged(QStringLiteral("condition"), kCheckLine));
            QCOMPARE(checked(condition, &wayOut), result);
            QCOMPARE(wayOut, 2);
        }
    }

    void namesTheCallersPlace()
    {
        // A look-up that fails logs the place it was asked from, not its own.
        QTest::ignoreMessage(QtWarningMsg, logged(QStringLiteral("control cmdGhi in frmTest"), __LINE__ + 1));
        QCOMPARE(lookUp(QStringLiteral("cmdGhi")), QStringLiteral("cmdGhi"));
    }
};

PARV_TEST(SoftAssertTest)
#include "tst_softassert.moc"
