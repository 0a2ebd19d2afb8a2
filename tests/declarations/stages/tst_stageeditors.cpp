#include "../tst_stagesfixture.h"

#include "TestRegistry.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/forms/clsToKhaiPro.h"
#include "declarations/forms/frmChonNPLChoTKNhap.h"
#include "declarations/forms/frmHANGMDLISTDetail.h"
#include "declarations/forms/frmToKhaiNhap.h"
#include "declarations/forms/mdThanhLyVersion.h"
#include "declarations/stages/StageEditorWindow.h"
#include "declarations/stages/clsChonToKhaiForm.h"
#include "declarations/stages/frmDieuChinhThue.h"
#include "declarations/stages/frmQuaTrinhDC.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

const QString kOfKey = QStringLiteral("_DToKhaiMDID = ?");
const QString kEnterprise = QStringLiteral("0100100100");

// A registered import declaration (state "D") of `lines` lines, with what the editors read.
qint32 registered(StageSandbox &s, int lines = 2)
{
    Global::state().Key_MADN = Global::state().Key_MADNCurr = kEnterprise;
    Global::state().MaHQ = QStringLiteral("C34C");
    for (const char *table : {"SNUOC", "SDVT", "SDKGH", "SNPL"}) {
        s.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    }
    s.exec(QStringLiteral("INSERT INTO SNUOC (MA_NUOC, TEN_NUOC, HienThi) VALUES ('CN', 'China', -1)"));
    s.exec(QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES ('MET', 'Met')"));
    s.exec(QStringLiteral("INSERT INTO SDKGH (Ma_GH) VALUES ('CIF'), ('FOB')"));
    s.exec(QStringLiteral("DELETE FROM SHAIQUAN"));
    s.exec(QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES ('C34C', 'Chi cuc 34', -1)"));
    // The raw materials of the lines, approved at the office.
    for (const char *code : {"NPL1", "NPL2", "NPL3", "NPL9"}) {
        s.exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, MA_DVT, TrangThai) "
                              "VALUES (?, 'C34C', ?, 'Vai', 'MET', 2)"),
               {kEnterprise, QString::fromLatin1(code)});
    }
    const qint32 key = s.declaration(lines);
    s.exec(
        QStringLiteral("UPDATE DTOKHAIMD SET MA_GH = 'CIF', MA_PTVT = '1', MA_NT = 'USD', TYGIA_VND = 16000, "
                       "TONGTGKB = 100, XUAT_NPL_SP = 'S', PHI_BH = 10, PHI_VC = NULL, PHI_KHAC = 5, "
                       "_MA_PHU_Max = ? WHERE _DToKhaiMDID = ?"),
        {lines, key});
    clsToKhaiPro pro;
    if (!pro.DangKy(key, 123, QDate(2007, 3, 5))) {
        qWarning("registration failed");
    }
    return key;
}

// Opens an editor window modally; `act` runs while it is up and must leave it closable.
template<class Window>
void openEditor(ScriptedDialogs &dialogs, qint32 key, const std::function<void(Window *)> &act,
                const QString &from = QStringLiteral("TK"), std::function<void(const QString &)> tell = {})
{
    dialogs.expectModal(
        [&act](QWidget *w) {
            act(static_cast<Window *>(w));
            return 0;
        },
        QString::fromLatin1(stageEditorSpec(std::is_same_v<Window, frmKiemHoa>    ? StageEditorKind::KiemHoa
                                            : std::is_same_v<Window, frmTinhThue> ? StageEditorKind::TinhThue
                                                                                  : StageEditorKind::XemTon)
                                .windowName));
    Window::open(QStringLiteral("N"), key, from, std::move(tell));
}

// Edits the quantity of the first line as the grid would.
void editFirstQuantity(StageEditorWindow *w, double quantity)
{
    StageEditorController &c = w->controller();
    c.oRsHang->moveFirst();
    c.oRsHang->setValue(QStringLiteral("LUONG"), quantity);
    c.DataChange();
}

} // namespace

// The three editors load a registered declaration, keep pending edits across activations and
// ask before unsaved changes are dropped.
class StageEditorLoadTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }

    void loadsEachEditor_data() { TestDatabase::addKindRows(); }
    void loadsEachEditor()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        const qint32 key = registered(s, 3);
        ScriptedDialogs dialogs;

        openEditor<frmKiemHoa>(dialogs, key, [](frmKiemHoa *w) {
            clsKiemHoaForm &c = *w->objForm;
            QCOMPARE(c.TTTK, QStringLiteral("D"));
            QCOMPARE(c.PhiVTBH, 15.0);
            QCOMPARE(c.strXuatNPLSP, QStringLiteral("N"));
            QCOMPARE(c.HeSoCIFDN, 1.0);
            QCOMPARE(c.oRsHang->recordCount(), 3);
            DataGrid *grid = w->grdHangKB();
            QCOMPARE(grid->columnCount(), 19);
            QCOMPARE(grid->column(6).dataField, QStringLiteral("MA_DVT"));
            QCOMPARE(grid->column(18).dataField, QStringLiteral("MIENTHUE"));
            // Row numbers and names in place of codes.
            QCOMPARE(grid->cellText(2, 0), QStringLiteral("3"));
            QCOMPARE(grid->cellText(0, 4), QStringLiteral("China"));
            QCOMPARE(grid->cellText(0, 6), QStringLiteral("Met"));
            QVERIFY(grid->allowUpdate());
            QVERIFY(!w->button(QStringLiteral("cmdGhi"))->isEnabled());
            QCOMPARE(VnText::text(w->text(QStringLiteral("txtTenDVHQ"))), QStringLiteral("Chi cuc 34"));
            // An import declaration shows one actual date.
            QVERIFY(w->date(QStringLiteral("txtNGAY_THUC_XN"))->isHidden());
            QCOMPARE(VnText::text(w->label(QStringLiteral("lblNgayHoanThanh"))),
                     QStringLiteral("Ngµy thùc N/X:"));
        });
        openEditor<frmTinhThue>(dialogs, key, [](frmTinhThue *w) {
            clsTinhThueForm &c = *w->objForm;
            QCOMPARE(c.PhiVTBH, 15.0);
            QCOMPARE(w->grdHangKB()->columnCount(), 19);
            QCOMPARE(c.oRsHang->recordCount(), 3);
            QCOMPARE(VnText::currentText(w->cmbSDKGH()), QStringLiteral("CIF"));
            // "D" is no state of this editor: a change counts nothing.
            editFirstQuantity(w, 7);
            QVERIFY(!c.isDataChanged);
        });
        openEditor<frmXemTon>(dialogs, key, [](frmXemTon *w) {
            clsXemTonForm &c = *w->objForm;
            QCOMPARE(c.PhiVTBH, 10.0);
            DataGrid *grid = w->grdHangKB();
            QCOMPARE(grid->columnCount(), 19);
            QCOMPARE(grid->column(6).dataField, QStringLiteral("TL_QUYDOI"));
            QCOMPARE(grid->column(7).dataField, QStringLiteral("MA_DVT"));
            QCOMPARE(grid->cellText(1, 7), QStringLiteral("Met"));
        });
        QCOMPARE(dialogs.pending(), 0);
    }

    // The stock figure of each line from the enterprise's engine, by one read of the declaration.
    void stockFigures_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("expected");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            // No dossier and the first engine: every line keeps its quantity.
            QTest::addRow("%s engine 1, never settled", qPrintable(name))
                << kind << 0 << QStringLiteral("100|200|300");
            // The last dossier counts, by raw material only.
            QTest::addRow("%s engine 1", qPrintable(name)) << kind << 1 << QStringLiteral("40|7|300");
            // By raw material and sub-code; a line without a stock row keeps its quantity.
            QTest::addRow("%s engine 2", qPrintable(name)) << kind << 2 << QStringLiteral("11|200|33");
        }
    }
    void stockFigures()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, engine);
        QFETCH(QString, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        const qint32 key = registered(s, 3);
        const QString sub = QString::number(key);
        const QString stock = QStringLiteral("(MA_DV, MA_HQ, SOTK, MA_LH, NAMDK, ");
        if (engine == 1) {
            QVERIFY(
                s.exec(QStringLiteral("INSERT INTO DTLNPLTH ") + stock
                           + QStringLiteral("LAN_TL, MA_NPL, TON) VALUES (?, 'C34C', 123, 'NSX01', 2007, 1, "
                                            "'NPL1', 90), (?, 'C34C', 123, 'NSX01', 2007, 2, 'NPL1', 40), "
                                            "(?, 'C34C', 123, 'NSX01', 2007, 2, 'NPL2', 7), "
                                            "('OTHER', 'C34C', 123, 'NSX01', 2007, 3, 'NPL3', 1)"),
                       {kEnterprise, kEnterprise, kEnterprise}));
        }
        if (engine == 2) {
            QVERIFY(s.exec(QStringLiteral("INSERT INTO SYSPARA (Code, ORIMNumber, LICENSECODE) VALUES "
                                          "('THANH_LY_VER', 2, ?)"),
                           {kEnterprise}));
            QVERIFY(s.exec(
                QStringLiteral("INSERT INTO ENPLNHAP ") + stock
                    + QStringLiteral("MA_NPL, MA_PHU, TON) VALUES (?, 'C34C', 123, 'NSX01', 2007, 'NPL1', "
                                     "?, 11), (?, 'C34C', 123, 'NSX01', 2007, 'NPL2', 'other', 22), "
                                     "(?, 'C34C', 123, 'NSX01', 2007, 'NPL3', ?, 33)"),
                {kEnterprise, QString(sub + QStringLiteral("1")), kEnterprise, kEnterprise,
                 QString(sub + QStringLiteral("3"))}));
        }
        QCOMPARE(GetVersionThanhLy(), short(engine == 2 ? 2 : 0));
        const QString before = s.everything();
        ScriptedDialogs dialogs;
        QString shown;
        openEditor<frmXemTon>(dialogs, key, [&shown](frmXemTon *w) {
            QStringList figures;
            const RecordsetPtr rs = w->objForm->oRsHang->clone();
            for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                figures << QString::number(rs->value(QStringLiteral("TL_QUYDOI")).toDouble());
            }
            shown = figures.join(QLatin1Char('|'));
        });
        QCOMPARE(shown, expected);
        // Shown, not stored.
        QCOMPARE(s.everything(), before);
    }

    // Coming back to the window keeps the lines being edited and whether they are saved.
    void activationKeepsPendingEdits_data() { TestDatabase::addKindRows(); }
    void activationKeepsPendingEdits()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        const qint32 key = registered(s);
        ScriptedDialogs dialogs;
        openEditor<frmKiemHoa>(dialogs, key, [&dialogs](frmKiemHoa *w) {
            clsKiemHoaForm &c = *w->objForm;
            editFirstQuantity(w, 42);
            QVERIFY(c.isDataChanged);
            QVERIFY(w->button(QStringLiteral("cmdGhi"))->isEnabled());
            // A message box over the window, then the window is active again.
            dialogs.expectMessage(QStringLiteral("ch\u00ada nhËp"), MsgResult::Ok);
            Dialogs::messageBox(QStringLiteral("B¹n ch\u00ada nhËp"));
            c.InitForm();
            c.oRsHang->moveFirst();
            QCOMPARE(c.oRsHang->value(QStringLiteral("LUONG")).toDouble(), 42.0);
            QVERIFY(c.isDataChanged);
            QVERIFY(w->button(QStringLiteral("cmdGhi"))->isEnabled());
            dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::No);
        });
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(s.scalar(QStringLiteral("SELECT LUONG FROM DHANGMDKH WHERE STTHANG = 1")).toDouble(), 100.0);
    }

    // A declaration without a number has no stock to show: only the message, no lines.
    void stockViewNeedsANumber_data() { TestDatabase::addKindRows(); }
    void stockViewNeedsANumber()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        const qint32 key = registered(s);
        QVERIFY(s.exec(QStringLiteral("UPDATE DTOKHAIMD SET SOTK = NULL")));
        ScriptedDialogs dialogs;
        bool empty = false;
        dialogs.expectModal(
            [&empty](QWidget *w) {
                auto *form = static_cast<frmXemTon *>(w);
                empty = !form->objForm->oRsHang
                        && VnText::text(form->text(QStringLiteral("txtSoTK"))).isEmpty();
                return 0;
            },
            QStringLiteral("frmXemTon"));
        dialogs.expectMessage(QStringLiteral("khi tê khai ch\u00ada cã sè."), MsgResult::Ok);
        frmXemTon::open(QStringLiteral("N"), key, QStringLiteral("TK"));
        QVERIFY(empty);
        QCOMPARE(dialogs.pending(), 0);
    }

    // A typed code fills the line from the approved catalogue; an unknown one leaves it as typed.
    void codeFillsTheLine_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s approved", qPrintable(name)) << kind << "NPL9"
                                                           << "NPL9|Vai|MET|100|CN";
            QTest::addRow("%s unknown", qPrintable(name)) << kind << "XX"
                                                          << "XX|V¶i lo¹i 1|MET|100|CN";
        }
    }
    void codeFillsTheLine()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, code);
        QFETCH(QString, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        const qint32 key = registered(s);
        ScriptedDialogs dialogs;
        QString line;
        openEditor<frmKiemHoa>(dialogs, key, [&](frmKiemHoa *w) {
            clsKiemHoaForm &c = *w->objForm;
            c.oRsHang->moveFirst();
            c.oRsHang->setValue(QStringLiteral("MA_NPL_SP"), code);
            if (code == QLatin1String("XX")) {
                dialogs.expectMessage(QStringLiteral("M· nµy ch\u00ada khai b¸o"), MsgResult::Ok);
            }
            c.AddOneNPLByMa(code);
            QStringList values;
            for (const char *field : {"MA_NPL_SP", "TEN_HANG", "MA_DVT", "LUONG", "NUOC_XX"}) {
                values << c.oRsHang->value(QString::fromLatin1(field)).toString();
            }
            line = values.join(QLatin1Char('|'));
            c.oRsHang->cancelBatch();
        });
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(line, expected);
    }

    // The Edit command: No changes nothing; Yes opens the Save button and the editing of a
    // taxed declaration and counts every later change.
    void editCommand_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("answer");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s no", qPrintable(name)) << kind << int(MsgResult::No);
            QTest::addRow("%s yes", qPrintable(name)) << kind << int(MsgResult::Yes);
        }
    }
    void editCommand()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, answer);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        const qint32 key = registered(s);
        QVERIFY(s.exec(QStringLiteral("UPDATE DTOKHAIMD SET TTTK = 'S'")));
        ScriptedDialogs dialogs;
        const bool yes = answer == MsgResult::Yes;
        openEditor<frmKiemHoa>(dialogs, key, [&](frmKiemHoa *w) {
            QVERIFY(!w->grdHangKB()->allowUpdate());
            dialogs.expectMessage(QStringLiteral("söa tê kÕt qu¶ kiÓm ho¸"), answer);
            if (yes) {
                dialogs.expectMessage(QStringLiteral("Tê khai ®· chuyÓn sang chÕ ®é söa"), MsgResult::Ok);
            }
            w->button(QStringLiteral("cmdEdit"))->click();
            QCOMPARE(w->button(QStringLiteral("cmdGhi"))->isEnabled(), yes);
            QCOMPARE(w->grdHangKB()->allowUpdate(), yes);
            QCOMPARE(w->date(QStringLiteral("txtNgayThucNhap"))->isReadOnly(), !yes);
            editFirstQuantity(w, 8);
            QCOMPARE(w->objForm->isDataChanged, yes);
            if (yes) {
                dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::No);
            }
        });
        QCOMPARE(dialogs.pending(), 0);
    }

    // The standard question, however the window is closed: Cancel keeps it with its changes, No
    // drops them, Yes saves first; a change the state does not count asks nothing.
    void closeQuestion_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<double>("stored");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s cancel", qPrintable(name))
                << kind << "D" << int(MsgResult::Cancel) << true << true << 100.0;
            QTest::addRow("%s no", qPrintable(name))
                << kind << "D" << int(MsgResult::No) << true << false << 100.0;
            QTest::addRow("%s yes", qPrintable(name))
                << kind << "D" << int(MsgResult::Yes) << true << false << 42.0;
            QTest::addRow("%s taxed", qPrintable(name)) << kind << "S" << 0 << false << false << 100.0;
        }
    }
    void closeQuestion()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, state);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, stays);
        QFETCH(double, stored);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        const qint32 key = registered(s);
        QVERIFY(s.exec(QStringLiteral("UPDATE DTOKHAIMD SET TTTK = ?"), {state}));
        ScriptedDialogs dialogs;
        openEditor<frmKiemHoa>(dialogs, key, [&](frmKiemHoa *w) {
            editFirstQuantity(w, 42);
            if (asked) {
                dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), answer);
            }
            if (answer == MsgResult::Yes) {
                dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
            }
            // The title bar's close, as the close button's.
            w->close();
            QCOMPARE(w->isVisible(), stays);
            if (stays) {
                QVERIFY(w->objForm->isDataChanged);
                dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::No);
            }
        });
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(s.scalar(QStringLiteral("SELECT LUONG FROM DHANGMDKH WHERE STTHANG = 1")).toDouble(),
                 stored);
    }
};

// Saving a stage: the editor's writes and the stage transition stand or fall together.
class StageEditorSaveTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }

    void inspectionSaves_data() { TestDatabase::addKindRows(); }
    void inspectionSaves()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        const qint32 key = registered(s);
        ScriptedDialogs dialogs;
        QStringList told;
        openEditor<frmKiemHoa>(
            dialogs, key,
            [&dialogs](frmKiemHoa *w) {
                clsKiemHoaForm &c = *w->objForm;
                editFirstQuantity(w, 50);
                // A new line without a sub-code, and an empty price kind.
                c.oRsHang->addNew();
                for (const auto &[field, value] : {std::pair{"MA_NPL_SP", QVariant(QStringLiteral("NPL9"))},
                                                   {"TEN_HANG", QStringLiteral("Moi")},
                                                   {"MA_HANGKB", QStringLiteral("5208")},
                                                   {"NUOC_XX", QStringLiteral("CN")},
                                                   {"MA_DVT", QStringLiteral("MET")},
                                                   {"LUONG", 4.0},
                                                   {"DGIA_KB", 2.5},
                                                   {"TS_XNK", 10.0},
                                                   {"MA_DG", QString(QLatin1String(""))}}) {
                    c.oRsHang->setValue(QString::fromLatin1(field), value);
                }
                c.DataChange();
                dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
                QVERIFY(c.SaveKiemHoa());
                QVERIFY(!c.isDataChanged);
                QVERIFY(!w->button(QStringLiteral("cmdGhi"))->isEnabled());
            },
            QStringLiteral("TK"), [&told](const QString &state) { told << state; });
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(told, QStringList{QStringLiteral("K")});
        QCOMPARE(s.scalar(QStringLiteral("SELECT TTTK FROM DTOKHAIMD")).toString(), QStringLiteral("K"));
        const QString sub = QString::number(key);
        QCOMPARE(s.rows(QStringLiteral("DHANGMDKH"),
                        QStringLiteral("STTHANG, MA_NPL_SP, LUONG, MA_DG, SOTK, NAMDK"), kOfKey, {key}),
                 QStringLiteral("1|NPL1|50|D|123|2007\n2|NPL2|200|D|123|2007\n3|NPL9|4|HD|123|2007"));
        const QString newCode
            = s.scalar(QStringLiteral("SELECT MA_PHU FROM DHANGMDKH WHERE MA_NPL_SP = 'NPL9'")).toString();
        QVERIFY2(newCode.startsWith(sub) && newCode != sub + QStringLiteral("1")
                     && newCode != sub + QStringLiteral("2"),
                 qPrintable(newCode));
        // The transition copied the inspected lines onward.
        QCOMPARE(s.rows(QStringLiteral("DHANGMDTH"), QStringLiteral("MA_NPL_SP, LUONG"), kOfKey, {key}),
                 QStringLiteral("NPL1|50\nNPL2|200\nNPL9|4"));
        QCOMPARE(s.scalar(QStringLiteral("SELECT TONGTGKB FROM DTOKHAIMD")).toDouble(),
                 s.scalar(QStringLiteral("SELECT SUM(TRIGIA_KB) FROM DHANGMDKH")).toDouble());
    }

    // A transition that fails undoes the editor's own writes: nothing stored, no "saved", no
    // new state for the declaration window, and the edits still pending.
    void failedTransitionRollsBack_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("editor");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s inspection", qPrintable(name)) << kind << int(StageEditorKind::KiemHoa);
            QTest::addRow("%s tax", qPrintable(name)) << kind << int(StageEditorKind::TinhThue);
        }
    }
    void failedTransitionRollsBack()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, editor);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        const qint32 key = registered(s);
        const bool tax = editor == int(StageEditorKind::TinhThue);
        if (tax) {
            QVERIFY(clsToKhaiPro().KiemHoa(key));
        }
        const QString state = tax ? QStringLiteral("K") : QStringLiteral("D");
        // Both transitions rebuild the tax detail of set 0: without its table they fail.
        QVERIFY(s.exec(QStringLiteral("DROP TABLE DHANGMDDC_CT")));
        const auto snapshot = [&s] {
            QString all;
            for (const char *table : {"DTOKHAIMD", "DHANGMDKH", "DHANGMDTH", "DDIEUCHINH", "DHANGMDDC"}) {
                all += s.rows(QString::fromLatin1(table), QStringLiteral("*")) + QLatin1Char('\n');
            }
            return all;
        };
        const QString before = snapshot();
        ScriptedDialogs dialogs;
        QStringList told;
        const auto act = [&](StageEditorWindow *w) {
            StageEditorController &c = w->controller();
            if (tax) {
                VnText::setText(w->text(QStringLiteral("txtSoCT")), QStringLiteral("TB1"));
                w->date(QStringLiteral("txtNgayTH"))->setDate(QDate(2007, 3, 9));
                c.isPassNotAllowEdit = true; // the Edit command
            }
            editFirstQuantity(w, 77);
            QVERIFY(c.isDataChanged);
            expectErrorWindow(dialogs);
            QVERIFY(!c.Save());
            QVERIFY(c.isDataChanged);
            c.oRsHang->moveFirst();
            QCOMPARE(c.oRsHang->value(QStringLiteral("LUONG")).toDouble(), 77.0);
            QVERIFY(c.oRsHang->hasPendingChanges());
            dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::No);
        };
        const auto tell = [&told](const QString &letter) { told << letter; };
        if (tax) {
            openEditor<frmTinhThue>(
                dialogs, key, [&](frmTinhThue *w) { act(w); }, QStringLiteral("TK"), tell);
        } else {
            openEditor<frmKiemHoa>(
                dialogs, key, [&](frmKiemHoa *w) { act(w); }, QStringLiteral("TK"), tell);
        }
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(told.isEmpty());
        QCOMPARE(snapshot(), before);
        QCOMPARE(s.scalar(QStringLiteral("SELECT TTTK FROM DTOKHAIMD")).toString(), state);
    }
};

// The real windows, offscreen: a registered declaration's inspection opened from the import
// declaration window, a line changed and saved, then its tax after inspection saved.
class StageEditorWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }

    void fromTheDeclarationWindow_data() { TestDatabase::addKindRows(); }
    void fromTheDeclarationWindow()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        const qint32 key = registered(s);
        Global::state().MaHQ = QStringLiteral("C34C");
        ScriptedDialogs dialogs;
        frmToKhaiNhap *declaration = Forms::instance<frmToKhaiNhap>();
        declaration->showForm();
        clsToKhaiNhapForm &dc = declaration->objForm.get();
        dc.key_ToKhaiID = key;
        dc.TTTK = QStringLiteral("D");
        dc.isDataChanged = false;
        dc.SetTTForm();
        QVERIFY(ImportDeclarationLinks::has(QStringLiteral("frmKiemHoa")));

        dialogs.expectModal(
            [&dialogs](QWidget *window) {
                [&] {
                    auto *w = qobject_cast<frmKiemHoa *>(window);
                    DataGrid *grid = w->grdHangKB();
                    // The quantity typed in the grid: the line is recomputed in place.
                    const QModelIndex cell = grid->model()->index(0, 5);
                    grid->setCurrentIndex(cell);
                    QVERIFY(grid->model()->setData(cell, QStringLiteral("60"), Qt::EditRole));
                    QVERIFY(w->objForm->isDataChanged);
                    QVERIFY(w->button(QStringLiteral("cmdGhi"))->isEnabled());
                    dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
                    w->button(QStringLiteral("cmdGhi"))->click();
                    QVERIFY(!w->objForm->isDataChanged);
                    w->grab().save(QDir::temp().filePath(QStringLiteral("stage-kiemhoa.png")));
                    w->button(QStringLiteral("cmdDong"))->click();
                }();
                return 0;
            },
            QStringLiteral("frmKiemHoa"));
        QVERIFY(ImportDeclarationLinks::run(QStringLiteral("frmKiemHoa"), dc));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dc.TTTK, QStringLiteral("K"));
        QCOMPARE(s.scalar(QStringLiteral("SELECT LUONG FROM DHANGMDTH WHERE STTHANG = 1")).toDouble(), 60.0);

        dialogs.expectModal(
            [&dialogs](QWidget *window) {
                [&] {
                    auto *w = qobject_cast<frmTinhThue *>(window);
                    VnText::setText(w->text(QStringLiteral("txtSoCT")), QStringLiteral("TB7"));
                    w->text(QStringLiteral("txtSoCT"))->textEdited(QStringLiteral("TB7"));
                    w->date(QStringLiteral("txtNgayTH"))->setDate(QDate(2007, 3, 9));
                    QVERIFY(w->objForm->isDataChanged);
                    dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
                    w->button(QStringLiteral("cmdGhi"))->click();
                    w->grab().save(QDir::temp().filePath(QStringLiteral("stage-tinhthue.png")));
                }();
                return 0;
            },
            QStringLiteral("frmTinhThue"));
        QVERIFY(ImportDeclarationLinks::run(QStringLiteral("frmTinhThue"), dc));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dc.TTTK, QStringLiteral("S"));
        QCOMPARE(s.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("TTTK, NGAY_TH"), kOfKey, {key})
                     .section(QLatin1Char('|'), 0, 0),
                 QStringLiteral("S"));
        QCOMPARE(s.scalar(QStringLiteral("SELECT SO_CT FROM DDIEUCHINH WHERE LAN_DC = 0")).toString(),
                 QStringLiteral("TB7"));

        // A tax adjustment from the declaration window: history, a new set with the taxed lines, stored.
        Global::state().gsMaHQCurr = QStringLiteral("C34C");
        dialogs.expectModal(
            [](QWidget *window) {
                auto *history = qobject_cast<frmQuaTrinhDC *>(window);
                history->cmdThemDCmoi()->click();
                history->cmDDong()->click();
                return 0;
            },
            QStringLiteral("frmQuaTrinhDC"));
        dialogs.expectModal(
            [&dialogs](QWidget *window) {
                auto *editor = qobject_cast<frmDieuChinhThue *>(window);
                QTest::keyClicks(editor->txtSoCT(), QStringLiteral("QD1"));
                editor->txtNgayHL()->setText(QStringLiteral("01/04/2007"));
                QTest::keyClicks(editor->txtSNAHAN(), QStringLiteral("30"));
                dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
                editor->cmdGhi()->click();
                editor->cmDDong()->click();
                return 0;
            },
            QStringLiteral("frmDieuChinhThue"));
        QVERIFY(ImportDeclarationLinks::run(QStringLiteral("frmQuaTrinhDC"), dc));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dc.TTTK, QStringLiteral("C"));
        QCOMPARE(s.rows(QStringLiteral("DDIEUCHINH"), QStringLiteral("SO_CT, SNAHAN"), QStringLiteral("LAN_DC = 1")),
                 QStringLiteral("QD1|30"));
        QVERIFY(s.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDC WHERE LAN_DC = 1")).toInt() > 0);

        // The history reopened lists the adjustment sets: the new one.
        int sets = 0;
        dialogs.expectModal(
            [&sets](QWidget *window) {
                auto *history = qobject_cast<frmQuaTrinhDC *>(window);
                sets = history->grdDC()->recordset() ? history->grdDC()->recordset()->recordCount() : -1;
                history->cmDDong()->click();
                return 0;
            },
            QStringLiteral("frmQuaTrinhDC"));
        QVERIFY(ImportDeclarationLinks::run(QStringLiteral("frmQuaTrinhDC"), dc));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(sets, 1);
        declaration->hide();
    }

    // The main menu's chooser opens the editors and the history; F12 in the inspection lists the code's lines.
    void fromTheChooser()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        const qint32 key = registered(s);
        QVERIFY(clsChonToKhaiForm::hasOpener(QStringLiteral("K")));
        QVERIFY(clsChonToKhaiForm::hasOpener(QStringLiteral("S")));
        QVERIFY(clsChonToKhaiForm::hasOpener(QStringLiteral("C")));
        ScriptedDialogs dialogs;
        QString from;
        QString listed;
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *w = qobject_cast<frmKiemHoa *>(window);
                from = w->objForm->from;
                dialogs.expectModal(
                    [&listed](QWidget *list) {
                        listed = qobject_cast<frmHANGMDLISTDetail *>(list)->objForm->Key_MA_NPL_SP;
                        return 0;
                    },
                    QStringLiteral("frmHANGMDLISTDetail"));
                w->grdHangKB()->setFocus();
                QTest::keyClick(w->grdHangKB(), Qt::Key_F12);
                w->button(QStringLiteral("cmdDong"))->click();
                return 0;
            },
            QStringLiteral("frmKiemHoa"));
        clsChonToKhaiForm::opener(QStringLiteral("K"))(QStringLiteral("N"), key, QStringLiteral("CHONTK"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(from, QStringLiteral("CHONTK"));
        QCOMPARE(listed, QStringLiteral("NPL1"));
    }

    // The picker's chosen list on an inspection: a line whose code is no longer chosen goes after the
    // question, a newly chosen code becomes a line with the catalogue's columns, a kept line keeps its values.
    void pickerChoiceOnAnInspection()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        const qint32 key = registered(s);
        frmChonNPLChoTKNhap *picker = Forms::instance<frmChonNPLChoTKNhap>();
        picker->objForm->oRsNPLChon = Recordset::open(
            s.connection(), QStringLiteral("SELECT MA_NPL, Ten_NPL, MA_DVT AS Ma_DVT, Ma_HS, TS, VAT, ThuKhac, "
                                           "TEN_NPL_E AS Ten_NPL_E FROM SNPL WHERE MA_NPL IN ('NPL2', 'NPL3') "
                                           "ORDER BY MA_NPL"));
        ScriptedDialogs dialogs;
        QStringList codes;
        double keptQuantity = 0;
        bool changed = false;
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *w = qobject_cast<frmKiemHoa *>(window);
                dialogs.expectMessage(QStringLiteral("NPL1"), MsgResult::Yes);
                w->objForm->NPLSelectedPro();
                const RecordsetPtr lines = w->objForm->oRsHang->clone();
                for (lines->moveFirst(); !lines->eof(); lines->moveNext()) {
                    codes << lines->value(QStringLiteral("MA_NPL_SP")).toString();
                    if (codes.last() == QLatin1String("NPL2")) {
                        keptQuantity = lines->value(QStringLiteral("LUONG")).toDouble();
                    }
                }
                changed = w->objForm->isDataChanged;
                dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::No);
                w->button(QStringLiteral("cmdDong"))->click();
                return 0;
            },
            QStringLiteral("frmKiemHoa"));
        frmKiemHoa::open(QStringLiteral("N"), key, QStringLiteral("TK"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(codes, (QStringList{QStringLiteral("NPL2"), QStringLiteral("NPL3")}));
        QCOMPARE(keptQuantity, 200.0);
        QVERIFY(changed);
        // Nothing was saved.
        QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDKH WHERE MA_NPL_SP = 'NPL3'")).toInt(), 0);
    }
};

PARV_TEST(StageEditorLoadTest)
PARV_TEST(StageEditorSaveTest)
PARV_TEST(StageEditorWindowsTest)

#include "tst_stageeditors.moc"
