#pragma once

#include "AnnexLayout.h"
#include "FormTexts.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class Recordset;
class WorkbookApplication;
class WorkbookSheet;

/// The steps the layout-50 and layout-60 forms share: reading the goods lines and containers,
/// typing cells, and laying out the annex pages an AnnexLayout arrangement describes.
namespace OfficialFormSteps {

/// What an import form's filling reads besides the declaration row.
struct Inputs
{
    /// The printer's program code: "SXXK", "GC", "CX" and "CT" print a line's code before its
    /// description; "CT" adds the delivery contract.
    QString programCode;
    /// The day the date lines show.
    QDate today;
};

/// A goods line of an export form.
struct ExportGoodsLine
{
    FormTexts::TaxLine tax;
    QVariant MA_NPL_SP, TEN_HANG, MA_HTS, LUONG_HTS, DVT_HTS, MA_HANGKB, DGIA_KB, NUOC_XX, MA_DVT;
};

/// A goods line of an import form; CHE_DO_UU_DAI stays null where the statement does not read it.
struct ImportGoodsLine
{
    QVariant MA_NPL_SP, TEN_HANG, MA_HANGKB, DGIA_KB;
    QVariant NUOC_XX, CHE_DO_UU_DAI, MA_DVT;
    FormTexts::TaxLine taxes;
};

/// A container of the bill of lading; the columns a statement does not read stay null.
struct Container
{
    QVariant Container_No, Seal_No, LUONG, TR_LUONG, TR_LUONG_NET, DIA_DIEM_DONG_HANG;
};

/// The bill an export form reads its containers from: a bill that is not a whole number is no
/// bill (0), which has no containers.
qint64 wholeBill(const QVariant &DVan_DonID);

/// The export goods lines sql (one bound key) returns; false when the statement failed (told).
bool readExportGoods(const QString &sql, const QVariant &key, std::vector<ExportGoodsLine> &lines);
/// The import goods lines sql (one bound key) returns; raises Error from source when the
/// statement failed (told).
std::vector<ImportGoodsLine> readImportGoods(const QString &sql, qint64 key, const QString &source);
/// The containers sql (one bound bill, columns in Container's order) returns; false when the
/// statement failed (told).
bool readContainers(const QString &sql, qint64 bill, std::vector<Container> &containers);
/// As readContainers, raising Error from source when the statement failed.
std::vector<Container> readContainersOrThrow(const QString &sql, qint64 bill, const QString &source);

/// An export goods line's description, quantity and unit texts by program code: a code that
/// lists the HTS columns shows them.
QString description(const QString &programCode, const ExportGoodsLine &line);
QString quantity(const QString &programCode, const ExportGoodsLine &line);
QString unit(const QString &programCode, const ExportGoodsLine &line, FormTexts::CatalogueNames &names);

/// Where an export form puts a goods line on one of its sheets: the line number in B of both
/// rows, the description in C and the taxable value in C of the tax row; the rest by form and sheet.
struct ExportLineColumns
{
    const char *code, *country, *quantity, *unit, *price, *value;
    std::optional<int> valueDecimals;
    const char *dutyRate, *dutyAmount, *otherBase, *otherRate, *otherAmount;
};
/// Writes one export goods line and its tax row (each tax part only when the row has it).
void writeExportLine(WorkbookSheet &sheet, const ExportGoodsLine &line, const AnnexLayout::GoodsPlace &place,
                     const ExportLineColumns &columns, const FormTexts::ExportTaxRow &tax,
                     const QString &programCode, FormTexts::CatalogueNames &names);

/// Where an import form puts a goods line on one of its sheets: the line number in B, the
/// description in C; preference and total are null where the form or sheet has none.
struct ImportLineColumns
{
    const char *code, *country, *preference, *quantity, *unit, *price, *value;
    std::optional<int> valueDecimals;
    const char *taxBase, *taxRate, *taxAmount, *total;
};
/// Writes one import goods line with its tax rows (and its tax total where the sheet has one).
void writeImportLine(WorkbookSheet &sheet, const ImportGoodsLine &line, const AnnexLayout::GoodsPlace &place,
                     const ImportLineColumns &columns, const QList<FormTexts::TaxRow> &taxRows,
                     const QString &programCode, FormTexts::CatalogueNames &names);

/// Where an export form puts a container's packages, weights and place of packing (null where
/// the form shows only the number and the container and seal).
struct ExportContainerColumns
{
    const char *packages, *weights, *packedAt;
};
/// Writes the containers of the arrangement on the sheet, each on the row rowOf gives.
void writeExportContainers(WorkbookSheet &sheet, const AnnexLayout::Arrangement &layout,
                           const std::vector<Container> &containers,
                           qint32 AnnexLayout::ContainerPlace::*rowOf, const ExportContainerColumns &columns);

/// Types value into one cell of the sheet.
void put(WorkbookSheet &sheet, const QString &address, const QVariant &value);
void put(WorkbookSheet &sheet, const char *column, qint32 row, const QVariant &value);

/// A form's sheet by position, from 1.
using SheetAt = std::function<WorkbookSheet &(qint32 position)>;

/// Pastes every further page of the arrangement from its page block, each target sheet left
/// active; with excel given, the copy mode is cleared after each paste.
void pastePages(const AnnexLayout::Arrangement &layout, const SheetAt &sheet, WorkbookApplication *excel);
/// Adds the arrangement's page breaks.
void addBreaks(const AnnexLayout::Arrangement &layout, const SheetAt &sheet);

/// Hides the arrangement's sheets; with `fiftyPages` the blank page stays while only goods go on
/// the annex (the completion shows it in page-break preview before it hides it), else the first
/// sheet is activated after.
void finishSheets(const AnnexLayout::Arrangement &layout, const SheetAt &sheet, bool fiftyPages);

/// The names the page headers show where the forms differ.
struct HeaderPlaces
{
    QVariant currentOffice, office, entryOffice, borderGate;
};
/// A page header's value: the places as given, the rest from the declaration row and the day.
QVariant headerValue(AnnexLayout::HeaderValue value, qint32 page, const HeaderPlaces &places,
                     const Recordset &declaration, const QDate &today);
/// Writes the page headers of the arrangement (only those of onlySheet, unless it is 0).
void writeHeaders(const AnnexLayout::Arrangement &layout, const SheetAt &sheet,
                  const std::function<QVariant(AnnexLayout::HeaderValue, qint32)> &value,
                  qint32 onlySheet = 0);

} // namespace OfficialFormSteps
