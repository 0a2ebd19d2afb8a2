#pragma once

#include "../settlement/tst_settlementfixture.h"
#include "common/core/ProgramConnections.h"
#include "platform/data/SqlFunctions.h"
#include "tracking/prints/RuledList.h"

#include <QDate>

/// The database's day fixed for one test: the days left and the dates the prints show are the
/// same whatever day the tests run. The day the golden workbooks were made.
class FixedDatabaseDay
{
public:
    static QDate day() { return QDate(2026, 12, 19); }

    FixedDatabaseDay()
    {
        for (const SqlFunction &f : SqlFunctions::all()) {
            if (f.name == QLatin1String("GETDATE")) {
                m_clock = f;
            }
        }
        SqlFunctions::add(
            {QStringLiteral("GETDATE"), 0,
             [](const QVariantList &) { return QVariant(QDateTime(day(), QTime(10, 30))); },
             [] {
                 return QStringList{
                     QStringLiteral("CREATE OR REPLACE FUNCTION GETDATE() RETURNS timestamp LANGUAGE sql "
                                    "IMMUTABLE AS $$ SELECT timestamp '%1 10:30:00' $$")
                         .arg(day().toString(Qt::ISODate))};
             },
             false});
        QVERIFY2(SqlFunctions::install(gConn()), "the database's day cannot be fixed");
    }
    ~FixedDatabaseDay()
    {
        // The next test's connections take the running clock again.
        if (!m_clock.name.isEmpty()) {
            SqlFunctions::add(m_clock);
        }
    }

private:
    SqlFunction m_clock;
};

/// The tracking tests' world: the settlement sandbox's enterprise and office, the templates, a
/// fixed print day, and declarations dated against the database's own day, which is fixed.
class TrackingSandbox : public SettlementSandbox
{
public:
    explicit TrackingSandbox(TestDatabase &db)
        : SettlementSandbox(db)
    {
        Sandbox::copyTemplates();
        Global::state().Key_TenDN = QStringLiteral("  Tæng c«ng ty DÖt  ");
        RuledList::setClock([] { return QDate(2026, 3, 5); });
        exec(QStringLiteral("DELETE FROM SDVT WHERE Ma_DVT IN ('MET', 'KG')"));
        exec(QStringLiteral("INSERT INTO SDVT (Ma_DVT, Ten_DVT) VALUES ('MET', ?), ('KG', ?)"),
             {QStringLiteral("MÐt"), QStringLiteral("Kil«gam")});
        exec(QStringLiteral("DELETE FROM SCUCHQ WHERE Ma_CUC = '34'"));
        exec(QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES ('34', ?)"),
             {QStringLiteral("TØnh Qu¶ng Nam")});
    }
    ~TrackingSandbox() { RuledList::setClock({}); }

    /// The database's own day, which the days left count against.
    QDate today() { return scalar(QStringLiteral("SELECT GETDATE()")).toDateTime().date(); }

    struct Tracked
    {
        bool import = true;
        int number = 0;
        /// Registration this many days before the database's day.
        int registeredDaysAgo = 0;
        /// Adjustment set 0 taking effect this many days ago; none when negative.
        int effectiveDaysAgo = 0;
        QVariant letter = QString();
        QString state = QStringLiteral("D");
        QString office{};
        QString enterprise{};
        QVariant totalTax{};
    };
    /// A declaration dated against the database's day, with its adjustment set 0.
    qint32 tracked(const Tracked &t)
    {
        const QDate day = today();
        const qint32 key = declaration({.import = t.import,
                                        .number = t.number,
                                        .registered = day.addDays(-t.registeredDaysAgo),
                                        .office = t.office,
                                        .enterprise = t.enterprise});
        exec(QStringLiteral(
                 "UPDATE DTOKHAIMD SET THANH_LY = ?, TTTK = ?, TongTienThue = ? WHERE _DToKhaiMDID = ?"),
             {t.letter.isNull() ? QVariant(QMetaType::fromType<QString>()) : t.letter, t.state,
              t.totalTax.isValid() ? t.totalTax : QVariant(QMetaType::fromType<double>()), key});
        if (t.effectiveDaysAgo >= 0) {
            adjustmentSet(key, 0, day.addDays(-t.effectiveDaysAgo));
        }
        return key;
    }

    /// The declaration numbers of a list, in its order.
    static QList<int> numbers(const RecordsetPtr &list)
    {
        QList<int> all;
        if (!list) {
            return all;
        }
        const RecordsetPtr rows = list->clone();
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            all << rows->value(QStringLiteral("SOTK")).toInt();
        }
        return all;
    }

private:
    FixedDatabaseDay m_day;
};

/// Settlement results of the tracking tests: batches' tax and stock rows of either engine.
class TrackingResults
{
public:
    explicit TrackingResults(TrackingSandbox &fx)
        : m_fx(fx)
    {}

    /// A catalogue raw material with its declaration state (TrangThai).
    void material(const QString &code, const QString &name, int state = 2,
                  const QString &unit = QStringLiteral("MET"))
    {
        m_fx.exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, MA_DVT, TrangThai) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {QString::fromLatin1(SettlementSandbox::kEnterprise),
                   QString::fromLatin1(SettlementSandbox::kOffice), code, name, unit, state});
    }
    /// The first engine's tax left on a declaration after batch `number`.
    void firstTax(int number, qint32 declaration, const QList<QVariant> &amounts)
    {
        m_fx.exec(
            QStringLiteral(
                "INSERT INTO DTLNPLTH_TH (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, NGAY_DK, "
                "TON_XNK, TON_TTDB, TON_VAT, TON_CLGIA) SELECT MA_DV, ?, SOTK, MA_LH, MA_HQ, NAMDK, "
                "NGAY_DK, ?, ?, ?, ? FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
            {number, amounts.value(0), amounts.value(1), amounts.value(2), amounts.value(3), declaration});
    }
    /// The second engine's tax left on a declaration after batch `number`.
    void secondTax(int number, qint32 declaration, double importDuty, double vat)
    {
        m_fx.exec(QStringLiteral(
                      "INSERT INTO ETHUE_TL (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, THUE_XNK_TON, "
                      "THUE_TTDB_TON, THUE_VAT_TON, THUE_CLGIA_TON) SELECT MA_DV, ?, SOTK, MA_LH, MA_HQ, "
                      "NAMDK, ?, 0, ?, 0 FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
                  {number, importDuty, vat, declaration});
    }
    /// The first engine's stock of a raw material left on a declaration after batch `number`.
    void firstStock(int number, qint32 declaration, const QString &material, double stock)
    {
        m_fx.exec(
            QStringLiteral("INSERT INTO DTLNPLTH (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, TON) "
                           "SELECT MA_DV, ?, SOTK, MA_LH, MA_HQ, NAMDK, ?, ? FROM DTOKHAIMD "
                           "WHERE _DToKhaiMDID = ?"),
            {number, material, stock, declaration});
    }
    /// The second engine's stock line of a declaration in batch `batchKey`.
    void secondStock(qint32 batchKey, qint32 declaration, const QString &material, double stock)
    {
        m_fx.exec(QStringLiteral(
                      "INSERT INTO ENPLNHAP_TL (_DLanThanhLyID, MA_DV, LAN_TL, _DToKhaiMDID, SOTK, MA_LH, "
                      "MA_HQ, NAMDK, MA_NPL, TON) SELECT B._DLanThanhLyID, D.MA_DV, B.LAN_TL, "
                      "D._DToKhaiMDID, D.SOTK, D.MA_LH, D.MA_HQ, D.NAMDK, ?, ? FROM DTOKHAIMD D, "
                      "DLANTHANHLY B WHERE D._DToKhaiMDID = ? AND B._DLanThanhLyID = ?"),
                  {material, stock, declaration, batchKey});
    }
    /// The second engine's per-material tax left of a declaration in batch `number`.
    void secondMaterialTax(int number, qint32 declaration, const QString &material, double importDuty,
                           const QVariant &vat = 0.0)
    {
        m_fx.exec(QStringLiteral(
                      "INSERT INTO ETLNPLSD_TH (MA_DV, LAN_TL, MA_HQ, SOTKN, MA_LHN, NAMDKN, NGAY_DKN, "
                      "MA_NPL, THUE_XNK_TON, THUE_TTDB_TON, THUE_VAT_TON, THUE_CLGIA_TON) SELECT MA_DV, ?, "
                      "MA_HQ, SOTK, MA_LH, NAMDK, NGAY_DK, ?, ?, 0, ?, 0 FROM DTOKHAIMD "
                      "WHERE _DToKhaiMDID = ?"),
                  {number, material, importDuty, vat, declaration});
    }

private:
    TrackingSandbox &m_fx;
};

/// What a print showed: the workbook the dialog double opened, and reading its cells.
struct ShownPrint
{
    QString path;
    QString cell(const QString &address) const;
    /// The bottom line of a cell.
    int bottomLine(const QString &address) const;
};
