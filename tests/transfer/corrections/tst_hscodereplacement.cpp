#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "common/core/constants.h"
#include "platform/forms/Forms.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"
#include "shell/MainMenu.h"
#include "transfer/corrections/HsCodeReplacement.h"
#include "transfer/corrections/frmNhapMoiMaHS.h"
#include "tst_correctionsfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString done = QStringLiteral("\u00a7\u00b7 nh\u00cbp xong");
const QString section = QStringLiteral("INHANG");

// What the fixture holds before any run.
QString untouched()
{
    return QStringList{QStringLiteral("SNPL|DN1|HQ1|NPL1|1111"), QStringLiteral("SNPL|DN1|HQ1|NPL2|2222"),
                       QStringLiteral("SNPL|DN1|HQ2|NPL1|3333"), QStringLiteral("SNPL|DN2|HQ1|NPL1|4444"),
                       QStringLiteral("SNPL|DN2|HQ1|NPLX|5555"), QStringLiteral("SSP|DN1|HQ1|SP1|1111"),
                       QStringLiteral("SSP|DN1|HQ1|SP2|2222"),   QStringLiteral("SSP|DN1|HQ2|SP1|3333"),
                       QStringLiteral("SSP|DN2|HQ1|SP1|4444")}
        .join(QLatin1Char('\n'));
}

QString changed(const QList<std::pair<QString, QString>> &changes)
{
    return changedLines(untouched(), changes);
}

// Codes in column A and HS codes in column C from row 3, under two heading rows.
Rows sheetRows(const QList<std::pair<QString, QString>> &data)
{
    Rows rows{{QStringLiteral("Danh sach")},
              {QStringLiteral("MA"), QStringLiteral("TEN"), QStringLiteral("HS")}};
    for (const auto &[code, hs] : data) {
        rows << QStringList{code, QStringLiteral("x"), hs};
    }
    return rows;
}

frmNhapMoiMaHS *openWindow(const QString &file, const QString &kind)
{
    auto *w = Forms::instance<frmNhapMoiMaHS>();
    w->show();
    w->txtFileName()->setText(file);
    VnText::setText(w->txtTenSheet(), QStringLiteral("Sheet1"));
    w->txtHangDau()->setText(QStringLiteral("3"));
    w->txtCotMaNPL()->setText(QStringLiteral("a"));
    w->txtCotHS()->setText(QStringLiteral("C"));
    w->cmbLOAI_HANG()->setCurrentIndex(w->cmbLOAI_HANG()->findText(kind));
    return w;
}

QString stored(const QString &name)
{
    return GetSettingHKLM(CommonSettings::appKey(), section, name);
}

} // namespace

/// New HS codes of the enterprise's raw materials and products: the checks, the rows written
/// in one transaction, the layout kept machine-wide.
class HsCodeReplacementTest : public QObject
{
    Q_OBJECT

private slots:
    void chooseTable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("regime");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::newRow("raw materials") << "NPL"
                                       << ""
                                       << "SNPL"
                                       << "MA_NPL";
        QTest::newRow("products") << "SP"
                                  << "SXXK"
                                  << "SSP"
                                  << "MA_SP";
        QTest::newRow("equipment outside contracts unchanged") << "TB"
                                                               << ""
                                                               << "OLD"
                                                               << "OLD_KEY";
        QTest::newRow("contract raw materials") << "NPL"
                                                << "GC"
                                                << "NPL_HD"
                                                << "MA_NPL";
        QTest::newRow("contract products") << "SP"
                                           << "GC"
                                           << "SP_HD"
                                           << "MA_SP";
        QTest::newRow("contract equipment") << "TB"
                                            << "GC"
                                            << "TB_HD"
                                            << "MA_TB";
        QTest::newRow("contract items") << "HM"
                                        << "GC"
                                        << "HM_HD"
                                        << "MA_HM";
        QTest::newRow("another kind unchanged") << "XX"
                                                << "GC"
                                                << "OLD"
                                                << "OLD_KEY";
    }
    void chooseTable()
    {
        QFETCH(QString, kind);
        QFETCH(QString, regime);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QString chosenTable = QStringLiteral("OLD");
        QString chosenKey = QStringLiteral("OLD_KEY");
        HsCodeReplacement::chooseTable(kind, regime, chosenTable, chosenKey);
        QCOMPARE(chosenTable, table);
        QCOMPARE(chosenKey, key);
    }

    // Each check in its order: its message, the focus on its box, nothing written, and the
    // layout stored as typed all the same.
    void checks_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("firstRow");
        QTest::addColumn<QString>("codeColumn");
        QTest::addColumn<QString>("hsColumn");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString f = QStringLiteral("some.xlsx");
        QTest::newRow("no file") << QString() << ""
                                 << ""
                                 << ""
                                 << ""
                                 << "" << QStringLiteral("B\u00b9n ch\u00ada ch\u00e4n file EXCEL")
                                 << "txtFileName";
        QTest::newRow("no sheet") << f << ""
                                  << ""
                                  << ""
                                  << ""
                                  << ""
                                  << QStringLiteral(
                                         "B\u00b9n ch\u00ada nh\u00cbp t\u00aan sheet ch\u00f8a "
                                         "d\u00f7 li\u00d6u trong file EXCEL\nVD: sheet1 ho\u00c6c sheet2")
                                  << "txtTenSheet";
        QTest::newRow("no first row")
            << f << "Sheet1"
            << ""
            << ""
            << ""
            << "" << QStringLiteral("B\u00b9n ch\u00ada nh\u00cbp h\u00b5ng \u00ae\u00c7u") << "txtHangDau";
        QTest::newRow("no code column")
            << f << "Sheet1"
            << "x"
            << ""
            << ""
            << ""
            << QStringLiteral(
                   "B\u00b9n ch\u00ada nh\u00cbp c\u00e9t m\u00b7 h\u00b5ng trong file EXCEL\nVD: A "
                   "ho\u00c6c B")
            << "txtCotMaNPL";
        QTest::newRow("no HS column")
            << f << "Sheet1"
            << "x"
            << "A"
            << " "
            << "NPL" << QStringLiteral("B\u00b9n ch\u00ada nh\u00cbp c\u00e9t m\u00b7 HS trong file EXCEL")
            << "txtCotHS";
        QTest::newRow("first row no number")
            << f << "Sheet1"
            << "x"
            << "A"
            << "B"
            << "NPL"
            << QStringLiteral(
                   "B\u00b9n ph\u00b6i nh\u00cbp h\u00b5ng \u00ae\u00c7u ch\u00f8a d\u00f7 li\u00d6u "
                   "trong file EXCEL ph\u00b6i l\u00b5 s\u00e8")
            << "txtHangDau";
        QTest::newRow("no kind") << f << "Sheet1"
                                 << " 2 "
                                 << "A"
                                 << "B"
                                 << ""
                                 << QStringLiteral(
                                        "B\u00b9n ch\u00ada lo\u00b9i h\u00b5ng \u00ae\u00d3 s\u00f6a.")
                                 << "cmbLOAI_HANG";
    }
    void checks()
    {
        QFETCH(QString, file);
        QFETCH(QString, sheet);
        QFETCH(QString, firstRow);
        QFETCH(QString, codeColumn);
        QFETCH(QString, hsColumn);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        CorrectionsFixture fx(db);
        frmNhapMoiMaHS *w = openWindow(file, kind);
        w->activateWindow();
        VnText::setText(w->txtTenSheet(), sheet);
        w->txtHangDau()->setText(firstRow);
        w->txtCotMaNPL()->setText(codeColumn);
        w->txtCotHS()->setText(hsColumn);

        ScriptedDialogs dialogs;
        dialogs.expectMessage(message, MsgResult::Ok);
        w->cmdGhi()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown().first().style, int(MsgStyle::Information));
        QVERIFY(w->focusWidget());
        QCOMPARE(w->focusWidget()->objectName(), focus);
        QCOMPARE(fx.hsCodes(), untouched());
        QCOMPARE(stored(QStringLiteral("NHAPMOIHS_SN")), sheet);
        QCOMPARE(stored(QStringLiteral("NHAPMOIHS_HangDau")), firstRow);
        QCOMPARE(stored(QStringLiteral("NHAPMOIHS_Ma")), codeColumn);
        QCOMPARE(stored(QStringLiteral("NHAPMOIHS_HS")), hsColumn);
        w->close();
    }

    void replace_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("goods");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("result");
        struct Case
        {
            const char *name;
            const char *goods;
            QList<std::pair<QString, QString>> rows;
            QString result;
        };
        const QList<Case> cases{
            {"raw materials of the enterprise under the current office, an empty HS cell empties",
             "NPL",
             {{QStringLiteral("NPL1"), QStringLiteral("52081900")}, {QStringLiteral("NPL2"), QString()}},
             changed(
                 {{QStringLiteral("SNPL|DN1|HQ1|NPL1|1111"), QStringLiteral("SNPL|DN1|HQ1|NPL1|52081900")},
                  {QStringLiteral("SNPL|DN1|HQ1|NPL2|2222"), QStringLiteral("SNPL|DN1|HQ1|NPL2|")}})},
            {"products",
             "SP",
             {{QStringLiteral("SP2"), QStringLiteral("61091000")}},
             changed({{QStringLiteral("SSP|DN1|HQ1|SP2|2222"), QStringLiteral("SSP|DN1|HQ1|SP2|61091000")}})},
            {"a code with blanks matches nothing",
             "NPL",
             {{QStringLiteral(" NPL1"), QStringLiteral("1")}, {QStringLiteral("NPLX"), QStringLiteral("2")}},
             untouched()},
            {"a blank code cell ends the data",
             "SP",
             {{QStringLiteral("SP1"), QStringLiteral("7")},
              {QStringLiteral("  "), QStringLiteral("8")},
              {QStringLiteral("SP2"), QStringLiteral("9")}},
             changed({{QStringLiteral("SSP|DN1|HQ1|SP1|1111"), QStringLiteral("SSP|DN1|HQ1|SP1|7")}})},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const Case &c : cases) {
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(c.name)))
                    << kind << QString::fromLatin1(c.goods) << sheetRows(c.rows) << c.result;
            }
        }
    }
    void replace()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, goods);
        QFETCH(Rows, rows);
        QFETCH(QString, result);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        CorrectionsFixture fx(db);
        frmNhapMoiMaHS *w = openWindow(fx.book(rows), goods);

        ScriptedDialogs dialogs;
        dialogs.expectMessage(done, MsgResult::Ok);
        w->cmdGhi()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(fx.hsCodes(), result);
        QCOMPARE(w->Key_Loai.toString(), goods);
        QCOMPARE(w->TABLE_NAME,
                 goods == QLatin1String("SP") ? QStringLiteral("SSP") : QStringLiteral("SNPL"));
        // The button stays for another run, which writes the same rows again.
        QVERIFY(w->cmdGhi()->isEnabled());
        dialogs.expectMessage(done, MsgResult::Ok);
        w->cmdGhi()->click();
        QCOMPARE(fx.hsCodes(), result);
        w->close();
    }

    // A statement the database refuses is reported, undoes the rows before it, and no success
    // is told.
    void refusedStatementUndoesAll_data() { TestDatabase::addKindRows(); }
    void refusedStatementUndoesAll()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        CorrectionsFixture fx(db);
        QVERIFY(fx.refuseUpdate(QStringLiteral("SSP"), QStringLiteral("Ma_HS"), QStringLiteral("BAD")));
        frmNhapMoiMaHS *w = openWindow(fx.book(sheetRows({{QStringLiteral("SP1"), QStringLiteral("1")},
                                                          {QStringLiteral("SP2"), QStringLiteral("BAD")}})),
                                       QStringLiteral("SP"));

        ScriptedDialogs dialogs;
        expectErrorWindow(dialogs);
        w->cmdGhi()->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!dialogs.messages().contains(done));
        QCOMPARE(fx.hsCodes(), untouched());
        w->close();
    }

    // A workbook or sheet that cannot be opened, or a first row beyond the row counter, is
    // reported and writes nothing.
    void failures_data()
    {
        QTest::addColumn<bool>("missingFile");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("firstRow");
        QTest::newRow("missing file") << true << "Sheet1"
                                      << "3";
        QTest::newRow("missing sheet") << false << "Data"
                                       << "3";
        QTest::newRow("first row past the counter") << false << "Sheet1"
                                                    << "32768";
        QTest::newRow("first row not whole") << false << "Sheet1"
                                             << "2.5";
        QTest::newRow("data past the counter") << false << "Sheet1"
                                               << "32767";
    }
    void failures()
    {
        QFETCH(bool, missingFile);
        QFETCH(QString, sheet);
        QFETCH(QString, firstRow);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        CorrectionsFixture fx(db);
        // Rows 3 and 32767 to 32768 hold data; row 32768 is one past the row counter.
        Rows rows = sheetRows({{QStringLiteral("NPL1"), QStringLiteral("1")}});
        while (rows.size() < 32766) {
            rows << QStringList();
        }
        rows << QStringList{QStringLiteral("NPL2"), QString(), QStringLiteral("2")}
             << QStringList{QStringLiteral("SP1"), QString(), QStringLiteral("3")};
        const QString file = missingFile ? fx.path(QStringLiteral("none.xlsx")) : fx.book(rows);
        frmNhapMoiMaHS *w = openWindow(file, QStringLiteral("NPL"));
        VnText::setText(w->txtTenSheet(), sheet);
        w->txtHangDau()->setText(firstRow);

        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        w->cmdGhi()->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(shown.contains(QStringLiteral("Class:frmNhapMoiMaHS\\Sub:cmdGhi_Click()\\")),
                 qPrintable(shown));
        QCOMPARE(fx.hsCodes(), untouched());
        w->close();
    }

    // The menu entry opens the window modally with the stored layout; an empty sheet shows
    // "sheet1"; the close box keeps edits from the store, "§ãng" stores them.
    void layoutKept()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        CorrectionsFixture fx(db);
        SaveSettingHKLM(CommonSettings::appKey(), section, QStringLiteral("NHAPMOIHS_HangDau"),
                        QStringLiteral("4"));
        SaveSettingHKLM(CommonSettings::appKey(), section, QStringLiteral("NHAPMOIHS_Ma"),
                        QStringLiteral("B"));
        SaveSettingHKLM(CommonSettings::appKey(), section, QStringLiteral("NHAPMOIHS_HS"),
                        QStringLiteral("D"));
        QVERIFY(MenuCommands::has(QStringLiteral("mnuHS8So")));

        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [](QWidget *window) {
                auto *w = qobject_cast<frmNhapMoiMaHS *>(window);
                if (!w) {
                    return 0;
                }
                [&] {
                    QCOMPARE(w->txtTenSheet()->text(), QStringLiteral("sheet1"));
                    QCOMPARE(w->txtHangDau()->text(), QStringLiteral("4"));
                    QCOMPARE(w->txtCotMaNPL()->text(), QStringLiteral("B"));
                    QCOMPARE(w->txtCotHS()->text(), QStringLiteral("D"));
                    QCOMPARE(w->cmbLOAI_HANG()->currentIndex(), -1);
                    QCOMPARE(w->cmbLOAI_HANG()->count(), 2);
                    QVERIFY(!w->chkUnicode()->isVisibleTo(w));
                    QVERIFY(!w->lblHuongDan()->isVisibleTo(w));
                    QVERIFY(!w->lblFileMau()->isVisibleTo(w));
                    w->txtHangDau()->setText(QStringLiteral("9"));
                }();
                w->close();
                return 0;
            },
            QStringLiteral("frmNhapMoiMaHS"));
        MenuCommands::get(QStringLiteral("mnuHS8So"))({});
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(stored(QStringLiteral("NHAPMOIHS_HangDau")), QStringLiteral("4"));
        QCOMPARE(stored(QStringLiteral("NHAPMOIHS_SN")), QString());

        dialogs.expectModal(
            [](QWidget *window) {
                auto *w = qobject_cast<frmNhapMoiMaHS *>(window);
                if (w) {
                    w->txtHangDau()->setText(QStringLiteral("9"));
                    w->cmDDong()->click();
                }
                return 0;
            },
            QStringLiteral("frmNhapMoiMaHS"));
        MenuCommands::get(QStringLiteral("mnuHS8So"))({});
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(stored(QStringLiteral("NHAPMOIHS_HangDau")), QStringLiteral("9"));
        QCOMPARE(stored(QStringLiteral("NHAPMOIHS_SN")), QStringLiteral("sheet1"));
    }
};

PARV_TEST(HsCodeReplacementTest)

#include "tst_hscodereplacement.moc"
