#include "XlsReader.h"

#include "WorkbookData.h"
#include "WorkbookNumberFormat.h"
#include "XlsRecords.h"
#include "platform/core/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

const QString errorSource = QStringLiteral("Class:XlsReader");
constexpr long applicationError = 1004;
// The same bound as for a package's parts together; the format itself stops far below.
constexpr qint64 maxFileSize = 256LL * 1024 * 1024;

Error readError(const QString &path, const QString &why)
{
    return Error(
        applicationError, errorSource,
        QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), why));
}

QString reason(XlsRecords::Failure failure)
{
    switch (failure) {
    case XlsRecords::Failure::NotAWorkbook:
        break;
    case XlsRecords::Failure::TooOld:
        return QStringLiteral(
            "tÖp Excel nµy ë ®Þnh d¹ng cò h¬n Excel 5.0, ch\u00ad¬ng tr×nh kh«ng ®äc ®\u00adîc; "
            "h·y më tÖp vµ l\u00adu l¹i thµnh .xlsx.");
    case XlsRecords::Failure::Protected:
        return QStringLiteral("the workbook is protected by a password.");
    case XlsRecords::Failure::Damaged:
        return QStringLiteral("tÖp bÞ háng: c¸c b¶n ghi cña b¶ng tÝnh kh«ng ®äc ®\u00adîc.");
    }
    return QStringLiteral("the file is not a workbook this program can read.");
}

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
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        throw readError(path, QStringLiteral("the file could not be found."));
    }
    if (file.size() > maxFileSize) {
        throw readError(path, QStringLiteral("tÖp lín h¬n %1 MB, qu¸ giíi h¹n cña mét b¶ng tÝnh; tÖp kh«ng "
                                             "®\u00adîc më.")
                                  .arg(maxFileSize / (1024 * 1024)));
    }
    XlsRecords::Failure failure = XlsRecords::Failure::NotAWorkbook;
    const std::optional<XlsRecords::Book> book = XlsRecords::read(file.readAll(), failure);
    if (!book) {
        throw readError(path, reason(failure));
    }
    if (book->sheets.isEmpty()) {
        throw readError(path, QStringLiteral("the workbook has no sheets."));
    }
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
    for (const XlsRecords::Sheet &own : book->sheets) {
        auto sheet = std::make_unique<WorkbookSheetData>();
        sheet->name = own.name;
        sheet->visibility = own.visibility;
        QSet<int> unordered;
        for (const XlsRecords::Cell &read : own.cells) {
            if (read.row >= WorkbookAddress::MaxRows || read.column >= WorkbookAddress::MaxColumns
                || read.kind == WorkbookCell::Kind::Empty) {
                continue;
            }
            if (read.missingText) {
                throw readError(
                    path, QStringLiteral("« %1 cña trang \"%2\" dïng chuçi sè %3 nh\u00adng tÖp chØ cã "
                                         "%4 chuçi dïng chung; tÖp bÞ háng.")
                              .arg(WorkbookAddress::cellName(read.row + 1, read.column + 1), own.name,
                                   QString::number(*read.missingText), QString::number(book->sharedTexts)));
            }
            std::vector<WorkbookCell> &cells = sheet->rows[read.row + 1].cells;
            if (!cells.empty() && cells.back().column >= read.column + 1) {
                unordered.insert(read.row + 1);
            }
            WorkbookCell &cell = cells.emplace_back();
            cell.column = read.column + 1;
            cell.kind = read.kind;
            cell.number = read.number;
            cell.setText(read.text);
            const QString code = book->formatCode(read.format);
            if (!code.isEmpty() && code.compare(QLatin1String("General"), Qt::CaseInsensitive) != 0) {
                cell.style = styleFor(code);
                if (book->date1904 && cell.kind == WorkbookCell::Kind::Number
                    && WorkbookNumberFormat::isDateFormat(code)) {
                    cell.number += 1462; // kept in the 1900 count, as every workbook here is
                }
            }
        }
        for (int row : std::as_const(unordered)) {
            sheet->rows[row].putInOrder();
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
