#include "ReportDocument.h"

#include "platform/core/Error.h"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace {

const QString errorSource = QStringLiteral("Report");
constexpr long cannotWrite = 75;
constexpr int pdfResolution = 1200;

QString mm(double value)
{
    return QString::number(value, 'f', 1);
}

QString alignmentWord(int flags)
{
    if (flags & Qt::AlignHCenter) {
        return QStringLiteral("center");
    }
    if (flags & Qt::AlignRight) {
        return QStringLiteral("right");
    }
    if (flags & Qt::AlignJustify) {
        return QStringLiteral("justify");
    }
    return QStringLiteral("left");
}

QString fontWords(const ReportFontSpec &font)
{
    QString words = QString::number(font.size, 'g', 4) + QStringLiteral("pt");
    if (font.bold) {
        words += QStringLiteral(" bold");
    }
    if (font.italic) {
        words += QStringLiteral(" italic");
    }
    if (font.underline) {
        words += QStringLiteral(" underline");
    }
    return words;
}

QString quoted(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QRectF scaled(const QRectF &rect, double factor)
{
    return {rect.x() * factor, rect.y() * factor, rect.width() * factor, rect.height() * factor};
}

} // namespace

QFont ReportFontSpec::toFont() const
{
    QFont font(family);
    font.setPointSizeF(size > 0 ? size : 10);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    // Unhinted, so a text measures the same at every resolution it is drawn at.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont ReportFontSpec::toLayoutFont() const
{
    QFont font = toFont();
    font.setPixelSize(std::max(1, qRound(font.pointSizeF() * ReportDocument::layoutDpi / 72)));
    return font;
}

// The pages a document keeps laid out: what a window shows at once, and a little more.
constexpr int kKeptPages = 8;

class ReportDocumentData
{
public:
    std::unique_ptr<ReportPageSource> source;

    bool complete() const { return !source || source->isComplete(); }
    int known() const { return source ? source->knownPages() : 0; }
    void finish()
    {
        if (source && !source->isComplete()) {
            source->paginate(-1);
        }
        dropProvisional();
    }
    void dropProvisional()
    {
        if (complete()) {
            kept.removeIf([](const Kept &k) { return !k.final; });
        }
    }
    ReportPage laidOut(int index, bool final)
    {
        for (const Kept &k : std::as_const(kept)) {
            if (k.index == index && k.final == final) {
                return k.page;
            }
        }
        ReportPage page = source->layOut(index);
        const QString count = final ? QString::number(known()) : QStringLiteral("...");
        for (ReportOp &op : page.ops) {
            if (op.kind == ReportOp::Kind::Text && op.text.contains(QChar(ReportDocument::countMark))) {
                op.text.replace(QChar(ReportDocument::countMark), count);
            }
        }
        if (kept.size() >= kKeptPages) {
            kept.removeFirst();
        }
        kept.append({index, final, page});
        return page;
    }

private:
    struct Kept
    {
        int index;
        bool final;
        ReportPage page;
    };
    QList<Kept> kept; // oldest first
};

qsizetype ReportPages::size() const
{
    if (!d) {
        return 0;
    }
    d->finish();
    return d->known();
}

ReportPage ReportPages::at(qsizetype index) const
{
    if (!d || index < 0 || index >= size()) {
        return {};
    }
    return d->laidOut(int(index), true);
}

ReportDocument::ReportDocument()
{
    pages.d = std::make_shared<ReportDocumentData>();
}

ReportDocument::ReportDocument(std::unique_ptr<ReportPageSource> source)
    : ReportDocument()
{
    pages.d->source = std::move(source);
}

int ReportDocument::pageCount() const
{
    return int(pages.size());
}

bool ReportDocument::paginate(int milliseconds) const
{
    if (!d()->source) {
        return true;
    }
    const bool done = d()->source->paginate(milliseconds);
    d()->dropProvisional();
    return done;
}

bool ReportDocument::isComplete() const
{
    return d()->complete();
}

int ReportDocument::knownPageCount() const
{
    return d()->known();
}

double ReportDocument::progress() const
{
    return d()->source ? d()->source->progress() : 1.0;
}

ReportPage ReportDocument::page(int index) const
{
    return pages.at(index);
}

ReportPage ReportDocument::provisionalPage(int index) const
{
    if (isComplete()) {
        return page(index);
    }
    if (index < 0 || index >= knownPageCount()) {
        return {};
    }
    return d()->laidOut(index, false);
}

QString ReportDocument::dump() const
{
    QString out;
    for (int index = 0; index < pageCount(); ++index) {
        out += QStringLiteral("page %1\n").arg(index + 1);
        for (const ReportOp &op : page(index).ops) {
            switch (op.kind) {
            case ReportOp::Kind::Text:
                out += QStringLiteral("text %1 %2 %3 %4 %5 %6 %7\n")
                           .arg(mm(op.rect.x()), mm(op.rect.y()), mm(op.rect.width()), mm(op.rect.height()),
                                alignmentWord(op.flags), fontWords(op.font), quoted(op.text));
                break;
            case ReportOp::Kind::Line:
                out += QStringLiteral("line %1 %2 %3 %4 %5\n")
                           .arg(mm(op.line.x1()), mm(op.line.y1()), mm(op.line.x2()), mm(op.line.y2()),
                                QString::number(op.penWidth, 'g', 3));
                break;
            case ReportOp::Kind::Rect:
                out += QStringLiteral("rect %1 %2 %3 %4 %5\n")
                           .arg(mm(op.rect.x()), mm(op.rect.y()), mm(op.rect.width()), mm(op.rect.height()),
                                QString::number(op.penWidth, 'g', 3));
                break;
            }
        }
    }
    return out;
}

QString ReportDocument::pageText(int page) const
{
    QStringList texts;
    if (page >= 0 && page < pageCount()) {
        for (const ReportOp &op : this->page(page).ops) {
            if (op.kind == ReportOp::Kind::Text) {
                texts.append(op.text);
            }
        }
    }
    return texts.join(QLatin1Char('\n'));
}

void ReportDocument::paintPage(QPainter &painter, int page, double dotsPerMm) const
{
    if (page < 0 || page >= pageCount()) {
        return;
    }
    paint(painter, this->page(page), dotsPerMm);
}

void ReportDocument::paint(QPainter &painter, const ReportPage &page, double dotsPerMm)
{
    painter.save();
    // Every stroke is black on white like the texts, so the order they are drawn in does not
    // show: the lines and boxes go first, all those of one pen in one call, which spares the
    // painter (and a PDF, where each change is written out) a change of pen between texts.
    QList<std::pair<double, QList<QLineF>>> lines;
    QList<std::pair<double, QList<QRectF>>> boxes;
    const auto penWidth = [dotsPerMm](const ReportOp &op) { return std::max(op.penWidth * dotsPerMm, 1.0); };
    for (const ReportOp &op : page.ops) {
        if (op.kind == ReportOp::Kind::Line) {
            const double width = penWidth(op);
            auto same
                = std::find_if(lines.begin(), lines.end(), [&](const auto &l) { return l.first == width; });
            if (same == lines.end()) {
                lines.emplaceBack(width, QList<QLineF>());
                same = lines.end() - 1;
            }
            same->second.append(QLineF(op.line.p1() * dotsPerMm, op.line.p2() * dotsPerMm));
        } else if (op.kind == ReportOp::Kind::Rect) {
            const double width = penWidth(op);
            auto same
                = std::find_if(boxes.begin(), boxes.end(), [&](const auto &b) { return b.first == width; });
            if (same == boxes.end()) {
                boxes.emplaceBack(width, QList<QRectF>());
                same = boxes.end() - 1;
            }
            same->second.append(scaled(op.rect, dotsPerMm));
        }
    }
    const auto blackPen = [](double width) {
        QPen pen(Qt::black);
        pen.setWidthF(width);
        pen.setCapStyle(Qt::SquareCap);
        return pen;
    };
    for (const auto &[width, drawn] : std::as_const(lines)) {
        painter.setPen(blackPen(width));
        painter.drawLines(drawn);
    }
    if (!boxes.isEmpty()) {
        painter.setBrush(Qt::NoBrush);
    }
    for (const auto &[width, drawn] : std::as_const(boxes)) {
        painter.setPen(blackPen(width));
        painter.drawRects(drawn);
    }
    // Texts are drawn as they were measured: in fonts of the layout's resolution, the painter
    // scaled to the page. A font sized for the device itself takes a whole number of pixels
    // (8 points on a screen of 96 dots an inch: 11 pixels, not 10.67), so its texts come out a
    // few per cent wider or narrower than laid out, wrap at other words and outgrow their cells.
    const double layoutDotsPerMm = layoutDpi / 25.4;
    painter.save();
    painter.scale(dotsPerMm / layoutDotsPerMm, dotsPerMm / layoutDotsPerMm);
    // A page uses a few fonts over hundreds of texts: each made once.
    QList<std::pair<ReportFontSpec, QFont>> fonts;
    const auto fontOf = [&fonts](const ReportFontSpec &spec) -> const QFont & {
        for (const auto &[known, font] : std::as_const(fonts)) {
            if (known == spec) {
                return font;
            }
        }
        fonts.append({spec, spec.toLayoutFont()});
        return fonts.last().second;
    };
    // The texts' pen once for all of them: each text's own state goes back as it is drawn.
    painter.setPen(Qt::black);
    for (const ReportOp &op : page.ops) {
        if (op.kind != ReportOp::Kind::Text) {
            continue;
        }
        painter.save();
        if (!op.clip.isEmpty()) {
            painter.setClipRect(scaled(op.clip, layoutDotsPerMm), Qt::IntersectClip);
        }
        painter.setFont(fontOf(op.font));
        painter.setPen(Qt::black);
        painter.drawText(scaled(op.rect, layoutDotsPerMm), op.flags | Qt::TextDontClip, op.text);
        painter.restore();
    }
    painter.restore();
    painter.restore();
}

QByteArray ReportDocument::toPdf() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writePdf(buffer);
    buffer.close();
    return bytes;
}

bool ReportDocument::writePdf(QIODevice &device, const std::function<bool(int page)> &pageDone) const
{
    const int count = pageCount();
    QPdfWriter writer(&device);
    writer.setResolution(pdfResolution);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("PARV_SX"));
    writer.setPageLayout(QPageLayout(QPageSize(pageSize, QPageSize::Millimeter), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer)) {
        throw Error(cannotWrite, errorSource, QStringLiteral("The report cannot be written as PDF."));
    }
    const double dotsPerMm = pdfResolution / 25.4;
    // An empty report is still one blank page, as a PDF cannot be without pages.
    for (int page = 0; page < count; ++page) {
        if (page > 0) {
            writer.newPage();
        }
        paint(painter, this->page(page), dotsPerMm);
        if (pageDone && !pageDone(page + 1)) {
            painter.end();
            return false;
        }
    }
    painter.end();
    return true;
}

bool ReportDocument::print(QPrinter *printer, const std::function<bool(int page)> &pageDone) const
{
    if (!printer || pageCount() == 0) {
        return false;
    }
    printer->setFullPage(true);
    printer->setDocName(title);
    int first = 1;
    int last = pageCount();
    if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
        first = std::max(1, printer->fromPage());
        last = std::min(pageCount(), printer->toPage() > 0 ? printer->toPage() : pageCount());
    }
    if (first > last) {
        return false;
    }
    QPainter painter;
    if (!painter.begin(printer)) {
        return false;
    }
    const double dotsPerMm = printer->resolution() / 25.4;
    for (int page = first; page <= last; ++page) {
        if (page > first) {
            printer->newPage();
        }
        paint(painter, this->page(page - 1), dotsPerMm);
        if (pageDone && !pageDone(page)) {
            printer->abort();
            painter.end();
            return false;
        }
    }
    return painter.end();
}
