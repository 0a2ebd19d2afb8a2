#pragma once

#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "common/core/GlobalState.h"
#include "platform/data/Connection.h"
#include "platform/text/Tcvn3.h"
#include "reports/frame/PagedPlan.h"
#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"
#include "reports/frame/SignatureFooter.h"
#include "settlement/dossier/DossierCommands.h"
#include "tst_fixturedossier.h"

#include <QDate>
#include <QMap>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <functional>

// What the tests of BC18 and BC19 for offices without machine settlement share: a plan's rows as
// text, and the data rows of the workbooks the writers showed.
namespace EdtTest {

using namespace ReportSheet;

inline QDate day(int d, int m = 1)
{
    return QDate(2024, m, d);
}

// A cell as the clerk reads it: numbers plainly, dates DD/MM/YYYY, TCVN3 in Unicode, a formula as
// written; "<" after a text aligned left.
inline QString cellText(const Cell &c)
{
    const QVariant &v = c.value;
    QString text;
    if (v.isNull()) {
        return {};
    }
    if (c.formula) {
        text = v.toString();
    } else if (v.typeId() == QMetaType::QDate) {
        text = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    } else if (v.typeId() == QMetaType::QString) {
        text = c.unicode ? v.toString() : Tcvn3::toUnicode(v.toString());
    } else {
        text = QString::number(v.toDouble(), 'g', 15);
    }
    return text + (c.horizontal == Align::Left ? QStringLiteral("<") : QString());
}

// The plan's rows from `first`, each "row: A|B|...", its last empty columns left off; rows
// without a cell left out.
inline QStringList planRows(const Plan &plan, int first, int lastColumn)
{
    QMap<int, QStringList> rows;
    for (const Cell &c : plan.cells()) {
        if (c.sheet != 0 || c.row < first || c.column > lastColumn) {
            continue;
        }
        QStringList &row = rows[c.row];
        while (row.size() < lastColumn) {
            row << QString();
        }
        row[c.column - 1] = cellText(c);
    }
    QStringList out;
    for (auto r = rows.cbegin(); r != rows.cend(); ++r) {
        QStringList cells = r.value();
        while (!cells.isEmpty() && cells.constLast().isEmpty()) {
            cells.removeLast();
        }
        if (!cells.isEmpty()) {
            out << QString::number(r.key()) + QStringLiteral(": ") + cells.join(QLatin1Char('|'));
        }
    }
    return out;
}

// The rows of a workbook dump's first sheet from `first` down, each its cells from column B on
// (what a cell holds, formulas without their row numbers), sorted; `keep` can leave rows out
// (it sees column A too).
inline QStringList dumpRows(const QString &dump, int first,
                            const std::function<bool(const QString &row)> &keep = {})
{
    static const QRegularExpression cell(QStringLiteral("^  ([A-Z]+)(\\d+) (.*)$"));
    static const QRegularExpression reference(QStringLiteral("([A-Z])\\d+"));
    QMap<int, QMap<QString, QString>> rows;
    bool firstSheet = false;
    for (const QString &line : dump.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("sheet "))) {
            if (firstSheet) {
                break;
            }
            firstSheet = true;
            continue;
        }
        const QRegularExpressionMatch m = cell.match(line);
        if (!m.hasMatch() || m.captured(2).toInt() < first) {
            continue;
        }
        QString content = m.captured(3).section(QStringLiteral(" | "), 0, 0);
        if (content == QLatin1String("blank")) {
            continue;
        }
        if (content.startsWith(QLatin1Char('='))) {
            content.replace(reference, QStringLiteral("\\1#"));
        }
        rows[m.captured(2).toInt()].insert(m.captured(1).rightJustified(3, QLatin1Char(' ')), content);
    }
    QStringList out;
    for (const auto &row : std::as_const(rows)) {
        QStringList cells;
        for (auto c = row.cbegin(); c != row.cend(); ++c) {
            cells << c.key().trimmed() + QLatin1Char('=') + c.value();
        }
        // A part numbers its raw materials and declarations from 1: column A is left out.
        if (!keep || keep(cells.join(QStringLiteral(" ; ")))) {
            if (row.firstKey().trimmed() == QLatin1String("A")) {
                cells.removeFirst();
            }
            out << cells.join(QStringLiteral(" ; "));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The dump's line of a cell of the first sheet, without its address.
inline QString dumpLine(const QString &dump, const QString &address)
{
    const QString start = QStringLiteral("  ") + address + QLatin1Char(' ');
    for (const QString &line : dump.split(QLatin1Char('\n'))) {
        if (line.startsWith(start)) {
            return line.mid(start.size());
        }
    }
    return {};
}

inline QString lastShown(const ScriptedDialogs &dialogs)
{
    return dialogs.openedDocuments().isEmpty() ? QString()
                                               : ShownWorkbook::dump(dialogs.openedDocuments().constLast());
}

// Enterprise "DN1" ("C«ng ty May", Bắc Ninh) at office "HQ1", declaration types NSX01 and
// XSX01, a fixed day for the footers.
class Fixture : public Sandbox
{
public:
    /// The fixture's dossier of that number, as the dossier window hands it.
    static DossierKey dossier(qint32 number = 0) { return fixtureDossier(number); }

    /// `dn1` false: logged on as the caller sets it (the synthetic year's enterprise).
    explicit Fixture(TestDatabase &db, bool dn1 = true)
        : Sandbox(db, {.templates = true})
    {
        setSignatureClock([] { return QDate(2024, 3, 5); });
        if (!dn1) {
            return;
        }
        auto &state = Global::state();
        state.Key_MADNCurr = QStringLiteral("DN1");
        state.Key_TenDNCurr = QStringLiteral("C\u00abng ty May");
        state.DiaChiDNGCCurr = QStringLiteral("B\u00bec Ninh");
        state.MaHQ = QStringLiteral("HQ1");
        exec(QStringLiteral("DELETE FROM SLHINHMD WHERE MA_LH IN ('NSX01', 'XSX01')"));
        exec(QStringLiteral(
            "INSERT INTO SLHINHMD (MA_LH, Ten_VT) VALUES ('NSX01', 'NSXXK'), ('XSX01', 'XSXXK')"));
        setSignatureClock([] { return QDate(2024, 3, 5); });
    }
    ~Fixture() { setSignatureClock({}); }

    /// The plan rows' IDs of the report for the batch, in part order.
    QList<qint32> parts(const QString &code, int batch)
    {
        QList<qint32> ids;
        std::optional<QSqlQuery> q = connection().select(
            QStringLiteral("SELECT ID FROM EINBC_TL_NPL WHERE MA_DV = ? AND MA_HQ = ? AND MA_BC = ? "
                           "AND LAN_TL = ? ORDER BY STT"),
            {Global::state().Key_MADNCurr.trimmed(), Global::state().MaHQ.trimmed(), code, batch});
        while (q && q->next()) {
            ids << q->value(0).toInt();
        }
        return ids;
    }
};

/// The rows of the whole report and of all its parts one after the other, both sorted, once the
/// report is planned at `pages` pages a part; `write` writes a part (0: the whole).
struct PartsAndWhole
{
    QStringList whole;
    QStringList parts;
    qsizetype partCount = 0;
    QString failure;
};

inline PartsAndWhole partsAndWhole(Fixture &fx, const QString &code, int batch, int pages, int firstRow,
                                   const std::function<SettlementReport::Outcome(qint32 id)> &write,
                                   const std::function<bool(const QString &row)> &keep = {})
{
    PartsAndWhole out;
    ScriptedDialogs dialogs;
    if (write(0) != SettlementReport::Outcome::Written) {
        out.failure = QStringLiteral("the whole report was not written");
        return out;
    }
    out.whole = dumpRows(lastShown(dialogs), firstRow, keep);
    if (PagedPlan::build(code, DossierCommands::currentDossier(batch), pages)
        != PagedPlan::Planned::Written) {
        out.failure = QStringLiteral("no plan");
        return out;
    }
    const QList<qint32> ids = fx.parts(code, batch);
    out.partCount = ids.size();
    for (const qint32 id : ids) {
        if (write(id) != SettlementReport::Outcome::Written) {
            out.failure = QStringLiteral("part %1 was not written").arg(id);
            return out;
        }
        out.parts += dumpRows(lastShown(dialogs), firstRow, keep);
    }
    std::sort(out.parts.begin(), out.parts.end());
    if (!dialogs.messages().isEmpty()) {
        out.failure = dialogs.messages().join(QLatin1Char('\n'));
    }
    return out;
}

} // namespace EdtTest
