#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "catalogues/GoodsFindBox.h"
#include "catalogues/frmNPLFind.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "declarations/forms/GoodsLineMerge.h"
#include "declarations/forms/frmChonNPLChoTKNhap.h"
#include "declarations/forms/frmChonSPChoTKXuat.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString notOffered = QStringLiteral("(kh«ng cã trong danh môc ®Ó chän)");

/// DN1 at HQ1 logged on; the goods lines of declaration 1 and the raw-material catalogue.
class PickerFixture : public Sandbox
{
public:
    explicit PickerFixture(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        Global::state().Key_MADNCurr = QStringLiteral("DN1");
        Global::state().MaHQ = QStringLiteral("HQ1");
        GoodsPicker::clearOwners();
    }
    ~PickerFixture() { GoodsPicker::clearOwners(); }

    /// A raw material: declared (state 1) and shown unless told otherwise.
    bool material(const QString &code, const QVariant &state = 1, const QVariant &shown = {},
                  const QString &enterprise = QStringLiteral("DN1"))
    {
        return exec(
            QStringLiteral(
                "INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, Ma_DVT, Ma_HS, TS, VAT, ThuKhac, "
                "TEN_NPL_E, TrangThai, IS_HIENTHI) VALUES (?, 'HQ1', ?, ?, 'KG', ?, 5, 10, 1, ?, ?, ?)"),
            {enterprise, code, QString(QStringLiteral("NPL ") + code), QString(QStringLiteral("HS") + code),
             QString(QStringLiteral("Material ") + code), state, shown});
    }
    bool product(const QString &code, bool withNorm)
    {
        return exec(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, Ma_DVT, TrangThai) "
                                   "VALUES ('DN1', 'HQ1', ?, ?, 'CAI', 1)"),
                    {code, QString(QStringLiteral("SP ") + code)})
               && (!withNorm
                   || exec(QStringLiteral("INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_SP, MA_NPL, DM_SD) "
                                          "VALUES ('DN1', 'HQ1', ?, 'A', 1)"),
                           {code}));
    }
    /// Stores goods lines of declaration 1 with these codes; line i has quantity i + 1.
    bool lines(const QStringList &codes)
    {
        for (qsizetype i = 0; i < codes.size(); ++i) {
            if (!exec(QStringLiteral(
                          "INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_NPL_SP, TEN_HANG, LUONG, DGIA_KB) "
                          "VALUES (1, ?, ?, ?, 2.5)"),
                      {codes.at(i), QString(QStringLiteral("Hang ") + codes.at(i)), double(i + 1)})) {
                return false;
            }
        }
        return true;
    }
    /// The goods-line set of declaration 1, as the declaration window holds it.
    static RecordsetPtr lineSet()
    {
        return OpenRs(QStringLiteral("SELECT * FROM DHANGMDDK WHERE _DToKhaiMDID = 1 ORDER BY DHangMDDKID"));
    }
    /// A chosen list of the raw-material picker holding the catalogue rows of these codes, in order.
    static RecordsetPtr chosenList(const QStringList &codes)
    {
        RecordsetPtr chosen = OpenRs(QStringLiteral(
            "SELECT MA_NPL, Ten_NPL, Ma_DVT, Ma_HS, TS, VAT, ThuKhac, Ten_NPL_E FROM SNPL WHERE 1=0"));
        for (const QString &code : codes) {
            chosen->addNew({QStringLiteral("MA_NPL"), QStringLiteral("Ten_NPL"), QStringLiteral("Ma_DVT"),
                            QStringLiteral("Ma_HS"), QStringLiteral("TS"), QStringLiteral("VAT"),
                            QStringLiteral("ThuKhac"), QStringLiteral("Ten_NPL_E")},
                           {code, QString(QStringLiteral("NPL ") + code), QStringLiteral("KG"),
                            QString(QStringLiteral("HS") + code), 5, 10, 1,
                            QString(QStringLiteral("Material ") + code)});
        }
        return chosen;
    }
};

QStringList column(const RecordsetPtr &rows, const QString &field)
{
    QStringList values;
    const RecordsetPtr walk = rows->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        values << walk->value(field).toString();
    }
    return values;
}

QStringList split(const char *codes)
{
    const QString text = QString::fromLatin1(codes);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
}

} // namespace

/// Goods lines brought in line with the picker's choice.
class GoodsLineMergeTest : public QObject
{
    Q_OBJECT

private slots:
    void merge_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("offered"); // the picker's not-chosen list
        QTest::addColumn<int>("answer");          // 0: no question expected
        QTest::addColumn<QString>("named");       // part of the question
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("dataChange");
        const auto row = [](const char *name, const char *lines, const char *chosen, const char *offered,
                            int answer, const QString &named, const char *expected, bool dataChange) {
            QTest::newRow(name) << split(lines) << split(chosen) << split(offered) << answer << named
                                << split(expected) << dataChange;
        };
        row("same choice comes back", "A,B", "A,B", "C", 0, {}, "A,B", true);
        row("new codes after the kept lines, in chosen order", "A,B", "D,B,C", "A", MsgResult::Yes,
            QStringLiteral("- Dßng 1: A - Hang A"), "B,D,C", true);
        row("un-chosen line kept on No, new code still added", "A,B", "B,C", "A", MsgResult::No,
            QStringLiteral("Dßng 1: A"), "A,B,C", true);
        row("empty picker confirmed", "A,B", "", "A,B", MsgResult::Yes,
            QStringLiteral("- Dßng 2: B - Hang B"), "", true);
        row("empty picker refused", "A,B", "", "A,B", MsgResult::No, QStringLiteral("Dßng 1: A"), "A,B",
            false);
        row("declaration without lines", "", "A,B", "C", 0, {}, "A,B", true);
        row("nothing on either side", "", "", "A", 0, {}, "", false);
        row("material on two lines stays on both", "A,A", "A,B", "", 0, {}, "A,A,B", true);
        row("line the picker could not offer is named", "H,A", "A", "B", MsgResult::Yes,
            QStringLiteral("Dßng 1: H - Hang H ") + notOffered, "A", true);
        row("line without a code", ",A", "A", "", MsgResult::Yes, QStringLiteral("Dßng 1: (ch\u00ada cã m·)"),
            "A", true);
    }
    void merge()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, offered);
        QFETCH(int, answer);
        QFETCH(QString, named);
        QFETCH(QStringList, expected);
        QFETCH(bool, dataChange);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PickerFixture fx(db);
        // An empty code stays an empty text in its line.
        QVERIFY(fx.lines(lines));
        const RecordsetPtr set = PickerFixture::lineSet();
        QVERIFY(set);
        set->moveLast();
        const int current = lines.isEmpty() ? 0 : set->bookmark();
        const RecordsetPtr chosenRows = PickerFixture::chosenList(chosen);
        const RecordsetPtr offeredRows = PickerFixture::chosenList(offered);

        ScriptedDialogs dialogs;
        if (answer != 0) {
            dialogs.expectMessage(named, answer);
        }
        const GoodsMergeResult result
            = mergeChosenGoods(*set, *chosenRows, GoodsMergeColumns::rawMaterials(), offeredRows.get());
        QCOMPARE(dialogs.pending(), 0);
        if (answer != 0) {
            // The standard delete question: Yes deletes, No keeps.
            QVERIFY(dialogs.messages().constFirst().contains(QStringLiteral("Chän [Yes] §Ó xo¸")));
            QCOMPARE(dialogs.shown().constFirst().style, MsgStyle::YesNo + MsgStyle::Information);
        }
        QCOMPARE(column(set, QStringLiteral("MA_NPL_SP")), expected);
        QCOMPARE(result.dataChange, dataChange);
        QCOMPARE(result.keptLines, answer == MsgResult::No);
        if (!lines.isEmpty() && set->hasBookmark(current)) {
            QCOMPARE(set->bookmark(), current); // the grid's row did not move
        }

        // Kept lines keep what was entered; new lines carry the catalogue columns and nothing else.
        const RecordsetPtr walk = set->clone();
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            const QString code = walk->value(QStringLiteral("MA_NPL_SP")).toString();
            if (walk->rowStatus() == Recordset::New) {
                QCOMPARE(walk->value(QStringLiteral("TEN_HANG")).toString(), QStringLiteral("NPL ") + code);
                QCOMPARE(walk->value(QStringLiteral("MA_HANGKB")).toString(), QStringLiteral("HS") + code);
                QCOMPARE(walk->value(QStringLiteral("MA_DVT")).toString(), QStringLiteral("KG"));
                QCOMPARE(walk->value(QStringLiteral("TS_XNK")).toDouble(), 5.0);
                QCOMPARE(walk->value(QStringLiteral("TS_VAT")).toDouble(), 10.0);
                QCOMPARE(walk->value(QStringLiteral("TYLE_THUKHAC")).toDouble(), 1.0);
                QCOMPARE(walk->value(QStringLiteral("TEN_HANG_E")).toString(),
                         QStringLiteral("Material ") + code);
                QVERIFY(walk->isNull(QStringLiteral("LUONG")));
            } else {
                QCOMPARE(walk->value(QStringLiteral("TEN_HANG")).toString(), QStringLiteral("Hang ") + code);
                QVERIFY(!walk->isNull(QStringLiteral("LUONG")));
                QCOMPARE(walk->value(QStringLiteral("LUONG")), walk->originalValue(QStringLiteral("LUONG")));
                QCOMPARE(walk->value(QStringLiteral("DGIA_KB")).toDouble(), 2.5);
            }
        }
    }

    void longListIsCut()
    {
        QList<GoodsLineGone> gone;
        for (int i = 1; i <= 23; ++i) {
            gone.append({i, i, QStringLiteral("M%1").arg(i), {}, false});
        }
        const QString text = goodsMergeQuestion(gone);
        QVERIFY(text.contains(QStringLiteral("- Dßng 20: M20")));
        QVERIFY(!text.contains(QStringLiteral("M21")));
        QVERIFY(text.endsWith(QStringLiteral("- vµ 3 dßng hµng kh¸c")));
    }
};

/// The two goods pickers driven offscreen as the declaration windows open them.
class GoodsPickerTest : public QObject
{
    Q_OBJECT

private slots:
    // A declaration window that is gone is never reached by a picker opened later: its
    // controller's registrations go with it, another owner's stay.
    void ownerGoneIsNotReached()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PickerFixture fx(db);
        QVERIFY(fx.lines({}));
        int goneAsked = 0;
        int stayingAsked = 0;
        const int gone = 0;
        const int staying = 0;
        GoodsPicker::setOwner(GoodsOwnerSlot::ImportRawMaterials, {[&] {
                                                                       ++goneAsked;
                                                                       return PickerFixture::lineSet();
                                                                   },
                                                                   {},
                                                                   &gone});
        GoodsPicker::setOwner(GoodsOwnerSlot::ExportRawMaterials, {[&] {
                                                                       ++stayingAsked;
                                                                       return PickerFixture::lineSet();
                                                                   },
                                                                   {},
                                                                   &staying});
        GoodsPicker::releaseOwner(&gone);
        frmChonNPLChoTKNhap *w = Forms::instance<frmChonNPLChoTKNhap>();
        ScriptedDialogs dialogs;
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmChonNPLChoTKNhap"));
        w->objForm->isToKhaiTX = QStringLiteral("no");
        w->showModal();
        QCOMPARE(goneAsked, 0);
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmChonNPLChoTKNhap"));
        w->objForm->isToKhaiTX = QStringLiteral("yes");
        w->showModal();
        QCOMPARE(stayingAsked, 1);
        GoodsPicker::clearOwners();
    }

    void rawMaterialPicker_data() { TestDatabase::addKindRows(); }
    void rawMaterialPicker()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PickerFixture fx(db);
        QVERIFY(fx.material(QStringLiteral("A")));
        QVERIFY(fx.material(QStringLiteral("B"), 2, -1));
        QVERIFY(fx.material(QStringLiteral("O'K")));
        QVERIFY(fx.material(QStringLiteral("H"), 1, 0));                         // hidden from pickers
        QVERIFY(fx.material(QStringLiteral("N"), 0));                            // not declared yet
        QVERIFY(fx.material(QStringLiteral("X"), 1, {}, QStringLiteral("DN2"))); // another enterprise
        QVERIFY(fx.lines({QStringLiteral("B"), QStringLiteral("H"), QStringLiteral("B")}));
        const RecordsetPtr set = PickerFixture::lineSet();
        QVERIFY(set);

        frmChonNPLChoTKNhap *w = Forms::instance<frmChonNPLChoTKNhap>();
        int importTakes = 0;
        int exportTakes = 0;
        GoodsPicker::setOwner(GoodsOwnerSlot::ImportRawMaterials,
                              {[&] { return set->clone(); },
                               [&] {
                                   ++importTakes;
                                   mergeChosenGoods(*set, *w->objForm->oRsNPLChon,
                                                    GoodsMergeColumns::rawMaterials(),
                                                    w->objForm->oRsNPL.get());
                               }});
        GoodsPicker::setOwner(GoodsOwnerSlot::ExportRawMaterials,
                              {[&] { return set->clone(); }, [&] { ++exportTakes; }});

        ScriptedDialogs dialogs;
        w->objForm->isToKhaiTX = QStringLiteral("no");
        QStringList seen;
        dialogs.expectModal(
            [&](QWidget *) {
                seen
                    << VnText::windowTitle(w)
                    << column(w->grdNPLChuaChon()->recordset(), QStringLiteral("MA_NPL"))
                           .join(QLatin1Char(','))
                    << column(w->grdNPLDaChon()->recordset(), QStringLiteral("MA_NPL")).join(QLatin1Char(','))
                    << w->grdNPLChuaChon()->column(2).caption << w->grdNPLChuaChon()->column(2).dataField
                    << QString::number(w->okButton()->isEnabled());
                // F5 in the chosen list: a code only in the other list is not found there.
                dialogs.expectMessage(QStringLiteral("Kh«ng t×m thÊy NPL cã m· :A"), MsgResult::Ok);
                w->objForm->FinSNPLCHon(QStringLiteral("A"), {});
                // The quick find searches the not-chosen list, apostrophes and all.
                w->txtMa_NPL()->setText(QStringLiteral("O'"));
                seen << w->objForm->oRsNPL->value(QStringLiteral("MA_NPL")).toString();
                w->objForm->oRsNPL->moveFirst(); // A
                w->addOneButton()->click();
                // F5 in the chosen grid searches the chosen list through the find box.
                dialogs.expectModal(
                    [](QWidget *window) {
                        auto *box = qobject_cast<GoodsFindBox *>(window);
                        box->codeBox()->setText(QStringLiteral("a"));
                        QTest::keyClick(box->codeBox(), Qt::Key_Return);
                        return MsgResult::Ok;
                    },
                    QStringLiteral("frmNPLFind"));
                w->objForm->oRsNPLChon->moveFirst();
                w->grdNPLDaChon()->setCurrentColumn(1);
                QTest::keyClick(w->grdNPLDaChon(), Qt::Key_F5);
                seen << w->objForm->oRsNPLChon->value(QStringLiteral("MA_NPL")).toString()
                     << QString::number(w->grdNPLDaChon()->currentColumn());
                dialogs.expectMessage(QStringLiteral("Dßng 2: H - Hang H ") + notOffered, MsgResult::Yes);
                w->okButton()->click();
                return 1;
            },
            QStringLiteral("frmChonNPLChoTKNhap"));
        w->showModal();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(seen, QStringList({QStringLiteral("Chän nguyªn phô liÖu nhËp khÈu"), QStringLiteral("A,O'K"),
                                    QStringLiteral("B"), QStringLiteral("Ghi chó"),
                                    QStringLiteral("Ten_NPL_E"), QStringLiteral("0"), QStringLiteral("O'K"),
                                    QStringLiteral("A"), QStringLiteral("0")}));
        QCOMPARE(importTakes, 1);
        QCOMPARE(column(set, QStringLiteral("MA_NPL_SP")),
                 QStringList({QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("A")}));

        // Opened by the export declaration: its caption, its owner; cancel hands nothing back.
        w->objForm->isToKhaiTX = QStringLiteral("yes");
        dialogs.expectModal(
            [&](QWidget *) {
                seen = {
                    VnText::windowTitle(w),
                    column(w->grdNPLDaChon()->recordset(), QStringLiteral("MA_NPL")).join(QLatin1Char(','))};
                w->addAllButton()->click();
                w->cancelButton()->click();
                return 0;
            },
            QStringLiteral("frmChonNPLChoTKNhap"));
        w->showModal();
        QCOMPARE(seen, QStringList({QStringLiteral("Chän nguyªn phô liÖu t¸i xuÊt"), QStringLiteral("B,A")}));
        QCOMPARE(exportTakes, 0);

        // "Yes" with a capital letter is the import declaration's.
        w->objForm->isToKhaiTX = QStringLiteral("Yes");
        dialogs.expectModal(
            [&](QWidget *) {
                seen = {VnText::windowTitle(w)};
                w->removeAllButton()->click();
                w->okButton()->click();
                return 1;
            },
            QStringLiteral("frmChonNPLChoTKNhap"));
        dialogs.expectMessage(QStringLiteral("Dßng 3: A"), MsgResult::No);
        w->showModal();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(seen, QStringList({QStringLiteral("Chän nguyªn phô liÖu nhËp khÈu")}));
        QCOMPARE(importTakes, 2);
        QCOMPARE(column(set, QStringLiteral("MA_NPL_SP")).size(), 3);
    }

    void failedListHandsNothingBack()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PickerFixture fx(db);
        QVERIFY(fx.lines({QStringLiteral("A")}));
        const RecordsetPtr set = PickerFixture::lineSet();
        int takes = 0;
        GoodsPicker::setOwner(GoodsOwnerSlot::ImportRawMaterials,
                              {[&] { return set->clone(); }, [&] { ++takes; }});
        QVERIFY(fx.exec(QStringLiteral("DROP TABLE SNPL")));
        ScriptedDialogs dialogs;
        clsChonNPLChoTKNhapForm &picker = Forms::instance<frmChonNPLChoTKNhap>()->objForm.get();
        for (int list = 0; list < 2; ++list) {
            dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmShowError"));
            dialogs.expectMessage(QStringLiteral("OpenRs"), MsgResult::Ok);
        }
        picker.LoadData();
        // OK after the failed load: reported, and the declaration keeps its lines.
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmShowError"));
        picker.SaveChon();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(takes, 0);
        QCOMPARE(column(set, QStringLiteral("MA_NPL_SP")), QStringList({QStringLiteral("A")}));
    }

    void productPicker_data() { TestDatabase::addKindRows(); }
    void productPicker()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PickerFixture fx(db);
        QVERIFY(fx.product(QStringLiteral("S2"), true));
        QVERIFY(fx.product(QStringLiteral("S1"), true));
        QVERIFY(fx.product(QStringLiteral("S3"), false)); // no norm: never offered
        QVERIFY(fx.lines({QStringLiteral("S3"), QStringLiteral("S2")}));
        const RecordsetPtr set = PickerFixture::lineSet();
        frmChonSPChoTKXuat *w = Forms::instance<frmChonSPChoTKXuat>();
        GoodsPicker::setOwner(GoodsOwnerSlot::ExportProducts,
                              {[&] { return set->clone(); },
                               [&] {
                                   mergeChosenGoods(*set, *w->objForm->oRsSPChon,
                                                    GoodsMergeColumns::products(), w->objForm->oRsSP.get());
                               }});
        ScriptedDialogs dialogs;
        QStringList seen;
        dialogs.expectModal(
            [&](QWidget *) {
                seen
                    << VnText::windowTitle(w)
                    << column(w->grdSPChuaChon()->recordset(), QStringLiteral("Ma_SP")).join(QLatin1Char(','))
                    << column(w->grdSPDaChon()->recordset(), QStringLiteral("Ma_SP")).join(QLatin1Char(','));
                dialogs.expectMessage(QStringLiteral("Kh«ng cã d÷ liÖu ®Ó t×m"), MsgResult::Ok);
                w->removeAllButton()->click();
                w->addAllButton()->click();
                w->objForm->FinSSPChuaChon(QStringLiteral("S1"), {});
                w->objForm->FinSSPCHon({}, QStringLiteral("sp s1"));
                seen << w->objForm->oRsSPChon->value(QStringLiteral("Ma_SP")).toString()
                     << QString::number(w->grdSPDaChon()->currentColumn());
                dialogs.expectMessage(QStringLiteral("Dßng 1: S3 - Hang S3 ") + notOffered, MsgResult::Yes);
                w->okButton()->click();
                return 1;
            },
            QStringLiteral("frmChonSPChoTKXuat"));
        w->showModal();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(seen, QStringList({QStringLiteral("Chän danh s¸ch SP xuÊt khÈu"), QStringLiteral("S1"),
                                    QStringLiteral("S2"), QStringLiteral("S1"), QStringLiteral("1")}));
        QCOMPARE(column(set, QStringLiteral("MA_NPL_SP")),
                 QStringList({QStringLiteral("S2"), QStringLiteral("S1")}));
    }
};

PARV_TEST(GoodsLineMergeTest)
PARV_TEST(GoodsPickerTest)
#include "tst_goodspicker.moc"
