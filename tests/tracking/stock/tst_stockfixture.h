#pragma once

#include "../settlement/tst_settlementfixture.h"

#include <QSqlQuery>

/// A stock-tracking test in the settlement sandbox: the enterprise's engine version, unregistered
/// declarations and the stock the engines leave.
class StockSandbox : public SettlementSandbox
{
public:
    using SettlementSandbox::SettlementSandbox;

    static QString enterprise() { return QString::fromLatin1(kEnterprise); }
    static QString office() { return QString::fromLatin1(kOffice); }

    /// The engine the enterprise works with (SYSPARA THANH_LY_VER).
    void engine(int version)
    {
        exec(QStringLiteral(
                 "INSERT INTO SYSPARA (Code, LICENSECODE, ORIMNumber) VALUES ('THANH_LY_VER', ?, ?)"),
             {enterprise(), version});
    }
    /// A declaration without its number yet; its lines get none either.
    qint32 unregistered(bool import, const QString &carries = {}, const QString &type = {})
    {
        const qint32 key = declaration({.import = import, .number = 1, .type = type, .carries = carries});
        exec(QStringLiteral("UPDATE DTOKHAIMD SET SOTK = NULL, TTTK = 'N' WHERE _DToKhaiMDID = ?"), {key});
        return key;
    }
    /// A norm line at the office: one unit of `product` uses `quantity` of `material`.
    void norm(const QString &product, const QString &material, double quantity,
              const QString &enterprise_ = {})
    {
        exec(QStringLiteral("INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_SP, MA_NPL, DM_SD, DM_CHUNG) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {enterprise_.isEmpty() ? enterprise() : enterprise_, office(), product, material, quantity,
              quantity});
    }
    /// Every raw material of the enterprise's catalogue, as a view's choice.
    QList<qint32> catalogue()
    {
        QList<qint32> keys;
        std::optional<QSqlQuery> q
            = connection().select(QStringLiteral("SELECT NPLID FROM SNPL WHERE MA_DV = ?"), {enterprise()});
        while (q && q->next()) {
            keys << q->value(0).toInt();
        }
        return keys;
    }
    /// Keys of the declarations of `keys` as the view's ticks.
    static QList<qint32> keys(std::initializer_list<qint32> list) { return QList<qint32>(list); }
};
