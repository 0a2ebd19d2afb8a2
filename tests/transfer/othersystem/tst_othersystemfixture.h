#pragma once

#include "../../declarations/tst_exportfixture.h"
#include "../../declarations/tst_importfixture.h"
#include "transfer/othersystem/frmNhapToKhaiTuHeThongKhac.h"
#include "transfer/othersystem/mdERP.h"

#include <QDate>
#include <QDebug>
#include <QVariantMap>

/// The other system: a second database of this system's tables, holding the declarations the
/// window lists. On PostgreSQL the program reaches it through its settings as a clerk sets them;
/// on SQLite the connection is led to its file.
class OtherSystem
{
public:
    explicit OtherSystem(TestDatabase &db)
        : m_db(db)
    {
        mdERP::reset();
    }
    ~OtherSystem() { mdERP::reset(); }

    Connection &connection() { return m_db.connection(); }

    bool exec(const QString &sql, const QVariantList &params = {})
    {
        if (m_db.connection().execute(sql, params)) {
            return true;
        }
        qWarning().noquote() << sql << TestDatabase::errorsOf(m_db.connection());
        return false;
    }
    QVariant scalar(const QString &sql, const QVariantList &params = {})
    {
        return m_db.connection().scalar(sql, params);
    }

    /// A declaration of that direction and state with the header every copy needs, `changes`
    /// on top (an invalid QVariant for NULL); its key.
    qint32 declaration(const QString &XorN, const QString &state, const QVariantMap &changes = {})
    {
        QVariantMap values{
            {QStringLiteral("_XorN"), XorN},
            {QStringLiteral("TTTK"), state},
            {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
            {QStringLiteral("MA_DV"), QStringLiteral("DN1")},
            {QStringLiteral("DV_DT"), QStringLiteral("Partner Co")},
            {QStringLiteral("MA_LH"),
             XorN == QLatin1String("N") ? QStringLiteral("NSX01") : QStringLiteral("XSX01")},
            {QStringLiteral("SOTK"), 123 + m_declarations++},
            {QStringLiteral("NAMDK"), 2026},
            {QStringLiteral("NGAY_DK"), QDate(2026, 3, 4)},
            {QStringLiteral("TYGIA_VND"), 23000.0},
            {QStringLiteral("MA_NT"), QStringLiteral("USD")},
            {QStringLiteral("MA_CK"), QStringLiteral("C01")},
            {QStringLiteral("MA_GH"), QStringLiteral("CIF")},
            {QStringLiteral("MA_PTTT"), QStringLiteral("TTR")},
            {QStringLiteral("MA_PTVT"), QStringLiteral("1")},
            {QStringLiteral("NUOC_XK"), QStringLiteral("JP")},
            {QStringLiteral("NUOC_NK"), QStringLiteral("CN")},
            {QStringLiteral("SoHSTK"), QStringLiteral("HS-7")},
            {QStringLiteral("VAN_DON"), QStringLiteral("BL-7")},
            {QStringLiteral("SO_KIEN"), 3},
            {QStringLiteral("TR_LUONG"), 12.5},
            {QStringLiteral("_TR_LUONG_Net"), 10.0},
            {QStringLiteral("TONGTGKB"), 1000.0},
            {QStringLiteral("TongTGTT"), 23000000.0},
        };
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
            values.insert(it.key(), it.value());
        }
        insert(QStringLiteral("DTOKHAIMD"), values);
        return scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
    }

    /// A goods line of the declaration, `changes` on top.
    bool line(qint32 key, int number, const QVariantMap &changes = {})
    {
        QVariantMap values{
            {QStringLiteral("_DToKhaiMDID"), key},
            {QStringLiteral("STTHANG"), number},
            {QStringLiteral("MA_NPL_SP"), QStringLiteral("A")},
            {QStringLiteral("MA_HANGKB"), QStringLiteral("12345678")},
            {QStringLiteral("TEN_HANG"), QStringLiteral("V\u1ea3i b\u00f4ng")},
            {QStringLiteral("MA_DVT"), QStringLiteral("KG")},
            {QStringLiteral("NUOC_XX"), QStringLiteral("JP")},
            {QStringLiteral("LUONG"), 2.0 * number},
            {QStringLiteral("DGIA_KB"), 3.0},
            {QStringLiteral("TRIGIA_KB"), 6.0 * number},
        };
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
            values.insert(it.key(), it.value());
        }
        return insert(QStringLiteral("DHANGMDDK"), values);
    }

    int lines(qint32 key)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDK WHERE _DToKhaiMDID = ?"), {key}).toInt();
    }
    QString state(qint32 key)
    {
        return scalar(QStringLiteral("SELECT TTTK FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key}).toString();
    }

    /// The other system's settings stored as the window's "Ghi" stores them, leading here.
    bool storeSettings(const QString &password = {})
    {
        const ConnectionSettings s = m_db.settings();
        mdERP::ERPSettings e;
        e.userId = s.user;
        e.password = password.isEmpty() ? s.password : password;
        e.databaseName = s.database;
        if (s.kind == DatabaseKind::SQLite) {
            e.serverName = QStringLiteral("erp-file");
            mdERP::connectionSettingsHook() = [s](const mdERP::ERPSettings &) { return s; };
        } else {
            e.serverName = s.server + QLatin1Char(',') + QString::number(s.port);
        }
        return mdERP::SaveERPSettings(e);
    }

    /// A trigger that refuses to delete declaration headers.
    bool blockHeaderDeletes(DatabaseKind kind)
    {
        if (kind == DatabaseKind::SQLite) {
            return exec(QStringLiteral("CREATE TRIGGER no_delete BEFORE DELETE ON DTOKHAIMD "
                                       "BEGIN SELECT RAISE(ABORT, 'blocked'); END"));
        }
        return exec(QStringLiteral("CREATE OR REPLACE FUNCTION block_delete() RETURNS trigger AS "
                                   "$$ BEGIN RAISE EXCEPTION 'blocked'; END $$ LANGUAGE plpgsql"))
               && exec(QStringLiteral("CREATE TRIGGER no_delete BEFORE DELETE ON DTOKHAIMD FOR EACH ROW "
                                      "EXECUTE FUNCTION block_delete()"));
    }

private:
    bool insert(const QString &table, const QVariantMap &values)
    {
        QStringList columns;
        QVariantList params;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            columns << it.key();
            params << (it.value().isValid() ? it.value() : QVariant());
        }
        return exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (")
                        + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                        + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))
                        + QStringLiteral(")"),
                    params);
    }

    TestDatabase &m_db;
    int m_declarations = 0;
};

// The two databases of a test: this system's on the first with the window's fixture `f`, the
// other system `other` on the second.
#define PARV_OTHER_SYSTEM(Fixture, kind)                                                                     \
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);                                            \
    PARV_TEST_DATABASE(erp, kind, TestDatabase::Contents::Schema);                                           \
    Fixture f(db);                                                                                           \
    QVERIFY(f.ready());                                                                                      \
    OtherSystem other(erp)
