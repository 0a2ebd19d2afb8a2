#pragma once

#include <QByteArray>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>

class QFont;
class QIODevice;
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
    /// The same font sized in pixels of ReportDocument::layoutDpi, whatever device it draws on.
    QFont toLayoutFont() const;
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

/// Where a document's pages come from: a pagination that finds where each page starts (and
/// keeps no drawings), and the layout of one page at a time from where it starts.
class ReportPageSource
{
public:
    virtual ~ReportPageSource() = default;
    /// Goes on paginating for about `milliseconds` (to the end when negative); true once every
    /// page is known. Raises Error.
    virtual bool paginate(int milliseconds) = 0;
    virtual bool isComplete() const = 0;
    /// Pages known so far (all of them once complete).
    virtual int knownPages() const = 0;
    /// How far the pagination has gone, 0 to 1.
    virtual double progress() const = 0;
    /// The drawings of a known page (0-based), "TotalPageCount" left as `countMark`. Raises Error.
    virtual ReportPage layOut(int page) = 0;
};

class ReportDocumentData;

/// The pages of a document, each laid out when it is asked for (a few kept at a time).
class ReportPages
{
public:
    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    /// The page (0-based) with its drawings; an empty page outside the document.
    ReportPage at(qsizetype index) const;

private:
    friend class ReportDocument;
    std::shared_ptr<ReportDocumentData> d;
};

/// A rendered report: its pages and their drawings, which can be painted to PDF or a printer and
/// written out as a text dump (one line per drawing) for comparisons. Pages are laid out as they
/// are asked for and only a few are held at a time, so a document of thousands of pages costs
/// little more than one; what needs every page (the page count, the dump, PDF, printing) first
/// finishes the pagination. Copies share their pages.
class ReportDocument
{
public:
    /// Stands for "TotalPageCount" in a page laid out before the count is known.
    static constexpr char16_t countMark = 0xE000;
    /// The resolution texts are measured at as pages are laid out, and drawn at, scaled to the
    /// device, so that they break into the same lines on a screen, paper and PDF.
    static constexpr int layoutDpi = 720;

    ReportDocument();
    explicit ReportDocument(std::unique_ptr<ReportPageSource> source);

    QString title;
    QSizeF pageSize{210, 297}; // millimetres
    ReportPages pages;

    int pageCount() const;

    /// The pagination, step by step for a window that shows the pages as they come: goes on
    /// for about that long; true once every page is known. Raises Error.
    bool paginate(int milliseconds) const;
    bool isComplete() const;
    /// Pages known so far.
    int knownPageCount() const;
    /// How far the pagination has gone, 0 to 1.
    double progress() const;

    /// A page (0-based) with the page count filled in (the pagination finished first).
    ReportPage page(int index) const;
    /// A page already known, laid out now: the page count, while it is not known, shows as
    /// "...". Empty beyond the pages known.
    ReportPage provisionalPage(int index) const;

    /// Every page as text: a "page n" line, then one line per drawing with millimetres at one
    /// decimal (fonts by size and style, not by family, so the dump does not depend on the fonts
    /// the machine has).
    QString dump() const;
    /// The texts of one page (0-based), in drawing order, one per line.
    QString pageText(int page) const;

    /// The whole document as PDF. Raises Error when it cannot be written.
    QByteArray toPdf() const;
    /// Writes the PDF into the device page by page; `pageDone` is told each page written (1-based)
    /// and may stop the writing by answering false. False when stopped. Raises Error when it
    /// cannot be written.
    bool writePdf(QIODevice &device, const std::function<bool(int page)> &pageDone = {}) const;
    /// Prints the pages the printer's range asks for (all when none). The printer's page size and
    /// orientation are those the caller or the user chose; the pages are drawn from the paper's
    /// corner. False when the printer cannot be started (or `pageDone`, told each page printed,
    /// answers false: the print is then aborted).
    bool print(QPrinter *printer, const std::function<bool(int page)> &pageDone = {}) const;
    /// Draws one page (0-based) with the painter, `dotsPerMm` device pixels a millimetre, from
    /// the device's origin.
    void paintPage(QPainter &painter, int page, double dotsPerMm) const;
    /// Draws the drawings of a page laid out already.
    static void paint(QPainter &painter, const ReportPage &page, double dotsPerMm);

private:
    std::shared_ptr<ReportDocumentData> d() const { return pages.d; }
};
