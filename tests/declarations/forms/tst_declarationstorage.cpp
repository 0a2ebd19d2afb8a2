#include "../tst_directionfixture.h"
#include "ScriptedDialogs.h"
#include "StaleSaves.h"
#include "TestRegistry.h"
#include "common/TablePro.h"
#include "common/core/constants.h"
#include "declarations/forms/ImportDeclarationDocuments.h"
#include "platform/forms/ComboList.h"
#include "platform/grid/DataGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <QTest>

/// What storing does alike in the import and the export window, on both databases.
class DeclarationStorageTest : public QObject
{
    Q_OBJECT

    /// A new declaration with two goods lines stored through the window; its key.
    static qint32 storeTwoLines(const DirectionDriver &d, DeclarationFormWindow *w, ScriptedDialogs &dialogs)
    {
        d.fillHeader(w);
        d.addLine(w, d.goods.at(0), 10, 2.5);
        d.addLine(w, d.goods.at(1), 4, 10);
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        return d.controller(w).save() ? d.controller(w).key_ToKhaiID : 0;
    }

private slots:
    /// A declaration through the window to its rows and back: stored, shown again from its key,
    /// and updated.
    // At 1600x1000 the window opens at its header's size, no scroll bar over it, and the office's
    // name and the choices over the goods read whole.
    void windowShowsItsTextsWhole_data() { addDirectionRows(); }
    void windowShowsItsTextsWhole()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Direction, direction);
        const DirectionDriver &d = driverOf(direction);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        DeclarationSandbox f(db);
        QVERIFY(f.ready());
        // An office's name as long as the clerks' own.
        QVERIFY(f.exec(QStringLiteral("UPDATE SHAIQUAN SET Ten_HQ = 'Chi cuc Hai quan Khu cong nghiep Bac "
                                      "Thang Long' WHERE MA_HQ = 'HQ1'")));
        DeclarationFormWindow *w = d.openNew();
        w->fitToForm({1600, 1000});
        w->show();
        QVERIFY(w->width() <= 1600 && w->height() <= 1000);
        QApplication::processEvents();
        auto *headerArea = qobject_cast<QScrollArea *>(w->tabs()->widget(0));
        QVERIFY(headerArea);
        QVERIFY(!headerArea->verticalScrollBar()->isVisible());
        QVERIFY(!headerArea->horizontalScrollBar()->isVisible());
        const ComboList *office = w->list(QStringLiteral("cmbChiCucHQ"));
        QVERIFY(!office->currentText().isEmpty());
        QStyleOptionComboBox option;
        option.initFrom(office);
        const QRect field = office->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                            QStyle::SC_ComboBoxEditField, office);
        QVERIFY2(office->fontMetrics().horizontalAdvance(office->currentText()) <= field.width(),
                 qPrintable(office->currentText()));
        if (!qEnvironmentVariableIsEmpty("PARV_GRAB")) {
            w->grab().save(qEnvironmentVariable("PARV_GRAB") + QStringLiteral("-header.png"));
        }
        // A header that passes its checks lets the goods page open.
        d.fillHeader(w);
        w->tabs()->setCurrentIndex(1);
        QApplication::processEvents();
        const QStringList choices
            = direction == Direction::Import
                  ? QStringList{QStringLiteral("chkUseHeSoCIFDN"), QStringLiteral("chkUseHeSoI")}
                  : QStringList{QStringLiteral("OptXuatSP"), QStringLiteral("OptXuatNPL")};
        for (const QString &name : choices) {
            const auto *choice = w->findChild<QAbstractButton *>(name);
            QVERIFY2(choice && choice->width() >= choice->sizeHint().width(), qPrintable(name));
        }
        if (!qEnvironmentVariableIsEmpty("PARV_GRAB")) {
            w->grab().save(qEnvironmentVariable("PARV_GRAB") + QStringLiteral("-goods.png"));
        }
        w->hide();
    }

    void roundTrip_data() { addDirectionRows(); }
    void roundTrip()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Direction, direction);
        const bool imports = direction == Direction::Import;
        const DirectionDriver &d = driverOf(direction);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        DeclarationSandbox f(db);
        QVERIFY(f.ready());
        const auto sum = [&f](const char *column, qint32 key) {
            return f
                .scalar(QStringLiteral("SELECT SUM(") + QLatin1String(column)
                            + QStringLiteral(") FROM DHANGMDDK WHERE _DToKhaiMDID = ?"),
                        {key})
                .toDouble();
        };
        ScriptedDialogs dialogs;
        DeclarationFormWindow *w = d.openNew();
        DeclarationFormController &c = d.controller(w);
        auto *importWindow = qobject_cast<frmToKhaiNhap *>(w);
        auto *exportWindow = qobject_cast<frmToKhaiXuat *>(w);
        QCOMPARE(c.key_ToKhaiID, 0);
        const QString type = imports ? QStringLiteral("NSX01") : QStringLiteral("XSX01");
        QCOMPARE(w->text(QStringLiteral("txtMA_LH")), type);
        QVERIFY(w->typeButton(QStringLiteral("chkLHSXXK"))->isChecked());
        if (!imports) {
            QCOMPARE(exportWindow->objForm->XuatSP_NPL, QStringLiteral("S"));
            QVERIFY(exportWindow->OptXuatSP()->isChecked());
        }
        d.fillHeader(w);
        if (imports) {
            // The USD rate follows the tax rate while the currency is USD.
            QCOMPARE(w->text(QStringLiteral("txtTYGIA_USD")), QStringLiteral("23000"));
        }
        d.addLine(w, d.goods.at(0), 10, 2.5);
        d.addLine(w, d.goods.at(1), 4, 10);
        QVERIFY(c.isDataChanged);
        QString documents;
        if (imports) {
            // The attached documents: a bad count is refused in the window, then two kinds go in.
            dialogs.expectModal(
                [](QWidget *window) {
                    auto *documents = qobject_cast<frmChungTuKemTheo *>(window);
                    documents->box(QStringLiteral("txtHDonTM_BC"))->setText(QStringLiteral("1a"));
                    documents->cmdGhi()->click();
                    documents->box(QStringLiteral("txtHDonTM_BC"))->clear();
                    documents->box(QStringLiteral("txtHDTM_BC"))->setText(QStringLiteral(" 2 "));
                    documents->box(QStringLiteral("txtThem1_ten"))->setText(QStringLiteral("Giay CO"));
                    documents->cmdGhi()->click();
                    return 1;
                },
                QStringLiteral("frmChungTuKemTheo"));
            dialogs.expectMessage(QStringLiteral("Hãa ®¬n  th­¬ng m¹i ph¶i lµ sè"), MsgResult::Ok);
            documents = QStringLiteral("H®ångTM,Giay CO,");
        } else {
            // The attached documents come back from their window with the export's summary.
            dialogs.expectModal(
                [](QWidget *window) {
                    auto *documents = qobject_cast<frmChungTuKemTheo *>(window);
                    documents->box(QStringLiteral("txtHDTM_BS"))->setText(QStringLiteral("2"));
                    documents->box(QStringLiteral("txtThem3_ten"))->setText(QStringLiteral("C/O"));
                    documents->cmdGhi()->click();
                    return 1;
                },
                QStringLiteral("frmChungTuKemTheo"));
            documents = QStringLiteral("H§ångTM,C/O");
        }
        w->button(QStringLiteral("cmdChungTuDetail"))->click();
        QCOMPARE(w->text(QStringLiteral("txtGIAYTO")), documents);

        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        QVERIFY(c.save());
        const qint32 key = c.key_ToKhaiID;
        QVERIFY(key > 0);
        QVERIFY(!c.isDataChanged);
        QCOMPARE(w->text(QStringLiteral("txtSoTT")), QString::number(key));
        if (!imports) {
            QCOMPARE(w->numberBox(QStringLiteral("txtTongLuong"))->number(), 14.0);
        }

        const QVariantMap row = f.header(key);
        QList<std::pair<const char *, QVariant>> expected{
            {"_XorN", imports ? QStringLiteral("N") : QStringLiteral("X")},
            {"TTTK", QStringLiteral("N")},
            {"MA_HQ", QStringLiteral("HQ1")},
            {"MA_DV", QStringLiteral("DN1")},
            {"MA_LH", type},
            {"DV_DT", d.partner},
            {"MA_DVUT", QStringLiteral("UT1")},
            {"_TEN_DVUT", QStringLiteral("Uy thac")},
            {"MA_DVKT", QVariant()},
            {"MA_CK", QStringLiteral("C01")},
            {"MA_NT", QStringLiteral("USD")},
            {"TYGIA_VND", 23000.0},
            {"MA_PTTT", QStringLiteral("TTR")},
            {"SO_HD", QStringLiteral("HD1")},
            {"NGAY_HD", QDate(2026, 1, 2)},
            {"GIAYTO", documents},
            {"SO_KIEN", 5.0},
            {"TR_LUONG", 120.5},
            {"_TR_LUONG_Net", 100.0},
            {"SO_CONTAINER", 1.0},
            {"SO_CONTAINER40", 2.0},
            {"Phi_BH", 10.0},
            {"Phi_VC", 20.0},
            {"SO_PLTK", 0.0},
            {"_Ten_DV_L2", QString()},
        };
        if (imports) {
            expected << QList<std::pair<const char *, QVariant>>{
                {"_DV_DT_L2", QStringLiteral("EX01")},
                {"TENCH", QStringLiteral("Receiver")},
                {"SO_GP", QVariant()},
                {"MA_PTVT", QStringLiteral("1")},
                {"TEN_PTVT", QStringLiteral("Vessel 1")},
                {"NGAYDEN", QDate(2026, 3, 5)},
                {"VAN_DON", QStringLiteral("BL1")},
                {"NGAY_VANDON", QVariant()},
                {"NUOC_XK", QStringLiteral("JP")},
                {"NUOC_NK", QStringLiteral("VN")},
                {"CANGNN", QStringLiteral("Osaka")},
                {"MA_GH", QStringLiteral("CIF")},
                {"TyGia_USD", 23000.0},
                {"SoHSTK", QStringLiteral("HS-1")},
                {"TenDKGH", QStringLiteral("Noi giao")},
                {"PHI_KHAC", 5.0},
                {"TEN_PHI_KHAC", QStringLiteral("Phi khac")},
                {"XUAT_NPL_SP", QStringLiteral("N")},
                {"TONGTGKB", 65.0},
                {"isUseHeSoCIFDN", 1.0},
                {"HeSoCIFDN", 1.0},
                {"isUseHeSoI", 0.0},
                {"_DToKhaiMDIDTempt", double(key)},
                {"_CT_HDTM_BC", QStringLiteral(" 2 ")},
                {"_CT_Them1_Ten", QStringLiteral("Giay CO")},
                {"_CT_VD_BS", QStringLiteral(" ")},
            };
        } else {
            expected << QList<std::pair<const char *, QVariant>>{
                {"_DV_DT_L2", QStringLiteral("IM01")},
                {"TENCH", QStringLiteral("Sender")},
                {"SO_GP", QStringLiteral("GP1")},
                {"NGAY_GP", QDate(2026, 2, 1)},
                {"NGAY_HHGP", QVariant()},
                {"MA_PTVT", QStringLiteral("099")},
                {"TEN_PTVT", QVariant()},
                {"NGAYDEN", QVariant()},
                {"VAN_DON", QVariant()},
                {"CANGNN", QVariant()},
                {"NUOC_XK", QStringLiteral("VN")},
                {"NUOC_NK", QStringLiteral("JP")},
                {"MA_GH", QStringLiteral("FOB")},
                {"SO_HDTM", QVariant()},
                {"THUE", 1.0},
                {"SoHSTK", QStringLiteral("HS'1")},
                {"TenDKGH", QStringLiteral("Noi giao ")},
                {"MA_MID", QStringLiteral("MID1")},
                {"XUAT_NPL_SP", QStringLiteral("S")},
                {"_CT_HDTM_BS", QStringLiteral("2")},
                {"_CT_HDTM_BC", QStringLiteral(" ")},
                {"_CT_Them3_Ten", QStringLiteral("C/O")},
            };
        }
        for (const auto &[column, value] : expected) {
            expectSame(row, column, value);
        }
        if (imports) {
            QVERIFY(row.value(QStringLiteral("TONGTIENTHUE")).toDouble() > 0);
        }
        QCOMPARE(f.count(QStringLiteral("DHANGMDDK"), key), 2);
        if (!imports) {
            // The totals are the lines' own, as stored.
            expectSame(row, "TONGTGKB", sum("TRIGIA_KB", key));
            expectSame(row, "TONGTGTT", sum("TRIGIA_TT", key));
            QVERIFY(row.value(QStringLiteral("TONGTGTT")).toDouble() > 0);
        }
        const RecordsetPtr lines = OpenRs(
            QStringLiteral("SELECT * FROM DHANGMDDK WHERE _DToKhaiMDID = ? ORDER BY DHangMDDKID"), {key});
        lines->moveFirst();
        QCOMPARE(lines->value(QStringLiteral("MA_NPL_SP")).toString(), d.goods.at(0));
        QCOMPARE(lines->value(QStringLiteral("TEN_HANG")).toString(),
                 imports ? QStringLiteral("NPL A") : QStringLiteral("SP P1"));
        if (!imports) {
            QCOMPARE(lines->value(QStringLiteral("MA_DVT")).toString(), QStringLiteral("CAI"));
        }
        QCOMPARE(lines->value(QStringLiteral("MA_PHU")).toString(), QString::number(key) + QLatin1Char('1'));
        QCOMPARE(lines->value(QStringLiteral("STTHANG")).toInt(), 1);
        if (imports) {
            QCOMPARE(lines->value(QStringLiteral("TRIGIA_KB")).toDouble(), 25.0);
            QVERIFY(lines->value(QStringLiteral("TRIGIA_TT")).toDouble() > 0);
            lines->moveNext();
            QCOMPARE(lines->value(QStringLiteral("MA_PHU")).toString(),
                     QString::number(key) + QLatin1Char('2'));
        } else {
            for (; !lines->eof(); lines->moveNext()) {
                QCOMPARE(lines->value(QStringLiteral("NUOC_XX")).toString(), QStringLiteral("VN"));
                const double tt = lines->value(QStringLiteral("TRIGIA_TT")).toDouble();
                const double kb = lines->value(QStringLiteral("TRIGIA_KB")).toDouble();
                QVERIFY(qFuzzyCompare(lines->value(QStringLiteral("DGIA_TT")).toDouble(),
                                      tt / lines->value(QStringLiteral("LUONG")).toDouble()));
                QVERIFY(qFuzzyCompare(lines->value(QStringLiteral("TGKB_VND")).toDouble(), kb * 23000));
            }
        }

        // Reopened from its key: the window shows what was stored.
        w->close();
        if (imports) {
            w->showForm();
            QVERIFY(importWindow->objForm->LoadToKhaiNhap(key));
        } else {
            QVERIFY(frmToKhaiXuat::openDeclaration(key));
            QVERIFY(w->isVisible());
        }
        QCOMPARE(w->text(QStringLiteral("txtDV_DT")), d.partner);
        QCOMPARE(w->text(QStringLiteral("txtNUOC_XK")), QStringLiteral("JP"));
        if (imports) {
            QCOMPARE(w->list(QStringLiteral("cmbPTVT"))->text(), QStringLiteral("Duong bien"));
            QCOMPARE(w->list(QStringLiteral("cmbSDKGH"))->text(), QStringLiteral("CIF"));
            QCOMPARE(w->dateBox(QStringLiteral("txtNGAYDEN"))->date(), QDate(2026, 3, 5));
            QCOMPARE(w->text(QStringLiteral("txtTongLuong")), QStringLiteral("14"));
        } else {
            QCOMPARE(w->text(QStringLiteral("txtMA_MID")), QStringLiteral("MID1"));
            QCOMPARE(w->list(QStringLiteral("cmbSDKGH"))->text(), QStringLiteral("FOB"));
            QCOMPARE(w->dateBox(QStringLiteral("txtNGAY_HD"))->date(), QDate(2026, 1, 2));
            QVERIFY(exportWindow->chkIsCoThue()->isChecked());
            QVERIFY(exportWindow->OptXuatSP()->isChecked());
            QCOMPARE(w->numberBox(QStringLiteral("txtTongLuong"))->number(), 14.0);
        }
        QCOMPARE(c.oRsDHangMDDK->recordCount(), 2);
        if (imports) {
            QCOMPARE(c.attachedDocuments().at(0), QStringLiteral(" 2 "));
        } else {
            QCOMPARE(c.attachedDocuments().at(1), QStringLiteral("2"));
        }
        QVERIFY(!c.isDataChanged);

        // Update: a changed line and header field.
        c.oRsDHangMDDK->moveFirst();
        c.oRsDHangMDDK->setValue(QStringLiteral("LUONG"), 20.0);
        if (imports) {
            importWindow->objForm->TinhGiaTriHang(5);
        } else {
            exportWindow->objForm->TinhGiaTriHang(5);
        }
        const QString receiver = imports ? QStringLiteral("Receiver 2") : QStringLiteral("Sender 2");
        w->setText(QStringLiteral("txtTENCH"), receiver);
        QVERIFY(c.isDataChanged);
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        QVERIFY(c.save());
        QCOMPARE(c.key_ToKhaiID, key);
        expectSame(f.header(key), "TENCH", receiver);
        if (imports) {
            expectSame(f.header(key), "TONGTGKB", 90.0);
            QCOMPARE(f.scalar(QStringLiteral(
                                  "SELECT LUONG FROM DHANGMDDK WHERE _DToKhaiMDID = ? AND MA_NPL_SP = 'A'"),
                              {key})
                         .toDouble(),
                     20.0);
        } else {
            expectSame(f.header(key), "TONGTGKB", sum("TRIGIA_KB", key));
            QCOMPARE(sum("LUONG", key), 24.0);
        }
        QCOMPARE(f.count(QStringLiteral("DHANGMDDK"), key), 2);
        QCOMPARE(dialogs.pending(), 0);
    }

    /// What is typed into a coded column of the goods lines is its code or its name exactly,
    /// never the nearest entry ("CN" was stored as Cabo Verde's "CV" and sent so). A goods code
    /// not in the list reaches the window's own check, which tells the clerk why.
    void typedCodes_data()
    {
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused, the line keeps its value
        QTest::addColumn<QString>("notice"); // a part of what the clerk is told; empty: nothing
        const QString unlisted = QStringLiteral("kh\u00abng c\u00e3 trong danh m\u00f4c");
        const QString undeclared = QStringLiteral("M\u00b7 n\u00b5y ch\u00ada khai b\u00b8o, ho\u00c6c "
                                                  "\u00ae\u00b7 thi\u00d5t l\u00cbp \u00c8n \u00aei "
                                                  "trong danh s\u00b8ch ch\u00e4n");
        for (const auto &[name, direction] :
             {std::pair{"import", Direction::Import}, std::pair{"export", Direction::Export}}) {
            const bool imports = direction == Direction::Import;
            QTest::addRow("%s origin by code", name) << direction << "NUOC_XX"
                                                     << "CN"
                                                     << "CN" << QString();
            QTest::addRow("%s origin by code, small letters", name) << direction << "NUOC_XX"
                                                                    << "cn"
                                                                    << "CN" << QString();
            QTest::addRow("%s origin by name", name) << direction << "NUOC_XX"
                                                     << "cabo verde"
                                                     << "CV" << QString();
            QTest::addRow("%s origin unknown", name) << direction << "NUOC_XX"
                                                     << "C"
                                                     << "" << unlisted;
            QTest::addRow("%s unit by code", name) << direction << "MA_DVT"
                                                   << "kg"
                                                   << "KG" << QString();
            QTest::addRow("%s unit by name", name) << direction << "MA_DVT"
                                                   << "Chiec"
                                                   << "CAI" << QString();
            QTest::addRow("%s unit unknown", name) << direction << "MA_DVT"
                                                   << "KGS"
                                                   << "" << unlisted;
            QTest::addRow("%s goods by code", name)
                << direction << "MA_NPL_SP" << (imports ? "b" : "p2") << (imports ? "B" : "P2") << QString();
            // Kept as typed, the line's other values as they were.
            QTest::addRow("%s goods unknown", name) << direction << "MA_NPL_SP"
                                                    << "Z"
                                                    << "Z" << undeclared;
        }
    }
    void typedCodes()
    {
        QFETCH(Direction, direction);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, notice);
        const DirectionDriver &d = driverOf(direction);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        DeclarationSandbox f(db);
        QVERIFY(f.ready());
        QVERIFY(f.exec(QStringLiteral("INSERT INTO SNUOC (MA_NUOC, TEN_NUOC, HienThi) VALUES "
                                      "('CV', 'CABO VERDE', -1)")));
        ScriptedDialogs dialogs;
        DeclarationFormWindow *w = d.openNew();
        DeclarationFormController &c = d.controller(w);
        d.fillHeader(w);
        d.addLine(w, d.goods.at(0), 1, 1);
        const QVariant before = c.oRsDHangMDDK->value(field);
        const QVariant name = c.oRsDHangMDDK->value(QStringLiteral("TEN_HANG"));
        DataGrid *grid = w->grdHangKB();
        int column = -1;
        for (int i = 0; i < grid->columnCount() && column < 0; ++i) {
            if (grid->column(i).dataField == field) {
                column = i;
            }
        }
        QVERIFY(column >= 0);
        GridColumn shown = grid->column(column);
        shown.visible = true;
        grid->setColumn(column, shown);
        const QModelIndex cell = grid->model()->index(0, column);
        grid->setFocus();
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        auto *combo = qobject_cast<QComboBox *>(grid->indexWidget(cell));
        QVERIFY(combo);
        if (!notice.isEmpty()) {
            dialogs.expectMessage(notice, MsgResult::Ok);
        }
        combo->setEditText(typed);
        QCOMPARE(grid->commitPendingEdit(), !stored.isEmpty());
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(c.oRsDHangMDDK->value(field), stored.isEmpty() ? before : QVariant(stored));
        if (!notice.isEmpty()) {
            QCOMPARE(c.oRsDHangMDDK->value(QStringLiteral("TEN_HANG")), name);
        }
    }

    /// A save that fails inside the transaction leaves nothing stored and the window as typed.
    void failedSave_data() { addDirectionRows(); }
    void failedSave()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Direction, direction);
        const DirectionDriver &d = driverOf(direction);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        DeclarationSandbox f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        DeclarationFormWindow *w = d.openNew();
        DeclarationFormController &c = d.controller(w);
        d.fillHeader(w);
        d.addLine(w, d.goods.at(0), 1, 1);
        d.addLine(w, d.goods.at(1), 1, 1);
        // Two lines with one sub-code break the table's unique index when the lines are written.
        c.oRsDHangMDDK->moveFirst();
        const QVariant origin = c.oRsDHangMDDK->value(QStringLiteral("NUOC_XX"));
        c.oRsDHangMDDK->setValue(QStringLiteral("MA_PHU"), QStringLiteral("X"));
        c.oRsDHangMDDK->moveNext();
        c.oRsDHangMDDK->setValue(QStringLiteral("MA_PHU"), QStringLiteral("X"));
        const int before = f.scalar(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD")).toInt();
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmShowError"));
        QVERIFY(!c.save());
        QVERIFY(!dialogs.messages().join(QLatin1Char('|')).contains(CommonText::saved));
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD")).toInt(), before);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDK")).toInt(), 0);
        QCOMPARE(c.key_ToKhaiID, 0);
        QVERIFY(c.isDataChanged);
        QCOMPARE(w->text(QStringLiteral("txtSoTT")), QString());
        QCOMPARE(w->text(QStringLiteral("txtDV_DT")), d.partner);
        QCOMPARE(c.oRsDHangMDDK->recordCount(), 2);
        // What storing wrote into the lines is taken back with them.
        c.oRsDHangMDDK->moveFirst();
        QCOMPARE(c.oRsDHangMDDK->value(QStringLiteral("_DToKhaiMDID")).toInt(), 0);
        QCOMPARE(c.oRsDHangMDDK->value(QStringLiteral("NUOC_XX")), origin);
        // Mended, the same window stores it.
        c.oRsDHangMDDK->setValue(QStringLiteral("MA_PHU"), QString());
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        QVERIFY(c.save());
        QCOMPARE(f.count(QStringLiteral("DHANGMDDK"), c.key_ToKhaiID), 2);
    }

    /// Deleting takes the header and its lines together: a failure on the header takes the
    /// deleted lines back with it.
    void deletion_data() { addDirectionRows(); }
    void deletion()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Direction, direction);
        const DirectionDriver &d = driverOf(direction);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        DeclarationSandbox f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        DeclarationFormWindow *w = d.openNew();
        DeclarationFormController &c = d.controller(w);
        const qint32 key = storeTwoLines(d, w, dialogs);
        QVERIFY(key > 0);

        QVERIFY(f.blockHeaderDeletes(kind, true));
        dialogs.expectMessage(QStringLiteral("xo¸ tê khai"), MsgResult::Yes);
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmShowError"));
        QVERIFY(!c.XoaToKhai());
        QCOMPARE(f.count(QStringLiteral("DTOKHAIMD"), key), 1);
        QCOMPARE(f.count(QStringLiteral("DHANGMDDK"), key), 2);
        QCOMPARE(c.key_ToKhaiID, key);
        QVERIFY(f.blockHeaderDeletes(kind, false));
        dialogs.expectMessage(QStringLiteral("xo¸ tê khai"), MsgResult::Yes);
        QVERIFY(c.XoaToKhai());
        QCOMPARE(f.count(QStringLiteral("DTOKHAIMD"), key), 0);
        QCOMPARE(f.count(QStringLiteral("DHANGMDDK"), key), 0);
        QCOMPARE(c.key_ToKhaiID, 0);
        QCOMPARE(dialogs.pending(), 0);
    }

    /// A second workstation works on the declaration the window shows. A save over its change
    /// is refused in words (it stored A's stale contract number over B's) and keeps what was
    /// typed; one over its deletion says another workstation deleted it; one behind its lock
    /// says the data is being updated elsewhere, naming the holder where the server tells.
    void otherWorkstation_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<QString>("other"); // what workstation B does
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            for (const auto &[dirName, direction] :
                 {std::pair{"import", Direction::Import}, std::pair{"export", Direction::Export}}) {
                for (const char *other : {"changes header", "changes the same line", "deletes", "locks"}) {
                    QTest::addRow("%s %s B %s", qPrintable(name), dirName, other)
                        << kind << direction << QString::fromLatin1(other);
                }
            }
        }
    }
    void otherWorkstation()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Direction, direction);
        QFETCH(QString, other);
        const bool imports = direction == Direction::Import;
        const DirectionDriver &d = driverOf(direction);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        DeclarationSandbox f(db);
        QVERIFY(f.ready());
        ScriptedDialogs dialogs;
        DeclarationFormWindow *w = d.openNew();
        DeclarationFormController &c = d.controller(w);
        const qint32 key = storeTwoLines(d, w, dialogs);
        QVERIFY(key > 0);
        const auto reopen = [&] {
            w->close();
            if (imports) {
                w->showForm();
                return static_cast<frmToKhaiNhap *>(w)->objForm->LoadToKhaiNhap(key);
            }
            return frmToKhaiXuat::openDeclaration(key);
        };
        const auto lineQuantity = [&](int line) {
            return f
                .scalar(QStringLiteral("SELECT LUONG FROM DHANGMDDK WHERE _DToKhaiMDID = ? AND STTHANG = ?"),
                        {key, line})
                .toDouble();
        };
        const auto setQuantity = [&](int line, double quantity) {
            c.oRsDHangMDDK->moveFirst();
            c.oRsDHangMDDK->move(line - 1);
            c.oRsDHangMDDK->setValue(QStringLiteral("LUONG"), quantity);
            if (imports) {
                static_cast<frmToKhaiNhap *>(w)->objForm->TinhGiaTriHang(5);
            } else {
                static_cast<frmToKhaiXuat *>(w)->objForm->TinhGiaTriHang(5);
            }
        };
        // Workstation A opens the declaration.
        QVERIFY(reopen());
        const QString contract = f.header(key).value(QStringLiteral("SO_HD")).toString();
        const QString receiver = f.header(key).value(QStringLiteral("TENCH")).toString();

        // Workstation B, on its own connection.
        Connection b;
        QVERIFY2(OtherWorkstation::open(db, b), qPrintable(TestDatabase::errorsOf(b)));
        const auto run = [&b](const QString &sql, const QVariantList &params) {
            QVERIFY2(b.execute(sql, params), qPrintable(TestDatabase::errorsOf(b)));
        };
        if (other == QLatin1String("changes header")) {
            run(QStringLiteral("UPDATE DTOKHAIMD SET TENCH = ?, SO_HD = ? WHERE _DToKhaiMDID = ?"),
                {QStringLiteral("B receiver"), QStringLiteral("HD-B"), key});
            run(QStringLiteral("UPDATE DHANGMDDK SET LUONG = 7 WHERE _DToKhaiMDID = ? AND STTHANG = 1"),
                {key});
        } else if (other == QLatin1String("changes the same line")) {
            run(QStringLiteral("UPDATE DHANGMDDK SET LUONG = 7 WHERE _DToKhaiMDID = ? AND STTHANG = 2"),
                {key});
        } else if (other == QLatin1String("deletes")) {
            run(QStringLiteral("DELETE FROM DHANGMDDK WHERE _DToKhaiMDID = ?"), {key});
            run(QStringLiteral("DELETE FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key});
        } else {
            // B holds the row in a transaction of its own; A waits no longer than its time-out.
            QVERIFY(StaleSaves::waitBriefly(db));
            QVERIFY(b.beginTransaction());
            run(QStringLiteral("UPDATE DTOKHAIMD SET TENCH = TENCH WHERE _DToKhaiMDID = ?"), {key});
        }

        // A changes the receiver and the second line, and saves.
        w->setText(QStringLiteral("txtTENCH"), QStringLiteral("A receiver"));
        setQuantity(2, 9);
        QString told;
        StaleSaves::expect(dialogs, other, told);
        const qsizetype shownBefore = dialogs.messages().size();
        QVERIFY(!c.save());
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!dialogs.messages().mid(shownBefore).join(QLatin1Char('|')).contains(CommonText::saved));
        if (other == QLatin1String("locks")) {
            QVERIFY2(StaleSaves::tellsTheLock(told, kind), qPrintable(told));
            QVERIFY(b.rollback());
        }
        // Nothing of A's is stored and the window keeps what A typed.
        QCOMPARE(w->text(QStringLiteral("txtTENCH")), QStringLiteral("A receiver"));
        QVERIFY(c.isDataChanged);
        QCOMPARE(c.key_ToKhaiID, key);
        if (other == QLatin1String("deletes")) {
            QCOMPARE(f.count(QStringLiteral("DTOKHAIMD"), key), 0);
            QCOMPARE(f.count(QStringLiteral("DHANGMDDK"), key), 0);
            return;
        }
        const bool changed = other == QLatin1String("changes header");
        expectSame(f.header(key), "TENCH", changed ? QStringLiteral("B receiver") : receiver);
        expectSame(f.header(key), "SO_HD", changed ? QStringLiteral("HD-B") : contract);
        QCOMPARE(lineQuantity(1), changed ? 7.0 : 10.0);
        QCOMPARE(lineQuantity(2), other == QLatin1String("changes the same line") ? 7.0 : 4.0);

        // Opened again (A's edits let go), the window shows B's work, and A's change goes in.
        dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::No);
        QVERIFY(reopen());
        if (changed) {
            QCOMPARE(w->text(QStringLiteral("txtSO_HD")), QStringLiteral("HD-B"));
        }
        w->setText(QStringLiteral("txtTENCH"), QStringLiteral("A receiver"));
        setQuantity(2, 9);
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        QVERIFY(c.save());
        expectSame(f.header(key), "TENCH", QStringLiteral("A receiver"));
        expectSame(f.header(key), "SO_HD", changed ? QStringLiteral("HD-B") : contract);
        QCOMPARE(lineQuantity(1), changed ? 7.0 : 10.0);
        QCOMPARE(lineQuantity(2), 9.0);
        // A's next save starts from what it stored.
        w->setText(QStringLiteral("txtTENCH"), QStringLiteral("A receiver 2"));
        dialogs.expectMessage(CommonText::saved, MsgResult::Ok);
        QVERIFY(c.save());
        QCOMPARE(dialogs.pending(), 0);
    }
};

PARV_TEST(DeclarationStorageTest)
#include "tst_declarationstorage.moc"
