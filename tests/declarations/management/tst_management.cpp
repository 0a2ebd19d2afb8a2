#include "../tst_finderfixture.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "platform/settings/AppPaths.h"

#include "catalogues/GoodsHooks.h"
#include "common/TablePro.h"
#include "declarations/forms/DeclarationOpeners.h"
#include "declarations/management/ClsQuanLyToKhaiForm.h"
#include "declarations/management/QuanLyToKhaiPrint.h"
#include "declarations/management/clsToKhaiKDActionForm.h"
#include "declarations/management/frmQuanLyToKhai.h"
#include "declarations/management/frmToKhaiKDAction.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/grid/DataGrid.h"
#include "platform/text/Tcvn3.h"
#include "platform/widgets/VnText.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using Row = QList<std::pair<QString, QVariant>>;

QVariant day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(9, 30));
}

// Import declarations named by SO_HD, keys growing in this order; the last four never show under
// the import nodes (e-clearance, another enterprise, another office, export).
QHash<qint32, QString> seedDeclarations(FinderSandbox &s)
{
    s.exec(QStringLiteral("DELETE FROM SNUOC WHERE MA_NUOC IN ('ZZ', 'QQ')"));
    s.exec(QStringLiteral("INSERT INTO SNUOC (MA_NUOC, TEN_NUOC) VALUES ('ZZ', 'Zedland')"));
    const QList<std::pair<QString, Row>> rows{
        {QStringLiteral("n1"),
         {{QStringLiteral("NUOC_XK"), QStringLiteral("ZZ")},
          {QStringLiteral("SoHSTK"), QStringLiteral("HS'1")},
          {QStringLiteral("_NgayTN"), day(2024, 3, 5)}}},
        {QStringLiteral("n2"),
         {{QStringLiteral("KDT_WAITING"), QStringLiteral("Yes")},
          {QStringLiteral("KDT_REFERENCES"), QStringLiteral("REF2")},
          {QStringLiteral("IsNewInfomation"), 1}}},
        // Its country is missing from the catalogue.
        {QStringLiteral("n3"),
         {{QStringLiteral("KDT_WAITING"), QStringLiteral("No")},
          {QStringLiteral("NUOC_XK"), QStringLiteral("QQ")}}},
        {QStringLiteral("e1"),
         {{QStringLiteral("TTTK"), QStringLiteral("E")},
          {QStringLiteral("SoHSTK"), QStringLiteral("HS2")},
          {QStringLiteral("_NgayTN"), day(2024, 3, 10)}}},
        {QStringLiteral("d1"), {{QStringLiteral("TTTK"), QStringLiteral("D")}}},
        {QStringLiteral("k1"), {{QStringLiteral("TTTK"), QStringLiteral("K")}}},
        {QStringLiteral("h1"), {{QStringLiteral("TTTK"), QStringLiteral("H")}}},
        {QStringLiteral("s1"), {{QStringLiteral("TTTK"), QStringLiteral("S")}}},
        // Waiting without a reference: listed as waiting, with no state text.
        {QStringLiteral("w1"), {{QStringLiteral("KDT_WAITING"), QStringLiteral("Yes")}}},
        {QStringLiteral("t1"), {{QStringLiteral("IsTQDT"), 1}}},
        {QStringLiteral("o1"), {{QStringLiteral("MA_DV"), QStringLiteral("0200200200")}}},
        {QStringLiteral("o2"), {{QStringLiteral("MA_HQ"), QStringLiteral("C01B")}}},
        {QStringLiteral("x1"),
         {{QStringLiteral("_XorN"), QStringLiteral("X")}, {QStringLiteral("NUOC_NK"), QStringLiteral("ZZ")}}},
    };
    QHash<qint32, QString> names;
    for (const auto &[name, values] : rows) {
        Row row = values;
        row.append({QStringLiteral("SO_HD"), name});
        names.insert(s.header(row), name);
    }
    return names;
}

// Catalogue declaration lists named by GhiChu.
void seedLists(FinderSandbox &s)
{
    const QString enterprise = QString::fromLatin1(FinderSandbox::kEnterprise);
    const QString office = QString::fromLatin1(FinderSandbox::kOffice);
    const auto list = [&](const QString &table, const QString &name, int state, const QVariant &waiting,
                          const QString &who) {
        s.exec(QStringLiteral("INSERT INTO ") + table
                   + QStringLiteral(" (MA_DV, MA_HQ, TrangThai, KDT_WAITING, KDT_REFERENCES, GhiChu, SoTN) "
                                    "VALUES (?, ?, ?, ?, 'R', ?, 7)"),
               {who, office, state, waiting, name});
    };
    const QVariant none(QMetaType::fromType<QString>());
    list(QStringLiteral("KBNPL"), QStringLiteral("l1"), 0, none, enterprise);
    list(QStringLiteral("KBNPL"), QStringLiteral("l2"), 0, QStringLiteral("Yes"), enterprise);
    list(QStringLiteral("KBNPL"), QStringLiteral("l3"), 1, QStringLiteral("Yes"), enterprise);
    list(QStringLiteral("KBNPL"), QStringLiteral("l4"), 2, none, enterprise);
    list(QStringLiteral("KBNPL"), QStringLiteral("l5"), 0, none, QStringLiteral("0200200200"));
    list(QStringLiteral("KBSP"), QStringLiteral("p1"), 2, none, enterprise);
    list(QStringLiteral("KBSP"), QStringLiteral("p2"), 1, none, enterprise);
}

QString namesOf(Recordset &rs, const QString &field, const QHash<qint32, QString> &names = {})
{
    QStringList found;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QVariant value = rs.value(field);
        found << (names.isEmpty() ? value.toString() : names.value(value.toInt(), QStringLiteral("?")));
    }
    return found.join(QLatin1Char(' '));
}

// The window on the sandbox: opened through the catalogue windows' hook, as the reply button does.
frmQuanLyToKhai *openWindow()
{
    if (const auto &open = GoodsHooks::of(true).openDeclarationManagement) {
        open();
    }
    return Forms::existing<frmQuanLyToKhai>();
}

// Puts the working list on the row of that name.
bool goTo(ClsQuanLyToKhaiForm &c, const QHash<qint32, QString> &names, const QString &name)
{
    const RecordsetPtr rs = c.workingList();
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (names.value(rs->value(QStringLiteral("_DToKhaiMDID")).toInt()) == name) {
            return true;
        }
    }
    return false;
}

QString currentName(ClsQuanLyToKhaiForm &c, const QHash<qint32, QString> &names)
{
    const RecordsetPtr rs = c.workingList();
    if (rs->eof() || rs->bof()) {
        return QStringLiteral("-");
    }
    return names.value(rs->value(QStringLiteral("_DToKhaiMDID")).toInt());
}

} // namespace

/// The lists of the tree's nodes: by direction, state, waiting flag and filters, always of the
/// current enterprise and office, on both databases.
class ManagementListTest : public QObject
{
    Q_OBJECT

private slots:
    void nodesListTheirRows_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("dossier");
        QTest::addColumn<QString>("expected");
        const QDate none;
        const QList<std::tuple<const char *, const char *, QDate, QDate, const char *, const char *>> cases{
            {"import group, every state, missing country too", "node_ToKhaiNhap", none, none, "",
             "w1 s1 h1 k1 d1 e1 n3 n2 n1"},
            {"new", "node_ToKhaiNhap_NhapMoi", none, none, "", "n3 n1"},
            {"declared, waiting for the reply", "node_ToKhaiNhap_DaKhaiBao_ChuaPhanHoi", none, none, "",
             "w1 n2"},
            {"declared", "node_ToKhaiNhap_DaKhaiBao", none, none, "", "e1"},
            {"numbered", "node_ToKhaiNhap_PhanLuong", none, none, "", "d1"},
            {"inspected", "node_ToKhaiNhap_ThongQuan", none, none, "", "k1"},
            {"cancelled", "node_ToKhaiNhap_Huy", none, none, "", "h1"},
            {"export group", "node_ToKhaiXuat", none, none, "", "x1"},
            {"export new", "node_ToKhaiXuat_NhapMoi", none, none, "", "x1"},
            {"export declared", "node_ToKhaiXuat_DaKhaiBao", none, none, "", ""},
            {"from a date", "node_ToKhaiNhap", QDate(2024, 3, 6), none, "", "e1"},
            {"to a date, the whole day", "node_ToKhaiNhap", none, QDate(2024, 3, 5), "", "n1"},
            {"one day", "node_ToKhaiNhap", QDate(2024, 3, 10), QDate(2024, 3, 10), "", "e1"},
            {"from after to", "node_ToKhaiNhap", QDate(2024, 3, 10), QDate(2024, 3, 5), "", ""},
            {"dossier prefix", "node_ToKhaiNhap", none, none, "HS", "e1 n1"},
            {"dossier apostrophe", "node_ToKhaiNhap", none, none, "HS'", "n1"},
            {"dossier wildcard", "node_ToKhaiNhap", none, none, "H_2", "e1"},
            {"dossier injection stays a value", "node_ToKhaiNhap", none, none, "x' OR '1'='1", ""},
            {"raw-material lists", "node_NPL", none, none, "", "l1 l2 l3 l4"},
            {"raw-material new", "node_NPL_NhapMoi", none, none, "", "l1"},
            {"raw-material waiting", "node_NPL_DaKhaiBao_ChuaPhanHoi", none, none, "", "l2 l3"},
            {"raw-material approved", "node_NPL_DaDuyet", none, none, "", "l4"},
            {"product declared", "node_SP_DaKhaiBao", none, none, "", "p2"},
            {"norm lists", "node_DinhMuc", none, none, "", ""},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &[name, node, from, to, dossier, expected] : cases) {
                QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(name)))
                    << kind << QString::fromLatin1(node) << from << to << QString::fromLatin1(dossier)
                    << QString::fromLatin1(expected);
            }
        }
    }
    void nodesListTheirRows()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, node);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, dossier);
        QFETCH(QString, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        const QHash<qint32, QString> names = seedDeclarations(s);
        seedLists(s);
        const ClsQuanLyToKhaiForm::ListQuery q = ClsQuanLyToKhaiForm::listQuery(node, {from, to, dossier});
        QVERIFY(!q.sql.isEmpty());
        // The typed text travels as a value only.
        if (!dossier.isEmpty()) {
            QVERIFY(!q.sql.contains(QString(dossier + QLatin1Char('%')))
                    && q.params.contains(QVariant(QString(dossier + QLatin1Char('%')))));
        }
        const RecordsetPtr rs = OpenRs(q.sql, q.params);
        QVERIFY2(rs, qPrintable(q.sql + QStringLiteral(": ") + TestDatabase::errorsOf(s.connection())));
        if (q.declarations) {
            QCOMPARE(namesOf(*rs, QStringLiteral("_DToKhaiMDID"), names), expected);
        } else {
            QCOMPARE(namesOf(*rs, QStringLiteral("GhiChu")), expected);
        }
    }

    void rootAndUnknownKeysListNothing()
    {
        QVERIFY(ClsQuanLyToKhaiForm::listQuery(QStringLiteral("node_ORIM"), {}).sql.isEmpty());
        QVERIFY(ClsQuanLyToKhaiForm::listQuery(QString(), {}).sql.isEmpty());
        QVERIFY(ClsQuanLyToKhaiForm::listQuery(QStringLiteral("node_Other"), {}).sql.isEmpty());
    }

    void stateTexts_data()
    {
        QTest::addColumn<bool>("declaration");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<QString>("references");
        QTest::addColumn<QString>("expected");
        QTest::newRow("new") << true << "N"
                             << ""
                             << "" << QStringLiteral("NhËp míi");
        QTest::newRow("new, not waiting") << true << "N"
                                          << "No"
                                          << "R" << QStringLiteral("NhËp míi");
        QTest::newRow("waiting") << true << "N"
                                 << "Yes"
                                 << "R" << QStringLiteral("§· khai b¸o,ch\u00ada cã ph¶n håi");
        QTest::newRow("waiting, no reference") << true << "N"
                                               << "Yes"
                                               << "" << QString();
        QTest::newRow("declared") << true << "E"
                                  << ""
                                  << "" << QStringLiteral("§· khai ®iÖn tö");
        QTest::newRow("registered") << true << "D"
                                    << ""
                                    << "" << QStringLiteral("§· ®¨ng ký ");
        QTest::newRow("inspected") << true << "K"
                                   << ""
                                   << "" << QStringLiteral("§· kiÓm ho¸");
        QTest::newRow("cancelled") << true << "H"
                                   << ""
                                   << "" << QStringLiteral("§· ®\u00adîc hñy");
        QTest::newRow("taxed: none") << true << "S"
                                     << ""
                                     << "" << QString();
        QTest::newRow("list new") << false << "0"
                                  << ""
                                  << "" << QStringLiteral("NhËp míi");
        QTest::newRow("list waiting") << false << "0"
                                      << "Yes"
                                      << "R" << QStringLiteral("§· khai b¸o, ch\u00ada cã ph¶n håi");
        QTest::newRow("list declared") << false << "1"
                                       << "Yes"
                                       << "R" << QStringLiteral("§· khai b¸o");
        QTest::newRow("list approved") << false << "2"
                                       << ""
                                       << "" << QStringLiteral("§· ®\u00adîc duyÖt");
        QTest::newRow("list cancelled") << false << "3"
                                        << ""
                                        << "" << QStringLiteral("§· ®\u00adîc hñy");
        QTest::newRow("list without state") << false << ""
                                            << ""
                                            << "" << QString();
    }
    void stateTexts()
    {
        QFETCH(bool, declaration);
        QFETCH(QString, state);
        QFETCH(QString, waiting);
        QFETCH(QString, references);
        QFETCH(QString, expected);
        if (declaration) {
            QCOMPARE(ClsQuanLyToKhaiForm::declarationStateText(state, waiting, references), expected);
        } else {
            const QVariant value = state.isEmpty() ? QVariant() : QVariant(state.toInt());
            QCOMPARE(ClsQuanLyToKhaiForm::catalogueStateText(value, waiting, references), expected);
        }
    }
};

/// The window over the sandbox: its ways in, the tree, a node's list with its labels and buttons,
/// bold new information and its opening, ticks, F8, the lock and the closing question.
class ManagementWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts with no passes wired and leaves the program's own behind.
    void init()
    {
        m_installed = ClsQuanLyToKhaiForm::passes();
        ClsQuanLyToKhaiForm::passes() = {};
    }
    void cleanup()
    {
        ClsQuanLyToKhaiForm::passes() = m_installed;
        Global::reset();
    }

    void opensWithItsTreeAndListsANode()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        ScriptedDialogs dialogs;
        const QHash<qint32, QString> names = seedDeclarations(s);
        QVERIFY(WindowCatalog::contains(QStringLiteral("frmQuanLyToKhai")));
        QVERIFY(GoodsHooks::of(false).openDeclarationManagement);
        frmQuanLyToKhai *w = openWindow();
        QVERIFY(w && w->isLoaded());
        ClsQuanLyToKhaiForm &c = *w->objForm;

        // 30 nodes, every group open, no list yet.
        QTreeWidget *tree = w->tvLoaiToKhai();
        int nodes = 0;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            ++nodes;
            QVERIFY((*it)->childCount() == 0 || (*it)->isExpanded());
        }
        QCOMPARE(nodes, 30);
        QCOMPARE(w->node(QStringLiteral("node_NPL"))->text(0),
                 VnText::toScreen(QStringLiteral("Khai b¸o nguyªn phô liÖu ")));
        QVERIFY(!c.workingList());
        QVERIFY(w->frame(QStringLiteral("fraDanhSachToKhai"))->isVisible());
        QVERIFY(!w->frame(QStringLiteral("fraDanhSachNSD"))->isVisible());
        for (const char *name :
             {"cmdChiTiet", "cmdLayPhanHoiToKhai", "cmdLayPhanHoi", "cmdKhaiBaoDanhSachToKhai"}) {
            QVERIFY2(!w->button(QLatin1String(name))->isEnabled(), name);
        }
        QVERIFY(!w->check(QStringLiteral("chkAuto"))->isEnabled());

        // A filter before any node, and the root, change nothing.
        w->txtSoHSTK()->setText(QStringLiteral("HS"));
        QVERIFY(w->clickNode(QStringLiteral("node_ORIM")));
        QVERIFY(!c.workingList());
        w->txtSoHSTK()->clear();

        QVERIFY(w->clickNode(QStringLiteral("node_ToKhaiNhap")));
        QCOMPARE(w->rememberedNode(), QStringLiteral("node_ToKhaiNhap"));
        QVERIFY(c.isToKhai);
        QCOMPARE(c.directionLetter(), QStringLiteral("N"));
        DataGrid *grid = w->TDBGridListTK();
        QCOMPARE(grid->recordset()->recordCount(), 9);
        QCOMPARE(VnText::text(w->label(QStringLiteral("lblSoToKhai"))), QStringLiteral("Tæng sè tê khai: 9"));
        QCOMPARE(grid->column(11).caption, QStringLiteral("N\u00adíc XK"));
        QCOMPARE(grid->cellText(0, 8), QString()); // w1: waiting, no reference
        QCOMPARE(grid->cellText(7, 8), VnText::toScreen(QStringLiteral("§· khai b¸o,ch\u00ada cã ph¶n håi")));
        QCOMPARE(grid->cellText(8, 11), QStringLiteral("Zedland"));
        QCOMPARE(grid->cellText(6, 11), QString()); // n3: country missing
        QVERIFY(w->button(QStringLiteral("cmdChiTiet"))->isEnabled());
        QVERIFY(!w->button(QStringLiteral("cmdLayPhanHoi"))->isEnabled());

        // A filter box rebuilds the remembered node's list.
        w->txtSoHSTK()->setText(QStringLiteral("HS"));
        QCOMPARE(grid->recordset()->recordCount(), 2);
        w->txtSoHSTK()->clear();
        w->txtTu_ngay()->setDate(QDate(2024, 3, 6));
        QCOMPARE(VnText::text(w->label(QStringLiteral("lblSoToKhai"))), QStringLiteral("Tæng sè tê khai: 1"));
        w->txtTu_ngay()->setDate({});

        // The reply buttons follow the node, once their passes are there; the root leaves them be.
        int polled = 0;
        ClsQuanLyToKhaiForm::passes().queuePollList = [&polled](QuanLyToKhaiAccess &) { ++polled; };
        Global::state().gsKDTMode = QStringLiteral("Mode2");
        QVERIFY(w->clickNode(QStringLiteral("node_ToKhaiNhap_DaKhaiBao")));
        QVERIFY(w->button(QStringLiteral("cmdLayPhanHoi"))->isEnabled());
        QVERIFY(!w->button(QStringLiteral("cmdLayPhanHoiToKhai"))->isEnabled());
        w->button(QStringLiteral("cmdLayPhanHoi"))->click();
        QCOMPARE(polled, 1);
        QVERIFY(w->clickNode(QStringLiteral("node_ORIM")));
        QVERIFY(w->button(QStringLiteral("cmdLayPhanHoi"))->isEnabled());
        QCOMPARE(grid->recordset()->recordCount(), 1);
        QVERIFY(w->clickNode(QStringLiteral("node_ToKhaiXuat_Huy")));
        QCOMPARE(VnText::text(w->label(QStringLiteral("lblSoToKhai"))), QStringLiteral("Tæng sè tê khai: 0"));
        QVERIFY(!w->button(QStringLiteral("cmdLayPhanHoi"))->isEnabled());
        QVERIFY(!w->button(QStringLiteral("cmdChiTiet"))->isEnabled());
        QCOMPARE(grid->column(11).caption, QStringLiteral("N\u00adíc NK"));

        // The direct model has no batch declaring.
        ClsQuanLyToKhaiForm::passes().declareList = [](QuanLyToKhaiAccess &) { QFAIL("no batch in Mode1"); };
        QVERIFY(w->clickNode(QStringLiteral("node_ToKhaiNhap_NhapMoi")));
        QVERIFY(w->button(QStringLiteral("cmdKhaiBaoDanhSachToKhai"))->isEnabled());
        Global::state().gsKDTMode = QStringLiteral("Mode1");
        dialogs.expectMessage(QStringLiteral("kh«ng hç trî m« h×nh khai trùc tiÕp"), MsgResult::Ok);
        w->button(QStringLiteral("cmdKhaiBaoDanhSachToKhai"))->click();

        // A catalogue node shows the other panel and its state texts; only declared lists are asked
        // about.
        seedLists(s);
        QVERIFY(w->clickNode(QStringLiteral("node_NPL")));
        QVERIFY(!c.isToKhai && c.isNPL);
        QCOMPARE(c.isNSD, QStringLiteral("NPL"));
        QVERIFY(!w->frame(QStringLiteral("fraDanhSachToKhai"))->isVisible());
        QVERIFY(w->frame(QStringLiteral("fraDanhSachNSD"))->isVisible());
        QCOMPARE(VnText::text(w->label(QStringLiteral("lblSOLUONG"))), QStringLiteral("Tæng sè NPL: 4"));
        QCOMPARE(w->grdNSD()->cellText(3, 5), VnText::toScreen(QStringLiteral("§· ®\u00adîc duyÖt")));
        QCOMPARE(namesOf(*c.workingList(), QStringLiteral("KDT_LASTINFO")), QStringLiteral("0 0 0 0"));
        QVERIFY(!w->button(QStringLiteral("cmdLayPhanHoi_NSD"))->isEnabled());
        QCOMPARE(dialogs.pending(), 0);
    }

    void boldNewInformationClearsOnOpening()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        ScriptedDialogs dialogs;
        const QHash<qint32, QString> names = seedDeclarations(s);
        QList<qint32> opened;
        DeclarationOpeners::set(QChar(u'N'), [&opened](qint32 key) { opened << key; });
        frmQuanLyToKhai *w = openWindow();
        ClsQuanLyToKhaiForm &c = *w->objForm;
        QVERIFY(w->clickNode(QStringLiteral("node_ToKhaiNhap_DaKhaiBao_ChuaPhanHoi")));
        const RecordsetPtr rs = c.workingList();
        QVERIFY(goTo(c, names, QStringLiteral("n2")));
        const int n2 = rs->bookmark();
        QVERIFY(goTo(c, names, QStringLiteral("w1")));
        const int w1 = rs->bookmark();
        RowStyle bold;
        c.FetchRowStyle(n2, bold);
        QVERIFY(bold.bold);
        RowStyle plain;
        c.FetchRowStyle(w1, plain);
        QVERIFY(!plain.bold);
        // Even bookmarks are shaded, odd ones keep the grid's colour.
        QCOMPARE(n2 % 2 == 0, bold.background.isValid());

        QVERIFY(goTo(c, names, QStringLiteral("n2")));
        w->button(QStringLiteral("cmdChiTiet"))->click();
        const qint32 key = names.key(QStringLiteral("n2"));
        QCOMPARE(opened, QList<qint32>{key});
        QCOMPARE(
            s.scalar(QStringLiteral("SELECT IsNewInfomation FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key})
                .toInt(),
            0);
        RowStyle after;
        c.FetchRowStyle(n2, after);
        QVERIFY(!after.bold);

        // New information from customs: stored as given (apostrophe too), bold again; the state
        // letter only in memory.
        const QString reply = QStringLiteral("L\u00adu ý: 'sè' sai");
        c.UpdateCoDuLieuTuHaiQuan(key, QStringLiteral("E"), reply);
        QCOMPARE(
            s.scalar(QStringLiteral("SELECT ThongTinPhanHoi FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key})
                .toString(),
            reply);
        QCOMPARE(
            s.scalar(QStringLiteral("SELECT TTTK FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key}).toString(),
            QStringLiteral("N"));
        QCOMPARE(rs->value(QStringLiteral("TTTK")).toString(), QStringLiteral("E"));
        RowStyle again;
        c.FetchRowStyle(n2, again);
        QVERIFY(again.bold);
        // Seen: only the mark goes when no state is given.
        c.UpdateKhongCoDuLieuTuHaiQuan(key, QString());
        QCOMPARE(rs->value(QStringLiteral("TTTK")).toString(), QStringLiteral("E"));
        QCOMPARE(rs->value(QStringLiteral("IsNewInfomation")).toInt(), 0);
        QCOMPARE(dialogs.pending(), 0);
    }

    void f8TakesRowsOffTheListOnly_data()
    {
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("left");
        // The list of _NhapMoi is "n3 n1"; of _Huy "h1".
        QTest::newRow("first row: the next one") << QStringList{QStringLiteral("n3")} << "n1" << 1;
        QTest::newRow("last row: the new last") << QStringList{QStringLiteral("n1")} << "n3" << 1;
        QTest::newRow("both rows: empty")
            << QStringList{QStringLiteral("n1"), QStringLiteral("n3")} << "-" << 0;
    }
    void f8TakesRowsOffTheListOnly()
    {
        QFETCH(QStringList, removed);
        QFETCH(QString, current);
        QFETCH(int, left);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        ScriptedDialogs dialogs;
        const QHash<qint32, QString> names = seedDeclarations(s);
        frmQuanLyToKhai *w = openWindow();
        ClsQuanLyToKhaiForm &c = *w->objForm;
        QVERIFY(w->clickNode(QStringLiteral("node_ToKhaiNhap_NhapMoi")));
        const int stored = s.scalar(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD")).toInt();
        for (const QString &name : removed) {
            QVERIFY(goTo(c, names, name));
            // F8 in the grid, as the clerk presses it.
            w->TDBGridListTK()->setFocus();
            QTest::keyClick(w->TDBGridListTK(), Qt::Key_F8);
        }
        QCOMPARE(c.workingList()->recordCount(), left);
        QCOMPARE(currentName(c, names), current);
        // F8 on an empty list does nothing either.
        c.RemoveTK();
        QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD")).toInt(), stored);
        QVERIFY(w->clickNode(QStringLiteral("node_ToKhaiNhap_NhapMoi")));
        QCOMPARE(c.workingList()->recordCount(), 2);
        QCOMPARE(dialogs.pending(), 0);
    }

    void ticksLockAndClosingQuestion()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        ScriptedDialogs dialogs;
        seedDeclarations(s);
        frmQuanLyToKhai *w = openWindow();
        ClsQuanLyToKhaiForm &c = *w->objForm;
        // Tick-all before any list changes nothing.
        c.ChonALL(true);
        QVERIFY(w->clickNode(QStringLiteral("node_ToKhaiNhap")));
        w->check(QStringLiteral("chkChonAll"))->click();
        QCOMPARE(namesOf(*c.workingList(), QStringLiteral("Chon")),
                 QStringLiteral("-1 -1 -1 -1 -1 -1 -1 -1 -1"));
        w->check(QStringLiteral("chkChonAll"))->click();
        QCOMPARE(namesOf(*c.workingList(), QStringLiteral("Chon")), QStringLiteral("0 0 0 0 0 0 0 0 0"));

        // The splitter keeps the tree between 200 and 6500 twips.
        for (const auto &[asked, kept] :
             {std::pair{7000, 6500}, std::pair{100, 200}, std::pair{3000, 3000}}) {
            int position = asked;
            w->SizeControls(position);
            QCOMPARE(position, kept);
        }

        // Two locks, one unlock: unlocked. The stop button asks the run to stop and unlocks.
        c.lockUnlockAll(false);
        c.lockUnlockAll(false);
        QVERIFY(!w->tvLoaiToKhai()->isEnabled());
        QVERIFY(!w->TDBGridListTK()->isEnabled());
        QVERIFY(!w->frame(QStringLiteral("fraDung"))->isHidden());
        QVERIFY(w->button(QStringLiteral("cmdDung"))->isEnabled());
        w->button(QStringLiteral("cmdDung"))->click();
        QVERIFY(c.isStop);
        QVERIFY(w->tvLoaiToKhai()->isEnabled());
        QVERIFY(w->frame(QStringLiteral("fraDung"))->isHidden());

        // Automatic polling on: closing asks, No keeps the window (and the polling).
        QList<bool> automatic;
        ClsQuanLyToKhaiForm::passes().automatic
            = [&automatic](QuanLyToKhaiAccess &, bool on) { automatic << on; };
        QVERIFY(w->clickNode(QStringLiteral("node_ToKhaiNhap_DaKhaiBao")));
        QVERIFY(w->check(QStringLiteral("chkAuto"))->isEnabled());
        w->check(QStringLiteral("chkAuto"))->click();
        dialogs.expectMessage(QStringLiteral("b¹n cã muèn dõng kh«ng?"), MsgResult::No);
        w->button(QStringLiteral("cmDDong"))->click();
        QVERIFY(w->isLoaded());
        dialogs.expectMessage(QStringLiteral("tù ®éng"), MsgResult::Yes);
        w->button(QStringLiteral("cmDDong"))->click();
        QVERIFY(!w->isLoaded());
        QCOMPARE(automatic, (QList<bool>{true, false}));
        QCOMPARE(dialogs.pending(), 0);
    }

private:
    ClsQuanLyToKhaiForm::Passes m_installed;
};

/// The receipt-number list: ticked rows only, in list order, with the catalogue lists of their
/// goods (this enterprise and office only), read back from the working copy; on both databases.
class ManagementPrintTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Global::reset(); }

    void catalogueListTexts()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        ScriptedDialogs dialogs;
        const qint32 key = seedGoods(s);
        using K = QuanLyToKhaiPrint::CatalogueKind;
        QCOMPARE(QuanLyToKhaiPrint::catalogueLists(K::RawMaterials, key),
                 QStringLiteral("Sè TN:11- Tr¹ng th¸i:§· khai b¸o\nSè TN:12- Tr¹ng th¸i:§· duyÖt"));
        QCOMPARE(QuanLyToKhaiPrint::catalogueLists(K::Products, key),
                 QStringLiteral("Sè TN:21- Tr¹ng th¸i:Ch\u00ada khai b¸o\r\n\r\nSè TN:22- Tr¹ng th¸i:\r\n"));
        QCOMPARE(QuanLyToKhaiPrint::catalogueLists(K::Norms, key),
                 QStringLiteral("Sè TN:31- Tr¹ng th¸i:§· duyÖt\r\n"));
        QCOMPARE(QuanLyToKhaiPrint::catalogueLists(K::RawMaterials, key + 1000), QString());
    }

    void printsTheTickedRows_data() { TestDatabase::addKindRows(); }
    void printsTheTickedRows()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        ScriptedDialogs dialogs;
        const qint32 goods = seedGoods(s);
        const qint32 other = s.header({{QStringLiteral("SoHSTK"), QStringLiteral("=1+1")},
                                       {QStringLiteral("SOTK"), 345},
                                       {QStringLiteral("TTTK"), QStringLiteral("K")},
                                       {QStringLiteral("SO_KIEN"), 3}});
        s.header({{QStringLiteral("SoHSTK"), QStringLiteral("not ticked")}});
        frmQuanLyToKhai *w = openWindow();
        ClsQuanLyToKhaiForm &c = *w->objForm;
        QVERIFY(w->clickNode(QStringLiteral("node_ToKhaiNhap")));
        const RecordsetPtr rs = c.workingList();
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            const qint32 key = rs->value(QStringLiteral("_DToKhaiMDID")).toInt();
            rs->setValue(QStringLiteral("Chon"), key == goods || key == other ? -1 : 0);
        }
        // An older working copy is replaced.
        QDir(AppPaths::folder(AppPaths::Folder::Tempts)).mkpath(QStringLiteral("."));
        w->button(QStringLiteral("cmdInSoTN"))->click();
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        QVERIFY(rs->eof());
        w->button(QStringLiteral("cmdInSoTN"))->click();
        QCOMPARE(dialogs.openedDocuments().size(), 2);
        const QString path = dialogs.openedDocuments().constLast();
        QCOMPARE(QFileInfo(path).absolutePath(),
                 QDir(AppPaths::folder(AppPaths::Folder::Tempts)).absolutePath());

        WorkbookApplication excel;
        Workbook &book = excel.Workbooks().Open(path, 0, true);
        WorkbookSheet &sheet = book.Worksheets(1);
        const auto cell = [&sheet](int row, int column) { return sheet.Cells(row, column).Value2(); };
        // Newest first: "other", then the declaration with goods.
        QCOMPARE(cell(5, 1).toInt(), 1);
        QCOMPARE(cell(5, 2).toString(), QStringLiteral("=1+1"));
        QCOMPARE(cell(5, 3).toInt(), 345);
        QVERIFY(cell(5, 6).toString().isEmpty());
        QVERIFY(cell(5, 7).toString().isEmpty());
        QCOMPARE(cell(5, 13).toInt(), 3);
        QCOMPARE(cell(6, 1).toInt(), 2);
        QCOMPARE(cell(6, 2).toString(), Tcvn3::toUnicode(QStringLiteral("Hå s¬ 1")));
        QCOMPARE(cell(6, 5).toInt(), 901);
        QCOMPARE(cell(6, 6).toString(), Tcvn3::toUnicode(QStringLiteral("§· khai b¸o")));
        QCOMPARE(cell(6, 7).toString(),
                 Tcvn3::toUnicode(
                     QStringLiteral("Sè TN:11- Tr¹ng th¸i:§· khai b¸o\nSè TN:12- Tr¹ng th¸i:§· duyÖt")));
        // The workbook file keeps a line break as a line feed.
        QCOMPARE(cell(6, 9).toString(), Tcvn3::toUnicode(QStringLiteral("Sè TN:31- Tr¹ng th¸i:§· duyÖt\n")));
        QCOMPARE(cell(6, 10).toString(), QStringLiteral("TM/01"));
        QVERIFY(cell(7, 1).isNull() || cell(7, 1).toString().isEmpty());
        QCOMPARE(dialogs.pending(), 0);
    }

    void printWithoutAListIsAnError()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        ScriptedDialogs dialogs;
        frmQuanLyToKhai *w = openWindow();
        dialogs.expectModal([](QWidget *) { return 0; });
        w->button(QStringLiteral("cmdInSoTN"))->click();
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QCOMPARE(dialogs.pending(), 0);
    }

private:
    // One declared import declaration with goods A, B and P1; lists of this enterprise and office
    // (and one of another enterprise with the same code) cover them.
    static qint32 seedGoods(FinderSandbox &s)
    {
        const QString dn = QString::fromLatin1(FinderSandbox::kEnterprise);
        const QString hq = QString::fromLatin1(FinderSandbox::kOffice);
        const qint32 key = s.header({{QStringLiteral("SoHSTK"), QStringLiteral("Hå s¬ 1")},
                                     {QStringLiteral("TTTK"), QStringLiteral("E")},
                                     {QStringLiteral("_SOTN"), 901},
                                     {QStringLiteral("SO_HDTM"), QStringLiteral("TM/01")},
                                     {QStringLiteral("Ngay_DK"), day(2024, 5, 6)}});
        int line = 0;
        for (const char *code : {"A", "B", "P1"}) {
            s.exec(QStringLiteral("INSERT INTO DHANGMDDK (_DToKhaiMDID, MA_PHU, MA_NPL_SP) VALUES (?, ?, ?)"),
                   {key, QString::number(++line), QString::fromLatin1(code)});
        }
        const auto list = [&s](const char *table, const QString &who, int number, const QVariant &state) {
            s.exec(QStringLiteral("INSERT INTO ") + QLatin1String(table)
                       + QStringLiteral(" (MA_DV, MA_HQ, SoTN, TrangThai) VALUES (?, ?, ?, ?)"),
                   {who, QString::fromLatin1(FinderSandbox::kOffice), number, state});
            return s
                .scalar(QStringLiteral("SELECT MAX(") + QLatin1String(table) + QStringLiteral("ID) FROM ")
                        + QLatin1String(table))
                .toInt();
        };
        const int npl1 = list("KBNPL", dn, 11, 1);
        const int npl2 = list("KBNPL", dn, 12, 2);
        const int nplOther = list("KBNPL", QStringLiteral("0200200200"), 13, 1);
        const int sp1 = list("KBSP", dn, 21, 0);
        const int sp2 = list("KBSP", dn, 22, 5);
        const int dm1 = list("KBDM", dn, 31, 2);
        const auto material = [&](const QString &who, const char *code, int kb) {
            s.exec(QStringLiteral(
                       "INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, KBNPLID) VALUES (?, ?, ?, 'x', ?)"),
                   {who, hq, QString::fromLatin1(code), kb});
        };
        material(dn, "A", npl1);
        material(dn, "B", npl2);
        material(QStringLiteral("0200200200"), "A", nplOther);
        s.exec(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, KBSPID, KBDMID) VALUES (?, ?, "
                              "'P1', 'x', ?, ?)"),
               {dn, hq, sp1, dm1});
        s.exec(QStringLiteral(
                   "INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, KBSPID) VALUES (?, ?, 'B', 'x', ?)"),
               {dn, hq, sp2});
        return key;
    }
};

/// The manual state form of a business declaration: its fields, the preview, the checks and the
/// write, on both databases.
class ManualStateFormTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }

    void writesTheEnteredValues_data() { TestDatabase::addKindRows(); }
    void writesTheEnteredValues()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        FinderSandbox s(db);
        ScriptedDialogs dialogs;
        QVERIFY(s.exec(QStringLiteral("INSERT INTO ToKhaiKD (SOTK, NgayDK, TrangThai) VALUES (5, ?, 0)"),
                       {QDate(2024, 1, 2)}));
        const qint32 key = s.scalar(QStringLiteral("SELECT MAX(ToKhaiKDID) FROM ToKhaiKD")).toInt();
        frmToKhaiKDAction *w = Forms::instance<frmToKhaiKDAction>();
        clsToKhaiKDActionForm &c = *w->objForm;
        c.key_ToKhaiID = key;
        c.Key_SoTK = QStringLiteral("5");
        c.Key_TrangThai = QStringLiteral("0");
        c.Key_NgayDK = QDate(2024, 1, 2);
        w->showForm();
        QCOMPARE(w->txtToKhaiSo()->text(), QString::number(key));
        QCOMPARE(w->txtNgayDK()->date(), QDate(2024, 1, 2));
        w->txtSoTK()->setText(QStringLiteral("77"));
        w->txtTrangThai()->setText(QStringLiteral("x"));
        QVERIFY(w->txtSQL()->toPlainText().contains(QStringLiteral("SoTK = 77")));

        // A state that is no number: nothing written, the window stays.
        dialogs.expectMessage(QStringLiteral("Thùc hiÖn kh«ng thµnh c«ng"), MsgResult::Ok);
        w->cmdThucHien()->click();
        QVERIFY(w->isLoaded());
        QCOMPARE(s.scalar(QStringLiteral("SELECT SOTK FROM ToKhaiKD WHERE ToKhaiKDID = ?"), {key}).toInt(),
                 5);

        w->txtTrangThai()->setText(QStringLiteral("2"));
        w->txtNgayDK()->setDate(QDate(2024, 2, 29));
        dialogs.expectMessage(QStringLiteral("§· thùc hiÖn xong"), MsgResult::Ok);
        w->cmdThucHien()->click();
        QVERIFY(!w->isLoaded());
        QCOMPARE(s.scalar(QStringLiteral("SELECT SOTK FROM ToKhaiKD WHERE ToKhaiKDID = ?"), {key}).toInt(),
                 77);
        QCOMPARE(
            s.scalar(QStringLiteral("SELECT TrangThai FROM ToKhaiKD WHERE ToKhaiKDID = ?"), {key}).toInt(),
            2);
        QCOMPARE(s.scalar(QStringLiteral("SELECT NgayDK FROM ToKhaiKD WHERE ToKhaiKDID = ?"), {key}).toDate(),
                 QDate(2024, 2, 29));
        QCOMPARE(c.Key_SoTK, QStringLiteral("77"));
        QCOMPARE(c.Key_TrangThai, QStringLiteral("2"));
        QCOMPARE(c.Key_NgayDK, QDate(2024, 2, 29));

        // Sequence number 0: no row, done all the same, and the window stays open.
        c.key_ToKhaiID = 0;
        w->showForm();
        QCOMPARE(w->txtToKhaiSo()->text(), QStringLiteral("0"));
        dialogs.expectMessage(QStringLiteral("§· thùc hiÖn xong"), MsgResult::Ok);
        w->cmdThucHien()->click();
        QVERIFY(w->isLoaded());
        QCOMPARE(dialogs.pending(), 0);
    }
};

PARV_TEST(ManagementListTest)
PARV_TEST(ManagementWindowTest)
PARV_TEST(ManagementPrintTest)
PARV_TEST(ManualStateFormTest)
#include "tst_management.moc"
