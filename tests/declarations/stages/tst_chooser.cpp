#include "../tst_importfixture.h"
#include "../tst_stagesfixture.h"

#include "TestRegistry.h"
#include "common/core/constants.h"
#include "declarations/forms/ExportDeclarationLinks.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/forms/ReceiptSlip.h"
#include "declarations/forms/frmHANGMDLISTDetail.h"
#include "declarations/stages/clsChonToKhaiForm.h"
#include "declarations/stages/frmChonToKhai.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportViewer.h"
#include "platform/reports/frmViewReport.h"
#include "platform/widgets/VnText.h"
#include "shell/MainMenu.h"
#include "transfer/othersystem/Install.h"

#include <QLabel>
#include <QLineEdit>

namespace {

const QString kEnterprise = QStringLiteral("0100100100");

// Offices, types, countries and units the windows list.
void addCatalogues(StageSandbox &s)
{
    for (const char *table : {"SHAIQUAN", "SLHINHMD", "SNUOC", "SDVT"}) {
        s.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    }
    for (const auto &[code, name, shown] :
         {std::tuple{"C34C", "Chi côc A", -1}, std::tuple{"C01E", "Chi côc B", -1},
          std::tuple{"C99Z", "Chi côc Èn", 0}}) {
        s.exec(QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES (?, ?, ?)"),
               {QString::fromLatin1(code), QString::fromUtf8(name), shown});
    }
    for (const auto &[code, name] : {std::pair{"NSX01", "NhËp SXXK"}, std::pair{"XSX01", "XuÊt SXXK"}}) {
        s.exec(QStringLiteral("INSERT INTO SLHINHMD (MA_LH, Ten_LH) VALUES (?, ?)"),
               {QString::fromLatin1(code), QString::fromUtf8(name)});
    }
    s.exec(QStringLiteral("INSERT INTO SNUOC (MA_NUOC, TEN_NUOC, HienThi) VALUES ('CN', 'Trung Quèc', -1)"));
    s.exec(QStringLiteral("INSERT INTO SNUOC (MA_NUOC, TEN_NUOC, HienThi) VALUES ('KP', 'TriÒu Tiªn', 0)"));
    s.exec(QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES ('MET', 'MÐt')"));
    s.exec(QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES ('KG', 'Kil«gam')"));
}

// A registered declaration of the sandbox's enterprise: number, year 2007, state and office.
qint32 registered(StageSandbox &s, int number, const QString &state,
                  const QString &office = QStringLiteral("C34C"), const QString &enterprise = kEnterprise)
{
    const qint32 key = s.declaration(0);
    s.exec(QStringLiteral("UPDATE DTOKHAIMD SET SOTK = ?, NAMDK = 2007, TTTK = ?, MA_HQ = ?, MA_DV = ? "
                          "WHERE _DToKhaiMDID = ?"),
           {number, state, office, enterprise, key});
    return key;
}

void useEnterprise()
{
    GlobalState &g = Global::state();
    g.Key_MADNCurr = kEnterprise;
    g.Key_TenDNCurr = QStringLiteral("C«ng ty May");
    g.MaHQ = QStringLiteral("C34C");
    g.TenHQ = QStringLiteral("Chi côc H¶i quan A");
}

struct Opened
{
    QString xorn;
    qint32 key = 0;
    QString from;
    int calls = 0;
};

// Registers a recording opener for a purpose for the test's life.
class RecordingOpener
{
public:
    explicit RecordingOpener(const QString &purpose)
        : m_purpose(purpose)
        , m_installed(clsChonToKhaiForm::opener(purpose))
    {
        clsChonToKhaiForm::setOpener(purpose, [this](const QString &xorn, qint32 key, const QString &from) {
            opened = {xorn, key, from, opened.calls + 1};
        });
    }
    // The program's own opener comes back for the tests after this one.
    ~RecordingOpener() { clsChonToKhaiForm::setOpener(m_purpose, m_installed); }
    Opened opened;

private:
    QString m_purpose;
    clsChonToKhaiForm::Opener m_installed;
};

// Types into the chooser's boxes as a user would, leaving each box.
void fill(frmChonToKhai *w, const QString &number, const QString &year = QStringLiteral("2007"))
{
    w->txtSoTK()->setText(number);
    w->txtNamDK()->setText(year);
}

} // namespace

// The state test of the chooser: every state letter against every purpose.
class ChooserStateTest : public QObject
{
    Q_OBJECT

private slots:
    void matrix_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("purpose");
        QTest::addColumn<bool>("admitted");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("status");
        const QString notRegisteredK = QStringLiteral("Tê khai ch\u00ada ®¨ng ký kh«ng thÓ kiÓm ho¸");
        const QString notRegisteredS = QStringLiteral("Tê khai ch\u00ada ®¨ng ký kh«ng tÝnh thuÕ");
        const QString notRegisteredSLine = QStringLiteral("Tê khai ch\u00ada ®¨ng ký kh«ng thÓ tÝnh thuÕ");
        const QString notRegisteredC
            = QStringLiteral("Tê khai ch\u00ada ®¨ng ký kh«ng ®\u00adîc ®iÒu chØnh thuÕ");
        const QString notRegisteredH = QStringLiteral("Tê khai ch\u00ada ®¨ng ký");
        const QString notTaxed = QStringLiteral("Tê khai ch\u00ada tÝnh thuÕ kh«ng ®\u00adîc ®iÒu chØnh");
        const QString taxedNoCancel = QStringLiteral("Tê khai ®· tÝnh thuÕ kh«ng thÓ huû");
        const QString cancelled = QStringLiteral("Tê khai ®· huû");
        struct Row
        {
            const char *state;
            const char *purpose;
            QString message;
            QString status;
        };
        const QList<Row> rows{
            {"N", "K", notRegisteredK, notRegisteredK},
            {"N", "S", notRegisteredS, notRegisteredSLine},
            {"N", "C", notRegisteredC, notRegisteredC},
            {"N", "H", notRegisteredH, notRegisteredH},
            {"E", "K", notRegisteredK, notRegisteredK},
            {"E", "S", notRegisteredS, notRegisteredSLine},
            {"E", "C", notRegisteredC, notRegisteredC},
            {"E", "H", notRegisteredH, notRegisteredH},
            {"D", "K", {}, {}},
            {"D", "S", QStringLiteral("Tê khai ch\u00ada kiÓm ho¸ kh«ng tÝnh thuÕ"),
             QStringLiteral("Tê khai ch\u00ada kiÓm ho¸ kh«ng thÓ tÝnh thuÕ")},
            {"D", "C", notTaxed, notTaxed},
            {"D", "H", {}, {}},
            {"K", "K", {}, {}},
            {"K", "S", {}, {}},
            {"K", "C", notTaxed, notTaxed},
            {"K", "H", QStringLiteral("Tê khai ®· kiÓm ho¸ kh«ng thÓ huû"),
             QStringLiteral("Tê khai ®· kiÓm ho¸ kh«ng thÓ huû")},
            {"S", "K", QStringLiteral("Tê khai ®· tÝnh thuÕ kh«ng thÓ kiÓm ho¸"),
             QStringLiteral("Tê khai ®· tÝnh thuÕ kh«ng thÓ kiÓm ho¸")},
            {"S", "S", {}, {}},
            {"S", "C", {}, {}},
            {"S", "H", taxedNoCancel, taxedNoCancel},
            {"C", "K", QStringLiteral("Tê khai ®· ®iÒu chØnh thuÕ kh«ng thÓ kiÓm ho¸"),
             QStringLiteral("Tê khai ®· ®iÒu chØnh thuÕ kh«ng thÓ kiÓm ho¸")},
            {"C", "S", QStringLiteral("Tê khai ®· ®iÒu chØnh thuÕ kh«ng thÓ tÝnh thuÕ"),
             QStringLiteral("Tê khai ®· ®iÒu chØnh thuÕ kh«ng thÓ tÝnh thuÕ")},
            {"C", "C", {}, {}},
            {"C", "H", taxedNoCancel, taxedNoCancel},
            {"H", "K", cancelled, cancelled},
            {"H", "S", cancelled, cancelled},
            {"H", "C", cancelled, cancelled},
            {"H", "H", cancelled, cancelled},
            {"T", "K", {}, {}},
            {"T", "S", {}, {}},
            {"T", "C", {}, {}},
            {"T", "H", {}, {}},
        };
        for (const Row &r : rows) {
            QTest::addRow("%s for %s", r.state, r.purpose)
                << QString::fromLatin1(r.state) << QString::fromLatin1(r.purpose) << r.message.isEmpty()
                << r.message << r.status;
        }
    }
    void matrix()
    {
        QFETCH(QString, state);
        QFETCH(QString, purpose);
        QFETCH(bool, admitted);
        QFETCH(QString, message);
        QFETCH(QString, status);
        const clsChonToKhaiForm::Verdict v = clsChonToKhaiForm::stateTest(state, purpose);
        QCOMPARE(v.admitted, admitted);
        QCOMPARE(v.message, message);
        QCOMPARE(v.status, status);
    }

    void unknownPurposeAdmitsNothing()
    {
        QVERIFY(!clsChonToKhaiForm::stateTest(QStringLiteral("D"), QStringLiteral("Z")).admitted);
        QVERIFY(clsChonToKhaiForm::captionOf(QStringLiteral("Z")).isEmpty());
    }
};

// The chooser window over a database: defaults, search, refusals and what it opens.
class ChooserWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // The menu's commands open the chooser with their direction and purpose: caption, default
    // type by direction, the current office and year.
    void menuOpensWithDefaults_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("xorn");
        QTest::addColumn<QString>("purpose");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("caption");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s import inspection", k.constData())
                << kind << QStringLiteral("mnuKiemHoaToKhaiNhapKhau") << QStringLiteral("N")
                << QStringLiteral("K") << QStringLiteral("NSX01")
                << QStringLiteral("Chän tê khai ®Ó kiÓm ho¸");
            QTest::addRow("%s export tax", k.constData())
                << kind << QStringLiteral("mnuTinhThueToKhaiXuatSauKiemHoa") << QStringLiteral("X")
                << QStringLiteral("S") << QStringLiteral("XSX01")
                << QStringLiteral("Chän tê khai ®Ó tÝnh thuÕ");
            QTest::addRow("%s import adjustment", k.constData())
                << kind << QStringLiteral("mnuDieuChinhThueToKhaiNhapKhau") << QStringLiteral("N")
                << QStringLiteral("C") << QStringLiteral("NSX01")
                << QStringLiteral("Chän tê khai ®Ó ®iÒu chØnh thuÕ");
            QTest::addRow("%s export cancel", k.constData())
                << kind << QStringLiteral("mnuHuyToKhaiXuatKhau") << QStringLiteral("X")
                << QStringLiteral("H") << QStringLiteral("XSX01") << QStringLiteral("Chän tê khai ®Ó huû");
        }
    }
    void menuOpensWithDefaults()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, entry);
        QFETCH(QString, xorn);
        QFETCH(QString, purpose);
        QFETCH(QString, type);
        QFETCH(QString, caption);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        addCatalogues(s);
        useEnterprise();
        const MainMenu::Entry *e = MainMenu::entry(entry);
        QVERIFY(e);
        const MenuCommands::Command command = MenuCommands::get(e->target);
        QVERIFY(command);
        ScriptedDialogs dialogs;
        bool seen = false;
        dialogs.expectModal(
            [&](QWidget *window) {
                [&] {
                    auto *w = qobject_cast<frmChonToKhai *>(window);
                    if (!w) {
                        return;
                    }
                    seen = true;
                    QCOMPARE(w->objForm->Key_XorN, xorn);
                    QCOMPARE(w->objForm->Key_For, purpose);
                    QCOMPARE(VnText::windowTitle(w), caption);
                    QCOMPARE(w->txtMA_LH()->text(), type);
                    QCOMPARE(w->txtMa_HQ()->text(), QStringLiteral("C34C"));
                    QCOMPARE(w->txtNamDK()->text(), QString::number(QDate::currentDate().year()));
                    QCOMPARE(VnText::text(w->LabTT()), QStringLiteral("H·y nhËp sè tê khai"));
                    QCOMPARE(w->cmbChiCucHQ()->count(), 2); // the hidden office is not offered
                    w->cmDDong()->click();
                }();
                return 0;
            },
            QStringLiteral("frmChonToKhai"));
        command({entry, e->caption, e->args});
        QVERIFY(seen);
        QVERIFY(dialogs.messages().isEmpty());
    }

    // The search takes the current enterprise and the office of the box; number and year go in
    // as values, never into the statement.
    void searchScope_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("office");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("found"); // "own", "other office", or empty
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s own office", k.constData())
                << kind << QStringLiteral("C34C") << 11 << QStringLiteral("own");
            QTest::addRow("%s other office of the enterprise", k.constData())
                << kind << QStringLiteral("C01E") << 12 << QStringLiteral("other office");
            QTest::addRow("%s wrong office", k.constData())
                << kind << QStringLiteral("C01E") << 11 << QString();
            QTest::addRow("%s another enterprise", k.constData())
                << kind << QStringLiteral("C34C") << 13 << QString();
        }
    }
    void searchScope()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, office);
        QFETCH(int, number);
        QFETCH(QString, found);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        addCatalogues(s);
        useEnterprise();
        const QHash<QString, qint32> keys{
            {QStringLiteral("own"), registered(s, 11, QStringLiteral("D"))},
            {QStringLiteral("other office"), registered(s, 12, QStringLiteral("D"), QStringLiteral("C01E"))},
            {QStringLiteral("other"),
             registered(s, 13, QStringLiteral("D"), QStringLiteral("C34C"), QStringLiteral("0200200200"))},
        };
        RecordingOpener opener(QStringLiteral("K"));
        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [&](QWidget *window) {
                [&] {
                    auto *w = static_cast<frmChonToKhai *>(window);
                    fill(w, QString::number(number));
                    w->txtMa_HQ()->setText(office.toLower());
                    w->objForm->MA_HQ_LostFocus();
                    QCOMPARE(w->txtMa_HQ()->text(), office);
                    if (found.isEmpty()) {
                        dialogs.expectMessage(QStringLiteral("Kh«ng cã tê khai nµy"), MsgResult::Ok);
                    }
                    w->cmdChon()->click();
                    QCOMPARE(w->isVisible(), found.isEmpty());
                    const QString sql = w->objForm->lastSql();
                    QVERIFY(!sql.contains(QString::number(number)));
                    QVERIFY(!sql.contains(kEnterprise));
                    QVERIFY(w->objForm->lastParameters().contains(kEnterprise));
                    QVERIFY(w->objForm->lastParameters().contains(office));
                    if (found.isEmpty()) {
                        QCOMPARE(VnText::text(w->LabTT()), QStringLiteral("Kh«ng cã tê khai nµy"));
                        w->cmDDong()->click();
                    }
                }();
                return 0;
            },
            QStringLiteral("frmChonToKhai"));
        frmChonToKhai::open(QStringLiteral("N"), QStringLiteral("K"));
        if (found.isEmpty()) {
            QCOMPARE(opener.opened.calls, 0);
        } else {
            QCOMPARE(opener.opened.calls, 1);
            QCOMPARE(opener.opened.key, keys.value(found));
            QCOMPARE(opener.opened.xorn, QStringLiteral("N"));
            QCOMPARE(opener.opened.from, QStringLiteral("CHONTK"));
        }
    }

    // Bad numbers, refused states and unknown offices keep the chooser open with what was typed.
    void refusalsKeepTheChooserOpen_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("purpose");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s letters in the number", k.constData())
                << kind << QStringLiteral("abc") << QStringLiteral("2007") << QStringLiteral("K")
                << QStringLiteral("Sè tê khai ph¶i nhËp lµ ch÷ sè") << QStringLiteral("txtSoTK");
            QTest::addRow("%s a letter in the year", k.constData())
                << kind << QStringLiteral("21") << QStringLiteral("2O07") << QStringLiteral("K")
                << QStringLiteral("N¨m ®¨ng ký khai ph¶i nhËp lµ ch÷ sè") << QStringLiteral("txtNamDK");
            QTest::addRow("%s inspected asked for adjustment", k.constData())
                << kind << QStringLiteral("21") << QStringLiteral("2007") << QStringLiteral("C")
                << QStringLiteral("Tê khai ch\u00ada tÝnh thuÕ kh«ng ®\u00adîc ®iÒu chØnh") << QString();
            QTest::addRow("%s a fraction names none", k.constData())
                << kind << QStringLiteral("21.5") << QStringLiteral("2007") << QStringLiteral("K")
                << QStringLiteral("Kh«ng cã tê khai nµy") << QString();
        }
    }
    void refusalsKeepTheChooserOpen()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, number);
        QFETCH(QString, year);
        QFETCH(QString, purpose);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        addCatalogues(s);
        useEnterprise();
        registered(s, 21, QStringLiteral("K"));
        RecordingOpener opener(purpose);
        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [&](QWidget *window) {
                [&] {
                    auto *w = static_cast<frmChonToKhai *>(window);
                    fill(w, number, year);
                    dialogs.expectMessage(message, MsgResult::Ok);
                    w->objForm->ThucHien();
                    QVERIFY(w->isVisible());
                    QCOMPARE(w->txtSoTK()->text(), number);
                    if (!focus.isEmpty()) {
                        QVERIFY(w->focusWidget());
                        QCOMPARE(w->focusWidget()->objectName(), focus);
                    } else {
                        QCOMPARE(VnText::text(w->LabTT()), message);
                    }
                    w->cmDDong()->click();
                }();
                return 0;
            },
            QStringLiteral("frmChonToKhai"));
        frmChonToKhai::open(QStringLiteral("N"), purpose);
        QCOMPARE(opener.opened.calls, 0);
        for (const ScriptedDialogs::Shown &shown : dialogs.shown()) {
            if (shown.kind == ScriptedDialogs::Kind::Message) {
                QCOMPARE(shown.title, QStringLiteral("Th«ng b¸o"));
                QCOMPARE(shown.style & MsgStyle::Information, MsgStyle::Information);
            }
        }
    }

    // An unknown office code brings back the office shown before; a picked one fills the box.
    void officeBoxFollowsTheList()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        addCatalogues(s);
        useEnterprise();
        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [&](QWidget *window) {
                [&] {
                    auto *w = static_cast<frmChonToKhai *>(window);
                    w->txtMa_HQ()->setText(QStringLiteral("C99Z")); // not shown for choice
                    w->objForm->MA_HQ_LostFocus();
                    QCOMPARE(w->txtMa_HQ()->text(), QStringLiteral("C34C"));
                    QCOMPARE(w->cmbChiCucHQ()->text(), QStringLiteral("Chi côc A"));
                    const int b = VnText::findText(w->cmbChiCucHQ(), QStringLiteral("Chi côc B"));
                    QVERIFY(b >= 0);
                    w->cmbChiCucHQ()->setCurrentIndex(b);
                    w->objForm->CmbSHAIQUAN_Close();
                    QCOMPARE(w->txtMa_HQ()->text(), QStringLiteral("C01E"));
                    w->cmDDong()->click();
                }();
                return 0;
            },
            QStringLiteral("frmChonToKhai"));
        frmChonToKhai::open(QStringLiteral("N"), QStringLiteral("K"));
    }

    // The export cancel command hands on "X"; an admitted cancel asks its question and does
    // nothing else, whatever the answer.
    void cancelOnlyAsks_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("answer");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s yes", k.constData()) << kind << int(MsgResult::Yes);
            QTest::addRow("%s no", k.constData()) << kind << int(MsgResult::No);
        }
    }
    void cancelOnlyAsks()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, answer);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        addCatalogues(s);
        useEnterprise();
        const qint32 key = registered(s, 31, QStringLiteral("D"));
        s.exec(QStringLiteral("UPDATE DTOKHAIMD SET MA_LH = 'XSX01', _XorN = 'X' WHERE _DToKhaiMDID = ?"),
               {key});
        const QString before = s.everything();
        RecordingOpener opener(QStringLiteral("H"));
        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [&](QWidget *window) {
                [&] {
                    auto *w = static_cast<frmChonToKhai *>(window);
                    QCOMPARE(w->objForm->Key_XorN, QStringLiteral("X"));
                    fill(w, QStringLiteral("31"));
                    dialogs.expectMessage(QStringLiteral("B¹n cã ch¾c ch¾n muèn huû tê khai nµy kh«ng"),
                                          answer);
                    w->cmdChon()->click();
                    QVERIFY(!w->isVisible());
                }();
                return 0;
            },
            QStringLiteral("frmChonToKhai"));
        const MainMenu::Entry *e = MainMenu::entry(QStringLiteral("mnuHuyToKhaiXuatKhau"));
        MenuCommands::get(e->target)({e->name, e->caption, e->args});
        const ScriptedDialogs::Shown question = dialogs.shown().last();
        QCOMPARE(question.title, QStringLiteral("Hái"));
        QCOMPARE(question.style, MsgStyle::YesNo + MsgStyle::Question);
        QCOMPARE(opener.opened.calls, 0);
        QCOMPARE(s.everything(), before);
        QVERIFY(!QApplication::overrideCursor());
    }

    // An admitted choice with no window registered for its purpose opens nothing.
    void unregisteredTargetOpensNothing()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        addCatalogues(s);
        useEnterprise();
        registered(s, 41, QStringLiteral("S"));
        const clsChonToKhaiForm::Opener installed = clsChonToKhaiForm::opener(QStringLiteral("C"));
        clsChonToKhaiForm::setOpener(QStringLiteral("C"), {});
        const auto restore = qScopeGuard([&] { clsChonToKhaiForm::setOpener(QStringLiteral("C"), installed); });
        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [&](QWidget *window) {
                [&] {
                    auto *w = static_cast<frmChonToKhai *>(window);
                    fill(w, QStringLiteral("41"));
                    w->cmdChon()->click();
                    QVERIFY(!w->isVisible());
                }();
                return 0;
            },
            QStringLiteral("frmChonToKhai"));
        frmChonToKhai::open(QStringLiteral("N"), QStringLiteral("C"));
        QCOMPARE(dialogs.shown().size(), 1);
        QVERIFY(!QApplication::overrideCursor());
    }
};

// The receipt slip: the declaration's receipt values and the current enterprise, in Unicode.
class ReceiptSlipTest : public QObject
{
    Q_OBJECT

private slots:
    void slipShowsTheReceipt_data() { TestDatabase::addKindRows(); }
    void slipShowsTheReceipt()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        useEnterprise();
        const qint32 key = registered(s, 51, QStringLiteral("D"));
        s.exec(QStringLiteral("UPDATE DTOKHAIMD SET _SoTN = 123, _NgayTN = ?, SoHSTK = 'HS-7' "
                              "WHERE _DToKhaiMDID = ?"),
               {QDate(2008, 2, 7), key});
        Forms::instance<frmViewReport>()->close();
        ScriptedDialogs dialogs;
        QVERIFY(ImportDeclarationLinks::has(QStringLiteral("InPTN")));
        QVERIFY(ExportDeclarationLinks::has(QStringLiteral("InPTN")));
        QVERIFY(ReceiptSlip::InPTNTK(key));
        QVERIFY(dialogs.messages().isEmpty());
        frmViewReport *viewer = Forms::instance<frmViewReport>();
        QVERIFY(viewer->isVisible());
        const ReportPtr report = viewer->crViewer->reportSource();
        QVERIFY(report);
        const QString page = report->render().pageText(0);
        for (const QString &shown : {QStringLiteral("Phi\u1ebfu ti\u1ebfp nh\u1eadn t\u1edd khai"),
                                     QStringLiteral("S\u1ed1 ti\u1ebfp nh\u1eadn: 123"),
                                     QStringLiteral("Ng\u00e0y ti\u1ebfp nh\u1eadn: 07/02/2008"),
                                     QStringLiteral("HS-7"), QStringLiteral("C\u00f4ng ty May (0100100100)"),
                                     QStringLiteral("Chi c\u1ee5c H\u1ea3i quan A"), QString::number(key)}) {
            QVERIFY2(page.contains(shown), qPrintable(page));
        }
        QVERIFY(!QApplication::overrideCursor());
        viewer->close();
    }

    void missingDeclarationOnlySays()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        useEnterprise();
        Forms::instance<frmViewReport>()->close();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Tê khai kh«ng tån t¹i"), MsgResult::Ok);
        QVERIFY(!ReceiptSlip::InPTNTK(987654));
        QVERIFY(!Forms::instance<frmViewReport>()->isVisible());
        QVERIFY(!QApplication::overrideCursor());
    }
};

// The goods-list window: the lines of one goods code in one stage copy, with their total.
class GoodsListTest : public QObject
{
    Q_OBJECT

private slots:
    void linesOfOneCode_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("total");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s declared", k.constData())
                << kind << QStringLiteral("DK") << QStringLiteral("NPL1") << 3 << QStringLiteral("12.75");
            QTest::addRow("%s inspected", k.constData())
                << kind << QStringLiteral("KH") << QStringLiteral("NPL1") << 2 << QStringLiteral("12.5");
            QTest::addRow("%s not in the inspected copy", k.constData())
                << kind << QStringLiteral("KH") << QStringLiteral("NPL4") << 0 << QStringLiteral("0");
            QTest::addRow("%s only in the inspected copy", k.constData())
                << kind << QStringLiteral("KH") << QStringLiteral("NPL9") << 1 << QStringLiteral("7");
            QTest::addRow("%s adjusted", k.constData())
                << kind << QStringLiteral("TH") << QStringLiteral("NPL1") << 3 << QStringLiteral("12.75");
        }
    }
    void linesOfOneCode()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, from);
        QFETCH(QString, code);
        QFETCH(int, rows);
        QFETCH(QString, total);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        addCatalogues(s);
        useEnterprise();
        const qint32 key = registered(s, 61, QStringLiteral("K"));
        for (int i = 1; i <= 4; ++i) {
            s.line(key, i);
        }
        // Lines 1-3 share a code, line 4 has its own; origins and units differ per line.
        s.exec(QStringLiteral(
            "UPDATE DHANGMDDK SET SOTK = 61, NAMDK = 2007, MA_NPL_SP = 'NPL1' WHERE STTHANG < 4"));
        s.exec(QStringLiteral("UPDATE DHANGMDDK SET SOTK = 61, NAMDK = 2007 WHERE STTHANG = 4"));
        for (const auto &[line, quantity, origin, unit] :
             {std::tuple{1, 10.0, "CN", "MET"}, std::tuple{2, 2.5, "KP", "KG"},
              std::tuple{3, 0.25, "CN", "XX"}}) {
            s.exec(
                QStringLiteral("UPDATE DHANGMDDK SET LUONG = ?, NUOC_XX = ?, MA_DVT = ? WHERE STTHANG = ?"),
                {quantity, QString::fromLatin1(origin), QString::fromLatin1(unit), line});
        }
        const QString columns = QStringLiteral("_DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL_SP, STTHANG, "
                                               "MA_PHU, TEN_HANG, NUOC_XX, MA_DVT, LUONG");
        s.exec(QStringLiteral("INSERT INTO DHANGMDKH (") + columns + QStringLiteral(") SELECT ") + columns
               + QStringLiteral(" FROM DHANGMDDK WHERE STTHANG IN (1, 2)"));
        s.exec(QStringLiteral("INSERT INTO DHANGMDKH (") + columns
                   + QStringLiteral(
                       ") VALUES (?, 61, 'NSX01', 'C34C', 2007, 'NPL9', 9, 'X9', 'Moi', 'CN', 'KG', 7)"),
               {key});
        const QString adjusted = QStringLiteral(
            "SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL_SP, STTHANG, MA_PHU, TEN_HANG, NUOC_XX, MA_DVT, LUONG");
        s.exec(QStringLiteral("INSERT INTO DHANGMDDC (") + adjusted + QStringLiteral(", LAN_DC) SELECT ")
               + adjusted + QStringLiteral(", 0 FROM DHANGMDDK WHERE STTHANG < 4"));

        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [&](QWidget *window) {
                [&] {
                    auto *w = static_cast<frmHANGMDLISTDetail *>(window);
                    QCOMPARE(VnText::windowTitle(w), QStringLiteral("Chi tiÕt dßng hµng"));
                    QCOMPARE(w->objForm->lines() ? w->objForm->lines()->recordCount() : 0, rows);
                    QCOMPARE(w->txtTongLuong()->text(), total);
                    QCOMPARE(w->grdHangKB()->model()->columnCount(), 24);
                    if (from == QLatin1String("DK")) {
                        // Each row names its own origin and unit; a code the lists lack shows nothing.
                        QStringList shown;
                        for (int r = 0; r < 3; ++r) {
                            shown << w->grdHangKB()->cellText(r, 0) + QLatin1Char('/')
                                         + w->grdHangKB()->cellText(r, 4) + QLatin1Char('/')
                                         + w->grdHangKB()->cellText(r, 6);
                        }
                        QCOMPARE(shown, (QStringList{QStringLiteral("1/Trung Qu\u1ed1c/M\u00e9t"),
                                                     QStringLiteral("2//Kil\u00f4gam"),
                                                     QStringLiteral("3/Trung Qu\u1ed1c/")}));
                    }
                    w->cmdDong()->click();
                    QVERIFY(!w->isVisible());
                }();
                return 0;
            },
            QStringLiteral("frmHANGMDLISTDetail"));
        frmHANGMDLISTDetail::open(key, code, from);
        QVERIFY(dialogs.messages().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    // F12 in the import declaration's goods grid opens the other system's window, then lists the
    // declared lines of the current line's code.
    void f12InTheImportGoodsGrid()
    {
        const QString otherSystem = QStringLiteral("frmNhapToKhaiTuHeThongKhac");
        bool otherSystemOpened = false;
        ImportDeclarationLinks::set(otherSystem, [&](clsToKhaiNhapForm &) { otherSystemOpened = true; });
        const auto restore = qScopeGuard([] { installTransferOtherSystem(); });
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        DeclarationFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        frmToKhaiNhap *w = DeclarationFixture::openNew();
        clsToKhaiNhapForm &c = w->objForm.get();
        DeclarationFixture::fillHeader(w);
        DeclarationFixture::addLine(w, QStringLiteral("A"), 4, 1);
        DeclarationFixture::addLine(w, QStringLiteral("B"), 1, 1);
        DeclarationFixture::addLine(w, QStringLiteral("A"), 0.5, 1);
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        w->button(QStringLiteral("cmdGhi"))->click();
        const qint32 key = c.key_ToKhaiID;
        QVERIFY(key > 0);
        QCOMPARE(c.oRsDHangMDDK->recordCount(), 3);
        w->SSTabTKN()->setCurrentIndex(1);
        c.oRsDHangMDDK->moveLast(); // a line of code A
        QCOMPARE(c.oRsDHangMDDK->value(QStringLiteral("MA_NPL_SP")).toString(), QStringLiteral("A"));
        bool listed = false;
        dialogs.expectModal(
            [&](QWidget *window) {
                [&] {
                    QVERIFY(otherSystemOpened);
                    auto *list = static_cast<frmHANGMDLISTDetail *>(window);
                    QCOMPARE(list->objForm->Key_DTOKHAIMDID, key);
                    QCOMPARE(list->objForm->Key_MA_NPL_SP, QStringLiteral("A"));
                    QCOMPARE(list->objForm->Key_From, QStringLiteral("DK"));
                    QCOMPARE(list->objForm->lines()->recordCount(), 2);
                    QCOMPARE(list->txtTongLuong()->text(), QStringLiteral("4.5"));
                    QCOMPARE(list->grdHangKB()->cellText(0, 4), QStringLiteral("Japan"));
                    QCOMPARE(list->grdHangKB()->cellText(0, 6), QStringLiteral("Kilogram"));
                    listed = true;
                }();
                return 0;
            },
            QStringLiteral("frmHANGMDLISTDetail"));
        QTest::keyClick(w->grdHangKB(), Qt::Key_F12);
        QVERIFY(listed);
        // The declaration window's own line is where it was.
        QCOMPARE(c.oRsDHangMDDK->absolutePosition(), 3);
        w->button(QStringLiteral("cmDDong"))->click();
    }
};

PARV_TEST(ChooserStateTest)
PARV_TEST(ChooserWindowTest)
PARV_TEST(ReceiptSlipTest)
PARV_TEST(GoodsListTest)
#include "tst_chooser.moc"
