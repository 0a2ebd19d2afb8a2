#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "common/DocumentOpener.h"
#include "common/WorkbookOutput.h"
#include "platform/settings/AppPaths.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTest>

class DocumentOpenerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DocumentOpener::install(); }
    void cleanup() { DocumentOpener::setCommand({}); }

    // A workbook handed to the desktop as the program hands it: an opener that is missing or ends
    // with an error is told, naming the file and its folder; one that opens it says nothing.
    void aFailedOpenerIsTold_data()
    {
        QTest::addColumn<QStringList>("opener");
        // The opener's exit code as told, -1 for none found; 0: nothing is told.
        QTest::addColumn<int>("told");
        QTest::newRow("opens it") << QStringList{QStringLiteral("true")} << 0;
        QTest::newRow("ends with an error") << QStringList{QStringLiteral("sh"), QStringLiteral("-c"),
                                                           QStringLiteral("exit 4"), QStringLiteral("sh")}
                                            << 4;
        QTest::newRow("not there") << QStringList{QStringLiteral("/no/such/opener")} << -1;
    }
    void aFailedOpenerIsTold()
    {
        QFETCH(QStringList, opener);
        QFETCH(int, told);
        if (!DocumentOpener::instance()) {
            QSKIP("the desktop opens files itself here");
        }
        Sandbox state;
        DocumentOpener::setCommand(opener);
        const WorkbookApplication::DocumentOpener previous = WorkbookApplication::setDocumentOpener(
            [](const QString &path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); });
        ScriptedDialogs dialogs;
        const QString written
            = QDir(AppPaths::folder(AppPaths::Folder::Tempts)).filePath(QStringLiteral("Book1.xlsx"));
        if (told != 0) {
            dialogs.expectMessage(DocumentOpener::failureText(written, told), MsgResult::Ok);
        }
        const bool shown
            = RunWorkbookOutput(QStringLiteral("Class:X\\Sub:Report()\\"), [](WorkbookApplication &excel) {
                  excel.Workbooks().Add();
                  excel.setVisible(true);
              });
        WorkbookApplication::setDocumentOpener(previous);
        QVERIFY(shown);
        QVERIFY(QFileInfo::exists(written));
        // The opener is not waited for; what it says arrives when it ends.
        QTRY_COMPARE(dialogs.pending(), 0);
        QTest::qWait(200);
        QCOMPARE(dialogs.shown().size(), told == 0 ? 0 : 1);
        if (told != 0) {
            const QString text = dialogs.messages().constFirst();
            QVERIFY2(text.contains(QStringLiteral("Book1.xlsx"))
                         && text.contains(QDir::toNativeSeparators(QFileInfo(written).absolutePath())),
                     qPrintable(text));
        }
    }
};

PARV_TEST(DocumentOpenerTest)
#include "tst_documentopener.moc"
