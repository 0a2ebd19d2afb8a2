#pragma once

#include "PrinterDevice.h"

#include <QString>

/// The printer as the program draws on it: a current position in millimetres from the top left
/// corner of the printable area, a current font, and lines of text printed at the position.
/// Printing a line moves the position back to the left edge and one line of the font down;
/// ending the document sends it to the printer and puts the position back at the top.
class Printer
{
public:
    /// The program-wide device (Printing::device()).
    Printer();
    explicit Printer(PrinterDevice &device);

    /// False when no printer is installed.
    bool hasPrinter() const;

    int paperSize() const;
    void setPaperSize(int code);
    int orientation() const;
    void setOrientation(int orientation);
    /// Asks the user for the printer's settings; false when cancelled.
    bool chooseSettings();

    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }

    /// The font as the printer applied it.
    const PrinterFont &font() const { return m_font; }
    void setFontName(const QString &name);
    void setFontSize(double points);
    void setFontBold(bool bold);
    void setFontItalic(bool italic);

    double textWidth(const QString &text) const;
    double textHeight() const;

    /// Prints the text as one line at the current position.
    void print(const QString &text);
    void newPage();
    void endDoc();
    /// Drops the document begun.
    void killDoc();

private:
    void apply(const PrinterFont &font);

    PrinterDevice &m_device;
    PrinterFont m_font;
    double m_x = 0;
    double m_y = 0;
};
