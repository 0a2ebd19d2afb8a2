#include "WorkbookRowReader.h"

#include "Workbook.h"
#include "WorkbookApplication.h"
#include "WorkbookConstants.h"
#include "WorkbookList.h"
#include "WorkbookNumberFormat.h"
#include "WorkbookRange.h"
#include "XlsxReader.h"
#include "platform/core/Error.h"

#include <QFileInfo>

namespace {

const QString errorSource = QStringLiteral("Class:WorkbookRowReader");

WorkbookValue constantOf(const WorkbookCell &cell)
{
    switch (cell.kind) {
    case WorkbookCell::Kind::Number:
        return WorkbookValue::fromNumber(cell.number);
    case WorkbookCell::Kind::Text:
        return WorkbookValue::fromText(cell.text());
    case WorkbookCell::Kind::Boolean:
        return WorkbookValue::fromBoolean(cell.number != 0);
    case WorkbookCell::Kind::Error:
        return WorkbookValue::error(cell.text());
    case WorkbookCell::Kind::Empty:
        break;
    }
    return {};
}

} // namespace

WorkbookRowReader::Row::Row(int number, const WorkbookRowData &cells, const WorkbookStyles &styles,
                            const Workbook *book, int sheet)
    : m_number(number)
    , m_cells(cells)
    , m_styles(styles)
    , m_book(book)
    , m_sheet(sheet)
{}

QVariant WorkbookRowReader::Row::value(int column) const
{
    const WorkbookCell *cell = m_cells.find(column);
    if (!cell) {
        return {};
    }
    const QVariant raw
        = WorkbookRange::variant(m_book ? m_book->value(m_sheet, m_number, column) : constantOf(*cell));
    if (raw.typeId() == QMetaType::Double
        && WorkbookNumberFormat::isDateFormat(m_styles.at(cell->style).numberFormat)) {
        return WorkbookRange::dateValue(raw.toDouble());
    }
    return raw;
}

QString WorkbookRowReader::Row::formulaR1C1(int column) const
{
    const WorkbookCell *cell = m_cells.find(column);
    return cell ? WorkbookRange::entered(*cell, m_styles, m_number, column, true) : QString();
}

bool WorkbookRowReader::Row::hasFormula(int column) const
{
    const WorkbookCell *cell = m_cells.find(column);
    return cell && cell->hasFormula();
}

WorkbookRowReader::WorkbookRowReader(const QString &path)
    : m_path(path)
{
    // The file Workbooks().Open would take: "X.xls" is kept as "X.xlsx".
    QString file = path;
    if (!QFileInfo(file).isFile() && QFileInfo(Workbook::filePath(path)).isFile()) {
        file = Workbook::filePath(path);
    }
    if (QFileInfo(file).isFile() && XlsxReader::looksLikeXlsx(file)) {
        m_stream = std::make_unique<XlsxReader::RowStream>(file);
        m_path = file;
    } else {
        openWhole();
    }
}

WorkbookRowReader::~WorkbookRowReader() = default;

void WorkbookRowReader::openWhole()
{
    if (m_book) {
        return;
    }
    m_application = std::make_unique<WorkbookApplication>();
    m_book = &m_application->Workbooks().Open(m_path, 0, true);
    m_stream.reset();
}

int WorkbookRowReader::sheetCount() const
{
    return int((m_book ? m_book->data() : m_stream->data()).sheets.size());
}

QString WorkbookRowReader::sheetName(int index) const
{
    if (index < 1 || index > sheetCount()) {
        throw Error(WorkbookError::SubscriptOutOfRange, errorSource,
                    QStringLiteral("Subscript out of range: the workbook has no sheet %1.").arg(index));
    }
    return (m_book ? m_book->data() : m_stream->data()).sheets[size_t(index - 1)]->name;
}

void WorkbookRowReader::readRows(int sheet, const Visit &visit)
{
    sheetName(sheet); // raises for a sheet the workbook does not have
    if (m_stream) {
        const WorkbookStyles &styles = m_stream->data().styles;
        const bool streamed = m_stream->readRows(sheet - 1, [&](int number, const WorkbookRowData &cells) {
            return visit(Row(number, cells, styles, nullptr, sheet - 1));
        });
        if (streamed) {
            return;
        }
        openWhole();
    }
    const WorkbookData &data = m_book->data();
    for (const auto &[number, cells] : data.sheets[size_t(sheet - 1)]->rows) {
        if (!cells.cells.empty() && !visit(Row(number, cells, data.styles, m_book, sheet - 1))) {
            return;
        }
    }
}
