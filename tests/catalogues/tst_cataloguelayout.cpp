#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "catalogues/frmHS.h"
#include "catalogues/frmNPLNhapKhau.h"
#include "common/GetDetailByKeyPro.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/MdiHost.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/grid/DataGrid.h"
#include "tst_goodsfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QScopeGuard>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

// How the catalogue windows are laid out: what a clerk must be able to read and reach.

namespace {

FormBase *openWindow(const QString &name)
{
    auto *form = qobject_cast<FormBase *>(WindowCatalog::create(name));
    if (form) {
        form->showForm();
        QCoreApplication::processEvents();
    }
    return form;
}

void addWindowRows()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"frmS_Nuoc", "frmS_DVT", "frmS_DonViHQ", "frmS_NGTE", "frmS_PTVT",
                             "frmS_LHINHMD", "frmS_DKGH", "frmS_CUCHQ", "frmS_CUAKHAU", "frmS_PTTT",
                             "frmS_DonVi", "frmNPLNhapKhau", "frmSPXuatKhau", "frmS_NhaNhapKhau"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

} // namespace

class CatalogueLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }

    // Every visible button, box and check box gets the room its caption needs, also in a larger
    // font than the test platform's own.
    void captionsFit_data() { addWindowRows(); }
    void captionsFit()
    {
        QFETCH(QString, name);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        GoodsFixture fx(db);
        ScriptedDialogs dialogs;
        const QFont usual = QApplication::font();
        QFont larger = usual;
        larger.setPointSizeF(usual.pointSizeF() * 1.4);
        QApplication::setFont(larger);
        // Child windows open in the main window's area, as in the program.
        QMdiArea area;
        area.resize(1200, 900);
        area.show();
        MdiHost::setArea(&area);
        const auto restore = qScopeGuard([usual] {
            Forms::reset();
            MdiHost::setArea(nullptr);
            QApplication::setFont(usual);
        });
        FormBase *form = openWindow(name);
        QVERIFY(form);
        for (const QWidget *control : form->findChildren<QWidget *>()) {
            const bool captioned
                = qobject_cast<const QAbstractButton *>(control) || qobject_cast<const QComboBox *>(control);
            if (!captioned || !control->isVisible()
                || qobject_cast<const QComboBox *>(control->parentWidget())) {
                continue;
            }
            QVERIFY2(control->width() >= control->sizeHint().width(),
                     qPrintable(control->objectName() + QStringLiteral(" is cut off")));
        }
    }

    // The row-number columns show six digits.
    void rowNumbersFit_data() { addWindowRows(); }
    void rowNumbersFit()
    {
        QFETCH(QString, name);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        GoodsFixture fx(db);
        ScriptedDialogs dialogs;
        FormBase *form = openWindow(name);
        QVERIFY(form);
        const int sixDigits = form->fontMetrics().horizontalAdvance(QStringLiteral("999999"));
        for (const DataGrid *grid : form->findChildren<DataGrid *>()) {
            if (grid->columnCount() > 0 && grid->column(0).caption == QLatin1String("STT")
                && !grid->column(0).isBound()) {
                QVERIFY2(grid->columnWidth(0) > sixDigits, qPrintable(grid->objectName()));
            }
        }
    }

    // The windows of their own open in the middle (of the main window; of the screen without one).
    void ownWindowsCentred_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("customs offices") << QStringLiteral("frmS_DonViHQ");
        QTest::newRow("enterprises") << QStringLiteral("frmS_DonVi");
        QTest::newRow("partners") << QStringLiteral("frmS_NhaNhapKhau");
    }
    void ownWindowsCentred()
    {
        QFETCH(QString, name);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        GoodsFixture fx(db);
        ScriptedDialogs dialogs;
        FormBase *form = openWindow(name);
        QVERIFY(form);
        QVERIFY(form->isWindow());
        const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
        const QPoint centre = form->frameGeometry().center();
        QVERIFY2(qAbs(centre.x() - middle.x()) <= 3 && qAbs(centre.y() - middle.y()) <= 3,
                 qPrintable(QStringLiteral("centre %1,%2").arg(centre.x()).arg(centre.y())));
    }

    // The tariff lookup shows a page of goods, not a handful.
    void tariffGridShowsAPage()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        GoodsFixture fx(db);
        ScriptedDialogs dialogs;
        FormBase *form = openWindow(QStringLiteral("frmHS"));
        QVERIFY(form);
        const auto *grid = form->findChild<DataGrid *>(QStringLiteral("grdMatHangList"));
        QVERIFY(grid);
        QVERIFY2(grid->viewport()->height() >= 10 * grid->verticalHeader()->defaultSectionSize(),
                 qPrintable(QString::number(grid->viewport()->height())));
    }

    // The raw-material chooser of the raw material to products tab names the material chosen.
    void materialChooserShowsTheName()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        GoodsFixture fx(db);
        const GoodsCatalogue &c = GoodsCatalogue::rawMaterialCatalogue();
        QVERIFY(fx.addItem(c, QStringLiteral("V1"), QStringLiteral("V\u00b6i b\u00abng")));
        ScriptedDialogs dialogs;
        GoodsCatalogueWindow *w = GoodsFixture::open(c);
        w->tabs()->setCurrentIndex(2);
        ComboList *chooser = w->materialCombo();
        QCOMPARE(chooser->rowCount(), 1);
        QCOMPARE(chooser->columnCount(), 2);
        chooser->setCurrentIndex(0);
        QCOMPARE(chooser->text(), QStringLiteral("V1"));
        QVERIFY(w->materialName());
        QCOMPARE(w->materialName()->text(), QStringLiteral("Vải bông"));
    }
};

PARV_TEST(CatalogueLayoutTest)
#include "tst_cataloguelayout.moc"
