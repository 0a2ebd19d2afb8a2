#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "TestWait.h"
#include "common/ConnectionPro.h"
#include "declarations/forms/frmToKhaiXuat.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "shell/MDIFrmPLOV.h"
#include "shell/PhanQuyenMenu.h"
#include "tracking/stock/StockChoiceWindow.h"
#include "tracking/stock/StockDeclarationList.h"
#include "tracking/stock/frmTheoDoiTonNPLKhongCanTL.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

namespace {

// What the view should count as imported per raw material, read straight from the year: the
// inspected lines of the office's import declarations outside any settlement, of one state or all.
QHash<QString, double> importedPerMaterial(const QString &state = {})
{
    const GlobalState &g = Global::state();
    QString sql = QStringLiteral(
        "SELECT TRIM(K.MA_NPL_SP), SUM(K.LUONG) FROM DTOKHAIMD D INNER JOIN DHANGMDKH K "
        "ON K._DToKhaiMDID = D._DToKhaiMDID WHERE D._XorN = 'N' AND COALESCE(D.THANH_LY, '') = '' "
        "AND D.SOTK IS NOT NULL AND D.MA_HQ = ? AND D.MA_DV = ?");
    QVariantList params{g.MaHQ.trimmed(), g.Key_MADNCurr.trimmed()};
    if (!state.isEmpty()) {
        sql += QStringLiteral(" AND TRIM(D.TTTK) = ?");
        params << state;
    }
    std::optional<QSqlQuery> q = gConn().select(sql + QStringLiteral(" GROUP BY TRIM(K.MA_NPL_SP)"), params);
    QHash<QString, double> sums;
    while (q && q->next()) {
        sums.insert(q->value(0).toString(), q->value(1).toDouble());
    }
    return sums;
}

// Compares the view's imported quantity of every raw material with the year's own sums; the
// number of materials with something imported, so a test cannot pass on an empty year.
int importedMatches(const RecordsetPtr &materials, const QHash<QString, double> &expected)
{
    int nonZero = 0;
    RecordsetPtr walk = materials->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        const QString code = walk->value(QStringLiteral("MA_NPL")).toString().trimmed();
        const double shown = walk->value(QStringLiteral("Luong_Nhap")).toDouble();
        const double want = expected.value(code);
        if (qAbs(shown - want) > 1e-6 * qMax(1.0, qAbs(want))) {
            qWarning("%s: shown %g, the year holds %g", qPrintable(code), shown, want);
            return -1;
        }
        nonZero += want != 0;
    }
    return nonZero;
}

// The print's first data row holds the list's first raw material with its imported quantity.
void expectPrinted(const QString &dump, const RecordsetPtr &materials)
{
    RecordsetPtr first = materials->clone();
    first->moveFirst();
    const QString code = first->value(QStringLiteral("MA_NPL")).toString().trimmed();
    QVERIFY2(dump.contains(QStringLiteral("  B6 text \"") + code + QLatin1Char('"')), qPrintable(code));
    const QRegularExpression imported(QStringLiteral("^  F6 number (\\S+) "),
                                      QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = imported.match(dump);
    QVERIFY(m.hasMatch());
    QCOMPARE(m.captured(1).toDouble(), first->value(QStringLiteral("Luong_Nhap")).toDouble());
    // One printed row per raw material.
    const int last = 5 + materials->recordCount();
    QVERIFY(dump.contains(QStringLiteral("  B%1 text ").arg(last)));
    QVERIFY(!dump.contains(QStringLiteral("  B%1 text ").arg(last + 1)));
}

} // namespace

/// The stock view without settlement on the synthetic year, as a clerk reaches it: from the
/// tracking menu's raw-material choice, and from an export declaration's stock check.
class StockYearTest : public QObject
{
    Q_OBJECT

private slots:
    void roadThroughTheYear_data() { TestDatabase::addKindRows(); }
    void roadThroughTheYear()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, SmallYear::database(SmallYear::settings(11, true)));
        Sandbox box(db, {.templates = true});
        SmallYear::logOn();
        Global::state().LoggedOn = true;
        ScriptedDialogs dialogs;
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        main->show();
        PhanQuyenMenu::SetMenuRights(QStringLiteral("C1"));
        main->runEntry(QStringLiteral("mnuTheoDoiXuatNhapTon"));
        auto *choice = Forms::instance<frmDanhSachNPLNew>();
        PARV_TRY_VERIFY(choice->isLoaded());
        QVERIFY(choice->objForm().list()->recordCount() > 0);
        choice->chkAll()->click();
        choice->cmbXemTon()->click();
        auto *view = Forms::instance<frmTheoDoiTonNPLKhongCanTL>();
        QVERIFY(view->isVisible());
        QCOMPARE(view->objForm().oRsDSNPL()->recordCount(), choice->objForm().list()->recordCount());

        // Only the imports of the first listed one's state.
        StockDeclarationList *imports = view->imports();
        const int everyState = imports->rows()->recordCount();
        QVERIFY(everyState > 0);
        imports->rows()->moveFirst();
        const QString state = imports->rows()->value(QStringLiteral("TTTK")).toString().trimmed();
        imports->chkAllStates()->click();
        QAbstractButton *only = nullptr;
        for (QAbstractButton *b : imports->stateButtons()) {
            if (b->property("state").toString() == state) {
                only = b;
            }
        }
        QVERIFY2(only, qPrintable(state));
        only->click();
        QCOMPARE(imports->states(), state + QLatin1Char(','));
        QVERIFY(imports->rows()->recordCount() < everyState);
        view->cmdCaculate()->click();
        QVERIFY(importedMatches(view->objForm().oRsDSNPL(), importedPerMaterial(state)) > 0);

        view->cmdPrint()->click();
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        expectPrinted(ShownWorkbook::dump(dialogs.openedDocuments().constLast()), view->objForm().oRsDSNPL());
        view->cmdDong()->click();
        choice->close();

        // An export declaration of products with norms checks the stock of their raw materials.
        const QString office = Global::state().MaHQ.trimmed();
        const QString enterprise = Global::state().Key_MADNCurr.trimmed();
        const QVariant exported = box.scalar(
            QStringLiteral("SELECT MIN(D._DToKhaiMDID) FROM DTOKHAIMD D WHERE D._XorN = 'X' AND D.MA_HQ = ? "
                           "AND D.MA_DV = ? AND EXISTS (SELECT 1 FROM DHANGMDDK L INNER JOIN DDINHMUC N "
                           "ON N.MA_SP = L.MA_NPL_SP WHERE L._DToKhaiMDID = D._DToKhaiMDID "
                           "AND N.MA_HQ = ? AND N.MA_DV = ?)"),
            {office, enterprise, office, enterprise});
        QVERIFY(!exported.isNull());
        QVERIFY(frmToKhaiXuat::openDeclaration(exported.toInt()));
        frmToKhaiXuat *declaration = Forms::instance<frmToKhaiXuat>();
        declaration->button(QStringLiteral("cmdKiemTraTonNPL"))->click();
        QVERIFY(view->isVisible());
        QCOMPARE(view->objForm().key_ToKhaiID, exported.toInt());
        QVERIFY(view->objForm().oRsDSNPL()->recordCount() > 0);
        // Back to the imports of every state.
        if (!imports->chkAllStates()->isChecked()) {
            imports->chkAllStates()->click();
        }
        QCOMPARE(imports->states(), QString());
        view->cmdCaculate()->click();
        QVERIFY(importedMatches(view->objForm().oRsDSNPL(), importedPerMaterial()) > 0);
        view->cmdPrint()->click();
        QCOMPARE(dialogs.openedDocuments().size(), 2);
        expectPrinted(ShownWorkbook::dump(dialogs.openedDocuments().constLast()), view->objForm().oRsDSNPL());
        view->close();
        declaration->close();
        main->close();
        QCOMPARE(dialogs.pending(), 0);
    }
};

PARV_TEST(StockYearTest)
#include "tst_stockyear.moc"
