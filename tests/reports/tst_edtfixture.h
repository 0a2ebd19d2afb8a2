#pragma once

#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "platform/text/Tcvn3.h"
#include "reports/settlement/ReportSheet.h"

#include <QDate>
#include <QMap>
#include <QRegularExpression>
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
// (what a cell holds, formulas without their row numbers), sorted; `keep` can leave rows out.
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
        if (!m.hasMatch() || m.captured(2).toInt() < first || m.captured(1) == QLatin1String("A")) {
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
        const QString text = cells.join(QStringLiteral(" ; "));
        if (!keep || keep(text)) {
            out << text;
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

inline QString lastShown(const ScriptedDialogs &dialogs)
{
    return dialogs.openedDocuments().isEmpty() ? QString()
                                               : ShownWorkbook::dump(dialogs.openedDocuments().constLast());
}

} // namespace EdtTest
