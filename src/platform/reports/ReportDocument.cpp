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

QString ReportDocument::dump() const
{
    QString out;
    for (int index = 0; index < pageCount(); ++index) {
        out += QStringLiteral("page %1\n").arg(index + 1);
        for (const ReportOp &op : pages.at(index).ops) {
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
        for (const ReportOp &op : pages.at(page).ops) {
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
    painter.save();
    for (const ReportOp &op : pages.at(page).ops) {
        QPen pen(Qt::black);
        pen.setWidthF(std::max(op.penWidth * dotsPerMm, 1.0));
        pen.setCapStyle(Qt::SquareCap);
        switch (op.kind) {
        case ReportOp::Kind::Text:
            painter.save();
            if (!op.clip.isEmpty()) {
                painter.setClipRect(scaled(op.clip, dotsPerMm), Qt::IntersectClip);
            }
            painter.setFont(op.font.toFont());
            painter.setPen(Qt::black);
            painter.drawText(scaled(op.rect, dotsPerMm), op.flags | Qt::TextDontClip, op.text);
            painter.restore();
            break;
        case ReportOp::Kind::Line:
            painter.setPen(pen);
            painter.drawLine(QLineF(op.line.p1() * dotsPerMm, op.line.p2() * dotsPerMm));
            break;
        case ReportOp::Kind::Rect:
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(scaled(op.rect, dotsPerMm));
            break;
        }
    }
    painter.restore();
}

QByteArray ReportDocument::toPdf() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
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
        for (int page = 0; page < pageCount(); ++page) {
            if (page > 0) {
                writer.newPage();
            }
            paintPage(painter, page, dotsPerMm);
        }
        painter.end();
    }
    return bytes;
}

bool ReportDocument::print(QPrinter *printer) const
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
        paintPage(painter, page - 1, dotsPerMm);
    }
    return painter.end();
}
