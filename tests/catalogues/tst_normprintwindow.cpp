#include "TestRegistry.h"
#include "common/GetDetailByKeyPro.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "tst_normprintfixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QStringList codes(const RecordsetPtr &rows)
{
    QStringList list;
    const RecordsetPtr walk = rows->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        list << walk->value(QStringLiteral("MA_SP")).toString();
    }
    return list;
}

QList<int> marks(const RecordsetPtr &rows)
{
    QList<int> list;
    const RecordsetPtr walk = rows->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        list << walk->value(QStringLiteral("IS_HIENTHI")).toInt();
    }
    return list;
}

// Products P1 (with norm lines, receipt 7 on 3 March), P2 (receipt 17 on 9 March late in the day,
// with lines), P3 (no norm declaration list, no lines), one without a name, and one of another
// enterprise.
bool seed(NormPrintFixture &fx)
{
    return fx.exec(QStringLiteral(
                       "INSERT INTO KBDM (KBDMID, MA_DV, MA_HQ, TrangThai, NgayKB, NgayTN, SoTN) VALUES "
                       "(1, 'DN1', 'HQ1', 1, ?, ?, 7), (2, 'DN1', 'HQ1', 2, ?, ?, 17)"),
                   {QDate(2024, 3, 1), QDate(2024, 3, 3), QDate(2024, 3, 8),
                    QDateTime(QDate(2024, 3, 9), QTime(18, 30))})
           && fx.product(QStringLiteral("P1"), QStringLiteral("\u00b8o"), QStringLiteral("DN1"), 1)
           && fx.product(QStringLiteral("P2"), QStringLiteral("Qu\u00c7n"), QStringLiteral("DN1"), 2)
           && fx.product(QStringLiteral("P3"), QStringLiteral("M\u00f2"))
           && fx.product(QStringLiteral("P4"), QVariant())
           && fx.product(QStringLiteral("P5"), QStringLiteral("\u00b8o"), QStringLiteral("DN2"))
           && fx.lines(QStringLiteral("P1"), 1) && fx.lines(QStringLiteral("P2"), 2);
}

} // namespace

/// The product list for norm printing: what the filters keep, the marks and the hand-over from
/// a norm declaration list, on both databases.
class NormPrintWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void filters_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("receipt");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("expected");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            const QDate none;
            QTest::newRow(QByteArray(k + " all, ordered, no nameless").constData())
                << kind << 2 << QString() << QString() << none << none << codeList("P1 P2 P3");
            QTest::newRow(QByteArray(k + " without norm").constData())
                << kind << 0 << QString() << QString() << none << none << codeList("P3");
            QTest::newRow(QByteArray(k + " with norm").constData())
                << kind << 1 << QString() << QString() << none << none << codeList("P1 P2");
            QTest::newRow(QByteArray(k + " code begins with").constData())
                << kind << 2 << QStringLiteral("P2") << QString() << none << none << codeList("P2");
            QTest::newRow(QByteArray(k + " receipt 007 looks for 7").constData())
                << kind << 2 << QString() << QStringLiteral("007") << none << none << codeList("P1 P2");
            QTest::newRow(QByteArray(k + " receipt 17").constData())
                << kind << 2 << QString() << QStringLiteral("17") << none << none << codeList("P2");
            QTest::newRow(QByteArray(k + " one whole day").constData())
                << kind << 2 << QString() << QString() << QDate(2024, 3, 9) << QDate(2024, 3, 9)
                << codeList("P2");
            QTest::newRow(QByteArray(k + " from a day on").constData())
                << kind << 2 << QString() << QString() << QDate(2024, 3, 4) << none << codeList("P2");
        }
    }
    void filters()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, state);
        QFETCH(QString, code);
        QFETCH(QString, receipt);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormPrintFixture fx(db);
        QVERIFY(seed(fx));
        frmSPXuatKhauIN *w = NormPrintFixture::openWindow();
        QVERIFY(w);
        QCOMPARE(VnText::fromScreen(w->cboTrangThaiDM()->currentText()),
                 QStringLiteral("T\u00cat c\u00b6 s\u00b6n ph\u00c8m"));
        w->txtDateFrom()->setDate(from);
        w->txtDateTo()->setDate(to);
        w->txtMA_SP1()->setText(code);
        w->txtSoTN_DM()->setText(receipt);
        SetComboItemData(w->cboTrangThaiDM(), state);
        w->cmdTim1()->click();
        QCOMPARE(codes(w->objForm->products()), expected);
        QCOMPARE(marks(w->objForm->products()), QList<int>(expected.size(), 0));
    }

    void unboundCells_data() { TestDatabase::addKindRows(); }
    void unboundCells()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormPrintFixture fx(db);
        QVERIFY(seed(fx));
        frmSPXuatKhauIN *w = NormPrintFixture::openWindow();
        DataGrid *grid = w->grdSPSDList();
        QCOMPARE(grid->cellText(1, 0), QStringLiteral("2"));
        QCOMPARE(grid->cellText(1, 4), QStringLiteral("C\u00e1i"));
        QCOMPARE(grid->cellText(0, 11), QStringLiteral("\u0110\u00e3 khai b\u00e1o"));
        QCOMPARE(grid->cellText(1, 11), QStringLiteral("\u0110\u00e3 duy\u1ec7t"));
        // No norm declaration list: no receipt, no state.
        QCOMPARE(grid->cellText(2, 9), QString());
        QCOMPARE(grid->cellText(2, 11), QString());
    }

    void marksStayInMemory_data() { TestDatabase::addKindRows(); }
    void marksStayInMemory()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormPrintFixture fx(db);
        QVERIFY(seed(fx));
        frmSPXuatKhauIN *w = NormPrintFixture::openWindow();
        w->chkAll()->click();
        QCOMPARE(marks(w->objForm->products()), (QList<int>{-1, -1, -1}));
        w->chkAll()->click();
        QCOMPARE(marks(w->objForm->products()), (QList<int>{0, 0, 0}));
        w->chkAll()->click();
        // A reload brings the rows back unmarked; the box keeps its state.
        w->cmdTim1()->click();
        QCOMPARE(marks(w->objForm->products()), (QList<int>{0, 0, 0}));
        QVERIFY(w->chkAll()->isChecked());
        w->close();
        QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM SSP WHERE IS_HIENTHI <> 0")).toInt(), 0);
    }

    void handOver_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QStringList>("handed");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("mark");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::newRow(QByteArray(k + " two products").constData())
                << kind << codeList("P1 P3") << codeList("P1 P3") << 1;
            QTest::newRow(QByteArray(k + " a quote in a code").constData())
                << kind << codeList("P'1") << codeList("") << 1;
            QTest::newRow(QByteArray(k + " no product").constData())
                << kind << codeList("") << codeList("P1 P2 P3") << 0;
        }
    }
    void handOver()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QStringList, handed);
        QFETCH(QStringList, shown);
        QFETCH(int, mark);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        NormPrintFixture fx(db);
        QVERIFY(seed(fx));
        QStringList literals;
        QVariantList params;
        for (const QString &code : handed) {
            literals << QStringLiteral("?");
            params << code;
        }
        // A norm declaration list's products, as its window hands them over.
        const RecordsetPtr checked
            = Recordset::open(fx.connection(),
                              QStringLiteral("SELECT MA_SP FROM SSP WHERE MA_SP IN ('', %1)")
                                  .arg(literals.join(QLatin1Char(',')))
                                  .replace(QStringLiteral("('', )"), QStringLiteral("('')")),
                              params);
        if (handed.contains(QStringLiteral("P'1"))) {
            checked->addNew({QStringLiteral("MA_SP")}, {QStringLiteral("P'1")});
        }
        auto *w = qobject_cast<frmSPXuatKhauIN *>(WindowCatalog::create(QStringLiteral("frmSPXuatKhauIN")));
        w->objForm->InitListSPChecked(checked);
        w->showForm();
        QCOMPARE(codes(w->objForm->products()), shown);
        QCOMPARE(marks(w->objForm->products()), QList<int>(shown.size(), mark));
        QCOMPARE(w->objForm->CheckSPFromList(handed.value(0)), !handed.isEmpty());
        if (!handed.isEmpty()) {
            QVERIFY(w->objForm->GetSPFromList().startsWith(QStringLiteral("'','")));
        }
        // The first filter change drops the handed-over set for good.
        w->txtMA_SP1()->setText(QStringLiteral("P"));
        QCOMPARE(codes(w->objForm->products()), (codeList("P1 P2 P3")));
        QCOMPARE(marks(w->objForm->products()), (QList<int>{0, 0, 0}));
        QVERIFY(!w->objForm->checkedList());
        QCOMPARE(w->objForm->GetSPFromList(), QStringLiteral("''"));
    }
};

PARV_TEST(NormPrintWindowTest)
#include "tst_normprintwindow.moc"
