#pragma once

#include "ReportDocument.h"
#include "ReportLayout.h"
#include "ReportRows.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>

/// Everything one report (or subreport) prints: its layout, its parameter values and its rows.
/// Keys are lower-case names.
struct ReportData
{
    std::shared_ptr<const ReportDefinition> definition;
    QHash<QString, QVariant> parameters;
    QHash<QString, std::shared_ptr<const ReportRows>> tables;
    std::map<QString, std::shared_ptr<ReportData>> subreports;
};

/// Lays a report out on pages: report header, then page header on every page, group headers and
/// footers around the details (rows sorted by the groups), report footer, page footer at the
/// foot of every page; totals kept as the rows are printed; subreports printed where they stand
/// with the rows that belong to the row printed; "TotalPageCount" filled in once all pages are
/// known. The document it gives is paginated and laid out as its pages are asked for. Raises
/// Error when a value cannot be found (an unknown column, a parameter without value), here or as
/// the document is paginated.
namespace ReportRenderer {
ReportDocument render(std::shared_ptr<const ReportData> data);
ReportDocument render(const ReportData &data);
/// Height in millimetres that a text needs in a box of that width, wrapped at words.
double textHeight(const ReportFontSpec &font, double widthMm, const QString &text, int flags);
/// Width in millimetres that a text needs on one line.
double textWidth(const ReportFontSpec &font, const QString &text);
} // namespace ReportRenderer
