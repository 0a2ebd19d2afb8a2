#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "exchange/ToKhaiPro.h"
#include "platform/widgets/VnText.h"

#include <QLineEdit>
#include <QTest>

namespace {

/// DN1 logged on at HQ1, with catalogue rows and declarations of DN1 and DN2.
class LookupFixture : public Sandbox
{
public:
    explicit LookupFixture(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        Global::state().Key_MADNCurr = QStringLiteral("DN1");
        Global::state().MaHQ = QStringLiteral("HQ1");
    }
    bool material(const QString &enterprise, const QString &code,
                  const QString &office = QStringLiteral("HQ1"))
    {
        return exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL) VALUES (?, ?, ?, 'x')"),
                    {enterprise, office, code});
    }
    bool product(const QString &enterprise, const QString &code)
    {
        return exec(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP) VALUES (?, 'HQ2', ?, 'x')"),
                    {enterprise, code});
    }
    /// A declaration header; its row key.
    qint32 declaration(const QString &enterprise, qint32 number, qint32 year, const QString &type,
                       const QString &office, const QVariant &dossier = {})
    {
        exec(
            QStringLiteral(
                "INSERT INTO DTOKHAIMD (MA_DV, SOTK, NAMDK, MA_LH, MA_HQ, SoHSTK) VALUES (?, ?, ?, ?, ?, ?)"),
            {enterprise, number, year, type, office, dossier});
        return scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
    }
};

// Rows of a case table crossed with both databases.
template<class AddRow>
void crossKinds(AddRow addRow)
{
    QTest::addColumn<DatabaseKind>("kind");
    for (const auto &[kindName, kind] : TestDatabase::kinds()) {
        addRow(kindName, kind);
    }
}

} // namespace

/// The small declaration look-ups on both databases.
class DeclarationLookupsTest : public QObject
{
    Q_OBJECT

private slots:
    void existingItem_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("itemKind");
        QTest::addColumn<bool>("expected");
        crossKinds([](const QString &k, DatabaseKind kind) {
            const auto row = [&](const char *name, const char *code, const char *itemKind, bool expected) {
                QTest::newRow(qPrintable(k + QLatin1Char(':') + QLatin1String(name)))
                    << QString::fromLatin1(code) << QString::fromLatin1(itemKind) << expected << kind;
            };
            row("own raw material", "A", "N", true);
            row("raw material of another office", "B", "N", true);
            row("raw material only of another enterprise", "Z", "N", false);
            row("raw material asked as product", "A", "X", false);
            row("product", "P", "X", true);
            row("other kind asks products", "P", "", true);
            row("product asked as raw material", "P", "N", false);
            row("apostrophe in the code", "O'K", "N", true);
        });
    }
    void existingItem()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, code);
        QFETCH(QString, itemKind);
        QFETCH(bool, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        LookupFixture fx(db);
        QVERIFY(fx.material(QStringLiteral("DN1"), QStringLiteral("A")));
        QVERIFY(fx.material(QStringLiteral("DN1"), QStringLiteral("B"), QStringLiteral("HQ9")));
        QVERIFY(fx.material(QStringLiteral("DN1"), QStringLiteral("O'K")));
        QVERIFY(fx.material(QStringLiteral("DN2"), QStringLiteral("Z")));
        QVERIFY(fx.product(QStringLiteral("DN1"), QStringLiteral("P")));
        QCOMPARE(IsExistMaNPLSP(code, itemKind), expected);
    }

    void existingDeclaration_data()
    {
        QTest::addColumn<qint32>("number");
        QTest::addColumn<qint32>("year");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("office");
        QTest::addColumn<bool>("expected");
        crossKinds([](const QString &k, DatabaseKind kind) {
            const auto row = [&](const char *name, qint32 number, qint32 year, const char *type,
                                 const char *office, bool expected) {
                QTest::newRow(qPrintable(k + QLatin1Char(':') + QLatin1String(name)))
                    << number << year << QString::fromLatin1(type) << QString::fromLatin1(office) << expected
                    << kind;
            };
            row("stored with trailing blanks", 12, 2026, "NSX01", "HQ1", true);
            row("asked with blanks", 12, 2026, " NSX01 ", "HQ1 ", true);
            row("another enterprise's", 40, 2026, "XSX01", "HQ2", true);
            row("other year", 12, 2025, "NSX01", "HQ1", false);
            row("other type", 12, 2026, "NKD01", "HQ1", false);
            row("other office", 12, 2026, "NSX01", "HQ2", false);
        });
    }
    void existingDeclaration()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(qint32, number);
        QFETCH(qint32, year);
        QFETCH(QString, type);
        QFETCH(QString, office);
        QFETCH(bool, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        LookupFixture fx(db);
        fx.declaration(QStringLiteral("DN1"), 12, 2026, QStringLiteral("NSX01  "), QStringLiteral(" HQ1"));
        fx.declaration(QStringLiteral("DN2"), 40, 2026, QStringLiteral("XSX01"), QStringLiteral("HQ2"));
        QCOMPARE(IsExistToKhai(number, year, type, office), expected);
    }

    void dossierNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("whose"); // 0: a new declaration, 1: the one holding "HS-1", 2: another one
        QTest::addColumn<bool>("expected");
        crossKinds([](const QString &k, DatabaseKind kind) {
            const auto row = [&](const char *name, const char *typed, int whose, bool expected) {
                QTest::newRow(qPrintable(k + QLatin1Char(':') + QLatin1String(name)))
                    << QString::fromLatin1(typed) << whose << expected << kind;
            };
            row("empty box", "", 0, true);
            row("new declaration, number taken", "HS-1", 0, false);
            row("re-saved with its own number", "HS-1", 1, true);
            row("another declaration, number taken", "HS-1", 2, false);
            row("number of another enterprise only", "HS-9", 0, true);
            row("free number", "HS-2", 2, true);
            row("apostrophe", "H'S", 0, false);
        });
    }
    void dossierNumber()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, typed);
        QFETCH(int, whose);
        QFETCH(bool, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        LookupFixture fx(db);
        const qint32 holder = fx.declaration(QStringLiteral("DN1"), 1, 2026, QStringLiteral("NSX01"),
                                             QStringLiteral("HQ1"), QStringLiteral("HS-1"));
        const qint32 other
            = fx.declaration(QStringLiteral("DN1"), 2, 2026, QStringLiteral("XSX01"), QStringLiteral("HQ7"));
        fx.declaration(QStringLiteral("DN1"), 3, 2026, QStringLiteral("NSX01"), QStringLiteral("HQ1"),
                       QStringLiteral("H'S"));
        fx.declaration(QStringLiteral("DN2"), 1, 2026, QStringLiteral("NSX01"), QStringLiteral("HQ2"),
                       QStringLiteral("HS-9"));
        QLineEdit box;
        VnText::setText(&box, typed);
        ScriptedDialogs dialogs;
        if (!expected) {
            dialogs.expectMessage(QStringLiteral("Kh«ng ®\u00adîc trïng sè Hå S¬ Tê Khai "), MsgResult::Ok);
        }
        QCOMPARE(IsValidSoHSTK(&box, whose == 0 ? 0 : whose == 1 ? holder : other), expected);
        QCOMPARE(dialogs.pending(), 0);
    }

    void customsStatus_data() { TestDatabase::addKindRows(); }
    void customsStatus()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        LookupFixture fx(db);
        const qint32 asked
            = fx.declaration(QStringLiteral("DN1"), 1, 2026, QStringLiteral("NSX01"), QStringLiteral("HQ1"));
        const qint32 untouched
            = fx.declaration(QStringLiteral("DN1"), 2, 2026, QStringLiteral("NSX01"), QStringLiteral("HQ1"));
        QVERIFY(UpdateTTTK_HQ(QStringLiteral("DA_XU_LY"), asked));
        QVERIFY(UpdateTTTK_HQ(QStringLiteral("CH'UA"), asked));
        QCOMPARE(fx.scalar(QStringLiteral("SELECT TTTK_HQ FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {asked})
                     .toString(),
                 QStringLiteral("CH'UA"));
        QVERIFY(fx.scalar(QStringLiteral("SELECT TTTK_HQ FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {untouched})
                    .isNull());
    }

    void emptyTextToNull()
    {
        QVERIFY(StrToNull(QString()).isNull());
        QVERIFY(StrToNull(QStringLiteral("")).isNull());
        QCOMPARE(StrToNull(QStringLiteral(" ")), QVariant(QStringLiteral(" ")));
        QCOMPARE(StrToNull(QStringLiteral("A")), QVariant(QStringLiteral("A")));
    }
};

PARV_TEST(DeclarationLookupsTest)
#include "tst_declarationlookups.moc"
