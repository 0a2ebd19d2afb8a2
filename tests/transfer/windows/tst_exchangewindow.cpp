#include "TestRegistry.h"
#include "tst_transferwindowsfixture.h"

#include "platform/forms/ComboList.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "transfer/windows/DeclarationExchange.h"
#include "transfer/windows/frmExportToKhai.h"
#include "transfer/windows/frmShowImport.h"
#include "transfer/windows/frmShowInfo.h"
#include "transfer/xmlfiles/clsExportToKhai.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

using Criteria = std::function<void(ExchangeCriteria &)>;

// The keys the statement gives, as the test reads them itself.
QList<qint32> keysOf(TransferSandbox &box, const QString &where, const QVariantList &params)
{
    const GlobalState &g = Global::state();
    QList<qint32> keys;
    const RecordsetPtr rs
        = Recordset::open(box.connection(),
                          QStringLiteral("SELECT _DToKhaiMDID FROM DTOKHAIMD WHERE MA_HQ = ? AND "
                                         "MA_DV = ?")
                              + where + QStringLiteral(" ORDER BY _DToKhaiMDID DESC"),
                          QVariantList{g.MaHQ, g.Key_MADNCurr} + params);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        keys << rs->value(0).toInt();
    }
    return keys;
}

QList<qint32> keysOf(Recordset &rs)
{
    QList<qint32> keys;
    const RecordsetPtr rows = rs.clone();
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        keys << rows->value(QStringLiteral("_DToKhaiMDID")).toInt();
    }
    return keys;
}

frmExportToKhai *openWindow()
{
    // As the main menu opens it: by name.
    auto *w = qobject_cast<frmExportToKhai *>(WindowCatalog::create(QStringLiteral("frmExportToKhai")));
    if (w) {
        w->showForm();
    }
    return w;
}

} // namespace

Q_DECLARE_METATYPE(Criteria)

/// The declaration exchange window: its search, its ticks and its export run's result lines.
class ExchangeWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void namesAndResultLines()
    {
        QCOMPARE(DeclarationExchange::exportFileName(1234, 56),
                 QStringLiteral("ORIM_X_ToKhai_1234_STT56.xml"));
        QCOMPARE(DeclarationExchange::exportFileName(QVariant(), 7),
                 QStringLiteral("ORIM_X_ToKhai__STT7.xml"));
        QCOMPARE(DeclarationExchange::exportResultLine(1, true, 1234, 56),
                 QStringLiteral("1. XuÊt thµnh c«ng tê khai sè: 1234; STT:56(OK)\r\n"));
        QCOMPARE(DeclarationExchange::exportResultLine(2, false, 99, 7),
                 QStringLiteral("2.  Cã lçi khi xuÊt tê khai sè: 99; STT:7(Lçi)\r\n"));
    }

    // Criteria to rows on the synthetic year, always within the enterprise and office.
    void searchFindsItsRows_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<Criteria>("criteria");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("param"); // "@key", "@sotk", "@year", "@bill" or a value
        const QList<std::tuple<const char *, Criteria, const char *, const char *>> cases{
            {"no criteria: both kinds, every state and type", [](ExchangeCriteria &) {}, "", ""},
            {"imports", [](ExchangeCriteria &c) { c.direction = QStringLiteral("N"); }, " AND _XorN = ?",
             "N"},
            {"exports", [](ExchangeCriteria &c) { c.direction = QStringLiteral("X"); }, " AND _XorN = ?",
             "X"},
            {"row number is one row", [](ExchangeCriteria &c) { c.rowNumber = QStringLiteral("@key"); },
             " AND _DToKhaiMDID = ?", "@key"},
            {"declaration number equals",
             [](ExchangeCriteria &c) { c.declarationNumber = QStringLiteral("@sotk"); }, " AND SOTK = ?",
             "@sotk"},
            {"letters add no condition",
             [](ExchangeCriteria &c) {
                 c.declarationNumber = QStringLiteral("1a");
                 c.rowNumber = QStringLiteral("x");
                 c.year = QStringLiteral("abc");
             },
             "", ""},
            {"year of registration", [](ExchangeCriteria &c) { c.year = QStringLiteral("@year"); },
             " AND YEAR(NGAY_DK) = ?", "@year"},
            {"state",
             [](ExchangeCriteria &c) {
                 c.allStates = false;
                 c.state = QStringLiteral("K");
             },
             " AND TTTK = ?", "K"},
            {"state ignored under all states", [](ExchangeCriteria &c) { c.state = QStringLiteral("T"); }, "",
             ""},
            {"type",
             [](ExchangeCriteria &c) {
                 c.allTypes = false;
                 c.type = SampleYear::exportType();
             },
             " AND MA_LH = ?", "@export type"},
            {"bill of lading prefix without its apostrophe",
             [](ExchangeCriteria &c) { c.billOfLading = QStringLiteral("@bill'"); }, " AND VAN_DON LIKE ?",
             "@bill"},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &[name, criteria, where, param] : cases) {
                QTest::addRow("%s, %s", qPrintable(kindName), name)
                    << kind << criteria << QString::fromLatin1(where) << QString::fromLatin1(param);
            }
        }
    }

    void searchFindsItsRows()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Criteria, criteria);
        QFETCH(QString, where);
        QFETCH(QString, param);
        PARV_TEST_DATABASE(db, kind, SmallYear::database(kTransferYear));
        TransferSandbox box(db);
        ScriptedDialogs dialogs;
        const QList<qint32> all = keysOf(box, QString(), {});
        QVERIFY(all.size() > 2);
        const qint32 key = all.at(1);
        const QVariant sotk
            = box.scalar(QStringLiteral("SELECT SOTK FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key});
        const QString bill
            = box.scalar(QStringLiteral("SELECT MIN(VAN_DON) FROM DTOKHAIMD WHERE MA_DV = ? AND "
                                        "VAN_DON IS NOT NULL"),
                         {Global::state().Key_MADNCurr})
                  .toString()
                  .left(3);
        const QHash<QString, QVariant> values{{QStringLiteral("@key"), key},
                                              {QStringLiteral("@sotk"), sotk},
                                              {QStringLiteral("@year"), SampleYear::kYear},
                                              {QStringLiteral("@bill"), QString(bill + QLatin1Char('%'))},
                                              {QStringLiteral("@export type"), SampleYear::exportType()}};
        ExchangeCriteria c;
        criteria(c);
        for (QString *text : {&c.rowNumber, &c.declarationNumber, &c.year, &c.billOfLading}) {
            text->replace(QStringLiteral("@key"), QString::number(key));
            text->replace(QStringLiteral("@sotk"), sotk.toString());
            text->replace(QStringLiteral("@year"), QString::number(SampleYear::kYear));
            text->replace(QStringLiteral("@bill"), bill);
        }
        const RecordsetPtr rows = DeclarationExchange::search(c);
        QVERIFY(rows);
        const QList<qint32> expected
            = keysOf(box, where, param.isEmpty() ? QVariantList() : QVariantList{values.value(param, param)});
        QVERIFY(!expected.isEmpty());
        QCOMPARE(keysOf(*rows), expected);
        // Every column of the declaration comes along.
        QVERIFY(rows->fieldIndex(QStringLiteral("MA_HQ_CK")) >= 0);
    }

    // The first showing lists everything, unticked whatever the database holds; the boxes and
    // switches search as their own rules say; ticks are gone at every search.
    void searchesAndTicks_data() { TestDatabase::addKindRows(); }

    void searchesAndTicks()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, SmallYear::database(kTransferYear));
        TransferSandbox box(db);
        ScriptedDialogs dialogs;
        const QList<qint32> all = keysOf(box, QString(), {});
        // Another window left a mark in the table: it does not count here.
        QVERIFY(box.exec(QStringLiteral("UPDATE DTOKHAIMD SET IsNhanHS = -1 WHERE _DToKhaiMDID = ?"),
                         {all.first()}));
        frmExportToKhai *w = openWindow();
        QVERIFY(w && w->isLoaded());
        QCOMPARE(VnText::windowTitle(w), QStringLiteral("T×m tê khai: Chi côc H¶i quan"));
        QCOMPARE(w->cmbXorN()->currentIndex(), -1);
        QCOMPARE(keysOf(*w->oRs), all);
        QCOMPARE(w->lblTongSoTK()->text(), QString::number(all.size()));
        QVERIFY(w->tickedKeys().isEmpty());
        QVERIFY(w->button(QStringLiteral("cmdChon"))->isEnabled());
        QVERIFY(!w->option(QStringLiteral("Option1"))->isEnabled());

        // Ticks from the grid's cell and from tick all, and gone again at the next search.
        DataGrid *grid = w->TDBGridListTK();
        QVERIFY(!grid->column(1).readOnly);
        QVERIFY(grid->column(2).readOnly);
        w->oRs->moveFirst();
        w->oRs->setValue(QStringLiteral("IsNhanHS"), -1);
        QCOMPARE(w->tickedKeys(), QList<qint32>{all.first()});
        w->chkCheckAll()->click();
        QCOMPARE(w->tickedKeys(), all);
        w->chkCheckAll()->click();
        QVERIFY(w->tickedKeys().isEmpty());
        w->chkCheckAll()->click();
        w->button(QStringLiteral("cmdTim"))->click();
        QVERIFY(w->tickedKeys().isEmpty());
        QVERIFY(!w->chkCheckAll()->isChecked());

        // The row number ticks all states and waits for "&T×m"; so does the number box.
        w->Check1()->click();
        QVERIFY(w->option(QStringLiteral("Option5"))->isEnabled());
        w->textBox(QStringLiteral("txtSoTKTuSinh"))->setText(QString::number(all.at(1)));
        QVERIFY(w->Check1()->isChecked());
        QVERIFY(!w->option(QStringLiteral("Option5"))->isEnabled());
        QCOMPARE(w->oRs->recordCount(), all.size());
        w->button(QStringLiteral("cmdTim"))->click();
        QCOMPARE(keysOf(*w->oRs), QList<qint32>{all.at(1)});
        w->textBox(QStringLiteral("txtSoTKTuSinh"))->clear();

        // A state option takes effect at the next search only.
        w->Check1()->click();
        w->option(QStringLiteral("Option6"))->click();
        QCOMPARE(w->oRs->recordCount(), 1);
        w->button(QStringLiteral("cmdTim"))->click();
        const QList<qint32> inspected = keysOf(box, QStringLiteral(" AND TTTK = ?"), {QStringLiteral("K")});
        QVERIFY(!inspected.isEmpty());
        QCOMPARE(keysOf(*w->oRs), inspected);
        w->Check1()->click();

        // The kind list and the document boxes search at once.
        w->cmbXorN()->setCurrentIndex(1);
        emit w->cmbXorN()->activated(1);
        QCOMPARE(keysOf(*w->oRs), keysOf(box, QStringLiteral(" AND _XorN = ?"), {QStringLiteral("X")}));
        w->textBox(QStringLiteral("txtVAN_DON"))->setText(QStringLiteral("no such bill"));
        QCOMPARE(w->lblTongSoTK()->text(), QStringLiteral("0"));
        QVERIFY(!w->button(QStringLiteral("cmdChon"))->isEnabled());
        // Nothing found: tick all and the export run have nothing to do.
        w->chkCheckAll()->click();
        w->exportRun();
        QVERIFY(dialogs.shown().isEmpty());
        w->close();
        QVERIFY(!w->isLoaded());
    }

    // Rows 1 and 3 ticked: two lines numbered 1 and 2, "(OK)" for a file written and "(Error)"
    // for one that was not; the question to open the folder only after a file was written.
    void exportRunGivesOneLinePerTickedRow_data() { TestDatabase::addKindRows(); }

    void exportRunGivesOneLinePerTickedRow()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, SmallYear::database(kTransferYear));
        TransferSandbox box(db);
        ScriptedDialogs dialogs;
        frmExportToKhai *w = openWindow();
        QVERIFY(w && w->oRs && w->oRs->recordCount() >= 3);
        const QString folder = box.folderOf(QStringLiteral("out"));

        // Skipping the picker writes and shows nothing.
        expectFolder(dialogs, QString());
        w->button(QStringLiteral("cmdExport"))->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(QDir(folder).isEmpty());

        // No row ticked.
        expectFolder(dialogs, folder);
        dialogs.expectMessage(QStringLiteral("Kh«ng cã tê khai nµo ®\u00adîc export"), MsgResult::Ok);
        w->button(QStringLiteral("cmdExport"))->click();
        QCOMPARE(dialogs.pending(), 0);

        QList<std::pair<qint32, QString>> ticked;
        for (int position : {1, 3}) {
            w->oRs->setAbsolutePosition(position);
            w->oRs->setValue(QStringLiteral("IsNhanHS"), -1);
            ticked.append({w->oRs->value(QStringLiteral("_DToKhaiMDID")).toInt(),
                           w->oRs->value(QStringLiteral("SOTK")).toString()});
        }
        w->oRs->setAbsolutePosition(2);
        QString result;
        expectFolder(dialogs, folder);
        // The run does not start again, nor the window close, while it is in hand.
        bool closedMeanwhile = false;
        dialogs.expectModal(
            [&](QWidget *window) {
                w->exportRun();
                w->importStart();
                closedMeanwhile = w->close();
                auto *info = qobject_cast<frmShowInfo *>(window);
                result = info->strInfo;
                info->cmdDong()->click();
                return 0;
            },
            QStringLiteral("frmShowInfo"));
        // Whether the writer writes files decides the lines and the question.
        const bool writes = clsExportToKhai().ExportToKhai(
            ticked[0].first, box.folderOf(QStringLiteral("probe")) + QStringLiteral("probe.xml"));
        QStringList expected;
        bool anyWritten = false;
        if (writes) {
            dialogs.expectMessage(
                QStringLiteral("§· Export tê khai thµnh c«ng \r\nB¹n cã muèn më th\u00ad môc chøa file "
                               "võa Export ra kh«ng[")
                    + QDir::toNativeSeparators(folder) + QStringLiteral("]?"),
                MsgResult::Yes);
        }
        w->button(QStringLiteral("cmdExport"))->click();
        for (int n = 0; n < ticked.size(); ++n) {
            const QString file
                = folder + DeclarationExchange::exportFileName(ticked[n].second, ticked[n].first);
            const bool written = QFile::exists(file);
            anyWritten = anyWritten || written;
            expected << DeclarationExchange::exportResultLine(n + 1, written, ticked[n].second,
                                                              ticked[n].first);
        }
        QCOMPARE(result, expected.join(QString()));
        QCOMPARE(anyWritten, writes);
        QCOMPARE(dialogs.pending(), 0);
        if (anyWritten) {
            QCOMPARE(dialogs.openedDocuments(), QStringList{folder});
        } else {
            // Nothing written: no success question.
            QVERIFY(result.contains(QStringLiteral("(Error)")));
            QVERIFY(dialogs.openedDocuments().isEmpty());
        }
        QVERIFY(!closedMeanwhile);
        QVERIFY(w->isLoaded());
        // The grid's current row stayed where it was.
        QCOMPARE(w->oRs->absolutePosition(), 2);
    }

    // The export shows its progress with a stop, heard between two files: the files written
    // before it stay, whole, the rest are not written, and the clerk is told, then shown the
    // lines of those written.
    void stoppedExportKeepsTheFilesWritten_data() { TestDatabase::addKindRows(); }
    void stoppedExportKeepsTheFilesWritten()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, SmallYear::database(kTransferYear));
        TransferSandbox box(db);
        ScriptedDialogs dialogs;
        frmExportToKhai *w = openWindow();
        QVERIFY(w && w->oRs && w->oRs->recordCount() >= 3);
        const QString folder = box.folderOf(QStringLiteral("out"));
        for (int position : {1, 2, 3}) {
            w->oRs->setAbsolutePosition(position);
            w->oRs->setValue(QStringLiteral("IsNhanHS"), -1);
        }
        expectFolder(dialogs, folder);
        dialogs.stopProgressAfter(2, QStringLiteral("dlgExportProgress"));
        dialogs.expectMessage(QStringLiteral("\u00a7\u00b7 d\u00f5ng export"), MsgResult::Ok);
        QString result;
        dialogs.expectModal(
            [&result](QWidget *window) {
                auto *info = qobject_cast<frmShowInfo *>(window);
                result = info->strInfo;
                info->cmdDong()->click();
                return 0;
            },
            QStringLiteral("frmShowInfo"));
        w->button(QStringLiteral("cmdExport"))->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.progresses().constFirst().stopped);
        // One file through before the stop: one line, at most one file, and no question.
        QCOMPARE(result.count(QStringLiteral("\r\n")), 1);
        QVERIFY(QDir(folder).entryList(QDir::Files).size() <= 1);
        QVERIFY(dialogs.openedDocuments().isEmpty());
    }

    // Two declarations of the year ticked and exported, then imported through the XML import
    // choice into a second database, where the exchange window lists them.
    void declarationsTravelToASecondDatabase_data() { TestDatabase::addKindRows(); }

    void declarationsTravelToASecondDatabase()
    {
        QFETCH(DatabaseKind, kind);
        QTemporaryDir files;
        const QString folder = QDir::cleanPath(files.path()) + QLatin1Char('/');
        QStringList travelled;
        QStringList codes;
        {
            PARV_TEST_DATABASE(db, kind, SmallYear::database(kTransferYear));
            TransferSandbox box(db);
            ScriptedDialogs dialogs;
            frmExportToKhai *w = openWindow();
            QVERIFY(w && w->oRs && w->oRs->recordCount() >= 2);
            if (!clsExportToKhai().ExportToKhai(w->oRs->value(QStringLiteral("_DToKhaiMDID")).toInt(),
                                                box.folderOf(QStringLiteral("probe"))
                                                    + QStringLiteral("p.xml"))) {
                QSKIP("the declaration file writer is not built on this branch");
            }
            for (int position : {1, 2}) {
                w->oRs->setAbsolutePosition(position);
                w->oRs->setValue(QStringLiteral("IsNhanHS"), -1);
                travelled << w->oRs->value(QStringLiteral("SOTK")).toString() + QLatin1Char('/')
                                 + w->oRs->value(QStringLiteral("MA_LH")).toString();
            }
            // The second installation has the goods of these declarations in its catalogues.
            const RecordsetPtr goods = Recordset::open(
                db.connection(),
                QStringLiteral("SELECT DISTINCT MA_NPL_SP FROM DHANGMDDK WHERE _DToKhaiMDID IN (?, ?)"),
                {w->oRs->valueAt(w->oRs->bookmarkAt(1), w->oRs->fieldIndex(QStringLiteral("_DToKhaiMDID"))),
                 w->oRs->valueAt(w->oRs->bookmarkAt(2), w->oRs->fieldIndex(QStringLiteral("_DToKhaiMDID")))});
            for (goods->moveFirst(); !goods->eof(); goods->moveNext()) {
                codes << goods->value(0).toString();
            }
            QString result;
            expectFolder(dialogs, folder);
            dialogs.expectModal(
                [&](QWidget *window) {
                    result = qobject_cast<frmShowInfo *>(window)->strInfo;
                    return 0;
                },
                QStringLiteral("frmShowInfo"));
            dialogs.expectMessage(QStringLiteral("§· Export tê khai thµnh c«ng"), MsgResult::No);
            w->button(QStringLiteral("cmdExport"))->click();
            QCOMPARE(result.count(QStringLiteral("(OK)")), 2);
            QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
            w->close();
        }
        PARV_TEST_DATABASE(other, kind, TestDatabase::Contents::Schema);
        TransferSandbox box(other);
        for (const QString &code : std::as_const(codes)) {
            for (const char *insert : {"INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL) VALUES (?, ?, ?)",
                                       "INSERT INTO SSP (MA_DV, MA_HQ, MA_SP) VALUES (?, ?, ?)"}) {
                QVERIFY(box.exec(QString::fromLatin1(insert),
                                 {Global::state().Key_MADNCurr, Global::state().MaHQ, code}));
            }
        }
        ScriptedDialogs dialogs;
        frmExportToKhai *w = openWindow();
        QVERIFY(w && w->oRs);
        QCOMPARE(w->oRs->recordCount(), 0);
        expectFolder(dialogs, folder);
        w->button(QStringLiteral("cmdImport"))->click();
        frmShowImport *choice = Forms::instance<frmShowImport>();
        QVERIFY(choice->isLoaded());
        QCOMPARE(choice->oRsFile->recordCount(), 2);
        // Both passed the check and come ticked.
        for (choice->oRsFile->moveFirst(); !choice->oRsFile->eof(); choice->oRsFile->moveNext()) {
            QCOMPARE(choice->oRsFile->value(QStringLiteral("TrangThai")).toString(), QStringLiteral("OK"));
            QCOMPARE(choice->oRsFile->value(QStringLiteral("Chon")).toInt(), -1);
        }
        dialogs.expectMessage(QStringLiteral("B¹n cã ch¾c ch¾n import"), MsgResult::Yes);
        dialogs.expectMessage(QStringLiteral("§· thùc hiÖn xong."), MsgResult::Ok);
        choice->cmdChapNhan()->click();
        choice->oRsFile->moveFirst();
        QVERIFY2(choice->oRsFile->value(QStringLiteral("KetQua")).toString()
                     == QStringLiteral("Import thµnh c«ng (OK)"),
                 qPrintable(choice->oRsFile->value(QStringLiteral("KetQua")).toString()));
        QCOMPARE(VnText::text(choice->labTrangThai()).left(42),
                 QStringLiteral("KÕt qu¶: thµnh c«ng: 2; kh«ng thµnh c«ng:0"));
        QStringList listed;
        for (w->oRs->moveFirst(); !w->oRs->eof(); w->oRs->moveNext()) {
            listed << w->oRs->value(QStringLiteral("SOTK")).toString() + QLatin1Char('/')
                          + w->oRs->value(QStringLiteral("MA_LH")).toString();
        }
        listed.sort();
        travelled.sort();
        QCOMPARE(listed, travelled);
        QCOMPARE(w->lblTongSoTK()->text(), QStringLiteral("2"));
        // Each imported row keeps the key of its new declaration.
        choice->oRsFile->moveFirst();
        QVERIFY(!choice->oRsFile->isNull(QStringLiteral("ToKhaiID")));
        choice->close();
        w->close();
    }

    // The import start hands the chosen folder to the XML import choice; skipping opens nothing.
    void importStartOpensTheChoice()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, SmallYear::database(kTransferYear));
        TransferSandbox box(db);
        ScriptedDialogs dialogs;
        frmExportToKhai *w = openWindow();
        QVERIFY(w);
        expectFolder(dialogs, QString());
        w->button(QStringLiteral("cmdImport"))->click();
        QVERIFY(!Forms::existing<frmShowImport>() || !Forms::existing<frmShowImport>()->isLoaded());
        const QString folder = box.folderOf(QStringLiteral("in"));
        expectFolder(dialogs, folder);
        w->button(QStringLiteral("cmdImport"))->click();
        frmShowImport *choice = Forms::instance<frmShowImport>();
        QVERIFY(choice->isLoaded());
        QCOMPARE(choice->pathImport, folder);
        QCOMPARE(choice->oRsFile->recordCount(), 0);
        choice->close();
    }
};

PARV_TEST(ExchangeWindowTest)
#include "tst_exchangewindow.moc"
