#include "Printer.h"

namespace {

// The font with one of its properties changed.
template<typename T>
PrinterFont with(PrinterFont font, T PrinterFont::*property, const T &value)
{
    font.*property = value;
    return font;
}

} // namespace

Printer::Printer()
    : Printer(Printing::device())
{}

Printer::Printer(PrinterDevice &device)
    : m_device(device)
    , m_font(device.applyFont(PrinterFont{}))
{}

bool Printer::hasPrinter() const
{
    return !m_device.installedPrinters().isEmpty();
}

int Printer::paperSize() const
{
    return m_device.paperSize();
}

void Printer::setPaperSize(int code)
{
    m_device.setPaperSize(code);
}

int Printer::orientation() const
{
    return m_device.orientation();
}

void Printer::setOrientation(int orientation)
{
    m_device.setOrientation(orientation);
}

bool Printer::chooseSettings()
{
    return m_device.chooseSettings();
}

void Printer::apply(const PrinterFont &font)
{
    // Applied whole, so a refused font leaves the one before in place.
    m_font = m_device.applyFont(font);
}

void Printer::setFontName(const QString &name)
{
    apply(with(m_font, &PrinterFont::name, name));
}

void Printer::setFontSize(double points)
{
    apply(with(m_font, &PrinterFont::size, points));
}

void Printer::setFontBold(bool bold)
{
    apply(with(m_font, &PrinterFont::bold, bold));
}

void Printer::setFontItalic(bool italic)
{
    apply(with(m_font, &PrinterFont::italic, italic));
}

double Printer::textWidth(const QString &text) const
{
    return m_device.textWidth(m_font, text);
}

double Printer::textHeight() const
{
    return m_device.lineHeight(m_font);
}

void Printer::print(const QString &text)
{
    m_device.printLine(m_x, m_y, m_font, text);
    m_x = 0;
    m_y += m_device.lineHeight(m_font);
}

void Printer::newPage()
{
    m_device.newPage();
    m_x = 0;
    m_y = 0;
}

void Printer::endDoc()
{
    m_device.endDocument();
    m_x = 0;
    m_y = 0;
}

void Printer::killDoc()
{
    m_device.abortDocument();
    m_x = 0;
    m_y = 0;
}
