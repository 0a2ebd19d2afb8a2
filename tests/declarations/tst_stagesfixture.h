#pragma once

#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "common/ConnectionPro.h"
#include "common/GlobalState.h"
#include "common/frmShowError.h"
#include "platform/data/Recordset.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/Registry.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

/// One declaration test: the test database as the working connection, data folder and settings
/// in a temporary folder, and declarations with goods lines made on demand.
class StageSandbox
{
public:
    static constexpr const char *kOffice = "C34C";
    static constexpr const char *kType = "NSX01";

    explicit StageSandbox(TestDatabase &db)
        : m_db(db)
    {
        AppPaths::setDataFolder(m_dir.path());
        Registry::setStorageFolder(m_dir.path() + QStringLiteral("/settings"));
        Global::reset();
        UseConnections(&db.connection(), &db.connection());
    }
    ~StageSandbox()
    {
        Global::reset();
        Registry::setStorageFolder({});
        AppPaths::setDataFolder({});
    }
    StageSandbox(const StageSandbox &) = delete;
    StageSandbox &operator=(const StageSandbox &) = delete;

    Connection &connection() { return m_db.connection(); }

    bool exec(const QString &sql, const QVariantList &params = {})
    {
        const bool ok = connection().execute(sql, params);
        if (!ok) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(TestDatabase::errorsOf(connection())));
        }
        return ok;
    }
    QVariant scalar(const QString &sql, const QVariantList &params = {})
    {
        return connection().scalar(sql, params);
    }

    /// An import declaration received by customs ("E"), not numbered yet, with `lines` goods lines
    /// whose every column holds a value of its own.
    qint32 declaration(int lines, const QDate &goodsDate = QDate(2007, 3, 7))
    {
        exec(QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, _XorN, TTTK, NGAY_THN_THX) "
                            "VALUES ('0100100100', ?, ?, 'N', 'E', ?)"),
             {QString::fromLatin1(kOffice), QString::fromLatin1(kType),
              goodsDate.isValid() ? QVariant(goodsDate) : QVariant(QMetaType::fromType<QDate>())});
        const qint32 key = scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
        for (int i = 1; i <= lines; ++i) {
            line(key, i);
        }
        return key;
    }

    void line(qint32 key, int number)
    {
        const double n = number;
        exec(QStringLiteral(
                 "INSERT INTO DHANGMDDK (_DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL_SP, STTHANG, "
                 "MA_HANGKB, "
                 "MA_HANG, MA_PHU, TEN_HANG, DINHMUC, NUOC_XX, MA_DVT, LUONG, DGIA_KB, DGIA_TT, MA_DG, "
                 "TRIGIA_KB, "
                 "TRIGIA_TT, TGKB_VND, LOAITSXNK, TS_XNK, TS_TTDB, TS_VAT, THUE_XNK, THUE_TTDB, THUE_VAT, "
                 "PHU_THU, "
                 "MIENTHUE, TL_QUYDOI, MA_THKE, CHOXULY, TYLE_THUKHAC, TRIGIA_THUKHAC, TEN_HANG_E, GHI_CHU) "
                 "VALUES (?, NULL, ?, ?, NULL, ?, ?, '5208', 'H', ?, ?, 1.5, 'CN', 'MET', ?, 2.25, 36000, "
                 "'D', ?, ?, "
                 "?, 1, 10, 0, 10, ?, 0, ?, 0, 0, 1, 'TK', 0, 2, ?, 'Fabric', 'ghi')"),
             {key, QString::fromLatin1(kType), QString::fromLatin1(kOffice),
              QStringLiteral("NPL%1").arg(number), number,
              QString(QString::number(key) + QString::number(number)),
              QStringLiteral("V¶i lo¹i %1").arg(number), 100 * n, 225 * n, 225 * n * 16000, 225 * n * 16000,
              360000 * n, 396000 * n, 72000 * n});
    }

    /// The rows of a table (given columns, `where` with its parameters), one line each, ordered.
    QString rows(const QString &table, const QString &columns, const QString &where = {},
                 const QVariantList &params = {})
    {
        const RecordsetPtr rs
            = Recordset::open(connection(),
                              QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table
                                  + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                              params);
        QStringList lines;
        for (; !rs->eof(); rs->moveNext()) {
            QStringList values;
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const QVariant v = rs->value(i);
                values << (v.isNull() ? QStringLiteral("NULL") : v.toString());
            }
            lines << values.join(QLatin1Char('|'));
        }
        lines.sort();
        return lines.join(QLatin1Char('\n'));
    }

    /// Everything a transition may touch, for before-and-after comparisons.
    QString everything()
    {
        QString all;
        for (const char *table : {"DTOKHAIMD", "DHANGMDDK", "DHANGMDKH", "DHANGMDTH", "DDIEUCHINH",
                                  "DHANGMDDC", "DHANGMDDC_CT"}) {
            all += QLatin1String(table) + QLatin1Char('\n') + rows(QLatin1String(table), QStringLiteral("*"))
                   + QLatin1Char('\n');
        }
        return all;
    }

private:
    TestDatabase &m_db;
    QTemporaryDir m_dir;
};

/// Expects the error details window next, closes it, and keeps the description it showed.
inline void expectErrorWindow(ScriptedDialogs &dialogs, QString *shownText = nullptr)
{
    dialogs.expectModal(
        [shownText](QWidget *window) {
            auto *form = qobject_cast<frmShowError *>(window);
            if (!form) {
                return 0;
            }
            if (shownText) {
                *shownText = form->ErrorDescription;
            }
            form->cmdDong()->click();
            return int(form->result);
        },
        QStringLiteral("frmShowError"));
}
