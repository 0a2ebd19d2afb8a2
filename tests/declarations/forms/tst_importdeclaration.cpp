#include "../tst_declarationfixture.h"
#include "../tst_importfixture.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "common/core/constants.h"
#include "declarations/forms/GoodsPicker.h"
#include "declarations/forms/ImportDeclarationDefaults.h"
#include "declarations/forms/frmChonNPLChoTKNhap.h"
#include "declarations/forms/frmToKhaiNhap.h"
#include "platform/core/Error.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/GrowingTextBox.h"
#include "platform/forms/NumberInput.h"
#include "platform/grid/DataGrid.h"
#include "shell/MainMenu.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>

#include <functional>

/// Storing and showing what only the import window does, on both databases.
class ImportDeclarationStorageTest : public QObject
{
    Q_OBJECT

private slots:
    /// The two storing operations on their own: the insert gives the declaration its key, the
    /// update keeps it; an insert that fails keeps key 0 and stores nothing.
    void insertAndUpdate_data() { TestDatabase::addKindRows(); }
    void insertAndUpdate()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        DeclarationFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        frmToKhaiNhap *w = DeclarationFixture::openNew();
        clsToKhaiNhapForm &c = w->objForm.get();
        DeclarationFixture::fillHeader(w);
        DeclarationFixture::addLine(w, QStringLiteral("A"), 1, 1);
        DeclarationFixture::addLine(w, QStringLiteral("B"), 1, 1);

        c.oRsDHangMDDK->moveFirst();
        c.oRsDHangMDDK->setValue(QStringLiteral("MA_PHU"), QStringLiteral("X"));
        c.oRsDHangMDDK->moveNext();
        c.oRsDHangMDDK->setValue(QStringLiteral("MA_PHU"), QStringLiteral("X"));
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmShowError"));
        c.InsertToKhaiNhap();
        QCOMPARE(c.key_ToKhaiID, 0);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD")).toInt(), 0);

        c.oRsDHangMDDK->setValue(QStringLiteral("MA_PHU"), QString());
        c.InsertToKhaiNhap();
        const qint32 key = c.key_ToKhaiID;
        QVERIFY(key > 0);
        QCOMPARE(f.count(QStringLiteral("DHANGMDDK"), key), 2);

        w->setText(QStringLiteral("txtTENCH"), QStringLiteral("Receiver 2"));
        c.UpdateToKhaiNhap();
        QCOMPARE(c.key_ToKhaiID, key);
        expectSame(f.header(key), "TENCH", QStringLiteral("Receiver 2"));
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD")).toInt(), 1);
        QCOMPARE(dialogs.pending(), 0);
    }

    /// The tax computation refusing stops the save: nothing stored, nothing said to be saved.
    void taxRefused()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        DeclarationFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        frmToKhaiNhap *w = DeclarationFixture::openNew();
        clsToKhaiNhapForm &c = w->objForm.get();
        DeclarationFixture::fillHeader(w);
        // Freight to share over a declared value of 0.
        DeclarationFixture::addLine(w, QStringLiteral("A"), 3, 0);
        dialogs.expectMessage(QStringLiteral("tæng trÞ gi¸ nguyªn tÖ b»ng 0"), MsgResult::Ok);
        QVERIFY(!c.SaveToKhaiNhap());
        QVERIFY(!dialogs.messages().join(QLatin1Char('|')).contains(CommonText::saved));
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD")).toInt(), 0);
        QCOMPARE(c.key_ToKhaiID, 0);
        QVERIFY(c.isDataChanged);
        QCOMPARE(c.oRsDHangMDDK->recordCount(), 1);
    }

    /// A declaration that cannot be shown leaves the one shown before; another enterprise's is not shown.
    void loadRefused_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("case_");
        QTest::addColumn<QString>("message");
        const QString notFound = QStringLiteral("Kh«ng t×m thÊy tê khai cã sè thø tù ");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name + QStringLiteral(" null column")))
                << kind << QStringLiteral("null") << QStringLiteral("cét MA_PTVT");
            QTest::newRow(qPrintable(name + QStringLiteral(" other enterprise")))
                << kind << QStringLiteral("other") << notFound;
            QTest::newRow(qPrintable(name + QStringLiteral(" missing")))
                << kind << QStringLiteral("missing") << notFound;
        }
    }
    void loadRefused()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, case_);
        QFETCH(QString, message);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        DeclarationFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        frmToKhaiNhap *w = DeclarationFixture::openNew();
        clsToKhaiNhapForm &c = w->objForm.get();
        DeclarationFixture::fillHeader(w);
        DeclarationFixture::addLine(w, QStringLiteral("A"), 3, 1);
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        QVERIFY(c.SaveToKhaiNhap());
        const qint32 shown = c.key_ToKhaiID;
        QVERIFY(f.exec(
            QStringLiteral("INSERT INTO DTOKHAIMD (_XorN, MA_DV, MA_HQ, MA_LH, DV_DT, MA_PTVT, NUOC_XK, "
                           "MA_CK, MA_GH, MA_NT, TYGIA_VND, MA_PTTT, TTTK) VALUES ('N', ?, 'HQ1', 'NSX01', "
                           "'Other', ?, 'CN', 'C01', 'FOB', 'USD', 1, 'TTR', 'N')"),
            {case_ == QLatin1String("other") ? QStringLiteral("DN2") : QStringLiteral("DN1"),
             case_ == QLatin1String("null") ? QVariant() : QVariant(QStringLiteral("2"))}));
        const qint32 other
            = case_ == QLatin1String("missing")
                  ? 99999
                  : f.scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
        dialogs.expectMessage(message, MsgResult::Ok);
        QVERIFY(!c.LoadToKhaiNhap(other));
        QCOMPARE(c.key_ToKhaiID, shown);
        QCOMPARE(w->text(QStringLiteral("txtDV_DT")), QStringLiteral("Exporter Co"));
        QCOMPARE(w->text(QStringLiteral("txtNUOC_XK")), QStringLiteral("JP"));
        QCOMPARE(c.oRsDHangMDDK->recordCount(), 1);
    }
};

/// The clerk's way through the real window, offscreen.
class ImportDeclarationWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Names of the catalogues as long as real ones show whole in their lists.
    void listsShowTheirNames_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("name");
        QTest::newRow("country") << QStringLiteral("cmbSNUOC")
                                 << QStringLiteral("Céng hoµ D©n chñ Nh©n d©n Lµo");
        QTest::newRow("border gate") << QStringLiteral("cmbSCUAKHAU")
                                     << QStringLiteral("C¶ng C¸t L¸i (Thµnh phè Hå ChÝ Minh)");
        QTest::newRow("currency") << QStringLiteral("cmbSNGTE") << QStringLiteral("§« la Hång K«ng");
        QTest::newRow("transport") << QStringLiteral("cmbPTVT") << QStringLiteral("§\u00adêng hµng kh«ng");
        QTest::newRow("declaration type")
            << QStringLiteral("cmbLHINHMD") << QStringLiteral("NhËp ®Ó s¶n xuÊt hµng xuÊt khÈu");
    }
    void listsShowTheirNames()
    {
        QFETCH(QString, list);
        QFETCH(QString, name);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        DeclarationFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        frmToKhaiNhap *w = DeclarationFixture::openNew();
        ComboList *box = w->list(list);
        box->addRow(QStringList{name, QStringLiteral("ZZ")});
        QVERIFY(box->setText(name));
        QCoreApplication::processEvents();
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        option.frame = box->hasFrame();
        const int room = box->style()
                             ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
                             .width();
        const int needed = box->fontMetrics().horizontalAdvance(box->currentText());
        QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1 of %2").arg(needed).arg(room)));
        w->objForm.get().isDataChanged = false;
        w->close();
    }

    // The office list is locked on the declaration window, so its list never opens: an office
    // name longer than the box shows whole in the box's tip, and the box stays on the office strip
    // beside its code.
    void theOfficeNameShowsWhole()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        DeclarationFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        frmToKhaiNhap *w = DeclarationFixture::openNew();
        ComboList *box = w->list(QStringLiteral("cmbChiCucHQ"));
        const QString name = QStringLiteral("Chi côc H¶i quan cöa khÈu c¶ng Sµi Gßn khu vùc I");
        box->addRow(QStringList{name, QStringLiteral("C02I")});
        box->addRow(QStringList{QStringLiteral("H¶i quan B¾c Ninh"), QStringLiteral("BN01")});
        QVERIFY(box->setText(name));
        QCOMPARE(box->toolTip(), QStringLiteral("Chi cục Hải quan cửa khẩu cảng Sài Gòn khu vực I"));
        QVERIFY(box->setText(QStringLiteral("H¶i quan B¾c Ninh")));
        QCOMPARE(box->toolTip(), QStringLiteral("Hải quan Bắc Ninh"));
        QCoreApplication::processEvents();
        QLineEdit *code = w->findChild<QLineEdit *>(QStringLiteral("txtMa_HQ"));
        QVERIFY(code);
        QVERIFY(box->isVisible());
        QCOMPARE(box->geometry().center().y(), code->geometry().center().y());
        QVERIFY(box->geometry().right() < code->geometry().left());
        w->objForm.get().isDataChanged = false;
        w->close();
    }

    // The by-name accessors the state, check and profile tables use: a name the window lacks,
    // or a control of another kind, fails naming the control and the window.
    void byName_data()
    {
        QTest::addColumn<QString>("accessor");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        const QString unknown = QStringLiteral("frmToKhaiNhap has no control txtNope");
        for (const char *accessor : {"textBox", "text", "setText", "dateBox", "numberBox", "list", "button",
                                     "typeButton", "control"}) {
            QTest::addRow("%s, unknown name", accessor)
                << QString::fromLatin1(accessor) << QStringLiteral("txtNope") << unknown;
        }
        QTest::newRow("date box, a text box")
            << QStringLiteral("dateBox") << QStringLiteral("txtSoTK")
            << QStringLiteral(
                   "frmToKhaiNhap has no control txtSoTK of the kind asked for (it is a QLineEdit)");
        QTest::newRow("number box, a text box here")
            << QStringLiteral("numberBox") << QStringLiteral("txtTongLuong")
            << QStringLiteral(
                   "frmToKhaiNhap has no control txtTongLuong of the kind asked for (it is a QLineEdit)");
        // The state table also names the frames the goods lock opens.
        QTest::newRow("control, a frame")
            << QStringLiteral("control") << QStringLiteral("Frame2") << QString();
        QTest::newRow("control, a type button")
            << QStringLiteral("control") << QStringLiteral("chkKhac") << QString();
    }
    void byName()
    {
        QFETCH(QString, accessor);
        QFETCH(QString, name);
        QFETCH(QString, error);
        frmToKhaiNhap w;
        const QHash<QString, std::function<QObject *()>> accessors{
            {QStringLiteral("textBox"), [&] { return w.textBox(name); }},
            // The text accessors give no control: the window stands for "went through".
            {QStringLiteral("text"),
             [&]() -> QObject * {
                 w.text(name);
                 return &w;
             }},
            {QStringLiteral("setText"),
             [&]() -> QObject * {
                 w.setText(name, QStringLiteral("x"));
                 return &w;
             }},
            {QStringLiteral("dateBox"), [&] { return w.dateBox(name); }},
            {QStringLiteral("numberBox"), [&] { return w.numberBox(name); }},
            {QStringLiteral("list"), [&] { return w.list(name); }},
            {QStringLiteral("button"), [&] { return w.button(name); }},
            {QStringLiteral("typeButton"), [&] { return w.typeButton(name); }},
            {QStringLiteral("control"), [&] { return w.control(name); }},
        };
        if (error.isEmpty()) {
            QObject *found = accessors.value(accessor)();
            QVERIFY(found);
            QCOMPARE(found->objectName(), name);
            return;
        }
        try {
            accessors.value(accessor)();
            QFAIL("the look-up found something");
        } catch (const Error &e) {
            QCOMPARE(e.description(), error);
        }
    }

    void clerk()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        DeclarationFixture f(db);
        QVERIFY(f.ready());
        ImportDefaultsSource::hook() = [] {
            return QHash<QString, QString>{{QStringLiteral("TENCH"), QStringLiteral("Nguoi nhan")},
                                           {QStringLiteral("MA_NT"), QStringLiteral("USD")}};
        };
        ScriptedDialogs dialogs;
        frmToKhaiNhap *w = DeclarationFixture::openNew();
        clsToKhaiNhapForm &c = w->objForm.get();
        QVERIFY(w->isVisible());
        // The profile defaults came in without marking the declaration changed.
        QCOMPARE(w->text(QStringLiteral("txtTENCH")), QStringLiteral("Nguoi nhan"));
        QCOMPARE(w->list(QStringLiteral("cmbSNGTE"))->text(), QStringLiteral("Dola My"));
        QVERIFY(!c.isDataChanged);
        QVERIFY(!w->button(QStringLiteral("cmdGhi"))->isEnabled());
        QVERIFY(!w->SSTabTKN()->isTabEnabled(2));
        QVERIFY(!w->Text72()->isEnabled());
        // Windows of later work are not reachable yet.
        QVERIFY(!w->button(QStringLiteral("cmdKiemHoa"))->isEnabled());
        // The finder is built: its button leads there.
        QVERIFY(w->button(QStringLiteral("cmdTimTK"))->isEnabled());

        DeclarationFixture::fillHeader(w);
        QVERIFY(c.isDataChanged);
        QVERIFY(w->button(QStringLiteral("cmdGhi"))->isEnabled());

        // F9 in the goods grid: the picker, two raw materials chosen.
        w->SSTabTKN()->setCurrentIndex(1);
        dialogs.expectModal(
            [](QWidget *window) {
                auto *picker = qobject_cast<frmChonNPLChoTKNhap *>(window);
                picker->grdNPLChuaChon()->recordset()->moveFirst();
                picker->addOneButton()->click();
                picker->grdNPLChuaChon()->recordset()->moveFirst();
                picker->addOneButton()->click();
                picker->okButton()->click();
                return 1;
            },
            QStringLiteral("frmChonNPLChoTKNhap"));
        QTest::keyClick(w->grdHangKB(), Qt::Key_F9);
        QCOMPARE(c.oRsDHangMDDK->recordCount(), 2);
        // And one by code, as typed in the code cell.
        c.oRsDHangMDDK->addNew();
        c.DrdNPL_Close(QStringLiteral("C"));
        QCOMPARE(c.oRsDHangMDDK->value(QStringLiteral("TEN_HANG")).toString(), QStringLiteral("NPL C"));
        // An unknown code is refused with the notice and leaves the line alone.
        dialogs.expectMessage(QStringLiteral("ch­a khai b¸o"), MsgResult::Ok);
        c.DrdNPL_Close(QStringLiteral("ZZ"));
        for (c.oRsDHangMDDK->moveFirst(); !c.oRsDHangMDDK->eof(); c.oRsDHangMDDK->moveNext()) {
            c.oRsDHangMDDK->setValue(QStringLiteral("NUOC_XX"), QStringLiteral("JP"));
            c.oRsDHangMDDK->setValue(QStringLiteral("LUONG"), 2.0);
            c.oRsDHangMDDK->setValue(QStringLiteral("DGIA_KB"), 3.0);
            c.TinhGiaTriHang(7);
        }

        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        w->button(QStringLiteral("cmdGhi"))->click();
        const qint32 key = c.key_ToKhaiID;
        QVERIFY(key > 0);
        QCOMPARE(f.count(QStringLiteral("DHANGMDDK"), key), 3);
        QVERIFY(w->button(QStringLiteral("cmdXoa"))->isEnabled());
        QVERIFY(w->SSTabTKN()->isTabEnabled(2));

        // Close (nothing to ask), then reopen it and change a line.
        w->button(QStringLiteral("cmDDong"))->click();
        QVERIFY(!w->isVisible());
        w->showForm();
        QVERIFY(c.LoadToKhaiNhap(key));
        c.oRsDHangMDDK->moveLast();
        c.oRsDHangMDDK->setValue(QStringLiteral("LUONG"), 7.0);
        w->grdHangKB()->changed();
        QVERIFY(c.isDataChanged);
        // Closing with the change asks; Cancel keeps the window.
        dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::Cancel);
        w->button(QStringLiteral("cmDDong"))->click();
        QVERIFY(w->isVisible());
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        w->button(QStringLiteral("cmdGhi"))->click();
        QCOMPARE(f.scalar(QStringLiteral("SELECT SUM(LUONG) FROM DHANGMDDK WHERE _DToKhaiMDID = ?"), {key})
                     .toDouble(),
                 11.0);

        // Delete: the window comes back on a new declaration.
        dialogs.expectMessage(QStringLiteral("xo¸ tê khai"), MsgResult::Yes);
        w->button(QStringLiteral("cmdXoa"))->click();
        QCOMPARE(f.count(QStringLiteral("DTOKHAIMD"), key), 0);
        QCOMPARE(f.count(QStringLiteral("DHANGMDDK"), key), 0);
        QVERIFY(w->isVisible());
        QCOMPARE(c.key_ToKhaiID, 0);
        QCOMPARE(w->text(QStringLiteral("txtDV_DT")), QString());
        ImportDefaultsSource::hook() = {};
    }

    /// Entering the goods: the factor lookup needs the delivery term and transport mode; the code
    /// and name stay in view; the long number boxes keep their limits.
    void goodsEntry()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        DeclarationFixture f(db);
        QVERIFY(f.ready());
        QVERIFY(f.exec(QStringLiteral(
            "INSERT INTO DHESODOICIF (MA_GH, MA_PTVT, He_So_I, He_So_F) VALUES ('FOB', '1', 0.05, 1.1)")));
        ScriptedDialogs dialogs;
        frmToKhaiNhap *w = DeclarationFixture::openNew();
        clsToKhaiNhapForm &c = w->objForm.get();
        w->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w->window()));
        const auto enterGoods = [w] {
            w->SSTabTKN()->setCurrentIndex(1);
            if (w->SSTabTKN()->currentIndex() == 1 && !w->grdHangKB()->hasFocus()) {
                w->grdHangKB()->setFocus();
            }
        };
        dialogs.expectMessage(QStringLiteral("Ch­a chän ®iÒu kiÖn giao hµng"), MsgResult::Ok);
        enterGoods();
        QCOMPARE(w->SSTabTKN()->currentIndex(), 0);
        QCOMPARE(w->focusWidget(), w->list(QStringLiteral("cmbSDKGH")));
        c.SDKGH_Init(QStringLiteral("FOB"));
        dialogs.expectMessage(QStringLiteral("ph­¬ng tiÖn vËn t¶i"), MsgResult::Ok);
        enterGoods();
        QCOMPARE(w->SSTabTKN()->currentIndex(), 0);
        c.SPTVT_Init(QStringLiteral("1"));
        enterGoods();
        QCOMPARE(w->SSTabTKN()->currentIndex(), 1);
        QCOMPARE(c.HeSoCIF, 1.15);
        QCOMPARE(w->text(QStringLiteral("txtHeSoDoiCIF")), QStringLiteral("1.15"));
        QVERIFY(dialogs.messages().size() == 2);

        DataGrid *grid = w->grdHangKB();
        QCOMPARE(grid->fixedColumns(), 3);
        DeclarationFixture::addLine(w, QStringLiteral("A"), 1, 1);
        grid->setCurrentColumn(2);
        QTest::keyClick(grid, Qt::Key_Right);
        QCOMPARE(grid->currentColumn(), 3);
        QCOMPARE(grid->currentPart(), 1);
        QTest::keyClick(grid, Qt::Key_Left);
        QCOMPARE(grid->currentColumn(), 2);
        QCOMPARE(grid->currentPart(), 0);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentColumn(), 3);

        auto *contract = qobject_cast<GrowingTextBox *>(w->textBox(QStringLiteral("txtSO_HD")));
        QVERIFY(contract);
        QCOMPARE(contract->maxLength(), 50);
        w->setText(QStringLiteral("txtSO_HD"), QString(60, QLatin1Char('9')));
        QCOMPARE(w->text(QStringLiteral("txtSO_HD")), QString(50, QLatin1Char('9')));
        const int height = contract->height();
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(contract, &in);
        QVERIFY(contract->height() > height);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(contract, &out);
        QCOMPARE(contract->height(), height);
    }

    /// Insert, copy, delete one and delete all on the goods lines held by the window.
    void lineCommands()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        DeclarationFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        frmToKhaiNhap *w = DeclarationFixture::openNew();
        clsToKhaiNhapForm &c = w->objForm.get();
        for (const char *code : {"A", "B", "C"}) {
            DeclarationFixture::addLine(w, QString::fromLatin1(code), 1, 1);
        }
        const auto codes = [&c] {
            QStringList list;
            const RecordsetPtr walk = c.oRsDHangMDDK->clone();
            for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
                list << walk->value(QStringLiteral("MA_NPL_SP")).toString();
            }
            return list.join(QLatin1Char(','));
        };
        c.oRsDHangMDDK->moveFirst();
        c.oRsDHangMDDK->moveNext();
        QTest::keyClick(w->grdHangKB(), Qt::Key_Insert);
        QCOMPARE(codes(), QStringLiteral("A,,B,C"));
        c.oRsDHangMDDK->moveLast();
        c.oRsDHangMDDK->setValue(QStringLiteral("MA_PHU"), QStringLiteral("99"));
        c.CopyDongHang();
        QCOMPARE(codes(), QStringLiteral("A,,B,C,C"));
        QCOMPARE(c.oRsDHangMDDK->value(QStringLiteral("MA_PHU")).toString(), QString());
        dialogs.expectMessage(QStringLiteral("xo¸ dßng hµng nµy"), MsgResult::No);
        c.DeleteOne();
        QCOMPARE(c.oRsDHangMDDK->recordCount(), 5);
        dialogs.expectMessage(QStringLiteral("xo¸ dßng hµng nµy"), MsgResult::Yes);
        c.DeleteOne();
        QCOMPARE(codes(), QStringLiteral("A,,B,C"));
        QCOMPARE(c.oRsDHangMDDK->absolutePosition(), 4);
        dialogs.expectMessage(QStringLiteral("tÊt c¶ dßng hµng"), MsgResult::Yes);
        c.DeleteAll();
        QCOMPARE(c.oRsDHangMDDK->recordCount(), 0);
        QVERIFY(c.isDataChanged);
    }
};

/// The code boxes and their lists kept in step.
class ImportDeclarationCodesTest : public QObject
{
    Q_OBJECT

private slots:
    void lookUp_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box_after");
        QTest::addColumn<QString>("list_after");
        // Type and office keep the code the list last stood on; the others go back to it too.
        QTest::newRow("type found") << "txtMA_LH"
                                    << "NKD01"
                                    << "NKD01"
                                    << "Nhap KD";
        QTest::newRow("type unknown") << "txtMA_LH"
                                      << "XXX"
                                      << "NSX01"
                                      << "Nhap SXXK";
        QTest::newRow("type emptied") << "txtMA_LH"
                                      << ""
                                      << "NSX01"
                                      << "Nhap SXXK";
        QTest::newRow("type with a blank") << "txtMA_LH"
                                           << "NKD01 "
                                           << "NSX01"
                                           << "Nhap SXXK";
        QTest::newRow("country found, upper-cased") << "txtNUOC_XK"
                                                    << "CN"
                                                    << "CN"
                                                    << "China";
        QTest::newRow("country unknown") << "txtNUOC_XK"
                                         << "ZZ"
                                         << "JP"
                                         << "Japan";
        QTest::newRow("currency unknown") << "txtMA_NT"
                                          << "EUR"
                                          << "USD"
                                          << "Dola My";
    }
    void lookUp()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, box_after);
        QFETCH(QString, list_after);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        DeclarationFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        frmToKhaiNhap *w = DeclarationFixture::openNew();
        clsToKhaiNhapForm &c = w->objForm.get();
        c.Nuoc_XK_Init(QStringLiteral("JP"));
        c.SNGTE_Init(QStringLiteral("USD"));
        w->setText(box, typed);
        QString list;
        if (box == QLatin1String("txtMA_LH")) {
            c.MA_LH_LostFocus();
            list = QStringLiteral("cmbLHINHMD");
        } else if (box == QLatin1String("txtNUOC_XK")) {
            c.Nuoc_XK_LostFocus();
            list = QStringLiteral("cmbSNUOC");
        } else {
            c.SNGTE_LostFocus();
            list = QStringLiteral("cmbSNGTE");
        }
        QCOMPARE(w->text(box), box_after);
        QCOMPARE(w->list(list)->text(), list_after);
    }

    void typeButtons()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        DeclarationFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        frmToKhaiNhap *w = DeclarationFixture::openNew();
        clsToKhaiNhapForm &c = w->objForm.get();
        w->typeButton(QStringLiteral("chkLHKD"))->click();
        QCOMPARE(w->text(QStringLiteral("txtMA_LH")), QStringLiteral("NKD01"));
        QCOMPARE(w->list(QStringLiteral("cmbLHINHMD"))->text(), QStringLiteral("Nhap KD"));
        QVERIFY(w->typeButton(QStringLiteral("chkLHKD"))->isChecked());
        // A type the catalogue lacks selects its button and leaves the box as it was.
        w->typeButton(QStringLiteral("chkLHTN"))->click();
        QVERIFY(w->typeButton(QStringLiteral("chkLHTN"))->isChecked());
        QCOMPARE(w->text(QStringLiteral("txtMA_LH")), QStringLiteral("NKD01"));
        // Letter case counts.
        c.InitChkLH(QStringLiteral("nsx01"));
        QVERIFY(w->typeButton(QStringLiteral("chkKhac"))->isChecked());
    }
};

/// The 8-character HS codes required before a declaration is sent.
class ImportDeclarationHs8Test : public QObject
{
    Q_OBJECT

private slots:
    void hs8_data()
    {
        QTest::addColumn<QStringList>("codes"); // "-" stands for a line without a code
        QTest::addColumn<int>("answer");        // 0: no question expected
        QTest::addColumn<bool>("passes");
        QTest::addColumn<int>("page");
        QTest::newRow("all eight") << QStringList{QStringLiteral("1234ABCD"), QStringLiteral("-")} << 0
                                   << true << 0;
        QTest::newRow("seven, No") << QStringList{QStringLiteral("12345678"), QStringLiteral("1234567")}
                                   << int(MsgResult::No) << false << 1;
        QTest::newRow("nine, Cancel stops")
            << QStringList{QStringLiteral("123456789")} << int(MsgResult::Cancel) << false << 0;
        QTest::newRow("empty text, No") << QStringList{QString()} << int(MsgResult::No) << false << 1;
        QTest::newRow("Yes shows the guide")
            << QStringList{QStringLiteral("1234")} << int(MsgResult::Yes) << false << 0;
    }
    void hs8()
    {
        QFETCH(QStringList, codes);
        QFETCH(int, answer);
        QFETCH(bool, passes);
        QFETCH(int, page);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        DeclarationFixture f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        frmToKhaiNhap *w = DeclarationFixture::openNew();
        clsToKhaiNhapForm &c = w->objForm.get();
        for (const QString &code : codes) {
            c.oRsDHangMDDK->addNew();
            c.oRsDHangMDDK->setValue(QStringLiteral("MA_HANGKB"),
                                     code == QLatin1String("-") ? QVariant() : QVariant(code));
        }
        c.oRsDHangMDDK->moveFirst();
        if (answer != 0) {
            dialogs.expectMessage(QStringLiteral("8 sè"), answer);
        }
        bool guideWithoutSwitchOff = false;
        if (answer == MsgResult::Yes) {
            // The guide to 8-digit codes, without its switch-off button.
            dialogs.expectModal(
                [&](QWidget *notice) {
                    auto *off = notice->findChild<QPushButton *>(QStringLiteral("cmdKhongHien"));
                    guideWithoutSwitchOff = off && !off->isVisible();
                    return 0;
                },
                QStringLiteral("frmThongBao4"));
        }
        QCOMPARE(c.IsHS8(), passes);
        QCOMPARE(guideWithoutSwitchOff, answer == MsgResult::Yes);
        QCOMPARE(w->SSTabTKN()->currentIndex(), page);
        if (answer == MsgResult::No) {
            QCOMPARE(c.oRsDHangMDDK->absolutePosition(), int(codes.size()));
        }
    }
};

PARV_TEST(ImportDeclarationStorageTest)
PARV_TEST(ImportDeclarationHs8Test)
PARV_TEST(ImportDeclarationCodesTest)
PARV_TEST(ImportDeclarationWindowTest)
#include "tst_importdeclaration.moc"
