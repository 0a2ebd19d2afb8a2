#include "../tst_settlementfixture.h"
#include "EngineRunner.h"
#include "RunResults.h"
#include "SampleDossiers.h"
#include "SampleOpeningStock.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "platform/data/Connection.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/grid/DataGrid.h"
#include "settlement/correction/CorrectionController.h"
#include "settlement/correction/clsSuaThanhLyForm.h"
#include "settlement/correction/clsSuaThanhLyV2Form.h"
#include "settlement/dossier/frmDongHSTL.h"
#include "settlement/dossier/frmThanhly.h"
#include "settlement/openingstock/clsNPLTonForm.h"
#include "settlement/openingstock/frmNPLTon.h"
#include "settlement/pickers/DeclarationPickers.h"
#include "settlement/schedules/frmBK01.h"
#include "settlement/schedules/frmBK03.h"

#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kImported = QStringLiteral("Import tê khai thµnh c«ng");
const QString kSaved = QStringLiteral("§· ghi xong");
const QString kUndoQuestion = QStringLiteral("muèn xo¸ kÕt qu¶ ch¹y thanh lý cña c¸c lÇn");
const QString kRerunQuestion = QStringLiteral("muèn ch¹y l¹i c¸c lÇn thanh lý trªn");
const QString kDone = QStringLiteral("§· thùc hiÖn xong");

// The dossier window is not open while the correction walks: it is told nothing we check.
class QuietDossier : public CorrectionDossier
{
public:
    void show(const CorrectionWalk::DossierView &) override {}
    void showLog(const QString &) override {}
    bool smallNorms() const override { return false; }
    bool skipNegativeMaterials() const override { return false; }
    bool exportProcessingNoTax() const override { return false; }
};

// The first row of a query, each column a value; empty when there is none.
QVariantList firstRow(SettlementSandbox &box, const QString &sql, const QVariantList &params = {})
{
    std::optional<QSqlQuery> q = box.connection().select(sql, params);
    QVariantList row;
    if (q && q->next()) {
        for (int i = 0; i < q->record().count(); ++i) {
            row << q->value(i);
        }
    }
    return row;
}

// The first column of a query's rows.
QList<qint32> keysOf(SettlementSandbox &box, const QString &sql, const QVariantList &params = {})
{
    std::optional<QSqlQuery> q = box.connection().select(sql, params);
    QList<qint32> keys;
    while (q && q->next()) {
        keys << q->value(0).toInt();
    }
    return keys;
}

QString results(SettlementSandbox &box, int engine, qint32 key)
{
    QString error;
    const std::optional<RunResults> r = RunResults::read(box.connection(), engine, key, &error);
    return r ? r->text() : error;
}

QStringList allResults(SettlementSandbox &box, int engine, const QList<qint32> &keys)
{
    QStringList all;
    for (const qint32 key : keys) {
        all << results(box, engine, key);
    }
    return all;
}

QString states(SettlementSandbox &box, int engine)
{
    return box
        .rows(QStringLiteral("DLANTHANHLY"),
              QLatin1String(engine == 2 ? "LAN_TL, TRANG_THAI_V2" : "LAN_TL, TRANG_THAI"),
              QStringLiteral("MA_DV = ?"), {SampleYear::enterpriseCode()})
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// Both layouts of the year's opening stock, written for the clerk to choose; layout 2 numbered
// after layout 1 so that it brings declarations of its own.
QStringList openingStockBooks(SettlementSandbox &box, const QTemporaryDir &dir)
{
    const SampleYear year(SmallYear::settings(11, true));
    const auto unitName = [&box](const QString &unit) {
        const QVariant name = box.scalar(QStringLiteral("SELECT Ten_DVT FROM SDVT WHERE Ma_DVT = ?"), {unit});
        return name.isNull() ? unit : name.toString();
    };
    QStringList paths;
    for (const int layout : {1, 2}) {
        SampleOpeningStock::Book book = SampleOpeningStock::fromYear(year, layout, 12, unitName);
        for (auto cell = book.goods.begin(); cell != book.goods.end(); ++cell) {
            if (cell.key().startsWith(QLatin1Char('B'))) {
                cell->value = cell->value.toInt() + 100 * (layout - 1);
            }
        }
        const QString path = dir.filePath(QStringLiteral("stock%1.xlsx").arg(layout));
        QString error;
        if (!SampleOpeningStock::save(book, path, &error)) {
            qWarning("workbook: %s", qPrintable(error));
            return {};
        }
        paths << path;
    }
    return paths;
}

std::unique_ptr<CorrectionController> correctionOf(int engine)
{
    std::unique_ptr<CorrectionController> c;
    if (engine == 2) {
        c = std::make_unique<clsSuaThanhLyV2Form>();
    } else {
        c = std::make_unique<clsSuaThanhLyForm>();
    }
    c->setDossier(std::make_unique<QuietDossier>());
    return c;
}

void walk(CorrectionController &c, ScriptedDialogs &dialogs, const QString &mode)
{
    c.Key_CorX = mode;
    c.LoadLTL();
    dialogs.expectMessage(mode == QLatin1String("X") ? kUndoQuestion : kRerunQuestion, MsgResult::Yes);
    dialogs.expectMessage(kDone, MsgResult::Ok);
    c.ThucHien();
}

} // namespace

/// A year settled in three dossiers as the clerk works it, with either engine: the opening stock
/// imported from both workbook layouts into the first dossier's BK01, the three run from the
/// dossier window, the first corrected with a changed BK03 row, and (first engine) one closed.
class CorrectionYearTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }
    void correctsTheFirstOfThree_data();
    void correctsTheFirstOfThree();
};

void CorrectionYearTest::correctsTheFirstOfThree_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("engine");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const int engine : {2, 1}) {
            QTest::addRow("%s: engine %d", qPrintable(name), engine) << kind << engine;
        }
    }
}

void CorrectionYearTest::correctsTheFirstOfThree()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, engine);
    PARV_TEST_DATABASE(db, kind, SmallYear::database(SmallYear::settings(11, true)));
    SettlementSandbox box(db);
    SmallYear::logOn();
    ScriptedDialogs dialogs;
    QString error;
    QVERIFY2(SampleDossiers::split(box.connection(), 3, &error), qPrintable(error));
    if (engine == 1) {
        box.exec(QStringLiteral("DELETE FROM SYSPARA WHERE Code = 'THANH_LY_VER'"));
        carriedStockForFirstEngine(box);
    }
    const QList<qint32> keys = keysOf(
        box, QStringLiteral("SELECT _DLanThanhLyID FROM DLANTHANHLY WHERE MA_DV = ? ORDER BY LAN_TL"),
        {SampleYear::enterpriseCode()});
    QCOMPARE(keys.size(), 3);

    // The opening stock, from a workbook of each layout.
    const QTemporaryDir dir;
    const QStringList books = openingStockBooks(box, dir);
    QCOMPARE(books.size(), 2);
    frmNPLTon *stock = Forms::instance<frmNPLTon>();
    stock->showForm();
    for (int layout = 1; layout <= 2; ++layout) {
        dialogs.expectOpenFile(books.at(layout - 1));
        dialogs.expectMessage(kImported, MsgResult::Ok);
        (layout == 1 ? stock->cmdChonFile() : stock->cmdChonFile2())->click();
        QCOMPARE(dialogs.pending(), 0);
    }
    const QList<qint32> imported = keysOf(
        box,
        QStringLiteral("SELECT _DToKhaiMDID FROM DTOKHAIMD WHERE SoHSTK = 'Import' ORDER BY _DToKhaiMDID"));
    QVERIFY(imported.size() >= 4);
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(DISTINCT SOTK) FROM DTOKHAIMD WHERE SoHSTK = 'Import'"))
                 .toInt(),
             imported.size());
    QCOMPARE(stock->objForm->list()->recordCount(), imported.size());
    stock->close();

    // Dossier 1's BK01 takes them through its picker.
    OpenThanhLyDossier(keys.first());
    frmThanhly *w = Forms::instance<frmThanhly>();
    QCOMPARE(w->objForm->Key_LanThanhLyID, keys.first());
    frmBK01 *bk01 = Forms::instance<frmBK01>();
    dialogs.expectModal(
        [&](QWidget *) {
            dialogs.expectModal(
                [](QWidget *window) {
                    auto *picker = static_cast<frmChonToKhaiNTL *>(window);
                    picker->addAllButton()->click();
                    picker->okButton()->click();
                    return 0;
                },
                QStringLiteral("frmChonToKhaiNTL"));
            QTest::keyClick(bk01->grdToKhaiList(), Qt::Key_F9);
            dialogs.expectMessage(kSaved, MsgResult::Ok);
            bk01->cmdGhi()->click();
            bk01->cmdDong()->click();
            return 0;
        },
        QStringLiteral("frmBK01"));
    w->button(QStringLiteral("cmd01"))->click();
    QCOMPARE(dialogs.pending(), 0);
    for (const qint32 key : std::as_const(imported)) {
        QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DDSTKNFIFO WHERE _DLanThanhLyID = ? AND "
                                           "_DToKhaiMDID = ?"),
                            {keys.first(), key})
                     .toInt(),
                 1);
    }
    Forms::reset();

    // The three run in order from the dossier window, asking nothing.
    const QString run = QLatin1String(engine == 2 ? "cmdChayThanhLyV2" : "cmdChayThanhLy");
    for (const qint32 key : std::as_const(keys)) {
        OpenThanhLyDossier(key);
        const qsizetype shown = dialogs.messages().size();
        Forms::instance<frmThanhly>()->button(run)->click();
        QCOMPARE(dialogs.messages().mid(shown), QStringList());
        QCOMPARE(Forms::instance<frmThanhly>()->objForm->Key_TrangThaiTL, 1);
        Forms::reset();
    }
    QCOMPARE(states(box, engine), QStringLiteral("1|1 2|1 3|1"));
    const QStringList ran = allResults(box, engine, keys);
    // The opening stock is dossier 1's to settle.
    const QString stockLines = QLatin1String(engine == 2 ? "ENPLNHAP_TL" : "DNPLNHAP_TL_CT");
    QVERIFY(
        box.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE MA_DV = ? AND LAN_TL = 1 AND NAMDK = ? AND "
                                  "SOTK >= 90001")
                       .arg(stockLines),
                   {SampleYear::enterpriseCode(), SampleYear::kYear - 1})
            .toInt()
        > 0);
    const QVariantList row = firstRow(box,
                                      QStringLiteral("SELECT DNPLCHUATLID, SOTK, MA_LH, NAMDK, MA_NPL, LUONG "
                                                     "FROM DNPLCHUATL WHERE _DLanThanhLyID = ? AND LUONG > 0 "
                                                     "ORDER BY DNPLCHUATLID"),
                                      {keys.first()});
    QVERIFY(!row.isEmpty());
    const double before = row.at(5).toDouble();
    // Dossier 1 holds back what BK03 says of that declaration's raw material.
    const QString heldBack
        = QStringLiteral("SELECT SUM(LUONG_CTL) FROM %1 WHERE MA_DV = ? AND LAN_TL = 1 AND SOTK = ? AND "
                         "MA_LH = ? AND NAMDK = ? AND MA_NPL = ?")
              .arg(stockLines);
    const QVariantList where{SampleYear::enterpriseCode(), row.at(1), row.at(2), row.at(3), row.at(4)};
    const double heldBefore
        = box.scalar(QStringLiteral("SELECT SUM(LUONG) FROM DNPLCHUATL WHERE _DLanThanhLyID = "
                                    "? AND SOTK = ? AND MA_LH = ? AND NAMDK = ? AND MA_NPL = ?"),
                     {keys.first(), row.at(1), row.at(2), row.at(3), row.at(4)})
              .toDouble();
    QCOMPARE(box.scalar(heldBack, where).toDouble(), heldBefore);

    // The correction undoes all three; that BK03 row then holds back half as much.
    const std::unique_ptr<CorrectionController> c = correctionOf(engine);
    c->Key_LanThanhLyIDSUA = keys.first();
    c->LAN_TLSua = 1;
    walk(*c, dialogs, QStringLiteral("X"));
    QCOMPARE(states(box, engine), QStringLiteral("1|0 2|0 3|0"));

    frmBK03 *bk03 = Forms::instance<frmBK03>();
    bool edited = false;
    dialogs.expectModal(
        [&](QWidget *) {
            clsBk03Form &form = bk03->objForm.get();
            const RecordsetPtr declarations = form.oRsTKNList();
            for (declarations->moveFirst(); !declarations->eof(); declarations->moveNext()) {
                if (declarations->value(QStringLiteral("SOTK")).toInt() == row.at(1).toInt()
                    && declarations->value(QStringLiteral("MA_LH")).toString() == row.at(2).toString()
                    && declarations->value(QStringLiteral("NAMDK")).toInt() == row.at(3).toInt()) {
                    break;
                }
            }
            form.LoadList2();
            const RecordsetPtr materials = form.oRsNPLList();
            for (materials->moveFirst(); !materials->eof(); materials->moveNext()) {
                if (materials->value(QStringLiteral("DNPLCHUATLID")).toInt() == row.at(0).toInt()) {
                    materials->setValue(QStringLiteral("LUONG"), before / 2);
                    form.DataChange();
                    edited = true;
                    break;
                }
            }
            bk03->cmdGhi()->click();
            bk03->cmdDong()->click();
            return 0;
        },
        QStringLiteral("frmBK03"));
    frmBK03::open(keys.first(), 1, 0);
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY(edited);
    QCOMPARE(box.scalar(QStringLiteral("SELECT LUONG FROM DNPLCHUATL WHERE DNPLCHUATLID = ?"), {row.at(0)})
                 .toDouble(),
             before / 2);
    Forms::reset();

    // The re-run runs all three again; dossier 1 holds back what BK03 now says.
    walk(*c, dialogs, QStringLiteral("C"));
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(states(box, engine), QStringLiteral("1|1 2|1 3|1"));
    const QStringList corrected = allResults(box, engine, keys);
    QVERIFY(corrected.first() != ran.first());
    QCOMPARE(box.scalar(heldBack, where).toDouble(), heldBefore - before / 2);

    // A plain run of the same schedules, from the last dossier's deletion on, lands where the
    // correction did.
    for (auto key = keys.crbegin(); key != keys.crend(); ++key) {
        QCOMPARE(EngineRunner::deleteRun(box.connection(), engine, *key), QString());
    }
    for (const qint32 key : std::as_const(keys)) {
        QCOMPARE(EngineRunner::run(box.connection(), engine, key), QString());
    }
    QCOMPARE(allResults(box, engine, keys), corrected);

    if (engine == 1) {
        // The last dossier is closed from the menu's window.
        auto *closing = qobject_cast<frmDongHSTL *>(WindowCatalog::create(QStringLiteral("frmDongHSTL")));
        QVERIFY(closing);
        closing->showForm();
        closing->txtLAN_TL()->setText(QStringLiteral("3"));
        closing->txtSoHSTLNew()->setText(QStringLiteral("12"));
        closing->txtSoQDTLNew()->setText(QStringLiteral("88/Q§-HQ"));
        closing->txtNgayKTTLNew()->setDate(QDate(SampleYear::kYear + 1, 1, 31));
        closing->txtNgayQDTLNew()->setDate(QDate(SampleYear::kYear + 1, 2, 10));
        dialogs.expectMessage(QStringLiteral("B¹n cã ch¾c ch¾n ®ãng thanh lý nµy kh«ng?"), MsgResult::Yes);
        dialogs.expectMessage(QStringLiteral("§ãng hå s¬ thanh lý thµnh c«ng"), MsgResult::Ok);
        closing->cmDDongHSTL()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(states(box, engine), QStringLiteral("1|1 2|1 3|401"));
        QCOMPARE(box.rows(QStringLiteral("DLANTHANHLY"), QStringLiteral("SO_HS_TL, SO_QDTL"),
                          QStringLiteral("_DLanThanhLyID = ?"), {keys.last()}),
                 QStringLiteral("12|88/Q§-HQ"));
    }
}

PARV_TEST(CorrectionYearTest)
#include "tst_correctionyear.moc"
