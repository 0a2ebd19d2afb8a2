// Print plans of form 18 and form 04/HSTK-CX: the batch's raw materials cut into parts of about a
// number of pages, one EINBC_TL_NPL row a part.
#include "Form18.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/ProgramConnections.h"
#include "common/constants.h"
#include "platform/core/Error.h"
#include "platform/core/Rounding.h"
#include "platform/data/Connection.h"
#include "platform/data/SqlDialect.h"
#include "platform/dialogs/Dialogs.h"
#include "settlement/schedules/SchedulePrintSupport.h"

#include <QSqlQuery>

namespace Form18 {

namespace {

qint64 halfEven(double value)
{
    return qint64(Rounding::round(value, 0, Rounding::Mode::HalfToEven));
}

// The batch's result lines of the current enterprise and office.
const QString kLines = QStringLiteral("FROM DTLNPLSD WHERE LAN_TL = ? AND MA_DV = ? AND MA_HQ = ?");

QSqlQuery selected(Connection &c, const QString &sql, const QVariantList &params, const char *what)
{
    std::optional<QSqlQuery> q = c.select(sql, params);
    if (!q) {
        throw c.lastError(QLatin1String(what));
    }
    return std::move(*q);
}

void executed(Connection &c, const QString &sql, const QVariantList &params, const char *what)
{
    if (!c.execute(sql, params)) {
        throw c.lastError(QLatin1String(what));
    }
}

} // namespace

QList<Part> parts(qint64 lines, const QList<Group> &groups, int pages)
{
    const qsizetype count = groups.size();
    if (count == 0) {
        return {};
    }
    const qint64 rows = qint64(pages) * kRowsPerPage;
    const qint64 average = halfEven(double(lines) / double(count));
    // Every group holds a line, so the average is at least 1; a count below that is one part.
    const qint64 perPart = average > 0 ? halfEven(double(rows) / double(average)) : 0;
    const qsizetype size = perPart > 1 ? qsizetype(std::min<qint64>(perPart, count)) : count;
    QList<Part> all;
    for (qsizetype first = 0; first < count; first += size) {
        const qsizetype last = std::min(first + size, count) - 1;
        Part p;
        p.number = qint32(all.size() + 1);
        p.fromStt = groups.at(first).first;
        p.fromCode = groups.at(first).code;
        p.toStt = groups.at(last).last;
        p.toCode = groups.at(last).code;
        p.groups = qint32(last - first + 1);
        p.position = last == count - 1 ? 3 : (first == 0 ? 1 : 2);
        all.append(p);
    }
    return all;
}

Planned plan(const QString &code, qint32 batch, int pages, const QString &location)
{
    SetMouseWait();
    Connection &c = gConn();
    const QString enterprise = SchedulePrintSupport::enterprise();
    const QString office = SchedulePrintSupport::office();
    const QVariantList key{batch, enterprise, office};
    try {
        Transaction transaction(c);
        if (!transaction.isActive()) {
            throw c.lastError(QStringLiteral("Starting the print plan"));
        }
        // Holding the batch's dossier makes the look and the new plan one step for every
        // workstation.
        selected(c,
                 QStringLiteral("SELECT _DLanThanhLyID FROM DLANTHANHLY WHERE LAN_TL = ? AND MA_DV = ? "
                                "AND MA_HQ = ? ORDER BY _DLanThanhLyID")
                     + c.dialect().forUpdate(),
                 key, "Holding the batch");
        QSqlQuery counted = selected(c, QStringLiteral("SELECT COUNT(*) AS SoDong ") + kLines, key,
                                     "Counting the result lines");
        const qint64 lines = counted.next() ? counted.value(0).toLongLong() : 0;
        counted.finish();
        QSqlQuery read = selected(c,
                                  QStringLiteral("SELECT MA_NPL, MIN(STT) AS STT1, MAX(STT) AS STT2 ")
                                      + kLines + QStringLiteral(" GROUP BY MA_NPL ORDER BY STT1, MA_NPL"),
                                  key, "Reading the raw materials");
        QList<Group> groups;
        while (read.next()) {
            groups.append({read.value(1).toInt(), read.value(2).toInt(), read.value(0).toString()});
        }
        read.finish();
        if (groups.isEmpty()) {
            SetMouseDefault();
            Dialogs::messageBox(QStringLiteral("Kh\u00abng c\u00f3 npl n\u00b5o"), MsgStyle::Information,
                                CommonText::notice);
            return Planned::NoGroups;
        }
        executed(c,
                 QStringLiteral("DELETE FROM EINBC_TL_NPL WHERE LAN_TL = ? AND MA_DV = ? AND MA_HQ = ? "
                                "AND MA_BC = ?"),
                 key + QVariantList{code}, "Deleting the print plan");
        for (const Part &p : parts(lines, groups, pages)) {
            executed(c,
                     QStringLiteral("INSERT INTO EINBC_TL_NPL (STT, MA_DV, MA_HQ, MA_BC, LAN_TL, FROM_STT, "
                                    "FROM_MA_NPL_TEN, TO_STT, TO_MA_NPL_TEN, SO_DONG, SO_TRANG, TRANG_THAI, "
                                    "TT_TRANG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                     {p.number, enterprise, office, code, batch, p.fromStt, p.fromCode, p.toStt, p.toCode,
                      p.toStt - p.fromStt, pages, p.position},
                     "Writing the print plan");
        }
        if (!transaction.commit()) {
            throw c.lastError(QStringLiteral("Committing the print plan"));
        }
    } catch (const Error &error) {
        ReportError(error, location);
        SetMouseDefault();
        return Planned::Failed;
    }
    SetMouseDefault();
    return Planned::Written;
}

Planned InBCTT79_18_V2_KHOITAO(qint32 LAN_TL, int pages)
{
    return plan(kCodeForm18, LAN_TL, pages,
                QStringLiteral("Module:ThanhLyBCTT79_V2\\Sub:InBCTT79_18_V2_KHOITAO()\\"));
}

Planned InBC_CX_04_V2_KHOITAO(qint32 LAN_TL, int pages)
{
    return plan(kCodeCX, LAN_TL, pages,
                QStringLiteral("Module:ThanhLyBC_CX_V2\\Sub:InBC_CX_04_V2_KHOITAO()\\"));
}

WindowKeys windowKeysForm18(qint32 LAN_TL)
{
    return {
        LAN_TL, kCodeForm18, QStringLiteral("NPL"),
        QStringLiteral("B\u00b8o c\u00b8o nguy\u00aan li\u00d6u, v\u00cbt t\u00ad  nh\u00cbp - xu\u00cat - "
                       "t\u00e5n (BC18 Th\u00abng t\u00ad 79)")};
}

WindowKeys windowKeysCX(qint32 LAN_TL)
{
    return {LAN_TL, kCodeCX, QStringLiteral("NPL"),
            QStringLiteral("B\u00b8o c\u00b8o xu\u00cat nh\u00cbp t\u00e5n nguy\u00aan li\u00d6u nh\u00cbp "
                           "kh\u00c8u (BC04 CX)")};
}

} // namespace Form18
