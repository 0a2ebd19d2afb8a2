#pragma once

#include <QByteArray>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QFont;
class QPainter;
class QPrinter;

/// A font as a report layout names it: family and size in points.
struct ReportFontSpec
{
    QString family;
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    QFont toFont() const;
    bool operator==(const ReportFontSpec &) const = default;
};

/// One thing drawn on a report page. Positions and sizes are millimetres from the paper's top
/// left corner; texts are Unicode, ready to draw.
struct ReportOp
{
    enum class Kind { Text, Line, Rect };
    Kind kind = Kind::Text;
    QRectF rect;  // Text, Rect
    QRectF clip;  // Text: nothing of it is drawn outside (none when empty)
    QLineF line;  // Line
    QString text; // Text
    ReportFontSpec font;
    int flags = 0;       // Text: Qt::Alignment and Qt::TextWordWrap
    double penWidth = 0; // Line, Rect: millimetres
};

struct ReportPage
{
    QList<ReportOp> ops;
};

/// A rendered report: its pages and their drawings, which can be painted to PDF or a printer and
/// written out as a text dump (one line per drawing) for comparisons.
class ReportDocument
{
public:
    QString title;
    QSizeF pageSize{210, 297}; // millimetres
    QList<ReportPage> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }

    /// Every page as text: a "page n" line, then one line per drawing with millimetres at one
    /// decimal (fonts by size and style, not by family, so the dump does not depend on the fonts
    /// the machine has).
    QString dump() const;
    /// The texts of one page (0-based), in drawing order, one per line.
    QString pageText(int page) const;

    /// The whole document as PDF. Raises Error when it cannot be written.
    QByteArray toPdf() const;
    /// Prints the pages the printer's range asks for (all when none). The printer's page size and
    /// orientation are those the caller or the user chose; the pages are drawn from the paper's
    /// corner. False when the printer cannot be started.
    bool print(QPrinter *printer) const;
    /// Draws one page (0-based) with the painter, `dotsPerMm` device pixels a millimetre, from
    /// the device's origin.
    void paintPage(QPainter &painter, int page, double dotsPerMm) const;
};
