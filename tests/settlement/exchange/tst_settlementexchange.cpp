#include "ProgressWatch.h"
#include "TestRegistry.h"
#include "declarations/forms/DeclarationReplies.h"
#include "platform/forms/DateInput.h"
#include "platform/widgets/VnText.h"
#include "platform/xml/XmlDocument.h"
#include "tst_settlementexchangefixture.h"

#include <QPointer>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

namespace {

namespace X = SettlementExchange;
namespace R = DeclarationReplies;
using Request = SettlementExchange::Request;

XmlDocument doc(const QString &xml)
{
    XmlDocument d;
    d.loadXml(xml);
    return d;
}

const X::Members &membersOf(const QString &subject)
{
    return subject == u"number" ? X::dossierMembers() : *X::scheduleMembers(subject);
}

/// Expects one box: none, the error window (text containing `contains` when given after
/// "ERROR "), or a message containing the text.
// The dossier commands the tests run by name.
void (*dossierCommand(const QString &name))(clsThanhLyForm &)
{
    static const QHash<QString, void (*)(clsThanhLyForm &)> commands
        = {{QStringLiteral("DangKy"), X::DangKy},         {QStringLiteral("Huy"), X::Huy},
           {QStringLiteral("KDT_DangKy"), X::KDT_DangKy}, {QStringLiteral("KDT_HuyKB"), X::KDT_HuyKB},
           {QStringLiteral("KDT_XNKB"), X::KDT_XNKB_LPH}, {QStringLiteral("KDT_XNKB_LPH"), X::KDT_XNKB_LPH}};
    return commands.value(name);
}

// The closing line of a declaring walk for the schedules it could not declare.
const QString NotDeclared = QStringLiteral("- Ch\u00ada khai b\u00b8o \u00ae\u00ad\u00eec: ");

void expectBox(ScriptedDialogs &dialogs, const QString &box, QString *report)
{
    if (box.isEmpty()) {
        return;
    }
    if (box.startsWith(u"ERROR")) {
        expectErrorWindow(dialogs, report);
        return;
    }
    dialogs.expectMessage(box, MsgResult::Ok);
}

void checkReport(const QString &box, const QString &report)
{
    if (box.startsWith(u"ERROR ")) {
        QVERIFY2(report.contains(box.mid(6)), qPrintable(report));
    }
}

const QString Waiting = R::waitingText();
const QString Failed = R::failedText();
const QString Done = R::registrationClosingText();
const QString ConfirmSend = QStringLiteral("Y\u00aau c\u00c7u s\u00cf \u00ae\u00ad\u00eec g\u00f6i");

// A control's own enabled flag, whatever its tab shows.
bool on(QWidget *w)
{
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

} // namespace

/// The dossier's exchange members against the customs doubles: the reply handlers of both models,
/// the queue's dispatcher, the commands' walk and guards, the dossier-number buttons and the
/// reply cycle on a clock that does not wait.
class SettlementExchangeTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { frmHoiDeTiepTuc1::cycleCounter() = 0; }

    // One table: customs' reply x model x schedule or number -> stored row and box.
    void replies_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<int>("request");
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("row");
        const int reg = int(Request::Registration);
        const int can = int(Request::Cancellation);
        const int D = int(ExchangeModel::Direct);
        const int K = int(ExchangeModel::Queue);
        const QString errorBox
            = QStringLiteral("Kh¸i b¸o kh«ng thµnh c«ng do lçi sau:\rSai so\r---------------------"
                             "\rMøc lçi: 2");
        const QString unknown = R::unrecognisedText();
        const QString noSxxk = QStringLiteral("<Root><X TRANG_THAI='THANH CONG'/></Root>");
        const auto row = [](const char *name, const char *subject, int request, int model,
                            const QString &reply, const QString &box, const QString &stored) {
            for (const auto &[kindName, kind] : TestDatabase::kinds()) {
                QTest::newRow(qPrintable(kindName + QStringLiteral(": ") + QLatin1String(name)))
                    << kind << QString::fromLatin1(subject) << request << model << reply << box << stored;
            }
        };
        // Schedules start in 0 (register) or 1 with receipt 77 (cancel); queued ones wait.
        row("BK02 registered directly: stored at once, no box", "BK02", reg, D, Replies::accepted(), {},
            QStringLiteral("1|NULL|NULL|NULL"));
        row("BK02 registered with its receipt: the receipt stored with the state", "BK02", reg, D,
            Replies::accepted(QStringLiteral("<DU_LIEU SO_TN=' 4521 ' NAM_TN='2026'/>")), {},
            QStringLiteral("1|4521|NULL|NULL"));
        row("BK02 registered through the queue with its receipt", "BK02", reg, K,
            Replies::accepted(QStringLiteral("<DU_LIEU SO_TN='4522' NAM_TN='2026'/>")), {},
            QStringLiteral("1|4522|No|") + Done);
        row("BK02 with a receipt too long for its column: reported, nothing written", "BK02", reg, D,
            Replies::accepted(QStringLiteral("<DU_LIEU SO_TN='") + QString(51, QLatin1Char('9'))
                              + QStringLiteral("'/>")),
            QStringLiteral("ERROR XuLy_KQ_DangKy_BK02"), QStringLiteral("0|NULL|NULL|NULL"));
        row("BK02 refused directly: the error box, nothing written", "BK02", reg, D,
            Replies::refused(QStringLiteral("Sai so")), errorBox, QStringLiteral("0|NULL|NULL|NULL"));
        row("BK02 refused with an empty description", "BK02", reg, D, Replies::refused(QString()),
            QStringLiteral("lçi sau:\r\r-----"), QStringLiteral("0|NULL|NULL|NULL"));
        row("BK02 'thanh cong' in other case is unrecognised", "BK02", reg, D,
            QStringLiteral("<Root><SXXK TRANG_THAI='Thanh Cong'/></Root>"), unknown,
            QStringLiteral("0|NULL|NULL|NULL"));
        row("BK02 'LOI ' with a blank is unrecognised", "BK02", reg, D,
            QStringLiteral("<Root><SXXK TRANG_THAI='LOI '/></Root>"), unknown,
            QStringLiteral("0|NULL|NULL|NULL"));
        row("BK02 without TRANG_THAI: reported", "BK02", reg, D, QStringLiteral("<Root><SXXK/></Root>"),
            QStringLiteral("ERROR XuLy_KQ_DangKy_BK02"), QStringLiteral("0|NULL|NULL|NULL"));
        row("BK02 LOI without MUC_LOI: reported", "BK02", reg, D,
            QStringLiteral("<Root><SXXK TRANG_THAI='LOI'><DU_LIEU><TT_LOI><MA_LOI/><MO_TA>x</MO_TA></TT_LOI>"
                           "</DU_LIEU></SXXK></Root>"),
            QStringLiteral("ERROR XuLy_KQ_DangKy_BK02"), QStringLiteral("0|NULL|NULL|NULL"));
        row("BK09 cancelled directly: receipt cleared, stored", "BK09", can, D, Replies::accepted(), {},
            QStringLiteral("0|NULL|NULL|NULL"));
        row("BK09 cancel refused: the same error box", "BK09", can, D,
            Replies::refused(QStringLiteral("Sai so")), errorBox, QStringLiteral("1|77|NULL|NULL"));
        row("BK02 registered through the queue", "BK02", reg, K, Replies::accepted(), {},
            QStringLiteral("1|NULL|No|") + Done);
        row("BK02 refused through the queue: waiting ends as a failure", "BK02", reg, K,
            Replies::refused(QStringLiteral("Sai so")), errorBox, QStringLiteral("0|NULL|No|") + Failed);
        row("BK02 unrecognised through the queue: a failure too", "BK02", reg, K,
            QStringLiteral("<Root><SXXK TRANG_THAI=' THANH CONG'/></Root>"), unknown,
            QStringLiteral("0|NULL|No|") + Failed);
        row("BK02 without SXXK through the queue: reported, still waiting", "BK02", reg, K, noSxxk,
            QStringLiteral("ERROR KDT_XuLy_KQ_DangKy_BK02"), QStringLiteral("0|NULL|Yes|NULL"));
        row("BK09 cancelled through the queue", "BK09", can, K, Replies::accepted(), {},
            QStringLiteral("0|NULL|No|") + Done);
        // The dossier starts with number 12 of 2026.
        row("number given directly", "number", reg, D, Replies::number("34", "2027"),
            QStringLiteral("§¨ng ký hå s¬ thanh lý thµnh c«ng!\rS« hå s¬ lµ:34"),
            QStringLiteral("34|2027|NULL|NULL"));
        row("number refused directly", "number", reg, D, Replies::refused(QStringLiteral("Sai so")), errorBox,
            QStringLiteral("12|2026|NULL|NULL"));
        row("number without its year: reported, nothing stored", "number", reg, D,
            Replies::accepted(QStringLiteral("<DU_LIEU SO_HS='34'/>")),
            QStringLiteral("ERROR XuLy_KQ_TL_HOSO_DK"), QStringLiteral("12|2026|NULL|NULL"));
        row("a year that is no number: reported, nothing stored", "number", reg, D,
            Replies::number("34", "abc"), QStringLiteral("ERROR XuLy_KQ_TL_HOSO_DK"),
            QStringLiteral("12|2026|NULL|NULL"));
        row("number taken back directly", "number", can, D, Replies::accepted(),
            QStringLiteral("Huû ®¨ng ký sè hå s¬ thµnh c«ng!"), QStringLiteral("NULL|NULL|NULL|NULL"));
        row("number given through the queue", "number", reg, K, Replies::number("34", "2027"),
            QStringLiteral("S« hå s¬ lµ:34"), QStringLiteral("34|2027|No|Thanh Cong"));
        row("number refused through the queue: waiting ends as a failure", "number", reg, K,
            Replies::refused(QStringLiteral("Sai so")), errorBox, QStringLiteral("12|2026|No|") + Failed);
        row("number unrecognised through the queue", "number", reg, K,
            QStringLiteral("<Root><SXXK TRANG_THAI='OK'/></Root>"), unknown,
            QStringLiteral("12|2026|No|") + Failed);
        row("number reply without SXXK: still waiting", "number", reg, K, noSxxk,
            QStringLiteral("ERROR KDT_XuLy_KQ_TL_HOSO_DK"), QStringLiteral("12|2026|Yes|NULL"));
        row("number taken back through the queue", "number", can, K, Replies::accepted(),
            QStringLiteral("Huû ®¨ng ký sè hå s¬ thµnh c«ng!"), QStringLiteral("NULL|NULL|No|Thanh Cong"));
    }
    void replies()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, subject);
        QFETCH(int, request);
        QFETCH(int, model);
        QFETCH(QString, reply);
        QFETCH(QString, box);
        QFETCH(QString, row);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ExchangeFixture f(db);
        const bool queue = ExchangeModel(model) == ExchangeModel::Queue;
        const QVariant waiting = queue ? QVariant(QStringLiteral("Yes")) : QVariant();
        const QByteArray code = subject.toLatin1();
        if (subject == u"number") {
            f.exec(QStringLiteral("UPDATE DLANTHANHLY SET KDT_WAITING = ? WHERE _DLanThanhLyID = ?"),
                   {waiting, f.key});
        } else {
            f.setSchedule(code.constData(), Request(request) == Request::Cancellation ? 1 : 0, waiting);
            f.exec(QStringLiteral("UPDATE KBTL SET SoTN = '77' WHERE MaBK = ? AND TrangThai = 1"), {subject});
            if (Request(request) == Request::Cancellation) {
                f.exec(QStringLiteral("UPDATE DLANTHANHLY SET _SoTN") + subject
                           + QStringLiteral(" = '77' WHERE _DLanThanhLyID = ?"),
                       {f.key});
            }
        }
        f.open();
        ScriptedDialogs dialogs;
        QString report;
        expectBox(dialogs, box, &report);
        if (subject != u"number") {
            QVERIFY(f.at(code.constData()));
        }
        X::applyReply(f.c(), membersOf(subject), Request(request), ExchangeModel(model), doc(reply));
        QCOMPARE(dialogs.pending(), 0);
        checkReport(box, report);
        QCOMPARE(subject == u"number" ? f.dossier() : f.schedule(code.constData()), row);
        if (subject != u"number") {
            // The dossier's receipt slip reads the same receipt.
            const QString receipt = row.section(QLatin1Char('|'), 1, 1);
            const QVariant slip = f.scalar(QStringLiteral("SELECT _SoTN") + subject
                                               + QStringLiteral(" FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"),
                                           {f.key});
            QCOMPARE(slip.isNull() ? QStringLiteral("NULL") : slip.toString(), receipt);
        }
        if (subject == u"number" && Request(request) == Request::Registration) {
            // The boxes show what is stored.
            const bool given = row.startsWith(u"34");
            QCOMPARE(VnText::text(f.window->txtSO_HS_TL()),
                     given ? QStringLiteral("34") : QStringLiteral("12"));
            QCOMPARE(f.c().SoHS_TL(), given ? QStringLiteral("34") : QStringLiteral("12"));
        }
        // What the program writes into the header itself is stored: no unsaved change to ask about.
        QVERIFY(!f.c().headerChanged());
        QVERIFY(!f.window->cmdGhiThongTinHoSoTL()->isEnabled());
        if (subject == u"number" && f.window->txtNGAY_BD_TL()->isEnabled()) {
            // Nor does the clerk's next save take the program's own write for another workstation's.
            f.window->txtNGAY_BD_TL()->setDate(QDate(2024, 1, 2));
            ScriptedDialogs saving;
            saving.expectMessage(QStringLiteral("\u00a7\u00b7 ghi xong"), MsgResult::Ok);
            f.window->cmdGhiThongTinHoSoTL()->click();
            QCOMPARE(saving.pending(), 0);
        }
    }

    // The queue's answer: Err x TrangThai x function, missing parts -> final or not, row, box.
    void dispatcher_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("root");
        QTest::addColumn<int>("function");
        QTest::addColumn<bool>("final");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("row");
        const QString errBox
            = QStringLiteral("Thùc hiÖn kh«ng thµnh c«ng do lçi sau:\rbad\r---------------------\r"
                             "Møc lçi: HÖ thèng tiÕp nhËn");
        const QString waitingRow = QStringLiteral("0|NULL|Yes|NULL");
        const QString waitingNumber = QStringLiteral("12|2026|Yes|NULL");
        const auto row = [](const char *name, const char *subject, const QString &root, int function,
                            bool final, const QString &box, const QString &stored) {
            for (const auto &[kindName, kind] : TestDatabase::kinds()) {
                QTest::newRow(qPrintable(kindName + QStringLiteral(": ") + QLatin1String(name)))
                    << kind << QString::fromLatin1(subject) << root << function << final << box << stored;
            }
        };
        row("no document", "BK06", QString(), 1, false, {}, waitingRow);
        row("not yet", "BK06", Replies::notYet(), 1, false, {}, waitingRow);
        row("registration answered", "BK06", Replies::answered(Replies::accepted()), 1, true, {},
            QStringLiteral("1|NULL|No|") + Done);
        row("cancellation answered", "BK06", Replies::answered(Replies::accepted()), 2, true, {},
            QStringLiteral("0|NULL|No|") + Done);
        row("function 3: final, nothing applied", "BK06", Replies::answered(Replies::accepted()), 3, true, {},
            waitingRow);
        row("Err yes: the box, waiting ends as a failure", "BK06",
            QStringLiteral("<Root Err='yes' TrangThai='no'>bad</Root>"), 1, true, errBox,
            QStringLiteral("0|NULL|No|") + Failed);
        row("Err yes:system: the box, still waiting", "BK06",
            QStringLiteral("<Root Err='yes:system' TrangThai='no'>bad</Root>"), 1, true, errBox, waitingRow);
        row("Err Yes in capitals: unrecognised", "BK06", QStringLiteral("<Root Err='Yes' TrangThai='yes'/>"),
            1, false, R::unrecognisedText(), waitingRow);
        row("no Err: unrecognised", "BK06", QStringLiteral("<Root TrangThai='yes'/>"), 1, false,
            R::unrecognisedText(), waitingRow);
        row("neither Err nor TrangThai: reported", "BK06", QStringLiteral("<Root/>"), 1, false,
            QStringLiteral("ERROR KDT_XULY_KQ_PHANHOI_BK06"), waitingRow);
        row("Err no without TrangThai: reported", "BK06", QStringLiteral("<Root Err='no'/>"), 1, false,
            QStringLiteral("ERROR KDT_XULY_KQ_PHANHOI_BK06"), waitingRow);
        row("number given", "number", Replies::answered(Replies::number("34", "2027")), 1, true,
            QStringLiteral("S« hå s¬ lµ:34"), QStringLiteral("34|2027|No|Thanh Cong"));
        row("number taken back", "number", Replies::answered(Replies::accepted()), 2, true,
            QStringLiteral("Huû ®¨ng ký sè hå s¬ thµnh c«ng!"), QStringLiteral("NULL|NULL|No|Thanh Cong"));
        row("number, Err yes: waiting ends as a failure", "number",
            QStringLiteral("<Root Err='yes' TrangThai='no'>bad</Root>"), 1, true, errBox,
            QStringLiteral("12|2026|No|") + Failed);
        row("number, Err yes:system: still waiting", "number",
            QStringLiteral("<Root Err='yes:system' TrangThai='no'>bad</Root>"), 1, true, errBox,
            waitingNumber);
        row("number, function 3: still waiting", "number", Replies::answered(Replies::accepted()), 3, true,
            {}, waitingNumber);
    }
    void dispatcher()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, subject);
        QFETCH(QString, root);
        QFETCH(int, function);
        QFETCH(bool, final);
        QFETCH(QString, box);
        QFETCH(QString, row);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ExchangeFixture f(db);
        const bool number = subject == u"number";
        if (number) {
            f.exec(QStringLiteral("UPDATE DLANTHANHLY SET KDT_WAITING = 'Yes' WHERE _DLanThanhLyID = ?"),
                   {f.key});
        } else {
            f.setSchedule("BK06", function == 2 ? 1 : 0, QStringLiteral("Yes"));
        }
        f.open();
        if (!number) {
            QVERIFY(f.at("BK06"));
        }
        ScriptedDialogs dialogs;
        QString report;
        expectBox(dialogs, box, &report);
        const XmlDocument answer
            = doc(CustomsQueueDouble::queueAnswer(root, 12, function, QStringLiteral("REF-1")));
        const bool result
            = X::KDT_XULY_KQ_PHANHOI(f.c(), membersOf(subject), root.isEmpty() ? nullptr : &answer);
        QCOMPARE(dialogs.pending(), 0);
        checkReport(box, report);
        QCOMPARE(result, final);
        QCOMPARE(number ? f.dossier() : f.schedule("BK06"), row);
    }

    // The commands' walk: which rows each takes, in the list's order, codes trimmed, others passed.
    void walk_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("states");
        QTest::addColumn<QString>("told");
        // The closing box: what became of the schedules sent.
        const QString declared = QStringLiteral("K\u00d5t th\u00f3c khai b\u00b8o c\u00b8c b\u00b6ng k\u00aa "
                                                "\u00ae\u00b7 ch\u00e4n:\r- \u00a7\u00b7 khai b\u00b8o: ");
        const QString cancelled = QStringLiteral(
            "K\u00d5t th\u00f3c hu\u00fb khai b\u00b8o c\u00b8c b\u00b6ng k\u00aa \u00ae\u00b7 "
            "ch\u00e4n:\r- \u00a7\u00b7 hu\u00fb khai b\u00b8o: ");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const auto row = [&](const char *command, const QStringList &sent, const char *states,
                                 const QString &told) {
                QTest::newRow(qPrintable(kindName + QStringLiteral(": ") + QLatin1String(command)))
                    << kind << QString::fromLatin1(command) << sent << QString::fromLatin1(states) << told;
            };
            row("DangKy",
                {QStringLiteral("DANG_KY_TL_DSTKN"), QStringLiteral("DANG_KY_TL_NPL_CHUA_TL"),
                 QStringLiteral("DANG_KY_TL_NPL_TX"), QStringLiteral("DANG_KY_TL_NPL_XGC")},
                "BK01=1 BK02=1 BK03=1 BK04=2 BK05=1 BK06=1 BK07=NULL BK08=1 BK09=0 BK10=0",
                declared + QStringLiteral("BK01, BK03, BK05, BK08"));
            row("Huy", {QStringLiteral("HUY_TL_DSTKX"), QStringLiteral("HUY_TL_NPL_NKD")},
                "BK01=0 BK02=0 BK03=0 BK04=2 BK05=0 BK06=0 BK07=NULL BK08=0 BK09=0 BK10=0",
                cancelled + QStringLiteral("BK02, BK06"));
            row("KDT_DangKy",
                {QStringLiteral("DANG_KY_TL_DSTKN 12/1"), QStringLiteral("DANG_KY_TL_NPL_CHUA_TL 12/1"),
                 QStringLiteral("DANG_KY_TL_NPL_XGC 12/1")},
                "BK01=1 BK02=1 BK03=1 BK04=2 BK05=0 BK06=1 BK07=NULL BK08=1 BK09=0 BK10=0",
                declared + QStringLiteral("BK01, BK03, BK08"));
            row("KDT_HuyKB", {QStringLiteral("HUY_TL_DSTKX 9/2"), QStringLiteral("HUY_TL_NPL_NKD 9/2")},
                "BK01=0 BK02=0 BK03=0 BK04=2 BK05=0 BK06=0 BK07=NULL BK08=0 BK09=0 BK10=0",
                cancelled + QStringLiteral("BK02, BK06"));
            row("KDT_XNKB", {}, "BK01=0 BK02=1 BK03=0 BK04=2 BK05=1 BK06=1 BK07=NULL BK08=0 BK09=0 BK10=0",
                QString());
        }
    }
    void walk()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, command);
        QFETCH(QStringList, sent);
        QFETCH(QString, states);
        QFETCH(QString, told);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ExchangeFixture f(db);
        f.setSchedule("BK01", 0);
        f.setSchedule("BK02", 1, QStringLiteral("No"));
        f.setSchedule("BK03", 0);
        f.setSchedule("BK04", 2);
        f.setSchedule("BK05", 0, QStringLiteral("Yes"), 1, QStringLiteral("REF-5"));
        f.setSchedule("BK06", 1, QStringLiteral("yes"));
        f.setSchedule("BK07", 0);
        f.setSchedule("BK08", 0, QStringLiteral("Yes "), -1);
        f.setSchedule("BK09", 0, {}, QVariant());
        f.exec(QStringLiteral("UPDATE KBTL SET TrangThai = NULL WHERE MaBK = 'BK07'"));
        // A code with blanks is its schedule's; a code outside BK01-BK09 is passed over.
        f.exec(QStringLiteral("UPDATE KBTL SET MaBK = 'BK03  ' WHERE MaBK = 'BK03'"));
        f.exec(QStringLiteral(
                   "INSERT INTO KBTL (_DLanThanhLyID, MaBK, IsSelected, TrangThai) VALUES (?, 'BK10', 1, 0)"),
               {f.key});
        for (int i = 0; i < 4; ++i) {
            f.customs.enqueueBusinessReply(Replies::accepted());
            f.queue.enqueueBusinessReply(Replies::answered(Replies::accepted()),
                                         command == u"KDT_HuyKB" ? 2 : 1);
        }
        f.open();
        ScriptedDialogs dialogs;
        clsThanhLyForm &c = f.c();
        if (command == u"KDT_DangKy") {
            dialogs.expectMessage(QStringLiteral("B¹n cã ch¾c ch¾n muèn khai b¸o c¸c b¶ng kª trªn kh«ng?\r"
                                                 "Chän [Yes] §Ó thùc hiÖn\rChän [No] Kh«ng thùc hiªn."),
                                  MsgResult::Yes);
        } else if (command == u"KDT_HuyKB") {
            dialogs.expectMessage(QStringLiteral("muèn huû khai b¸o c¸c b¶ng kª"), MsgResult::Yes);
        }
        if (!told.isEmpty()) {
            dialogs.expectMessage(told, MsgResult::Ok);
        }
        dossierCommand(command)(c);
        QCOMPARE(dialogs.pending(), 0);
        // The closing box says exactly which were done.
        QCOMPARE(told.isEmpty() ? QString() : dialogs.messages().constLast(), told);
        QCOMPARE(command.startsWith(u"KDT") ? f.queueRequests() : f.directRequests(), sent);
        if (command == u"KDT_XNKB") {
            QCOMPARE(f.replyRequests(), 1);
        }
        QStringList stored;
        const RecordsetPtr rs
            = OpenRs(QStringLiteral("SELECT MaBK, TrangThai FROM KBTL WHERE _DLanThanhLyID = ? "
                                    "ORDER BY MaBK"),
                     {f.key});
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            stored << rs->value(0).toString().trimmed() + QLatin1Char('=')
                          + (rs->isNull(QStringLiteral("TrangThai")) ? QStringLiteral("NULL")
                                                                     : rs->value(1).toString());
        }
        QCOMPARE(stored.join(QLatin1Char(' ')), states);
    }

    // The clerk stops while the first schedule is being sent: that send ends and its receipt is
    // stored, the rest are not sent, and the closing box says how many went and which did not.
    void stopBetweenSends_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("command");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const char *command : {"DangKy", "KDT_DangKy"}) {
                QTest::newRow(qPrintable(kindName + QStringLiteral(": ") + QLatin1String(command)))
                    << kind << QString::fromLatin1(command);
            }
        }
    }
    void stopBetweenSends()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, command);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ExchangeFixture f(db);
        const bool queue = command.startsWith(u"KDT");
        for (const char *code : {"BK01", "BK02", "BK03"}) {
            f.setSchedule(code, 0);
        }
        for (int i = 0; i < 3; ++i) {
            const QString accepted
                = Replies::accepted(QStringLiteral("<DU_LIEU SO_TN='%1' NAM_TN='2026'/>").arg(71 + i));
            f.customs.enqueueBusinessReply(accepted);
            f.queue.enqueueBusinessReply(Replies::answered(accepted), 1);
        }
        f.open();
        // "Dõng" pressed once the first message has reached customs, before its answer is back.
        QTimer press;
        QPointer<QProgressDialog> shown;
        QObject::connect(&press, &QTimer::timeout, [&] {
            if (shown && (queue ? f.queueRequests() : f.directRequests()).size() == 1) {
                shown->cancel();
                press.stop();
            }
        });
        ProgressWatch watch([&](QProgressDialog *dialog) {
            shown = dialog;
            press.start(0);
        });
        ScriptedDialogs dialogs;
        if (queue) {
            dialogs.expectMessage(QStringLiteral("muèn khai b\u00b8o c\u00b8c b\u00b6ng k\u00aa"),
                                  MsgResult::Yes);
        }
        const QString told
            = QStringLiteral("K\u00d5t th\u00f3c khai b\u00b8o c\u00b8c b\u00b6ng k\u00aa \u00ae\u00b7 "
                             "ch\u00e4n:\r- \u00a7\u00b7 khai b\u00b8o: BK01\r\u00a7\u00b7 d\u00f5ng: "
                             "\u00ae\u00b7 g\u00f6i 1 b\u00b6ng k\u00aa, 2 b\u00b6ng k\u00aa ch\u00ada "
                             "g\u00f6i: BK02, BK03");
        dialogs.expectMessage(told, MsgResult::Ok);
        dossierCommand(command)(f.c());
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.messages().constLast(), told);
        QCOMPARE((queue ? f.queueRequests() : f.directRequests()).size(), 1);
        QVERIFY(f.schedule("BK01").startsWith(QStringLiteral("1|71|")));
        QCOMPARE(
            f.values(QStringLiteral("SELECT _SoTNBK01 FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {f.key})
                .trimmed(),
            QStringLiteral("71"));
        for (const char *code : {"BK02", "BK03"}) {
            QVERIFY2(f.schedule(code).startsWith(QStringLiteral("0|NULL|")), qPrintable(f.schedule(code)));
        }
    }

    // Ticked rows all in a state the command does not take: the clerk is told so, nothing is sent.
    void tickedRowsInTheWrongState_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<QString>("told");
        const QString declared = QStringLiteral("C¸c b¶ng kª ®· chän ®Òu ®· khai b¸o");
        const QString undeclared = QStringLiteral("C¸c b¶ng kª ®· chän ®Òu ch\u00ada khai b¸o");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const auto row = [&](const char *name, const char *command, int state, const char *waiting,
                                 const QString &told) {
                QTest::newRow(qPrintable(kindName + QStringLiteral(": ") + QLatin1String(name)))
                    << kind << QString::fromLatin1(command) << state << QString::fromLatin1(waiting) << told;
            };
            row("DangKy, declared", "DangKy", 1, "No", declared);
            row("Huy, undeclared", "Huy", 0, "No", undeclared);
            row("KDT_DangKy, waiting", "KDT_DangKy", 0, "Yes", declared + QStringLiteral(" hoÆc"));
            row("KDT_HuyKB, undeclared", "KDT_HuyKB", 0, "No", undeclared + QStringLiteral(" hoÆc"));
            row("KDT_XNKB, not waiting", "KDT_XNKB_LPH", 1, "No",
                QStringLiteral("kh«ng cã b¶ng kª nµo ®ang chê ph¶n håi"));
        }
    }
    void tickedRowsInTheWrongState()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, command);
        QFETCH(int, state);
        QFETCH(QString, waiting);
        QFETCH(QString, told);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ExchangeFixture f(db);
        f.exec(QStringLiteral("UPDATE KBTL SET IsSelected = 0 WHERE _DLanThanhLyID = ?"), {f.key});
        f.setSchedule("BK01", state, waiting);
        f.setSchedule("BK03", state, waiting);
        f.open();
        ScriptedDialogs dialogs;
        if (command.startsWith(u"KDT_") && command != u"KDT_XNKB_LPH") {
            dialogs.expectMessage(QStringLiteral("Chän [Yes] §Ó thùc hiÖn"), MsgResult::Yes);
        }
        dialogs.expectMessage(told, MsgResult::Ok);
        dossierCommand(command)(f.c());
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.customs.messages().size(), 0);
        QCOMPARE(f.queue.messages().size(), 0);
    }

    // A member failing on the third of five ticked rows reports itself; the walk goes on.
    void memberFailsOnTheThirdRow_data() { TestDatabase::addKindRows(); }
    void memberFailsOnTheThirdRow()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ExchangeFixture f(db);
        for (const char *code : {"BK01", "BK02", "BK03", "BK04", "BK05"}) {
            f.setSchedule(code, 0);
        }
        f.customs.enqueueBusinessReply(Replies::accepted());
        f.customs.enqueueBusinessReply(Replies::accepted());
        f.customs.enqueueBusinessReply(QStringLiteral("<Root/>"));
        f.customs.enqueueBusinessReply(Replies::accepted());
        f.customs.enqueueBusinessReply(Replies::accepted());
        f.open();
        ScriptedDialogs dialogs;
        QString report;
        expectErrorWindow(dialogs, &report);
        dialogs.expectMessage(NotDeclared + QStringLiteral("BK03"), MsgResult::Ok);
        X::DangKy(f.c());
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(report.contains(QStringLiteral("Sub:XuLy_KQ_DangKy_BK03()")), qPrintable(report));
        QCOMPARE(f.directRequests().size(), 5);
        for (const char *code : {"BK01", "BK02", "BK04", "BK05"}) {
            QCOMPARE(f.schedule(code), QStringLiteral("1|NULL|NULL|NULL"));
        }
        QCOMPARE(f.schedule("BK03"), QStringLiteral("0|NULL|NULL|NULL"));
    }

    // A schedule another workstation changed meanwhile: the handler's save and the walk's own save both
    // fail and are reported, each under its member; nothing of the refused save is stored.
    void walkSaveFails_data() { TestDatabase::addKindRows(); }
    void walkSaveFails()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ExchangeFixture f(db);
        f.setSchedule("BK01", 0);
        f.customs.enqueueBusinessReply(Replies::accepted());
        f.open();
        f.exec(QStringLiteral("UPDATE KBTL SET TrangThai = 2 WHERE _DLanThanhLyID = ? AND MaBK = 'BK01'"),
               {f.key});
        ScriptedDialogs dialogs;
        // The row changed since the window read it: told as another workstation's change, by the
        // reply's handler and by the walk.
        const QString changedElsewhere = QStringLiteral("m\u00b8y kh\u00b8c s\u00f6a");
        dialogs.expectMessage(changedElsewhere, MsgResult::Ok);
        dialogs.expectMessage(changedElsewhere, MsgResult::Ok);
        X::DangKy(f.c());
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.schedule("BK01"), QStringLiteral("2|NULL|NULL|NULL"));
    }

    // A message that cannot be built is reported and not sent; the row stays, the walk goes on.
    void nothingSentAfterAFailedBuild_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("builder");
        QTest::addColumn<int>("reports");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const auto row = [&](const char *name, const char *mode, const char *button, const char *builder,
                                 int reports) {
                QTest::newRow(qPrintable(kindName + QStringLiteral(": ") + QLatin1String(name)))
                    << kind << QString::fromLatin1(mode) << QString::fromLatin1(button)
                    << QString::fromLatin1(builder) << reports;
            };
            row("schedules, direct", "Mode1", "cmdKhaiBao", "Function:Create_SXXK_BK01_DK()", 2);
            row("schedules, queue", "Mode2", "cmdKhaiBao", "Function:KDT_Create_SXXK_BK01_DK()", 2);
            row("number, direct", "Mode1", "cmDHuySHS", "Function:Create_SXXK_TL_HOSO_HUY()", 1);
            row("number, queue", "Mode2", "cmDHuySHS", "Function:KDT_Create_SXXK_TL_HOSO_HUY()", 1);
        }
    }
    void nothingSentAfterAFailedBuild()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, mode);
        QFETCH(QString, button);
        QFETCH(QString, builder);
        QFETCH(int, reports);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ExchangeFixture f(db);
        f.setSchedule("BK01", 0);
        f.setSchedule("BK02", 0);
        f.open();
        Global::state().gsKDTMode = mode;
        // A character no XML document may hold: the frame cannot be well-formed.
        Global::state().Key_TenDNCurr = QStringLiteral("C«ng ty ") + QChar(1);
        ScriptedDialogs dialogs;
        if (mode == u"Mode2" && button == u"cmdKhaiBao") {
            dialogs.expectMessage(QStringLiteral("muèn khai b¸o"), MsgResult::Yes);
        }
        QStringList shown;
        for (int i = 0; i < reports; ++i) {
            shown.append(QString());
            expectErrorWindow(dialogs, &shown.last());
        }
        if (button == u"cmdKhaiBao") {
            dialogs.expectMessage(NotDeclared + QStringLiteral("BK01, BK02"), MsgResult::Ok);
        }
        f.window->button(button)->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(shown.first().contains(builder), qPrintable(shown.first()));
        QCOMPARE(f.customs.messages().size(), 0);
        QCOMPARE(f.queue.messages().size(), 0);
        QCOMPARE(f.schedule("BK01"), QStringLiteral("0|NULL|NULL|NULL"));
        QCOMPARE(f.dossier(), QStringLiteral("12|2026|NULL|NULL"));
    }

    // The dossier-number buttons: number x waiting; only the exact "Yes" waits.
    void numberButtons_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<QVariant>("waiting");
        QTest::addColumn<bool>("registerOn");
        QTest::addColumn<bool>("cancelOn");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const auto row
                = [&](const char *name, bool numbered, const QVariant &waiting, bool reg, bool can) {
                      QTest::newRow(qPrintable(kindName + QStringLiteral(": ") + QLatin1String(name)))
                          << kind << numbered << waiting << reg << can;
                  };
            row("no number, not waiting", false, QVariant(), true, false);
            row("number, not waiting", true, QStringLiteral("No"), false, true);
            row("no number, waiting", false, QStringLiteral("Yes"), false, false);
            row("number, waiting", true, QStringLiteral("Yes"), false, false);
            row("lower-case yes does not wait", true, QStringLiteral("yes"), false, true);
            row("Yes with a blank does not wait", false, QStringLiteral("Yes "), true, false);
        }
    }
    void numberButtons()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, numbered);
        QFETCH(QVariant, waiting);
        QFETCH(bool, registerOn);
        QFETCH(bool, cancelOn);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ExchangeFixture f(db, numbered);
        f.exec(QStringLiteral("UPDATE DLANTHANHLY SET KDT_WAITING = ? WHERE _DLanThanhLyID = ?"),
               {waiting, f.key});
        for (const char *mode : {"Mode1", "Mode2"}) {
            Global::state().gsKDTMode = QString::fromLatin1(mode);
            frmThanhly *w = f.open();
            QCOMPARE(on(w->button(QStringLiteral("cmDDangKySHS"))), registerOn);
            QCOMPARE(on(w->button(QStringLiteral("cmDHuySHS"))), cancelOn);
            // The other exchange buttons have their members in either model.
            for (const char *button : {"cmdKhaiBao", "cmdHuyKB", "cmdXNKB"}) {
                QVERIFY2(on(w->button(QLatin1String(button))), button);
            }
            w->objForm->SetTTFormV2();
            QCOMPARE(on(w->button(QStringLiteral("cmDDangKySHS"))), registerOn);
            QCOMPARE(on(w->button(QStringLiteral("cmDHuySHS"))), cancelOn);
            Forms::reset();
        }
        // A dossier row that is not found leaves the buttons as the number set them.
        frmThanhly *w = f.open();
        f.exec(QStringLiteral("DELETE FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {f.key});
        w->objForm->SetTTForm();
        QCOMPARE(on(w->button(QStringLiteral("cmDDangKySHS"))), !numbered);
        QCOMPARE(on(w->button(QStringLiteral("cmDHuySHS"))), numbered);
    }

    // The commands' guards, in their order.
    void guards_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<QStringList>("boxes");
        const QString none = QStringLiteral("Ch\u00ada ®¨ng ký sè hå s¬ thanh lý");
        const QString busy = QStringLiteral("§ang chê lÊy kÕt qu¶ ®¨ng ký hoÆc huû sè hå s¬");
        const QString ask = QStringLiteral("Chän [Yes] §Ó thùc hiÖn");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const auto row = [&](const char *name, const char *command, bool numbered, const char *waiting,
                                 const QStringList &boxes) {
                QTest::newRow(qPrintable(kindName + QStringLiteral(": ") + QLatin1String(name)))
                    << kind << QString::fromLatin1(command) << numbered << QString::fromLatin1(waiting)
                    << boxes;
            };
            for (const char *command : {"DangKy", "Huy", "KDT_DangKy", "KDT_HuyKB", "KDT_XNKB_LPH"}) {
                row(command, command, false, "No", {none});
            }
            row("KDT_DangKy answered No", "KDT_DangKy", true, "Yes", {QStringLiteral("No:") + ask});
            row("KDT_DangKy on a waiting dossier asks, then refuses", "KDT_DangKy", true, "Yes", {ask, busy});
            row("KDT_HuyKB on a waiting dossier asks, then refuses", "KDT_HuyKB", true, "Yes", {ask, busy});
            // BK01 unticked, BK02 ticked but declared already: the clerk is told so.
            row("KDT_DangKy on 'yes': not waiting, nothing to take", "KDT_DangKy", true, "yes",
                {ask,
                 QStringLiteral("C¸c b¶ng kª ®· chän ®Òu ®· khai b¸o hoÆc ®ang chê ph¶n håi cña h¶i quan")});
        }
    }
    void guards()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, command);
        QFETCH(bool, numbered);
        QFETCH(QString, waiting);
        QFETCH(QStringList, boxes);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ExchangeFixture f(db, numbered);
        f.exec(QStringLiteral("UPDATE DLANTHANHLY SET KDT_WAITING = ? WHERE _DLanThanhLyID = ?"),
               {waiting, f.key});
        // Ticked rows, except where the walk is to find nothing.
        f.setSchedule("BK01", 0, {}, waiting == u"yes" ? 0 : 1);
        f.setSchedule("BK02", 1);
        f.open();
        ScriptedDialogs dialogs;
        for (const QString &box : boxes) {
            if (box.startsWith(u"No:")) {
                dialogs.expectMessage(box.mid(3), MsgResult::No);
            } else {
                dialogs.expectMessage(box, box.contains(u"[Yes]") ? MsgResult::Yes : MsgResult::Ok);
            }
        }
        clsThanhLyForm &c = f.c();
        dossierCommand(command)(c);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.customs.messages().size(), 0);
        QCOMPARE(f.queue.messages().size(), 0);
        QCOMPARE(f.schedule("BK01"), QStringLiteral("0|NULL|NULL|NULL"));
    }

    // The reply cycle after a queue send, on the test clock.
    void waitLoop_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("waitWindows");
        QTest::addColumn<QString>("row");
        const QString done = QStringLiteral("1|NULL|No|") + Done;
        const QString waiting = QStringLiteral("0|NULL|Yes|") + Waiting;
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const auto row = [&](const char *name, const QStringList &answers, const QStringList &dialogs,
                                 int requests, int windows, const QString &stored) {
                QTest::newRow(qPrintable(kindName + QStringLiteral(": ") + QLatin1String(name)))
                    << kind << answers << dialogs << requests << windows << stored;
            };
            const QString F = QStringLiteral("final");
            const QString N = QStringLiteral("not yet");
            row("final on the first request", {F}, {}, 1, 1, done);
            row("final on the third request", {N, N, F}, {}, 3, 3, done);
            row("three unanswered, then stopped", {N, N, N}, {QStringLiteral("stop")}, 3, 3, waiting);
            row("continued twice, then final", {N, N, N, N, F}, {QStringLiteral("go"), QStringLiteral("go")},
                5, 3, done);
            row("a request that brings nothing", {QStringLiteral("nothing")}, {}, 1, 1, waiting);
        }
    }
    void waitLoop()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, dialogs);
        QFETCH(int, requests);
        QFETCH(int, waitWindows);
        QFETCH(QString, row);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ExchangeFixture f(db);
        f.setSchedule("BK01", 0);
        for (const QString &answer : answers) {
            if (answer == u"nothing") {
                f.queue.answerMalformedNext(CustomsQueueDouble::Step::ReplyRequest);
            } else {
                f.queue.enqueueBusinessReply(
                    answer == u"final" ? Replies::answered(Replies::accepted()) : Replies::notYet(), 1);
            }
        }
        f.open();
        ScriptedDialogs script;
        if (answers.contains(QStringLiteral("nothing"))) {
            script.expectMessage(QStringLiteral("MÉu tr¶ vÒ kh«ng ®óng"), MsgResult::Ok);
        }
        QStringList shown(dialogs.size());
        for (int i = 0; i < dialogs.size(); ++i) {
            script.expectModal(countdown(&shown[i], dialogs.at(i) == u"stop"),
                               QStringLiteral("frmHoiDeTiepTuc1"));
        }
        frmHoiDeTiepTuc1::cycleCounter() = 5;
        QVERIFY(f.at("BK01"));
        X::queueSend(f.c(), *X::scheduleMembers(QStringLiteral("BK01")), Request::Registration);
        QCOMPARE(script.pending(), 0);
        QCOMPARE(f.queueRequests(), QStringList{QStringLiteral("DANG_KY_TL_DSTKN 12/1")});
        QCOMPARE(f.replyRequests(), requests);
        QCOMPARE(f.waitWindows, waitWindows);
        QCOMPARE(f.schedule("BK01"), row);
        QCOMPARE(frmHoiDeTiepTuc1::cycleCounter(), qint16(0));
        if (!dialogs.isEmpty()) {
            QVERIFY2(
                shown.first().startsWith(VnText::toScreen(QStringLiteral("HÖ thèng cña H¶i quan ®· nhËn"))),
                qPrintable(shown.first()));
        }
        if (dialogs.size() > 1) {
            QVERIFY2(shown.at(1).endsWith(QStringLiteral("\nBK01")), qPrintable(shown.at(1)));
        }
        // Every request asked by the one reference stored on the row.
        QString reference;
        for (const QueueMessage &m : f.queue.messages()) {
            QVERIFY(reference.isEmpty() || m.reference == reference);
            reference = m.reference;
        }
        QCOMPARE(f.values(QStringLiteral(
                              "SELECT KDT_REFERENCES FROM KBTL WHERE _DLanThanhLyID = ? AND MaBK = 'BK01'"),
                          {f.key}),
                 reference);
    }

    // Sends that bring nothing back change nothing: no handler, no waiting, the buttons as they were.
    void sendsThatBringNothing_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const auto row = [&](const char *name, const char *mode, const char *button, const QString &box) {
                QTest::newRow(qPrintable(kindName + QStringLiteral(": ") + QLatin1String(name)))
                    << kind << QString::fromLatin1(mode) << QString::fromLatin1(button) << box;
            };
            row("number: the send declined", "Mode2", "cmDDangKySHS", QStringLiteral("No:") + ConfirmSend);
            row("number: a direct reply that is no XML", "Mode1", "cmDDangKySHS",
                QStringLiteral("M©u tr¶ vÒ kh«ng ®óng"));
            row("schedule: the queue refuses the send", "Mode2", "cmdKhaiBao",
                QStringLiteral("Thùc hiÖn kh«ng thµnh c«ng do lçi sau:"));
            row("schedule: a direct reply that is no XML", "Mode1", "cmdKhaiBao",
                QStringLiteral("M©u tr¶ vÒ kh«ng ®óng"));
        }
    }
    void sendsThatBringNothing()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, mode);
        QFETCH(QString, button);
        QFETCH(QString, box);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        const bool number = button == u"cmDDangKySHS";
        ExchangeFixture f(db, !number);
        f.setSchedule("BK01", 0);
        Global::state().gsKDTMode = mode;
        frmThanhly *w = f.open();
        ScriptedDialogs dialogs;
        if (!number && mode == u"Mode2") {
            dialogs.expectMessage(QStringLiteral("muèn khai b¸o"), MsgResult::Yes);
            f.queue.refuseNext(CustomsQueueDouble::Step::Send, QStringLiteral("yes"), QStringLiteral("bad"));
        }
        if (mode == u"Mode1") {
            f.customs.enqueueBusinessReply(QStringLiteral("<Root><SXXK"));
        }
        if (box.startsWith(u"No:")) {
            dialogs.expectMessage(box.mid(3), MsgResult::No);
        } else {
            dialogs.expectMessage(box, MsgResult::Ok);
        }
        if (!number) {
            dialogs.expectMessage(NotDeclared + QStringLiteral("BK01"), MsgResult::Ok);
        }
        w->button(button)->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.replyRequests(), 0);
        QCOMPARE(f.schedule("BK01"), QStringLiteral("0|NULL|NULL|NULL"));
        QCOMPARE(f.dossier(),
                 number ? QStringLiteral("NULL|NULL|NULL|NULL") : QStringLiteral("12|2026|NULL|NULL"));
        QCOMPARE(on(w->button(QStringLiteral("cmDDangKySHS"))), number);
        QCOMPARE(on(w->button(QStringLiteral("cmDHuySHS"))), !number);
    }

    // A dossier number requested through the queue and left waiting survives closing the window:
    // reopened, both number buttons stay off, and the reply button fetches the number.
    void waitingNumberSurvivesARestart_data() { TestDatabase::addKindRows(); }
    void waitingNumberSurvivesARestart()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ExchangeFixture f(db, false);
        Global::state().gsKDTMode = QStringLiteral("Mode2");
        frmThanhly *w = f.open();
        ScriptedDialogs dialogs;
        QString text;
        dialogs.expectMessage(ConfirmSend, MsgResult::Yes);
        dialogs.expectModal(countdown(&text, true), QStringLiteral("frmHoiDeTiepTuc1"));
        w->button(QStringLiteral("cmDDangKySHS"))->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.queueRequests(), QStringList{QStringLiteral("DANG_KY_TL_HO_SO 12/1")});
        QCOMPARE(f.replyRequests(), 3);
        QCOMPARE(f.dossier(), QStringLiteral("NULL|NULL|Yes|") + Waiting);
        QVERIFY(!on(w->button(QStringLiteral("cmDDangKySHS"))));
        QVERIFY(!on(w->button(QStringLiteral("cmDHuySHS"))));

        Forms::reset();
        w = f.open();
        QVERIFY(!on(w->button(QStringLiteral("cmDDangKySHS"))));
        QVERIFY(!on(w->button(QStringLiteral("cmDHuySHS"))));
        f.queue.enqueueBusinessReply(Replies::answered(Replies::number("88", "2026")), 1);
        dialogs.expectMessage(QStringLiteral("§¨ng ký hå s¬ thanh lý thµnh c«ng!\rS« hå s¬ lµ:88"),
                              MsgResult::Ok);
        w->button(QStringLiteral("cmdXNKB"))->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.dossier(), QStringLiteral("88|2026|No|Thanh Cong"));
        QCOMPARE(VnText::text(w->txtSO_HS_TL()), QStringLiteral("88"));
        QCOMPARE(VnText::text(w->txtNAM_TL()), QStringLiteral("2026"));
        QVERIFY(!on(w->button(QStringLiteral("cmDDangKySHS"))));
        QVERIFY(on(w->button(QStringLiteral("cmDHuySHS"))));
        // The same reference was asked after the restart.
        const QList<QueueMessage> messages = f.queue.messages();
        QCOMPARE(messages.last().reference, messages.first().reference);

        // Given back through the queue, as type 12 with function 2.
        f.queue.enqueueBusinessReply(Replies::answered(Replies::accepted()), 2);
        dialogs.expectMessage(ConfirmSend, MsgResult::Yes);
        dialogs.expectMessage(QStringLiteral("Huû ®¨ng ký sè hå s¬ thµnh c«ng!"), MsgResult::Ok);
        w->button(QStringLiteral("cmDHuySHS"))->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(f.queueRequests().last(), QStringLiteral("HUY_TL_HO_SO 12/2"));
        QCOMPARE(f.dossier(), QStringLiteral("NULL|NULL|No|Thanh Cong"));
        QVERIFY(VnText::text(w->txtSO_HS_TL()).isEmpty());
        QVERIFY(on(w->button(QStringLiteral("cmDDangKySHS"))));
        QVERIFY(!on(w->button(QStringLiteral("cmDHuySHS"))));
    }
};

PARV_TEST(SettlementExchangeTest)
#include "tst_settlementexchange.moc"
