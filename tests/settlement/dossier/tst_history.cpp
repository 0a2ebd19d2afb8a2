#include "../tst_settlementfixture.h"
#include "TestRegistry.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "settlement/dossier/frmQTThanhLy.h"

#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QTest>

namespace {

QString code(const char *text)
{
    return QString::fromLatin1(text);
}

// Dossier `number` with its declaration state (invalid: Null), of the enterprise at the office
// unless given.
void dossier(SettlementSandbox &box, int number, const QVariant &declared, const QString &enterprise = {},
             const QString &office = {})
{
    box.exec(QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI, _TrangThai) "
                            "VALUES (?, ?, ?, 401, ?)"),
             {enterprise.isEmpty() ? code(SettlementSandbox::kEnterprise) : enterprise,
              office.isEmpty() ? code(SettlementSandbox::kOffice) : office, number,
              declared.isValid() ? declared : QVariant(QMetaType::fromType<int>())});
}

// Column `column` of every grid row, in the grid's order.
QString shown(DataGrid *grid, int column)
{
    QStringList values;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        values << grid->model()->index(row, column).data().toString();
    }
    return values.join(QLatin1Char(','));
}

void clickRow(DataGrid *grid, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.isValid() ? cell.center() : QPoint(5, 5));
}

} // namespace

// The history of the settlement dossiers.
class HistoryWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Forms::reset();
        clsQTThanhLyForm::setDossierOpener({});
    }
    void listsByStateNewestFirst_data();
    void listsByStateNewestFirst();
    void detailOpensTheDossier_data() { TestDatabase::addKindRows(); }
    void detailOpensTheDossier();
};

void HistoryWindowTest::listsByStateNewestFirst_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("state"); // chosen code; -1 chooses nothing
    QTest::addColumn<QString>("numbers");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row
            = [&name](const char *what) { return (name + QStringLiteral(": ") + code(what)).toLatin1(); };
        QTest::newRow(row("on opening: new ones")) << kind << -1 << code("5,3,2");
        QTest::newRow(row("declared")) << kind << 1 << code("4");
        QTest::newRow(row("approved: none")) << kind << 2 << QString();
        QTest::newRow(row("settled")) << kind << 3 << code("1");
        QTest::newRow(row("all")) << kind << 4 << code("5,4,3,2,1");
        QTest::newRow(row("back to new ones")) << kind << 0 << code("5,3,2");
    }
}

void HistoryWindowTest::listsByStateNewestFirst()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, state);
    QFETCH(QString, numbers);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    Global::state().TenHQ = QStringLiteral("Chi côc H¶i quan mÉu");
    dossier(box, 1, 3);
    dossier(box, 2, 0);
    dossier(box, 3, QVariant()); // nothing declared it yet: a new one
    dossier(box, 4, 1);
    dossier(box, 5, 0);
    dossier(box, 6, 0, code("0200200200")); // another enterprise's
    dossier(box, 7, 0, {}, code("C02C"));   // another office's

    QVERIFY(WindowCatalog::contains(QStringLiteral("frmQTThanhLy")));
    frmQTThanhLy *w = Forms::instance<frmQTThanhLy>();
    w->showForm();
    QCOMPARE(VnText::text(w->txtMa_HQ()), code(SettlementSandbox::kOffice));
    QCOMPARE(VnText::text(w->txtTenDVHQ()), QStringLiteral("Chi côc H¶i quan mÉu"));
    QCOMPARE(w->cboTrangThaiTL()->rowCount(), 5);
    QCOMPARE(w->cboTrangThaiTL()->text(), QStringLiteral("NhËp míi,ch\u00ada khai b¸o"));
    if (state >= 0) {
        // Away and back, so choosing the opening state reads the list again too.
        w->cboTrangThaiTL()->setBoundValue(state == 2 ? 3 : 2);
        QVERIFY(w->cboTrangThaiTL()->setBoundValue(state));
    }
    QCOMPARE(shown(w->grdQTTL(), 1), numbers);
    // "STT" numbers the rows in the list's order.
    QStringList positions;
    for (int i = 1; i <= int(numbers.isEmpty() ? 0 : numbers.count(QLatin1Char(',')) + 1); ++i) {
        positions << QString::number(i);
    }
    QCOMPARE(shown(w->grdQTTL(), 0), positions.join(QLatin1Char(',')));
    QCOMPARE(dialogs.messages(), QStringList());
}

void HistoryWindowTest::detailOpensTheDossier()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    QList<qint32> opened;
    clsQTThanhLyForm::setDossierOpener([&opened](qint32 key) { opened << key; });

    // An empty list: the button comes on with a click, but there is nothing to open.
    frmQTThanhLy *w = Forms::instance<frmQTThanhLy>();
    w->showForm();
    QVERIFY(!w->cmdChiTiet()->isEnabled());
    clickRow(w->grdQTTL(), 0);
    QVERIFY(w->cmdChiTiet()->isEnabled());
    expectErrorWindow(dialogs);
    w->cmdChiTiet()->click();
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY(opened.isEmpty());
    QVERIFY(w->isVisible());
    w->cmDDong()->click();
    QVERIFY(!w->isVisible());

    dossier(box, 1, 0);
    dossier(box, 2, 0);
    const qint32 second = box.lastKey("DLANTHANHLY", "_DLanThanhLyID");
    dossier(box, 3, 0);
    w->showForm();
    QVERIFY(!w->cmdChiTiet()->isEnabled());
    clickRow(w->grdQTTL(), 1); // dossier 2: the list runs 3, 2, 1
    QVERIFY(w->cmdChiTiet()->isEnabled());
    w->cmdChiTiet()->click();
    QCOMPARE(opened, QList<qint32>{second});
    QVERIFY(!w->isVisible());
}

PARV_TEST(HistoryWindowTest)
#include "tst_history.moc"
