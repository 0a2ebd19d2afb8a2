// make-templates: writes the program's workbook templates into a folder.
//   make-templates <folder> [file name ...]
// Without file names every template is written.

#include "TemplateCatalog.h"
#include "platform/core/Error.h"
#include "platform/settings/AppPaths.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: make-templates <folder> [file name ...]\n");
        return 2;
    }
    const QDir folder(args.front());
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "make-templates: cannot create %s\n", qPrintable(folder.path()));
        return 1;
    }
    // New workbooks must not start from a default template lying around this tool.
    QTemporaryDir scratch;
    AppPaths::setDataFolder(scratch.path());
    const QStringList wanted = args.mid(1);
    int written = 0;
    try {
        for (const TemplateEntry &entry : allTemplates()) {
            if (!wanted.isEmpty() && !wanted.contains(entry.fileName)) {
                continue;
            }
            WorkbookApplication excel;
            Workbook &book = excel.Workbooks().Add();
            entry.build(excel, book);
            book.SaveAs(folder.filePath(entry.fileName));
            ++written;
        }
    } catch (const Error &error) {
        std::fprintf(stderr, "make-templates: %s\n", qPrintable(error.description()));
        return 1;
    }
    if (!wanted.isEmpty() && written != wanted.size()) {
        std::fprintf(stderr, "make-templates: not every template named is known\n");
        return 1;
    }
    return 0;
}
