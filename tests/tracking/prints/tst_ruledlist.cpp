#include "GoldenFile.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "deadlines/tst_deadlinefixture.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/settings/AppPaths.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "tracking/deadlines/DeadlineKinds.h"
#include "tracking/prints/TrackingPrints.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

QString ShownPrint::cell(const QString &address) const
{
    WorkbookApplication app;
    return app.Workbooks().Open(path, 0, true).Worksheets(1).Range(address).Text();
}

int ShownPrint::bottomLine(const QString &address) const
{
    WorkbookApplication app;
    return app.Workbooks()
        .Open(path, 0, true)
        .Worksheets(1)
        .Range(address)
        .Borders(xl::EdgeBottom)
        .LineStyle();
}

namespace {

const QString kTitle = QStringLiteral("           danh s¸ch tê khai nhËp ch\u00ada thanh lý xong");

RecordsetPtr importList()
{
    return Deadlines::openStateList(Deadlines::kind(DeadlineDirection::Import), -1);
}

} // namespace

/// The ruled-list print through the deadline windows' declaration list: its cells, the ruled
/// block's least last row, an empty list and a print that fails.
class RuledListTest : public QObject
{
    Q_OBJECT

private slots:
    void declarationList_data() { TestDatabase::addKindRows(); }
    void declarationList()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        fx.tracked({.number = 101, .registeredDaysAgo = 250, .effectiveDaysAgo = 240, .totalTax = 1500000.0});
        fx.tracked({.number = 102,
                    .registeredDaysAgo = 200,
                    .effectiveDaysAgo = 230,
                    .letter = QStringLiteral("L")});
        fx.tracked({.number = 103,
                    .registeredDaysAgo = 100,
                    .effectiveDaysAgo = 220,
                    .letter = QStringLiteral("H"),
                    .totalTax = 20.0});
        ScriptedDialogs dialogs;
        const RecordsetPtr list = importList();
        list->moveFirst();
        list->moveNext();
        const int standing = list->bookmark();
        QVERIFY(TrackingPrints::declarationList(kTitle, *list,
                                                QStringLiteral("Class:clsTheoDoiTKNForm\\Sub:InBCTK()\\")));
        QCOMPARE(list->bookmark(), standing);
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const ShownPrint shown{dialogs.openedDocuments().constFirst()};
        const QString dump = ShownWorkbook::dump(shown.path);
        QCOMPARE(dump, GoldenFile::expected(QStringLiteral("tracking/bctokhailist.txt"), dump));
        QCOMPARE(shown.cell(QStringLiteral("B1")), Tcvn3::toUnicode(kTitle).toUpper());
        QVERIFY(shown.cell(QStringLiteral("B1")).startsWith(QStringLiteral("           DANH")));
        QCOMPARE(shown.cell(QStringLiteral("E8")), QStringLiteral("\u0110ang thanh l\u00fd"));
        QVERIFY(shown.cell(QStringLiteral("G8")).isEmpty());
        QCOMPARE(shown.cell(QStringLiteral("D4")), QStringLiteral("05/03/2026"));
        QVERIFY(!QApplication::overrideCursor());
    }

    void ruledDownToRow50_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("lastRuled");
        QTest::newRow("one declaration") << 1 << 50;
        QTest::newRow("43 declarations") << 43 << 50;
        QTest::newRow("44 declarations") << 44 << 51;
    }
    void ruledDownToRow50()
    {
        QFETCH(int, count);
        QFETCH(int, lastRuled);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        for (int n = 1; n <= count; ++n) {
            fx.tracked({.number = n, .registeredDaysAgo = 300 - n, .effectiveDaysAgo = 300 - n});
        }
        ScriptedDialogs dialogs;
        QVERIFY(TrackingPrints::declarationList(kTitle, *importList(), {}));
        const ShownPrint shown{dialogs.openedDocuments().constFirst()};
        QCOMPARE(shown.cell(QStringLiteral("A%1").arg(6 + count)), QString::number(count));
        QVERIFY(shown.cell(QStringLiteral("A%1").arg(7 + count)).isEmpty());
        QCOMPARE(shown.bottomLine(QStringLiteral("G%1").arg(lastRuled)), xl::Continuous);
        QCOMPARE(shown.bottomLine(QStringLiteral("G%1").arg(lastRuled + 1)), xl::LineStyleNone);
    }

    void emptyListOpensNothing()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Kh«ng cã sè liÖu"), MsgResult::Ok);
        QVERIFY(!TrackingPrints::declarationList(kTitle, *importList(), {}));
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!QApplication::overrideCursor());
    }

    // A missing template is reported and no half-written workbook is shown.
    void failedPrintShowsNothing()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        fx.tracked({.number = 1, .registeredDaysAgo = 250});
        QVERIFY(QFile::remove(QDir(AppPaths::folder(AppPaths::Folder::Template))
                                  .filePath(QStringLiteral("BCToKhaiList.xlsx"))));
        ScriptedDialogs dialogs;
        expectErrorWindow(dialogs);
        QVERIFY(!TrackingPrints::declarationList(kTitle, *importList(),
                                                 QStringLiteral("Class:clsTheoDoiTKNForm\\Sub:InBCTK()\\")));
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!QApplication::overrideCursor());
    }
};

PARV_TEST(RuledListTest)
#include "tst_ruledlist.moc"
