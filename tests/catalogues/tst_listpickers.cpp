#include "Sandbox.h"
#include "common/core/GlobalState.h"

#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "catalogues/CatalogueListPickers.h"
#include "catalogues/GoodsFindBox.h"
#include "catalogues/frmNPLFind.h"
#include "catalogues/frmSPFind.h"
#include "common/TablePro.h"

#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QTest>

namespace {

constexpr qint32 kOpenList = 5;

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

QStringList split(const char *codes)
{
    const QString text = QString::fromLatin1(codes);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
}

/// DN1 at HQ1 logged on; raw materials and products in no list, in the open list (5), in another
/// list (7), and of another enterprise or office.
class ListPickerFixture : public Sandbox
{
public:
    explicit ListPickerFixture(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        Global::state().Key_MADNCurr = QStringLiteral("DN1");
        Global::state().MaHQ = QStringLiteral("HQ1");
        CatalogueListLinks::clearOwners();
        for (const auto &[code, list] :
             {std::pair{"A", QVariant()}, {"B", kOpenList}, {"O'K", kOpenList}, {"C", 7}, {"E", 0}}) {
            material(QString::fromLatin1(code), list);
        }
        material(QStringLiteral("Z"), {}, QStringLiteral("DN2"));
        material(QStringLiteral("Y"), {}, QStringLiteral("DN1"), QStringLiteral("HQ2"));
        // Products of the product lists (no norm lines) and of the norm lists (in product list 9).
        for (const auto &[code, list] :
             {std::pair{"P1", QVariant()}, {"P2", kOpenList}, {"Q'3", kOpenList}, {"P4", 7}}) {
            product(QString::fromLatin1(code), list, 9);
        }
        for (const auto &[code, list] :
             {std::pair{"N1", QVariant()}, {"N2", kOpenList}, {"M'3", kOpenList}, {"N4", 0}, {"N6", 7}}) {
            product(QString::fromLatin1(code), 9, list);
            norm(QString::fromLatin1(code));
        }
        product(QStringLiteral("N5"), 9, {}); // no norm lines
        product(QStringLiteral("N7"), 9, {}, QStringLiteral("DN2"));
        norm(QStringLiteral("N7"), QStringLiteral("DN2"));
    }
    ~ListPickerFixture() { CatalogueListLinks::clearOwners(); }

    void material(const QString &code, const QVariant &list,
                  const QString &enterprise = QStringLiteral("DN1"),
                  const QString &office = QStringLiteral("HQ1"))
    {
        exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, MA_DVT, KBNPLID, NPLIDTempt) "
                            "VALUES (?, ?, ?, ?, 'KG', ?, '-1')"),
             {enterprise, office, code, QString(QStringLiteral("NPL ") + code),
              list.isValid() ? list : QVariant(QMetaType::fromType<int>())});
    }
    void product(const QString &code, const QVariant &productList, const QVariant &normList,
                 const QString &enterprise = QStringLiteral("DN1"))
    {
        const auto orNull
            = [](const QVariant &v) { return v.isValid() ? v : QVariant(QMetaType::fromType<int>()); };
        exec(
            QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, MA_DVT, KBSPID, KBDMID) "
                           "VALUES (?, 'HQ1', ?, ?, 'CAI', ?, ?)"),
            {enterprise, code, QString(QStringLiteral("SP ") + code), orNull(productList), orNull(normList)});
    }
    void norm(const QString &product, const QString &enterprise = QStringLiteral("DN1"))
    {
        exec(QStringLiteral(
                 "INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_SP, MA_NPL, DM_SD) VALUES (?, 'HQ1', ?, 'A', 1)"),
             {enterprise, product});
    }
};

QString codeFieldOf(const CatalogueListPickerKind &kind)
{
    return kind.look.rawMaterials ? QStringLiteral("MA_NPL") : QStringLiteral("Ma_SP");
}

/// What one opening saw and handed back.
struct Opening
{
    QStringList offered;
    QStringList preloaded;
    QStringList handed;
    bool handedBack = false;
    qint32 key = -99;
    QString foundNotChosen;
};

/// Opens the picker of a list through its link with a fake list window holding `owned`; the
/// script finds `sought` through the find box, moves the first offered row across and presses
/// OK (or Cancel).
Opening openPicker(const CatalogueListPickerKind &kind, qint32 listKey, const QStringList &owned,
                   const QString &sought, bool agree = true)
{
    Opening seen;
    const QString field = codeFieldOf(kind);
    CatalogueListLinks::setOwner(
        kind.list, {
                       .clone =
                           [&kind, owned, field] {
                               const RecordsetPtr rows = OpenRs(
                                   QStringLiteral("SELECT ") + field + QStringLiteral(" FROM ")
                                   + (kind.look.rawMaterials ? QStringLiteral("SNPL") : QStringLiteral("SSP"))
                                   + QStringLiteral(" WHERE 1=0"));
                               for (const QString &code : owned) {
                                   rows->addNew({field}, {code});
                               }
                               return rows;
                           },
                       .take =
                           [&seen, &kind, field] {
                               seen.handedBack = true;
                               seen.handed = codesOf(CatalogueListLinks::pickerChosen(kind.list), field);
                           },
                   });
    ScriptedDialogs dialogs;
    dialogs.expectModal(
        [&](QWidget *window) {
            auto *w = qobject_cast<CatalogueListPickerWindow *>(window);
            if (!w) {
                return 0;
            }
            CatalogueListPicker *picker = w->listPicker();
            seen.key = picker->listKey();
            seen.offered = codesOf(picker->notChosen(), field);
            seen.preloaded = codesOf(picker->chosen(), field);
            if (!sought.isEmpty()) {
                GoodsFindBox *box = kind.look.rawMaterials
                                        ? static_cast<GoodsFindBox *>(Forms::instance<frmNPLFind>())
                                        : static_cast<GoodsFindBox *>(Forms::instance<frmSPFind>());
                box->Key_RequestType = kind.look.notChosenKey;
                box->codeBox()->setText(sought);
                box->findClicked();
                seen.foundNotChosen = picker->notChosen()->value(field).toString();
                picker->notChosen()->moveFirst();
            }
            if (!agree) {
                w->cancelButton()->click();
                return 0;
            }
            w->addOneButton()->click();
            w->okButton()->click();
            return 1;
        },
        kind.look.windowName);
    CatalogueListLinks::openPicker(kind.list, listKey);
    CatalogueListLinks::clearOwners();
    return seen;
}

} // namespace

/// The pickers of the catalogue declaration lists, as one table of instances over both databases.
class ListPickersTest : public QObject
{
    Q_OBJECT

private slots:
    void instances_data();
    void instances();
    void cancelWritesNothing_data() { TestDatabase::addKindRows(); }
    void cancelWritesNothing();
};

void ListPickersTest::instances_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("owned");
    QTest::addColumn<QStringList>("offered"); // after the owner's codes left it, in list order
    QTest::addColumn<QStringList>("preloaded");
    const auto raw = int(CatalogueList::RawMaterials);
    const auto products = int(CatalogueList::Products);
    const auto norms = int(CatalogueList::Norms);
    for (const auto &[kindName, kind] : TestDatabase::kinds()) {
        const auto row = [&](const char *name, int list, int key, const char *owned, const char *offered,
                             const char *preloaded) {
            QTest::newRow(QByteArray(kindName.toLatin1() + '/' + name).constData())
                << kind << list << key << split(owned) << split(offered) << split(preloaded);
        };
        // The open list's rows and those in no list, by catalogue key; the apostrophe code found.
        row("raw materials, saved list", raw, kOpenList, "O'K,Q", "A,B", "O'K");
        row("raw materials, new list", raw, 0, "A", "E", "A");
        row("products, saved list", products, kOpenList, "Q'3", "P1,P2", "Q'3");
        row("products, new list", products, 0, "", "P1", "");
        // Only products with norm lines; a saved norm list does not take those marked 0.
        row("norms, saved list", norms, kOpenList, "M'3,N5", "N1,N2", "M'3");
        row("norms, new list", norms, 0, "", "N1,N4", "");
        row("norms, negative key", norms, -1, "", "N1,N4", "");
    }
}

void ListPickersTest::instances()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, list);
    QFETCH(int, key);
    QFETCH(QStringList, owned);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, preloaded);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    ListPickerFixture fx(db);
    const CatalogueListPickerKind &picker = CatalogueListPickers::kindOf(CatalogueList(list));
    const Opening seen = openPicker(picker, key, owned, offered.constLast());
    QCOMPARE(seen.key, key);
    QCOMPARE(seen.offered, offered);
    QCOMPARE(seen.preloaded, preloaded);
    QCOMPARE(seen.foundNotChosen, offered.constLast());
    QVERIFY(seen.handedBack);
    QCOMPARE(seen.handed, QStringList(preloaded) << offered.constFirst());
    QVERIFY(GoodsFindBox::hasRequest(picker.look.rawMaterials ? GoodsFindBox::Kind::RawMaterials
                                                              : GoodsFindBox::Kind::Products,
                                     picker.look.chosenKey));
}

/// Opening the raw-material list picker leaves the catalogue's working marks as they were, and
/// cancel hands nothing back.
void ListPickersTest::cancelWritesNothing()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    ListPickerFixture fx(db);
    const Opening seen
        = openPicker(CatalogueListPickers::kindOf(CatalogueList::RawMaterials), kOpenList, {}, {}, false);
    QCOMPARE(seen.offered, split("A,B,O'K"));
    QVERIFY(!seen.handedBack);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM SNPL WHERE NPLIDTempt = '-1'")).toInt(), 7);
}

PARV_TEST(ListPickersTest)
#include "tst_listpickers.moc"
