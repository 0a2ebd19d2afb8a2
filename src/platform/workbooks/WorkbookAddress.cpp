#include "WorkbookAddress.h"

namespace {

bool isLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// One corner: optional "$", letters, optional "$", digits; either part may be missing
// (0 for a missing part).
struct Corner
{
    int row = 0;
    int column = 0;
};

std::optional<Corner> parseCorner(QStringView text)
{
    Corner corner;
    qsizetype i = 0;
    if (i < text.size() && text[i] == QLatin1Char('$')) {
        ++i;
    }
    const qsizetype lettersStart = i;
    while (i < text.size() && isLetter(text[i])) {
        ++i;
    }
    if (i > lettersStart) {
        corner.column = WorkbookAddress::columnNumber(text.mid(lettersStart, i - lettersStart));
        if (corner.column == 0) {
            return std::nullopt;
        }
    } else if (lettersStart > 0) {
        // "$" before digits: an absolute row ("$5")
    }
    if (i < text.size() && text[i] == QLatin1Char('$')) {
        ++i;
    }
    const qsizetype digitsStart = i;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    if (i > digitsStart) {
        bool ok = false;
        const int row = text.mid(digitsStart).toInt(&ok);
        if (!ok || row < 1 || row > WorkbookAddress::MaxRows) {
            return std::nullopt;
        }
        corner.row = row;
    }
    if (corner.row == 0 && corner.column == 0) {
        return std::nullopt;
    }
    return corner;
}

} // namespace

bool WorkbookRect::isEntireRows() const
{
    return left == 1 && right == WorkbookAddress::MaxColumns;
}

bool WorkbookRect::isEntireColumns() const
{
    return top == 1 && bottom == WorkbookAddress::MaxRows;
}

QString WorkbookAddress::columnLetters(int column)
{
    if (column < 1 || column > MaxColumns) {
        return {};
    }
    QString letters;
    while (column > 0) {
        const int rest = (column - 1) % 26;
        letters.prepend(QChar(u'A' + rest));
        column = (column - 1) / 26;
    }
    return letters;
}

int WorkbookAddress::columnNumber(QStringView letters)
{
    if (letters.isEmpty() || letters.size() > 3) {
        return 0;
    }
    int column = 0;
    for (QChar c : letters) {
        if (!isLetter(c)) {
            return 0;
        }
        column = column * 26 + (c.toUpper().unicode() - u'A' + 1);
    }
    return column <= MaxColumns ? column : 0;
}

int WorkbookAddress::rowNumber(QStringView digits)
{
    const QStringView text = digits.trimmed();
    if (text.isEmpty() || text.size() > 7) {
        return 0;
    }
    int row = 0;
    for (QChar c : text) {
        if (!isDigit(c)) {
            return 0;
        }
        row = row * 10 + (c.unicode() - u'0');
    }
    return row >= 1 && row <= MaxRows ? row : 0;
}

QString WorkbookAddress::cellName(int row, int column, bool absoluteRow, bool absoluteColumn)
{
    QString text;
    if (absoluteColumn) {
        text += QLatin1Char('$');
    }
    text += columnLetters(column);
    if (absoluteRow) {
        text += QLatin1Char('$');
    }
    text += QString::number(row);
    return text;
}

std::optional<WorkbookRect> WorkbookAddress::parse(QStringView address)
{
    const QStringView text = address.trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const auto first = parseCorner(colon < 0 ? text : text.left(colon));
    if (!first) {
        return std::nullopt;
    }
    Corner second = *first;
    if (colon >= 0) {
        const auto parsed = parseCorner(text.mid(colon + 1));
        if (!parsed) {
            return std::nullopt;
        }
        second = *parsed;
    }
    // Both corners must be of one kind: cells, whole rows or whole columns.
    const bool firstRowOnly = first->column == 0;
    const bool firstColumnOnly = first->row == 0;
    if (firstRowOnly != (second.column == 0) || firstColumnOnly != (second.row == 0)) {
        return std::nullopt;
    }
    WorkbookRect rect;
    if (firstRowOnly) {
        rect = {std::min(first->row, second.row), 1, std::max(first->row, second.row), MaxColumns};
    } else if (firstColumnOnly) {
        rect = {1, std::min(first->column, second.column), MaxRows, std::max(first->column, second.column)};
    } else {
        rect = {std::min(first->row, second.row), std::min(first->column, second.column),
                std::max(first->row, second.row), std::max(first->column, second.column)};
    }
    return rect;
}

QString WorkbookAddress::name(const WorkbookRect &rect, bool absolute)
{
    const QString mark = absolute ? QStringLiteral("$") : QString();
    if (rect.isEntireRows() && !rect.isEntireColumns()) {
        return mark % QString::number(rect.top) % QLatin1Char(':') % mark % QString::number(rect.bottom);
    }
    if (rect.isEntireColumns() && !rect.isEntireRows()) {
        return mark % columnLetters(rect.left) % QLatin1Char(':') % mark % columnLetters(rect.right);
    }
    const QString first = cellName(rect.top, rect.left, absolute, absolute);
    if (rect.top == rect.bottom && rect.left == rect.right) {
        return first;
    }
    return first % QLatin1Char(':') % cellName(rect.bottom, rect.right, absolute, absolute);
}

std::pair<QString, QString> WorkbookAddress::splitSheet(const QString &address)
{
    const qsizetype bang = address.lastIndexOf(QLatin1Char('!'));
    if (bang < 0) {
        return {QString(), address};
    }
    QString sheet = address.left(bang).trimmed();
    if (sheet.size() >= 2 && sheet.startsWith(QLatin1Char('\'')) && sheet.endsWith(QLatin1Char('\''))) {
        sheet = sheet.mid(1, sheet.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    }
    return {sheet, address.mid(bang + 1)};
}

QString WorkbookAddress::quotedSheet(const QString &sheetName)
{
    bool plain = !sheetName.isEmpty() && !isDigit(sheetName.front());
    for (QChar c : sheetName) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.'))) {
            plain = false;
            break;
        }
    }
    // A name that reads as a cell ("A1", "R1C1") must be quoted as well.
    if (plain && (parse(sheetName) || sheetName.startsWith(QLatin1Char('R'), Qt::CaseInsensitive))) {
        plain = false;
    }
    if (plain) {
        return sheetName;
    }
    return QLatin1Char('\'') % QString(sheetName).replace(QLatin1Char('\''), QStringLiteral("''"))
           % QLatin1Char('\'');
}

bool WorkbookAddress::shiftSpan(int &first, int &last, int at, int count)
{
    if (count > 0) {
        if (first >= at) {
            first += count;
        }
        if (last >= at) {
            last += count;
        }
        return true;
    }
    const int gone = -count;
    const int end = at + gone - 1; // the last line deleted
    if (first >= at && last <= end) {
        return false;
    }
    if (first > end) {
        first -= gone;
    } else if (first >= at) {
        first = at;
    }
    if (last > end) {
        last -= gone;
    } else if (last >= at) {
        last = at - 1;
    }
    return true;
}
