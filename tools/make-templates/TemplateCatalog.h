#pragma once

#include <QList>
#include <QString>
#include <functional>

class Workbook;
class WorkbookApplication;

/// One workbook template of the program: its file name in the "Template" folder and the code
/// that builds it. A builder gets a new workbook (three empty sheets in the standard font) and
/// the application it lives in; it fills the workbook, which is then saved under the name.
struct TemplateEntry
{
    QString fileName;
    std::function<void(WorkbookApplication &application, Workbook &workbook)> build;
};

/// Every template, in the order they are written. Each area of the program adds its own.
QList<TemplateEntry> allTemplates();

// The builders, one source file per area.
QList<TemplateEntry> commonTemplates();
QList<TemplateEntry> referenceTemplates();
QList<TemplateEntry> goodsTemplates();
