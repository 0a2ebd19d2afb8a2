#include "WorkbookSheet.h"

#include "Workbook.h"
#include "WorkbookApplication.h"
#include "WorkbookData.h"
#include "WorkbookEdit.h"
#include "WorkbookPageBreaks.h"
#include "WorkbookPageSetup.h"
#include "platform/core/Error.h"

#include <QSet>

using WorkbookAddress::MaxColumns;
using WorkbookAddress::MaxRows;

namespace {

const QString errorSource = QStringLiteral("Class:Worksheet");

Error sheetError(const QString &what)
{
    return Error(WorkbookError::ApplicationDefined, errorSource, what);
}

// An address on this sheet; one that names another sheet ("Sheet2!A1") is refused.
WorkbookRect parsed(const QString &address, const QString &ownName)
{
    const auto [sheet, plain] = WorkbookAddress::splitSheet(address);
    if (!sheet.isEmpty() && sheet.compare(ownName, Qt::CaseInsensitive) != 0) {
        throw sheetError(QStringLiteral("\"%1\" lies on another sheet than %2.").arg(address, ownName));
    }
    const auto rect = WorkbookAddress::parse(QString(plain).remove(QLatin1Char('$')));
    if (!rect) {
        throw sheetError(QStringLiteral("\"%1\" is not a cell address.").arg(address));
    }
    return *rect;
}

// "Name (2)", "Name (3)", ... the first that the workbook does not have yet.
QString copyName(const WorkbookData &data, const QString &name)
{
    if (data.sheetIndex(name) < 0) {
        return name;
    }
    // The names read once: a report that copies its sheet hundreds of times compared every
    // candidate with every sheet's name.
    QSet<QString> taken;
    for (const auto &sheet : data.sheets) {
        taken.insert(sheet->name.toCaseFolded());
    }
    QString base = name;
    if (base.endsWith(QLatin1Char(')'))) {
        const qsizetype open = base.lastIndexOf(QStringLiteral(" ("));
        bool number = false;
        if (open > 0) {
            base.mid(open + 2, base.size() - open - 3).toInt(&number);
        }
        if (number) {
            base = base.left(open);
        }
    }
    for (int n = 2;; ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        const QString candidate = base.left(31 - suffix.size()) + suffix;
        if (!taken.contains(candidate.toCaseFolded())) {
            return candidate;
        }
    }
}

} // namespace

WorkbookSheet::WorkbookSheet(Workbook *workbook, WorkbookSheetData *data)
    : m_workbook(workbook)
    , m_data(data)
{}

WorkbookSheet::~WorkbookSheet() = default;

WorkbookApplication &WorkbookSheet::Application() const
{
    return m_workbook->Application();
}

Workbook &WorkbookSheet::Parent() const
{
    return *m_workbook;
}

int WorkbookSheet::Index() const
{
    return m_workbook->indexOf(this) + 1;
}

QString WorkbookSheet::Name() const
{
    return m_data->name;
}

void WorkbookSheet::setName(const QString &name)
{
    if (name == m_data->name) {
        return;
    }
    static const QString forbidden = QStringLiteral(":\\/?*[]");
    bool bad = name.trimmed().isEmpty() || name.size() > 31 || name.startsWith(QLatin1Char('\''))
               || name.endsWith(QLatin1Char('\''));
    for (QChar c : forbidden) {
        bad = bad || name.contains(c);
    }
    if (bad) {
        throw sheetError(QStringLiteral("\"%1\" cannot be a sheet name.").arg(name));
    }
    const int other = m_workbook->data().sheetIndex(name);
    if (other >= 0 && other != m_workbook->indexOf(this)) {
        throw sheetError(QStringLiteral("The workbook already has a sheet named \"%1\".").arg(name));
    }
    m_workbook->markChanged();
    WorkbookEdit::renameSheet(m_workbook->data(), m_workbook->indexOf(this), name);
}

int WorkbookSheet::Visible() const
{
    switch (m_data->visibility) {
    case WorkbookSheetData::Visibility::Hidden:
        return xl::SheetHidden;
    case WorkbookSheetData::Visibility::VeryHidden:
        return xl::SheetVeryHidden;
    case WorkbookSheetData::Visibility::Visible:
        break;
    }
    return xl::SheetVisible;
}

void WorkbookSheet::setVisible(int visibility)
{
    WorkbookSheetData::Visibility wanted = WorkbookSheetData::Visibility::Visible;
    if (visibility == xl::SheetHidden) {
        wanted = WorkbookSheetData::Visibility::Hidden;
    } else if (visibility == xl::SheetVeryHidden) {
        wanted = WorkbookSheetData::Visibility::VeryHidden;
    } else if (visibility != xl::SheetVisible && visibility != 1) {
        throw sheetError(QStringLiteral("%1 is not a sheet visibility.").arg(visibility));
    }
    if (wanted != WorkbookSheetData::Visibility::Visible
        && m_data->visibility == WorkbookSheetData::Visibility::Visible) {
        int visible = 0;
        for (int i = 0; i < m_workbook->sheetCount(); ++i) {
            visible
                += m_workbook->sheetAt(i).data().visibility == WorkbookSheetData::Visibility::Visible ? 1 : 0;
        }
        if (visible <= 1) {
            throw sheetError(QStringLiteral("A workbook keeps at least one visible sheet."));
        }
    }
    edit().visibility = wanted;
    // A hidden sheet cannot stay the active one: the next visible sheet takes its place.
    const int index = m_workbook->indexOf(this);
    if (wanted != WorkbookSheetData::Visibility::Visible && m_workbook->data().activeSheet == index) {
        for (int step = 1; step < m_workbook->sheetCount(); ++step) {
            const int next = (index + step) % m_workbook->sheetCount();
            if (m_workbook->sheetAt(next).data().visibility == WorkbookSheetData::Visibility::Visible) {
                m_workbook->setActiveSheet(next);
                break;
            }
        }
    }
}

void WorkbookSheet::Activate()
{
    if (m_data->visibility != WorkbookSheetData::Visibility::Visible) {
        throw sheetError(QStringLiteral("The hidden sheet %1 cannot be activated.").arg(m_data->name));
    }
    m_workbook->setActiveSheet(m_workbook->indexOf(this));
    m_workbook->Activate();
}

WorkbookRange WorkbookSheet::Range(const QString &address) const
{
    return WorkbookRange(const_cast<WorkbookSheet *>(this), parsed(address, m_data->name));
}

WorkbookRange WorkbookSheet::Range(const QString &first, const QString &last) const
{
    return WorkbookRange(const_cast<WorkbookSheet *>(this),
                         parsed(first, m_data->name).united(parsed(last, m_data->name)));
}

WorkbookRange WorkbookSheet::Range(const WorkbookRange &first, const WorkbookRange &last) const
{
    if (&first.Worksheet() != this || &last.Worksheet() != this) {
        throw sheetError(QStringLiteral("Both corners of a range lie on its own sheet."));
    }
    return WorkbookRange(const_cast<WorkbookSheet *>(this), first.rect().united(last.rect()));
}

WorkbookRange WorkbookSheet::Cells(int row, int column) const
{
    if (row < 1 || row > MaxRows || column < 1 || column > MaxColumns) {
        throw sheetError(QStringLiteral("There is no cell at row %1, column %2.").arg(row).arg(column));
    }
    return WorkbookRange(const_cast<WorkbookSheet *>(this), {row, column, row, column});
}

WorkbookRange WorkbookSheet::Cells(int row, const QString &columnLetters) const
{
    const int column = WorkbookAddress::columnNumber(columnLetters);
    if (column == 0) {
        throw sheetError(QStringLiteral("\"%1\" is not a column.").arg(columnLetters));
    }
    return Cells(row, column);
}

WorkbookRange WorkbookSheet::Cells() const
{
    return WorkbookRange(const_cast<WorkbookSheet *>(this), {1, 1, MaxRows, MaxColumns});
}

WorkbookRange WorkbookSheet::line(int index, bool rows) const
{
    if (index < 1 || index > (rows ? MaxRows : MaxColumns)) {
        throw sheetError(QStringLiteral("There is no %1 %2.")
                             .arg(rows ? QStringLiteral("row") : QStringLiteral("column"))
                             .arg(index));
    }
    const WorkbookRect rect
        = rows ? WorkbookRect{index, 1, index, MaxColumns} : WorkbookRect{1, index, MaxRows, index};
    return WorkbookRange(const_cast<WorkbookSheet *>(this), rect,
                         rows ? WorkbookRange::Kind::Rows : WorkbookRange::Kind::Columns);
}

WorkbookRange WorkbookSheet::lines(const QString &text, bool rows) const
{
    const WorkbookRect rect = parsed(text, m_data->name);
    if (rows ? !rect.isEntireRows() : !rect.isEntireColumns()) {
        throw sheetError(QStringLiteral("\"%1\" names no %2.")
                             .arg(text, rows ? QStringLiteral("rows") : QStringLiteral("columns")));
    }
    return WorkbookRange(const_cast<WorkbookSheet *>(this), rect,
                         rows ? WorkbookRange::Kind::Rows : WorkbookRange::Kind::Columns);
}

WorkbookRange WorkbookSheet::Rows(int row) const
{
    return line(row, true);
}

WorkbookRange WorkbookSheet::Rows(const QString &rows) const
{
    return lines(rows, true);
}

WorkbookRange WorkbookSheet::Columns(int column) const
{
    return line(column, false);
}

WorkbookRange WorkbookSheet::Columns(const QString &columns) const
{
    return lines(columns, false);
}

WorkbookRange WorkbookSheet::UsedRange() const
{
    return WorkbookRange(const_cast<WorkbookSheet *>(this), m_data->usedRect().value_or(WorkbookRect{}));
}

WorkbookRange WorkbookSheet::Selection() const
{
    return WorkbookRange(const_cast<WorkbookSheet *>(this), m_data->selection);
}

void WorkbookSheet::Paste()
{
    Selection().PasteSpecial(xl::PasteAll);
}

void WorkbookSheet::Paste(const WorkbookRange &destination)
{
    if (&destination.Worksheet() != this) {
        throw sheetError(QStringLiteral("A sheet pastes onto its own cells."));
    }
    WorkbookRange(destination).PasteSpecial(xl::PasteAll);
}

void WorkbookSheet::PasteSpecial(int paste)
{
    Selection().PasteSpecial(paste);
}

WorkbookPageSetup WorkbookSheet::PageSetup()
{
    return WorkbookPageSetup(this);
}

WorkbookPageBreaks WorkbookSheet::HPageBreaks()
{
    return WorkbookPageBreaks(this, true);
}

WorkbookPageBreaks WorkbookSheet::VPageBreaks()
{
    return WorkbookPageBreaks(this, false);
}

bool WorkbookSheet::DisplayPageBreaks() const
{
    return m_data->displayPageBreaks;
}

void WorkbookSheet::setDisplayPageBreaks(bool display)
{
    m_data->displayPageBreaks = display;
}

void WorkbookSheet::PrintPreview()
{
    m_workbook->show();
}

void WorkbookSheet::PrintOut()
{
    m_workbook->show();
}

void WorkbookSheet::Copy(WorkbookSheet *before, WorkbookSheet *after)
{
    WorkbookApplication &application = Application();
    const int index = m_workbook->indexOf(this);
    if (!before && !after) {
        auto data = std::make_unique<WorkbookData>();
        data->styles = WorkbookStyles(m_workbook->data().styles.defaultStyle());
        WorkbookEdit::copySheet(m_workbook->data(), index, *data, 0, m_data->name);
        data->sheets.front()->visibility = WorkbookSheetData::Visibility::Visible;
        const QString name = QStringLiteral("Book%1").arg(application.nextBookNumber());
        application.addWorkbook(
            std::make_unique<Workbook>(&application, std::move(data), name, QString(), false));
        return;
    }
    WorkbookSheet *anchor = before ? before : after;
    Workbook &target = anchor->Parent();
    const int position = target.indexOf(anchor) + (before ? 0 : 1);
    const QString name = copyName(target.data(), m_data->name);
    const int placed = WorkbookEdit::copySheet(m_workbook->data(), index, target.data(), position, name);
    target.adoptSheet(placed);
    target.markChanged();
    target.setActiveSheet(placed);
    target.Activate();
}

void WorkbookSheet::Move(WorkbookSheet *before, WorkbookSheet *after)
{
    if (!before && !after) {
        Copy();
        Delete();
        return;
    }
    WorkbookSheet *anchor = before ? before : after;
    if (&anchor->Parent() != m_workbook) {
        Copy(before, after);
        Delete();
        return;
    }
    const int from = m_workbook->indexOf(this);
    int to = m_workbook->indexOf(anchor) + (before ? 0 : 1);
    if (to > from) {
        --to;
    }
    m_workbook->moveSheet(from, to);
    m_workbook->markChanged();
}

void WorkbookSheet::Delete()
{
    if (m_data->visibility == WorkbookSheetData::Visibility::Visible) {
        int visible = 0;
        for (int i = 0; i < m_workbook->sheetCount(); ++i) {
            visible
                += m_workbook->sheetAt(i).data().visibility == WorkbookSheetData::Visibility::Visible ? 1 : 0;
        }
        if (visible <= 1) {
            throw sheetError(QStringLiteral("A workbook keeps at least one visible sheet."));
        }
    }
    m_workbook->markChanged();
    m_workbook->removeSheet(m_workbook->indexOf(this)); // destroys this sheet: nothing may follow
}

WorkbookSheetData &WorkbookSheet::edit()
{
    m_workbook->markChanged();
    return *m_data;
}
