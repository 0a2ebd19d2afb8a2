// Legacy workbooks (.xls) as users hand them to the program.

#include "FuzzSupport.h"
#include "platform/workbooks/XlsReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::writeInput(data, size);
    return FuzzSupport::run([](const QString &path) { return XlsReader::read(path); });
}
