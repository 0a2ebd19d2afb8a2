#include "TestRegistry.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookData.h"
#include "platform/workbooks/WorkbookList.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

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

} // namespace

/// The report templates as the reports print them: no blank sheet for a long report to go on
/// in, and the headings of every sheet on every page.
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
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

PARV_TEST(ReportPagesTest)
#include "tst_reportpages.moc"
