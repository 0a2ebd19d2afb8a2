#include "EngineRunner.h"
#include "RunDossier.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "SmallYear.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "platform/data/Recordset.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"
#include "reports/decision929/Forms05.h"
#include "settlement/dossier/DossierCommands.h"
#include "tst_printedpages.h"

#include <QHash>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

bool near(double a, double b)
{
    return std::abs(a - b) <= 1e-6 * std::max({1.0, std::abs(a), std::abs(b)});
}

// The totals of a written form: each row whose caption column starts with the declaration
// caption, the figures of the given columns on it; the first sheet only, the year being small.
struct Totals
{
    QList<QList<double>> rows;
    QList<QString> taxLeft;
    QList<QString> declaration; ///< "number/year" the caption names
};

Totals totalsOf(const QString &path, const QStringList &columns, const QString &taxLeftColumn)
{
    WorkbookApplication app;
    WorkbookSheet &sheet = app.Workbooks().Open(path, 0, true).Worksheets(1);
    Totals totals;
    const int last = sheet.UsedRange().Row() + sheet.UsedRange().Rows().Count();
    for (int row = 10; row <= last; ++row) {
        if (!sheet.Range(QStringLiteral("B%1").arg(row))
                 .Text()
                 .startsWith(QStringLiteral("T\u1ed5ng ti\u1ec1n"))) {
            continue;
        }
        QList<double> figures;
        for (const QString &column : columns) {
            figures << sheet.Range(column + QString::number(row)).Value().toDouble();
        }
        totals.rows << figures;
        totals.taxLeft << sheet.Range(taxLeftColumn + QString::number(row)).Text();
        static const QRegularExpression named(QStringLiteral("(\\d+)/\\S* \\d{2}/\\d{2}/(\\d{4})$"));
        const QRegularExpressionMatch m = named.match(sheet.Range(QStringLiteral("B%1").arg(row)).Text());
        totals.declaration << (m.hasMatch() ? m.captured(1) + QLatin1Char('/') + m.captured(2) : QString());
    }
    return totals;
}

// The one total of form 05: the bold K cell at or below row 37 holding a sum.
double grandTotal(const QString &path)
{
    WorkbookApplication app;
    WorkbookSheet &sheet = app.Workbooks().Open(path, 0, true).Worksheets(1);
    const int last = sheet.UsedRange().Row() + sheet.UsedRange().Rows().Count();
    for (int row = 37; row <= last; ++row) {
        WorkbookRange k = sheet.Range(QStringLiteral("K%1").arg(row));
        if (k.HasFormula()) {
            return k.Value().toDouble();
        }
    }
    return -1;
}

} // namespace

/// Forms 05, 05B and 05 in the enterprise's layout over the synthetic year's batch run by the
/// first engine: one workbook each, and the three agree on the tax per declaration and in all.
class Bc929TaxYearTest : public QObject
{
    Q_OBJECT

private slots:
    void formsAgreeOnTheYear_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name)) << kind;
        }
    }
    void formsAgreeOnTheYear()
    {
        QFETCH(DatabaseKind, kind);
        // The year as the first engine's run left it, run once for every test program that reads it.
        PARV_TEST_DATABASE(db, kind, RunDossier::database(SmallYear::settings(1, true), 1));
        Sandbox box(db, {.templates = true});
        SmallYear::logOn();
        const int batch = RunDossier::batch(box.connection());
        QVERIFY(batch > 0);

        // Each workbook is read as soon as it is shown: the next one is shown under its template's name.
        ScriptedDialogs dialogs;
        const auto written = [&](const char *form) {
            const bool done
                = DossierHooks::get(QLatin1String(form))(DossierCommands::currentDossier(batch), {});
            return done && !dialogs.openedDocuments().isEmpty() ? dialogs.openedDocuments().constLast()
                                                                : QString();
        };
        const QString form05 = written("InBC929_05");
        QVERIFY(!form05.isEmpty());
        const double total = grandTotal(form05);
        const QString form05B = written("InBC929_05B");
        QVERIFY(!form05B.isEmpty());
        const Totals perDeclaration = totalsOf(form05B, {QStringLiteral("K")}, QStringLiteral("L"));
        const QString enterpriseForm = written("InBC929_05B_CT");
        QVERIFY(!enterpriseForm.isEmpty());
        const Totals enterprise
            = totalsOf(enterpriseForm, {QStringLiteral("N"), QStringLiteral("P")}, QStringLiteral("O"));
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!perDeclaration.rows.isEmpty());
        QCOMPARE(enterprise.rows.size(), perDeclaration.rows.size());
        QCOMPARE(enterprise.taxLeft, perDeclaration.taxLeft);
        double sum = 0;
        for (int k = 0; k < perDeclaration.rows.size(); ++k) {
            sum += perDeclaration.rows.at(k).at(0);
            QVERIFY2(near(enterprise.rows.at(k).at(0), perDeclaration.rows.at(k).at(0)),
                     qPrintable(QString::number(k)));
        }
        QVERIFY(total > 0);
        QVERIFY2(near(sum, total), qPrintable(QStringLiteral("%1 against %2").arg(sum).arg(total)));
        // The tax of each declaration and of the batch is its allocation's, re-exports included.
        QHash<QString, double> printed;
        for (int k = 0; k < perDeclaration.rows.size(); ++k) {
            QVERIFY2(!perDeclaration.declaration.at(k).isEmpty(), qPrintable(QString::number(k)));
            printed[perDeclaration.declaration.at(k)] += perDeclaration.rows.at(k).at(0);
        }
        QHash<QString, double> allocated;
        double batchTax = 0;
        const DossierKey dossier = DossierCommands::currentDossier(batch);
        const RecordsetPtr rows = Recordset::open(
            box.connection(),
            QStringLiteral("SELECT SOTKN, NAMDKN, SUM(TONG_THUE_HKT) FROM DTLNPLSD WHERE MA_DV = ? AND "
                           "MA_HQ = ? AND LAN_TL = ? AND SOTKX IS NOT NULL GROUP BY SOTKN, NAMDKN"),
            {dossier.enterprise, dossier.office, batch});
        for (; !rows->eof(); rows->moveNext()) {
            const double tax = rows->value(2).toDouble();
            if (tax != 0) {
                allocated.insert(rows->value(0).toString() + QLatin1Char('/') + rows->value(1).toString(),
                                 tax);
                batchTax += tax;
            }
        }
        QVERIFY2(near(total, batchTax), qPrintable(QStringLiteral("%1 against %2").arg(total).arg(batchTax)));
        QStringList differing;
        for (auto it = allocated.cbegin(); it != allocated.cend(); ++it) {
            if (!near(printed.value(it.key()), it.value())) {
                differing << QStringLiteral("%1: printed %2, allocated %3")
                                 .arg(it.key())
                                 .arg(printed.value(it.key()), 0, 'f', 2)
                                 .arg(it.value(), 0, 'f', 2);
            }
        }
        QVERIFY2(differing.isEmpty(), qPrintable(differing.mid(0, 5).join(QLatin1Char('\n'))));
        // Every workbook shown prints so that a clerk can hand its pages in.
        const QStringList unprintable = PrintedPages::problemsOf(dialogs.openedDocuments());
        QVERIFY2(unprintable.isEmpty(), qPrintable(PrintedPages::summary(unprintable)));
    }
};

PARV_TEST(Bc929TaxYearTest)
#include "tst_bc929taxyear.moc"
