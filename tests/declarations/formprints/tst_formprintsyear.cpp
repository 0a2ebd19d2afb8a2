#include "../tst_finderopening.h"
#include "GoldenFile.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "declarations/finder/frmFindTK2002.h"
#include "declarations/formprints/LayoutTwoExport.h"
#include "declarations/forms/frmToKhaiNhap.h"
#include "declarations/forms/frmToKhaiXuat.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookDump.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "shell/MainMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

constexpr quint32 kSeed = 7;

// The year's first declaration of the office and enterprise in that direction with that many
// declared lines.
qint32 declarationWithLines(Sandbox &s, const QString &direction, int lines)
{
    return s
        .scalar(
            QStringLiteral("SELECT MIN(D._DToKhaiMDID) FROM DTOKHAIMD D WHERE D._XorN = ? AND D.MA_HQ = ? "
                           "AND D.MA_DV = ? AND (SELECT COUNT(*) FROM DHANGMDDK L "
                           "WHERE L._DToKhaiMDID = D._DToKhaiMDID) = ?"),
            {direction, SampleYear::officeCode(), SampleYear::enterpriseCode(), lines})
        .toInt();
}

// The copy as another reader finds it, with the day of printing, where the form has one, kept
// out so the golden file keeps.
QString dumpOf(const QString &path)
{
    WorkbookApplication app;
    Workbook &book = app.Workbooks().Open(path, 0, true);
    WorkbookSheet &first = book.Worksheets(1);
    if (first.Range(QStringLiteral("Z45")).Text().startsWith(QStringLiteral("Ng\u00e0y "))) {
        first.Range(QStringLiteral("Z45")).setValue(QStringLiteral("(today)"));
    }
    return WorkbookDump::text(book);
}

} // namespace

/// "In TK 79" of both declaration windows on declarations of the synthetic year, opened through the
/// finder.
class FormPrintsYearTest : public QObject
{
    Q_OBJECT

private slots:
    void importDeclaration_data() { TestDatabase::addKindRows(); }
    void importDeclaration()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, SmallYear::database(SmallYear::settings(kSeed)));
        Sandbox s(db, {.templates = true});
        SmallYear::logOn();
        const qint32 key = declarationWithLines(s, QStringLiteral("N"), 20);
        QVERIFY2(key > 0, "the year has an import declaration of 20 lines");
        // The year's materials bear no special consumption tax: every sixth line gets some, the
        // first of them on the first page, the rest spread over the annex.
        QVERIFY(s.exec(QStringLiteral("UPDATE DHANGMDDK SET TS_TTDB = 15, THUE_TTDB = TRIGIA_TT * 0.15 "
                                      "WHERE _DToKhaiMDID = ? AND STTHANG IN (1, 7, 13, 19)"),
                       {key}));
        ScriptedDialogs dialogs;
        openThroughFinder(QStringLiteral("N"), key);
        frmToKhaiNhap *w = Forms::instance<frmToKhaiNhap>();
        QVERIFY(w->isVisible());
        QCOMPARE(w->objForm.get().key_ToKhaiID, key);
        QVERIFY(w->inTKTT79->isEnabled());
        w->inTKTT79->click();
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        const QString number
            = s.scalar(QStringLiteral("SELECT SOTK FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key}).toString();
        QCOMPARE(QFileInfo(path).completeBaseName(), QStringLiteral("ToKhaiHQ2N_") + number);
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = dumpOf(path);
        QCOMPARE(dump,
                 GoldenFile::expected(QStringLiteral("declarations/formprints/year-import-20.txt"), dump));
        w->objForm.get().isDataChanged = false;
        w->close();
        QCOMPARE(dialogs.pending(), 0);
    }

    void exportDeclaration_data() { TestDatabase::addKindRows(); }
    void exportDeclaration()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, SmallYear::database(SmallYear::settings(kSeed)));
        Sandbox s(db, {.templates = true});
        SmallYear::logOn();
        const qint32 key = declarationWithLines(s, QStringLiteral("X"), 12);
        QVERIFY2(key > 0, "the year has an export declaration of 12 lines");
        ScriptedDialogs dialogs;
        openThroughFinder(QStringLiteral("X"), key);
        frmToKhaiXuat *w = Forms::instance<frmToKhaiXuat>();
        QVERIFY(w->isVisible());
        QCOMPARE(w->objForm.get().key_ToKhaiID, key);
        QPushButton *button = w->button(QStringLiteral("inTKTT79"));
        QVERIFY(button->isEnabled());
        // The form is dated the day it prints: the golden file's day.
        LayoutTwoExport::setToday(QDate(2026, 12, 20));
        const auto undated = qScopeGuard([] { LayoutTwoExport::setToday({}); });
        button->click();
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        QVERIFY2(QFileInfo(path).completeBaseName().startsWith(QStringLiteral("ToKhaiHQ2X_")),
                 qPrintable(path));
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = dumpOf(path);
        QCOMPARE(dump,
                 GoldenFile::expected(QStringLiteral("declarations/formprints/year-export-12.txt"), dump));
        w->objForm.get().isDataChanged = false;
        w->close();
        QCOMPARE(dialogs.pending(), 0);
    }
};

PARV_TEST(FormPrintsYearTest)
#include "tst_formprintsyear.moc"
