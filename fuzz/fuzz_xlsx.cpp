// Workbook packages (.xlsx) as users hand them to the program. Mutations of a package mostly
// break its checksums, which the reader refuses at once: an input that is not a package stands
// for the XML of a sheet, put into a package with a few shared texts and formats, so that the
// sheet's reading is fuzzed too.

#include "FuzzSupport.h"
#include "platform/workbooks/XlsxReader.h"
#include "tst_workbookfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    if (bytes.startsWith("PK")) {
        FuzzSupport::writeInput(data, size);
    } else {
        QFile::remove(FuzzSupport::inputPath());
        const QList<WorkbookFiles::Part> parts = WorkbookFiles::sheetPackage(
            bytes, "<si><t>M\xC3\xA3 h\xC3\xA0ng</t></si><si><r><t>T\xE1\xBB\x95ng</t></r></si>",
            "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"49\"/><xf numFmtId=\"4\"/>");
        if (!WorkbookFiles::writePackage(FuzzSupport::inputPath(), parts)) {
            return 0;
        }
    }
    return FuzzSupport::run([](const QString &path) { return XlsxReader::read(path); });
}
