#include "Sandbox.h"

#include "ScriptedDialogs.h"
#include "StaleSaves.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "catalogues/PartnerHandOver.h"
#include "catalogues/frmS_NhaNhapKhau.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/Registry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString saved = QStringLiteral("§· ghi xong !");
const QString question = QStringLiteral("D÷ liÖu ®· thay ®æi");
const QString emptyCode = QStringLiteral("Kh«ng ®­îc ®Ó trèng m· ®èi t¸c!");
const QString emptyName = QStringLiteral("Kh«ng ®­îc ®Ó trèng tªn ®èi t¸c!");
QString duplicate(const QString &code)
{
    return QStringLiteral("§èi t¸c cã m· :") + code + QStringLiteral(" ®· cã");
}

/// The program state of one partner test: the database as the working connection, settings and
/// data in a temporary folder, and no window, receiver or value left over afterwards.
class PartnerFixture : public Sandbox
{
public:
    explicit PartnerFixture(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {}
    ~PartnerFixture() { PartnerHandOver::clearReceivers(); }

    void add(const QString &code, const QString &name, const QVariant &address = {},
             const QVariant &phone = {}, const QVariant &fax = {})
    {
        const bool ok
            = connection().execute(QStringLiteral("INSERT INTO SNhaNhapKhau (MA, Ten, DiaChi, "
                                                  "DienThoai, Fax, Email) VALUES (?, ?, ?, ?, ?, ?)"),
                                   {code, name, address, phone, fax, QStringLiteral("kept@x")});
        QVERIFY2(ok, qPrintable(TestDatabase::errorsOf(connection())));
    }
    /// Codes and names in the table, "code=name" in code order.
    QStringList stored()
    {
        QStringList rows;
        auto query = connection().select(QStringLiteral("SELECT MA, Ten FROM SNhaNhapKhau ORDER BY MA"));
        while (query && query->next()) {
            rows << query->value(0).toString() + QLatin1Char('=') + query->value(1).toString();
        }
        return rows;
    }
    /// The window, shown (not modally) with that choice key.
    frmS_NhaNhapKhau *open(const QString &key = {})
    {
        frmS_NhaNhapKhau *window = Forms::instance<frmS_NhaNhapKhau>();
        window->objForm->Key_SelectDM = key;
        window->showForm();
        return window;
    }
};

clsSNhaNhapKhauForm &controller()
{
    return *Forms::instance<frmS_NhaNhapKhau>()->objForm;
}
RecordsetPtr list()
{
    return controller().list();
}
void setRow(const QString &code, const QString &name)
{
    list()->setValue(QStringLiteral("MA"), code);
    list()->setValue(QStringLiteral("Ten"), name);
}

} // namespace

class PartnerCatalogueTest : public QObject
{
    Q_OBJECT

private slots:
    // One existing partner "A"; a row is added with the code and name given and saved.
    void validation_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("refusedRow"); // 1-based list position made current; 0: saved
        QTest::addColumn<int>("refusedColumn");
        const std::tuple<const char *, QString, QString, QString, int, int> rows[] = {
            {"empty code", QString(), QStringLiteral("B"), emptyCode, 2, 1},
            {"empty name", QStringLiteral("B"), QString(), emptyName, 2, 2},
            {"duplicate reports the earlier row", QStringLiteral("A"), QStringLiteral("B"),
             duplicate(QStringLiteral("A")), 1, 1},
            {"letter case does not count", QStringLiteral("a"), QStringLiteral("B"),
             duplicate(QStringLiteral("A")), 1, 1},
            {"padded duplicate reports the padded row", QStringLiteral(" A "), QStringLiteral("B"),
             duplicate(QStringLiteral(" A ")), 2, 1},
            {"blank code passes the emptiness test", QStringLiteral("  "), QStringLiteral("B"), saved, 0, 0},
            {"new partner", QStringLiteral("B"), QStringLiteral("C«ng ty B"), saved, 0, 0},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &[name, code, partnerName, message, row, column] : rows) {
                QTest::addRow("%s %s", qPrintable(kindName), name)
                    << kind << code << partnerName << message << row << column;
            }
        }
    }
    void validation()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(int, refusedRow);
        QFETCH(int, refusedColumn);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PartnerFixture fx(db);
        fx.add(QStringLiteral("A"), QStringLiteral("C«ng ty A"));
        ScriptedDialogs dialogs;
        frmS_NhaNhapKhau *window = fx.open();
        controller().AddNew();
        QCOMPARE(window->grdSNhaNhapKhau()->currentColumn(), 1);
        setRow(code, name);
        dialogs.expectMessage(message, MsgResult::Ok);
        QCOMPARE(controller().Save(), refusedRow == 0);
        QCOMPARE(dialogs.messages(), QStringList{message});
        if (refusedRow == 0) {
            QCOMPARE(fx.stored().size(), 2);
            QVERIFY(!controller().isChanged());
        } else {
            QCOMPARE(fx.stored().size(), 1);
            QVERIFY(controller().isChanged());
            QCOMPARE(list()->absolutePosition(), refusedRow);
            QCOMPARE(window->grdSNhaNhapKhau()->currentColumn(), refusedColumn);
        }
    }

    // Apostrophes are part of the code: equal codes with one are duplicates, codes that differ
    // only by one are not.
    void apostrophesAreKept_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("added");
        QTest::addColumn<bool>("saves");
        QTest::newRow("equal codes") << QStringLiteral("O'1") << QStringLiteral("O'1") << false;
        QTest::newRow("differ by an apostrophe") << QStringLiteral("O1") << QStringLiteral("O'1") << true;
    }
    void apostrophesAreKept()
    {
        QFETCH(QString, existing);
        QFETCH(QString, added);
        QFETCH(bool, saves);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PartnerFixture fx(db);
        fx.add(existing, QStringLiteral("X"));
        ScriptedDialogs dialogs;
        fx.open();
        controller().AddNew();
        setRow(added, QStringLiteral("Y"));
        dialogs.expectMessage(saves ? saved : duplicate(existing), MsgResult::Ok);
        QCOMPARE(controller().Save(), saves);
        QCOMPARE(fx.stored().size(), saves ? 2 : 1);
    }

    // The changed flag and every way out: no change, Cancel, No, Yes, Yes with a refused save.
    void closePath_data()
    {
        QTest::addColumn<QString>("edit"); // "none", "name", "emptyName", "deleteAll", "deleteOnEmpty"
        QTest::addColumn<int>("answer");   // 0: no question expected
        QTest::addColumn<bool>("byButton");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QStringList>("stored");
        const QStringList before{QStringLiteral("A=C«ng ty A"), QStringLiteral("B=C«ng ty B")};
        const QStringList renamed{QStringLiteral("A=New"), QStringLiteral("B=C«ng ty B")};
        for (const bool byButton : {true, false}) {
            const char *how = byButton ? "button" : "title bar";
            QTest::addRow("%s no change", how) << "none" << 0 << byButton << true << before;
            QTest::addRow("%s cancel", how) << "name" << MsgResult::Cancel << byButton << false << before;
            QTest::addRow("%s no", how) << "name" << MsgResult::No << byButton << true << before;
            QTest::addRow("%s yes", how) << "name" << MsgResult::Yes << byButton << true << renamed;
            QTest::addRow("%s yes refused", how)
                << "emptyName" << MsgResult::Yes << byButton << false << before;
            QTest::addRow("%s yes all deleted", how)
                << "deleteAll" << MsgResult::Yes << byButton << true << QStringList();
            QTest::addRow("%s delete on an empty list", how)
                << "deleteOnEmpty" << MsgResult::No << byButton << true << QStringList();
        }
    }
    void closePath()
    {
        QFETCH(QString, edit);
        QFETCH(int, answer);
        QFETCH(bool, byButton);
        QFETCH(bool, closes);
        QFETCH(QStringList, stored);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PartnerFixture fx(db);
        if (edit != QLatin1String("deleteOnEmpty")) {
            fx.add(QStringLiteral("A"), QStringLiteral("C«ng ty A"));
            fx.add(QStringLiteral("B"), QStringLiteral("C«ng ty B"));
        }
        ScriptedDialogs dialogs;
        frmS_NhaNhapKhau *window = fx.open();
        if (edit == QLatin1String("name") || edit == QLatin1String("emptyName")) {
            list()->moveFirst();
            list()->setValue(QStringLiteral("Ten"),
                             edit == QLatin1String("name") ? QStringLiteral("New") : QString());
            controller().DataChange();
        } else if (edit == QLatin1String("deleteAll")) {
            window->cmdXoa()->click();
            window->cmdXoa()->click();
            QCOMPARE(list()->recordCount(), 0);
        } else if (edit == QLatin1String("deleteOnEmpty")) {
            window->cmdXoa()->click();
        }
        QCOMPARE(controller().isChanged(), edit != QLatin1String("none"));
        if (answer != 0) {
            dialogs.expectMessage(question, answer);
        }
        if ((edit == QLatin1String("name") || edit == QLatin1String("deleteAll"))
            && answer == MsgResult::Yes) {
            dialogs.expectMessage(saved, MsgResult::Ok);
        } else if (edit == QLatin1String("emptyName")) {
            dialogs.expectMessage(emptyName, MsgResult::Ok);
        }
        if (byButton) {
            window->cmDDong()->click();
        } else {
            window->close();
        }
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(window->isVisible(), !closes);
        QCOMPARE(controller().isChanged(), !closes);
        QCOMPARE(fx.stored(), stored);
    }

    // Deletion moves to the next row, past the end to the last one; the table loses the rows at
    // the save.
    void deleteMovesOn()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PartnerFixture fx(db);
        for (const char *code : {"A", "B", "C"}) {
            fx.add(QString::fromLatin1(code), QStringLiteral("N"));
        }
        ScriptedDialogs dialogs;
        frmS_NhaNhapKhau *window = fx.open();
        list()->setAbsolutePosition(2);
        window->cmdXoa()->click();
        QCOMPARE(list()->value(QStringLiteral("MA")).toString(), QStringLiteral("C"));
        window->cmdXoa()->click();
        QCOMPARE(list()->value(QStringLiteral("MA")).toString(), QStringLiteral("A"));
        QCOMPARE(fx.stored().size(), 3);
        dialogs.expectMessage(saved, MsgResult::Ok);
        window->cmdGhi()->click();
        QCOMPARE(fx.stored(), QStringList{QStringLiteral("A=N")});
        // Nothing pending: a second save writes nothing and says nothing.
        QVERIFY(controller().Save());
        QCOMPARE(dialogs.messages().size(), 1);
    }

    // The name filter: a bound LIKE pattern; pending edits are offered for saving first.
    void find_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer"); // 0: no pending edit
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("stored");
        const QStringList all{QStringLiteral("A=Cong ty A"), QStringLiteral("B=Cong ty B"),
                              QStringLiteral("C=O'Hara")};
        QStringList renamed = all;
        renamed[0] = QStringLiteral("A=Cong ty X");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s part of a name", k.data())
                << kind << "ty B" << 0 << QStringList{QStringLiteral("B")} << all;
            QTest::addRow("%s apostrophe", k.data())
                << kind << "O'H" << 0 << QStringList{QStringLiteral("C")} << all;
            QTest::addRow("%s pattern character", k.data())
                << kind << "ty _" << 0 << QStringList{QStringLiteral("A"), QStringLiteral("B")} << all;
            QTest::addRow("%s pending, cancel", k.data())
                << kind << "Hara" << int(MsgResult::Cancel)
                << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")} << all;
            QTest::addRow("%s pending, no", k.data())
                << kind << "Hara" << int(MsgResult::No) << QStringList{QStringLiteral("C")} << all;
            QTest::addRow("%s pending, yes", k.data())
                << kind << "Hara" << int(MsgResult::Yes) << QStringList{QStringLiteral("C")} << renamed;
        }
    }
    void find()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, stored);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PartnerFixture fx(db);
        fx.add(QStringLiteral("A"), QStringLiteral("Cong ty A"));
        fx.add(QStringLiteral("B"), QStringLiteral("Cong ty B"));
        fx.add(QStringLiteral("C"), QStringLiteral("O'Hara"));
        ScriptedDialogs dialogs;
        frmS_NhaNhapKhau *window = fx.open();
        if (answer != 0) {
            list()->moveFirst();
            list()->setValue(QStringLiteral("Ten"), QStringLiteral("Cong ty X"));
            controller().DataChange();
            dialogs.expectMessage(question, answer);
            if (answer == MsgResult::Yes) {
                dialogs.expectMessage(saved, MsgResult::Ok);
            }
        }
        // Set at once: the filter runs once, as after typing the last character.
        window->txtTen()->setText(typed);
        QCOMPARE(dialogs.pending(), 0);
        QStringList codes;
        RecordsetPtr copy = list()->clone();
        for (copy->moveFirst(); !copy->eof(); copy->moveNext()) {
            codes << copy->value(QStringLiteral("MA")).toString();
        }
        codes.sort();
        QCOMPARE(codes, listed);
        QCOMPARE(fx.stored(), stored);
        QCOMPARE(controller().isChanged(), answer == MsgResult::Cancel);

        // The empty text lists every partner again.
        if (answer != MsgResult::Cancel) {
            window->txtTen()->clear();
            QCOMPARE(list()->recordCount(), 3);
        }
    }

    // A code the filter hides is not compared; the table refuses it at the save, which is
    // reported and keeps the edits for another try.
    void refusedBatchKeepsTheEdits()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PartnerFixture fx(db);
        fx.add(QStringLiteral("A"), QStringLiteral("Cong ty A"));
        fx.add(QStringLiteral("B"), QStringLiteral("Cong ty B"));
        ScriptedDialogs dialogs;
        frmS_NhaNhapKhau *window = fx.open();
        window->txtTen()->setText(QStringLiteral("ty B"));
        QCOMPARE(list()->recordCount(), 1);
        controller().AddNew();
        setRow(QStringLiteral("A"), QStringLiteral("Hidden twin"));
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmShowError"));
        QVERIFY(!controller().Save());
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(controller().isChanged());
        QVERIFY(list()->hasPendingChanges());
        QCOMPARE(fx.stored(), (QStringList{QStringLiteral("A=Cong ty A"), QStringLiteral("B=Cong ty B")}));
        // Corrected, it saves.
        list()->setValue(QStringLiteral("MA"), QStringLiteral("D"));
        dialogs.expectMessage(saved, MsgResult::Ok);
        QVERIFY(controller().Save());
        QCOMPARE(fx.stored().size(), 3);
    }

    // Another workstation changes or holds the partner the window shows: the list's save is
    // refused in words, not in the recordset's English, and the clerk's edit stays. (A deletion
    // meets the change's refusal: the recordset's check cannot tell the two apart.)
    void otherWorkstation_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("other");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            for (const char *other : {"changes", "locks"}) {
                QTest::addRow("%s B %s", qPrintable(name), other) << kind << QString::fromLatin1(other);
            }
        }
    }
    void otherWorkstation()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, other);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PartnerFixture fx(db);
        fx.add(QStringLiteral("A"), QStringLiteral("Cong ty A"));
        ScriptedDialogs dialogs;
        fx.open();
        QCOMPARE(list()->recordCount(), 1);
        Connection b;
        QVERIFY(OtherWorkstation::open(db, b));
        const bool locks = other == u"locks";
        if (locks) {
            QVERIFY(StaleSaves::waitBriefly(db));
            QVERIFY(b.beginTransaction());
        }
        QVERIFY(b.execute(locks
                              ? QStringLiteral("UPDATE SNhaNhapKhau SET Ten = Ten WHERE MA = 'A'")
                              : QStringLiteral("UPDATE SNhaNhapKhau SET Ten = 'Cong ty B' WHERE MA = 'A'")));
        list()->setValue(QStringLiteral("Ten"), QStringLiteral("Cong ty A moi"));
        QString told;
        StaleSaves::expect(dialogs, other, told);
        QVERIFY(!controller().Save());
        QCOMPARE(dialogs.pending(), 0);
        if (locks) {
            QVERIFY2(StaleSaves::tellsTheLock(told, kind), qPrintable(told));
            QVERIFY(b.rollback());
        }
        QVERIFY(list()->hasPendingChanges());
        QCOMPARE(list()->value(QStringLiteral("Ten")).toString(), QStringLiteral("Cong ty A moi"));
        QCOMPARE(fx.stored(),
                 QStringList{locks ? QStringLiteral("A=Cong ty A") : QStringLiteral("A=Cong ty B")});
    }

    void handOverTexts_data()
    {
        QTest::addColumn<QVariant>("address");
        QTest::addColumn<QVariant>("phone");
        QTest::addColumn<QVariant>("fax");
        QTest::addColumn<QString>("declaration");
        QTest::addColumn<QString>("profile");
        const QVariant none;
        const QVariant empty = QString();
        QTest::newRow("name only") << none << none << none << QStringLiteral("P") << QStringLiteral("P ");
        QTest::newRow("everything") << QVariant(QStringLiteral("Ha Noi")) << QVariant(QStringLiteral("04"))
                                    << QVariant(QStringLiteral("05"))
                                    << QStringLiteral("P\r\nHa Noi\r\nTel:04 Fax:05")
                                    << QStringLiteral("P Ha Noi");
        QTest::newRow("phone and fax")
            << none << QVariant(QStringLiteral("04")) << QVariant(QStringLiteral("05"))
            << QStringLiteral("P\r\nTel:04 Fax:05") << QStringLiteral("P ");
        QTest::newRow("fax only") << none << none << QVariant(QStringLiteral("05"))
                                  << QStringLiteral("P Fax:05") << QStringLiteral("P ");
        QTest::newRow("empty address keeps its line")
            << empty << none << none << QStringLiteral("P\r\n") << QStringLiteral("P ");
    }
    void handOverTexts()
    {
        QFETCH(QVariant, address);
        QFETCH(QVariant, phone);
        QFETCH(QVariant, fax);
        QFETCH(QString, declaration);
        QFETCH(QString, profile);
        const PartnerChoice choice{QStringLiteral("C1"), QStringLiteral("P"), address, phone, fax};
        QCOMPARE(choice.declarationText(), declaration);
        QCOMPARE(choice.profileText(), profile);
    }

    // Choosing through the window: each key reaches its own receiver with the current row; the
    // key is cleared and the window closes. Keys that are no choice key disable Select.
    void handOver_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("selectable");
        for (const char *key : {"N", "X", "PN", "PX"}) {
            QTest::newRow(key) << QString::fromLatin1(key) << true;
        }
        QTest::newRow("menu") << QString() << false;
        QTest::newRow("other key") << QStringLiteral("Z") << false;
    }
    void handOver()
    {
        QFETCH(QString, key);
        QFETCH(bool, selectable);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PartnerFixture fx(db);
        fx.add(QStringLiteral("A"), QStringLiteral("Cong ty A"));
        fx.add(QStringLiteral("B"), QStringLiteral("Cong ty B"), QStringLiteral("Hai Phong"),
               QStringLiteral("031"));
        QStringList received;
        for (const char *each : {"N", "X", "PN", "PX"}) {
            const QString receiverKey = QString::fromLatin1(each);
            PartnerHandOver::setReceiver(receiverKey, [&received, receiverKey](const PartnerChoice &choice) {
                received << receiverKey + QLatin1Char(':') + choice.code + QLatin1Char(':')
                                + choice.declarationText();
            });
        }
        ScriptedDialogs dialogs;
        frmS_NhaNhapKhau *window = fx.open(key);
        QCOMPARE(window->cmdSelect()->isEnabled(), selectable);
        if (!selectable) {
            return;
        }
        list()->moveLast();
        window->cmdSelect()->click();
        QCOMPARE(received, QStringList{key + QStringLiteral(":B:Cong ty B\r\nHai Phong\r\nTel:031")});
        QVERIFY(!window->isVisible());
        QVERIFY(controller().Key_SelectDM.isEmpty());
        // Opened again from the menu, the window is no picker.
        window->showForm();
        QVERIFY(!window->cmdSelect()->isEnabled());
    }

    // An opener's road: it sets the key and shows the window modally; after the choice the
    // window has closed and the receiver holds the partner.
    void openerShowsTheWindowModally()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PartnerFixture fx(db);
        fx.add(QStringLiteral("A"), QStringLiteral("Cong ty A"), QStringLiteral("Da Nang"));
        QString partnerBox;
        PartnerHandOver::setReceiver(QStringLiteral("PX"), [&partnerBox](const PartnerChoice &choice) {
            partnerBox = choice.profileText();
        });
        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [](QWidget *shown) {
                auto *window = qobject_cast<frmS_NhaNhapKhau *>(shown);
                if (window && window->cmdSelect()->isEnabled()) {
                    window->cmdSelect()->click();
                }
                return 0;
            },
            QStringLiteral("frmS_NhaNhapKhau"));
        frmS_NhaNhapKhau *window = Forms::instance<frmS_NhaNhapKhau>();
        window->objForm->Key_SelectDM = QStringLiteral("PX");
        window->showModal();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(partnerBox, QStringLiteral("Cong ty A Da Nang"));
        QVERIFY(!window->isVisible());
        QVERIFY(window->objForm->Key_SelectDM.isEmpty());
    }

    // Choosing with unsaved edits asks first: Cancel keeps everything, No hands the row as shown
    // and writes nothing, Yes with a refused list hands nothing and stays.
    void handOverWithPendingEdits_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("received");
        QTest::addColumn<QStringList>("stored");
        const QStringList before{QStringLiteral("A=Cong ty A")};
        QTest::newRow("cancel") << int(MsgResult::Cancel) << "Edited" << QStringList() << before;
        QTest::newRow("no") << int(MsgResult::No) << "Edited" << QStringList{QStringLiteral("Edited")}
                            << before;
        QTest::newRow("yes") << int(MsgResult::Yes) << "Edited" << QStringList{QStringLiteral("Edited")}
                             << QStringList{QStringLiteral("A=Edited")};
        QTest::newRow("yes refused") << int(MsgResult::Yes) << "" << QStringList() << before;
    }
    void handOverWithPendingEdits()
    {
        QFETCH(int, answer);
        QFETCH(QString, name);
        QFETCH(QStringList, received);
        QFETCH(QStringList, stored);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PartnerFixture fx(db);
        fx.add(QStringLiteral("A"), QStringLiteral("Cong ty A"));
        QStringList got;
        PartnerHandOver::setReceiver(QStringLiteral("PN"),
                                     [&got](const PartnerChoice &choice) { got << choice.name; });
        ScriptedDialogs dialogs;
        frmS_NhaNhapKhau *window = fx.open(QStringLiteral("PN"));
        list()->setValue(QStringLiteral("Ten"), name);
        controller().DataChange();
        dialogs.expectMessage(question, answer);
        if (answer == MsgResult::Yes) {
            dialogs.expectMessage(name.isEmpty() ? emptyName : saved, MsgResult::Ok);
        }
        window->cmdSelect()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(got, received);
        QCOMPARE(window->isVisible(), received.isEmpty());
        QCOMPARE(controller().Key_SelectDM.isEmpty(), !received.isEmpty());
        QCOMPARE(fx.stored(), stored);
    }

    // The window as a user drives it: add a partner by typing into the grid, save, reopen, find.
    void windowDrivenOffscreen()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PartnerFixture fx(db);
        fx.add(QStringLiteral("A"), QStringLiteral("Cong ty A"));
        ScriptedDialogs dialogs;
        frmS_NhaNhapKhau *window = fx.open();
        DataGrid *grid = window->grdSNhaNhapKhau();
        QCOMPARE(grid->cellText(0, 0), QStringLiteral("1"));
        QCOMPARE(grid->cellText(0, 1), QStringLiteral("A"));

        QTest::mouseClick(window->cmdAddnew(), Qt::LeftButton);
        const auto type = [grid](int column, const QString &text) {
            const QModelIndex cell = grid->model()->index(grid->row(), column);
            grid->setCurrentIndex(cell);
            grid->edit(cell);
            auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(cell));
            QVERIFY(editor);
            editor->insert(text); // typed: Vietnamese letters have no key of their own here
            QVERIFY(grid->commitPendingEdit());
        };
        type(1, QStringLiteral("B"));
        type(2, QStringLiteral("Công ty B"));
        QVERIFY(controller().isChanged());
        dialogs.expectMessage(saved, MsgResult::Ok);
        QTest::mouseClick(window->cmdGhi(), Qt::LeftButton);
        QCOMPARE(fx.stored(), (QStringList{QStringLiteral("A=Cong ty A"), QStringLiteral("B=C«ng ty B")}));

        QTest::mouseClick(window->cmDDong(), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        window->showForm();
        QCOMPARE(list()->recordCount(), 2);
        QTest::keyClicks(window->txtTen(), QStringLiteral("ty B"));
        QCOMPARE(list()->recordCount(), 1);
        QCOMPARE(grid->cellText(0, 2), QStringLiteral("Công ty B"));
        // Deleting it and closing asks; No keeps the table as it was.
        QTest::mouseClick(window->cmdXoa(), Qt::LeftButton);
        dialogs.expectMessage(question, MsgResult::No);
        window->close();
        QVERIFY(!window->isVisible());
        QCOMPARE(fx.stored().size(), 2);
    }
};

PARV_TEST(PartnerCatalogueTest)
#include "tst_partner.moc"
