#include "OfficialFormSteps.h"

#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"
#include "platform/data/Recordset.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookPageBreaks.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <array>

namespace OfficialFormSteps {

namespace {

RecordsetPtr openOrThrow(const QString &sql, const QVariantList &params, const QString &source)
{
    RecordsetPtr rs = OpenRs(sql, params);
    if (!rs) {
        // Already told where it failed; the print ends here.
        throw Error(ErrorNumber::ObjectClosed, source, QStringLiteral("Object was closed."));
    }
    return rs;
}

void readContainerRows(Recordset &rs, std::vector<Container> &containers)
{
    const int fields = rs.fieldCount();
    const auto at = [&rs, fields](int index) { return index < fields ? rs.value(index) : QVariant(); };
    containers.reserve(size_t(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) {
        containers.push_back({at(0), at(1), at(2), at(3), at(4), at(5)});
    }
}

} // namespace

qint64 wholeBill(const QVariant &DVan_DonID)
{
    bool numeric = false;
    const qint64 bill = DVan_DonID.isNull() ? 0 : DVan_DonID.toString().trimmed().toLongLong(&numeric);
    return numeric ? bill : 0;
}

bool readExportGoods(const QString &sql, const QVariant &key, std::vector<ExportGoodsLine> &lines)
{
    const RecordsetPtr rs = OpenRs(sql, {key});
    if (!rs) {
        return false;
    }
    const auto index = [&rs](const char *field) { return rs->fieldIndex(QLatin1String(field)); };
    const std::array<int, 9> at{index("MA_NPL_SP"), index("TEN_HANG"), index("MA_HTS"),
                                index("LUONG_HTS"), index("DVT_HTS"),  index("MA_HANGKB"),
                                index("DGIA_KB"),   index("NUOC_XX"),  index("MA_DVT")};
    lines.reserve(size_t(rs->recordCount()));
    for (; !rs->eof(); rs->moveNext()) {
        ExportGoodsLine line;
        line.tax = FormTexts::readTaxLine(*rs);
        line.MA_NPL_SP = rs->value(at[0]);
        line.TEN_HANG = rs->value(at[1]);
        line.MA_HTS = rs->value(at[2]);
        line.LUONG_HTS = rs->value(at[3]);
        line.DVT_HTS = rs->value(at[4]);
        line.MA_HANGKB = rs->value(at[5]);
        line.DGIA_KB = rs->value(at[6]);
        line.NUOC_XX = rs->value(at[7]);
        line.MA_DVT = rs->value(at[8]);
        lines.push_back(std::move(line));
    }
    return true;
}

std::vector<ImportGoodsLine> readImportGoods(const QString &sql, qint64 key, const QString &source)
{
    RecordsetPtr rs = openOrThrow(sql, {key}, source);
    const bool preference = rs->fieldIndex(QStringLiteral("CHE_DO_UU_DAI")) >= 0;
    std::vector<ImportGoodsLine> lines;
    lines.reserve(rs->recordCount());
    for (; !rs->eof(); rs->moveNext()) {
        ImportGoodsLine line;
        line.MA_NPL_SP = rs->value(QStringLiteral("MA_NPL_SP"));
        line.TEN_HANG = rs->value(QStringLiteral("TEN_HANG"));
        line.MA_HANGKB = rs->value(QStringLiteral("MA_HANGKB"));
        line.DGIA_KB = rs->value(QStringLiteral("DGIA_KB"));
        line.NUOC_XX = rs->value(QStringLiteral("NUOC_XX"));
        if (preference) {
            line.CHE_DO_UU_DAI = rs->value(QStringLiteral("CHE_DO_UU_DAI"));
        }
        line.MA_DVT = rs->value(QStringLiteral("MA_DVT"));
        line.taxes = FormTexts::readTaxLine(*rs);
        lines.push_back(std::move(line));
    }
    return lines;
}

bool readContainers(const QString &sql, qint64 bill, std::vector<Container> &containers)
{
    const RecordsetPtr rs = OpenRs(sql, {bill});
    if (!rs) {
        return false;
    }
    readContainerRows(*rs, containers);
    return true;
}

std::vector<Container> readContainersOrThrow(const QString &sql, qint64 bill, const QString &source)
{
    RecordsetPtr rs = openOrThrow(sql, {bill}, source);
    std::vector<Container> containers;
    readContainerRows(*rs, containers);
    return containers;
}

QString description(const QString &programCode, const ExportGoodsLine &line)
{
    return FormTexts::goodsDescriptionHts(programCode, line.MA_NPL_SP, line.TEN_HANG, line.MA_HTS);
}

QString quantity(const QString &programCode, const ExportGoodsLine &line)
{
    return FormTexts::quantityText(programCode, line.MA_NPL_SP, line.tax.LUONG, line.LUONG_HTS);
}

QString unit(const QString &programCode, const ExportGoodsLine &line, FormTexts::CatalogueNames &names)
{
    using FormTexts::Catalogue;
    return FormTexts::unitText(programCode, line.MA_NPL_SP, names.stored(Catalogue::Units, line.MA_DVT),
                               line.DVT_HTS, names.stored(Catalogue::Units, line.DVT_HTS));
}

void writeExportLine(WorkbookSheet &sheet, const ExportGoodsLine &line, const AnnexLayout::GoodsPlace &place,
                     const ExportLineColumns &columns, const FormTexts::ExportTaxRow &tax,
                     const QString &programCode, FormTexts::CatalogueNames &names)
{
    using FormTexts::number;
    const qint32 r = place.row;
    put(sheet, "B", r, place.line);
    put(sheet, "C", r, description(programCode, line));
    put(sheet, columns.code, r, FormTexts::plain(line.MA_HANGKB));
    put(sheet, columns.country, r, names.name(FormTexts::Catalogue::Countries, line.NUOC_XX));
    put(sheet, columns.quantity, r, quantity(programCode, line));
    put(sheet, columns.unit, r, unit(programCode, line, names));
    put(sheet, columns.price, r, number(line.DGIA_KB, columns.valueDecimals));
    put(sheet, columns.value, r, number(line.tax.TRIGIA_KB, columns.valueDecimals));
    const qint32 t = place.taxRow;
    if (tax.duty) {
        put(sheet, "B", t, place.line);
        put(sheet, "C", t, tax.taxable);
        put(sheet, columns.dutyRate, t, tax.dutyRate);
        put(sheet, columns.dutyAmount, t, tax.dutyAmount);
    }
    if (tax.other) {
        put(sheet, columns.otherBase, t, tax.otherBase);
        put(sheet, columns.otherRate, t, tax.otherRate);
        put(sheet, columns.otherAmount, t, tax.otherAmount);
    }
}

void writeImportLine(WorkbookSheet &sheet, const ImportGoodsLine &line, const AnnexLayout::GoodsPlace &place,
                     const ImportLineColumns &columns, const QList<FormTexts::TaxRow> &taxRows,
                     const QString &programCode, FormTexts::CatalogueNames &names)
{
    using FormTexts::asReturned;
    using FormTexts::Catalogue;
    using FormTexts::number;
    const qint32 r = place.row;
    put(sheet, "B", r, place.line);
    put(sheet, "C", r, FormTexts::goodsDescription(programCode, line.MA_NPL_SP, line.TEN_HANG));
    put(sheet, columns.code, r, FormTexts::plain(line.MA_HANGKB));
    put(sheet, columns.country, r, asReturned(names.stored(Catalogue::Countries, line.NUOC_XX)));
    if (columns.preference) {
        put(sheet, columns.preference, r,
            asReturned(names.stored(Catalogue::PreferenceRegimes, line.CHE_DO_UU_DAI)));
    }
    put(sheet, columns.quantity, r, number(line.taxes.LUONG));
    put(sheet, columns.unit, r, asReturned(names.stored(Catalogue::Units, line.MA_DVT)));
    put(sheet, columns.price, r, number(line.DGIA_KB, columns.valueDecimals));
    put(sheet, columns.value, r, number(line.taxes.TRIGIA_KB, columns.valueDecimals));
    for (const FormTexts::TaxRow &row : taxRows) {
        put(sheet, columns.taxBase, place.taxRow + row.slot, row.base);
        put(sheet, columns.taxRate, place.taxRow + row.slot, row.rate);
        put(sheet, columns.taxAmount, place.taxRow + row.slot, row.amount);
    }
    if (columns.total) {
        put(sheet, columns.total, place.totalRow, FormTexts::lineTaxTotal(line.taxes));
    }
}

void writeExportContainers(WorkbookSheet &sheet, const AnnexLayout::Arrangement &layout,
                           const std::vector<Container> &containers,
                           qint32 AnnexLayout::ContainerPlace::*rowOf, const ExportContainerColumns &columns)
{
    for (size_t k = 0; k < containers.size(); ++k) {
        const Container &c = containers[k];
        const AnnexLayout::ContainerPlace &place = layout.containers.at(qsizetype(k));
        const qint32 r = place.*rowOf;
        put(sheet, "B", r, place.number);
        put(sheet, "C", r, FormTexts::containerSealText(c.Container_No, c.Seal_No));
        if (columns.packages) {
            put(sheet, columns.packages, r, FormTexts::plain(c.LUONG));
            put(sheet, columns.weights, r, FormTexts::containerWeightText(c.TR_LUONG, c.TR_LUONG_NET, false));
            put(sheet, columns.packedAt, r, FormTexts::text(c.DIA_DIEM_DONG_HANG));
        }
    }
}

void put(WorkbookSheet &sheet, const QString &address, const QVariant &value)
{
    sheet.Range(address).setValue(value);
}

void put(WorkbookSheet &sheet, const char *column, qint32 row, const QVariant &value)
{
    put(sheet, QLatin1String(column) + QString::number(row), value);
}

void finishSheets(const AnnexLayout::Arrangement &layout, const SheetAt &sheet, bool fiftyPages)
{
    const bool blankPageLeft = fiftyPages && layout.goodsOnAnnex && !layout.containersOnAnnex;
    for (const qint32 hidden : layout.hiddenSheets) {
        if (!(blankPageLeft && hidden == AnnexLayout::kBlankAnnexPage)) {
            sheet(hidden).setVisible(false);
        }
    }
    if (!fiftyPages) {
        sheet(AnnexLayout::kFirstSheet).Activate();
    }
}

void pastePages(const AnnexLayout::Arrangement &layout, const SheetAt &sheet, WorkbookApplication *excel)
{
    for (const AnnexLayout::PageCopy &copy : layout.copies) {
        WorkbookSheet &from = sheet(copy.fromSheet);
        WorkbookSheet &to = sheet(copy.toSheet);
        from.Activate();
        from.Rows(copy.rows).Copy();
        to.Activate();
        to.Range(copy.at.address()).PasteSpecial(xl::PasteAll);
        if (excel) {
            excel->setCutCopyMode(false);
        }
    }
}

void addBreaks(const AnnexLayout::Arrangement &layout, const SheetAt &sheet)
{
    for (const AnnexLayout::PageBreak &pageBreak : layout.breaks) {
        WorkbookSheet &on = sheet(pageBreak.sheet);
        WorkbookPageBreaks breaks = pageBreak.horizontal ? on.HPageBreaks() : on.VPageBreaks();
        breaks.Add(on.Range(pageBreak.before.address()));
    }
}

QVariant headerValue(AnnexLayout::HeaderValue value, qint32 page, const HeaderPlaces &places,
                     const Recordset &declaration, const QDate &today)
{
    using V = AnnexLayout::HeaderValue;
    const auto column = [&declaration](const char *name) { return declaration.value(QLatin1String(name)); };
    switch (value) {
    case V::CurrentOffice:
        return places.currentOffice;
    case V::Office:
        return places.office;
    case V::EntryOffice:
        return places.entryOffice;
    case V::BorderGate:
        return places.borderGate;
    case V::PageNumber:
        return page;
    case V::RegisteredAt:
        return FormTexts::dateTime(column("NGAY_DK"));
    case V::DeclarationNumber:
        return column("SOTK");
    case V::TypeCode:
        return column("MA_LH");
    case V::TypeCodeUnicode:
        return FormTexts::text(column("MA_LH"));
    case V::PrintDate:
        return FormTexts::dateLine(today);
    case V::EnterpriseName:
        return FormTexts::text(Global::state().Key_TenDNCurr);
    case V::EnterpriseCode:
        return Global::state().Key_MADNCurr;
    }
    return {};
}

void writeHeaders(const AnnexLayout::Arrangement &layout, const SheetAt &sheet,
                  const std::function<QVariant(AnnexLayout::HeaderValue, qint32)> &value, qint32 onlySheet)
{
    for (const AnnexLayout::PageHeader &header : layout.headers) {
        if (onlySheet != 0 && header.sheet != onlySheet) {
            continue;
        }
        WorkbookSheet &target = sheet(header.sheet);
        for (const AnnexLayout::HeaderCell &cell : header.cells) {
            put(target, cell.cell.address(), value(cell.value, header.page));
        }
    }
}

} // namespace OfficialFormSteps
