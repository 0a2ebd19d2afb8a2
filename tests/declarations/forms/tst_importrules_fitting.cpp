#include "TestRegistry.h"
#include "declarations/forms/ValueFitting.h"

#include <QDate>
#include <QTest>

/// GetValidData: values fitted to their column kinds.
class ValueFittingTest : public QObject
{
    Q_OBJECT

private slots:
    void fits_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<QVariant>("expected"); // invalid: Null

        const QVariant null;
        const QString letters500 = QString(500, u'a');
        const QVariant zero = QVariant::fromValue<qint16>(0);

        QTest::newRow("text: empty") << QVariant(QString()) << 1 << 1.0 << false << null;
        QTest::newRow("text: null") << null << 1 << 1.0 << false << null;
        QTest::newRow("text: trimmed")
            << QVariant(QStringLiteral("  word  ")) << 1 << 1.0 << false << QVariant(QStringLiteral("word"));
        QTest::newRow("text: blanks only")
            << QVariant(QStringLiteral("   ")) << 1 << 1.0 << false << QVariant(QStringLiteral(""));
        QTest::newRow("text: a number")
            << QVariant(42) << 1 << 1.0 << false << QVariant(QStringLiteral("42"));
        QTest::newRow("text: 600 cut to 500")
            << QVariant(QString(600, u'b')) << 1 << 500.0 << true << QVariant(QString(500, u'b'));
        QTest::newRow("text: 501 with blanks")
            << QVariant(QString(498, u'c') + QStringLiteral("   ")) << 1 << 500.0 << true
            << QVariant(QString(498, u'c') + QStringLiteral("  "));
        QTest::newRow("text: 499 only trimmed") << QVariant(QString(498, u'd') + QStringLiteral(" ")) << 1
                                                << 500.0 << true << QVariant(QString(498, u'd'));
        QTest::newRow("text: 500 exactly")
            << QVariant(letters500) << 1 << 500.0 << true << QVariant(letters500);
        QTest::newRow("text: no cut") << QVariant(QStringLiteral(" ") + QString(600, u'e')) << 1 << 500.0
                                      << false << QVariant(QString(600, u'e'));
        QTest::newRow("text: negative maximum")
            << QVariant(QStringLiteral(" f ")) << 1 << -1.0 << true << QVariant(QStringLiteral("f"));

        QTest::newRow("number: decimal text stays text")
            << QVariant(QStringLiteral("12.5")) << 2 << 1.0 << false << QVariant(QStringLiteral("12.5"));
        QTest::newRow("number: letters") << QVariant(QStringLiteral("abc")) << 2 << 1.0 << false << null;
        QTest::newRow("number: empty") << QVariant(QString()) << 2 << 1.0 << false << null;
        QTest::newRow("number: null") << null << 2 << 1.0 << false << null;
        QTest::newRow("number: over maximum, cut") << QVariant(600) << 2 << 500.0 << true << zero;
        QTest::newRow("number: over maximum, no cut")
            << QVariant(600) << 2 << 500.0 << false << QVariant(600);
        QTest::newRow("number: at maximum") << QVariant(500.0) << 2 << 500.0 << true << QVariant(500.0);

        QTest::newRow("date: a date")
            << QVariant(QDate(2026, 3, 5)) << 3 << 1.0 << false << QVariant(QStringLiteral("05/03/2026"));
        QTest::newRow("date: day first text") << QVariant(QStringLiteral("5/3/2026")) << 3 << 1.0 << false
                                              << QVariant(QStringLiteral("05/03/2026"));
        QTest::newRow("date: stored text") << QVariant(QStringLiteral("2026-03-05 00:00:00")) << 3 << 1.0
                                           << false << QVariant(QStringLiteral("05/03/2026"));
        QTest::newRow("date: letters") << QVariant(QStringLiteral("abc")) << 3 << 1.0 << false << null;
        QTest::newRow("date: empty") << QVariant(QString()) << 3 << 1.0 << false << null;
        QTest::newRow("date: no such day")
            << QVariant(QStringLiteral("31/02/2026")) << 3 << 1.0 << false << null;

        QTest::newRow("zero: letters") << QVariant(QStringLiteral("abc")) << 4 << 1.0 << false << zero;
        QTest::newRow("zero: empty") << QVariant(QString()) << 4 << 1.0 << false << zero;
        QTest::newRow("zero: null") << null << 4 << 1.0 << false << zero;
        QTest::newRow("zero: 7") << QVariant(7) << 4 << 1.0 << false << QVariant(7);

        QTest::newRow("kind 0") << QVariant(7) << 0 << 1.0 << false << null;
        QTest::newRow("kind 5") << QVariant(QStringLiteral("x")) << 5 << 1.0 << false << null;
    }
    void fits()
    {
        QFETCH(QVariant, value);
        QFETCH(int, kind);
        QFETCH(double, maximum);
        QFETCH(bool, cut);
        QFETCH(QVariant, expected);
        const qint32 k = kind;
        const QVariant got = GetValidData(value, k, maximum, cut);
        QCOMPARE(got.isValid(), expected.isValid());
        if (expected.isValid()) {
            QCOMPARE(got.typeId(), expected.typeId());
            QCOMPARE(got, expected);
        }
        QCOMPARE(k, kind);
    }
};

PARV_TEST(ValueFittingTest)
#include "tst_importrules_fitting.moc"
