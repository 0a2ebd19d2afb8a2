#include "XlsReader.h"

#include "WorkbookData.h"
#include "WorkbookNumberFormat.h"
#include "XlsRecords.h"
#include "platform/core/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <freexl.h>

namespace {

const QString errorSource = QStringLiteral("Class:XlsReader");
constexpr long applicationError = 1004;

Error readError(const QString &path, const QString &why)
{
    return Error(
        applicationError, errorSource,
        QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), why));
}

class Handle
{
public:
    ~Handle()
    {
        if (m_handle) {
            freexl_close(m_handle);
        }
    }
    const void **address() { return &m_handle; }
    const void *get() const { return m_handle; }

private:
    const void *m_handle = nullptr;
};

} // namespace

bool XlsReader::looksLikeXls(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    return file.read(8) == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
}

std::unique_ptr<WorkbookData> XlsReader::read(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        throw readError(path, QStringLiteral("the file could not be found."));
    }
    Handle handle;
    if (freexl_open(QFile::encodeName(path).constData(), handle.address()) != FREEXL_OK) {
        throw readError(path, QStringLiteral("the file is not a workbook this program can read."));
    }
    unsigned int info = 0;
    if (freexl_get_info(handle.get(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK
        && info != FREEXL_BIFF_PLAIN) {
        throw readError(path, QStringLiteral("the workbook is protected by a password."));
    }
    unsigned int sheetCount = 0;
    if (freexl_get_info(handle.get(), FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK || sheetCount == 0) {
        throw readError(path, QStringLiteral("the workbook has no sheets."));
    }
    // Formula results, number formats and hidden sheets come from the records themselves.
    QFile file(path);
    const std::optional<XlsRecords::Book> records
        = file.open(QIODevice::ReadOnly) ? XlsRecords::read(file.readAll()) : std::nullopt;
    file.close();
    auto data = std::make_unique<WorkbookData>();
    QHash<QString, int> styleOfCode;
    auto styleFor = [&](const QString &code) {
        auto it = styleOfCode.find(code);
        if (it == styleOfCode.end()) {
            WorkbookCellStyle style = data->styles.defaultStyle();
            style.numberFormat = code;
            it = styleOfCode.insert(code, data->styles.intern(style));
        }
        return it.value();
    };
    WorkbookCellStyle dateStyle = data->styles.defaultStyle();
    dateStyle.numberFormat = QStringLiteral("dd/mm/yyyy");
    const int dateFormat = data->styles.intern(dateStyle);
    dateStyle.numberFormat = QStringLiteral("dd/mm/yyyy hh:mm:ss");
    const int dateTimeFormat = data->styles.intern(dateStyle);
    dateStyle.numberFormat = QStringLiteral("hh:mm:ss");
    const int timeFormat = data->styles.intern(dateStyle);
    for (unsigned short s = 0; s < sheetCount; ++s) {
        auto sheet = std::make_unique<WorkbookSheetData>();
        const char *name = nullptr;
        if (freexl_get_worksheet_name(handle.get(), s, &name) != FREEXL_OK || !name) {
            throw readError(path, QStringLiteral("sheet %1 cannot be read.").arg(s + 1));
        }
        sheet->name = QString::fromUtf8(name);
        const XlsRecords::Sheet *own = nullptr;
        if (records) {
            if (s < records->sheets.size() && records->sheets[s].name == sheet->name) {
                own = &records->sheets[s];
            } else {
                for (const XlsRecords::Sheet &candidate : records->sheets) {
                    own = candidate.name == sheet->name ? &candidate : own;
                }
            }
        }
        // The format code a cell has in the file; empty for General.
        auto codeOf = [&](unsigned int row, unsigned int column) {
            const QString code = own ? records->formatCode(
                                     own->formatOf.value(XlsRecords::key(int(row), int(column)), 0xFFFF))
                                     : QString();
            return code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0 ? QString() : code;
        };
        if (own) {
            sheet->visibility = own->visibility;
        }
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(handle.get(), s) != FREEXL_OK
            || freexl_worksheet_dimensions(handle.get(), &rows, &columns) != FREEXL_OK) {
            throw readError(path, QStringLiteral("sheet %1 cannot be read.").arg(sheet->name));
        }
        for (unsigned int r = 0; r < rows && r < unsigned(WorkbookAddress::MaxRows); ++r) {
            for (unsigned short c = 0; c < columns && c < WorkbookAddress::MaxColumns; ++c) {
                FreeXL_CellValue value{};
                if (freexl_get_cell_value(handle.get(), r, c, &value) != FREEXL_OK
                    || value.type == FREEXL_CELL_NULL) {
                    continue;
                }
                WorkbookCell &cell = sheet->obtainCell(int(r) + 1, int(c) + 1);
                const QString code = codeOf(r, c);
                if (!code.isEmpty()) {
                    cell.style = styleFor(code);
                }
                switch (value.type) {
                case FREEXL_CELL_INT:
                    cell.kind = WorkbookCell::Kind::Number;
                    cell.number = value.value.int_value;
                    break;
                case FREEXL_CELL_DOUBLE:
                    cell.kind = WorkbookCell::Kind::Number;
                    cell.number = value.value.double_value;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    cell.kind = WorkbookCell::Kind::Text;
                    cell.text = QString::fromUtf8(value.value.text_value);
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME: {
                    const QString text = QString::fromUtf8(value.value.text_value);
                    const QDateTime moment
                        = value.type == FREEXL_CELL_DATE
                              ? QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0))
                              : QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                    if (!moment.isValid()) {
                        cell.kind = WorkbookCell::Kind::Text;
                        cell.text = text;
                        break;
                    }
                    cell.kind = WorkbookCell::Kind::Number;
                    cell.number = WorkbookNumberFormat::serialFromDateTime(moment);
                    if (!WorkbookNumberFormat::isDateFormat(code)) {
                        cell.style = value.type == FREEXL_CELL_DATE ? dateFormat : dateTimeFormat;
                    }
                    break;
                }
                case FREEXL_CELL_TIME: {
                    const QTime time = QTime::fromString(QString::fromUtf8(value.value.text_value),
                                                         QStringLiteral("HH:mm:ss"));
                    cell.kind = WorkbookCell::Kind::Number;
                    cell.number = time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0;
                    if (!WorkbookNumberFormat::isDateFormat(code)) {
                        cell.style = timeFormat;
                    }
                    break;
                }
                default:
                    break;
                }
            }
        }
        // Formula cells come as the results they were saved with.
        if (own) {
            for (auto it = own->results.cbegin(); it != own->results.cend(); ++it) {
                const unsigned int row = it.key() >> 16;
                const unsigned int column = it.key() & 0xFFFF;
                if (row >= unsigned(WorkbookAddress::MaxRows)
                    || column >= unsigned(WorkbookAddress::MaxColumns)) {
                    continue;
                }
                WorkbookCell &cell = sheet->obtainCell(int(row) + 1, int(column) + 1);
                const QString code = codeOf(row, column);
                cell.clearContent();
                cell.kind = it->kind;
                cell.number = it->number;
                cell.text = it->text;
                if (!code.isEmpty()) {
                    cell.style = styleFor(code);
                    if (cell.kind == WorkbookCell::Kind::Number && records->date1904
                        && WorkbookNumberFormat::isDateFormat(code)) {
                        cell.number += 1462; // kept in the 1900 count, as the values are
                    }
                }
            }
        }
        data->sheets.push_back(std::move(sheet));
    }
    // A workbook shows one of its visible sheets first, and keeps at least one visible.
    const auto visible = std::find_if(data->sheets.cbegin(), data->sheets.cend(), [](const auto &sheet) {
        return sheet->visibility == WorkbookSheetData::Visibility::Visible;
    });
    if (visible == data->sheets.cend()) {
        data->sheets.front()->visibility = WorkbookSheetData::Visibility::Visible;
    } else {
        data->activeSheet = int(visible - data->sheets.cbegin());
    }
    return data;
}
