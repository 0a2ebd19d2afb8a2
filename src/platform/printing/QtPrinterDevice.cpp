#include "QtPrinterDevice.h"

#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
struct PaperCode
{
    int code;
    QPageSize::PageSizeId id;
};
constexpr PaperCode kPapers[] = {
    {PaperSize::Letter, QPageSize::Letter}, {PaperSize::Legal, QPageSize::Legal},
    {PaperSize::A3, QPageSize::A3},         {PaperSize::A4, QPageSize::A4},
    {PaperSize::A5, QPageSize::A5},
};

[[noreturn]] void invalidValue()
{
    throw Error(PrinterError::InvalidValue, QStringLiteral("Printer"),
                QStringLiteral("Invalid property value"));
}

QFont qtFont(const PrinterFont &font)
{
    QFont qt(font.name);
    qt.setPointSizeF(font.size > 0 ? font.size : 1);
    qt.setBold(font.bold);
    qt.setItalic(font.italic);
    return qt;
}
} // namespace

QtPrinterDevice::QtPrinterDevice()
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{}

QtPrinterDevice::QtPrinterDevice(const QString &pdfPath)
    : m_pdfPath(pdfPath)
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(pdfPath);
}

QtPrinterDevice::~QtPrinterDevice()
{
    // A document still open when the program ends is not sent half-done.
    abortDocument();
}

QStringList QtPrinterDevice::installedPrinters() const
{
    if (!m_pdfPath.isEmpty()) {
        return {m_pdfPath};
    }
    return QPrinterInfo::availablePrinterNames();
}

int QtPrinterDevice::paperSize() const
{
    const QPageSize::PageSizeId id = m_printer->pageLayout().pageSize().id();
    for (const PaperCode &paper : kPapers) {
        if (paper.id == id) {
            return paper.code;
        }
    }
    return PaperSize::User;
}

void QtPrinterDevice::setPaperSize(int code)
{
    for (const PaperCode &paper : kPapers) {
        if (paper.code == code) {
            m_printer->setPageSize(QPageSize(paper.id));
            return;
        }
    }
    invalidValue();
}

int QtPrinterDevice::orientation() const
{
    return m_printer->pageLayout().orientation() == QPageLayout::Landscape ? PaperOrientation::Landscape
                                                                           : PaperOrientation::Portrait;
}

void QtPrinterDevice::setOrientation(int orientation)
{
    if (orientation != PaperOrientation::Portrait && orientation != PaperOrientation::Landscape) {
        invalidValue();
    }
    m_printer->setPageOrientation(orientation == PaperOrientation::Landscape ? QPageLayout::Landscape
                                                                             : QPageLayout::Portrait);
}

PrinterFont QtPrinterDevice::applyFont(const PrinterFont &font)
{
    // Outline fonts print at any size; a missing face is replaced by the desktop's nearest.
    return font;
}

double QtPrinterDevice::dotsPerMillimetre() const
{
    return m_printer->resolution() / 25.4;
}

double QtPrinterDevice::lineHeight(const PrinterFont &font) const
{
    return QFontMetricsF(qtFont(font), m_printer.get()).height() / dotsPerMillimetre();
}

double QtPrinterDevice::textWidth(const PrinterFont &font, const QString &text) const
{
    return QFontMetricsF(qtFont(font), m_printer.get()).horizontalAdvance(text) / dotsPerMillimetre();
}

void QtPrinterDevice::printLine(double x, double y, const PrinterFont &font, const QString &text)
{
    if (!m_painter) {
        auto painter = std::make_unique<QPainter>();
        if (!painter->begin(m_printer.get())) {
            throw Error(PrinterError::Failure, QStringLiteral("Printer"),
                        QStringLiteral("The printer could not start the document"));
        }
        m_painter = std::move(painter);
    }
    const QFont qt = qtFont(font);
    m_painter->setFont(qt);
    const double dots = dotsPerMillimetre();
    const QFontMetricsF metrics(qt, m_printer.get());
    m_painter->drawText(QPointF(x * dots, y * dots + metrics.ascent()), text);
}

void QtPrinterDevice::newPage()
{
    if (m_painter) {
        m_printer->newPage();
    }
}

void QtPrinterDevice::endDocument()
{
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
    }
}

void QtPrinterDevice::abortDocument()
{
    if (m_painter) {
        m_printer->abort();
        m_painter->end();
        m_painter.reset();
    }
}

bool QtPrinterDevice::chooseSettings()
{
    return Dialogs::choosePrinter(m_printer.get());
}
