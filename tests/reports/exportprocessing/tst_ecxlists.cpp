#include "EngineRunner.h"
#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "reports/exportprocessing/ThanhLyBC_CX.h"
#include "settlement/dossier/DossierCommands.h"
#include "tst_e2smallyear.h"
#include "tst_secondenginefixture.h"

#include <QApplication>
#include <QTest>

using ThanhLyBC_CX::Outcome;

namespace {

constexpr int kBatch = 3;

using Writer = Outcome (*)(const DossierKey &);

Writer writerOf(int form)
{
    return form == 1 ? &ThanhLyBC_CX::InBCE_CX_01 : &ThanhLyBC_CX::InBCE_CX_02;
}

// A declaration of DN1 at HQ1 and its row in batch 3's schedule of the form.
void listed(EBcFixture &fx, int form, int number, const QDate &registered, const char *type = nullptr,
            const char *enterprise = "DN1", int batch = kBatch)
{
    const QString lh = QLatin1String(type ? type : form == 1 ? "NT79" : "XT79");
    fx.insert(QStringLiteral("DTOKHAIMD"), {{QStringLiteral("MA_DV"), QLatin1String(enterprise)},
                                            {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                            {QStringLiteral("MA_LH"), lh},
                                            {QStringLiteral("SOTK"), number},
                                            {QStringLiteral("NAMDK"), 2024},
                                            {QStringLiteral("NGAY_DK"), registered},
                                            {QStringLiteral("NGAY_THN_THX"), registered.addDays(2)}});
    if (form == 1) {
        fx.insert(QStringLiteral("DDSTKNFIFO"), {{QStringLiteral("LAN_TL"), batch},
                                                 {QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                                                 {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                                 {QStringLiteral("SOTK"), number},
                                                 {QStringLiteral("MA_LH"), lh},
                                                 {QStringLiteral("NAMDK"), 2024}});
    } else {
        fx.insert(QStringLiteral("DDSTKXFIFO"), {{QStringLiteral("LAN_TL"), batch},
                                                 {QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                                                 {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                                 {QStringLiteral("SOTKX"), number},
                                                 {QStringLiteral("MA_LHX"), lh},
                                                 {QStringLiteral("NAMDKX"), 2024},
                                                 {QStringLiteral("MA_HQX"), QStringLiteral("HQ1")},
                                                 {QStringLiteral("NGAY_THX"), registered.addDays(3)}});
    }
}

// `n` declarations of the form, registered on following days; then, the same day as the
// second, a lower number listed later; a type without a catalogue row, another enterprise's
// declaration and another batch's row, which stay out.
void batchOf(EBcFixture &fx, int form, int n)
{
    for (int i = 1; i <= n; ++i) {
        listed(fx, form, 500 + i, ebcDay(1).addDays(i));
    }
    listed(fx, form, 400, ebcDay(1).addDays(2));
    listed(fx, form, 700, ebcDay(1), "ZZ99");
    listed(fx, form, 701, ebcDay(1), nullptr, "DN2");
    listed(fx, form, 702, ebcDay(1), nullptr, "DN1", kBatch + 1);
}

using E2SmallYear::shownDump;

} // namespace

// The export-processing declaration lists 01 and 02/HSTK-CX on the second engine's schedules.
class ECxListsTest : public QObject
{
    Q_OBJECT

private slots:
    void written_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("count");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            for (const int form : {1, 2}) {
                for (const int count : {37, 38}) {
                    QTest::addRow("%s form 0%d, %d declarations", qPrintable(name), form, count + 1)
                        << kind << form << count;
                }
            }
        }
    }
    // 38 declarations fill the rows to 46 inside the block to 47; 39 reach 47 and the block 48.
    void written()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, form);
        QFETCH(int, count);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        batchOf(fx, form, count);
        ScriptedDialogs dialogs;
        QCOMPARE(writerOf(form)(DossierCommands::currentDossier(kBatch)), Outcome::Written);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = shownDump(dialogs);
        QVERIFY(!dump.isEmpty());
        const QString name
            = QStringLiteral("reports/ecx%1-%2.txt").arg(form, 2, 10, QLatin1Char('0')).arg(count + 1);
        QCOMPARE(dump, GoldenFile::expected(name, dump));
    }

    void emptyBatch_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("form");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s form 01", qPrintable(name)) << kind << 1;
            QTest::addRow("%s form 02", qPrintable(name)) << kind << 2;
        }
    }
    // Rows that all drop out: no workbook and no message, and the pointer is back.
    void emptyBatch()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, form);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        listed(fx, form, 700, ebcDay(1), "ZZ99");
        listed(fx, form, 701, ebcDay(1), nullptr, "DN2");
        ScriptedDialogs dialogs;
        QCOMPARE(writerOf(form)(DossierCommands::currentDossier(kBatch)), Outcome::Empty);
        QVERIFY(dialogs.messages().isEmpty());
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void smallYear_data() { TestDatabase::addKindRows(); }
    // After a second-engine run on the small year both lists are written.
    void smallYear()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, E2SmallYear::database());
        Sandbox box(db, {.templates = true});
        ScriptedDialogs dialogs;
        QString failure;
        const qint32 lanTL = E2SmallYear::ranBatch(box, &failure);
        QVERIFY2(lanTL > 0, qPrintable(failure));
        QCOMPARE(ThanhLyBC_CX::InBCE_CX_01(DossierCommands::currentDossier(lanTL)), Outcome::Written);
        QCOMPARE(ThanhLyBC_CX::InBCE_CX_02(DossierCommands::currentDossier(lanTL)), Outcome::Written);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.openedDocuments().size(), 2);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(shownDump(dialogs, i).contains(QStringLiteral("A9 number 1 shows")));
        }
    }
};

PARV_TEST(ECxListsTest)
#include "tst_ecxlists.moc"
