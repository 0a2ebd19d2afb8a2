#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "catalogues/GoodsHooks.h"
#include "catalogues/frmNPLNhapKhau.h"
#include "platform/forms/Forms.h"
#include "platform/text/Tcvn3.h"
#include "platform/widgets/VnText.h"
#include "transfer/corrections/frmNPLSuaFromExcell.h"
#include "tst_correctionsfixture.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString done = QStringLiteral("\u00a7\u00b7 import d\u00f7 li\u00d6u xong");

// The rows B to E of the sample's layout under a heading row; A holds the row's number.
Rows sheetRows(const Rows &data)
{
    Rows rows{{QStringLiteral("STT"), QStringLiteral("MA"), QStringLiteral("TEN"), QStringLiteral("DVT"),
               QStringLiteral("HS")}};
    for (const QStringList &row : data) {
        rows << (QStringList{QString::number(rows.size())} + row);
    }
    return rows;
}

QString unicode(const QString &tcvn3)
{
    return Tcvn3::toUnicode(tcvn3);
}

// What the fixture holds before any run.
QString untouched()
{
    return QStringList{QStringLiteral("DN1|HQ1|NPL1|Old DN1HQ1|1111|NULL"),
                       QStringLiteral("DN1|HQ1|NPL2|Old DN1HQ1|2222|NULL"),
                       QStringLiteral("DN1|HQ2|NPL1|Old DN1HQ2|3333|NULL"),
                       QStringLiteral("DN2|HQ1|NPL1|Old DN2HQ1|4444|NULL"),
                       QStringLiteral("DN2|HQ1|NPLX|X|5555|NULL"),
                       QStringLiteral("DDINHMUC|DN1|HQ1|NPL1|Old DN1HQ1"),
                       QStringLiteral("DDINHMUC|DN1|HQ2|NPL1|Old DN1HQ2"),
                       QStringLiteral("DDINHMUC|DN2|HQ1|NPL1|Old DN2HQ1")}
        .join(QLatin1Char('\n'));
}

// The fixture after the changes given, as "old line" -> "new line".
QString changed(const QList<std::pair<QString, QString>> &changes)
{
    return changedLines(untouched(), changes);
}

frmNPLSuaFromExcell *openWindow()
{
    auto *w = Forms::instance<frmNPLSuaFromExcell>();
    w->show();
    return w;
}

} // namespace

/// The raw-material corrections: one run writes every row of the current enterprise and office
/// or none.
class NplCorrectionsTest : public QObject
{
    Q_OBJECT

private slots:
    void run_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("stillOpen");
        QTest::addColumn<QString>("stored");

        const QString vai = QStringLiteral("V\u00b6i m\u00edi");
        const QString nameTwo = QStringLiteral("Ch\u00d8 may");
        const QString rowOne = QStringLiteral("DN1|HQ1|NPL1|Old DN1HQ1|1111|NULL");
        const QString rowTwo = QStringLiteral("DN1|HQ1|NPL2|Old DN1HQ1|2222|NULL");
        const QString normOne = QStringLiteral("DDINHMUC|DN1|HQ1|NPL1|Old DN1HQ1");
        struct Case
        {
            const char *name;
            Rows rows;
            QString message;
            bool stillOpen;
            QString stored;
        };
        const QList<Case> cases{
            {"rows of the enterprise and office rewritten, names read as Unicode or TCVN3",
             {{QStringLiteral("NPL1"), unicode(vai), QStringLiteral("Kg"), QStringLiteral("52081900")},
              {QStringLiteral("NPL2"), nameTwo, QStringLiteral("M\u00d0t"), QStringLiteral("54011090")}},
             done,
             true,
             changed({{rowOne,
                       QStringLiteral("DN1|HQ1|NPL1|") + vai + QStringLiteral("|52081900|") + unicode(vai)},
                      {rowTwo, QStringLiteral("DN1|HQ1|NPL2|") + nameTwo + QStringLiteral("|54011090|")
                                   + unicode(nameTwo)},
                      {normOne, QStringLiteral("DDINHMUC|DN1|HQ1|NPL1|") + vai}})},
            {"unknown code on the third row undoes the rows before",
             {{QStringLiteral("NPL1"), QStringLiteral("A"), QStringLiteral("Kg"), QStringLiteral("1")},
              {QStringLiteral("NPL2"), QStringLiteral("B"), QStringLiteral("Kg"), QStringLiteral("2")},
              {QStringLiteral("NPL9"), QStringLiteral("C"), QStringLiteral("Kg"), QStringLiteral("3")}},
             QStringLiteral("M\u00b7 NPL t\u00b9i d\u00dfng 4 kh\u00abng c\u00e3 trong b\u00b6ng SNPL"),
             false,
             untouched()},
            {"a code of another enterprise only is unknown",
             {{QStringLiteral("NPLX"), QStringLiteral("A"), QStringLiteral("Kg"), QStringLiteral("1")}},
             QStringLiteral("M\u00b7 NPL t\u00b9i d\u00dfng 2 kh\u00abng c\u00e3 trong b\u00b6ng SNPL"),
             false,
             untouched()},
            {"unknown unit undoes the run",
             {{QStringLiteral("NPL1"), QStringLiteral("A"), QStringLiteral("Kg"), QStringLiteral("1")},
              {QStringLiteral("NPL2"), QStringLiteral("B"), QStringLiteral("Xyz"), QStringLiteral("2")}},
             QStringLiteral(
                 "Ten \u00ae\u00acn v\u00de t\u00ddnh t\u00b9i d\u00dfng 3 kh\u00abng c\u00e3 trong "
                 "b\u00b6ng SDVT"),
             false,
             untouched()},
            {"the same code twice keeps the later row",
             {{QStringLiteral("NPL1"), QStringLiteral("First"), QStringLiteral("Kg"), QStringLiteral("1")},
              {QStringLiteral("NPL1"), QStringLiteral("Second"), QStringLiteral("Kg"), QStringLiteral("2")}},
             done,
             true,
             changed({{rowOne, QStringLiteral("DN1|HQ1|NPL1|Second|2|Second")},
                      {normOne, QStringLiteral("DDINHMUC|DN1|HQ1|NPL1|Second")}})},
            {"a blank code cell ends the data",
             {{QStringLiteral("NPL2"), QStringLiteral("B"), QStringLiteral("Kg"), QStringLiteral("2")},
              {QStringLiteral("   "), QStringLiteral("X"), QStringLiteral("Kg"), QStringLiteral("9")},
              {QStringLiteral("NPL9"), QStringLiteral("C"), QStringLiteral("Kg"), QStringLiteral("3")}},
             done,
             true,
             changed({{rowTwo, QStringLiteral("DN1|HQ1|NPL2|B|2|B")}})},
            {"empty name and HS cells write empty texts, an apostrophe is kept",
             {{QStringLiteral("NPL1"), QString(), QStringLiteral("Kg"), QString()},
              {QStringLiteral("NPL2"), QStringLiteral("O'Neil"), QStringLiteral("Kg"), QString()}},
             done,
             true,
             changed({{rowOne, QStringLiteral("DN1|HQ1|NPL1|||")},
                      {rowTwo, QStringLiteral("DN1|HQ1|NPL2|O'Neil||O'Neil")},
                      {normOne, QStringLiteral("DDINHMUC|DN1|HQ1|NPL1|")}})},
            {"a formula gives its own text",
             {{QStringLiteral("NPL2"), QStringLiteral("=B2"), QStringLiteral("Kg"), QStringLiteral("7")}},
             done,
             true,
             changed({{rowTwo, QStringLiteral("DN1|HQ1|NPL2|=RC[-1]|7|=RC[-1]")}})},
            {"no data below the heading",
             {{QString(), QStringLiteral("A"), QStringLiteral("Kg"), QString()}},
             done,
             true,
             untouched()},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const Case &c : cases) {
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(c.name)))
                    << kind << sheetRows(c.rows) << c.message << c.stillOpen << c.stored;
            }
        }
    }
    void run()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Rows, rows);
        QFETCH(QString, message);
        QFETCH(bool, stillOpen);
        QFETCH(QString, stored);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        CorrectionsFixture fx(db);
        const QString file = fx.book(rows);

        ScriptedDialogs dialogs;
        frmNPLSuaFromExcell *w = openWindow();
        w->txtFileName()->setText(file);
        dialogs.expectMessage(message, MsgResult::Ok);
        w->cmdGhi()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.messages(), QStringList{message});
        QCOMPARE(fx.materials(), stored);
        QCOMPARE(w->isVisible(), stillOpen);
        // A run that ended normally runs once per opening.
        QCOMPARE(w->cmdGhi()->isEnabled(), !stillOpen);
        w->close();
    }

    // A statement the database refuses is reported and undoes the rows written before it; the
    // window stays for another try and tells of no success.
    void refusedStatementUndoesAll_data() { TestDatabase::addKindRows(); }
    void refusedStatementUndoesAll()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        CorrectionsFixture fx(db);
        QVERIFY(
            fx.refuseUpdate(QStringLiteral("DDINHMUC"), QStringLiteral("Ten_NPL"), QStringLiteral("Bad")));
        const QString file = fx.book(sheetRows(
            {{QStringLiteral("NPL2"), QStringLiteral("Good"), QStringLiteral("Kg"), QStringLiteral("1")},
             {QStringLiteral("NPL1"), QStringLiteral("Bad"), QStringLiteral("Kg"), QStringLiteral("2")}}));

        ScriptedDialogs dialogs;
        frmNPLSuaFromExcell *w = openWindow();
        w->txtFileName()->setText(file);
        expectErrorWindow(dialogs);
        w->cmdGhi()->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!dialogs.messages().contains(done));
        QCOMPARE(fx.materials(), untouched());
        QVERIFY(w->isVisible());
        QVERIFY(w->cmdGhi()->isEnabled());
        w->close();
    }

    // The sheet test ignores case and blanks; the sheet is then taken by the name as typed, so
    // blanks around it end the run through the error report. A missing sheet closes the window.
    void sheetName_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: the error report
        QTest::addColumn<bool>("written");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(kindName + QStringLiteral(" other case")))
                << kind << QStringLiteral("SHEET1") << done << true;
            QTest::newRow(qPrintable(kindName + QStringLiteral(" blanks around")))
                << kind << QStringLiteral(" Sheet1 ") << QString() << false;
            QTest::newRow(qPrintable(kindName + QStringLiteral(" missing")))
                << kind << QStringLiteral("Data")
                << QStringLiteral(
                       "T\u00aan sheet \u00ae\u00adîc ch\u00e4n kh\u00abng c\u00e3 trong file excel.")
                << false;
        }
    }
    void sheetName()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(bool, written);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        CorrectionsFixture fx(db);
        const QString file = fx.book(sheetRows(
            {{QStringLiteral("NPL2"), QStringLiteral("B"), QStringLiteral("Kg"), QStringLiteral("2")}}));

        ScriptedDialogs dialogs;
        frmNPLSuaFromExcell *w = openWindow();
        w->txtFileName()->setText(file);
        VnText::setText(w->txtTenSheet(), typed);
        if (message.isEmpty()) {
            expectErrorWindow(dialogs);
        } else {
            dialogs.expectMessage(message, MsgResult::Ok);
        }
        w->cmdGhi()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(fx.materials() != untouched(), written);
        // Only a missing sheet closes the window.
        QCOMPARE(w->isVisible(), message
                                     != QStringLiteral("T\u00aan sheet \u00ae\u00adîc ch\u00e4n kh\u00abng "
                                                       "c\u00e3 trong file excel."));
        w->close();
    }

    void checkNameSheet_data()
    {
        QTest::addColumn<QStringList>("sheets");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        const QStringList sheets{QStringLiteral("Data"), QStringLiteral(" Sheet1 ")};
        QTest::newRow("same") << sheets << QStringLiteral("Data") << true;
        QTest::newRow("case and blanks aside") << sheets << QStringLiteral("  sheet1") << true;
        QTest::newRow("another") << sheets << QStringLiteral("Sheet2") << false;
        QTest::newRow("no sheets") << QStringList() << QStringLiteral("Sheet1") << false;
    }
    void checkNameSheet()
    {
        QFETCH(QStringList, sheets);
        QFETCH(QString, name);
        QFETCH(bool, found);
        QCOMPARE(frmNPLSuaFromExcell::checkNameSheet(sheets, name), found);
    }

    // The raw-material window's button opens the window modally with its first layout, which
    // reads the sample workbook as it is; a run that ended leaves the next opening enabled.
    void openedWithLayoutOfTheSample_data() { TestDatabase::addKindRows(); }
    void openedWithLayoutOfTheSample()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        CorrectionsFixture fx(db);
        QVERIFY(fx.exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL) VALUES "
                                       "('DN1', 'HQ1', 'NPL01', 'a'), ('DN1', 'HQ1', 'NPL02', 'b')")));
        QVERIFY(QFile::exists(frmNPLSuaFromExcell::samplePath()));

        ScriptedDialogs dialogs;
        for (int opening = 0; opening < 2; ++opening) {
            dialogs.expectModal(
                [&](QWidget *window) {
                    auto *w = qobject_cast<frmNPLSuaFromExcell *>(window);
                    if (!w) {
                        return 0;
                    }
                    [&] {
                        QCOMPARE(VnText::text(w->txtTenSheet()), QStringLiteral("Sheet1"));
                        QCOMPARE(VnText::text(w->txtHangDau()), QStringLiteral("2"));
                        QCOMPARE(VnText::text(w->txtMaNPL()), QStringLiteral("B"));
                        QCOMPARE(VnText::text(w->txtTenNPL()), QStringLiteral("C"));
                        QCOMPARE(VnText::text(w->txtTenDVT()), QStringLiteral("D"));
                        QCOMPARE(VnText::text(w->txtMaHS()), QStringLiteral("E"));
                        QVERIFY(w->cmdGhi()->isEnabled());
                        QVERIFY(w->txtFileName()->text().isEmpty());
                        // Edits of the layout last only while the window is open.
                        w->txtMaHS()->setText(QStringLiteral("Z"));
                        w->txtMaHS()->setText(QStringLiteral("E"));
                        w->openSample();
                        w->txtFileName()->setText(frmNPLSuaFromExcell::samplePath());
                        w->cmdGhi()->click();
                        QVERIFY(!w->cmdGhi()->isEnabled());
                    }();
                    w->cmDDong()->click();
                    return 0;
                },
                QStringLiteral("frmNPLSuaFromExcell"));
            dialogs.expectMessage(done, MsgResult::Ok);
            // First from the raw-material window's button, then from its hook.
            if (opening == 0) {
                auto *catalogue = Forms::instance<frmNPLNhapKhau>();
                catalogue->showForm();
                auto *button = catalogue->findChild<QPushButton *>(QStringLiteral("cmdSuaNPL"));
                QVERIFY(button);
                QVERIFY(button->isEnabled());
                button->click();
                catalogue->close();
            } else {
                QVERIFY(GoodsHooks::of(true).openRewriteFromWorkbook);
                GoodsHooks::of(true).openRewriteFromWorkbook();
            }
            QCOMPARE(dialogs.pending(), 0);
        }
        QCOMPARE(dialogs.openedDocuments(),
                 QStringList({frmNPLSuaFromExcell::samplePath(), frmNPLSuaFromExcell::samplePath()}));
        QCOMPARE(fx.rows(QStringLiteral("SNPL"), QStringLiteral("MA_NPL, Ten_NPL, Ma_HS, TEN_NPL1"),
                         QStringLiteral("MA_NPL LIKE 'NPL0%'")),
                 QStringLiteral("NPL01|V\u00b6i cotton kh\u00e6 1,5m|52081900|V\u1ea3i cotton kh\u1ed5 1,5m\n"
                                "NPL02|Ch\u00d8 may|54011090|Ch\u1ec9 may"));
    }
};

PARV_TEST(NplCorrectionsTest)

#include "tst_nplcorrections.moc"
