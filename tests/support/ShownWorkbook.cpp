#include "ShownWorkbook.h"

#include "platform/core/Error.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookDump.h"
#include "platform/workbooks/WorkbookList.h"

QString ShownWorkbook::dump(const QString &path)
{
    try {
        WorkbookApplication app;
        return WorkbookDump::text(app.Workbooks().Open(path, 0, true));
    } catch (const Error &) {
        return {};
    }
}
