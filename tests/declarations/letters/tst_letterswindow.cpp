#include "../tst_importfixture.h"
#include "TestRegistry.h"
#include "tst_lettersfixture.h"

#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/letters/InCV32.h"
#include "declarations/letters/frmInCVTKNhap.h"
#include "platform/forms/DateInput.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"
#include "shell/constants.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

void addKindColumn()
{
    QTest::addColumn<DatabaseKind>("kind");
}

QString numberBox(frmInCVTKNhap *w)
{
    return VnText::text(w->txtSoHDXK());
}

} // namespace

/// The official letters window of an import declaration: its two boxes loaded from the
/// declaration row at every showing, stored before the raw-material request, and opened by the
/// import window's letter command.
class LettersWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Each showing loads the declaration it is opened for: nothing of the previous one stays.
    void loadsItsDeclaration_data()
    {
        addKindColumn();
        QTest::addColumn<QVariant>("number");
        QTest::addColumn<QVariant>("date");
        QTest::addColumn<QString>("shownNumber");
        QTest::addColumn<QString>("shownDate");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name + QStringLiteral(" nulls")))
                << kind << nullText() << nullDate() << QString() << QString();
            QTest::newRow(qPrintable(name + QStringLiteral(" values")))
                << kind << QVariant(QStringLiteral("H\u00a7 'X'/01")) << QVariant(QDate(2026, 3, 5))
                << QStringLiteral("H\u00a7 'X'/01") << QStringLiteral("05/03/2026");
        }
    }
    void loadsItsDeclaration()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QVariant, number);
        QFETCH(QVariant, date);
        QFETCH(QString, shownNumber);
        QFETCH(QString, shownDate);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        LetterSandbox f(db);
        QVERIFY(f.ready());
        const qint32 other = f.declaration({{QStringLiteral("SoHDXK"), QStringLiteral("OTHER")},
                                            {QStringLiteral("NgayDKNhapHang"), QDate(2020, 1, 2)}});
        const qint32 key
            = f.declaration({{QStringLiteral("SoHDXK"), number}, {QStringLiteral("NgayDKNhapHang"), date}});
        ScriptedDialogs dialogs;
        frmInCVTKNhap *w = Forms::instance<frmInCVTKNhap>();
        // Opened on no declaration, it reads nothing and reports nothing.
        w->showForm();
        QCOMPARE(numberBox(w), QString());
        w->close();
        w->Key_DTOKHAIMDID = other;
        w->showForm();
        QCOMPARE(numberBox(w), QStringLiteral("OTHER"));
        w->SSTab1()->setCurrentIndex(1);
        w->cmDDong()->click();
        QVERIFY(!w->isLoaded());

        w->Key_DTOKHAIMDID = key;
        w->showForm();
        QCOMPARE(numberBox(w), shownNumber);
        QCOMPARE(w->txtNGAYDKNHAP()->text(), shownDate);
        QCOMPARE(w->SSTab1()->currentIndex(), 0);
        w->close();
    }

    // The caption of the customer's own letter names the customer of the setting.
    void customerCaption_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("caption");
        QTest::newRow("none") << QString() << QStringLiteral("CV.CK.()");
        QTest::newRow("set") << QStringLiteral("Qu\u00fd X") << QStringLiteral("CV.CK.(Qu\u00fd X)");
    }
    void customerCaption()
    {
        QFETCH(QString, setting);
        QFETCH(QString, caption);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        LetterSandbox f(db);
        QVERIFY(f.ready());
        if (!setting.isEmpty()) {
            SaveSettingHKLM(QString(Shell::AppKey), QStringLiteral("Letters"),
                            QStringLiteral("CustomerShortName"), setting);
        }
        ScriptedDialogs dialogs;
        frmInCVTKNhap *w = Forms::instance<frmInCVTKNhap>();
        w->Key_DTOKHAIMDID = f.declaration();
        w->showForm();
        QCOMPARE(VnText::text(w->cmdCVCK_QX()), caption);
        QCOMPARE(VnText::text(w->cmdinCCK()), QStringLiteral("CV.CCK"));
        QCOMPARE(VnText::toolTip(w->cmdinKTH()), QStringLiteral("C\u00abng v\u00a8n ki\u00d3m tra h\u00e9"));
        w->close();
    }

    // A letter button prints the window's declaration into its letter's copy; the window stays.
    void letterButtonsPrint_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("copy");
        QTest::newRow("CV.XNK") << QStringLiteral("cmdincvxnk")
                                << QStringLiteral("ExcelTemplate32_CVXNKTempt1.xlsx");
        QTest::newRow("CV.KTH") << QStringLiteral("cmdinKTH")
                                << QStringLiteral("ExcelTemplate32_KTHsempt1.xlsx");
        QTest::newRow("CV.CK") << QStringLiteral("cmdinCK")
                               << QStringLiteral("ExcelTemplate32_CVCKTempt1.xlsx");
    }
    void letterButtonsPrint()
    {
        QFETCH(QString, button);
        QFETCH(QString, copy);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        LetterSandbox f(db);
        QVERIFY(f.ready());
        const qint32 key = f.declaration({{QStringLiteral("VAN_DON"), QStringLiteral("VD-7")},
                                          {QStringLiteral("DV_DT"), QStringLiteral("Partner")},
                                          {QStringLiteral("MA_CK"), QStringLiteral("C01")}});
        ScriptedDialogs dialogs;
        frmInCVTKNhap *w = Forms::instance<frmInCVTKNhap>();
        w->Key_DTOKHAIMDID = key;
        w->showForm();
        auto *pressed = w->findChild<QPushButton *>(button);
        QVERIFY(pressed);
        pressed->click();
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        QCOMPARE(QFileInfo(dialogs.openedDocuments().constFirst()).fileName(), copy);
        QVERIFY(w->isVisible());
        w->close();
    }

    // The store takes both boxes as typed (an apostrophe included, the date as a date) or
    // nothing: a date that is none, or a store the database refuses, answers false.
    void storesBothBoxes_data()
    {
        addKindColumn();
        QTest::addColumn<QString>("typedNumber");
        QTest::addColumn<QString>("typedDate");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("stored");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            auto row = [&name](const char *what) {
                return (name + QLatin1Char(' ') + QLatin1String(what)).toLocal8Bit();
            };
            QTest::newRow(row("apostrophe"))
                << kind << QStringLiteral("H\u00a7 'X'/01") << QStringLiteral("05/03/2026") << false << true;
            QTest::newRow(row("typed date not left yet"))
                << kind << QStringLiteral("HD2") << QStringLiteral("1/2/2027") << false << true;
            QTest::newRow(row("invalid date"))
                << kind << QStringLiteral("HD3") << QStringLiteral("31/02/2026") << false << false;
            QTest::newRow(row("incomplete date"))
                << kind << QStringLiteral("HD4") << QStringLiteral("05/03") << false << false;
            QTest::newRow(row("empty date")) << kind << QStringLiteral("HD5") << QString() << false << false;
            QTest::newRow(row("failing store"))
                << kind << QStringLiteral("HD6") << QStringLiteral("05/03/2026") << true << false;
        }
    }
    void storesBothBoxes()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, typedNumber);
        QFETCH(QString, typedDate);
        QFETCH(bool, refused);
        QFETCH(bool, stored);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        LetterSandbox f(db);
        QVERIFY(f.ready());
        const qint32 key = f.declaration({{QStringLiteral("SoHDXK"), QStringLiteral("OLD")},
                                          {QStringLiteral("NgayDKNhapHang"), QDate(2020, 1, 2)}});
        if (refused) {
            QVERIFY(f.blockHeaderUpdates(kind));
        }
        ScriptedDialogs dialogs;
        frmInCVTKNhap *w = Forms::instance<frmInCVTKNhap>();
        w->Key_DTOKHAIMDID = key;
        w->showForm();
        VnText::setText(w->txtSoHDXK(), typedNumber);
        w->txtNGAYDKNHAP()->setFocus();
        w->txtNGAYDKNHAP()->setText(typedDate);
        w->cmDDong()->setFocus();
        const bool validDate = DateInput::parse(typedDate).isValid();
        if (!validDate) {
            dialogs.expectMessage(
                QStringLiteral(
                    "Ch\u00ada nh\u00cbp \u00ae\u00f3ng ng\u00b5y d\u00f9 ki\u00d5n nh\u00cbp h\u00b5ng"),
                MsgResult::Ok);
        } else if (refused) {
            expectErrorWindow(dialogs);
        }
        QCOMPARE(AddThongTinCV32(QString::number(key)), stored);
        QCOMPARE(dialogs.pending(), 0);
        if (!validDate) {
            QCOMPARE(dialogs.shown().constFirst().style, MsgStyle::Information);
            QCOMPARE(w->focusWidget(), static_cast<QWidget *>(w->txtNGAYDKNHAP()));
        }
        const QString row = f.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("SoHDXK"),
                                   QStringLiteral("_DToKhaiMDID = ?"), {key});
        QCOMPARE(row, stored ? typedNumber : QStringLiteral("OLD"));
        const QDate day = f.header(key).value(QStringLiteral("NGAYDKNHAPHANG")).toDate();
        QCOMPARE(day, stored ? DateInput::parse(typedDate) : QDate(2020, 1, 2));
        // Shown again as stored.
        w->close();
        w->showForm();
        QCOMPARE(numberBox(w), stored ? typedNumber : QStringLiteral("OLD"));
        w->close();
    }

    // The import window's letter command: nothing for a declaration not stored yet, else the
    // letters window, modal, loaded for the declaration at every press.
    void letterCommand_data()
    {
        addKindColumn();
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name)) << kind;
        }
    }
    void letterCommand()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        LetterSandbox f(db);
        QVERIFY(f.ready());
        const qint32 first = f.declaration({{QStringLiteral("SoHDXK"), QStringLiteral("A1")}});
        const qint32 second = f.declaration({{QStringLiteral("SoHDXK"), QStringLiteral("B2")}});
        ScriptedDialogs dialogs;
        frmToKhaiNhap *w = DeclarationFixture::openNew();
        clsToKhaiNhapForm &c = w->objForm.get();
        QCOMPARE(ImportDeclarationLinks::linkOf(QStringLiteral("cmdInCV")), QStringLiteral("InCV"));
        QVERIFY(ImportDeclarationLinks::run(QStringLiteral("InCV"), c));
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(!Forms::existing<frmInCVTKNhap>() || !Forms::existing<frmInCVTKNhap>()->isVisible());

        for (const auto &[key, number] :
             {std::pair{first, QStringLiteral("A1")}, std::pair{second, QStringLiteral("B2")}}) {
            c.key_ToKhaiID = key;
            bool seen = false;
            dialogs.expectModal(
                [&, key = key, number = number](QWidget *window) {
                    auto *letters = qobject_cast<frmInCVTKNhap *>(window);
                    seen = letters && letters->isShownModally() && letters->Key_DTOKHAIMDID == key
                           && numberBox(letters) == number;
                    letters->cmDDong()->click();
                    return 0;
                },
                QStringLiteral("frmInCVTKNhap"));
            QVERIFY(ImportDeclarationLinks::run(QStringLiteral("InCV"), c));
            QCOMPARE(dialogs.pending(), 0);
            QVERIFY(seen);
        }
    }
};

PARV_TEST(LettersWindowTest)
#include "tst_letterswindow.moc"
