#include "../tst_settlementfixture.h"
#include "TestRegistry.h"
#include "common/TablePro.h"
#include "platform/forms/DateInput.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "settlement/pickers/DeclarationPickers.h"
#include "settlement/pickers/frmTinTheoSTK.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QObject>
#include <QPushButton>
#include <QTest>

namespace {

using Instance = DeclarationPickerInstance;

/// The declarations every picker is tried on, known by their numbers. Batch 1 is the picker's;
/// its BK01 holds 101-103, 105 (a type SLHINHMD lacks) and 108 (an export type), its BK02 201-203.
class PickerData
{
public:
    explicit PickerData(SettlementSandbox &box)
        : m_box(box)
    {
        batch = box.batch(1);
        other = box.batch(2);
        using D = SettlementSandbox::Declaration;
        add({.import = true, .number = 101, .type = QStringLiteral("NSX01")}, batch);
        add({.import = true, .number = 102, .type = QStringLiteral("NKD01")}, batch);
        add({.import = true, .number = 103, .type = QStringLiteral("NGC01")}, batch);
        add({.import = true, .number = 104}, other);
        add({.import = true, .number = 105, .type = QStringLiteral("ZZZ99")}, batch);
        add({.import = true, .number = 106, .settled = QStringLiteral("L")});
        add({.import = true, .number = 107});
        box.exec(QStringLiteral("UPDATE DTOKHAIMD SET THANH_LY = NULL WHERE SOTK = 107"));
        add({.import = true, .number = 108, .type = QStringLiteral("XSX01")}, batch);
        add({.import = true, .number = 109, .settled = QStringLiteral("H")});
        add({.import = true, .number = 110, .goods = QDate()});
        add({.import = true, .number = 111, .office = QStringLiteral("C02B")});
        add({.import = true, .number = 112, .enterprise = QStringLiteral("0200200200")});

        const D exported{.import = false, .registered = QDate(2024, 6, 1), .goods = QDate(2024, 6, 2)};
        add(with(exported, 201, QStringLiteral("XSX01"), QStringLiteral("N")), batch, true);
        add(with(exported, 202, QStringLiteral("XGC01"), QStringLiteral("S")), batch, true);
        add(with(exported, 203, QStringLiteral("XKD01"), {}), batch, true);
        add(with(exported, 204, QStringLiteral("XSX01"), QStringLiteral("N")), other, true);
        D otherOffice = with(exported, 205, QStringLiteral("XSX01"), {});
        otherOffice.office = QStringLiteral("C02B");
        add(otherOffice);
        D settled = with(exported, 206, QStringLiteral("XSX01"), {});
        settled.settled = QStringLiteral("H");
        add(settled);
        settled = with(exported, 207, QStringLiteral("XSX01"), {});
        settled.settled = QStringLiteral("L");
        add(settled);
        add(with(exported, 208, QStringLiteral("XSX01"), {}));
        box.exec(QStringLiteral("UPDATE DTOKHAIMD SET THANH_LY = NULL WHERE SOTK = 208"));
        D notExported = with(exported, 209, QStringLiteral("XSX01"), {});
        notExported.goods = QDate();
        add(notExported);
    }

    qint32 batch = 0;
    qint32 other = 0;

    qint32 key(int number) const { return m_keys.value(number, 99999); }

    /// An owner's current list holding these declarations, in this order (unknown numbers give a
    /// key no declaration has).
    RecordsetPtr ownerList(const QList<int> &numbers) const
    {
        RecordsetPtr rows = OpenRs(QStringLiteral("SELECT _DToKhaiMDID, SOTK FROM DTOKHAIMD WHERE 1 = 0"));
        for (const int number : numbers) {
            rows->addNew({QStringLiteral("_DToKhaiMDID"), QStringLiteral("SOTK")}, {key(number), number});
        }
        return rows;
    }

private:
    static SettlementSandbox::Declaration with(SettlementSandbox::Declaration d, int number,
                                               const QString &type, const QString &carries)
    {
        d.number = number;
        d.type = type;
        d.carries = carries;
        return d;
    }
    void add(const SettlementSandbox::Declaration &d, qint32 batchKey = 0, bool exported = false)
    {
        const qint32 k = m_box.declaration(d);
        m_keys.insert(d.number, k);
        if (batchKey != 0) {
            exported ? m_box.bk02(batchKey, k) : m_box.bk01(batchKey, k);
        }
    }

    SettlementSandbox &m_box;
    QMap<int, qint32> m_keys;
};

QList<int> numbers(const RecordsetPtr &rows, const QString &field)
{
    QList<int> values;
    if (!rows) {
        return values;
    }
    const RecordsetPtr walk = rows->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        values << walk->value(field).toInt();
    }
    return values;
}

/// The numbers the current row shows in a list (0: none).
int currentNumber(const RecordsetPtr &rows, const QString &field)
{
    return rows && !rows->eof() && !rows->bof() ? rows->value(field).toInt() : 0;
}

/// Registers a fake owner of the list that hands `rows` as its clone and, on take, keeps the
/// numbers of the picker's chosen list.
struct FakeOwner
{
    FakeOwner(ScheduleList list, RecordsetPtr rows, const QString &numberField)
    {
        ScheduleLinks::clearOwners();
        ScheduleLinks::setOwner(list, ScheduleListOwner{
                                          .clone = [rows] { return rows->clone(); },
                                          .take =
                                              [this, list, numberField] {
                                                  ++takes;
                                                  taken = numbers(ScheduleLinks::pickerChosen(list),
                                                                  numberField);
                                              },
                                      });
    }
    ~FakeOwner() { ScheduleLinks::clearOwners(); }

    int takes = 0;
    QList<int> taken;
};

} // namespace

class DeclarationPickersTest : public QObject
{
    Q_OBJECT

private slots:
    void instanceTable_data();
    void instanceTable();
    void keyCopiesBroughtUpToDate_data();
    void keyCopiesBroughtUpToDate();
    void bulkMovesKeepTheDesignsOrder_data() { TestDatabase::addKindRows(); }
    void bulkMovesKeepTheDesignsOrder();
    void dateFilter_data();
    void dateFilter();
    void findBox_data();
    void findBox();
    void quickFind_data();
    void quickFind();
    void numberText_data();
    void numberText();
};

void DeclarationPickersTest::instanceTable_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("instance");
    QTest::addColumn<QList<int>>("offered"); // the not-chosen list with an empty owner
    QTest::addColumn<QList<int>>("owner");   // the owner's list (0: a declaration that is gone)
    QTest::addColumn<QList<int>>("chosen");  // the starting chosen list
    QTest::addColumn<QString>("findKey");    // not-chosen key; the chosen key ends _DaChon
    using L = QList<int>;
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row
            = [&](const char *label, Instance instance, L offered, L owner, L chosen, const char *key) {
                  QTest::newRow(QByteArray(name.toLatin1() + '/' + label).constData())
                      << kind << int(instance) << offered << owner << chosen << QString::fromLatin1(key);
              };
        // Letters L and none are offered, H, no actual import date, another office or enterprise
        // and a type SLHINHMD lacks are not. The owner's declarations come as they are, gone ones left out.
        row("BK01", Instance::BK01, L{101, 102, 103, 104, 106, 107, 108}, L{109, 0, 105, 103, 110},
            L{109, 103, 110}, "BK01_ChuaChon");
        // Exports of every office without a letter; L is not offered.
        row("BK02", Instance::BK02, L{201, 202, 203, 204, 205, 208}, L{206, 202, 0}, L{206, 202},
            "BK02_ChuaChon");
        // The batch's BK01 rows; owner rows the list lacks are in neither list.
        row("BK03", Instance::BK03, L{101, 102, 103, 108}, L{108, 104, 101}, L{108, 101}, "BK03_ChuaChon");
        row("BK04", Instance::BK04, L{101, 102, 103, 108}, L{}, L{}, "BK04_ChuaChon");
        row("BK05 imports", Instance::BK05N, L{101, 102, 103}, L{108, 102}, L{102}, "BK05_ChuaChon");
        row("BK05 exports", Instance::BK05X, L{201}, L{201, 202}, L{201}, "BK05X_ChuaChon");
        row("BK06 imports", Instance::BK06N, L{102}, L{101, 102}, L{102}, "BK06_ChuaChon");
        row("BK06 exports", Instance::BK06X, L{201, 202, 203}, L{203, 204}, L{203}, "BK06X_ChuaChon");
        row("BK07", Instance::BK07, L{101, 102, 103, 108}, L{103, 102}, L{103, 102}, "BK07_ChuaChon");
        row("BK08 imports", Instance::BK08N, L{101, 102, 103}, L{101}, L{101}, "BK08_ChuaChon");
        row("BK08 exports", Instance::BK08X, L{202}, L{202}, L{202}, "BK08X_ChuaChon");
        row("BK09", Instance::BK09, L{101, 102, 103, 108}, L{102, 0}, L{102}, "BK09_ChuaChon");
    }
}

void DeclarationPickersTest::instanceTable()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, instance);
    QFETCH(QList<int>, offered);
    QFETCH(QList<int>, owner);
    QFETCH(QList<int>, chosen);
    QFETCH(QString, findKey);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    PickerData data(box);
    const DeclarationPickerKind &pickerKind = declarationPickerKind(Instance(instance));
    const QString number = pickerKind.numberField;
    FakeOwner fake(pickerKind.list, data.ownerList(owner), number);

    QList<int> notChosenAtOpen;
    QList<int> chosenAtOpen;
    QStringList keysSent;
    QList<int> handedBack;
    dialogs.expectModal(
        [&](QWidget *shown) {
            auto *window = qobject_cast<DeclarationPickerWindow *>(shown);
            if (!window) {
                return 0;
            }
            DeclarationPicker *picker = window->picker();
            notChosenAtOpen = numbers(picker->notChosen(), number);
            chosenAtOpen = numbers(picker->chosen(), number);
            [&] { QCOMPARE(picker->Key_LanThanhLyID, data.batch); }();
            [&] { QVERIFY(!window->okButton()->isEnabled()); }();
            // F5 in either grid names the picker and the grid to the find box.
            for (DataGrid *grid : {window->grdTKChuaChon(), window->grdTKDaChon()}) {
                dialogs.expectModal(
                    [&](QWidget *findBox) {
                        keysSent << qobject_cast<frmTinTheoSTK *>(findBox)->Key_From;
                        return 0;
                    },
                    QStringLiteral("frmTinTheoSTK"));
                QTest::keyClick(grid, Qt::Key_F5);
            }
            // Move the first offered declaration across, then confirm.
            picker->notChosen()->moveFirst();
            window->addOneButton()->click();
            handedBack = numbers(picker->chosen(), number);
            window->okButton()->click();
            return 1;
        },
        pickerKind.windowName);
    QVERIFY(ScheduleLinks::openPicker(pickerKind.list, PickerKeys{.batchKey = data.batch}));
    QCOMPARE(dialogs.pending(), 0);

    QCOMPARE(chosenAtOpen, chosen);
    QList<int> expectedNotChosen = offered;
    for (const int n : chosen) {
        expectedNotChosen.removeAll(n);
    }
    QCOMPARE(notChosenAtOpen, expectedNotChosen);
    QString chosenKey = findKey;
    chosenKey.replace(QStringLiteral("_ChuaChon"), QStringLiteral("_DaChon"));
    QCOMPARE(keysSent, (QStringList{findKey, chosenKey}));
    QVERIFY(frmTinTheoSTK::keys().contains(findKey) && frmTinTheoSTK::keys().contains(chosenKey));
    // OK hands the chosen list over while the window is loaded; afterwards there is none.
    QCOMPARE(fake.takes, 1);
    QCOMPARE(fake.taken, handedBack);
    if (!expectedNotChosen.isEmpty()) {
        QCOMPARE(handedBack, chosen + QList<int>{expectedNotChosen.constFirst()});
    }
    QVERIFY(!ScheduleLinks::pickerChosen(pickerKind.list));
    // Nothing was written: the tables are as they were.
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DDSTKNFIFO")).toInt(), 6);
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DDSTKXFIFO")).toInt(), 4);
}

void DeclarationPickersTest::keyCopiesBroughtUpToDate_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("instance");
    QTest::addColumn<int>("number");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::newRow(qPrintable(name + QStringLiteral("/BK01"))) << kind << int(Instance::BK01) << 107;
        QTest::newRow(qPrintable(name + QStringLiteral("/BK02"))) << kind << int(Instance::BK02) << 208;
    }
}

// A declaration stored without the copy of its key the lists read (an import from a workbook, say)
// is offered under its own key by the BK01 and BK02 pickers, which bring the copies up to date.
void DeclarationPickersTest::keyCopiesBroughtUpToDate()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, instance);
    QFETCH(int, number);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    PickerData data(box);
    box.exec(QStringLiteral("UPDATE DTOKHAIMD SET _DToKhaiMDIDTempt = NULL WHERE SOTK = ?"), {number});
    const DeclarationPickerKind &pickerKind = declarationPickerKind(Instance(instance));
    FakeOwner fake(pickerKind.list, data.ownerList({}), pickerKind.numberField);
    QVariant offeredKey;
    dialogs.expectModal(
        [&](QWidget *shown) {
            auto *window = qobject_cast<DeclarationPickerWindow *>(shown);
            if (!window) {
                return 0;
            }
            const RecordsetPtr rows = window->picker()->notChosen()->clone();
            for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
                if (rows->value(pickerKind.numberField).toInt() == number) {
                    offeredKey = rows->value(QStringLiteral("_DToKhaiMDID"));
                }
            }
            return 0;
        },
        pickerKind.windowName);
    ScheduleLinks::openPicker(pickerKind.list, PickerKeys{.batchKey = data.batch});
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(offeredKey.toInt(), data.key(number));
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD WHERE _DToKhaiMDIDTempt IS NULL "
                                       "OR _DToKhaiMDIDTempt <> _DToKhaiMDID"))
                 .toInt(),
             0);
}

void DeclarationPickersTest::bulkMovesKeepTheDesignsOrder()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 batch = box.batch(1);
    for (int n = 1; n <= 5; ++n) {
        box.bk01(batch, box.importDeclaration(n));
    }
    ScheduleLinks::clearOwners();
    frmChonToKhaiNChoBK04 *window = Forms::instance<frmChonToKhaiNChoBK04>();
    window->objForm->Key_LanThanhLyID = batch;
    window->showForm();
    clsChonToKhaiNChoBK04Form &picker = *window->objForm;
    QCOMPARE(numbers(picker.oRsToKhaiN, QStringLiteral("SoTK")), (QList<int>{1, 2, 3, 4, 5}));
    picker.oRsToKhaiN->moveFirst();
    picker.oRsToKhaiN->move(2);
    picker.AddTKAll();
    QCOMPARE(numbers(picker.oRsToKhaiNChon, QStringLiteral("SoTK")), (QList<int>{3, 4, 5, 2, 1}));
    QCOMPARE(picker.oRsToKhaiN->recordCount(), 0);
    // Back the same way, from the current row of the chosen list.
    picker.oRsToKhaiNChon->moveFirst();
    picker.oRsToKhaiNChon->move(1);
    picker.RemoveTKAll();
    QCOMPARE(numbers(picker.oRsToKhaiN, QStringLiteral("SoTK")), (QList<int>{4, 5, 2, 1, 3}));
    // A move from an empty list does nothing.
    picker.RemoveOneTK();
    QCOMPARE(picker.oRsToKhaiNChon->recordCount(), 0);
    window->close();
}

void DeclarationPickersTest::dateFilter_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<bool>("exports");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QList<int>>("offered");
    const QDate first(2024, 3, 1);
    const QDate last(2024, 3, 5);
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const bool exports : {false, true}) {
            const QByteArray prefix = name.toLatin1() + (exports ? "/BK02/" : "/BK01/");
            // Declaration 1 is chosen and never comes back; 2 is at 23:59 on 28/02, 3 at 00:00 on
            // 01/03, 4 at 23:59 on 05/03, 5 at 00:00 on 06/03.
            QTest::newRow(QByteArray(prefix + "no dates").constData())
                << kind << exports << QDate() << QDate() << QList<int>{2, 3, 4, 5};
            QTest::newRow(QByteArray(prefix + "from only").constData())
                << kind << exports << first << QDate() << QList<int>{3, 4, 5};
            QTest::newRow(QByteArray(prefix + "to only, its whole day").constData())
                << kind << exports << QDate() << last << QList<int>{2, 3, 4};
            QTest::newRow(QByteArray(prefix + "both").constData())
                << kind << exports << first << last << QList<int>{3, 4};
            QTest::newRow(QByteArray(prefix + "one day").constData())
                << kind << exports << last << last << QList<int>{4};
        }
    }
}

void DeclarationPickersTest::dateFilter()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(bool, exports);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QList<int>, offered);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const QList<QDateTime> times{
        QDateTime(QDate(2024, 3, 2), QTime(10, 0)), QDateTime(QDate(2024, 2, 28), QTime(23, 59)),
        QDateTime(QDate(2024, 3, 1), QTime(0, 0)),  QDateTime(QDate(2024, 3, 5), QTime(23, 59, 30)),
        QDateTime(QDate(2024, 3, 6), QTime(0, 0)),
    };
    QMap<int, qint32> keys;
    for (int n = 1; n <= 5; ++n) {
        keys[n] = box.declaration({.import = !exports, .number = n, .goods = QDate(2024, 3, 7)});
        QVERIFY(box.exec(QStringLiteral("UPDATE DTOKHAIMD SET NGAY_DK = ? WHERE _DToKhaiMDID = ?"),
                         {times.at(n - 1), keys[n]}));
    }
    const DeclarationPickerKind &pickerKind
        = declarationPickerKind(exports ? Instance::BK02 : Instance::BK01);
    RecordsetPtr ownerRows = OpenRs(QStringLiteral("SELECT _DToKhaiMDID FROM DTOKHAIMD WHERE 1 = 0"));
    ownerRows->addNew({QStringLiteral("_DToKhaiMDID")}, {keys[1]});
    FakeOwner fake(pickerKind.list, ownerRows, QStringLiteral("SoTK"));

    DeclarationPickerWindow *window = declarationPickerWindow(exports ? Instance::BK02 : Instance::BK01);
    window->showForm();
    // Dates already in the boxes do not count at load.
    window->fromDateBox()->setDate(QDate(2030, 1, 1));
    window->picker()->LoadData();
    QCOMPARE(numbers(window->picker()->notChosen(), QStringLiteral("SoTK")), (QList<int>{2, 3, 4, 5}));
    QVERIFY(window->fromDateBox()->setDate(from));
    QVERIFY(window->toDateBox()->setDate(to));
    window->cmdLoc()->click();
    QCOMPARE(numbers(window->picker()->notChosen(), QStringLiteral("SoTK")), offered);
    QCOMPARE(numbers(window->picker()->chosen(), QStringLiteral("SoTK")), QList<int>{1});
    QVERIFY(!window->okButton()->isEnabled());
    QCOMPARE(window->grdTKChuaChon()->recordset(), window->picker()->notChosen());
    window->close();
}

void DeclarationPickersTest::findBox_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: none
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<int>("current"); // the number current afterwards in the searched list
    const QString notFound = QStringLiteral("Kh«ng t×m thÊy tê khai sè:");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row = [&](const char *label, const char *key, const char *typed, const QString &message,
                             bool open, int current) {
            QTest::newRow(QByteArray(name.toLatin1() + '/' + label).constData())
                << kind << QString::fromLatin1(key) << QString::fromLatin1(typed) << message << open
                << current;
        };
        // The lists stand on 101 (not chosen) and 103 (chosen), 201 and 203 in the export picker.
        row("empty text", "BK03_ChuaChon", "  ", QStringLiteral("Ch\u00ada nhËp sè tê khai"), true, 101);
        row("letters", "BK03_ChuaChon", "12a", QStringLiteral("Sè tê khai ph¶i nhËp lµ sè"), true, 101);
        row("beyond 32 bits", "BK03_ChuaChon", "3000000000", QStringLiteral("Sè tê khai ph¶i nhËp lµ sè"),
            true, 101);
        row("found in the not-chosen list", "BK03_ChuaChon", "108", {}, false, 108);
        row("a fraction rounds half to even", "BK03_ChuaChon", "108.5", {}, false, 108);
        row("found in the chosen list", "BK03_DaChon", "0102", {}, false, 102);
        row("not found", "BK03_ChuaChon", "999", notFound + QStringLiteral("999"), false, 101);
        row("unknown key", "BK3_ChuaChon", "108", {}, false, 101);
        row("key compared with its case", "bk03_ChuaChon", "108", {}, false, 101);
        row("export number column", "BK06X_DaChon", "202", {}, false, 202);
        row("export not found", "BK06X_ChuaChon", "203", notFound + QStringLiteral("203"), false, 201);
    }
}

void DeclarationPickersTest::findBox()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, staysOpen);
    QFETCH(int, current);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    PickerData data(box);
    const bool exports = key.startsWith(QStringLiteral("BK06X"));
    const Instance instance = exports ? Instance::BK06X : Instance::BK03;
    const DeclarationPickerKind &pickerKind = declarationPickerKind(instance);
    FakeOwner fake(pickerKind.list, data.ownerList(exports ? QList<int>{202, 203} : QList<int>{102, 103}),
                   pickerKind.numberField);
    DeclarationPickerWindow *window = declarationPickerWindow(instance);
    window->picker()->Key_LanThanhLyID = data.batch;
    window->showForm();
    const bool chosenList = key.endsWith(QStringLiteral("_DaChon"));
    const RecordsetPtr rows = chosenList ? window->picker()->chosen() : window->picker()->notChosen();
    window->picker()->notChosen()->moveFirst();
    window->picker()->chosen()->moveLast();

    frmTinTheoSTK *find = Forms::instance<frmTinTheoSTK>();
    find->Key_From = key;
    find->showForm();
    QVERIFY(find->txtSoTK()->text().isEmpty());
    if (!message.isEmpty()) {
        dialogs.expectMessage(message, MsgResult::Ok);
    }
    find->txtSoTK()->setText(typed);
    QTest::keyClick(find->txtSoTK(), Qt::Key_Return);
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(dialogs.messages().size(), message.isEmpty() ? 0 : 1);
    QCOMPARE(find->isVisible(), staysOpen);
    QCOMPARE(currentNumber(rows, pickerKind.numberField), current);
    if (staysOpen) {
        QTest::keyClick(find->txtSoTK(), Qt::Key_Escape);
        QVERIFY(!find->isVisible());
    }
    window->close();
}

void DeclarationPickersTest::quickFind_data()
{
    QTest::addColumn<bool>("exports");
    QTest::addColumn<bool>("chosenBox");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("state"); // the status label afterwards ("-" for unchanged)
    QTest::addColumn<int>("current");
    const QString found = QStringLiteral("§· t×m thÊy");
    const QString notFound = QStringLiteral("Kh«ng t×m thÊy");
    // The not-chosen lists stand on their first row (101; 201), the chosen ones on their last (103; 203).
    QTest::newRow("leading zeros") << false << false << QStringLiteral("0108") << found << 108;
    QTest::newRow("chosen list") << false << true << QStringLiteral("102") << found << 102;
    QTest::newRow("letters do nothing")
        << false << false << QStringLiteral("108a") << QStringLiteral("-") << 101;
    QTest::newRow("missing number keeps the row")
        << false << true << QStringLiteral("999") << notFound << 103;
    QTest::newRow("export number column") << true << true << QStringLiteral("202") << found << 202;
    QTest::newRow("export not in this list") << true << false << QStringLiteral("202") << notFound << 201;
}

void DeclarationPickersTest::quickFind()
{
    QFETCH(bool, exports);
    QFETCH(bool, chosenBox);
    QFETCH(QString, typed);
    QFETCH(QString, state);
    QFETCH(int, current);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    PickerData data(box);
    const Instance instance = exports ? Instance::BK06X : Instance::BK03;
    const DeclarationPickerKind &pickerKind = declarationPickerKind(instance);
    FakeOwner fake(pickerKind.list, data.ownerList(exports ? QList<int>{202, 203} : QList<int>{102, 103}),
                   pickerKind.numberField);
    DeclarationPickerWindow *window = declarationPickerWindow(instance);
    window->picker()->Key_LanThanhLyID = data.batch;
    window->showForm();
    const RecordsetPtr rows = chosenBox ? window->picker()->chosen() : window->picker()->notChosen();
    window->picker()->notChosen()->moveFirst();
    window->picker()->chosen()->moveLast();
    QLabel *label = chosenBox ? window->lblTrangThaiTimKiemC() : window->lblTrangThaiTimKiem();
    label->setText(QStringLiteral("-"));
    (chosenBox ? window->txtSOTKC() : window->txtSoTK())->setText(typed);
    QCOMPARE(VnText::text(label), state);
    QCOMPARE(currentNumber(rows, pickerKind.numberField), current);
    QVERIFY(dialogs.messages().isEmpty());
    window->close();
}

void DeclarationPickersTest::numberText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<int>("number");
    QTest::newRow("digits") << QStringLiteral("0012") << true << 12;
    QTest::newRow("blanks around") << QStringLiteral(" 15 ") << true << 15;
    QTest::newRow("half to even") << QStringLiteral("2.5") << true << 2;
    QTest::newRow("negative") << QStringLiteral("-4") << true << -4;
    QTest::newRow("letters") << QStringLiteral("12a") << false << 0;
    QTest::newRow("empty") << QString() << false << 0;
    QTest::newRow("largest") << QStringLiteral("2147483647") << true << 2147483647;
    QTest::newRow("too large") << QStringLiteral("2147483648") << false << 0;
}

void DeclarationPickersTest::numberText()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(int, number);
    qint32 value = 0;
    QCOMPARE(declarationNumber(text, &value), isNumber);
    QCOMPARE(value, number);
}

PARV_TEST(DeclarationPickersTest)
#include "tst_declarationpickers.moc"
