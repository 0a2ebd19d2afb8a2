#include "RecordingPrinter.h"

#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"

#include <QPrinter>

namespace {
bool knownPaper(int code)
{
    return code == PaperSize::Letter || code == PaperSize::Legal || code == PaperSize::A3
           || code == PaperSize::A4 || code == PaperSize::A5;
}
} // namespace

RecordingPrinter::RecordingPrinter() = default;
RecordingPrinter::~RecordingPrinter() = default;

RecordingPrinter::Installed::Installed()
{
    auto recorder = std::make_unique<RecordingPrinter>();
    m_recorder = recorder.get();
    m_previous = Printing::install(std::move(recorder));
}

RecordingPrinter::Installed::~Installed()
{
    Printing::install(std::move(m_previous));
}

RecordingPrinter::Installed RecordingPrinter::install()
{
    return Installed();
}

QList<RecordingPrinter::Page> RecordingPrinter::printedPages() const
{
    QList<Page> printed;
    QList<Page> document;
    for (const Page &page : m_pages) {
        if (page.end == End::Aborted) {
            document.clear();
            continue;
        }
        document.append(page);
        if (page.end == End::EndDocument) {
            printed += document;
            document.clear();
        }
    }
    return printed;
}

void RecordingPrinter::setChoice(int paperSize, int orientation)
{
    m_choice = std::make_pair(paperSize, orientation);
}

void RecordingPrinter::setPaperSize(int code)
{
    if (!knownPaper(code)) {
        throw Error(PrinterError::InvalidValue, QStringLiteral("Printer"),
                    QStringLiteral("Invalid property value"));
    }
    m_paperSize = code;
}

void RecordingPrinter::setOrientation(int orientation)
{
    if (orientation != PaperOrientation::Portrait && orientation != PaperOrientation::Landscape) {
        throw Error(PrinterError::InvalidValue, QStringLiteral("Printer"),
                    QStringLiteral("Invalid property value"));
    }
    m_orientation = orientation;
}

PrinterFont RecordingPrinter::applyFont(const PrinterFont &font)
{
    if (m_refused.contains(font.name)) {
        throw Error(PrinterError::Failure, QStringLiteral("Printer"),
                    QStringLiteral("The printer cannot print in the font ") + font.name);
    }
    return font;
}

double RecordingPrinter::lineHeight(const PrinterFont &font) const
{
    return font.size * 0.4;
}

double RecordingPrinter::textWidth(const PrinterFont &font, const QString &text) const
{
    return text.size() * font.size * 0.2;
}

void RecordingPrinter::printLine(double x, double y, const PrinterFont &font, const QString &text)
{
    m_begun = true;
    m_open.append(PrintedLine{x, y, font, text});
}

void RecordingPrinter::close(End end)
{
    m_pages.append(Page{m_open, m_paperSize, m_orientation, end});
    m_open.clear();
}

void RecordingPrinter::newPage()
{
    if (m_begun) {
        close(End::NewPage);
    }
}

void RecordingPrinter::endDocument()
{
    if (m_begun) {
        close(End::EndDocument);
        m_begun = false;
    }
}

void RecordingPrinter::abortDocument()
{
    if (m_begun) {
        close(End::Aborted);
        m_begun = false;
    }
}

bool RecordingPrinter::chooseSettings()
{
    // The dialog needs a printer to show; the recorder keeps its own settings.
    if (!m_dialogPrinter) {
        m_dialogPrinter = std::make_unique<QPrinter>();
    }
    if (!Dialogs::choosePrinter(m_dialogPrinter.get())) {
        return false;
    }
    if (m_choice) {
        m_paperSize = m_choice->first;
        m_orientation = m_choice->second;
    }
    return true;
}
