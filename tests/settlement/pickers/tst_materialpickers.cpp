#include "../tst_settlementfixture.h"
#include "TestRegistry.h"
#include "catalogues/GoodsFindBox.h"
#include "catalogues/frmNPLFind.h"
#include "catalogues/frmSPFind.h"
#include "common/TablePro.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "settlement/pickers/SchedulePickers.h"

#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QTest>

namespace {

/// The codes of a list from its first row (its cursor is left where it was).
QStringList codesOf(const RecordsetPtr &rows, const QString &field)
{
    QStringList codes;
    if (!rows) {
        return codes;
    }
    const RecordsetPtr walk = rows->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        codes << walk->value(field).toString();
    }
    return codes;
}

QStringList sorted(QStringList codes)
{
    codes.sort();
    return codes;
}

/// The goods lines and catalogues every instance is opened over, with the keys it is opened with.
struct PickerWorld
{
    qint32 batch = 0;
    qint32 business = 0; ///< NKD01, in BK01 of the batch
    qint32 produced = 0; ///< NSX01, in BK01 of the batch
    qint32 exported = 0; ///< an export declaration with products
};

PickerWorld buildWorld(SettlementSandbox &box)
{
    box.exec(QStringLiteral("DELETE FROM SDVT WHERE MA_DVT IN ('MET', 'CAI')"));
    box.exec(QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES ('MET', 'MÐt'), ('CAI', 'C¸i')"));
    for (const char *code : {"B", "A", "O'K", "C", "D", "K"}) {
        box.material(QString::fromLatin1(code), QStringLiteral("NPL ") + QString::fromLatin1(code));
    }
    box.material(QStringLiteral("U"), QStringLiteral("NPL U"), QStringLiteral("NOUNIT"));
    box.material(QStringLiteral("X"), QStringLiteral("NPL X"), QStringLiteral("MET"), QStringLiteral("C99C"));
    box.exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, MA_DVT) "
                            "VALUES ('0200200200', ?, 'Z', 'NPL Z', 'MET')"),
             {QString::fromLatin1(SettlementSandbox::kOffice)});
    for (const char *code : {"P2", "P1", "Q'3"}) {
        box.exec(QStringLiteral(
                     "INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, MA_DVT) VALUES (?, ?, ?, ?, 'CAI')"),
                 {QString::fromLatin1(SettlementSandbox::kEnterprise),
                  QString::fromLatin1(SettlementSandbox::kOffice), QString::fromLatin1(code),
                  QString(QStringLiteral("SP ") + QString::fromLatin1(code))});
    }
    box.exec(
        QStringLiteral(
            "INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, MA_DVT) VALUES (?, ?, 'PU', 'SP U', 'NOUNIT')"),
        {QString::fromLatin1(SettlementSandbox::kEnterprise),
         QString::fromLatin1(SettlementSandbox::kOffice)});

    PickerWorld w;
    w.batch = box.batch(1);
    const qint32 otherBatch = box.batch(2);
    w.business = box.declaration({.import = true, .number = 10, .type = QStringLiteral("NKD01")});
    w.produced = box.declaration({.import = true, .number = 11, .type = QStringLiteral("NSX01")});
    const qint32 elsewhere = box.declaration({.import = true, .number = 12, .type = QStringLiteral("NKD01")});
    const qint32 notImport = box.declaration({.import = true, .number = 13, .type = QStringLiteral("KDT01")});
    w.exported = box.exportDeclaration(20);
    // The same code on two lines, an apostrophe, a unit missing from SDVT, another office's and
    // another enterprise's code.
    for (const char *code : {"B", "A", "A", "O'K", "U", "X", "Z"}) {
        box.goods(w.business, QString::fromLatin1(code));
    }
    box.goods(w.produced, QStringLiteral("C"));
    box.goods(elsewhere, QStringLiteral("D"));
    box.goods(notImport, QStringLiteral("K"));
    for (const char *code : {"P2", "P1", "P1", "Q'3", "PU"}) {
        box.goods(w.exported, QString::fromLatin1(code));
    }
    box.bk01(w.batch, w.business);
    box.bk01(w.batch, w.produced);
    box.bk01(w.batch, notImport);
    box.bk01(otherBatch, elsewhere);
    return w;
}

QString codeFieldOf(const SchedulePickerKind &kind)
{
    return kind.rawMaterials ? QStringLiteral("MA_NPL") : QStringLiteral("MA_SP");
}

/// A fake owner list holding these codes.
RecordsetPtr ownerRows(const SchedulePickerKind &kind, const QStringList &codes)
{
    const QString field = codeFieldOf(kind);
    const RecordsetPtr rows = OpenRs(QStringLiteral("SELECT ") + field + QStringLiteral(" FROM ")
                                     + (kind.rawMaterials ? QStringLiteral("SNPL") : QStringLiteral("SSP"))
                                     + QStringLiteral(" WHERE 1=0"));
    for (const QString &code : codes) {
        rows->addNew({field}, {code});
    }
    return rows;
}

/// What one opening saw and handed back.
struct Opening
{
    QStringList offered;
    QStringList preloaded;
    QStringList handed;
    bool handedBack = false;
    qint32 batchKey = -1;
    qint32 declarationKey = -1;
    QString foundNotChosen;
    QString foundChosen;
    QStringList requestKeys;
};

/// Opens the instance's picker through its link with a fake owner holding `owned`; the script
/// moves the first offered row across (when `move`), tries both find keys and presses OK.
Opening openPicker(const SchedulePickerKind &kind, const PickerKeys &keys, const QStringList &owned,
                   bool move, const QString &findCode = {}, const QString &findChosen = {})
{
    Opening seen;
    ScheduleLinks::setOwner(kind.list, {
                                           .clone = [&kind, owned] { return ownerRows(kind, owned); },
                                           .take =
                                               [&seen, &kind] {
                                                   seen.handedBack = true;
                                                   seen.handed
                                                       = codesOf(ScheduleLinks::pickerChosen(kind.list),
                                                                 codeFieldOf(kind));
                                               },
                                       });
    ScriptedDialogs dialogs;
    dialogs.expectModal(
        [&](QWidget *window) {
            auto *w = qobject_cast<SchedulePickerWindow *>(window);
            if (!w) {
                return 0;
            }
            auto *picker = static_cast<SchedulePicker *>(w->picker());
            seen.batchKey = picker->Key_LanThanhLyID;
            seen.declarationKey = picker->Key_DTOKHAIMDID;
            seen.offered = codesOf(picker->notChosen(), codeFieldOf(kind));
            seen.preloaded = codesOf(picker->chosen(), codeFieldOf(kind));
            // F5 in a grid opens the find box with the grid's request key; Find reaches the list.
            const auto findWith = [&](DataGrid *grid, const QString &code) {
                dialogs.expectModal(
                    [&seen, code](QWidget *window) {
                        auto *box = qobject_cast<GoodsFindBox *>(window);
                        if (!box) {
                            return 0;
                        }
                        seen.requestKeys << box->Key_RequestType;
                        box->codeBox()->setText(code);
                        box->findButton()->click();
                        return 1;
                    },
                    kind.rawMaterials ? QStringLiteral("frmNPLFind") : QStringLiteral("frmSPFind"));
                QTest::keyClick(grid, Qt::Key_F5);
            };
            if (!findCode.isEmpty()) {
                findWith(w->notChosenGrid(), findCode);
                seen.foundNotChosen = picker->notChosen()->value(codeFieldOf(kind)).toString();
            }
            if (!findChosen.isEmpty()) {
                findWith(w->chosenGrid(), findChosen);
                seen.foundChosen = picker->chosen()->value(codeFieldOf(kind)).toString();
            }
            if (!seen.offered.isEmpty()) {
                picker->notChosen()->moveFirst();
            }
            if (move) {
                w->addOneButton()->click();
            }
            if (w->okButton()->isEnabled()) {
                w->okButton()->click();
            } else {
                w->cancelButton()->click();
            }
            return 1;
        },
        kind.windowName);
    if (!ScheduleLinks::openPicker(kind.list, keys)) {
        seen.offered = QStringList{QStringLiteral("(no picker registered)")};
    }
    ScheduleLinks::clearOwners();
    return seen;
}

} // namespace

/// The schedules' raw-material and product pickers, as one table of instances over both databases.
class MaterialPickersTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        ScheduleLinks::clearOwners();
        Forms::reset();
    }

    void instances_data();
    void instances();
    void keyZeroOffersNothing_data();
    void keyZeroOffersNothing();
};

void MaterialPickersTest::instances_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("list");
    QTest::addColumn<QStringList>("offered"); // the not-chosen list after the owner's codes left it
    QTest::addColumn<bool>("ordered");
    QTest::addColumn<QStringList>("owned");
    QTest::addColumn<QStringList>("preloaded");
    const QStringList oneDeclaration{QStringLiteral("A"), QStringLiteral("B")};
    const QStringList imports{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    // The owner's apostrophe code is found; codes that are not offered stay in neither list.
    const QStringList ownedMaterials{QStringLiteral("O'K"), QStringLiteral("U"), QStringLiteral("Q")};
    const QStringList preloadedMaterial{QStringLiteral("O'K")};
    struct Row
    {
        const char *name;
        ScheduleList list;
        QStringList offered;
        bool ordered;
    };
    const QList<Row> rows{
        {"BK03", ScheduleList::BK03Materials, oneDeclaration, false},
        {"BK04", ScheduleList::BK04Materials, oneDeclaration, false},
        {"BK05 N imports of BK01", ScheduleList::BK05Materials, imports, true},
        {"BK06 NKD imports of BK01", ScheduleList::BK06Materials, oneDeclaration, true},
        {"BK07", ScheduleList::BK07Materials, oneDeclaration, false},
        {"BK08 N imports of BK01", ScheduleList::BK08Materials, imports, true},
        {"BK09", ScheduleList::BK09Materials, oneDeclaration, false},
    };
    for (const auto &[kindName, kind] : TestDatabase::kinds()) {
        for (const Row &row : rows) {
            QTest::newRow(QByteArray(kindName.toLatin1() + '/' + row.name).constData())
                << kind << int(row.list) << row.offered << row.ordered << ownedMaterials << preloadedMaterial;
        }
        QTest::newRow(QByteArray(kindName.toLatin1() + "/BK06 products").constData())
            << kind << int(ScheduleList::BK06Products)
            << QStringList{QStringLiteral("P1"), QStringLiteral("P2")} << true
            << QStringList{QStringLiteral("Q'3"), QStringLiteral("PU")} << QStringList{QStringLiteral("Q'3")};
    }
}

void MaterialPickersTest::instances()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, list);
    QFETCH(QStringList, offered);
    QFETCH(bool, ordered);
    QFETCH(QStringList, owned);
    QFETCH(QStringList, preloaded);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    const PickerWorld world = buildWorld(box);
    const SchedulePickerKind *picker = SchedulePickers::kindOf(ScheduleList(list));
    QVERIFY(picker);

    PickerKeys keys{.batchKey = world.batch, .declarationKey = world.business};
    if (picker->list == ScheduleList::BK06Products) {
        keys = {.batchKey = 0, .declarationKey = world.exported};
    }
    const QString sought = offered.constLast();
    const Opening seen = openPicker(*picker, keys, owned, true, sought, preloaded.constFirst());
    QCOMPARE(seen.batchKey, keys.batchKey);
    QCOMPARE(seen.declarationKey, keys.declarationKey);
    QCOMPARE(seen.preloaded, preloaded);
    QCOMPARE(ordered ? seen.offered : sorted(seen.offered), offered);
    // The find box reaches both lists through the instance's request keys.
    QCOMPARE(seen.foundNotChosen, sought);
    QCOMPARE(seen.foundChosen, preloaded.constFirst());
    QCOMPARE(seen.requestKeys, (QStringList{picker->notChosenKey, picker->chosenKey}));
    // OK hands the starting choice and the row moved across.
    QVERIFY(seen.handedBack);
    QCOMPARE(seen.handed, QStringList(preloaded) << seen.offered.constFirst());
    // The pickers write nothing.
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DDSTKNFIFO")).toInt(), 4);
}

void MaterialPickersTest::keyZeroOffersNothing_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("list");
    for (const auto &[kindName, kind] : TestDatabase::kinds()) {
        for (const SchedulePickerKind *picker : SchedulePickers::kinds()) {
            QTest::newRow(QByteArray(kindName.toLatin1() + '/' + picker->windowName.toLatin1()).constData())
                << kind << int(picker->list);
        }
    }
}

/// An owner with no current declaration (or batch) opens both lists empty, whatever it holds;
/// a move still enables OK, which then hands back an empty choice.
void MaterialPickersTest::keyZeroOffersNothing()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, list);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    buildWorld(box);
    const SchedulePickerKind *picker = SchedulePickers::kindOf(ScheduleList(list));
    QVERIFY(picker);
    const QStringList owned{QStringLiteral("A"), QStringLiteral("P1")};
    const Opening seen = openPicker(*picker, {}, owned, true);
    QCOMPARE(seen.offered, QStringList());
    QCOMPARE(seen.preloaded, QStringList());
    QVERIFY(seen.handedBack);
    QCOMPARE(seen.handed, QStringList());
}

PARV_TEST(MaterialPickersTest)
#include "tst_materialpickers.moc"
