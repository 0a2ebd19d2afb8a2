#include "ColumnImport.h"

#include "Convert2Unicode.h"
#include "Function.h"
#include "ImportProgress.h"
#include "platform/settings/RegPrg.h"
#include "platform/text/DayText.h"
#include "platform/widgets/VnText.h"
#include "platform/workbooks/WorkbookAddress.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookRowBlock.h"
#include "platform/workbooks/WorkbookRowReader.h"
#include "platform/workbooks/WorkbookText.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <exception>

namespace {

const QString errorSource = QStringLiteral("ColumnImport");

namespace Text {
const QString noSheet = QStringLiteral("File Excel kh«ng cã sheet \"%1\".");
const QString badFirstRow = QStringLiteral("Hµng ®Çu ph¶i lµ sè nguyªn tõ 1 ®Õn %1: \"%2\".");
const QString noColumn = QStringLiteral("\"%1\" kh«ng ph¶i lµ tªn cét trong file Excel.");
const QString noColumnOf = QStringLiteral("%1: \"%2\" kh«ng ph¶i lµ tªn cét trong file Excel.");
const QString notNumber = QStringLiteral("¤ %1 kh«ng ph¶i lµ sè: \"%2\".");
const QString pastLastRow = QStringLiteral("D÷ liÖu v\u00adît qu¸ dßng %1: kh«ng ®äc tiÕp ®\u00adîc.");
const QString receiverFailed = QStringLiteral("Lçi khi nhËn dßng %1: %2");
} // namespace Text

// Error numbers the spreadsheet application gave these failures.
constexpr long TypeMismatch = 13;
constexpr long Overflow = 6;

bool isLetterX(const QString &box)
{
    return box.compare(QStringLiteral("X"), Qt::CaseInsensitive) == 0;
}

int columnOf(const QString &letters)
{
    return WorkbookAddress::columnNumber(letters.trimmed());
}

// The description of the exception being handled.
Error currentError(qint32 row)
{
    try {
        throw;
    } catch (const Error &error) {
        return error;
    } catch (const std::exception &error) {
        return Error(5, errorSource, Text::receiverFailed.arg(row).arg(QString::fromLocal8Bit(error.what())));
    } catch (...) {
        return Error(5, errorSource, Text::receiverFailed.arg(row).arg(QStringLiteral("?")));
    }
}

} // namespace

namespace ColumnImport {

Layout Layout::load(const Definition &definition)
{
    Layout layout;
    layout.sheet = GetSettingHKLM(definition.app, definition.section, definition.sheetValue);
    layout.firstRow = GetSettingHKLM(definition.app, definition.section, definition.firstRowValue);
    for (const Field &field : definition.fields) {
        layout.columns << GetSettingHKLM(definition.app, definition.section, field.valueName);
    }
    if (!definition.unicodeValue.isEmpty()) {
        layout.unicode = GetSettingHKLM(definition.app, definition.section, definition.unicodeValue)
                         == QLatin1String("Yes");
    }
    return layout;
}

void Layout::save(const Definition &definition) const
{
    SaveSettingHKLM(definition.app, definition.section, definition.sheetValue, sheet);
    SaveSettingHKLM(definition.app, definition.section, definition.firstRowValue, firstRow);
    for (qsizetype i = 0; i < definition.fields.size(); ++i) {
        SaveSettingHKLM(definition.app, definition.section, definition.fields[i].valueName, columns.value(i));
    }
    if (!definition.unicodeValue.isEmpty()) {
        SaveSettingHKLM(definition.app, definition.section, definition.unicodeValue,
                        unicode ? QStringLiteral("Yes") : QStringLiteral("No"));
    }
}

std::optional<qint32> firstRowOf(const QString &text)
{
    const int row = WorkbookAddress::rowNumber(text);
    if (row < 1 || row > MaxRow) {
        return std::nullopt;
    }
    return row;
}

QString cellText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return dayMonthYear(value.toDate());
    case QMetaType::QDateTime:
        return dayMonthYear(value.toDateTime().date());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

std::optional<double> cellNumber(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double) {
        return value.toDouble();
    }
    if (value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    const QString text = value.toString().trimmed();
    bool ok = false;
    const double number = checkNumber(text, &ok);
    if (text.isEmpty() || !ok) {
        return std::nullopt;
    }
    return number;
}

QString storedText(const QString &text)
{
    return WorkbookText::toStored(text);
}

Sheet::Sheet(const QString &path)
    : m_book(std::make_unique<WorkbookRowReader>(path))
{}

Sheet::~Sheet() = default;

int Sheet::find(const QString &name) const
{
    const QString screenName = VnText::toScreen(name);
    for (int i = 1; i <= m_book->sheetCount(); ++i) {
        const QString sheet = m_book->sheetName(i);
        if (sheet.compare(name, Qt::CaseInsensitive) == 0
            || sheet.compare(screenName, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return 0;
}

int Sheet::named(const QString &name) const
{
    const int index = find(name);
    if (index == 0) {
        throw Error(WorkbookError::SubscriptOutOfRange, errorSource, Text::noSheet.arg(name));
    }
    return index;
}

QString Sheet::sheetName(int index) const
{
    return m_book->sheetName(index);
}

void Sheet::read(int index, qint32 firstRow, const QString &endColumn, const QStringList &columns,
                 EndTest test, qint32 lastRow)
{
    m_name = m_book->sheetName(index);
    m_firstRow = firstRow;
    QStringList kept;
    for (const QString &column : columns) {
        if (columnOf(column) != 0) {
            kept << column;
        }
    }
    const int end = columnOf(endColumn);
    if (end == 0) {
        // No row can pass an end test that addresses no column.
        m_block = std::make_unique<WorkbookRowBlock>(*m_book, index, firstRow, QStringList(),
                                                     [](const WorkbookRowReader::Row &) { return false; });
        return;
    }
    kept << endColumn;
    m_block = std::make_unique<WorkbookRowBlock>(
        *m_book, index, firstRow, kept, [end, test, lastRow](const WorkbookRowReader::Row &row) {
            if (row.number() > lastRow) {
                return false;
            }
            const QString key = cellText(row.value(end));
            return !(test == EndTest::Trimmed ? key.trimmed() : key).isEmpty();
        });
}

qint32 Sheet::rowCount() const
{
    return m_block ? m_block->rowCount() : 0;
}

QVariant Sheet::value(qint32 row, const QString &column) const
{
    if (columnOf(column) == 0) {
        throw Error(WorkbookError::ApplicationDefined, errorSource, Text::noColumn.arg(column));
    }
    return m_block ? m_block->value(row, column) : QVariant();
}

QString Sheet::formulaR1C1(qint32 row, const QString &column) const
{
    const QVariant cell = value(row, column);
    return m_block->hasFormula(row, column) ? m_block->formula(row, column) : cellText(cell);
}

std::optional<QString> Sheet::tooLong(qint32 row, const QString &column, const QString &text, int width,
                                      const QString &field) const
{
    return WorkbookRowBlock::tooLong(m_name, row, column, text, width, field);
}

namespace {

// How each field takes its value in one run, worked out once from its box.
struct FieldPlan
{
    const Field *field = nullptr;
    QString column;       // the box as typed
    bool literal = false; // the letter rule: "X", no cell read
    bool none = false;    // no column: the kind's empty value
};

QVariant fieldValue(const FieldPlan &plan, const Sheet &sheet, qint32 row, bool unicode)
{
    const Field &field = *plan.field;
    const bool isText = field.kind == Kind::KeyText || field.kind == Kind::Text;
    if (plan.none) {
        return isText ? QVariant(QString()) : QVariant(0.0);
    }
    if (plan.literal) {
        return QStringLiteral("X");
    }
    if (columnOf(plan.column) == 0) {
        throw Error(WorkbookError::ApplicationDefined, errorSource,
                    field.label.isEmpty() ? Text::noColumn.arg(plan.column)
                                          : Text::noColumnOf.arg(field.label, plan.column));
    }
    const QVariant cell = sheet.value(row, plan.column);
    switch (field.kind) {
    case Kind::Number: {
        if (cell.isNull() || (cell.typeId() == QMetaType::QString && cell.toString().isEmpty())) {
            return 0.0;
        }
        const std::optional<double> number = cellNumber(cell);
        if (!number) {
            throw Error(
                TypeMismatch, errorSource,
                Text::notNumber.arg(WorkbookAddress::cellName(row, columnOf(plan.column)), cellText(cell)));
        }
        return *number;
    }
    case Kind::Rate:
        return cellNumber(cell).value_or(0.0);
    case Kind::KeyText:
    case Kind::Text:
        break;
    }
    QString text = cellText(cell);
    if (unicode && field.unicode) {
        if (field.beforeUnicode) {
            text = field.beforeUnicode(text);
        }
        text = UnicodeToTCVN3(text.normalized(QString::NormalizationForm_C));
    } else if (field.tcvn3) {
        text = storedText(text);
    }
    return text;
}

} // namespace

Outcome run(const Definition &definition, const Layout &layout, const QString &path, const Receiver &receive,
            const QString &progressLabel)
{
    Outcome outcome;
    qint32 row = 0;
    try {
        Sheet sheet(path);
        const int index = sheet.named(layout.sheet);
        const std::optional<qint32> first = firstRowOf(layout.firstRow);
        if (!first) {
            throw Error(TypeMismatch, errorSource, Text::badFirstRow.arg(MaxRow).arg(layout.firstRow));
        }
        QList<FieldPlan> plans;
        QStringList columns;
        for (qsizetype i = 0; i < definition.fields.size(); ++i) {
            const Field &field = definition.fields[i];
            FieldPlan plan{&field, layout.columns.value(i)};
            if (field.letterRule && isLetterX(plan.column)) {
                plan.literal = true;
            } else if (field.kind != Kind::KeyText
                       && (field.blankBoxIsEmpty ? plan.column.trimmed().isEmpty() : plan.column.isEmpty())) {
                plan.none = true;
            } else {
                columns << plan.column;
            }
            plans << plan;
        }
        const QString endColumn = layout.columns.value(definition.endField);
        sheet.read(index, *first, endColumn, columns);
        // No label, no progress window.
        ImportProgress progress(progressLabel.isEmpty() ? 0 : sheet.rowCount(), progressLabel);
        for (row = *first;; ++row) {
            // The end test addresses the end column whatever its box holds.
            if (columnOf(endColumn) == 0) {
                const Field &end = definition.fields.value(definition.endField);
                throw Error(WorkbookError::ApplicationDefined, errorSource,
                            end.label.isEmpty() ? Text::noColumn.arg(endColumn)
                                                : Text::noColumnOf.arg(end.label, endColumn));
            }
            if (!sheet.isLine(row)) {
                break;
            }
            QVariantList values;
            values.reserve(plans.size());
            for (const FieldPlan &plan : std::as_const(plans)) {
                values << fieldValue(plan, sheet, row, layout.unicode);
            }
            receive(Record(row, std::move(values)));
            ++outcome.handed;
            progress.step(outcome.handed);
            if (row == MaxRow) {
                throw Error(Overflow, errorSource, Text::pastLastRow.arg(MaxRow));
            }
        }
        progress.finish();
    } catch (...) {
        outcome.error = currentError(row);
    }
    return outcome;
}

} // namespace ColumnImport
