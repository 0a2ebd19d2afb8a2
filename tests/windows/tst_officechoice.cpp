#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "catalogues/ReferenceCatalogueForms.h"
#include "common/core/GlobalState.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/RecordsetModel.h"
#include "platform/settings/RegPrg.h"
#include "shell/frmChonDVHQ.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString Saved = QStringLiteral("\u00a7\u00b7 ghi xong !");

void typeCell(DataGrid *grid, int column, const QString &text)
{
    const int row = grid->recordsetModel()->rowOf(grid->currentBookmark());
    grid->model()->setData(grid->model()->index(row, column), text, Qt::EditRole);
}

// The office catalogue opened for the choice: nothing added, closed.
int closeCatalogue(QWidget *window)
{
    static_cast<frmS_DonViHQ *>(window)->cmDDong()->click();
    return 0;
}

} // namespace

class OfficeChoiceTest : public QObject
{
    Q_OBJECT

private slots:
    // A new database has no customs office: the choice opens the office catalogue, where the
    // clerk adds the office and chooses it, and then takes it as the current office. Closing the
    // catalogue without one leaves the choose button opening it again.
    void anEmptyOfficeListIsFilledFromTheCatalogue()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Sandbox state(db);
        QCOMPARE(db.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM SHAIQUAN")).toInt(), 0);
        ScriptedDialogs dialogs;
        QStringList problems;
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *choice = static_cast<frmChonDVHQ *>(window);
                if (choice->cmbChiCucHQ()->rowCount() != 0) {
                    problems << QStringLiteral("the list was not empty after closing the catalogue");
                }
                dialogs.expectModal(
                    [&](QWidget *catalogueWindow) {
                        auto *catalogue = static_cast<frmS_DonViHQ *>(catalogueWindow);
                        if (!catalogue->cmdSelect()->isEnabled()) {
                            problems << QStringLiteral("the catalogue was not opened for a choice");
                        }
                        catalogue->cmdAddnew()->click();
                        typeCell(catalogue->grid(), 1, QStringLiteral("01b1"));
                        typeCell(catalogue->grid(), 2, QStringLiteral("Chi cuc Bac Phan"));
                        dialogs.expectMessage(Saved, MsgResult::Ok);
                        catalogue->cmdGhi()->click();
                        catalogue->cmdSelect()->click();
                        return 0;
                    },
                    QStringLiteral("frmS_DonViHQ"));
                choice->cmdChon()->click(); // nothing to choose yet: the catalogue again
                if (choice->cmbChiCucHQ()->rowCount() != 1
                    || choice->cmbChiCucHQ()->text() != QStringLiteral("Chi cuc Bac Phan")) {
                    problems << QStringLiteral("the office handed over is not shown");
                }
                choice->cmdChon()->click();
                return 0;
            },
            QStringLiteral("frmChonDVHQ"));
        // On opening, the clerk is told what to do in the catalogue.
        dialogs.expectMessage(QStringLiteral("bÊm \"Thªm míi\""), MsgResult::Ok);
        dialogs.expectModal(closeCatalogue, QStringLiteral("frmS_DonViHQ"));
        Forms::instance<frmChonDVHQ>()->showModal();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

        const GlobalState &g = Global::state();
        QCOMPARE(g.MaHQ, QStringLiteral("01b1"));
        QCOMPARE(g.TenHQ, QStringLiteral("Chi cuc Bac Phan"));
        QCOMPARE(GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("HaiQuan"), QStringLiteral("MaHQ")),
                 QStringLiteral("01b1"));
        // Once handed over, the catalogue opens from the menu as an editor again.
        frmS_DonViHQ *catalogue = Forms::instance<frmS_DonViHQ>();
        catalogue->showForm();
        QVERIFY(!catalogue->cmdSelect()->isEnabled());
    }
};

PARV_TEST(OfficeChoiceTest)

#include "tst_officechoice.moc"
