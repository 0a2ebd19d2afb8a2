#include "AnnexLayout.h"

#include <algorithm>
#include <span>

namespace AnnexLayout {

namespace {

struct HeaderSlot
{
    const char *column;
    qint32 row; // within the page
    HeaderValue value;
};

struct TotalSlot
{
    const char *column;
    qint32 row; // within the page
    PageSum sum;
};

using V = HeaderValue;

// The container list of the layout-60 forms: pages of 39 rows, 25 containers a page from row 8.
constexpr qint32 kListPageRows = 39;
constexpr qint32 kListPerPage = 25;
constexpr qint32 kListRow = 8;
constexpr HeaderSlot kListHeader[] = {
    {"J", 3, V::EnterpriseName},
    {"G", 4, V::EnterpriseCode},
    {"W", 5, V::RegisteredAt},
    {"G", 5, V::DeclarationNumber},
};

// Layout-50 import: the same header on the goods pages and the later pages; the container pass
// heads page 1 at K3 and K4 instead of B4 and B6.
constexpr HeaderSlot kImportFiftyHeader[] = {
    {"B", 4, V::CurrentOffice}, {"B", 6, V::EntryOffice},        {"W", 3, V::PageNumber},
    {"V", 5, V::RegisteredAt},  {"AD", 3, V::DeclarationNumber}, {"AD", 5, V::TypeCode},
    {"W", 47, V::PrintDate},
};
constexpr HeaderSlot kImportFiftyContainerHeader[] = {
    {"K", 3, V::CurrentOffice}, {"K", 4, V::EntryOffice},        {"W", 3, V::PageNumber},
    {"V", 5, V::RegisteredAt},  {"AD", 3, V::DeclarationNumber}, {"AD", 5, V::TypeCode},
    {"W", 47, V::PrintDate},
};

// Layout-50 export: the type code is converted on page 1 only.
constexpr HeaderSlot kExportFiftyFirstPage[] = {{"AD", 6, V::TypeCodeUnicode}};
constexpr HeaderSlot kExportFiftyHeader[] = {
    {"B", 5, V::Office},       {"B", 7, V::EntryOffice},        {"V", 4, V::PageNumber},
    {"V", 6, V::RegisteredAt}, {"AD", 4, V::DeclarationNumber}, {"AD", 6, V::TypeCode},
    {"W", 47, V::PrintDate},
};
constexpr TotalSlot kExportFiftyGoodsTotals[] = {
    {"AC", 24, PageSum::DeclaredValue},
    {"N", 34, PageSum::ExportDuty},
    {"AB", 34, PageSum::OtherCharges},
};

// Layout-60 import: page 1 names the border gate, later goods pages the office of entry; the
// container pass heads page 1 in other cells and dates its own pages in W rather than U.
constexpr HeaderSlot kImportSixtyGoodsFirstPage[] = {{"B", 7, V::BorderGate}};
constexpr HeaderSlot kImportSixtyGoodsHeader[] = {
    {"B", 5, V::Office},       {"B", 7, V::EntryOffice},        {"W", 4, V::PageNumber},
    {"V", 6, V::RegisteredAt}, {"AD", 4, V::DeclarationNumber}, {"AD", 6, V::TypeCode},
    {"U", 48, V::PrintDate},
};
constexpr HeaderSlot kImportSixtyContainerFirstHeader[] = {
    {"K", 5, V::Office},       {"K", 6, V::EntryOffice},        {"W", 4, V::PageNumber},
    {"V", 7, V::RegisteredAt}, {"AD", 5, V::DeclarationNumber}, {"AD", 7, V::TypeCode},
    {"W", 48, V::PrintDate},
};
constexpr HeaderSlot kImportSixtyContainerLaterHeader[] = {
    {"B", 5, V::Office},       {"B", 7, V::EntryOffice},        {"W", 4, V::PageNumber},
    {"V", 6, V::RegisteredAt}, {"AD", 4, V::DeclarationNumber}, {"AD", 6, V::TypeCode},
    {"W", 48, V::PrintDate},
};
constexpr TotalSlot kImportSixtyContainerTotals[] = {
    {"V", 44, PageSum::ContainerWeights},
    {"N", 44, PageSum::ContainerQuantity},
};

// Layout-60 export: one header for both passes, the type code converted on page 1 only.
constexpr HeaderSlot kExportSixtyFirstPage[] = {{"AD", 7, V::TypeCodeUnicode}};
constexpr HeaderSlot kExportSixtyHeader[] = {
    {"B", 6, V::Office},       {"B", 8, V::BorderGate},         {"V", 5, V::PageNumber},
    {"V", 7, V::RegisteredAt}, {"AD", 5, V::DeclarationNumber}, {"AD", 7, V::TypeCode},
    {"W", 48, V::PrintDate},
};
constexpr TotalSlot kExportSixtyGoodsTotals[] = {
    {"AB", 25, PageSum::DeclaredValue},
    {"N", 35, PageSum::ExportDuty},
    {"AB", 35, PageSum::OtherCharges},
};
constexpr TotalSlot kExportSixtyContainerTotals[] = {
    {"U", 45, PageSum::ContainerWeights},
    {"L", 45, PageSum::ContainerQuantity},
};

// A page header: its items, then those that replace some of them in place (page 1's own).
struct Heading
{
    std::span<const HeaderSlot> items;
    std::span<const HeaderSlot> replaced = {};
};

struct FormTable
{
    qint32 sheets;
    qint32 pageRows;
    // The first sheet: the goods lines it holds (more go to the annex), line k's rows, the rows
    // of container k (when fewer than five).
    qint32 firstSheetGoods;
    qint32 firstGoodsRow;
    qint32 firstGoodsStep;
    qint32 firstTaxRow;
    qint32 firstTaxStep;
    qint32 firstContainerRow;
    // An annex page, rows within the page; a line's total row is 0 where the form has none.
    qint32 goodsPerPage;
    qint32 goodsRow;
    qint32 goodsStep;
    qint32 taxRow;
    qint32 taxStep;
    qint32 totalRow;
    qint32 containersPerPage;
    qint32 containerRow;
    // AC8 counts the container pages too.
    bool countsContainerPages;
    bool hasList;
    const char *breakColumn;
    Heading goodsFirstHeader;
    Heading goodsLaterHeader;
    Heading containerFirstHeader;
    Heading containerLaterHeader;
    std::span<const TotalSlot> goodsTotals;
    std::span<const TotalSlot> containerTotals;
};

constexpr FormTable kImportFifty{
    .sheets = 3,
    .pageRows = 51,
    .firstSheetGoods = 1,
    .firstGoodsRow = 24,
    .firstGoodsStep = 1,
    .firstTaxRow = 27,
    .firstTaxStep = 1,
    .firstContainerRow = 35,
    .goodsPerPage = 3,
    .goodsRow = 9,
    .goodsStep = 10,
    .taxRow = 12,
    .taxStep = 10,
    .totalRow = 16,
    .containersPerPage = 4,
    .containerRow = 39,
    .countsContainerPages = false,
    .hasList = false,
    .breakColumn = "AH",
    .goodsFirstHeader = {kImportFiftyHeader},
    .goodsLaterHeader = {kImportFiftyHeader},
    .containerFirstHeader = {kImportFiftyContainerHeader},
    .containerLaterHeader = {kImportFiftyHeader},
    .goodsTotals = {},
    .containerTotals = {},
};
constexpr FormTable kExportFifty{
    .sheets = 3,
    .pageRows = 53,
    .firstSheetGoods = 3,
    .firstGoodsRow = 24,
    .firstGoodsStep = 2,
    .firstTaxRow = 33,
    .firstTaxStep = 1,
    .firstContainerRow = 41,
    .goodsPerPage = 7,
    .goodsRow = 10,
    .goodsStep = 2,
    .taxRow = 27,
    .taxStep = 1,
    .totalRow = 0,
    .containersPerPage = 7,
    .containerRow = 37,
    .countsContainerPages = false,
    .hasList = false,
    .breakColumn = "AI",
    .goodsFirstHeader = {kExportFiftyHeader, kExportFiftyFirstPage},
    .goodsLaterHeader = {kExportFiftyHeader},
    .containerFirstHeader = {kExportFiftyHeader, kExportFiftyFirstPage},
    .containerLaterHeader = {kExportFiftyHeader},
    .goodsTotals = kExportFiftyGoodsTotals,
    .containerTotals = {},
};
constexpr FormTable kImportSixty{
    .sheets = 5,
    .pageRows = 52,
    .firstSheetGoods = 1,
    .firstGoodsRow = 24,
    .firstGoodsStep = 1,
    .firstTaxRow = 28,
    .firstTaxStep = 1,
    .firstContainerRow = 36,
    .goodsPerPage = 3,
    .goodsRow = 10,
    .goodsStep = 10,
    .taxRow = 13,
    .taxStep = 10,
    .totalRow = 17,
    .containersPerPage = 4,
    .containerRow = 40,
    .countsContainerPages = true,
    .hasList = true,
    .breakColumn = "AH",
    .goodsFirstHeader = {kImportSixtyGoodsHeader, kImportSixtyGoodsFirstPage},
    .goodsLaterHeader = {kImportSixtyGoodsHeader},
    .containerFirstHeader = {kImportSixtyContainerFirstHeader},
    .containerLaterHeader = {kImportSixtyContainerLaterHeader},
    .goodsTotals = {},
    .containerTotals = kImportSixtyContainerTotals,
};
constexpr FormTable kExportSixty{
    .sheets = 5,
    .pageRows = 53,
    .firstSheetGoods = 3,
    .firstGoodsRow = 24,
    .firstGoodsStep = 2,
    .firstTaxRow = 33,
    .firstTaxStep = 1,
    .firstContainerRow = 41,
    .goodsPerPage = 7,
    .goodsRow = 11,
    .goodsStep = 2,
    .taxRow = 28,
    .taxStep = 1,
    .totalRow = 0,
    .containersPerPage = 7,
    .containerRow = 38,
    // From five containers on, as the import form counts them.
    .countsContainerPages = true,
    .hasList = true,
    .breakColumn = "AI",
    // Page 1 is headed by whichever pass prints it.
    .goodsFirstHeader = {kExportSixtyHeader, kExportSixtyFirstPage},
    .goodsLaterHeader = {kExportSixtyHeader},
    .containerFirstHeader = {kExportSixtyHeader, kExportSixtyFirstPage},
    .containerLaterHeader = {kExportSixtyHeader},
    .goodsTotals = kExportSixtyGoodsTotals,
    .containerTotals = kExportSixtyContainerTotals,
};

const FormTable &table(Form form)
{
    switch (form) {
    case Form::ImportFifty:
        return kImportFifty;
    case Form::ExportFifty:
        return kExportFifty;
    case Form::ImportSixty:
        return kImportSixty;
    case Form::ExportSixty:
        break;
    }
    return kExportSixty;
}

qint32 pagesFor(qint32 items, qint32 perPage)
{
    return items / perPage + (items % perPage != 0 ? 1 : 0);
}

// Later writes of a cell replace earlier ones, as on the sheet.
void addHeaderCells(QList<HeaderCell> &cells, std::span<const HeaderSlot> onPage, qint32 base);

void addHeaderCells(QList<HeaderCell> &cells, const Heading &heading, qint32 base)
{
    addHeaderCells(cells, heading.items, base);
    addHeaderCells(cells, heading.replaced, base);
}

void addHeaderCells(QList<HeaderCell> &cells, std::span<const HeaderSlot> onPage, qint32 base)
{
    for (const HeaderSlot &item : onPage) {
        HeaderCell cell{{QLatin1StringView(item.column), base + item.row}, item.value};
        const auto same = std::find_if(cells.begin(), cells.end(),
                                       [&](const HeaderCell &held) { return held.cell == cell.cell; });
        if (same != cells.end()) {
            *same = cell;
        } else {
            cells.append(cell);
        }
    }
}

void addTotals(QList<PageTotal> &totals, std::span<const TotalSlot> onPage, bool containers, qint32 items,
               qint32 perPage, qint32 pageRows)
{
    if (onPage.empty()) {
        return;
    }
    const qint32 pages = pagesFor(items, perPage);
    for (qint32 page = 1; page <= pages; ++page) {
        const qint32 base = pageRows * (page - 1);
        PageTotal total;
        total.page = page;
        total.containers = containers;
        total.first = perPage * (page - 1);
        total.count = std::min(perPage, items - total.first);
        for (const TotalSlot &item : onPage) {
            total.cells.append({{QLatin1StringView(item.column), base + item.row}, item.sum});
        }
        totals.append(total);
    }
}

Cell columnA(qint32 row)
{
    return {QStringLiteral("A"), row};
}

} // namespace

qint32 sheetCount(Form form)
{
    return table(form).sheets;
}

qint32 annexPageRows(Form form)
{
    return table(form).pageRows;
}

qint32 annexCount(Form form, qint32 goodsLines, qint32 containers)
{
    const FormTable &t = table(form);
    const qint32 goodsPages = goodsLines > t.firstSheetGoods ? pagesFor(goodsLines, t.goodsPerPage) : 0;
    if (t.countsContainerPages && containers >= kContainersOffFirstSheet) {
        return std::max(goodsPages, pagesFor(containers, t.containersPerPage));
    }
    return goodsPages;
}

Arrangement arrange(Form form, qint32 goodsLines, qint32 containers)
{
    const FormTable &t = table(form);
    const qint32 n = std::max(goodsLines, 0);
    const qint32 c = std::max(containers, 0);

    Arrangement a;
    a.annexCount = annexCount(form, n, c);
    a.goodsOnAnnex = n > t.firstSheetGoods;
    a.containersOnAnnex = c >= kContainersOffFirstSheet;
    const qint32 goodsPages = a.goodsOnAnnex ? pagesFor(n, t.goodsPerPage) : 0;
    const qint32 containerPages = a.containersOnAnnex ? pagesFor(c, t.containersPerPage) : 0;
    a.annexPages = std::max(goodsPages, containerPages);
    a.listPages = t.hasList && a.containersOnAnnex ? pagesFor(c, kListPerPage) : 0;

    a.goods.reserve(n);
    for (qint32 k = 0; k < n; ++k) {
        GoodsPlace place;
        place.line = k + 1;
        if (a.goodsOnAnnex) {
            const qint32 slot = k % t.goodsPerPage;
            place.page = k / t.goodsPerPage + 1;
            const qint32 base = t.pageRows * (place.page - 1);
            place.row = base + t.goodsRow + t.goodsStep * slot;
            place.taxRow = base + t.taxRow + t.taxStep * slot;
            place.totalRow = t.totalRow > 0 ? base + t.totalRow + t.goodsStep * slot : 0;
        } else {
            place.row = t.firstGoodsRow + t.firstGoodsStep * k;
            place.taxRow = t.firstTaxRow + t.firstTaxStep * k;
        }
        a.goods.append(place);
    }

    a.containers.reserve(c);
    for (qint32 k = 0; k < c; ++k) {
        ContainerPlace place;
        place.number = k + 1;
        if (a.containersOnAnnex) {
            place.annexPage = k / t.containersPerPage + 1;
            place.annexRow = t.pageRows * (place.annexPage - 1) + t.containerRow + k % t.containersPerPage;
            if (t.hasList) {
                place.listPage = k / kListPerPage + 1;
                place.listRow = kListPageRows * (place.listPage - 1) + kListRow + k % kListPerPage;
            }
        } else {
            place.firstSheetRow = t.firstContainerRow + k;
        }
        a.containers.append(place);
    }

    const QString annexRows = QStringLiteral("1:") + QString::number(t.pageRows);
    for (qint32 page = 2; page <= a.annexPages; ++page) {
        a.copies.append(
            {kBlankAnnexPage, annexRows, kAnnexSheet, columnA(t.pageRows * (page - 1) + 1), page});
    }
    const QString listRows = QStringLiteral("1:") + QString::number(kListPageRows);
    for (qint32 page = 2; page <= a.listPages; ++page) {
        a.copies.append(
            {kBlankListPage, listRows, kListSheet, columnA(kListPageRows * (page - 1) + 1), page});
    }

    // Page 1 is headed by each pass that uses it; a later page by the pass that made it.
    for (qint32 page = 1; page <= a.annexPages; ++page) {
        PageHeader header{kAnnexSheet, page, {}};
        const qint32 base = t.pageRows * (page - 1);
        if (page == 1) {
            if (a.goodsOnAnnex) {
                addHeaderCells(header.cells, t.goodsFirstHeader, base);
            }
            if (a.containersOnAnnex) {
                addHeaderCells(header.cells, t.containerFirstHeader, base);
            }
        } else {
            addHeaderCells(header.cells, page <= goodsPages ? t.goodsLaterHeader : t.containerLaterHeader,
                           base);
        }
        a.headers.append(header);
    }
    for (qint32 page = 1; page <= a.listPages; ++page) {
        PageHeader header{kListSheet, page, {}};
        addHeaderCells(header.cells, kListHeader, kListPageRows * (page - 1));
        a.headers.append(header);
    }

    if (a.goodsOnAnnex) {
        addTotals(a.totals, t.goodsTotals, false, n, t.goodsPerPage, t.pageRows);
    }
    if (a.containersOnAnnex) {
        addTotals(a.totals, t.containerTotals, true, c, t.containersPerPage, t.pageRows);
    }

    if (!a.goodsOnAnnex && !a.containersOnAnnex) {
        a.hiddenSheets.append(kAnnexSheet);
    }
    a.hiddenSheets.append(kBlankAnnexPage);
    if (t.hasList) {
        if (!a.containersOnAnnex) {
            a.hiddenSheets.append(kListSheet);
        }
        a.hiddenSheets.append(kBlankListPage);
    }

    // A break before every annex page after the first, so that the printed pages follow them,
    // and the one vertical break right of the page.
    if (a.annexPages > 1) {
        for (qint32 page = 2; page <= a.annexPages; ++page) {
            a.breaks.append({kAnnexSheet, true, columnA(t.pageRows * (page - 1) + 1)});
        }
        a.breaks.append({kAnnexSheet, false, {QLatin1StringView(t.breakColumn), t.pageRows + 1}});
    }
    return a;
}

} // namespace AnnexLayout
