#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"

#include "cataloguelists/frmSuaDoiTrangThaiBK.h"
#include "catalogues/GoodsHooks.h"
#include "common/core/GlobalState.h"
#include "declarations/management/ClsQuanLyToKhaiForm.h"
#include "declarations/management/frmQuanLyToKhai.h"
#include "platform/forms/Forms.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

const char *const Enterprise = "0100100100";
const char *const Office = "C34C";

/// The management window over lists of one kind, each with two catalogue rows, and the state
/// change window opened from its button.
class StateChangeSandbox : public Sandbox
{
public:
    explicit StateChangeSandbox(TestDatabase &db)
        : Sandbox(db)
    {
        GlobalState &g = Global::state();
        g.Key_MADNCurr = QString::fromLatin1(Enterprise);
        g.MaHQ = QString::fromLatin1(Office);
    }

    /// A list of the kind ("NPL", "SP", "DM") in a state, waiting for customs, with two rows.
    qint32 list(const QString &kind, int state)
    {
        exec(QStringLiteral("INSERT INTO KB%1 (MA_DV, MA_HQ, TrangThai, SoTN, KDT_WAITING, KDT_REFERENCES, "
                            "KDT_LASTINFO) VALUES (?, ?, ?, 5, 'Yes', 'REF', 'sent')")
                 .arg(kind),
             {QString::fromLatin1(Enterprise), QString::fromLatin1(Office), state});
        const qint32 key = scalar(QStringLiteral("SELECT MAX(KB%1ID) FROM KB%1").arg(kind)).toInt();
        for (int i = 1; i <= 2; ++i) {
            const QString code = kind + QString::number(key) + QLatin1Char('_') + QString::number(i);
            if (kind == u"NPL") {
                exec(
                    QStringLiteral(
                        "INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, TrangThai, KBNPLID) VALUES (?, ?, ?, ?, ?)"),
                    {QString::fromLatin1(Enterprise), QString::fromLatin1(Office), code, state, key});
            } else {
                exec(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, TrangThai, TrangThaiKBDM, %1) "
                                    "VALUES (?, ?, ?, ?, ?, ?)")
                         .arg(kind == u"SP" ? QStringLiteral("KBSPID") : QStringLiteral("KBDMID")),
                     {QString::fromLatin1(Enterprise), QString::fromLatin1(Office), code, state, state, key});
            }
        }
        return key;
    }
    /// Every list and catalogue row of the kind's tables, for before-and-after comparisons.
    QString everything()
    {
        return rows(QStringLiteral("KBNPL"), QStringLiteral("*"))
               + rows(QStringLiteral("KBSP"), QStringLiteral("*"))
               + rows(QStringLiteral("KBDM"), QStringLiteral("*"))
               + rows(QStringLiteral("SNPL"), QStringLiteral("KBNPLID, MA_NPL, TrangThai"))
               + rows(QStringLiteral("SSP"),
                      QStringLiteral("KBSPID, KBDMID, MA_SP, TrangThai, TrangThaiKBDM"));
    }
    /// The management window on a node, with the rows at these positions (from 1) marked.
    frmQuanLyToKhai *management(const QString &node, const QList<int> &marked)
    {
        GoodsHooks::of(true).openDeclarationManagement();
        frmQuanLyToKhai *w = Forms::existing<frmQuanLyToKhai>();
        if (!w || !w->clickNode(node)) {
            return nullptr;
        }
        const RecordsetPtr rs = w->objForm->workingList();
        for (const int p : marked) {
            rs->setAbsolutePosition(p);
            rs->setValue(QStringLiteral("KDT_LASTINFO"), -1);
        }
        return w;
    }
    /// The state change window from the management window's button.
    static frmSuaDoiTrangThaiBK *stateWindow(frmQuanLyToKhai *w)
    {
        w->button(QStringLiteral("cmdChuyenTrangThai_NSD"))->click();
        frmSuaDoiTrangThaiBK *s = Forms::existing<frmSuaDoiTrangThaiBK>();
        return s && s->isVisible() ? s : nullptr;
    }
    /// The grid rows of the management window: "mark/state" in list order.
    static QString shown(frmQuanLyToKhai *w)
    {
        QStringList out;
        const RecordsetPtr copy = w->objForm->workingList()->clone();
        for (copy->moveFirst(); !copy->eof(); copy->moveNext()) {
            out << copy->value(QStringLiteral("KDT_LASTINFO")).toString() + QLatin1Char('/')
                       + copy->value(QStringLiteral("TrangThai")).toString();
        }
        return out.join(QLatin1Char(' '));
    }
};

QRadioButton *option(frmSuaDoiTrangThaiBK *w, int state)
{
    return state == 0 ? w->chkChuaKhaibao() : state == 1 ? w->chkDaKhaiBao() : w->chkDaDuyet();
}

} // namespace

/// The bulk state change of the marked catalogue lists: the lists and their catalogue rows of
/// the kind shown set in one transaction, the grid rows after them; nothing after a failure.
class CatalogueStateChangeTest : public QObject
{
    Q_OBJECT

private slots:
    void marksListsAndRows_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("listKind");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("itemsAfter");
        const QList<std::tuple<const char *, const char *, int, int, const char *>> cases{
            // products: their own state, not their norm state
            {"products approved", "SP", 1, 2, "2|1"},
            // norms: the products' norm state only
            {"norms back to not declared", "DM", 1, 0, "1|0"},
            {"raw materials declared", "NPL", 0, 1, "1"},
            {"the state they already have", "NPL", 2, 2, "2"},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &[name, listKind, stored, chosen, items] : cases) {
                QTest::addRow("%s, %s", name, qPrintable(kindName))
                    << kind << QString::fromLatin1(listKind) << stored << chosen
                    << QString::fromLatin1(items);
            }
        }
    }
    void marksListsAndRows()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, listKind);
        QFETCH(int, stored);
        QFETCH(int, chosen);
        QFETCH(QString, itemsAfter);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StateChangeSandbox s(db);
        QList<qint32> keys;
        for (int i = 0; i < 4; ++i) {
            keys << s.list(listKind, stored);
        }
        const QString node
            = QStringLiteral("node_") + (listKind == u"DM" ? QStringLiteral("DinhMuc") : listKind);
        frmQuanLyToKhai *w = s.management(node, {1, 2, 4});
        QVERIFY(w);
        ScriptedDialogs dialogs;
        frmSuaDoiTrangThaiBK *change = StateChangeSandbox::stateWindow(w);
        QVERIFY(change);
        option(change, chosen)->click();
        dialogs.expectMessage(QStringLiteral("ChuyÓn tr¹ng th¸i thµnh c«ng"), MsgResult::Ok);
        change->cmdThucHien()->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!change->isVisible());

        const QString item = listKind == u"NPL" ? QStringLiteral("SNPL") : QStringLiteral("SSP");
        const QString columns
            = listKind == u"NPL" ? QStringLiteral("TrangThai") : QStringLiteral("TrangThai, TrangThaiKBDM");
        const QString link = QStringLiteral("KB%1ID").arg(listKind);
        for (int i = 0; i < 4; ++i) {
            const bool marked = i != 2;
            // Only the state changes: the receipt and the waiting for customs stay.
            QCOMPARE(s.rows(QStringLiteral("KB") + listKind,
                            QStringLiteral("TrangThai, SoTN, KDT_WAITING, KDT_REFERENCES, KDT_LASTINFO"),
                            link + QStringLiteral(" = ?"), {keys[i]}),
                     QStringLiteral("%1|5|Yes|REF|sent").arg(marked ? chosen : stored));
            const QString expected = marked ? itemsAfter
                                            : (listKind == u"NPL" ? QString::number(stored)
                                                                  : QStringLiteral("%1|%1").arg(stored));
            QCOMPARE(s.rows(item, columns, link + QStringLiteral(" = ?"), {keys[i]}),
                     expected + QLatin1Char('\n') + expected);
        }
        const QString c = QString::number(chosen);
        const QString o = QString::number(stored);
        QCOMPARE(StateChangeSandbox::shown(w), QStringLiteral("0/%1 0/%1 0/%2 0/%1").arg(c, o));
        w->close();
    }

    // A statement that fails leaves every list and row as it was, says no success and keeps
    // the marks.
    void failureChangesNothing_data() { TestDatabase::addKindRows(); }
    void failureChangesNothing()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StateChangeSandbox s(db);
        s.list(QStringLiteral("SP"), 1);
        s.list(QStringLiteral("SP"), 1);
        frmQuanLyToKhai *w = s.management(QStringLiteral("node_SP"), {1, 2});
        QVERIFY(w);
        const QString before = s.everything();
        QVERIFY(s.exec(QStringLiteral("ALTER TABLE SSP RENAME TO SSP_away")));
        ScriptedDialogs dialogs;
        frmSuaDoiTrangThaiBK *change = StateChangeSandbox::stateWindow(w);
        QVERIFY(change);
        change->chkDaDuyet()->click();
        expectErrorWindow(dialogs);
        change->cmdThucHien()->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(s.exec(QStringLiteral("ALTER TABLE SSP_away RENAME TO SSP")));
        QCOMPARE(s.everything(), before);
        QCOMPARE(StateChangeSandbox::shown(w), QStringLiteral("-1/1 -1/1"));
        w->close();
    }

    // What the window does without a choice, without marks, over declarations, and on "Bá qua";
    // the choice of an earlier opening is not applied.
    void choicesAndRefusals()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        StateChangeSandbox s(db);
        const qint32 key = s.list(QStringLiteral("NPL"), 1);
        frmQuanLyToKhai *w = s.management(QStringLiteral("node_NPL"), {});
        QVERIFY(w);
        ScriptedDialogs dialogs;
        const auto state = [&] {
            return s.scalar(QStringLiteral("SELECT TrangThai FROM KBNPL WHERE KBNPLID = ?"), {key}).toInt();
        };

        // Nothing marked: only the notice.
        frmSuaDoiTrangThaiBK *change = StateChangeSandbox::stateWindow(w);
        QVERIFY(change);
        QVERIFY(!change->chkChuaKhaibao()->isChecked() && !change->chkDaKhaiBao()->isChecked()
                && !change->chkDaDuyet()->isChecked());
        change->chkDaDuyet()->click();
        dialogs.expectMessage(QStringLiteral("B¹n ch\u00ada chän b¶ng kª nµo."), MsgResult::Ok);
        change->cmdThucHien()->click();
        QCOMPARE(state(), 1);

        // "Bá qua" changes nothing, whatever was clicked.
        w->objForm->DanhDau_Click(1);
        change = StateChangeSandbox::stateWindow(w);
        QVERIFY(change);
        change->chkDaDuyet()->click();
        change->cmdBoQua()->click();
        QVERIFY(!change->isVisible());
        QCOMPARE(state(), 1);

        // The next opening starts again at "not declared", shown or not.
        change = StateChangeSandbox::stateWindow(w);
        QVERIFY(change);
        QCOMPARE(change->objForm->chosenState(), qint16(0));
        dialogs.expectMessage(QStringLiteral("ChuyÓn tr¹ng th¸i thµnh c«ng"), MsgResult::Ok);
        change->cmdThucHien()->click();
        QCOMPARE(state(), 0);

        // Declarations shown: the window closes without a word.
        QVERIFY(w->clickNode(QStringLiteral("node_ToKhaiNhap")));
        change = StateChangeSandbox::stateWindow(w);
        QVERIFY(change);
        change->cmdThucHien()->click();
        QVERIFY(!change->isVisible());
        QCOMPARE(dialogs.pending(), 0);
        w->close();
    }

    // Keys reach the statements as numbers or not at all.
    void keysAreNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keys");
        QTest::newRow("one") << QStringLiteral("12") << QStringLiteral("12");
        QTest::newRow("three") << QStringLiteral("12,15,31") << QStringLiteral("12 15 31");
        QTest::newRow("not a number") << QStringLiteral("12,1) OR (1=1") << QStringLiteral("-");
        QTest::newRow("empty key") << QStringLiteral("12,,15") << QStringLiteral("-");
    }
    void keysAreNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, keys);
        const std::optional<QList<qint32>> read = clsSuaDoiTrangThaiBKfrm::keysOf(text);
        QStringList out;
        if (read) {
            for (const qint32 k : *read) {
                out << QString::number(k);
            }
        }
        QCOMPARE(read ? out.join(QLatin1Char(' ')) : QStringLiteral("-"), keys);
    }
};

PARV_TEST(CatalogueStateChangeTest)

#include "tst_statechange.moc"
