#include "ScriptedDialogs.h"
#include "ShownPreviews.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/ClsReportLibrary.h"
#include "platform/data/Recordset.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MdiHost.h"
#include "platform/reports/ReportPreview.h"
#include "platform/reports/ReportViewer.h"
#include "platform/widgets/VnText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString notice = QStringLiteral("Th\u00abng b\u00b8o");

// An appendix-like report: two parameters, the goods table and a subreport of notes.
const QByteArray appendix = R"(<?xml version="1.0" encoding="UTF-8"?>
<report font="DejaVu Sans" size="9" locale="C">
  <parameter name="SOTK"/>
  <parameter name="NAM" type="integer"/>
  <table name="PhuLucHHXuatBH"/>
  <reportHeader height="6"><text x="0" y="0" w="150" h="6">TK {?SOTK}/{?NAM}</text></reportHeader>
  <details height="12">
    <text x="0" y="0" w="150" h="6">{STT}. {TenHang}</text>
    <subreport name="GhiChu" x="10" y="6" w="100" h="6"><link column="STT" equals="STT"/></subreport>
  </details>
  <report name="GhiChu">
    <table name="NOTES"/>
    <details height="6"><text x="0" y="0" w="100" h="6">* {TenHang}</text></details>
  </report>
</report>
)";

// Only saved rows, no parameter field.
const QByteArray savedOnly = R"(<?xml version="1.0" encoding="UTF-8"?>
<report font="DejaVu Sans" size="9">
  <table name="T"><column name="A"/><row A="Vải bông"/></table>
  <details height="6"><text x="0" y="0" w="100" h="6">{A}</text></details>
</report>
)";

} // namespace

// The report-engine wrapper: what it records reaches the report, errors come in one box.
class ClsReportLibraryTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // The program's way of naming a report file: program folder, backslashes, ".rpt".
    QString reportPath(const QString &name, const QByteArray &xml)
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("Reports"));
        QFile file(m_dir.filePath(QStringLiteral("Reports/") + name + QStringLiteral(".xml")));
        if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size()) {
            qFatal("cannot write %s", qPrintable(file.fileName()));
        }
        return m_dir.path() + QStringLiteral("\\Reports\\") + name + QStringLiteral(".rpt");
    }

    static RecordsetPtr rows(Connection &c, const QString &table,
                             const QList<std::pair<int, QString>> &values)
    {
        if (!c.execute(QStringLiteral("CREATE TABLE %1 (STT INTEGER PRIMARY KEY, TenHang VARCHAR(50))")
                           .arg(table))) {
            qFatal("%s", qPrintable(TestDatabase::errorsOf(c)));
        }
        for (const auto &[stt, name] : values) {
            c.execute(QStringLiteral("INSERT INTO %1 (STT, TenHang) VALUES (?, ?)").arg(table), {stt, name});
        }
        return Recordset::open(c, QStringLiteral("SELECT STT, TenHang FROM %1 ORDER BY STT").arg(table));
    }

private slots:
    void cleanup()
    {
        ShownPreviews::closeAll();
        MdiHost::setArea(nullptr);
        Forms::reset();
    }

    void showsTheRecordedDataInAPreview()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        const RecordsetPtr goods
            = rows(db.connection(), QStringLiteral("HANG"),
                   {{1, QStringLiteral("V\u00b6i b\u00abng")}, {2, QStringLiteral("Kim")}});
        const RecordsetPtr notes
            = rows(db.connection(), QStringLiteral("GHICHU"), {{2, QStringLiteral("nhap khau")}});
        ClsReportLibrary library;
        library.AddValueAndNameParameters(QStringLiteral("123"), QStringLiteral("SOTK"));
        library.AddValueAndNameParameters(QStringLiteral("2008"), QStringLiteral("NAM"));
        library.AddTableNamesAndRecordsets(QStringLiteral("PhuLucHHXuatBH"), goods);
        library.AddSubReportInfo(QStringLiteral("GhiChu"), QStringLiteral("NOTES"), notes);
        library.ReportCaption(QStringLiteral("Ph\u00f4 l\u00f4c"));
        ScriptedDialogs dialogs;
        ReportPtr report;
        library.ShowReport(reportPath(QStringLiteral("PhuLucHHXuatBH"), appendix), report);
        QVERIFY(dialogs.messages().isEmpty());
        QVERIFY(report);
        QCOMPARE(report->render().pageText(0),
                 QStringLiteral("TK 123/2008\n1. Vải bông\n2. Kim\n* nhap khau"));
        const QList<ReportPreview *> open = ShownPreviews::all();
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.first()->windowTitle(), QStringLiteral("Phụ lục"));
        QCOMPARE(open.first()->viewer()->reportSource(), report);
        QCOMPARE(open.first()->viewer()->pageCount(), 1);
    }

    // The report's own parameter fields decide: none ignores what was recorded; nothing
    // recorded shows the rows kept in the report file; no caption leaves the title empty.
    void reportDecidesWhatIsUsed()
    {
        ClsReportLibrary library;
        library.AddValueAndNameParameters(QStringLiteral("x"), QStringLiteral("NOPE"));
        ScriptedDialogs dialogs;
        ReportPtr report;
        library.ShowReport(reportPath(QStringLiteral("Saved"), savedOnly), report);
        QVERIFY(dialogs.messages().isEmpty());
        QCOMPARE(report->render().pageText(0), QStringLiteral("Vải bông"));
        QCOMPARE(ShownPreviews::all().size(), 1);
        QCOMPARE(ShownPreviews::all().first()->windowTitle(), QString());
    }

    void errorsEndInOneBox_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("parameters"); // name, value, name, value ...
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("opened");
        QTest::newRow("no such file") << QStringLiteral("Missing") << QStringList() << QString()
                                      << QStringLiteral("L\u00e7i : ReportThe report file") << false;
        QTest::newRow("parameter the report lacks")
            << QStringLiteral("PhuLucHHXuatBH")
            << QStringList{QStringLiteral("SOTK"), QStringLiteral("1"), QStringLiteral("NGAY"),
                           QStringLiteral("2")}
            << QString() << QStringLiteral("has no parameter field NGAY") << true;
        QTest::newRow("fewer parameters than the report has")
            << QStringLiteral("PhuLucHHXuatBH") << QStringList{QStringLiteral("SOTK"), QStringLiteral("1")}
            << QString() << QStringLiteral("L\u00e7i : PARV_SXSubscript out of range") << true;
        QTest::newRow("value that does not fit") << QStringLiteral("PhuLucHHXuatBH")
                                                 << QStringList{QStringLiteral("SOTK"), QStringLiteral("1"),
                                                                QStringLiteral("NAM"), QStringLiteral("abc")}
                                                 << QString() << QStringLiteral("not a whole number") << true;
        QTest::newRow("table the report lacks")
            << QStringLiteral("PhuLucHHXuatBH") << QStringList() << QStringLiteral("PhuLucHHXuatHB")
            << QStringLiteral("has no table PhuLucHHXuatHB") << true;
    }
    void errorsEndInOneBox()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, parameters);
        QFETCH(QString, table);
        QFETCH(QString, message);
        QFETCH(bool, opened);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite);
        ClsReportLibrary library;
        for (int i = 0; i + 1 < parameters.size(); i += 2) {
            library.AddValueAndNameParameters(parameters.at(i + 1), parameters.at(i));
        }
        if (!table.isEmpty()) {
            library.AddTableNamesAndRecordsets(table, rows(db.connection(), QStringLiteral("HANG"), {}));
        }
        const QString path = file == QLatin1String("Missing")
                                 ? m_dir.path() + QStringLiteral("\\Reports\\Missing.rpt")
                                 : reportPath(file, appendix);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(message, MsgResult::Ok);
        ReportPtr report;
        library.ShowReport(path, report);
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown().first().style, MsgStyle::Critical);
        QCOMPARE(dialogs.shown().first().title, notice);
        QCOMPARE(bool(report), opened);
        QVERIFY(ShownPreviews::all().isEmpty());
    }

    void previewFillsMostOfTheMainWindow()
    {
        QMainWindow main;
        auto *area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.resize(1000, 700);
        MdiHost::setArea(area);
        main.show();
        ClsReportLibrary library;
        ReportPtr report;
        library.ShowReport(reportPath(QStringLiteral("Saved"), savedOnly), report);
        QCOMPARE(ShownPreviews::all().size(), 1);
        QMdiSubWindow *frame = MdiHost::frameOf(ShownPreviews::all().first());
        QVERIFY(frame);
        // Twips of the main window less 120, by 15.5 across and 18 down.
        QCOMPARE(frame->geometry(), QRect(0, 0, (1000 * 15 - 120) * 2 / 31, (700 * 15 - 120) / 18));
        // Closing the preview removes it for good.
        QPointer<ReportPreview> preview = ShownPreviews::all().first();
        frame->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(preview.isNull());
    }

    // Asked for from a window of its own (a dialog, the dossier window) the preview comes in
    // front of it, centred over it, not into the main window behind it; asked for from the main
    // window it opens there.
    void previewOpensInFrontOfItsCaller_data()
    {
        QTest::addColumn<bool>("ownWindow");
        QTest::newRow("from the main window") << false;
        QTest::newRow("from a window of its own") << true;
    }
    void previewOpensInFrontOfItsCaller()
    {
        QFETCH(bool, ownWindow);
        QMainWindow main;
        auto *area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.setGeometry(0, 0, 1000, 700);
        MdiHost::setArea(area);
        main.show();
        QWidget caller;
        caller.setGeometry(500, 300, 300, 200);
        QWidget *active = &main;
        if (ownWindow) {
            caller.show();
            active = &caller;
        }
        active->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(active));
        ClsReportLibrary library;
        ReportPtr report;
        library.ShowReport(reportPath(QStringLiteral("Saved"), savedOnly), report);
        QCOMPARE(ShownPreviews::all().size(), 1);
        ReportPreview *preview = ShownPreviews::all().first();
        QVERIFY(preview->isVisible());
        QCOMPARE(!MdiHost::frameOf(preview), ownWindow);
        if (ownWindow) {
            QVERIFY(preview->isWindow());
            QVERIFY2((preview->frameGeometry().center() - caller.frameGeometry().center()).manhattanLength()
                         <= 2,
                     qPrintable(QStringLiteral("%1,%2")
                                    .arg(preview->frameGeometry().center().x())
                                    .arg(preview->frameGeometry().center().y())));
        }
    }
};

PARV_TEST(ClsReportLibraryTest)

#include "tst_reportlibrary.moc"
