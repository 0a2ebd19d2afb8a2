#include "tst_deadlinefixture.h"

#include "TestRegistry.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"
#include "tracking/deadlines/DeadlineKinds.h"
#include "tracking/deadlines/frmTheoDoiTK.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

Q_DECLARE_METATYPE(DeadlineDirection)

namespace {

// Closes the program's instance of a window when the test leaves it.
template<typename Window>
struct Closing
{
    Window *w = Forms::instance<Window>();
    ~Closing() { w->close(); }
};

} // namespace

/// The deadline windows' lists: which declarations each holds against the database's day, the
/// state lists, the warning window kept per computer, and the window over them.
class DeadlinesTest : public QObject
{
    Q_OBJECT

private slots:
    void deadlineList_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<DeadlineDirection>("direction");
        QTest::addColumn<int>("registeredDaysAgo");
        QTest::addColumn<int>("effectiveDaysAgo");
        QTest::addColumn<QVariant>("letter");
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<int>("daysLeft");
        const auto in = DeadlineDirection::Import;
        const auto out = DeadlineDirection::Export;
        const QVariant none = QString();
        const QVariant null = QVariant(QMetaType::fromType<QString>());
        struct Row
        {
            const char *name;
            DeadlineDirection direction;
            int registered, effective;
            QVariant letter;
            int window;
            bool listed;
            int daysLeft;
        };
        const QList<Row> rows{
            {"import 30 days left is listed", in, 244, 0, none, 30, true, 30},
            {"import 31 days left is not", in, 243, 0, none, 30, false, 31},
            {"import deadline today", in, 274, 0, none, 30, true, 0},
            {"import 26 days past stays", in, 300, 0, none, 30, true, -26},
            {"import being settled stays", in, 250, 0, QStringLiteral("L"), 30, true, 24},
            {"import settled leaves", in, 250, 0, QStringLiteral("H"), 30, false, 24},
            {"import null letter is not settled", in, 250, 0, null, 30, true, 24},
            {"window 0 leaves 4 days left out", in, 270, 0, none, 0, false, 4},
            {"window -5 lists 6 days past", in, 280, 0, none, -5, true, -6},
            {"window -5 leaves 4 days past out", in, 278, 0, none, -5, false, -4},
            {"export effective today has 44", out, 10, 0, none, 44, true, 44},
            {"export 6 days past stays", out, 60, 50, none, 30, true, -6},
            {"export from the effective date", out, 300, 30, none, 30, true, 14},
            {"export being settled leaves", out, 30, 20, QStringLiteral("L"), 30, false, 24},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const Row &r : rows) {
                QTest::addRow("%s %s", kindName.toLatin1().constData(), r.name)
                    << kind << r.direction << r.registered << r.effective << r.letter << r.window << r.listed
                    << r.daysLeft;
            }
        }
    }
    void deadlineList()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(DeadlineDirection, direction);
        QFETCH(int, registeredDaysAgo);
        QFETCH(int, effectiveDaysAgo);
        QFETCH(QVariant, letter);
        QFETCH(int, window);
        QFETCH(bool, listed);
        QFETCH(int, daysLeft);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        fx.tracked({.import = direction == DeadlineDirection::Import,
                    .number = 7,
                    .registeredDaysAgo = registeredDaysAgo,
                    .effectiveDaysAgo = effectiveDaysAgo,
                    .letter = letter});
        const DeadlineKind &k = Deadlines::kind(direction);
        const RecordsetPtr list = Deadlines::openDeadlineList(k, window);
        QVERIFY(list);
        QCOMPARE(list->recordCount(), listed ? 1 : 0);
        // The state list holds it whatever its days left, with the same count.
        const RecordsetPtr all = Deadlines::openStateList(k, -1);
        QVERIFY(all);
        QCOMPARE(all->recordCount(), 1);
        all->moveFirst();
        QCOMPARE(all->value(QStringLiteral("SoNgay")).toInt(), daysLeft);
    }

    void othersAreNeverListed_data() { TestDatabase::addKindRows(); }
    void othersAreNeverListed()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        fx.tracked({.number = 1, .registeredDaysAgo = 250, .office = QStringLiteral("C99Z")});
        fx.tracked({.number = 2, .registeredDaysAgo = 250, .enterprise = QStringLiteral("0999")});
        fx.tracked({.number = 3, .registeredDaysAgo = 250, .state = QStringLiteral("N")});
        fx.tracked({.number = 4, .registeredDaysAgo = 250, .effectiveDaysAgo = -1});
        fx.tracked({.import = false, .number = 5, .registeredDaysAgo = 250, .effectiveDaysAgo = 250});
        fx.tracked({.number = 6, .registeredDaysAgo = 250});
        const DeadlineKind &imports = Deadlines::kind(DeadlineDirection::Import);
        QCOMPARE(TrackingSandbox::numbers(Deadlines::openDeadlineList(imports, 30)), QList<int>{6});
        QCOMPARE(TrackingSandbox::numbers(Deadlines::openStateList(imports, 0)), QList<int>{6});
        const DeadlineKind &exports = Deadlines::kind(DeadlineDirection::Export);
        QCOMPARE(TrackingSandbox::numbers(Deadlines::openStateList(exports, 0)), QList<int>{5});
    }

    void stateList_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<DeadlineDirection>("direction");
        QTest::addColumn<int>("item");
        QTest::addColumn<QList<int>>("numbers");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            const auto in = DeadlineDirection::Import;
            const auto out = DeadlineDirection::Export;
            // Declarations 1 (blank), 2 ("L"), 3 ("H"), 4 (null letter), effective 40, 30, 20, 10
            // days ago: the state lists run by the effective date.
            QTest::addRow("%s import not settled", k.constData()) << kind << in << 0 << QList<int>{1, 4};
            QTest::addRow("%s import being settled", k.constData()) << kind << in << 1 << QList<int>{2};
            QTest::addRow("%s import not finished", k.constData()) << kind << in << 2 << QList<int>{1, 2, 4};
            QTest::addRow("%s import settled", k.constData()) << kind << in << 3 << QList<int>{3};
            QTest::addRow("%s export not settled", k.constData()) << kind << out << 0 << QList<int>{1, 4};
            QTest::addRow("%s export settled counts being settled", k.constData())
                << kind << out << 3 << QList<int>{2, 3};
        }
    }
    void stateList()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(DeadlineDirection, direction);
        QFETCH(int, item);
        QFETCH(QList<int>, numbers);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        const bool import = direction == DeadlineDirection::Import;
        const QVariant null = QVariant(QMetaType::fromType<QString>());
        const QList<QVariant> letters{QString(), QStringLiteral("L"), QStringLiteral("H"), null};
        for (int n = 1; n <= 4; ++n) {
            fx.tracked({.import = import,
                        .number = n,
                        .registeredDaysAgo = 100 - n,
                        .effectiveDaysAgo = 50 - 10 * n,
                        .letter = letters.at(n - 1)});
        }
        QCOMPARE(TrackingSandbox::numbers(Deadlines::openStateList(Deadlines::kind(direction), qint16(item))),
                 numbers);
    }

    void warningWindowTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("window");
        QTest::newRow("whole number") << QStringLiteral("15") << QVariant(15);
        QTest::newRow("blanks around") << QStringLiteral(" 7 ") << QVariant(7);
        QTest::newRow("half goes to even down") << QStringLiteral("2.5") << QVariant(2);
        QTest::newRow("half goes to even up") << QStringLiteral("3.5") << QVariant(4);
        QTest::newRow("negative") << QStringLiteral("-5") << QVariant(-5);
        QTest::newRow("letters") << QStringLiteral("abc") << QVariant();
        QTest::newRow("empty") << QString() << QVariant();
    }
    void warningWindowTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, window);
        const std::optional<qint16> days = Deadlines::parseWarningWindow(typed);
        QCOMPARE(days.has_value(), window.isValid());
        if (days) {
            QCOMPARE(int(*days), window.toInt());
        }
    }

    void warningWindowOutOfRangeRaises()
    {
        QVERIFY_THROWS_EXCEPTION(Error, Deadlines::parseWarningWindow(QStringLiteral("40000")));
    }

    void warningWindowKeptPerKind()
    {
        Sandbox box;
        const DeadlineKind &imports = Deadlines::kind(DeadlineDirection::Import);
        const DeadlineKind &exports = Deadlines::kind(DeadlineDirection::Export);
        QCOMPARE(int(Deadlines::storedWarningWindow(imports)), 30);
        SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("TheoDoiTKNTL"),
                        QStringLiteral("SoNgayCachDenHan"), QStringLiteral("x"));
        QCOMPARE(int(Deadlines::storedWarningWindow(imports)), 30);
        Deadlines::storeWarningWindow(imports, 15);
        QCOMPARE(GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("TheoDoiTKNTL"),
                                QStringLiteral("SoNgayCachDenHan")),
                 QStringLiteral("15"));
        QCOMPARE(int(Deadlines::storedWarningWindow(imports)), 15);
        QCOMPARE(int(Deadlines::storedWarningWindow(exports)), 30);
    }

    void filterCriteria_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("criteria");
        QTest::newRow("nothing typed") << QStringList{QString(), QStringLiteral("SOTK")}
                                       << QStringList{QString(), QStringLiteral("  ")} << QString();
        QTest::newRow("unbound column ignored") << QStringList{QString(), QStringLiteral("SOTK")}
                                                << QStringList{QStringLiteral("1"), QString()} << QString();
        QTest::newRow("two columns") << QStringList{QStringLiteral("SOTK"), QStringLiteral("Ma_LH")}
                                     << QStringList{QStringLiteral("12"), QStringLiteral("NSX")}
                                     << QStringLiteral("SOTK LIKE '12%' AND Ma_LH LIKE 'NSX%'");
        QTest::newRow("a quote stays in the pattern")
            << QStringList{QStringLiteral("Ma_LH")} << QStringList{QStringLiteral("a'b")}
            << QStringLiteral("Ma_LH LIKE 'a''b%'");
    }
    void filterCriteria()
    {
        QFETCH(QStringList, fields);
        QFETCH(QStringList, typed);
        QFETCH(QString, criteria);
        QList<std::pair<QString, QString>> columns;
        for (int k = 0; k < fields.size(); ++k) {
            columns.append({fields.at(k), typed.at(k)});
        }
        QCOMPARE(Deadlines::filterCriteria(columns), criteria);
    }

    // The window loads both lists once, counts them, applies a typed window and keeps it, and
    // its filter bar narrows the deadline list without renumbering it.
    void importWindow_data() { TestDatabase::addKindRows(); }
    void importWindow()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        fx.tracked({.number = 120, .registeredDaysAgo = 260});
        fx.tracked({.number = 130, .registeredDaysAgo = 250});
        fx.tracked({.number = 210, .registeredDaysAgo = 240});
        ScriptedDialogs dialogs;
        Closing<frmTheoDoiTKN> window;
        frmTheoDoiTK *w = window.w;
        w->showForm();
        clsTheoDoiTKForm &c = w->objForm();
        QVERIFY(c.isLoaded());
        QCOMPARE(w->txtSoNgay()->text(), QStringLiteral("30"));
        QCOMPARE(VnText::text(w->lbTongSo1()), QStringLiteral("Tæng sè:2 tê khai"));
        QCOMPARE(VnText::text(w->lbTongSo2()), QStringLiteral("Tæng sè:3 tê khai"));
        QCOMPARE(w->cboTrangThai()->count(), 4);
        const RecordsetPtr first = c.deadlineList();

        w->txtSoNgay()->setText(QStringLiteral("abc"));
        dialogs.expectMessage(QStringLiteral("Ch\u00ada nhËp ®óng sè ngµy"), MsgResult::Ok);
        c.Loc();
        QCOMPARE(c.deadlineList(), first);
        w->txtSoNgay()->setText(QStringLiteral("40"));
        c.Loc();
        QCOMPARE(VnText::text(w->lbTongSo1()), QStringLiteral("Tæng sè:3 tê khai"));
        QCOMPARE(int(Deadlines::storedWarningWindow(c.kind())), 40);
        const RecordsetPtr second = c.deadlineList();
        c.InitForm();
        QCOMPARE(c.deadlineList(), second);

        c.filterBar().setFilterText(1, QStringLiteral("1"));
        c.filterBar().OnOffLoc();
        QVERIFY(c.filterBar().isOn());
        QCOMPARE(c.deadlineList()->recordCount(), 2);
        c.deadlineList()->moveFirst();
        c.deadlineList()->moveNext();
        // The second row shown is the third loaded: its number stays 2.
        QCOMPARE(c.UbcFetch(c.deadlineList()->bookmark(), 0).toInt(), 2);
        c.filterBar().OnOffLoc();
        QVERIFY(!c.filterBar().isOn());
        QCOMPARE(c.deadlineList()->recordCount(), 3);

        // Closed and opened again, it reads the kept window and both lists afresh.
        w->cmdDong()->click();
        QVERIFY(!w->isLoaded());
        fx.tracked({.number = 140, .registeredDaysAgo = 235});
        w->showForm();
        QCOMPARE(w->txtSoNgay()->text(), QStringLiteral("40"));
        QCOMPARE(VnText::text(w->lbTongSo1()), QStringLiteral("Tæng sè:4 tê khai"));
        QCOMPARE(VnText::text(w->lbTongSo2()), QStringLiteral("Tæng sè:4 tê khai"));
        QCOMPARE(dialogs.pending(), 0);
    }

    // The members no control reaches: the warning row style at 10 days whatever the window, every
    // declaration counted from its effective date, and the latest batch of the enterprise only.
    void membersNothingCalls_data() { TestDatabase::addKindRows(); }
    void membersNothingCalls()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        fx.tracked({.number = 11, .registeredDaysAgo = 264, .effectiveDaysAgo = 100});
        fx.tracked({.number = 12, .registeredDaysAgo = 263, .effectiveDaysAgo = 300});
        fx.tracked(
            {.number = 13, .registeredDaysAgo = 20, .effectiveDaysAgo = 5, .letter = QStringLiteral("H")});
        ScriptedDialogs dialogs;
        Closing<frmTheoDoiTKN> window;
        frmTheoDoiTK *w = window.w;
        w->showForm();
        clsTheoDoiTKForm &c = w->objForm();
        QCOMPARE(c.GetLanTLMax(), qint16(0));

        const RecordsetPtr list = c.deadlineList();
        QCOMPARE(TrackingSandbox::numbers(list), (QList<int>{11, 12}));
        RowStyle warned;
        c.RSF(1, warned);
        QCOMPARE(warned.foreground, QColor(Qt::red));
        RowStyle normal;
        c.RSF(2, normal);
        QCOMPARE(normal.foreground, QColor(Qt::black));

        c.LoadData();
        QCOMPARE(TrackingSandbox::numbers(c.deadlineList()), (QList<int>{12, 11, 13}));
        c.deadlineList()->moveFirst();
        QCOMPARE(c.deadlineList()->value(QStringLiteral("SoNgay")).toInt(), 274 - 300);
        QCOMPARE(w->grdToKhai()->recordset(), c.deadlineList());
        QCOMPARE(VnText::text(w->lbTongSo1()), QStringLiteral("Tæng sè:2 tê khai"));

        fx.batch(3);
        fx.batch(5, 401);
        fx.exec(
            QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI) VALUES (?, ?, 9, 0)"),
            {QStringLiteral("0000000001"), Global::state().MaHQ.trimmed()});
        QCOMPARE(c.GetLanTLMax(), qint16(5));
        QCOMPARE(dialogs.pending(), 0);
    }

    void exportWindowOffersTwoStates()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        fx.tracked({.import = false,
                    .number = 9,
                    .registeredDaysAgo = 30,
                    .effectiveDaysAgo = 20,
                    .letter = QStringLiteral("L")});
        ScriptedDialogs dialogs;
        Closing<frmTheoDoiTKX> window;
        window.w->showForm();
        QVERIFY(!window.w->cmdTKNT());
        // Being settled, it is not nearing its deadline any more.
        QCOMPARE(VnText::text(window.w->lbTongSo1()), QStringLiteral("Tæng sè:0 tê khai"));
        QCOMPARE(window.w->cboTrangThai()->count(), 2);
        QCOMPARE(window.w->objForm().stateList()->recordCount(), 0);
        window.w->cboTrangThai()->setCurrentIndex(1);
        window.w->objForm().TrangThaiTLChanged();
        QCOMPARE(window.w->objForm().chosenState(), qint16(3));
        QCOMPARE(window.w->grdToKhaiTT()->cellText(0, 6), QStringLiteral("\u0110\u00e3 thanh l\u00fd xong"));
    }
};

PARV_TEST(DeadlinesTest)
#include "tst_deadlines.moc"
