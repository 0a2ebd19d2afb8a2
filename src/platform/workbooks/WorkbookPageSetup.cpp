#include "WorkbookPageSetup.h"

#include "WorkbookConstants.h"
#include "WorkbookSheet.h"
#include "WorkbookSheetData.h"
#include "platform/core/Error.h"

namespace {

const QString errorSource = QStringLiteral("Class:PageSetup");
constexpr double pointsPerInch = 72.0;

Error setupError(const QString &what)
{
    return Error(WorkbookError::ApplicationDefined, errorSource, what);
}

// A header or footer text "&Lleft&Ccentre&Rright" in its three parts; text before any mark is
// the centre part.
struct Sections
{
    QString left;
    QString center;
    QString right;
};

Sections split(const QString &text)
{
    Sections sections;
    QString *current = &sections.center;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            const QChar mark = text[i + 1];
            if (mark == QLatin1Char('L') || mark == QLatin1Char('C') || mark == QLatin1Char('R')) {
                current = mark == QLatin1Char('L')   ? &sections.left
                          : mark == QLatin1Char('C') ? &sections.center
                                                     : &sections.right;
                ++i;
                continue;
            }
            *current += text[i];
            *current += text[++i]; // another code (&P, &&, ...) stays as it is
            continue;
        }
        *current += text[i];
    }
    return sections;
}

QString join(const Sections &sections)
{
    QString text;
    if (!sections.left.isEmpty()) {
        text += QStringLiteral("&L") + sections.left;
    }
    if (!sections.center.isEmpty()) {
        text += QStringLiteral("&C") + sections.center;
    }
    if (!sections.right.isEmpty()) {
        text += QStringLiteral("&R") + sections.right;
    }
    return text;
}

std::optional<std::pair<int, int>> lines(const QString &text, bool rows)
{
    if (text.trimmed().isEmpty()) {
        return std::nullopt;
    }
    const auto rect
        = WorkbookAddress::parse(QString(WorkbookAddress::splitSheet(text).second).remove(QLatin1Char('$')));
    if (!rect || (rows ? !rect->isEntireRows() : !rect->isEntireColumns())) {
        throw setupError(QStringLiteral("\"%1\" names no %2.")
                             .arg(text, rows ? QStringLiteral("rows") : QStringLiteral("columns")));
    }
    return rows ? std::make_pair(rect->top, rect->bottom) : std::make_pair(rect->left, rect->right);
}

double checkedMargin(double points)
{
    if (points < 0 || points > 49 * pointsPerInch) {
        throw setupError(QStringLiteral("A margin of %1 points does not fit a page.").arg(points));
    }
    return points / pointsPerInch;
}

int pagesOf(const QVariant &pages)
{
    if (pages.typeId() == QMetaType::Bool) {
        if (pages.toBool()) {
            throw setupError(QStringLiteral("A page count is a number, or false for as many as needed."));
        }
        return 0;
    }
    bool ok = false;
    const int count = pages.toInt(&ok);
    if (!ok || count < 0 || count > 32767) {
        throw setupError(QStringLiteral("%1 is not a page count.").arg(pages.toString()));
    }
    return count;
}

} // namespace

WorkbookPageSetup::WorkbookPageSetup(WorkbookSheet *sheet)
    : m_sheet(sheet)
{}

WorkbookPageSetupData &WorkbookPageSetup::read() const
{
    if (!m_sheet) {
        throw Error(WorkbookError::ObjectRequired, errorSource, QStringLiteral("The sheet was closed."));
    }
    return m_sheet->data().pageSetup;
}

WorkbookPageSetupData &WorkbookPageSetup::write()
{
    read();
    return m_sheet->edit().pageSetup;
}

double WorkbookPageSetup::LeftMargin() const
{
    return read().left * pointsPerInch;
}

void WorkbookPageSetup::setLeftMargin(double points)
{
    write().left = checkedMargin(points);
}

double WorkbookPageSetup::RightMargin() const
{
    return read().right * pointsPerInch;
}

void WorkbookPageSetup::setRightMargin(double points)
{
    write().right = checkedMargin(points);
}

double WorkbookPageSetup::TopMargin() const
{
    return read().top * pointsPerInch;
}

void WorkbookPageSetup::setTopMargin(double points)
{
    write().top = checkedMargin(points);
}

double WorkbookPageSetup::BottomMargin() const
{
    return read().bottom * pointsPerInch;
}

void WorkbookPageSetup::setBottomMargin(double points)
{
    write().bottom = checkedMargin(points);
}

double WorkbookPageSetup::HeaderMargin() const
{
    return read().header * pointsPerInch;
}

void WorkbookPageSetup::setHeaderMargin(double points)
{
    write().header = checkedMargin(points);
}

double WorkbookPageSetup::FooterMargin() const
{
    return read().footer * pointsPerInch;
}

void WorkbookPageSetup::setFooterMargin(double points)
{
    write().footer = checkedMargin(points);
}

int WorkbookPageSetup::Orientation() const
{
    return read().orientation == 2 ? xl::Landscape : xl::Portrait;
}

void WorkbookPageSetup::setOrientation(int orientation)
{
    if (orientation != xl::Portrait && orientation != xl::Landscape) {
        throw setupError(QStringLiteral("%1 is not a page orientation.").arg(orientation));
    }
    write().orientation = orientation;
}

int WorkbookPageSetup::PaperSize() const
{
    return read().paperSize > 0 ? read().paperSize : xl::PaperA4;
}

void WorkbookPageSetup::setPaperSize(int size)
{
    if (size < 1 || size > 118) {
        throw setupError(QStringLiteral("%1 is not a paper size.").arg(size));
    }
    write().paperSize = size;
}

QVariant WorkbookPageSetup::Zoom() const
{
    if (read().fitToPage) {
        return false;
    }
    return read().scale;
}

void WorkbookPageSetup::setZoom(const QVariant &zoom)
{
    if (zoom.typeId() == QMetaType::Bool) {
        if (zoom.toBool()) {
            throw setupError(QStringLiteral("Zoom is a percentage, or false to fit the page."));
        }
        write().fitToPage = true;
        return;
    }
    bool ok = false;
    const int percent = zoom.toInt(&ok);
    if (!ok || percent < 10 || percent > 400) {
        throw setupError(QStringLiteral("Zoom is a percentage from 10 to 400."));
    }
    WorkbookPageSetupData &page = write();
    page.scale = percent;
    page.fitToPage = false;
}

QVariant WorkbookPageSetup::FitToPagesWide() const
{
    return read().fitToWidth == 0 ? QVariant(false) : QVariant(read().fitToWidth);
}

void WorkbookPageSetup::setFitToPagesWide(const QVariant &pages)
{
    write().fitToWidth = pagesOf(pages);
}

QVariant WorkbookPageSetup::FitToPagesTall() const
{
    return read().fitToHeight == 0 ? QVariant(false) : QVariant(read().fitToHeight);
}

void WorkbookPageSetup::setFitToPagesTall(const QVariant &pages)
{
    write().fitToHeight = pagesOf(pages);
}

bool WorkbookPageSetup::CenterHorizontally() const
{
    return read().centerHorizontally;
}

void WorkbookPageSetup::setCenterHorizontally(bool center)
{
    write().centerHorizontally = center;
}

bool WorkbookPageSetup::CenterVertically() const
{
    return read().centerVertically;
}

void WorkbookPageSetup::setCenterVertically(bool center)
{
    write().centerVertically = center;
}

bool WorkbookPageSetup::PrintGridlines() const
{
    return read().printGridlines;
}

void WorkbookPageSetup::setPrintGridlines(bool print)
{
    write().printGridlines = print;
}

QString WorkbookPageSetup::PrintTitleRows() const
{
    const auto &rows = read().printTitleRows;
    return rows ? QStringLiteral("$%1:$%2").arg(rows->first).arg(rows->second) : QString();
}

void WorkbookPageSetup::setPrintTitleRows(const QString &rows)
{
    const auto parsed = lines(rows, true);
    write().printTitleRows = parsed;
}

QString WorkbookPageSetup::PrintTitleColumns() const
{
    const auto &columns = read().printTitleColumns;
    return columns ? QStringLiteral("$%1:$%2").arg(WorkbookAddress::columnLetters(columns->first),
                                                   WorkbookAddress::columnLetters(columns->second))
                   : QString();
}

void WorkbookPageSetup::setPrintTitleColumns(const QString &columns)
{
    const auto parsed = lines(columns, false);
    write().printTitleColumns = parsed;
}

QString WorkbookPageSetup::PrintArea() const
{
    const auto &area = read().printArea;
    return area ? WorkbookAddress::name(*area, true) : QString();
}

void WorkbookPageSetup::setPrintArea(const QString &area)
{
    if (area.trimmed().isEmpty()) {
        write().printArea.reset();
        return;
    }
    const auto rect
        = WorkbookAddress::parse(QString(WorkbookAddress::splitSheet(area).second).remove(QLatin1Char('$')));
    if (!rect) {
        throw setupError(QStringLiteral("\"%1\" is not a block of cells.").arg(area));
    }
    write().printArea = *rect;
}

QString WorkbookPageSetup::part(bool header, QChar section) const
{
    const Sections sections = split(header ? read().headerText : read().footerText);
    return section == QLatin1Char('L')   ? sections.left
           : section == QLatin1Char('C') ? sections.center
                                         : sections.right;
}

void WorkbookPageSetup::setPart(bool header, QChar section, const QString &text)
{
    QString &stored = header ? write().headerText : write().footerText;
    Sections sections = split(stored);
    (section == QLatin1Char('L')   ? sections.left
     : section == QLatin1Char('C') ? sections.center
                                   : sections.right)
        = text;
    stored = join(sections);
}

QString WorkbookPageSetup::LeftHeader() const
{
    return part(true, QLatin1Char('L'));
}

void WorkbookPageSetup::setLeftHeader(const QString &text)
{
    setPart(true, QLatin1Char('L'), text);
}

QString WorkbookPageSetup::CenterHeader() const
{
    return part(true, QLatin1Char('C'));
}

void WorkbookPageSetup::setCenterHeader(const QString &text)
{
    setPart(true, QLatin1Char('C'), text);
}

QString WorkbookPageSetup::RightHeader() const
{
    return part(true, QLatin1Char('R'));
}

void WorkbookPageSetup::setRightHeader(const QString &text)
{
    setPart(true, QLatin1Char('R'), text);
}

QString WorkbookPageSetup::LeftFooter() const
{
    return part(false, QLatin1Char('L'));
}

void WorkbookPageSetup::setLeftFooter(const QString &text)
{
    setPart(false, QLatin1Char('L'), text);
}

QString WorkbookPageSetup::CenterFooter() const
{
    return part(false, QLatin1Char('C'));
}

void WorkbookPageSetup::setCenterFooter(const QString &text)
{
    setPart(false, QLatin1Char('C'), text);
}

QString WorkbookPageSetup::RightFooter() const
{
    return part(false, QLatin1Char('R'));
}

void WorkbookPageSetup::setRightFooter(const QString &text)
{
    setPart(false, QLatin1Char('R'), text);
}

int WorkbookPageSetup::FirstPageNumber() const
{
    return read().firstPageNumber;
}

void WorkbookPageSetup::setFirstPageNumber(int number)
{
    if (number < 0) {
        throw setupError(QStringLiteral("A page number is not negative."));
    }
    write().firstPageNumber = number;
}
