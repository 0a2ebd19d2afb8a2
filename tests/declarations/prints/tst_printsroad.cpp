#include "../tst_exportfixture.h"
#include "../tst_importfixture.h"
#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "common/core/constants.h"
#include "declarations/letters/frmInCVTKNhap.h"
#include "platform/forms/DateInput.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportViewer.h"
#include "platform/reports/frmViewReport.h"
#include "platform/settings/AppPaths.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// What another spreadsheet reader finds in a copy the program showed.
QString readBack(const QString &path)
{
    const QString reader = QStandardPaths::findExecutable(QStringLiteral("xlsx2csv"));
    if (reader.isEmpty()) {
        return ShownWorkbook::dump(path);
    }
    QProcess process;
    process.start(reader, {path});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString shownCopy(const ScriptedDialogs &dialogs, const QString &name)
{
    for (const QString &path : dialogs.openedDocuments()) {
        if (QFileInfo(path).completeBaseName() == name) {
            return path;
        }
    }
    return {};
}

// A new declaration of two lines, saved from the window.
template<typename Fixture>
auto *savedDeclaration(ScriptedDialogs &dialogs, const QString &first, const QString &second)
{
    auto *w = Fixture::openNew();
    Fixture::fillHeader(w);
    Fixture::addLine(w, first, 10, 2.5);
    Fixture::addLine(w, second, 4, 10);
    dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
    w->button(QStringLiteral("cmdGhi"))->click();
    return w;
}

// No hourglass left behind; the window closes without asking to keep what it holds.
template<typename Window>
void closeWindow(Window *w)
{
    QVERIFY(!QApplication::overrideCursor());
    w->objForm.get().isDataChanged = false;
    w->close();
}

} // namespace

// The print commands of both declaration windows, clicked as a clerk does.
class PrintCommandsRoadTest : public QObject
{
    Q_OBJECT

private slots:
    void importWindow_data() { TestDatabase::addKindRows(); }
    void importWindow()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        DeclarationFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        frmToKhaiNhap *w
            = savedDeclaration<DeclarationFixture>(dialogs, QStringLiteral("A"), QStringLiteral("B"));
        clsToKhaiNhapForm &c = w->objForm.get();
        const qint32 key = c.key_ToKhaiID;
        QVERIFY(key > 0);
        // Received by customs: the receipt can be printed.
        QVERIFY(f.exec(QStringLiteral("UPDATE DTOKHAIMD SET TTTK = 'D', _SoTN = 77, _NgayTN = ? "
                                      "WHERE _DToKhaiMDID = ?"),
                       {QDate(2026, 3, 6), key}));
        QVERIFY(c.LoadToKhaiNhap(key));
        QVERIFY(w->button(QStringLiteral("cmdInPTN"))->isEnabled());
        w->button(QStringLiteral("cmdInPTN"))->click();
        frmViewReport *viewer = Forms::instance<frmViewReport>();
        QVERIFY(viewer->isVisible());
        QVERIFY(viewer->crViewer->reportSource()->render().pageText(0).contains(QStringLiteral("77")));
        viewer->close();

        // A line typed and not saved is in the goods list.
        DeclarationFixture::addLine(w, QStringLiteral("C"), 3, 1);
        w->button(QStringLiteral("cmdInHang"))->click();
        const QString list = shownCopy(dialogs, QStringLiteral("ExportHangEXCEL"));
        QVERIFY2(!list.isEmpty(), qPrintable(dialogs.openedDocuments().join(u' ')));
        const QString listText = readBack(list);
        for (const QString &code : {QStringLiteral("NPL A"), QStringLiteral("NPL B"), QStringLiteral("NPL C")}) {
            QVERIFY2(listText.contains(code), qPrintable(listText));
        }

        // The appendix takes the stored lines.
        w->button(QStringLiteral("cmdINPL"))->click();
        const QString appendix = shownCopy(dialogs, QStringLiteral("PhuLucHang"));
        QVERIFY2(!appendix.isEmpty(), qPrintable(dialogs.openedDocuments().join(u' ')));
        const QString appendixText = readBack(appendix);
        QVERIFY2(appendixText.contains(QStringLiteral("NPL B")), qPrintable(appendixText));
        QVERIFY2(!appendixText.contains(QStringLiteral("NPL C")), qPrintable(appendixText));

        // The letters: the contract number and date typed, then the request and the transfer letter.
        dialogs.expectModal(
            [](QWidget *window) {
                auto *letters = qobject_cast<frmInCVTKNhap *>(window);
                letters->txtSoHDXK()->setText(QStringLiteral("HD'XK-9"));
                letters->txtNGAYDKNHAP()->setDate(QDate(2026, 4, 1));
                letters->cmdNPL()->click();
                letters->cmdinCCK()->click();
                letters->findChild<QPushButton *>(QStringLiteral("cmDDong"))->click();
                return 0;
            },
            QStringLiteral("frmInCVTKNhap"));
        w->button(QStringLiteral("cmdInCV"))->click();
        const QVariantMap row = f.header(key);
        expectSame(row, "SoHDXK", QStringLiteral("HD'XK-9"));
        expectSame(row, "NgayDKNhapHang", QDate(2026, 4, 1));
        const QString request = shownCopy(dialogs, QStringLiteral("ExcelTemplat2_GDNNNPL"));
        QVERIFY2(!request.isEmpty(), qPrintable(dialogs.openedDocuments().join(u' ')));
        QVERIFY2(readBack(request).contains(QStringLiteral("HD'XK-9")), qPrintable(readBack(request)));
        const QString transfer = shownCopy(dialogs, QStringLiteral("ExcelTemplate_CCKTempt2"));
        QVERIFY2(!transfer.isEmpty(), qPrintable(dialogs.openedDocuments().join(u' ')));
        QVERIFY(!readBack(transfer).isEmpty());
        closeWindow(w);
    }

    void exportWindow_data() { TestDatabase::addKindRows(); }
    void exportWindow()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ExportFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        frmToKhaiXuat *w
            = savedDeclaration<ExportFixture>(dialogs, QStringLiteral("P1"), QStringLiteral("P2"));
        clsToKhaiXuatForm &c = w->objForm.get();
        QVERIFY(c.key_ToKhaiID > 0);
        w->button(QStringLiteral("cmdInHang"))->click();
        const QString list = shownCopy(dialogs, QStringLiteral("ExportHangEXCEL"));
        QVERIFY2(!list.isEmpty(), qPrintable(dialogs.openedDocuments().join(u' ')));
        QVERIFY2(readBack(list).contains(QStringLiteral("SP P2")), qPrintable(readBack(list)));
        w->button(QStringLiteral("cmdINPL"))->click();
        const QString appendix = shownCopy(dialogs, QStringLiteral("PhuLucHangXuat"));
        QVERIFY2(!appendix.isEmpty(), qPrintable(dialogs.openedDocuments().join(u' ')));
        QVERIFY2(readBack(appendix).contains(QStringLiteral("SP P1")), qPrintable(readBack(appendix)));
        closeWindow(w);
    }
};

PARV_TEST(PrintCommandsRoadTest)
#include "tst_printsroad.moc"
