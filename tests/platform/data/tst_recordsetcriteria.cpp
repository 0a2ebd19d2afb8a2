#include "TestRegistry.h"
#include "platform/core/Error.h"
#include "platform/data/RecordsetCriteria.h"

#include <QTest>

namespace {

// Fields of the rows below: CODE text, NAME text, QTY integer, PRICE real, DAY date, NOTE text,
// REF text holding digits.
RecordsetFieldLookup itemFields()
{
    static const QStringList names{QStringLiteral("CODE"),  QStringLiteral("NAME"), QStringLiteral("QTY"),
                                   QStringLiteral("PRICE"), QStringLiteral("DAY"),  QStringLiteral("NOTE"),
                                   QStringLiteral("REF")};
    RecordsetFieldLookup fields;
    fields.indexOf = [](const QString &name) {
        for (int i = 0; i < names.size(); ++i) {
            if (names.at(i).compare(name, Qt::CaseInsensitive) == 0) {
                return i;
            }
        }
        return -1;
    };
    fields.types
        = {QMetaType::fromType<QString>(), QMetaType::fromType<QString>(),   QMetaType::fromType<qlonglong>(),
           QMetaType::fromType<double>(),  QMetaType::fromType<QDateTime>(), QMetaType::fromType<QString>(),
           QMetaType::fromType<QString>()};
    return fields;
}

QVariantList itemRow()
{
    // NAME holds TCVN3 bytes ("Th«ng"): letters beyond A-Z are compared as stored.
    return {QStringLiteral("NPL_01"),
            QString::fromLatin1("O'Brien Th\xab"
                                "ng \xca"),
            QVariant(qlonglong(5)),
            QVariant(2.5),
            QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))),
            QVariant(QMetaType::fromType<QString>()),
            QStringLiteral("007")};
}

} // namespace

class RecordsetCriteriaTest : public QObject
{
    Q_OBJECT

private slots:
    void matches_data()
    {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<bool>("expected");

        QTest::newRow("text equal ignores case") << "code='npl_01'" << true;
        QTest::newRow("text not equal") << "CODE<>'NPL_01'" << false;
        QTest::newRow("text order") << "CODE < 'NPM'" << true;
        QTest::newRow("bracketed field") << "[Code] = 'NPL_01'" << true;
        QTest::newRow("like prefix") << "CODE LIKE 'np%'" << true;
        QTest::newRow("like star suffix") << "NAME like '*Ê'" << true;
        QTest::newRow("like contains with doubled apostrophe") << "NAME LIKE '%o''bri%'" << true;
        QTest::newRow("like is anchored at the start") << "CODE LIKE 'PL%'" << false;
        QTest::newRow("like is anchored at the end") << "CODE LIKE '%NPL'" << false;
        QTest::newRow("like without wildcard is whole-text") << "CODE LIKE 'NPL'" << false;
        QTest::newRow("like wildcard in the middle") << "CODE LIKE 'N%01'" << true;
        QTest::newRow("underscore and question mark are plain") << "CODE LIKE 'NPL?01'" << false;
        QTest::newRow("letters beyond A-Z keep their case") << "NAME LIKE '%ê'" << false;
        QTest::newRow("number equal") << "QTY=5" << true;
        QTest::newRow("number with leading zeros") << "QTY = 005" << true;
        QTest::newRow("number as quoted text") << "QTY='5'" << true;
        QTest::newRow("number greater") << "QTY>4" << true;
        QTest::newRow("number not less-equal") << "QTY<=4" << false;
        QTest::newRow("real number") << "PRICE >= 2.5" << true;
        QTest::newRow("negative number") << "PRICE > -1" << true;
        QTest::newRow("text field against a number compares text") << "REF=7" << false;
        QTest::newRow("text field against its text") << "REF='007'" << true;
        QTest::newRow("date day first") << "DAY=#05/03/2024#" << true;
        QTest::newRow("date year first") << "DAY=#2024-03-05#" << true;
        QTest::newRow("date after") << "DAY>#4/3/2024#" << true;
        QTest::newRow("date before") << "DAY<#5/3/2024#" << false;
        QTest::newRow("date as quoted text") << "DAY='05/03/2024'" << true;
        QTest::newRow("equal Null") << "NOTE=Null" << true;
        QTest::newRow("is null") << "NOTE is null" << true;
        QTest::newRow("is not null") << "NOTE IS NOT NULL" << false;
        QTest::newRow("not equal Null on Null") << "NOTE<>Null" << false;
        QTest::newRow("not equal Null on a value") << "CODE<>NULL" << true;
        QTest::newRow("a Null value never compares") << "NOTE<>'x'" << false;
        QTest::newRow("or") << "CODE='x' OR QTY=5" << true;
        QTest::newRow("and binds before or") << "CODE='x' OR QTY=5 AND PRICE=1" << false;
        QTest::newRow("parentheses") << "(CODE='x' OR QTY=5) AND PRICE=2.5" << true;
        QTest::newRow("nested parentheses") << "((QTY=1) OR (QTY=5 AND (NOTE IS NULL)))" << true;
    }

    void matches()
    {
        QFETCH(QString, criteria);
        QFETCH(bool, expected);
        const QVariantList row = itemRow();
        const RecordsetCriteria test(criteria, true, itemFields());
        QCOMPARE(test.matches(row.constData()), expected);
    }

    void badCriteria_data()
    {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<bool>("allowLogic");

        QTest::newRow("empty") << "  " << true;
        QTest::newRow("field only") << "CODE" << true;
        QTest::newRow("value missing") << "CODE=" << true;
        QTest::newRow("text not closed") << "CODE='abc" << true;
        QTest::newRow("unquoted text") << "CODE=abc" << true;
        QTest::newRow("unknown field") << "NOPE=1" << true;
        QTest::newRow("text for a number field") << "QTY='abc'" << true;
        QTest::newRow("number for a date field") << "DAY=5" << true;
        QTest::newRow("impossible date") << "DAY=#31/02/2024#" << true;
        QTest::newRow("Null with an order") << "QTY>Null" << true;
        QTest::newRow("like with a number") << "CODE LIKE 5" << true;
        QTest::newRow("parenthesis not closed") << "(CODE='a'" << true;
        QTest::newRow("dangling and") << "CODE='a' AND" << true;
        QTest::newRow("find takes one comparison") << "CODE='a' AND QTY=5" << false;
        QTest::newRow("find takes no parentheses") << "(CODE='a')" << false;
    }

    void badCriteria()
    {
        QFETCH(QString, criteria);
        QFETCH(bool, allowLogic);
        try {
            RecordsetCriteria test(criteria, allowLogic, itemFields());
            QFAIL("accepted");
        } catch (const Error &e) {
            QCOMPARE(e.number(), ErrorNumber::InvalidArgument);
            QVERIFY2(e.description().contains(criteria), qPrintable(e.description()));
        }
    }

    void sort_data()
    {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QList<int>>("order");

        // Rows (CODE, QTY, DAY): 0 ("b", 2, 2024-05-01), 1 ("A", 10, Null), 2 (Null, 9, 2023-01-01),
        // 3 ("a", 4, 2024-01-01), 4 ("B", 10, 2024-05-01)
        QTest::newRow("text ignores case, Null first, ties keep order")
            << "CODE" << QList<int>{2, 1, 3, 0, 4};
        QTest::newRow("descending puts Null last") << "CODE DESC" << QList<int>{0, 4, 1, 3, 2};
        QTest::newRow("numbers compare as numbers") << "QTY" << QList<int>{0, 3, 2, 1, 4};
        QTest::newRow("second key breaks ties") << "QTY DESC, CODE DESC" << QList<int>{4, 1, 2, 3, 0};
        QTest::newRow("dates") << "day asc, qty" << QList<int>{1, 2, 3, 0, 4};
    }

    void sort()
    {
        QFETCH(QString, sort);
        QFETCH(QList<int>, order);
        const auto date
            = [](int y, int m, int d) { return QVariant(QDateTime(QDate(y, m, d), QTime(0, 0))); };
        const QVariant nullText(QMetaType::fromType<QString>());
        const QVariant nullDate(QMetaType::fromType<QDateTime>());
        const QList<QVariantList> rows{
            {QStringLiteral("b"), QStringLiteral("n"), qlonglong(2), 0.0, date(2024, 5, 1), nullText,
             nullText},
            {QStringLiteral("A"), QStringLiteral("n"), qlonglong(10), 0.0, nullDate, nullText, nullText},
            {nullText, QStringLiteral("n"), qlonglong(9), 0.0, date(2023, 1, 1), nullText, nullText},
            {QStringLiteral("a"), QStringLiteral("n"), qlonglong(4), 0.0, date(2024, 1, 1), nullText,
             nullText},
            {QStringLiteral("B"), QStringLiteral("n"), qlonglong(10), 0.0, date(2024, 5, 1), nullText,
             nullText},
        };
        const RecordsetSort spec(sort, itemFields());
        QList<int> actual{0, 1, 2, 3, 4};
        std::stable_sort(actual.begin(), actual.end(), [&](int a, int b) {
            return spec.compare(rows.at(a).constData(), rows.at(b).constData()) < 0;
        });
        QCOMPARE(actual, order);
    }

    void badSort_data()
    {
        QTest::addColumn<QString>("sort");
        QTest::newRow("unknown field") << "CODE, NOPE";
        QTest::newRow("two directions") << "CODE ASC DESC";
        QTest::newRow("trailing comma") << "CODE,";
        QTest::newRow("not a name") << "'CODE'";
    }

    void badSort()
    {
        QFETCH(QString, sort);
        try {
            RecordsetSort spec(sort, itemFields());
            QFAIL("accepted");
        } catch (const Error &e) {
            QCOMPARE(e.number(), ErrorNumber::InvalidArgument);
            QVERIFY2(e.description().contains(sort), qPrintable(e.description()));
        }
    }
};

PARV_TEST(RecordsetCriteriaTest)
#include "tst_recordsetcriteria.moc"
