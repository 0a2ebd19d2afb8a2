#pragma once

#include "Sandbox.h"
#include "common/core/GlobalState.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QStringList>

using Rows = QList<QStringList>;

/// The lines after the changes given, as "old line" -> "new line".
inline QString changedLines(const QString &before, const QList<std::pair<QString, QString>> &changes)
{
    QStringList lines = before.split(QLatin1Char('\n'));
    for (const auto &[from, to] : changes) {
        lines.replace(lines.indexOf(from), to);
    }
    return lines.join(QLatin1Char('\n'));
}

/// Enterprise DN1 at office HQ1 with raw materials NPL1 and NPL2 and products SP1 and SP2, the
/// same codes at DN1's other office HQ2 and at enterprise DN2, norm lines of NPL1 at all three,
/// and the reference units (Kg, "MÐt")
class CorrectionsFixture : public Sandbox
{
public:
    explicit CorrectionsFixture(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        Global::state().Key_MADNCurr = QStringLiteral("DN1");
        Global::state().MaHQ = QStringLiteral("HQ1");
        const QList<QVariantList> goods{
            {QStringLiteral("DN1"), QStringLiteral("HQ1"), QStringLiteral("1"), QStringLiteral("1111")},
            {QStringLiteral("DN1"), QStringLiteral("HQ1"), QStringLiteral("2"), QStringLiteral("2222")},
            {QStringLiteral("DN1"), QStringLiteral("HQ2"), QStringLiteral("1"), QStringLiteral("3333")},
            {QStringLiteral("DN2"), QStringLiteral("HQ1"), QStringLiteral("1"), QStringLiteral("4444")},
        };
        for (const QVariantList &g : goods) {
            const QString n = g[2].toString();
            exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, Ma_HS, MA_DVT, TrangThai) "
                                "VALUES (?, ?, ?, ?, ?, 'KG', 1)"),
                 {g[0], g[1], QString(QStringLiteral("NPL") + n),
                  QString(QStringLiteral("Old ") + g[0].toString() + g[1].toString()), g[3]});
            exec(QStringLiteral(
                     "INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, Ma_HS) VALUES (?, ?, ?, 'SP', ?)"),
                 {g[0], g[1], QString(QStringLiteral("SP") + n), g[3]});
        }
        exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, Ma_HS) "
                            "VALUES ('DN2', 'HQ1', 'NPLX', 'X', '5555')"));
        for (const char *unit : {"DN1|HQ1", "DN1|HQ2", "DN2|HQ1"}) {
            const QStringList at = QString::fromLatin1(unit).split(QLatin1Char('|'));
            exec(QStringLiteral("INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_SP, MA_NPL, Ten_NPL, DM_SD) "
                                "VALUES (?, ?, 'SP1', 'NPL1', ?, 1)"),
                 {at[0], at[1], QString(QStringLiteral("Old ") + at[0] + at[1])});
        }
    }

    /// A workbook of the rows from row 1 on (an empty text leaves the cell empty, a text
    /// beginning with "=" is a formula), its first sheet named `sheetName`.
    QString book(const Rows &rows, const QString &sheetName = QStringLiteral("Sheet1"))
    {
        const QString file = path(QStringLiteral("rows%1.xlsx").arg(++m_books));
        WorkbookApplication application;
        Workbook &workbook = application.Workbooks().Add();
        WorkbookSheet &sheet = workbook.Worksheets(1);
        sheet.setName(sheetName);
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < rows[r].size(); ++c) {
                const QString &text = rows[r][c];
                if (text.startsWith(QLatin1Char('='))) {
                    sheet.Cells(r + 1, c + 1).setFormula(text);
                } else if (!text.isEmpty()) {
                    sheet.Cells(r + 1, c + 1).setValue(text);
                }
            }
        }
        workbook.SaveAs(file);
        workbook.Close();
        return file;
    }

    /// Raw materials and norm lines: "MA_DV|MA_HQ|MA_NPL|Ten_NPL|Ma_HS|TEN_NPL1" and
    /// "DDINHMUC|MA_DV|MA_HQ|MA_NPL|Ten_NPL".
    QString materials()
    {
        return rows(QStringLiteral("SNPL"), QStringLiteral("MA_DV, MA_HQ, MA_NPL, Ten_NPL, Ma_HS, TEN_NPL1"))
               + QLatin1Char('\n')
               + rows(QStringLiteral("DDINHMUC"),
                      QStringLiteral("'DDINHMUC', MA_DV, MA_HQ, MA_NPL, Ten_NPL"));
    }
    /// "table|MA_DV|MA_HQ|code|Ma_HS" of SNPL and SSP.
    QString hsCodes()
    {
        return rows(QStringLiteral("SNPL"), QStringLiteral("'SNPL', MA_DV, MA_HQ, MA_NPL, Ma_HS"))
               + QLatin1Char('\n')
               + rows(QStringLiteral("SSP"), QStringLiteral("'SSP', MA_DV, MA_HQ, MA_SP, Ma_HS"));
    }

    /// Makes the database refuse any update of `table` that gives `column` the value `value`.
    bool refuseUpdate(const QString &table, const QString &column, const QString &value)
    {
        if (connection().kind() == DatabaseKind::SQLite) {
            return exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE UPDATE ON %1 WHEN NEW.%2 = '%3' "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                            .arg(table, column, value));
        }
        return exec(QStringLiteral(
                        "CREATE FUNCTION refuse_%1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                        "IF NEW.%2 = '%3' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$")
                        .arg(table, column, value))
               && exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE UPDATE ON %1 FOR EACH ROW "
                                      "EXECUTE FUNCTION refuse_%1()")
                           .arg(table));
    }

private:
    int m_books = 0;
};
