#include "WorkbookCellWriter.h"

#include "Workbook.h"
#include "WorkbookData.h"
#include "WorkbookFont.h"
#include "WorkbookNumberFormat.h"
#include "WorkbookRange.h"
#include "WorkbookSheet.h"
#include "platform/core/ValueTypes.h"

#include <QDate>
#include <cmath>
#include <optional>

namespace {

bool isTypedNumber(int typeId)
{
    return ValueTypes::isNumber(typeId) || typeId == QMetaType::SChar || typeId == QMetaType::UChar;
}

// Bits of the marks: the number format's 12, bold, italic, then 4 for each alignment's place.
constexpr int kFormatMarks = 4095;
constexpr int kBoldBit = 12;
constexpr int kItalicBit = 13;
constexpr int kHorizontalShift = 14;
constexpr int kVerticalShift = 18;
constexpr int kAlignmentPlaces = 15;
constexpr size_t kKeptTexts = 512;

} // namespace

WorkbookCellWriter::WorkbookCellWriter(WorkbookSheet &sheet)
    : m_sheet(&sheet)
    , m_texts(kKeptTexts)
{}

WorkbookCellWriter::~WorkbookCellWriter() = default;

int WorkbookCellWriter::numberFormat(const QString &code)
{
    qsizetype known = m_formats.indexOf(code);
    if (known < 0) {
        m_formats.append(code);
        known = m_formats.size() - 1;
    }
    return int(known) + 1;
}

quint32 WorkbookCellWriter::marksKey(const Marks &marks)
{
    const auto place = [this](int alignment) -> int {
        if (alignment == 0) {
            return 0;
        }
        qsizetype at = m_alignments.indexOf(alignment);
        if (at < 0) {
            if (m_alignments.size() >= kAlignmentPlaces) {
                return -1;
            }
            m_alignments.append(alignment);
            at = m_alignments.size() - 1;
        }
        return int(at) + 1;
    };
    const int horizontal = place(marks.horizontal);
    const int vertical = place(marks.vertical);
    if (horizontal < 0 || vertical < 0 || marks.numberFormat < 0 || marks.numberFormat > kFormatMarks
        || marks.numberFormat > m_formats.size()) {
        return 0;
    }
    // The top bit tells a key from none.
    return (quint32(1) << 31) | quint32(marks.numberFormat) | (marks.bold ? 1u << kBoldBit : 0)
           | (marks.italic ? 1u << kItalicBit : 0) | (quint32(horizontal) << kHorizontalShift)
           | (quint32(vertical) << kVerticalShift);
}

bool WorkbookCellWriter::putTyped(WorkbookCell &cell, const QVariant &value)
{
    const int typeId = value.typeId();
    if (typeId == QMetaType::Bool) {
        cell.clearContent();
        cell.kind = WorkbookCell::Kind::Boolean;
        cell.number = value.toBool() ? 1 : 0;
        return true;
    }
    if (isTypedNumber(typeId)) {
        cell.clearContent();
        cell.number = value.toDouble();
        cell.kind = WorkbookCell::Kind::Number;
        if (!std::isfinite(cell.number)) {
            // What a spreadsheet shows for a number it cannot hold.
            cell.kind = WorkbookCell::Kind::Error;
            cell.number = 0;
            cell.setText(QStringLiteral("#NUM!"));
        }
        return true;
    }
    if (typeId == QMetaType::QDate) {
        // A day needs no local time: a date-time would ask the time zone for every cell.
        cell.clearContent();
        cell.kind = WorkbookCell::Kind::Number;
        cell.number = WorkbookNumberFormat::serialFromDateTime(value.toDate());
        return true;
    }
    return false;
}

void WorkbookCellWriter::writeByRange(int row, int column, const QVariant &value, const Marks &marks)
{
    WorkbookRange cell = m_sheet ? m_sheet->Cells(row, column) : WorkbookRange();
    if (marks.numberFormat > 0) {
        cell.setNumberFormat(m_formats.value(marks.numberFormat - 1));
    }
    const bool empty = !value.isValid() || value.isNull()
                       || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
    if (!empty) {
        cell.setValue(value);
    }
    if (marks.bold) {
        cell.Font().setBold(true);
    }
    if (marks.italic) {
        cell.Font().setItalic(true);
    }
    if (marks.horizontal != 0) {
        cell.setHorizontalAlignment(marks.horizontal);
    }
    if (marks.vertical != 0) {
        cell.setVerticalAlignment(marks.vertical);
    }
}

int WorkbookCellWriter::styleUnder(int row, int column, const Marks &marks)
{
    // The range's own calls, the formats made as they make them.
    writeByRange(row, column, QVariant(), marks);
    return m_sheet->edit().obtainCell(row, column).style;
}

void WorkbookCellWriter::write(int row, int column, const QVariant &value, const Marks &marks)
{
    const int typeId = value.typeId();
    const bool isText = typeId == QMetaType::QString;
    const bool content = value.isValid() && !value.isNull()
                         && !(isText && static_cast<const QString *>(value.constData())->isEmpty());
    const bool marked = marks.numberFormat > 0 || marks.bold || marks.italic || marks.horizontal != 0
                        || marks.vertical != 0;
    if (!content && !marked) {
        return;
    }
    const quint32 key = m_sheet ? marksKey(marks) : 0;
    const bool typed = !content || isText || typeId == QMetaType::Bool || isTypedNumber(typeId)
                       || typeId == QMetaType::QDate;
    if (key == 0 || !typed || row < 1 || column < 1 || row > WorkbookAddress::MaxRows
        || column > WorkbookAddress::MaxColumns) {
        writeByRange(row, column, value, marks);
        return;
    }
    WorkbookSheetData &data = m_sheet->edit();
    // A cell of a merged block takes its formats with the block.
    if (!data.merges.isEmpty() && data.mergeAt(row, column)) {
        writeByRange(row, column, value, marks);
        return;
    }
    // What an entry makes of a text outside the text format, or of a day in the General format,
    // may change the format between the marks: the range's calls then.
    const auto byEntry = [&](const Change &change) {
        return content && ((isText && !change.text) || (typeId == QMetaType::QDate && change.general));
    };
    WorkbookCell *cell = &data.obtainCell(row, column);
    const int before = cell->style;
    const quint64 changeKey = (quint64(quint32(before)) << 32) | key;
    // A report's rows repeat a few formats and marks column by column: the last change of each
    // slot answers most cells without the hash.
    Recent &recent = m_recent[(changeKey ^ (changeKey >> 29)) % kRecentChanges];
    const Change *known = recent.key == changeKey ? &recent.change : nullptr;
    if (!known) {
        if (const auto found = m_changes.constFind(changeKey); found != m_changes.cend()) {
            recent = {changeKey, *found};
            known = &recent.change;
        }
    }
    if (!known) {
        Change change;
        const QString &code = marks.numberFormat > 0
                                  ? m_formats.at(marks.numberFormat - 1)
                                  : m_sheet->Parent().data().styles.at(before).numberFormat;
        change.text = WorkbookNumberFormat::isTextFormat(code);
        change.general = code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
        if (byEntry(change)) {
            writeByRange(row, column, value, marks);
            return;
        }
        change.style = styleUnder(row, column, marks);
        m_changes.insert(changeKey, change);
        recent = {changeKey, change};
        known = &recent.change;
        // The range's calls may have moved the row's cells.
        cell = &data.obtainCell(row, column);
    } else if (byEntry(*known)) {
        writeByRange(row, column, value, marks);
        return;
    }
    cell->style = known->style;
    if (!content) {
        return;
    }
    if (isText) {
        const QString &text = *static_cast<const QString *>(value.constData());
        cell->clearContent();
        cell->kind = WorkbookCell::Kind::Text;
        WorkbookCell &kept = m_texts[(quintptr(text.constData()) >> 4) % kKeptTexts];
        if (kept.kind == WorkbookCell::Kind::Text && kept.text().constData() == text.constData()
            && kept.text().size() == text.size()) {
            cell->shareText(kept);
        } else {
            cell->setText(text);
            kept = *cell;
        }
        return;
    }
    putTyped(*cell, value);
}
