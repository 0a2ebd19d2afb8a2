#include "TestRegistry.h"
#include "platform/core/Error.h"
#include "platform/settings/AppPaths.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "tst_workbookfiles.h"
#include "tst_workbookfixture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace WorkbookFiles;
using WorkbookTestSupport::errorNumberOf;

// Reading users' workbooks as they come, damaged or hostile ones included.
class WorkbookReadTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString &name) const { return m_dir->filePath(name); }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        AppPaths::setDataFolder(m_dir->path());
    }
    void cleanup()
    {
        AppPaths::setDataFolder({});
        m_dir.reset();
    }

    // Each cell nests deeply (as far as a formula may) and reads the one above: the chain is
    // worked out without running out of stack.
    void deepFormulasAlongAChain()
    {
        WorkbookApplication app;
        WorkbookSheet &sheet = app.Workbooks().Add().Worksheets(1);
        sheet.Cells(1, 1).setValue(1);
        const int rows = 500;
        for (int r = 2; r <= rows; ++r) {
            sheet.Cells(r, 1).setFormula(QLatin1Char('=') + QString(QStringLiteral("(")).repeated(95)
                                         + QStringLiteral("A%1+1").arg(r - 1)
                                         + QString(QStringLiteral(")")).repeated(95));
        }
        QCOMPARE(sheet.Cells(rows, 1).Value(), QVariant(double(rows)));
    }
};

PARV_TEST(WorkbookReadTest)
#include "tst_workbookread.moc"
