#include "../tst_settlementfixture.h"
#include "TestRegistry.h"
#include "catalogues/frmKiemTraNPLKiemHoaTL.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "settlement/dossier/PreRunChecks.h"
#include "settlement/dossier/frmKiemTraDMTL.h"
#include "settlement/dossier/frmKiemTraNPLTL.h"
#include "settlement/dossier/frmKiemTraNgayTL.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QTest>

namespace {

const QDate kStart(2024, 5, 10);

// A column of the rows a list window opened, one value a row, in order.
QStringList column(const RecordsetPtr &rs, const char *field)
{
    QStringList values;
    if (!rs) {
        return values;
    }
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        values << rs->value(QString::fromLatin1(field)).toString();
    }
    return values;
}

QStringList captions(const DataGrid *grid)
{
    QStringList texts;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        texts << grid->model()->headerData(c, Qt::Horizontal).toString();
    }
    return texts;
}

// A batch of number 3 with an export of products (number `exportNumber`, type `type`) of product
// `product` in its BK02.
qint32 exportOfProduct(SettlementSandbox &box, qint32 batchKey, int exportNumber, const QString &product,
                       const QString &type = QStringLiteral("XSX01"),
                       const QString &carries = QStringLiteral("S"))
{
    const qint32 exported = box.declaration({.import = false,
                                             .number = exportNumber,
                                             .type = type,
                                             .registered = QDate(2024, 6, 1),
                                             .carries = carries});
    box.taxedLine(exported, product, 10);
    box.goods(exported, product, 10);
    box.bk02(batchKey, exported);
    return exported;
}

} // namespace

class PreRunChecksTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }
    void dateCheck_data();
    void dateCheck();
    void normCheck_data();
    void normCheck();
    void missingMaterial_data();
    void missingMaterial();
    void declaredAgainstInspected_data();
    void declaredAgainstInspected();
    void onlyTheDateCheckSpeaksFirst_data() { TestDatabase::addKindRows(); }
    void onlyTheDateCheckSpeaksFirst();
};

void PreRunChecksTest::dateCheck_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QList<int>>("daysAfterStart"); // effective date of sets 0, 1, ... after the start
    QTest::addColumn<int>("expected");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row = [&name](const char *text) { return QByteArray(name.toLatin1() + '/' + text); };
        QTest::newRow(row("no adjustment set").constData()) << kind << QList<int>{} << 0;
        QTest::newRow(row("latest set on the start date").constData()) << kind << QList<int>{0} << 0;
        QTest::newRow(row("latest set one day later").constData()) << kind << QList<int>{1} << 1;
        QTest::newRow(row("only an earlier set is later").constData()) << kind << QList<int>{5, -3} << 0;
        QTest::newRow(row("the latest set is later").constData()) << kind << QList<int>{-3, 2} << 1;
    }
}

void PreRunChecksTest::dateCheck()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QList<int>, daysAfterStart);
    QFETCH(int, expected);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 key = box.batch(3);
    // The saved start date is not the one compared: the window's box is.
    box.startDate(key, kStart.addDays(30));
    const qint32 imported = box.importDeclaration(101);
    box.bk01(key, imported);
    for (int set = 0; set < daysAfterStart.size(); ++set) {
        box.adjustmentSet(imported, set, kStart.addDays(daysAfterStart.at(set)));
    }
    // Another batch's declaration that is later still never counts.
    const qint32 elsewhere = box.importDeclaration(102);
    box.bk01(box.batch(4), elsewhere);
    box.adjustmentSet(elsewhere, 0, kStart.addDays(9));

    if (expected > 0) {
        dialogs.expectMessage(QStringLiteral("Cã %1 tê khai cã ngµy hiÖu lùc thuÕ lín h¬n ngµy b¾t ®Çu thanh "
                                             "lý\r\nB¹n kh«ng thÓ ch¹y thanh lý")
                                  .arg(expected),
                              MsgResult::Ok);
    }
    QCOMPARE(KiemTraNgayTL({.key = key, .lanTL = 3, .startDate = kStart}), expected == 0);
    QCOMPARE(dialogs.pending(), 0);
    auto *window = Forms::existing<frmKiemTraNgayTL>();
    if (expected == 0) {
        QVERIFY(!window || !window->isVisible());
        return;
    }
    // Left open beside the dossier window, listing the offending declaration.
    QVERIFY(window && window->isVisible() && !window->isShownModally());
    QCOMPARE(column(window->rows(), "SOTK"), QStringList{QStringLiteral("101")});
    window->rows()->moveFirst();
    QCOMPARE(window->rows()->value(QStringLiteral("NGAY_HL")).toDate(),
             kStart.addDays(daysAfterStart.constLast()));
    QCOMPARE(captions(window->grdToKhaiList()),
             (QStringList{QStringLiteral("Số tờ khai"), QStringLiteral("Loại hình"), QStringLiteral("Năm ĐK"),
                          QStringLiteral("Mã HQ"), QStringLiteral("Ngày hiệu lực thuế")}));
    // Rows changed on screen are never written back.
    window->rows()->moveFirst();
    window->rows()->deleteCurrent();
    window->cmDDong()->click();
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DDSTKNFIFO")).toInt(), 2);
}

void PreRunChecksTest::normCheck_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("carries");
    QTest::addColumn<QString>("normOffice"); // empty: no norm
    QTest::addColumn<int>("declarations");
    QTest::addColumn<int>("expected");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row = [&name](const char *text) { return QByteArray(name.toLatin1() + '/' + text); };
        const QString xsx = QStringLiteral("XSX01"), s = QStringLiteral("S");
        QTest::newRow(row("product with a norm").constData())
            << kind << xsx << s << QStringLiteral("C34C") << 1 << 0;
        QTest::newRow(row("product without a norm").constData()) << kind << xsx << s << QString() << 1 << 1;
        QTest::newRow(row("norm only at another office").constData())
            << kind << xsx << s << QStringLiteral("C01A") << 1 << 1;
        QTest::newRow(row("counted once per declaration").constData())
            << kind << xsx << s << QString() << 2 << 2;
        QTest::newRow(row("type not XSX").constData())
            << kind << QStringLiteral("XGC01") << s << QString() << 1 << 0;
        QTest::newRow(row("export of raw materials").constData())
            << kind << xsx << QStringLiteral("N") << QString() << 1 << 0;
    }
}

void PreRunChecksTest::normCheck()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, type);
    QFETCH(QString, carries);
    QFETCH(QString, normOffice);
    QFETCH(int, declarations);
    QFETCH(int, expected);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 key = box.batch(3);
    for (int i = 0; i < declarations; ++i) {
        exportOfProduct(box, key, 501 + i, QStringLiteral("SP1"), type, carries);
    }
    if (!normOffice.isEmpty()) {
        box.normWithLoss(QStringLiteral("SP1"), QStringLiteral("NPL1"), 1, 0, normOffice);
    }
    if (expected > 0) {
        dialogs.expectMessage(
            QStringLiteral(
                "Cã %1 m· ®· xuÊt nh\u00adng ch\u00ada khai b¸o ®Þnh møc\r\nB¹n kh«ng thÓ ch¹y thanh lý")
                .arg(expected),
            MsgResult::Ok);
        dialogs.expectModal(
            [expected](QWidget *shown) {
                auto *window = qobject_cast<frmKiemTraDMTL *>(shown);
                if (!window || window->rows()->recordCount() != expected
                    || column(window->rows(), "MA_SP") != QStringList(expected, QStringLiteral("SP1"))
                    || captions(window->grdMaSP())
                           != QStringList{QStringLiteral("Mã SP"), QStringLiteral("Tên sản phẩm"),
                                          QStringLiteral("Số tờ khai xuất"),
                                          QStringLiteral("Mã loại hình")}) {
                    return -1;
                }
                window->cmDDong()->click();
                return 0;
            },
            QStringLiteral("frmKiemTraDMTL"));
    }
    QCOMPARE(KiemDinhMucTL({.key = key, .lanTL = 3, .startDate = kStart}), expected == 0);
    QCOMPARE(dialogs.pending(), 0);
    if (expected > 0) {
        QCOMPARE(dialogs.shown().constLast().answer, QStringLiteral("0"));
    }
}

void PreRunChecksTest::missingMaterial_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("carries");
    QTest::addColumn<QStringList>("imported"); // codes on the BK01 import's goods lines
    QTest::addColumn<int>("goOn");             // answer to the question; 0: no question
    QTest::addColumn<QStringList>("listed");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row = [&name](const char *text) { return QByteArray(name.toLatin1() + '/' + text); };
        const QString s = QStringLiteral("S");
        QTest::newRow(row("every material imported").constData())
            << kind << s << QStringList{QStringLiteral("NPL1"), QStringLiteral("NPL2")} << 0 << QStringList{};
        QTest::newRow(row("one missing, the user goes on").constData())
            << kind << s << QStringList{QStringLiteral("NPL1")} << int(MsgResult::Yes)
            << QStringList{QStringLiteral("NPL2")};
        QTest::newRow(row("two missing, the user stops").constData())
            << kind << s << QStringList{QStringLiteral("NPL9")} << int(MsgResult::No)
            << QStringList{QStringLiteral("NPL1"), QStringLiteral("NPL2")};
        QTest::newRow(row("only raw materials exported").constData())
            << kind << QStringLiteral("N") << QStringList{} << 0 << QStringList{};
    }
}

void PreRunChecksTest::missingMaterial()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, carries);
    QFETCH(QStringList, imported);
    QFETCH(int, goOn);
    QFETCH(QStringList, listed);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 key = box.batch(3);
    exportOfProduct(box, key, 501, QStringLiteral("SP1"), QStringLiteral("XSX01"), carries);
    box.norm(QStringLiteral("SP1"), QStringLiteral("NPL1"));
    box.norm(QStringLiteral("SP1"), QStringLiteral("NPL2"));
    box.material(QStringLiteral("NPL1"), QStringLiteral("V¶i"));
    const qint32 import = box.importDeclaration(101);
    box.bk01(key, import);
    for (const QString &code : imported) {
        box.goods(import, code);
        box.inspected(import, code, 100);
    }
    if (!listed.isEmpty()) {
        dialogs.expectMessage(
            QStringLiteral("Cã %1 m· NPL n»m trong SP cña tê khai xuÊt nh\u00adng kh«ng cã tê "
                           "khai nhËp nµo\r\nH·y kiÓm tra l¹i danh s¸ch tê khai nhËp "
                           "tr\u00adíc khi ch¹y thanh lý")
                .arg(listed.size()),
            MsgResult::Ok);
        dialogs.expectModal(
            [listed](QWidget *shown) {
                auto *window = qobject_cast<frmKiemTraNPLTL *>(shown);
                if (!window || column(window->oRsNPL, "MA_NPL") != listed) {
                    return -1;
                }
                // STT counts the rows from 1 in the order handed over.
                const QAbstractItemModel *model = window->grdMaSP()->model();
                for (int r = 0; r < listed.size(); ++r) {
                    if (model->data(model->index(r, 0)).toInt() != r + 1) {
                        return -1;
                    }
                }
                window->cmDDong()->click();
                return 0;
            },
            QStringLiteral("frmKiemTraNPLTL"));
        dialogs.expectMessage(QStringLiteral("B¹n cã muèn ch¹y thanh lý tiÕp kh«ng?"), goOn);
    }
    QCOMPARE(PreRunChecks::materialChecksGoOn(key), goOn != int(MsgResult::No));
    QCOMPARE(dialogs.pending(), 0);
    if (!listed.isEmpty()) {
        QCOMPARE(dialogs.shown().at(1).answer, QStringLiteral("0"));
    }
    // The catalogue's missing Unicode name was filled.
    QCOMPARE(box.scalar(QStringLiteral("SELECT TEN_NPL1 FROM SNPL WHERE MA_NPL = 'NPL1'")).toString(),
             QStringLiteral("Vải"));
}

void PreRunChecksTest::declaredAgainstInspected_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QStringList>("declared");
    QTest::addColumn<QStringList>("inspected");
    QTest::addColumn<QString>("message"); // empty: passes
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row = [&name](const char *text) { return QByteArray(name.toLatin1() + '/' + text); };
        const QString a = QStringLiteral("NPL1"), b = QStringLiteral("NPL2");
        const QString tail
            = QStringLiteral("H·y kiÓm tra l¹i danh s¸ch tê khai nhËp tr\u00adíc khi ch¹y thanh lý");
        QTest::newRow(row("codes agree").constData())
            << kind << QStringList{a, b} << QStringList{b, a} << QString();
        QTest::newRow(row("declared, not inspected").constData())
            << kind << QStringList{a, b} << QStringList{a}
            << QStringLiteral("Cã 1 m· NPL n»m trong tê khai nhËp nh\u00adng kh«ng cã trong kiÓm hãa\r\n")
                   + tail;
        QTest::newRow(row("inspected, not declared").constData())
            << kind << QStringList{a} << QStringList{a, b}
            << QStringLiteral("Cã 1 m· NPL n»m  trong kiÓm hãa nh\u00adng kh«ng cã trong tê khai nhËp \r\n")
                   + tail;
    }
}

void PreRunChecksTest::declaredAgainstInspected()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QStringList, declared);
    QFETCH(QStringList, inspected);
    QFETCH(QString, message);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 key = box.batch(3);
    const qint32 import = box.importDeclaration(101);
    box.bk01(key, import);
    for (const QString &code : declared) {
        box.goods(import, code);
    }
    for (const QString &code : inspected) {
        box.inspected(import, code, 100);
    }
    if (!message.isEmpty()) {
        dialogs.expectMessage(message, MsgResult::Ok);
        dialogs.expectModal(
            [](QWidget *shown) {
                auto *window = qobject_cast<frmKiemTraNPLKiemHoaTL *>(shown);
                if (!window || window->oRsNPL1->recordCount() + window->oRsNPL2->recordCount() != 1) {
                    return -1;
                }
                window->cmDDong()->click();
                return 0;
            },
            QStringLiteral("frmKiemTraNPLKiemHoaTL"));
    }
    QCOMPARE(KiemNPLTL_KiemHoa(key), message.isEmpty());
    QCOMPARE(dialogs.pending(), 0);
    if (!message.isEmpty()) {
        QCOMPARE(dialogs.messages().constFirst(), message);
        QCOMPARE(dialogs.shown().constLast().answer, QStringLiteral("0"));
    }
}

void PreRunChecksTest::onlyTheDateCheckSpeaksFirst()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 key = box.batch(3);
    const qint32 import = box.importDeclaration(101);
    box.bk01(key, import);
    box.adjustmentSet(import, 0, kStart.addDays(1));
    exportOfProduct(box, key, 501, QStringLiteral("SP1"));
    dialogs.expectMessage(QStringLiteral("tê khai cã ngµy hiÖu lùc thuÕ"), MsgResult::Ok);
    const PreRunDossier dossier{.key = key, .lanTL = 3, .startDate = kStart};
    QVERIFY(!PreRunChecks::allowRun(dossier));
    QCOMPARE(dialogs.messages().size(), 1);
    // Once the date is put right, the norm check speaks on the next attempt.
    box.exec(QStringLiteral("UPDATE DDIEUCHINH SET NGAY_HL = ?"), {kStart});
    dialogs.expectMessage(QStringLiteral("khai b¸o ®Þnh møc"), MsgResult::Ok);
    dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmKiemTraDMTL"));
    QVERIFY(!PreRunChecks::allowRun(dossier));
    QCOMPARE(dialogs.pending(), 0);
}

PARV_TEST(PreRunChecksTest)
#include "tst_prerunchecks.moc"
