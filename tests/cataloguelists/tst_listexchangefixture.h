#pragma once

#include "../declarations/tst_customsfixture.h"
#include "Sandbox.h"
#include "cataloguelists/CatalogueListExchange.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "exchange/TransportPolling.h"

#include <QWidget>

/// The open list as its window would hold it: the key, the remembered state and waiting flag
/// (read from the stored row at loading) and what the exchange asked of the window.
class FakeListView : public CatalogueListView
{
public:
    FakeListView(CatalogueList list, qint32 key)
        : m_kind(CatalogueListKind::of(list))
        , m_key(key)
    {
        reloadListRow();
        m_state = m_row.value(QStringLiteral("TRANGTHAI")).toInt();
        m_waiting = m_row.value(QStringLiteral("KDT_WAITING")).toString();
    }

    const CatalogueListKind &kind() const override { return m_kind; }
    qint32 listKey() const override { return m_key; }
    bool isDataChanged() const override { return changed; }
    int rememberedState() const override { return m_state; }
    QString rememberedWaiting() const override { return m_waiting; }
    void applyState(int state, const QString &waiting, bool remember) override
    {
        shownStates << QStringLiteral("%1/%2").arg(state).arg(waiting);
        if (remember) {
            m_state = state;
            m_waiting = waiting;
        }
    }
    void showReceipt(const QString &number, const QDate &date) override
    {
        receiptNumber = number;
        receiptDate = date;
        ++receiptsShown;
    }
    void reloadListRow() override
    {
        ++reloads;
        m_row.clear();
        const RecordsetPtr row
            = OpenRs(QStringLiteral("SELECT * FROM ") + m_kind.table + QStringLiteral(" WHERE ")
                         + m_kind.keyColumn + QStringLiteral(" = ?"),
                     {m_key});
        if (!row) {
            return;
        }
        row->moveFirst();
        for (int i = 0; !row->eof() && i < row->fieldCount(); ++i) {
            m_row.insert(row->fieldName(i).toUpper(), row->value(i));
        }
    }
    RecordsetPtr itemsClone() override
    {
        return OpenRs(QStringLiteral("SELECT * FROM ") + m_kind.itemTable + QStringLiteral(" WHERE ")
                          + m_kind.linkColumn + QStringLiteral(" = ?"),
                      {m_key});
    }
    QWidget *window() const override { return nullptr; }

    bool changed = false;
    QStringList shownStates;
    QString receiptNumber;
    QDate receiptDate;
    int receiptsShown = 0;
    int reloads = 0;

private:
    const CatalogueListKind &m_kind;
    qint32 m_key;
    int m_state = 0;
    QString m_waiting;
    QVariantMap m_row;
};

/// A clock that never waits: it counts the pauses and stops at the one it is told to.
class CountingClock : public WaitClock
{
public:
    bool pause(int, const std::function<bool()> &stopRequested) override
    {
        ++pauses;
        return pauses != stopAt && !stopRequested();
    }
    int pauses = 0;
    int stopAt = 0; // 0: never
};

/// DN1 at office C34C with a raw-material list (key `materials`) of three items, a product list
/// of two and a norm list of two products, the first with three norm lines, the second with
/// none; customs' doubles listening; the reply cycle on a clock that does not wait.
class ListExchangeFixture : public Sandbox, public CustomsSetup
{
public:
    explicit ListExchangeFixture(TestDatabase &db)
        : Sandbox(db)
    {
        GlobalState &g = Global::state();
        g.Key_MADN = g.Key_MADNCurr = QStringLiteral("DN1");
        g.Key_TenDN = g.Key_TenDNCurr = QStringLiteral("  C«ng ty A & B's  ");
        g.MaHQ = QStringLiteral("C34C");
        g.TenHQ = QStringLiteral("Chi côc <H¶i quan>");
        CatalogueListExchange::setWaitClock(&clock);
        Transport::hooks().showWaitWindow = [this](WaitWindow w) { waitWindows += w == WaitWindow::Waiting; };
        m_ready
            = exec(QStringLiteral("DELETE FROM SHAIQUAN"))
              && exec(QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ, HienThi) VALUES ('C34C', ?, -1)"),
                      {g.TenHQ})
              && list(QStringLiteral("KBNPL"), materials) && list(QStringLiteral("KBSP"), products)
              && list(QStringLiteral("KBDM"), norms)
              // Inserted out of order: the message follows the keys, not the codes.
              && exec(QStringLiteral(
                          "INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ma_HS, Ten_NPL, MA_DVT, KBNPLID) "
                          "VALUES ('DN1', 'C34C', ?, ?, ?, ?, ?), ('DN1', 'C34C', ?, ?, ?, ?, ?), "
                          "('DN1', 'C34C', ?, ?, ?, ?, ?), ('DN1', 'C34C', 'N9', '1', 'X', 'KG', NULL)"),
                      {QStringLiteral("N2"), QStringLiteral("5208"),
                       QStringLiteral("  V¶i 'kh«' & <m\u00adît>  "), QStringLiteral("M<2&"), materials,
                       QStringLiteral("N1"), QStringLiteral(""), QStringLiteral("ChØ"), QVariant(), materials,
                       QStringLiteral("N3"), QStringLiteral("9606"), QStringLiteral("Cóc \"¸o\""),
                       QStringLiteral("C'AI"), materials})
              && exec(QStringLiteral(
                          "INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ma_HS, Ten_SP, MA_DVT, KBSPID, KBDMID) "
                          "VALUES ('DN1', 'C34C', 'P1', '6203', '¸o s¬ mi', 'CAI', ?, ?), "
                          "('DN1', 'C34C', 'P&2', '6204', 'QuÇn', 'CAI', ?, ?)"),
                      {products, norms, products, norms})
              && exec(QStringLiteral(
                  "INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_SP, MA_NPL, DM_SD, TL_HH) VALUES "
                  "('DN1', 'C34C', 'P1', 'N2', 1.25, 2), ('DN1', 'C34C', 'P1', 'N1', 0.5, NULL), "
                  "('DN1', 'C34C', 'P1', 'N3', 1000000.125, 0.01), "
                  "('DN2', 'C34C', 'P&2', 'N1', 9, 9)"))
              && exec(QStringLiteral(
                  "INSERT INTO DDINHMUC_TT (MA_DV, MA_HQ, MA_SP) VALUES ('DN1', 'C34C', 'P1'), "
                  "('DN1', 'C34C', 'P&2'), ('DN2', 'C34C', 'P1')"));
    }
    ~ListExchangeFixture() { CatalogueListExchange::setWaitClock(nullptr); }

    bool ready() const { return m_ready && isReady(); }

    qint32 keyOf(CatalogueList list) const
    {
        return list == CatalogueList::RawMaterials ? materials
               : list == CatalogueList::Products   ? products
                                                   : norms;
    }
    /// Puts a list in a state with a receipt (number 0: none) and a waiting flag.
    bool setList(CatalogueList list, int state, int soTN = 0, const QString &waiting = QStringLiteral("No"))
    {
        const CatalogueListKind &kind = CatalogueListKind::of(list);
        return exec(QStringLiteral("UPDATE ") + kind.table
                        + QStringLiteral(" SET TrangThai = ?, SoTN = ?, NgayTN = ?, KDT_WAITING = ? WHERE ")
                        + kind.keyColumn + QStringLiteral(" = ?"),
                    {state, soTN ? QVariant(soTN) : QVariant(),
                     soTN ? QVariant(QDate(2026, 3, 1)) : QVariant(), waiting, keyOf(list)});
    }
    /// "TrangThai|SoTN|NgayTN|KDT_WAITING|KDT_LASTINFO" of the list row.
    QString listRow(CatalogueList list)
    {
        const CatalogueListKind &kind = CatalogueListKind::of(list);
        return values(QStringLiteral("SELECT TrangThai, SoTN, NgayTN, KDT_WAITING, KDT_LASTINFO FROM ")
                          + kind.table + QStringLiteral(" WHERE ") + kind.keyColumn + QStringLiteral(" = ?"),
                      {keyOf(list)});
    }
    /// "MA_DV|MA_SP|SO_DM|NGAY_DK" of every norm header, one line each.
    QString normHeaders()
    {
        return values(
            QStringLiteral("SELECT MA_DV, MA_SP, SO_DM, NGAY_DK FROM DDINHMUC_TT ORDER BY MA_DV, MA_SP"));
    }
    /// The rows of a query, values between '|', NULL for none, days as yyyy-MM-dd.
    QString values(const QString &sql, const QVariantList &params = {})
    {
        const RecordsetPtr rs = OpenRs(sql, params);
        if (!rs) {
            return QStringLiteral("query failed");
        }
        QStringList lines;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            QStringList line;
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const QVariant v = rs->value(i);
                const bool day = v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime
                                 || rs->fieldName(i).startsWith(u"Ngay", Qt::CaseInsensitive);
                line << (v.isNull() ? QStringLiteral("NULL")
                         : day      ? v.toDate().toString(Qt::ISODate)
                                    : v.toString());
            }
            lines << line.join(QLatin1Char('|'));
        }
        return lines.join(QLatin1Char('\n'));
    }
    /// The states of the list's catalogue rows.
    QString itemStates(CatalogueList list)
    {
        const CatalogueListKind &kind = CatalogueListKind::of(list);
        return rows(kind.itemTable,
                    kind.list == CatalogueList::Norms ? QStringLiteral("TrangThaiKBDM")
                                                      : QStringLiteral("TrangThai"),
                    kind.linkColumn + QStringLiteral(" = ?"), {keyOf(list)});
    }

    CountingClock clock;
    int waitWindows = 0; // the pause windows before reply requests
    qint32 materials = 0;
    qint32 products = 0;
    qint32 norms = 0;

private:
    bool list(const QString &table, qint32 &key)
    {
        if (!exec(QStringLiteral("INSERT INTO ") + table
                  + QStringLiteral(
                      " (MA_DV, MA_HQ, TrangThai, KDT_WAITING) VALUES ('DN1', 'C34C', 0, 'No')"))) {
            return false;
        }
        key = scalar(QStringLiteral("SELECT MAX(")
                     + CatalogueListKind::of(table == u"KBNPL"  ? CatalogueList::RawMaterials
                                             : table == u"KBSP" ? CatalogueList::Products
                                                                : CatalogueList::Norms)
                           .keyColumn
                     + QStringLiteral(") FROM ") + table)
                  .toInt();
        return key > 0;
    }
    bool m_ready = false;
};
