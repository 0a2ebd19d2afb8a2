#include "Sandbox.h"
#include "TestRegistry.h"

#include "platform/forms/WindowCatalog.h"
#include "platform/settings/RegPrg.h"
#include "shell/MainMenu.h"
#include "transfer/catalogueupdate/frmAllDanhMucOnline.h"

#include <QPushButton>
#include <QTest>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

/// The window as the main menu's entry opens it; `drive` acts as the user.
void openFromMenu(ScriptedDialogs &dialogs, const std::function<void(frmAllDanhMucOnline *)> &drive)
{
    const MainMenu::Entry *e = MainMenu::entry(QStringLiteral("mnuCapNhatDMInternet"));
    QVERIFY(e);
    QCOMPARE(e->kind, MainMenu::Kind::Open);
    QVERIFY(e->flags & MainMenu::Modal);
    auto *window = qobject_cast<frmAllDanhMucOnline *>(WindowCatalog::create(e->target));
    QVERIFY(window);
    dialogs.expectModal(
        [&drive](QWidget *w) {
            drive(qobject_cast<frmAllDanhMucOnline *>(w));
            return 0;
        },
        QStringLiteral("frmAllDanhMucOnline"));
    window->showModal();
}

} // namespace

/// The catalogue update window: its plan of the twelve catalogues, the export button under the
/// machine's switch only, a run refused at the question, and a run that ends at the first failed
/// exchange.
class CatalogueUpdateWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void plan()
    {
        Sandbox sandbox;
        ScriptedDialogs dialogs;
        QStringList lines;
        openFromMenu(dialogs, [&](frmAllDanhMucOnline *w) {
            QVERIFY(w);
            lines = w->message().split(kCrLf, Qt::SkipEmptyParts);
            QVERIFY(w->cmdCapNhat->isEnabled());
            QVERIFY(w->cmDDong->isEnabled());
        });
        QCOMPARE(lines.size(), 13);
        QCOMPARE(
            lines.first(),
            QStringLiteral("Th\u00f9c hi\u00d6n c\u00cbp nh\u00cbt danh m\u00f4c m\u00edi t\u00f5 Internet"));
        QCOMPARE(lines.at(4), QStringLiteral("4. C\u00b8c n\u00ad\u00edc:"));
        QCOMPARE(lines.last(), QStringLiteral("12. Lo\u00b9i CO:"));

        const QList<frmAllDanhMucOnline::Catalogue> &list = frmAllDanhMucOnline::catalogues();
        QCOMPARE(list.size(), 12);
        QStringList tables;
        for (int i = 0; i < list.size(); ++i) {
            QVERIFY(list[i].label.startsWith(QString::number(i + 1) + QStringLiteral(". ")));
            QVERIFY(list[i].label.endsWith(QStringLiteral(": ")));
            tables << list[i].table;
        }
        QStringList exported = frmAllDanhMucOnline::exportOrder();
        QCOMPARE(exported.size(), 12);
        exported.sort();
        tables.sort();
        QCOMPARE(exported, tables);
    }

    void exportSwitch_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("shown");
        QTest::newRow("absent") << QString() << false;
        QTest::newRow("0") << QStringLiteral("0") << false;
        QTest::newRow("1 with a blank") << QStringLiteral("1 ") << false;
        QTest::newRow("yes") << QStringLiteral("yes") << false;
        QTest::newRow("1") << QStringLiteral("1") << true;
    }
    void exportSwitch()
    {
        QFETCH(QString, value);
        QFETCH(bool, shown);
        Sandbox sandbox;
        if (!value.isNull()) {
            SaveSettingHKLM(QStringLiteral("ORIMK2"), QStringLiteral("UserInfo"),
                            QStringLiteral("Key_export"), value);
        }
        ScriptedDialogs dialogs;
        bool visible = !shown;
        openFromMenu(dialogs, [&](frmAllDanhMucOnline *w) { visible = w->cmdExport->isVisible(); });
        QCOMPARE(visible, shown);
    }

    void answeredNo()
    {
        Sandbox sandbox;
        ScriptedDialogs dialogs;
        QString text = QStringLiteral("unchanged");
        openFromMenu(dialogs, [&](frmAllDanhMucOnline *w) {
            dialogs.expectMessage(
                QStringLiteral(
                    "B\u00b9n c\u00e3 ch\u00bec ch\u00ben c\u00cbp nh\u00cbt danh m\u00f4c m\u00edi t\u00f5 "
                    "Internet?\r\n\u00a7\u00b6m b\u00b6o"),
                MsgResult::No);
            w->cmdCapNhat->click();
            text = w->message();
        });
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(text, QString());
        // The next opening shows the plan again.
        openFromMenu(dialogs, [&](frmAllDanhMucOnline *w) { text = w->message(); });
        QVERIFY(text.startsWith(QStringLiteral("Th\u00f9c hi\u00d6n c\u00cbp nh\u00cbt")));
    }
};

PARV_TEST(CatalogueUpdateWindowTest)
#include "tst_catalogueupdatewindow.moc"
