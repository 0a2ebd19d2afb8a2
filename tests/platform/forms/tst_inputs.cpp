#include "TestDatabase.h"
#include "TestRegistry.h"
#include "platform/data/Recordset.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/NumberInput.h"
#include "platform/text/Tcvn3.h"
#include "platform/widgets/VnText.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// Two rows of code and name, as the program fills its catalogue lists.
std::unique_ptr<ComboList> officeList()
{
    auto combo = std::make_unique<ComboList>();
    combo->addRow({QStringLiteral("01B1"), QStringLiteral("Chi côc H¶i quan Hµ Néi")}, 11);
    combo->addRow({QStringLiteral("03CC"), QStringLiteral("Chi côc H¶i quan H¶i Phßng")}, 22);
    combo->setShownColumn(1);
    return combo;
}

void commit(QWidget *widget, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

class ComboListTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsCarryColumnsAndItemData()
    {
        auto combo = officeList();
        QCOMPARE(combo->currentIndex(), -1); // filling chooses nothing
        QVERIFY(combo->boundValue().isNull());
        QCOMPARE(combo->text(), QString());

        QVERIFY(combo->setBoundValue(22));
        QCOMPARE(combo->currentIndex(), 1);
        QCOMPARE(combo->text(), QStringLiteral("Chi côc H¶i quan H¶i Phßng"));
        QCOMPARE(combo->currentText(), Tcvn3::toUnicode(QStringLiteral("Chi côc H¶i quan H¶i Phßng")));
        QCOMPARE(combo->columnText(0), QStringLiteral("03CC"));
        QCOMPARE(combo->boundValue(), QVariant(22));
        QVERIFY(VnText::tcvn3Leftovers(combo.get()).isEmpty());

        // A value no row carries leaves no row chosen.
        QVERIFY(!combo->setBoundValue(99));
        QCOMPARE(combo->currentIndex(), -1);
        QVERIFY(combo->boundValue().isNull());

        combo->setBoundColumn(0);
        QVERIFY(combo->setBoundValue(QStringLiteral("01B1")));
        QCOMPARE(combo->text(), QStringLiteral("Chi côc H¶i quan Hµ Néi"));
        QCOMPARE(combo->findBoundValue(QStringLiteral("03CC")), 1);
    }

    void textChoosesTheMatchingRow()
    {
        auto combo = officeList();
        QVERIFY(combo->setText(QStringLiteral("Chi côc H¶i quan Hµ Néi")));
        QCOMPARE(combo->boundValue(), QVariant(11));
        QVERIFY(!combo->setText(QStringLiteral("Kh«ng cã")));
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->text(), QString());
    }

    void editableBoxKeepsTypedText()
    {
        auto combo = officeList();
        combo->setEditable(true);
        QVERIFY(!combo->setText(QStringLiteral("Kh¸c")));
        QCOMPARE(combo->text(), QStringLiteral("Kh¸c"));
        QCOMPARE(combo->currentText(), Tcvn3::toUnicode(QStringLiteral("Kh¸c")));

        // Vietnamese arrives from the input method, composed or not.
        const QString typed = Tcvn3::toUnicode(QStringLiteral("§µ N½ng"));
        for (const QString &form : {typed, typed.normalized(QString::NormalizationForm_D)}) {
            combo->lineEdit()->clear();
            commit(combo->lineEdit(), form);
            QCOMPARE(combo->text(), QStringLiteral("§µ N½ng"));
            QVERIFY(combo->boundValue().isNull());
        }
    }

    // Typing stops at the length of the field the box is saved to; text the code sets shows whole.
    void editableBoxTakesTheFieldLength_data() { TestDatabase::addKindRows(); }
    void editableBoxTakesTheFieldLength()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind);
        QVERIFY(
            db.connection().execute(QStringLiteral("CREATE TABLE OFFICES (MA_HQ VARCHAR(6), TEN_HQ TEXT)")));
        const RecordsetPtr rs = Recordset::open(db.connection(), QStringLiteral("SELECT * FROM OFFICES"));
        auto combo = officeList();
        combo->setEditable(true);
        combo->setMaxLength(rs->fieldSize(rs->fieldIndex(QStringLiteral("MA_HQ"))));
        QCOMPARE(combo->maxLength(), 6);

        QTest::keyClicks(combo->lineEdit(), QStringLiteral("01B1-Hanoi"));
        QCOMPARE(combo->text(), QStringLiteral("01B1-H"));
        QVERIFY(!combo->setText(QStringLiteral("Kh¸c h¼n")));
        QCOMPARE(combo->text(), QStringLiteral("Kh¸c h¼n"));

        combo->setMaxLength(rs->fieldSize(rs->fieldIndex(QStringLiteral("TEN_HQ"))));
        combo->lineEdit()->clear();
        QTest::keyClicks(combo->lineEdit(), QString(300, QLatin1Char('x')));
        QCOMPARE(combo->text().size(), 300);
    }

    void signalsFollowCodeAndUser_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("bound value from code") << QStringLiteral("bound");
        QTest::newRow("text from code") << QStringLiteral("text");
        QTest::newRow("index from code") << QStringLiteral("index");
        QTest::newRow("user picks with the keyboard") << QStringLiteral("user");
    }
    void signalsFollowCodeAndUser()
    {
        QFETCH(QString, how);
        auto combo = officeList();
        QSignalSpy changed(combo.get(), &ComboList::changed);
        QSignalSpy clicked(combo.get(), &ComboList::clicked);
        if (how == QLatin1String("bound")) {
            combo->setBoundValue(11);
        } else if (how == QLatin1String("text")) {
            combo->setText(QStringLiteral("Chi côc H¶i quan Hµ Néi"));
        } else if (how == QLatin1String("index")) {
            combo->setCurrentIndex(0);
        } else {
            QTest::keyClick(combo.get(), Qt::Key_Down);
        }
        QCOMPARE(combo->boundValue(), QVariant(11));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(changed.count(), 1);

        // Choosing the row already chosen changes nothing.
        combo->setBoundValue(11);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(changed.count(), 1);

        // Emptying the list changes the text but chooses no row.
        combo->clearRows();
        QCOMPARE(changed.count(), 2);
        QCOMPARE(clicked.count(), 1);
    }
};

class DateInputTest : public QObject
{
    Q_OBJECT

private slots:
    void readsDayFirst_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("dd/mm/yyyy") << QStringLiteral("05/04/2013") << QDate(2013, 4, 5);
        QTest::newRow("d/m/yyyy") << QStringLiteral("5/4/2013") << QDate(2013, 4, 5);
        QTest::newRow("dashes") << QStringLiteral("05-04-2013") << QDate(2013, 4, 5);
        QTest::newRow("dots") << QStringLiteral("05.04.2013") << QDate(2013, 4, 5);
        QTest::newRow("digits only") << QStringLiteral("05042013") << QDate(2013, 4, 5);
        QTest::newRow("29 February of a leap year") << QStringLiteral("29/02/2024") << QDate(2024, 2, 29);
        QTest::newRow("first day of 1900") << QStringLiteral("01/01/1900") << QDate(1900, 1, 1);
        QTest::newRow("last day of 3000") << QStringLiteral("31/12/3000") << QDate(3000, 12, 31);
        QTest::newRow("last day of 1899") << QStringLiteral("31/12/1899") << QDate();
        QTest::newRow("first day of 3001") << QStringLiteral("01/01/3001") << QDate();
        QTest::newRow("31 February") << QStringLiteral("31/02/2013") << QDate();
        QTest::newRow("month first is no date") << QStringLiteral("12/31/2013") << QDate();
        QTest::newRow("two-digit year") << QStringLiteral("05/04/13") << QDate();
        QTest::newRow("text") << QStringLiteral("today") << QDate();
    }
    void readsDayFirst()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(DateInput::parse(text), date);

        DateInput box;
        QCOMPARE(box.setValue(text), date.isValid());
        QCOMPARE(box.value(), date.isValid() ? QVariant(date) : QVariant());
    }

    void emptyBoxHoldsNull()
    {
        DateInput box;
        QVERIFY(box.isEmpty());
        QVERIFY(box.value().isNull());
        QVERIFY(box.setDate(QDate(2013, 4, 5)));
        QCOMPARE(box.text(), QStringLiteral("05/04/2013"));

        QSignalSpy changed(&box, &DateInput::changed);
        QVERIFY(box.setValue(QVariant()));
        QVERIFY(box.value().isNull());
        QCOMPARE(box.text(), QString());
        QCOMPARE(changed.count(), 1);
    }

    void codeOutsideTheYearsIsRefused_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("taken");
        QTest::newRow("1 January 1900") << QDate(1900, 1, 1) << true;
        QTest::newRow("31 December 1899") << QDate(1899, 12, 31) << false;
        QTest::newRow("31 December 3000") << QDate(3000, 12, 31) << true;
        QTest::newRow("1 January 3001") << QDate(3001, 1, 1) << false;
    }
    void codeOutsideTheYearsIsRefused()
    {
        QFETCH(QDate, date);
        QFETCH(bool, taken);
        DateInput box;
        box.setDate(QDate(2013, 4, 5));
        QSignalSpy changed(&box, &DateInput::changed);
        QCOMPARE(box.setValue(date), taken);
        QCOMPARE(box.date(), taken ? date : QDate(2013, 4, 5));
        QCOMPARE(changed.count(), taken ? 1 : 0);
    }

    void typedDateIsTakenAndTidied()
    {
        DateInput box;
        box.show();
        QSignalSpy changed(&box, &DateInput::changed);
        QTest::keyClicks(&box, QStringLiteral("5/4/2013"));
        QCOMPARE(box.date(), QDate(2013, 4, 5));
        QCOMPARE(changed.count(), 1);
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(box.text(), QStringLiteral("05/04/2013"));
        QCOMPARE(changed.count(), 1);

        // Letters never get in.
        box.clear();
        QTest::keyClicks(&box, QStringLiteral("ab1"));
        QCOMPARE(box.text(), QStringLiteral("1"));
    }

    void typedNonDateIsRefusedOnLeaving()
    {
        DateInput box;
        box.setDate(QDate(2013, 4, 5));
        box.show();
        QSignalSpy refused(&box, &DateInput::refused);
        QSignalSpy changed(&box, &DateInput::changed);
        box.setValue(QVariant());
        QCOMPARE(changed.count(), 1); // emptied
        QTest::keyClicks(&box, QStringLiteral("31/02/2013"));
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.first().first().toString(), QStringLiteral("31/02/2013"));
        QCOMPARE(box.text(), QString()); // back to what the box held: empty
        QVERIFY(box.value().isNull());
        QCOMPARE(changed.count(), 1);
    }

    void calendarSetsTheDate()
    {
        DateInput box;
        box.show();
        QSignalSpy changed(&box, &DateInput::changed);
        QTest::keyClick(&box, Qt::Key_Down, Qt::AltModifier);
        auto *calendar = box.findChild<QCalendarWidget *>();
        QVERIFY(calendar);
        QVERIFY(calendar->isVisible());
        QCOMPARE(calendar->minimumDate(), QDate(1900, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate(3000, 12, 31));
        calendar->setSelectedDate(QDate(2020, 6, 15));
        auto *days = calendar->findChild<QAbstractItemView *>();
        QVERIFY(days);
        QTest::keyClick(days, Qt::Key_Return);
        QCOMPARE(box.date(), QDate(2020, 6, 15));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!calendar->isVisible());
    }
};

class NumberInputTest : public QObject
{
    Q_OBJECT

private slots:
    void readsAndShowsNumbers_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("separators typed")
            << 2 << QStringLiteral("1,234,567.5") << QVariant(1234567.5) << QStringLiteral("1,234,567.50");
        QTest::newRow("separators left out")
            << 2 << QStringLiteral("1234567.5") << QVariant(1234567.5) << QStringLiteral("1,234,567.50");
        QTest::newRow("no decimals") << 0 << QStringLiteral("1500") << QVariant(1500.0)
                                     << QStringLiteral("1,500");
        QTest::newRow("negative") << 3 << QStringLiteral("-12.125") << QVariant(-12.125)
                                  << QStringLiteral("-12.125");
        QTest::newRow("leading point")
            << 2 << QStringLiteral(".5") << QVariant(0.5) << QStringLiteral("0.50");
        QTest::newRow("zero") << 2 << QStringLiteral("0") << QVariant(0.0) << QStringLiteral("0.00");
        QTest::newRow("more decimals than the box takes")
            << 2 << QStringLiteral("1.234") << QVariant() << QString();
        QTest::newRow("decimals in a whole-number box")
            << 0 << QStringLiteral("1.5") << QVariant() << QString();
        QTest::newRow("letters") << 2 << QStringLiteral("12a") << QVariant() << QString();
        QTest::newRow("sign alone") << 2 << QStringLiteral("-") << QVariant() << QString();
    }
    void readsAndShowsNumbers()
    {
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        NumberInput box;
        box.setDecimals(decimals);
        QCOMPARE(box.parse(text), value);
        QCOMPARE(box.setValue(text), !value.isNull());
        QCOMPARE(box.text(), shown);
        QCOMPARE(box.value(), value);
    }

    void valuesAreRoundedToTheDecimalsShown()
    {
        NumberInput box;
        box.setDecimals(2);
        QVERIFY(box.setValue(2.345678));
        QCOMPARE(box.text(), QStringLiteral("2.35"));
        QCOMPARE(box.value(), QVariant(2.35));
        QVERIFY(box.setValue(-0.001));
        QCOMPARE(box.text(), QStringLiteral("0.00"));
    }

    void emptyBoxHoldsNull()
    {
        NumberInput box;
        QVERIFY(box.value().isNull());
        QCOMPARE(box.number(), 0.0);
        box.setValue(5);
        QSignalSpy changed(&box, &NumberInput::changed);
        QVERIFY(box.setValue(QVariant()));
        QVERIFY(box.isEmpty());
        QCOMPARE(box.text(), QString());
        QCOMPARE(changed.count(), 1);
    }

    void codeChangesRaiseChanged()
    {
        NumberInput box;
        QSignalSpy changed(&box, &NumberInput::changed);
        box.setValue(5);
        QCOMPARE(changed.count(), 1);
        box.setValue(5.0); // the same number
        QCOMPARE(changed.count(), 1);
        box.setText(QStringLiteral("7")); // text from code counts as well
        QCOMPARE(box.value(), QVariant(7.0));
        QCOMPARE(changed.count(), 2);
        QVERIFY(!box.setValue(QStringLiteral("seven")));
        QVERIFY(!box.setValue(QDate(2013, 4, 5)));
        QCOMPARE(box.value(), QVariant(7.0));
        QCOMPARE(changed.count(), 2);
    }

    void typingIsTakenAndTidied()
    {
        NumberInput box;
        box.setDecimals(2);
        box.show();
        QSignalSpy changed(&box, &NumberInput::changed);
        QTest::keyClicks(&box, QStringLiteral("12a34.567"));
        QCOMPARE(box.text(), QStringLiteral("1234.56")); // the letter and the third decimal stay out
        QCOMPARE(box.value(), QVariant(1234.56));
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(box.text(), QStringLiteral("1,234.56"));
        QCOMPARE(box.value(), QVariant(1234.56));
        QVERIFY(changed.count() > 0);
    }

    void numbersOutsideTheRangeAreRefused()
    {
        NumberInput box;
        box.setRange(0, 100);
        box.setValue(40);
        box.show();
        QVERIFY(!box.setValue(150));
        QVERIFY(!box.setValue(-1));
        QCOMPARE(box.value(), QVariant(40.0));

        QSignalSpy refused(&box, &NumberInput::refused);
        box.selectAll();
        QTest::keyClicks(&box, QStringLiteral("-150"));
        QCOMPARE(box.text(), QStringLiteral("150")); // no sign when the range has no negatives
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.first().first().toString(), QStringLiteral("150"));
        // Back to the number before the typing, not to the "15" typed on the way.
        QCOMPARE(box.value(), QVariant(40.0));
        QCOMPARE(box.text(), QStringLiteral("40"));
    }
};

PARV_TEST(ComboListTest)
PARV_TEST(DateInputTest)
PARV_TEST(NumberInputTest)

#include "tst_inputs.moc"
