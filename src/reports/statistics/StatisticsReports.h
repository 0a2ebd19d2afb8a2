#pragma once

#include "StatisticsQuery.h"
#include "platform/grid/GridColumn.h"

#include <QList>
#include <QString>
#include <QStringList>

/// The four statistics windows as instances of one report window: what differs between them is
/// a row of this table.
struct StatisticsReport
{
    StatisticsQuery::Report report;
    /// Window and controller names; the controller's names the error locations.
    QString window;
    QString controller;
    QString caption;
    QString listCaption;
    /// The kind list: import, export and, for the declaration report, both.
    QStringList kinds;
    /// Boxes the window has.
    bool enterpriseBox = true;
    bool invoiceBox = false;
    bool countryAndPartner = true;
    bool hsBox = true;
    /// The goods-code box: "txtMA_NPL_SP", or "txtMAHANG" that lists at every change.
    QString goodsCodeBox;
    /// What lists at once besides the filter button.
    bool listsOnKind = false;
    bool listsOnDossierAndInvoice = false;
    bool listsOnDatesAndGoods = false;
    /// The from-date starts empty instead of on 1 January.
    bool fromDateEmpty = false;
    /// The tax totals are brought up to date before each listing.
    bool taxUpkeep = false;
    /// Detail button (opens the chosen declaration), and whether a listing switches it.
    bool detail = true;
    bool listingSwitchesDetail = false;
    /// The print button runs the grid export instead of the template.
    bool printIsGridExport = false;
    bool helpButton = false;
    QList<GridColumn> columns;
    int frozenColumns = 0;
    /// The column whose caption follows the kind (import caption, export caption), or -1.
    int kindCaptionColumn = -1;
    QString kindCaptions[2];
    QString valueField;
    QString taxField;
    /// Captions of the totals band.
    QString countLabel;
    QString valueLabel;
    QString taxLabel;
    QString helpTopic;
    QString templateName;
    /// The print's title by kind.
    QStringList titles;
    /// The column of the period cell in row 3 and of the amounts in words in rows 7 and 8.
    QString periodColumn;
    QString wordsColumn;

    static const StatisticsReport &of(StatisticsQuery::Report report);
};

namespace StatisticsColumns {
/// A read-only column of the statistics and item-history grids.
GridColumn column(const QString &caption, const char *field, int width, const QString &format = {});
} // namespace StatisticsColumns
