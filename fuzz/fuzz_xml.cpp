// XML documents: messages and files read as bytes, then written again and searched.

#include "platform/xml/XmlDocument.h"

#include <QByteArray>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    XmlDocument document;
    if (document.loadBytes(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)))) {
        (void)document.toUtf8();
        (void)document.text();
        (void)document.selectNodes(QStringLiteral("//*"));
    }
    return 0;
}
