#include "PrinterDevice.h"

#include "QtPrinterDevice.h"

namespace {
std::unique_ptr<PrinterDevice> &current()
{
    static std::unique_ptr<PrinterDevice> device;
    return device;
}
} // namespace

PrinterDevice &Printing::device()
{
    auto &device = current();
    if (!device) {
        device = std::make_unique<QtPrinterDevice>();
    }
    return *device;
}

std::unique_ptr<PrinterDevice> Printing::install(std::unique_ptr<PrinterDevice> device)
{
    std::unique_ptr<PrinterDevice> previous = std::move(current());
    current() = std::move(device);
    return previous;
}
