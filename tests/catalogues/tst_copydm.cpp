#include "Sandbox.h"

#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "catalogues/frmCopyDM.h"
#include "common/ConnectionPro.h"
#include "platform/grid/DataGrid.h"

#include <QPushButton>
#include <QTest>

namespace {

constexpr qint32 sourceContract = 1;
constexpr qint32 targetContract = 2;
const QString done = QStringLiteral("§· copy xong");
const QString failed = QStringLiteral("ChÐp ®Þnh møc kh«ng thµnh c«ng");

QString notInSource(const QString &code)
{
    return QStringLiteral("S¶n phÈm cã m· ") + code + QStringLiteral(" kh«ng cã trong hîp ®ång nguån");
}
QString notInTarget(const QString &code)
{
    return QStringLiteral("Nguyªn phô liÖu cã m· ") + code + QStringLiteral(" kh«ng cã trong H§ ®Ých");
}

/// Two processing contracts. Source: SP1 (norm lines on A and B; a later SP1 with a line on C),
/// SP2 without norms, SP3 (lines on C and A), SP9 (a line on A). Target: raw materials A and B
/// only, and products SP1, SP2, SP3, SP4 without norms and SP9 with a norm of its own.
class ContractFixture : public Sandbox
{
public:
    explicit ContractFixture(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        const qint32 sourceGroup
            = insert(QStringLiteral("LSP_HDGC"), QStringLiteral("LSP_HDGCID"),
                     QStringLiteral("INSERT INTO LSP_HDGC (HDGCID) VALUES (?)"), {sourceContract});
        const qint32 targetGroup
            = insert(QStringLiteral("LSP_HDGC"), QStringLiteral("LSP_HDGCID"),
                     QStringLiteral("INSERT INTO LSP_HDGC (HDGCID) VALUES (?)"), {targetContract});
        for (const char *code : {"A", "B", "C"}) {
            sourceMaterial[QString::fromLatin1(code)] = material(QString::fromLatin1(code), sourceContract);
        }
        for (const char *code : {"A", "B"}) {
            targetMaterial[QString::fromLatin1(code)] = material(QString::fromLatin1(code), targetContract);
        }
        const qint32 sp1 = product(QStringLiteral("SP1"), sourceGroup);
        norm(sp1, sourceMaterial[QStringLiteral("A")], 0.5, QStringLiteral("ghi A"));
        norm(sp1, sourceMaterial[QStringLiteral("B")], 1.25, QVariant());
        norm(product(QStringLiteral("SP1"), sourceGroup), sourceMaterial[QStringLiteral("C")], 9, {});
        product(QStringLiteral("SP2"), sourceGroup);
        const qint32 sp3 = product(QStringLiteral("SP3"), sourceGroup);
        norm(sp3, sourceMaterial[QStringLiteral("C")], 2, {});
        norm(sp3, sourceMaterial[QStringLiteral("A")], 3, {});
        norm(product(QStringLiteral("SP9"), sourceGroup), sourceMaterial[QStringLiteral("A")], 4, {});
        for (const char *code : {"SP1", "SP2", "SP3", "SP4"}) {
            target[QString::fromLatin1(code)] = product(QString::fromLatin1(code), targetGroup);
        }
        target[QStringLiteral("SP9")] = product(QStringLiteral("SP9"), targetGroup);
        norm(target[QStringLiteral("SP9")], targetMaterial[QStringLiteral("B")], 7, QStringLiteral("own"));
    }

    qint32 insert(const QString &table, const QString &key, const QString &sql, const QVariantList &values)
    {
        if (!exec(sql, values)) {
            return 0;
        }
        return scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(key, table)).toInt();
    }
    qint32 material(const QString &code, qint32 contract)
    {
        return insert(QStringLiteral("NPL_HD"), QStringLiteral("NPL_HDID"),
                      QStringLiteral("INSERT INTO NPL_HD (MA_NPL, HDGCID) VALUES (?, ?)"), {code, contract});
    }
    qint32 product(const QString &code, qint32 group)
    {
        return insert(QStringLiteral("SPCT_HDGC"), QStringLiteral("SPCT_HDGCID"),
                      QStringLiteral("INSERT INTO SPCT_HDGC (MA_SP, Ten_SP, LSP_HDGCID, SPCTcuID) "
                                     "VALUES (?, ?, ?, ?)"),
                      QVariantList{code, QString(QStringLiteral("Tói ") + code), group, 777});
    }
    void norm(qint32 productId, qint32 materialId, double value, const QVariant &note)
    {
        insert(QStringLiteral("DM_SPCT_NPL"), QStringLiteral("DM_SPCT_NPLID"),
               QStringLiteral(
                   "INSERT INTO DM_SPCT_NPL (SPCT_HDGCID, NPL_HDID, S_DVTID, DM, DMCoHH, TuCU, ghiChu) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {productId, materialId, 3, value, value * 1.1, 1, note});
    }

    /// The target contract's norm lines: "product:material@contract DM note", by product and line.
    QStringList targetNorms()
    {
        QStringList lines;
        auto query = connection().select(
            QStringLiteral("SELECT s.MA_SP, n.MA_NPL, n.HDGCID, d.DM, d.ghiChu, d.S_DVTID, d.TuCU "
                           "FROM DM_SPCT_NPL d INNER JOIN SPCT_HDGC s ON s.SPCT_HDGCID = d.SPCT_HDGCID "
                           "INNER JOIN LSP_HDGC l ON l.LSP_HDGCID = s.LSP_HDGCID "
                           "LEFT JOIN NPL_HD n ON n.NPL_HDID = d.NPL_HDID "
                           "WHERE l.HDGCID = ? ORDER BY s.MA_SP, d.DM_SPCT_NPLID"),
            {targetContract});
        while (query && query->next()) {
            lines << QStringLiteral("%1:%2@%3 %4 %5 %6/%7")
                         .arg(query->value(0).toString(), query->value(1).toString(),
                              query->value(2).toString(), QString::number(query->value(3).toDouble()),
                              query->value(4).toString(), query->value(5).toString(),
                              query->value(6).toString());
        }
        return lines;
    }
    int allNormLines() { return scalar(QStringLiteral("SELECT COUNT(*) FROM DM_SPCT_NPL")).toInt(); }

    static frmCopyDM *open()
    {
        frmCopyDM *window = Forms::instance<frmCopyDM>();
        window->objForm->Key_HDNguonID = sourceContract;
        window->objForm->Key_HDDichID = targetContract;
        window->showForm();
        return window;
    }
    static clsCopyDMForm &controller() { return *Forms::instance<frmCopyDM>()->objForm; }
    /// Moves the not-chosen product of that code into the chosen list.
    static void choose(const QString &code)
    {
        const RecordsetPtr list = controller().notChosenList();
        list->moveFirst();
        QVERIFY2(list->find(QStringLiteral("Ma_SP='%1'").arg(code)), qPrintable(code));
        controller().AddOneSP();
    }
    static QStringList codes(const RecordsetPtr &list)
    {
        QStringList out;
        const RecordsetPtr rows = list->clone();
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            out << rows->value(QStringLiteral("Ma_SP")).toString();
        }
        out.sort();
        return out;
    }

    QHash<QString, qint32> sourceMaterial;
    QHash<QString, qint32> targetMaterial;
    QHash<QString, qint32> target;
};

const QString ownNorm = QStringLiteral("SP9:B@2 7 own 3/1");

} // namespace

class CopyNormsTest : public QObject
{
    Q_OBJECT

private slots:
    // The not-chosen list holds the target contract's products without norms, each standing for
    // itself; the chosen list starts empty; moving every row from the middle moves them all.
    void listsAndMoves_data() { TestDatabase::addKindRows(); }
    void listsAndMoves()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ContractFixture fx(db);
        ScriptedDialogs dialogs;
        frmCopyDM *window = ContractFixture::open();
        clsCopyDMForm &ctl = ContractFixture::controller();
        const RecordsetPtr notChosen = ctl.notChosenList();
        QCOMPARE(ContractFixture::codes(notChosen),
                 (QStringList{QStringLiteral("SP1"), QStringLiteral("SP2"), QStringLiteral("SP3"),
                              QStringLiteral("SP4")}));
        for (notChosen->moveFirst(); !notChosen->eof(); notChosen->moveNext()) {
            QCOMPARE(notChosen->value(QStringLiteral("SPID")).toInt(),
                     fx.target.value(notChosen->value(QStringLiteral("Ma_SP")).toString()));
        }
        QCOMPARE(ctl.chosenList()->recordCount(), 0);
        QCOMPARE(window->grdSPChuaDM()->model()->rowCount(), 4);

        notChosen->setAbsolutePosition(3);
        window->cmdAddAll()->click();
        QCOMPARE(notChosen->recordCount(), 0);
        QCOMPARE(ctl.chosenList()->recordCount(), 4);
        ctl.chosenList()->moveFirst();
        window->cmdRemoveOne()->click();
        QCOMPARE(notChosen->recordCount(), 1);
        window->cmdRemoveAll()->click();
        QCOMPARE(ctl.chosenList()->recordCount(), 0);
        QCOMPARE(ContractFixture::codes(notChosen).size(), 4);
        // Moving from an empty list does nothing.
        window->cmdRemoveOne()->click();
        window->cmdRemoveAll()->click();
        QCOMPARE(notChosen->recordCount(), 4);
        QCOMPARE(dialogs.shown().size(), 0);
    }

    // The copy of the chosen products: messages in order, the target's norm lines afterwards, and
    // the chosen list emptied.
    void copy_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("norms");
        const QString sp1a = QStringLiteral("SP1:A@2 0.5 ghi A 3/1");
        const QString sp1b = QStringLiteral("SP1:B@2 1.25  3/1");
        const QString sp3c = QStringLiteral("SP3:C@1 2  3/1"); // stays on the source's raw material
        const QString sp3a = QStringLiteral("SP3:A@2 3  3/1");
        const struct
        {
            const char *name;
            QStringList chosen;
            QStringList messages;
            QStringList norms;
        } rows[] = {
            {"nothing chosen", {}, {done}, {ownNorm}},
            {"first of two source products, remapped",
             {QStringLiteral("SP1")},
             {done},
             {sp1a, sp1b, ownNorm}},
            {"source product without norms", {QStringLiteral("SP2")}, {done}, {ownNorm}},
            {"not in the source contract",
             {QStringLiteral("SP4"), QStringLiteral("SP1")},
             {notInSource(QStringLiteral("SP4")), done},
             {sp1a, sp1b, ownNorm}},
            {"raw material missing from the target",
             {QStringLiteral("SP3")},
             {notInTarget(QStringLiteral("C")), done},
             {sp3c, sp3a, ownNorm}},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &row : rows) {
                QTest::addRow("%s %s", qPrintable(kindName), row.name)
                    << kind << row.chosen << row.messages << row.norms;
            }
        }
    }
    void copy()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, norms);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ContractFixture fx(db);
        ScriptedDialogs dialogs;
        frmCopyDM *window = ContractFixture::open();
        for (const QString &code : chosen) {
            ContractFixture::choose(code);
        }
        for (const QString &message : messages) {
            dialogs.expectMessage(message, MsgResult::Ok);
        }
        window->cmdChep()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.messages().size(), messages.size());
        QCOMPARE(fx.targetNorms(), norms);
        QCOMPARE(ContractFixture::controller().chosenList()->recordCount(), 0);
        // The not-chosen list is not read again.
        QCOMPARE(ContractFixture::controller().notChosenList()->recordCount(), 4 - chosen.size());
    }

    // A target product that has norms is left alone, whether it already had them or got them
    // after the list was read; the other products are copied all the same.
    void productWithNormsLeftAlone_data() { TestDatabase::addKindRows(); }
    void productWithNormsLeftAlone()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ContractFixture fx(db);
        ScriptedDialogs dialogs;
        frmCopyDM *window = ContractFixture::open();
        ContractFixture::choose(QStringLiteral("SP1"));
        ContractFixture::choose(QStringLiteral("SP3"));
        // Another workstation gives SP3 a norm meanwhile.
        fx.norm(fx.target[QStringLiteral("SP3")], fx.targetMaterial[QStringLiteral("B")], 5,
                QStringLiteral("late"));
        dialogs.expectMessage(done, MsgResult::Ok);
        window->cmdChep()->click();
        QCOMPARE(fx.targetNorms(),
                 (QStringList{QStringLiteral("SP1:A@2 0.5 ghi A 3/1"), QStringLiteral("SP1:B@2 1.25  3/1"),
                              QStringLiteral("SP3:B@2 5 late 3/1"), ownNorm}));

        QCOMPARE(ContractFixture::controller().CopyDMOneSP(fx.target[QStringLiteral("SP9")],
                                                           QStringLiteral("SP9")),
                 clsCopyDMForm::CopyResult::HasNorms);
        QCOMPARE(fx.targetNorms().last(), ownNorm);
        QCOMPARE(fx.targetNorms().size(), 4);
    }

    // A statement that fails part-way undoes the whole copy, products already copied included:
    // the error, then the notice that nothing was copied, never "done"; every row stays chosen.
    void failureRollsBackEverything_data() { TestDatabase::addKindRows(); }
    void failureRollsBackEverything()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ContractFixture fx(db);
        const int refused = fx.target[QStringLiteral("SP3")];
        if (kind == DatabaseKind::SQLite) {
            QVERIFY(
                fx.exec(QStringLiteral("CREATE TRIGGER refuse_copy BEFORE INSERT ON DM_SPCT_NPL "
                                       "WHEN NEW.SPCT_HDGCID = %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                            .arg(refused)));
        } else {
            QVERIFY(fx.exec(QStringLiteral("CREATE FUNCTION refuse_copy() RETURNS trigger AS $$ BEGIN "
                                           "IF NEW.spct_hdgcid = %1 THEN RAISE EXCEPTION 'refused'; END IF; "
                                           "RETURN NEW; END $$ LANGUAGE plpgsql")
                                .arg(refused)));
            QVERIFY(fx.exec(QStringLiteral("CREATE TRIGGER refuse_copy BEFORE INSERT ON DM_SPCT_NPL "
                                           "FOR EACH ROW EXECUTE FUNCTION refuse_copy()")));
        }
        ScriptedDialogs dialogs;
        frmCopyDM *window = ContractFixture::open();
        ContractFixture::choose(QStringLiteral("SP1"));
        ContractFixture::choose(QStringLiteral("SP4"));
        ContractFixture::choose(QStringLiteral("SP3"));
        expectErrorWindow(dialogs);
        dialogs.expectMessage(failed, MsgResult::Ok);
        window->cmdChep()->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!dialogs.messages().join(QLatin1Char('\n')).contains(done));
        QCOMPARE(fx.targetNorms(), QStringList{ownNorm});
        QVERIFY(!db.connection().inTransaction());
        QCOMPARE(ContractFixture::codes(ContractFixture::controller().chosenList()),
                 (QStringList{QStringLiteral("SP1"), QStringLiteral("SP3"), QStringLiteral("SP4")}));

        // Without the refusal the same choice goes through.
        QVERIFY(fx.exec(QStringLiteral("DROP TRIGGER refuse_copy")
                        + (kind == DatabaseKind::SQLite ? QString() : QStringLiteral(" ON DM_SPCT_NPL"))));
        dialogs.expectMessage(notInSource(QStringLiteral("SP4")), MsgResult::Ok);
        dialogs.expectMessage(notInTarget(QStringLiteral("C")), MsgResult::Ok);
        dialogs.expectMessage(done, MsgResult::Ok);
        window->cmdChep()->click();
        QCOMPARE(fx.targetNorms().size(), 5);
        QCOMPARE(ContractFixture::controller().chosenList()->recordCount(), 0);
    }

    // Codes travel as values: an apostrophe in a product code is part of the code.
    void codesAreBound_data() { TestDatabase::addKindRows(); }
    void codesAreBound()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ContractFixture fx(db);
        const qint32 sourceGroup = fx.scalar(QStringLiteral("SELECT MIN(LSP_HDGCID) FROM LSP_HDGC")).toInt();
        const qint32 targetGroup = fx.scalar(QStringLiteral("SELECT MAX(LSP_HDGCID) FROM LSP_HDGC")).toInt();
        const QString code = QStringLiteral("O'1 OR '1'='1");
        fx.norm(fx.product(code, sourceGroup), fx.sourceMaterial[QStringLiteral("A")], 6, {});
        const qint32 targetProduct = fx.product(code, targetGroup);
        ScriptedDialogs dialogs;
        QCOMPARE(ContractFixture::open()->objForm->CopyDMOneSP(targetProduct, code),
                 clsCopyDMForm::CopyResult::Copied);
        QCOMPARE(fx.targetNorms().first(), code + QStringLiteral(":A@2 6  3/1"));
        QCOMPARE(fx.allNormLines(), 9);
    }
};

PARV_TEST(CopyNormsTest)
#include "tst_copydm.moc"
