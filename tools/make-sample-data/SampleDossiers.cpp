#include "SampleDossiers.h"

#include "platform/data/Connection.h"

#include <QDate>
#include <QList>
#include <QSqlQuery>

namespace SampleDossiers {

namespace {

bool fail(Connection &c, const char *what, QString *error)
{
    if (error) {
        *error = QString::fromLatin1(what) + QStringLiteral(": ")
                 + c.lastError(QString::fromLatin1(what)).description();
    }
    return false;
}

std::optional<QVariant> scalar(Connection &c, const QString &sql, const QVariantList &params)
{
    QSqlQuery q(c.database());
    q.prepare(sql);
    for (const QVariant &p : params) {
        q.addBindValue(p);
    }
    if (!q.exec()) {
        return std::nullopt;
    }
    return q.next() ? q.value(0) : QVariant();
}

} // namespace

bool split(Connection &c, int count, QString *error)
{
    if (count < 2) {
        return true;
    }
    Transaction transaction(c);
    if (!transaction.isActive()) {
        return fail(c, "Starting the split of the dossier", error);
    }
    const std::optional<QVariant> first
        = scalar(c, QStringLiteral("SELECT MIN(_DLanThanhLyID) FROM DLANTHANHLY WHERE LAN_TL = 1"), {});
    if (!first || first->isNull()) {
        return fail(c, "Reading dossier 1", error);
    }
    const qint32 d1 = first->toInt();

    // The export dates that open each part: the dates of the exports at the parts' first ranks.
    QList<QDate> exportDays;
    {
        QSqlQuery q(c.database());
        q.prepare(
            QStringLiteral("SELECT NGAY_THX FROM DDSTKXFIFO WHERE _DLanThanhLyID = ? ORDER BY NGAY_THX"));
        q.addBindValue(d1);
        if (!q.exec()) {
            return fail(c, "Reading the exports of dossier 1", error);
        }
        while (q.next()) {
            exportDays.append(q.value(0).toDate());
        }
    }
    if (exportDays.size() < count) {
        if (error) {
            *error = QStringLiteral("Dossier 1 has fewer exports than dossiers asked for.");
        }
        return false;
    }
    QList<QDate> opens{QDate()}; // part i (0-based) holds exports from opens[i] on
    for (int i = 1; i < count; ++i) {
        opens.append(exportDays.at(qsizetype(exportDays.size()) * i / count));
    }

    QList<qint32> keys{d1};
    for (int n = 2; n <= count; ++n) {
        if (!c.execute(
                QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI, TRANG_THAI_V2, "
                               "_TrangThai, NGAY_BD_TL, NAM_TL) SELECT MA_DV, MA_HQ, ?, TRANG_THAI, "
                               "TRANG_THAI_V2, _TrangThai, NGAY_BD_TL, NAM_TL FROM DLANTHANHLY "
                               "WHERE _DLanThanhLyID = ?"),
                {n, d1})) {
            return fail(c, "Adding a dossier", error);
        }
        const std::optional<QVariant> key
            = scalar(c, QStringLiteral("SELECT MAX(_DLanThanhLyID) FROM DLANTHANHLY WHERE LAN_TL = ?"), {n});
        if (!key || key->isNull()) {
            return fail(c, "Reading a new dossier's key", error);
        }
        keys.append(key->toInt());
        // BK01 and BK02 declared as dossier 1's; the other schedules stay empty and undeclared.
        if (!c.execute(
                QStringLiteral("INSERT INTO KBTL (_DLanThanhLyID, MaBK, TrangThai, SoTN, KDT_WAITING) "
                               "SELECT ?, MaBK, CASE WHEN MaBK IN ('BK01', 'BK02') THEN TrangThai END, "
                               "CASE WHEN MaBK IN ('BK01', 'BK02') THEN SoTN END, KDT_WAITING FROM KBTL "
                               "WHERE _DLanThanhLyID = ?"),
                {keys.last(), d1})) {
            return fail(c, "Listing a dossier's schedules", error);
        }
    }

    // Every dossier lists the year's imports: the stock one dossier leaves is the next one's.
    for (int i = 1; i < count; ++i) {
        if (!c.execute(
                QStringLiteral("INSERT INTO DDSTKNFIFO (_DLanThanhLyID, LAN_TL, MA_DV, _DToKhaiMDID, SOTK, "
                               "MA_LH, NAMDK, MA_HQ) SELECT ?, ?, MA_DV, _DToKhaiMDID, SOTK, MA_LH, NAMDK, "
                               "MA_HQ FROM DDSTKNFIFO WHERE _DLanThanhLyID = ? ORDER BY DDSTKNFIFOID"),
                {keys.at(i), i + 1, d1})) {
            return fail(c, "Listing a dossier's imports", error);
        }
    }
    // Exports by their part, the latest first; those BK06 or BK08 name stay with them in dossier 1.
    const QString named = QStringLiteral(
        " AND NOT EXISTS (SELECT 1 FROM %1 S WHERE S._DLanThanhLyID = DDSTKXFIFO._DLanThanhLyID AND S.SOTKX "
        "= "
        "DDSTKXFIFO.SOTKX AND S.MA_LHX = DDSTKXFIFO.MA_LHX AND S.NAMDKX = DDSTKXFIFO.NAMDKX)");
    for (int i = count - 1; i >= 1; --i) {
        if (!c.execute(QStringLiteral("UPDATE DDSTKXFIFO SET _DLanThanhLyID = ?, LAN_TL = ? WHERE "
                                      "_DLanThanhLyID = ? AND NGAY_THX >= ?")
                           + named.arg(QStringLiteral("DNPLSDMAN")) + named.arg(QStringLiteral("DNPLXGC")),
                       {keys.at(i), i + 1, d1, opens.at(i)})) {
            return fail(c, "Moving a part's exports", error);
        }
    }
    if (!transaction.commit()) {
        return fail(c, "Committing the split of the dossier", error);
    }
    return true;
}

} // namespace SampleDossiers
