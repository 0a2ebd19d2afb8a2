#include "TestRegistry.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookData.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookNumberFormat.h"
#include "tst_printedpages.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

using Kind = PrintedPages::detail::Kind;

namespace {

// The templates of the settlement reports and their helper sheets, which never print.
const QStringList kReportTemplates = {
    QStringLiteral("BC16"),
    QStringLiteral("BC17"),
    QStringLiteral("BC18"),
    QStringLiteral("BC19"),
    QStringLiteral("BCMAY05"),
    QStringLiteral("BCMR07"),
    QStringLiteral("BCMR07A"),
    QStringLiteral("BCMR08"),
    QStringLiteral("BCMR09"),
    QStringLiteral("BCMR10"),
    QStringLiteral("BCMR12"),
    QStringLiteral("BCMR6"),
    QStringLiteral("BCNPLNHAP_TL"),
    QStringLiteral("BCNPLTON_TL"),
    QStringLiteral("BCNPLTON_TL_TONG"),
    QStringLiteral("BCQD79_08"),
    QStringLiteral("BCQD929_01"),
    QStringLiteral("BCQD929_02"),
    QStringLiteral("BCQD929_03"),
    QStringLiteral("BCQD929_04"),
    QStringLiteral("BCQD929_04_KBT"),
    QStringLiteral("BCQD929_05"),
    QStringLiteral("BCQD929_05_CTA"),
    QStringLiteral("BCQD929_06"),
    QStringLiteral("BCQD929_09"),
    QStringLiteral("BCSPXUAT_TL"),
    QStringLiteral("BCTT194_10"),
    QStringLiteral("BCTT194_16"),
    QStringLiteral("BCTT194_17"),
    QStringLiteral("BCTT59_04"),
    QStringLiteral("BCTT59_05"),
    QStringLiteral("BCTT6690_01"),
    QStringLiteral("BCTT6690_02"),
    QStringLiteral("BCTT6690_04"),
    QStringLiteral("BCTT79_18"),
    QStringLiteral("BCTT79_18_19"),
    QStringLiteral("BCTT79_18_DT"),
    QStringLiteral("BCTT79_19"),
    QStringLiteral("BCTT79_19_DT"),
    QStringLiteral("BCTT79_19_DT_THUE_HKT"),
    QStringLiteral("BK02_A"),
    QStringLiteral("BTHDINHMUC_SP"),
    QStringLiteral("BTHTKNHAP_TL"),
    QStringLiteral("BTHTKXUAT_TL"),
    QStringLiteral("BangLKCTTKXN"),
    QStringLiteral("DeNghiCungCapCTNPLAM"),
    QStringLiteral("PDXTKN"),
    QStringLiteral("PDXTKX"),
};
const QStringList kHelperSheets = {QStringLiteral("Footer")};

// Columns whose headings do not say what they hold.
struct NamedKind
{
    const char *templateName;
    const char *column;
    Kind kind;
};
const NamedKind kNamedKinds[] = {
    {"BCTT59_05", "F", Kind::Price},        // "Trị giá CIF": the CIF of one unit
    {"BCQD929_05_CTA", "P", Kind::Foreign}, // "Trị giá sử dụng": the CIF times the quantity
    {"BCQD929_05_CTA", "Q", Kind::Foreign}, // "Trị giá tồn"
};

Kind namedKind(const QString &templateName, const QString &column, Kind byHeading)
{
    for (const NamedKind &k : kNamedKinds) {
        if (templateName == QLatin1String(k.templateName) && column == QLatin1String(k.column)) {
            return k.kind;
        }
    }
    return byHeading;
}

} // namespace

/// The report templates as the reports print them: no blank sheet for a long report to go on
/// in, the headings of every sheet on every page, and the numbers under a heading of an amount
/// or a quantity in a format of their kind wherever a report writes them.
class ReportPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void templatesPrint_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : kReportTemplates) {
            QTest::newRow(qPrintable(name)) << name;
        }
    }
    void templatesPrint()
    {
        QFETCH(QString, name);
        // As generated beside the test program: nothing here writes into them.
        WorkbookApplication app;
        const QString path = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/Template"))
                                 .filePath(name + QStringLiteral(".xlsx"));
        const WorkbookData &data = app.Workbooks().Open(path, 0, true).data();
        QStringList faults;
        for (const auto &sheet : data.sheets) {
            if (kHelperSheets.contains(sheet->name)) {
                continue;
            }
            // A report past its row limit goes on in a copy of its sheet, headings and all:
            // never in a blank one.
            if (!sheet->usedRect()) {
                faults << sheet->name + QStringLiteral(": a blank sheet");
                continue;
            }
            if (!sheet->pageSetup.printTitleRows) {
                faults << sheet->name + QStringLiteral(": no headings on every page");
                continue;
            }
            const WorkbookRect used = *sheet->usedRect();
            for (int c = used.left; c <= used.right; ++c) {
                const QString heading = PrintedPages::detail::columnHeading(*sheet, c);
                const Kind kind = namedKind(name, WorkbookAddress::columnLetters(c),
                                            PrintedPages::detail::kindOfHeading(heading));
                if (kind == Kind::Other) {
                    continue;
                }
                const auto column = sheet->columns.find(c);
                const QString format = column == sheet->columns.end() || column->second.style < 0
                                           ? QStringLiteral("General")
                                           : data.styles.at(column->second.style).numberFormat;
                // Dong whole, a foreign currency to the cent, a price to four places, a
                // quantity to the eight the settlement keeps.
                const QString shown
                    = WorkbookNumberFormat::text(WorkbookValue::fromNumber(1234567.123456789), format);
                const QString wanted = kind == Kind::Dong      ? QStringLiteral("1,234,567")
                                       : kind == Kind::Foreign ? QStringLiteral("1,234,567.12")
                                       : kind == Kind::Price   ? QStringLiteral("1,234,567.1235")
                                                               : QStringLiteral("1,234,567.12345679");
                if (shown != wanted) {
                    faults << QStringLiteral("%1 column %2 (%3): 1234567.123456789 shows %4, not %5")
                                  .arg(sheet->name, WorkbookAddress::columnLetters(c), heading, shown,
                                       wanted);
                }
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

PARV_TEST(ReportPagesTest)
#include "tst_reportpages.moc"
