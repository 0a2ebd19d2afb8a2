#pragma once

#include "PrinterDevice.h"

#include <QString>
#include <memory>

class QPainter;
class QPrinter;

/// The user's default printer through Qt's print support, or a PDF file in its place.
class QtPrinterDevice : public PrinterDevice
{
public:
    /// The default printer.
    QtPrinterDevice();
    /// Pages go into a PDF file at that path instead of a printer.
    explicit QtPrinterDevice(const QString &pdfPath);
    ~QtPrinterDevice() override;

    QStringList installedPrinters() const override;
    int paperSize() const override;
    void setPaperSize(int code) override;
    int orientation() const override;
    void setOrientation(int orientation) override;
    PrinterFont applyFont(const PrinterFont &font) override;
    double lineHeight(const PrinterFont &font) const override;
    double textWidth(const PrinterFont &font, const QString &text) const override;
    void printLine(double x, double y, const PrinterFont &font, const QString &text) override;
    void newPage() override;
    void endDocument() override;
    void abortDocument() override;
    bool chooseSettings() override;

private:
    double dotsPerMillimetre() const;

    QString m_pdfPath;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
};
