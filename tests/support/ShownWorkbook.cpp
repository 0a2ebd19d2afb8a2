#include "ShownWorkbook.h"

#include "Error.h"
#include "Workbook.h"
#include "WorkbookApplication.h"
#include "WorkbookDump.h"
#include "WorkbookList.h"

QString ShownWorkbook::dump(const QString &path)
{
    try {
        WorkbookApplication app;
        return WorkbookDump::text(app.Workbooks().Open(path, 0, true));
    } catch (const Error &) {
        return {};
    }
}
