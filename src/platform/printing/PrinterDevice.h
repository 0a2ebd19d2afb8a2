#pragma once

#include <QString>
#include <QStringList>
#include <memory>

/// Paper sizes by the codes the printer settings use.
namespace PaperSize {
constexpr int Letter = 1;
constexpr int Legal = 5;
constexpr int A3 = 8;
constexpr int A4 = 9;
constexpr int A5 = 11;
/// A size the codes above do not name.
constexpr int User = 256;
} // namespace PaperSize

namespace PaperOrientation {
constexpr int Portrait = 1;
constexpr int Landscape = 2;
} // namespace PaperOrientation

/// Error numbers of the printer.
namespace PrinterError {
constexpr long InvalidValue = 380; // a paper size or orientation the printer does not know
constexpr long Failure = 482;      // a font it refuses, a document it cannot start
} // namespace PrinterError

/// A printer font: face, size in points, bold, italic.
struct PrinterFont
{
    QString name;
    double size = 10;
    bool bold = false;
    bool italic = false;

    bool operator==(const PrinterFont &other) const = default;
};

/// What a printer does, in millimetres from the top left corner of its printable area. The
/// program draws through Printer; a device is the printer behind it (the user's default
/// printer, or the recorder of the tests).
class PrinterDevice
{
public:
    virtual ~PrinterDevice() = default;

    /// The printers installed; empty when there is none.
    virtual QStringList installedPrinters() const = 0;
    /// One of PaperSize.
    virtual int paperSize() const = 0;
    /// Raises Error (PrinterError::InvalidValue) for a code it does not know.
    virtual void setPaperSize(int code) = 0;
    /// One of PaperOrientation.
    virtual int orientation() const = 0;
    virtual void setOrientation(int orientation) = 0;
    /// The font as the printer applies it (a size it cannot print becomes the nearest it can).
    /// Raises Error (PrinterError::Failure) for a font it refuses.
    virtual PrinterFont applyFont(const PrinterFont &font) = 0;
    /// The height of one line of the font, and the width of a text in it, in millimetres.
    virtual double lineHeight(const PrinterFont &font) const = 0;
    virtual double textWidth(const PrinterFont &font, const QString &text) const = 0;
    /// Prints one line whose top left corner is at (x, y), starting the document when it is
    /// the first line. Raises Error when the printer cannot start the document.
    virtual void printLine(double x, double y, const PrinterFont &font, const QString &text) = 0;
    /// Ends the page and starts another in the same document.
    virtual void newPage() = 0;
    /// Ends the document and sends it to the printer; nothing happens when nothing was printed.
    virtual void endDocument() = 0;
    /// Drops the document begun, so nothing of it reaches the printer.
    virtual void abortDocument() = 0;
    /// Lets the user choose the printer's settings (through the dialog seam); false when cancelled.
    virtual bool chooseSettings() = 0;
};

/// The program-wide printer device, as Dialogs holds the dialog seam.
namespace Printing {
/// The device in use: the user's default printer unless another was installed.
PrinterDevice &device();
/// Installs another device (tests); returns the one it replaced.
std::unique_ptr<PrinterDevice> install(std::unique_ptr<PrinterDevice> device);
} // namespace Printing
