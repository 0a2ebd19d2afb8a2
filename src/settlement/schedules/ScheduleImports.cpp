#include "ScheduleImports.h"

#include "OneListSchedule.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/ImportProgress.h"
#include "common/TableWait.h"
#include "common/core/GlobalState.h"
#include "platform/data/Connection.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/StandardMessages.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookAddress.h"
#include "platform/workbooks/WorkbookRowBlock.h"
#include "platform/workbooks/WorkbookRowReader.h"
#include "platform/workbooks/WorkbookText.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <cmath>
#include <optional>

void registerScheduleImportOwners();

namespace {

namespace Text {
const QString noFile = QStringLiteral("B¹n ch\u00ada chän file EXCEL");
const QString example = QStringLiteral("VD: A hoÆc B");
const QString noSheetBox = QStringLiteral("B¹n ch\u00ada nhËp tªn sheet chøa d÷ liÖu trong file EXCEL")
                           + QLatin1Char('\n') + QStringLiteral("VD: sheet1 hoÆc sheet2");
const QString noFirstRow = QStringLiteral("B¹n ch\u00ada nhËp hµng ®Çu chøa d÷ liÖu trong file EXCEL");
const QString firstRowNotNumber
    = QStringLiteral("B¹n ph¶i nhËp hµng ®Çu chøa d÷ liÖu trong file EXCEL ph¶i lµ sè");
const QString noSheet = QStringLiteral("Tªn sheet ®\u00adîc chän kh«ng cã trong file excel.");
const QString row = QStringLiteral(" dßng ");
const QString done = QStringLiteral("NhËp d÷ liÖu thµnh c«ng");
const QString nothingTaken = QStringLiteral("Kh«ng cã dßng nµo ®\u00adîc nhËp tõ file EXCEL.");
const QString pending = QStringLiteral("B¶ng kª cßn thay ®æi ch\u00ada ghi. B¹n h·y ghi tr\u00adíc khi nhËp "
                                       "d÷ liÖu tõ file EXCEL.");
const QString noOwner = QStringLiteral("B¶ng kª ch\u00ada më, kh«ng nhËp ®\u00adîc d÷ liÖu.");
const QString noSample = QStringLiteral("Kh«ng tån t¹i file EXCEL mÉu!");
const QString saveFailed = QStringLiteral("Ch\u00ada ghi ®\u00adîc d÷ liÖu nhËp tõ file EXCEL.");
const QString progress = QStringLiteral("§ang nhËp d÷ liÖu tõ file Excel: dßng %1 / %2");
const QString saving = QStringLiteral("§ang ghi d÷ liÖu nhËp tõ file Excel vµo b¶ng kª");
} // namespace Text

// --- The owners ------------------------------------------------------------------------------

using OwnerKey = std::pair<QString, int>;

QMap<OwnerKey, ScheduleImportOwner> &defaults()
{
    static QMap<OwnerKey, ScheduleImportOwner> owners;
    return owners;
}

QMap<OwnerKey, ScheduleImportOwner> &current()
{
    static QMap<OwnerKey, ScheduleImportOwner> owners;
    return owners;
}

// The owners of BK01-BK04 (ScheduleImportOwners.cpp), registered on first use so that the
// linker keeps them.
void ensureOwners()
{
    static bool done = false;
    if (!done) {
        done = true;
        registerScheduleImportOwners();
    }
}

OwnerKey keyOf(const QString &code, ImportList list)
{
    return {code.toUpper(), int(list)};
}

// --- The table -------------------------------------------------------------------------------

// Where a written or compared value comes from.
enum class Src {
    Number,
    Type,
    Year, // the row's declaration
    RowKey,
    RowOffice, // the matched BK01/BK02 (or catalogue) row of the row's declaration
    RowDate,   // its actual import/export date
    XNumber,
    XType,
    XYear,   // the row's export declaration (F7 BK05/BK08)
    XOffice, // its office from the matched BK02 row
    XKey,    // its key from the matched BK02 row
    BatchKey,
    BatchNumber,
    Enterprise,
    Office,
    Code,
    Quantity,
    Price,
    Report,
    Date,
    Name,
    Unit,
    SelNumber,
    SelType,
    SelYear,
    SelOffice,
    SelKey,
    SelKeyText,
    SelMaterial,
    SelXNumber,
    SelXType,
    SelXYear,
    SelXOffice,
    DutyPaid,
    VatPaid,
    ExcisePaid,
    LevyPaid, // BK09's amounts
};

// Row checks, in the order a row goes through them.
enum Check : unsigned {
    NumberYear = 1u << 0, // year and number are numbers
    XgcType = 1u << 1,    // the type code begins "XGC"
    QuantityNumber = 1u << 2,
    PriceNumber = 1u << 3,
    ChosenMaterialOnRow = 1u << 4, // the chosen raw material is on the row's declaration
    KnownDeclaration = 1u << 5,    // DTOKHAIMD of the enterprise (the office for imports)
    InBK01 = 1u << 6,
    InBK02 = 1u << 7,
    CatalogueAtOffice = 1u << 8,   // the code in SNPL at the current office
    OnChosenDeclaration = 1u << 9, // the code in SNPL and on the chosen declaration's lines
    Bk06Batch = 1u << 10,
    ProductOnChosenExport = 1u << 11,
    ReportAndDate = 1u << 12,  // BK04: report and date given, the date a date
    BatchMaterials = 1u << 13, // F7: the batch offers raw materials at all
    RowGoods = 1u << 14,       // F7: the code on the row's own declaration
    ExportInBK02 = 1u << 15,   // F7 BK05/BK08: the row's export declaration in BK02
    // BK09, in this order: the code on the chosen declaration's goods lines, the payment date a
    // date, the code in SNPL at the chosen declaration's office.
    GoodsOfChosenDeclaration = 1u << 16,
    PaidDateValid = 1u << 17,
    CatalogueAtChosenOffice = 1u << 18,
};

// What must be current in the owner before the sheet is read.
enum class Context { None, Declaration, Material, MaterialAndDeclaration, Bk06Product };

struct Rules
{
    Context context = Context::None;
    unsigned checks = 0;
    QString dupTable{};
    QList<std::pair<QString, Src>> dup{};
    // A duplicate ends the run with nothing taken instead of being skipped.
    bool dupStops = false;
    QList<std::pair<QString, Src>> fields{};
    QString className{};
    // The refusal of a duplicate that stops the run (before and after the row number), and the
    // message of a run that wrote its rows, where the schedule has its own.
    std::pair<QString, QString> dupText{};
    QString doneText{};
};

struct Entry
{
    ScheduleImportSpec spec;
    Rules rules;
};

using F = QList<std::pair<QString, Src>>;

const F bk01Dup{{QStringLiteral("MA_DV"), Src::Enterprise},
                {QStringLiteral("_DLanThanhLyID"), Src::BatchKey},
                {QStringLiteral("SOTK"), Src::Number},
                {QStringLiteral("MA_LH"), Src::Type},
                {QStringLiteral("NAMDK"), Src::Year}};

F withMaterial(F dup, Src material)
{
    dup.prepend({QStringLiteral("MA_NPL"), material});
    return dup;
}

QList<std::pair<QString, QString>> declarationBoxes(const QStringList &extra = {})
{
    QList<std::pair<QString, QString>> boxes{{ImportField::Number, QStringLiteral("ToKhai_SOTK")},
                                             {ImportField::Type, QStringLiteral("ToKhai_MaLH")},
                                             {ImportField::Year, QStringLiteral("ToKhai_NamDK")}};
    for (const QString &e : extra) {
        boxes.append({e == QStringLiteral("LUONGXGC") ? ImportField::Quantity
                      : e == QStringLiteral("DONGIA") ? ImportField::Price
                                                      : ImportField::Quantity,
                      QStringLiteral("ToKhai_") + e});
    }
    return boxes;
}

Entry declarations(const QString &code, ImportList list, Rules rules, const QStringList &extra = {})
{
    const bool x = list == ImportList::Exports;
    QString sample;
    if (code == QStringLiteral("BK05") && x) {
        sample = QStringLiteral("ImportTK_BK05Tempt.xls");
    } else if (code == QStringLiteral("BK08") && x) {
        sample = QStringLiteral("ImportTK_BK08Tempt.xls");
    } else if (code == QStringLiteral("BK06") && x) {
        sample = QStringLiteral("ImportExcelBK_TKX.xls");
    } else if (code != QStringLiteral("BK02")) {
        sample = QStringLiteral("ImportExcelBK_TKN.xls");
    }
    rules.className = QStringLiteral("clsImportExcelToTokhaifrm");
    return {{code, ImportRoute::Declarations, list, declarationBoxes(extra),
             QStringLiteral("ToKhai_TenSheet"), QStringLiteral("ToKhai_HangDau"), sample},
            std::move(rules)};
}

const F importRow{{QStringLiteral("MA_LH"), Src::Type},
                  {QStringLiteral("NamDK"), Src::Year},
                  {QStringLiteral("SOTK"), Src::Number},
                  {QStringLiteral("MA_HQ"), Src::RowOffice},
                  {QStringLiteral("_DTOKHAIMDID"), Src::RowKey}};

F bk01Row()
{
    F f = importRow;
    f << std::pair{QStringLiteral("_DLanThanhLyID"), Src::BatchKey}
      << std::pair{QStringLiteral("LAN_TL"), Src::BatchNumber}
      << std::pair{QStringLiteral("MA_DV"), Src::Enterprise};
    return f;
}

F reExportRow(bool bk05)
{
    F f{{bk05 ? QStringLiteral("MA_LHTX") : QStringLiteral("MA_LHX"), Src::Type},
        {bk05 ? QStringLiteral("NamDKTX") : QStringLiteral("NamDKX"), Src::Year},
        {bk05 ? QStringLiteral("SOTKTX") : QStringLiteral("SOTKX"), Src::Number},
        {bk05 ? QStringLiteral("MA_HQTX") : QStringLiteral("MA_HQX"), Src::RowOffice},
        {QStringLiteral("MA_LH"), Src::SelType},
        {QStringLiteral("NamDK"), Src::SelYear},
        {QStringLiteral("SOTK"), Src::SelNumber},
        {QStringLiteral("MA_HQ"), Src::SelOffice},
        {QStringLiteral("_DTOKHAIMDID"), Src::SelKey},
        {QStringLiteral("_DLanThanhLyID"), Src::BatchKey},
        {QStringLiteral("LAN_TL"), Src::BatchNumber},
        {QStringLiteral("MA_DV"), Src::Enterprise},
        {QStringLiteral("MA_NPL"), Src::SelMaterial},
        {bk05 ? QStringLiteral("LUONG_TX") : QStringLiteral("LUONG_XGC"), Src::Quantity}};
    if (bk05) {
        f.append({QStringLiteral("DGIA_KB"), Src::Price});
    }
    return f;
}

Entry materials(const QString &code, ImportList list, Rules rules, const QStringList &boxes,
                const QString &sample)
{
    const bool sp = list == ImportList::Products;
    const QString prefix = sp ? QStringLiteral("SP_") : QStringLiteral("NPL_");
    QList<std::pair<QString, QString>> b{{ImportField::Code, prefix + QStringLiteral("MANPL")}};
    for (const QString &box : boxes) {
        const QString field = box == QStringLiteral("LUONG")    ? ImportField::Quantity
                              : box == QStringLiteral("BBHUY")  ? ImportField::Report
                              : box == QStringLiteral("NGAY")   ? ImportField::Date
                              : box == QStringLiteral("TENNPL") ? ImportField::Name
                                                                : ImportField::Unit;
        b.append({field, prefix + box});
    }
    rules.className = QStringLiteral("clsImportExcelToNPLfrm");
    return {{code, ImportRoute::Materials, list, b, prefix + QStringLiteral("TenSheet"),
             prefix + QStringLiteral("HangDau"), sample},
            std::move(rules)};
}

// `declarationKey`: the schedule's table keeps the declaration's key (BK03's; BK04's and BK07's
// tables have no such column and name the declaration by number, type, year and office).
F materialRowOf(const QString &quantityField, bool declarationKey)
{
    F f{{QStringLiteral("_DLanThanhLyID"), Src::BatchKey},
        {QStringLiteral("LAN_TL"), Src::BatchNumber},
        {QStringLiteral("MA_DV"), Src::Enterprise},
        {QStringLiteral("MA_HQ"), Src::SelOffice},
        {QStringLiteral("MA_NPL"), Src::Code},
        {QStringLiteral("MA_LH"), Src::SelType},
        {QStringLiteral("NamDK"), Src::SelYear},
        {QStringLiteral("SOTK"), Src::SelNumber}};
    if (declarationKey) {
        f.append({QStringLiteral("_DToKhaiMDID"), Src::SelKey});
    }
    f.append({quantityField, Src::Quantity});
    return f;
}

const F catalogueRow{{QStringLiteral("Ma_NPL"), Src::Code},
                     {QStringLiteral("Ten_NPL"), Src::Name},
                     {QStringLiteral("Ten_DVT"), Src::Unit}};

F selDeclarationDup(const QString &codeColumn = QStringLiteral("MA_NPL"))
{
    return {{QStringLiteral("MA_DV"), Src::Enterprise},
            {QStringLiteral("_DLanThanhLyID"), Src::BatchKey},
            {codeColumn, Src::Code},
            {QStringLiteral("SOTK"), Src::SelNumber},
            {QStringLiteral("MA_LH"), Src::SelType},
            {QStringLiteral("NAMDK"), Src::SelYear}};
}

Entry second(const QString &code, Rules rules, const QStringList &extra, const QString &sample)
{
    const bool bk05 = code == QStringLiteral("BK05") || code == QStringLiteral("BK08");
    const QString p = bk05 ? QStringLiteral("BK05_") : QStringLiteral("BK03_");
    QList<std::pair<QString, QString>> b{{ImportField::Code, p + QStringLiteral("MANPL")},
                                         {ImportField::Type, p + QStringLiteral("MA_LH")},
                                         {ImportField::Year, p + QStringLiteral("NAMDK")},
                                         {ImportField::Number, p + QStringLiteral("SOTK")},
                                         {ImportField::Quantity, p + QStringLiteral("LUONG")}};
    for (const QString &e : extra) {
        const QString field = e == QStringLiteral("BBHuy")     ? ImportField::Report
                              : e == QStringLiteral("NgayHuy") ? ImportField::Date
                              : e == QStringLiteral("MA_LHTX") ? ImportField::ExportType
                              : e == QStringLiteral("NAMDKTX") ? ImportField::ExportYear
                                                               : ImportField::ExportNumber;
        b.append({field, p + e});
    }
    rules.className
        = bk05 ? QStringLiteral("clsImportExcelToBK05frm") : QStringLiteral("clsImportExcelToBK03frm");
    return {{code, ImportRoute::Second, bk05 ? ImportList::Exports : ImportList::Materials, b,
             p + QStringLiteral("TenSheet"), p + QStringLiteral("HangDau"), sample},
            std::move(rules)};
}

F secondRow(const QString &quantityField, bool declarationKey)
{
    F f{{QStringLiteral("_DLanThanhLyID"), Src::BatchKey},
        {QStringLiteral("LAN_TL"), Src::BatchNumber},
        {QStringLiteral("MA_DV"), Src::Enterprise},
        {QStringLiteral("MA_HQ"), Src::RowOffice},
        {QStringLiteral("MA_NPL"), Src::Code},
        {QStringLiteral("MA_LH"), Src::Type},
        {QStringLiteral("NAMDK"), Src::Year},
        {QStringLiteral("SOTK"), Src::Number}};
    if (declarationKey) {
        f.append({QStringLiteral("_DToKhaiMDID"), Src::RowKey});
    }
    f.append({quantityField, Src::Quantity});
    return f;
}

const F secondDup{{QStringLiteral("LAN_TL"), Src::BatchNumber}, {QStringLiteral("MA_DV"), Src::Enterprise},
                  {QStringLiteral("MA_NPL"), Src::Code},        {QStringLiteral("SOTK"), Src::Number},
                  {QStringLiteral("MA_LH"), Src::Type},         {QStringLiteral("NAMDK"), Src::Year}};

F reExportSecondRow(bool bk05)
{
    // The rows' key is the re-export declaration's, as the picker's rows carry it.
    F f{{QStringLiteral("_DTOKHAIMDID"), Src::XKey},
        {QStringLiteral("MA_LH"), Src::Type},
        {QStringLiteral("NamDK"), Src::Year},
        {QStringLiteral("SOTK"), Src::Number},
        {QStringLiteral("MA_HQ"), Src::RowOffice},
        {bk05 ? QStringLiteral("MA_LHTX") : QStringLiteral("MA_LHX"), Src::XType},
        {bk05 ? QStringLiteral("NamDKTX") : QStringLiteral("NamDKX"), Src::XYear},
        {bk05 ? QStringLiteral("SOTKTX") : QStringLiteral("SOTKX"), Src::XNumber},
        {bk05 ? QStringLiteral("MA_HQTX") : QStringLiteral("MA_HQX"), Src::XOffice},
        {QStringLiteral("MA_NPL"), Src::Code},
        {QStringLiteral("_DLanThanhLyID"), Src::BatchKey},
        {QStringLiteral("LAN_TL"), Src::BatchNumber},
        {QStringLiteral("MA_DV"), Src::Enterprise},
        {bk05 ? QStringLiteral("LUONG_TX") : QStringLiteral("LUONG_XGC"), Src::Quantity}};
    return f;
}

F reExportSecondDup(bool bk05)
{
    return {{QStringLiteral("LAN_TL"), Src::BatchNumber},
            {QStringLiteral("MA_DV"), Src::Enterprise},
            {bk05 ? QStringLiteral("SOTKTX") : QStringLiteral("SOTKX"), Src::XNumber},
            {bk05 ? QStringLiteral("NAMDKTX") : QStringLiteral("NAMDKX"), Src::XYear},
            {bk05 ? QStringLiteral("MA_LHTX") : QStringLiteral("MA_LHX"), Src::XType},
            {QStringLiteral("MA_NPL"), Src::Code},
            {QStringLiteral("SOTK"), Src::Number},
            {QStringLiteral("MA_LH"), Src::Type},
            {QStringLiteral("NAMDK"), Src::Year}};
}

Entry paidTaxes()
{
    const QString code = QStringLiteral("BK09");
    // "NPL_VATBk09" and "NPL_TTDBBk09" are spelled so in section "INHANG"; the order is that of
    // the boxes' check.
    const QList<std::pair<QString, QString>> boxes{{ImportField::Code, QStringLiteral("NPL_MANPL")},
                                                   {ImportField::DutyPaid, QStringLiteral("NPL_NK")},
                                                   {ImportField::VatPaid, QStringLiteral("NPL_VATBk09")},
                                                   {ImportField::ExcisePaid, QStringLiteral("NPL_TTDBBk09")},
                                                   {ImportField::LevyPaid, QStringLiteral("NPL_CLGIA")},
                                                   {ImportField::Date, QStringLiteral("NPL_NGAYNT")}};
    Rules rules{.context = Context::Declaration,
                .checks = GoodsOfChosenDeclaration | PaidDateValid | CatalogueAtChosenOffice,
                .dupTable = QStringLiteral("DCHITIETNT"),
                .dup = {{QStringLiteral("LAN_TL"), Src::BatchNumber},
                        {QStringLiteral("MA_DV"), Src::Enterprise},
                        {QStringLiteral("MA_NPL"), Src::Code},
                        {QStringLiteral("NGAY_NT"), Src::Date},
                        {QStringLiteral("SOTK"), Src::SelNumber},
                        {QStringLiteral("MA_LH"), Src::SelType},
                        {QStringLiteral("NAMDK"), Src::SelYear}},
                .dupStops = true,
                .fields = {{QStringLiteral("_DLanThanhLyID"), Src::BatchKey},
                           {QStringLiteral("LAN_TL"), Src::BatchNumber},
                           {QStringLiteral("MA_DV"), Src::Enterprise},
                           {QStringLiteral("SOTK"), Src::SelNumber},
                           {QStringLiteral("MA_LH"), Src::SelType},
                           {QStringLiteral("NAMDK"), Src::SelYear},
                           {QStringLiteral("MA_HQ"), Src::SelOffice},
                           {QStringLiteral("NOP_NK"), Src::DutyPaid},
                           {QStringLiteral("NOP_TTDB"), Src::ExcisePaid},
                           {QStringLiteral("NOP_VAT"), Src::VatPaid},
                           {QStringLiteral("NOP_CLGIA"), Src::LevyPaid},
                           {QStringLiteral("NGAY_NT"), Src::Date},
                           {QStringLiteral("MA_NPL"), Src::Code}},
                .className = QStringLiteral("clsImportExcelToBK09frm"),
                .dupText = {QStringLiteral("Dßng "), QStringLiteral(" ®· tån t¹i trong b¶ng kª BK09 ")},
                .doneText = QStringLiteral("§· import d÷ liÖu xong")};
    return {{code, ImportRoute::PaidTaxes, ImportList::Materials, boxes, QStringLiteral("NPL_TenSheet"),
             QStringLiteral("NPL_HangDau"), QStringLiteral("ImportNPL_BK09Tempt.xls")},
            std::move(rules)};
}

// F6, declaration rows.
QList<Entry> declarationEntries()
{
    const QString bk01 = QStringLiteral("BK01");
    const unsigned decl = NumberYear | KnownDeclaration;
    QList<Entry> e;
    e << declarations(
        bk01, ImportList::Imports,
        {.checks = decl, .dupTable = QStringLiteral("DDSTKNFIFO"), .dup = bk01Dup, .fields = bk01Row()});
    {
        F dup = bk01Dup;
        dup[2].first = QStringLiteral("SOTKX");
        dup[3].first = QStringLiteral("MA_LHX");
        dup[4].first = QStringLiteral("NAMDKX");
        e << declarations(QStringLiteral("BK02"), ImportList::Exports,
                          {.checks = decl,
                           .dupTable = QStringLiteral("DDSTKXFIFO"),
                           .dup = dup,
                           .fields = {{QStringLiteral("MA_LHX"), Src::Type},
                                      {QStringLiteral("NamDKX"), Src::Year},
                                      {QStringLiteral("SOTKX"), Src::Number},
                                      {QStringLiteral("MA_HQX"), Src::RowOffice},
                                      {QStringLiteral("_DTOKHAIMDID"), Src::RowKey},
                                      {QStringLiteral("NGAY_THX"), Src::RowDate},
                                      {QStringLiteral("MA_HQ"), Src::Office},
                                      {QStringLiteral("_DLanThanhLyID"), Src::BatchKey},
                                      {QStringLiteral("LAN_TL"), Src::BatchNumber},
                                      {QStringLiteral("MA_DV"), Src::Enterprise}}});
    }
    // BK03/BK04's declaration list is derived from the stored raw-material rows: a
    // declaration counts as taken when it has rows there.
    e << declarations(QStringLiteral("BK03"), ImportList::Imports,
                      {.checks = decl | InBK01,
                       .dupTable = QStringLiteral("DNPLCHUATL"),
                       .dup = bk01Dup,
                       .fields = importRow});
    e << declarations(QStringLiteral("BK04"), ImportList::Imports,
                      {.checks = decl | InBK01,
                       .dupTable = QStringLiteral("DNPLXHMAN"),
                       .dup = bk01Dup,
                       .fields = importRow});
    e << declarations(QStringLiteral("BK05"), ImportList::Imports,
                      {.checks = decl | ChosenMaterialOnRow | InBK01,
                       .dupTable = QStringLiteral("DNPLTXMAN"),
                       .dup = withMaterial(bk01Dup, Src::SelMaterial),
                       .fields = importRow});
    e << declarations(QStringLiteral("BK05"), ImportList::Exports,
                      {.context = Context::MaterialAndDeclaration,
                       .checks = decl | QuantityNumber | PriceNumber | ChosenMaterialOnRow | InBK02,
                       .dupTable = QStringLiteral("DNPLTXMAN"),
                       .dup = {{QStringLiteral("LAN_TL"), Src::BatchNumber},
                               {QStringLiteral("MA_DV"), Src::Enterprise},
                               {QStringLiteral("SOTKTX"), Src::Number},
                               {QStringLiteral("NAMDKTX"), Src::Year},
                               {QStringLiteral("MA_LHTX"), Src::Type},
                               {QStringLiteral("MA_NPL"), Src::SelMaterial},
                               {QStringLiteral("SOTK"), Src::SelNumber},
                               {QStringLiteral("MA_LH"), Src::SelType},
                               {QStringLiteral("NAMDK"), Src::SelYear}},
                       .fields = reExportRow(true)},
                      {QStringLiteral("LUONGTX"), QStringLiteral("DONGIA")});
    // The BK06 duplicate test uses the raw material current in the window.
    e << declarations(QStringLiteral("BK06"), ImportList::Imports,
                      {.checks = decl | InBK01,
                       .dupTable = QStringLiteral("DNPLSDMAN"),
                       .dup = withMaterial(bk01Dup, Src::SelMaterial),
                       .fields = importRow});
    {
        F dup = bk01Dup;
        dup[2].first = QStringLiteral("SOTKX");
        dup[3].first = QStringLiteral("MA_LHX");
        dup[4].first = QStringLiteral("NAMDKX");
        e << declarations(QStringLiteral("BK06"), ImportList::Exports,
                          {.checks = decl | InBK02,
                           .dupTable = QStringLiteral("DNPLSDMAN"),
                           .dup = dup,
                           .fields = {{QStringLiteral("_DTOKHAIMDID"), Src::RowKey},
                                      {QStringLiteral("MA_LHX"), Src::Type},
                                      {QStringLiteral("NamDKX"), Src::Year},
                                      {QStringLiteral("SOTKX"), Src::Number},
                                      {QStringLiteral("MA_HQX"), Src::RowOffice}}});
    }
    e << declarations(QStringLiteral("BK07"), ImportList::Imports,
                      {.checks = decl | InBK01,
                       .dupTable = QStringLiteral("DNPLNTMAN"),
                       .dup = bk01Dup,
                       .fields = importRow});
    e << declarations(QStringLiteral("BK08"), ImportList::Imports,
                      {.context = Context::Material,
                       .checks = decl | ChosenMaterialOnRow | InBK01,
                       .dupTable = QStringLiteral("DNPLXGC"),
                       .dup = withMaterial(bk01Dup, Src::SelMaterial),
                       .fields = importRow});
    e << declarations(QStringLiteral("BK08"), ImportList::Exports,
                      {.context = Context::MaterialAndDeclaration,
                       .checks = decl | XgcType | QuantityNumber | ChosenMaterialOnRow | InBK02,
                       .dupTable = QStringLiteral("DNPLXGC"),
                       .dup = {{QStringLiteral("LAN_TL"), Src::BatchNumber},
                               {QStringLiteral("MA_DV"), Src::Enterprise},
                               {QStringLiteral("SOTKX"), Src::Number},
                               {QStringLiteral("NAMDKX"), Src::Year},
                               {QStringLiteral("MA_LHX"), Src::Type},
                               {QStringLiteral("MA_NPL"), Src::SelMaterial},
                               {QStringLiteral("SOTK"), Src::SelNumber},
                               {QStringLiteral("MA_LH"), Src::SelType},
                               {QStringLiteral("NAMDK"), Src::SelYear}},
                       .dupStops = true,
                       .fields = reExportRow(false)},
                      {QStringLiteral("LUONGXGC")});
    e << declarations(QStringLiteral("BK09"), ImportList::Imports,
                      {.checks = decl | InBK01,
                       .dupTable = QStringLiteral("DCHITIETNT"),
                       .dup = bk01Dup,
                       .fields = importRow});

    return e;
}

// F6, raw-material and product rows.
QList<Entry> materialEntries()
{
    QList<Entry> e;
    const QStringList quantity{QStringLiteral("LUONG")};
    const QStringList names{QStringLiteral("TENNPL"), QStringLiteral("TENDVT")};
    e << materials(QStringLiteral("BK03"), ImportList::Materials,
                   {.context = Context::Declaration,
                    .checks = QuantityNumber | OnChosenDeclaration,
                    .dupTable = QStringLiteral("DNPLCHUATL"),
                    .dup = selDeclarationDup(),
                    .fields = materialRowOf(QStringLiteral("LUONG"), true)},
                   quantity, QStringLiteral("ImportNPL_BK03Tempt.xls"));
    {
        F f = materialRowOf(QStringLiteral("LUONG_HUY"), false);
        f << std::pair{QStringLiteral("BB_HUY"), Src::Report}
          << std::pair{QStringLiteral("NGAY_HUY"), Src::Date};
        e << materials(QStringLiteral("BK04"), ImportList::Materials,
                       {.context = Context::Declaration,
                        .checks = QuantityNumber | ReportAndDate | OnChosenDeclaration,
                        .dupTable = QStringLiteral("DNPLXHMAN"),
                        .dup = selDeclarationDup(),
                        .fields = f},
                       {QStringLiteral("LUONG"), QStringLiteral("BBHUY"), QStringLiteral("NGAY")},
                       QStringLiteral("ImportNPL_BK04Tempt.xls"));
    }
    const F materialDup{{QStringLiteral("MA_NPL"), Src::Code},
                        {QStringLiteral("LAN_TL"), Src::BatchNumber},
                        {QStringLiteral("MA_DV"), Src::Enterprise}};
    e << materials(QStringLiteral("BK05"), ImportList::Materials,
                   {.checks = CatalogueAtOffice,
                    .dupTable = QStringLiteral("DNPLTXMAN"),
                    .dup = materialDup,
                    .fields = catalogueRow},
                   names, QStringLiteral("ImportNPL_BKTempt.xls"));
    e << materials(QStringLiteral("BK06"), ImportList::Materials,
                   {.checks = Bk06Batch,
                    .dupTable = QStringLiteral("DNPLSDMAN"),
                    .dup = materialDup,
                    .fields = catalogueRow},
                   names, QStringLiteral("ImportNPL_BKTempt.xls"));
    e << materials(QStringLiteral("BK06"), ImportList::Products,
                   {.context = Context::Bk06Product,
                    .checks = QuantityNumber | ProductOnChosenExport,
                    .dupTable = QStringLiteral("DNPLSDMAN"),
                    .dup = {{QStringLiteral("LAN_TL"), Src::BatchNumber},
                            {QStringLiteral("MA_DV"), Src::Enterprise},
                            {QStringLiteral("SOTKX"), Src::SelXNumber},
                            {QStringLiteral("NAMDKX"), Src::SelXYear},
                            {QStringLiteral("MA_LHX"), Src::SelXType},
                            {QStringLiteral("MA_HQX"), Src::SelXOffice},
                            {QStringLiteral("MA_NPL"), Src::SelMaterial},
                            {QStringLiteral("MA_SP"), Src::Code},
                            {QStringLiteral("SOTK"), Src::SelNumber},
                            {QStringLiteral("MA_LH"), Src::SelType},
                            {QStringLiteral("NAMDK"), Src::SelYear}},
                    .fields = {{QStringLiteral("_DLanThanhLyID"), Src::BatchKey},
                               {QStringLiteral("LAN_TL"), Src::BatchNumber},
                               {QStringLiteral("MA_DV"), Src::Enterprise},
                               {QStringLiteral("MA_HQ"), Src::SelOffice},
                               {QStringLiteral("MA_NPL"), Src::SelMaterial},
                               {QStringLiteral("MA_LH"), Src::SelType},
                               {QStringLiteral("NamDK"), Src::SelYear},
                               {QStringLiteral("SOTK"), Src::SelNumber},
                               {QStringLiteral("SOTKX"), Src::SelXNumber},
                               {QStringLiteral("MA_LHX"), Src::SelXType},
                               {QStringLiteral("NamDKX"), Src::SelXYear},
                               {QStringLiteral("MA_HQX"), Src::SelXOffice},
                               {QStringLiteral("MA_SP"), Src::Code},
                               {QStringLiteral("LUONG_SD"), Src::Quantity}}},
                   quantity, QStringLiteral("ImportSP_BK06Tempt.xls"));
    {
        F dup = selDeclarationDup();
        dup[1] = {QStringLiteral("LAN_TL"), Src::BatchNumber};
        e << materials(QStringLiteral("BK07"), ImportList::Materials,
                       {.context = Context::Declaration,
                        .checks = QuantityNumber | OnChosenDeclaration,
                        .dupTable = QStringLiteral("DNPLNTMAN"),
                        .dup = dup,
                        .fields = materialRowOf(QStringLiteral("LUONG_NT"), false)},
                       quantity, QStringLiteral("ImportNPL_BK07Tempt.xls"));
    }
    e << materials(QStringLiteral("BK08"), ImportList::Materials,
                   {.dupTable = QStringLiteral("DNPLXGC"), .dup = materialDup, .fields = catalogueRow}, names,
                   QStringLiteral("ImportNPL_BKTempt.xls"));

    // F6 in BK09's raw-material grid: the taxes paid on the chosen declaration.
    e << paidTaxes();

    return e;
}

// F7.
QList<Entry> secondEntries()
{
    QList<Entry> e;
    const unsigned f7 = NumberYear | BatchMaterials | KnownDeclaration | RowGoods | InBK01;
    e << second(QStringLiteral("BK03"),
                {.checks = f7,
                 .dupTable = QStringLiteral("DNPLCHUATL"),
                 .dup = secondDup,
                 .fields = secondRow(QStringLiteral("LUONG"), true)},
                {}, QStringLiteral("ImportTK_NPL_BK03Tempt.xls"));
    {
        F f = secondRow(QStringLiteral("LUONG_HUY"), false);
        f << std::pair{QStringLiteral("BB_HUY"), Src::Report}
          << std::pair{QStringLiteral("NGAY_HUY"), Src::Date};
        e << second(QStringLiteral("BK04"),
                    {.checks = f7 | ReportAndDate,
                     .dupTable = QStringLiteral("DNPLXHMAN"),
                     .dup = secondDup,
                     .fields = f},
                    {QStringLiteral("BBHuy"), QStringLiteral("NgayHuy")}, QStringLiteral("TemplateBK04.xls"));
    }
    e << second(QStringLiteral("BK07"),
                {.checks = f7,
                 .dupTable = QStringLiteral("DNPLNTMAN"),
                 .dup = secondDup,
                 .fields = secondRow(QStringLiteral("LUONG_NT"), false)},
                {}, QStringLiteral("TemplateBK07.xls"));
    const QStringList reExport{QStringLiteral("MA_LHTX"), QStringLiteral("NAMDKTX"),
                               QStringLiteral("SOTKTX")};
    e << second(QStringLiteral("BK05"),
                {.checks = NumberYear | KnownDeclaration | InBK01 | ExportInBK02,
                 .dupTable = QStringLiteral("DNPLTXMAN"),
                 .dup = reExportSecondDup(true),
                 .dupStops = true,
                 .fields = reExportSecondRow(true)},
                reExport, QStringLiteral("TemplateBK05.xls"));
    e << second(QStringLiteral("BK08"),
                {.checks = NumberYear | KnownDeclaration | InBK01 | ExportInBK02,
                 .dupTable = QStringLiteral("DNPLXGC"),
                 .dup = reExportSecondDup(false),
                 .fields = reExportSecondRow(false)},
                reExport, QStringLiteral("TemplateBK08.xls"));
    return e;
}

const QList<Entry> &entries()
{
    static const QList<Entry> all = declarationEntries() + materialEntries() + secondEntries();
    return all;
}

const Entry *entryOf(const ScheduleImportSpec &spec)
{
    for (const Entry &e : entries()) {
        if (e.spec.code == spec.code && e.spec.list == spec.list && e.spec.route == spec.route) {
            return &e;
        }
    }
    return nullptr;
}

// --- Reading ---------------------------------------------------------------------------------

QString valueText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    default:
        return value.toString();
    }
}

std::optional<double> numberOf(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const double n = checkNumber(t, &ok);
    if (t.isEmpty() || !ok) {
        return std::nullopt;
    }
    return n;
}

// A declaration's number or year: a whole number ("103.7" is none, not 103).
std::optional<qint32> wholeOf(const QString &text)
{
    const auto n = numberOf(text);
    if (!n || *n != std::trunc(*n) || std::fabs(*n) > 2147483647.0) {
        return std::nullopt;
    }
    return qint32(*n);
}

QDate dateOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate) {
        return value.toDate();
    }
    if (value.typeId() == QMetaType::QDateTime) {
        return value.toDateTime().date();
    }
    const QString t = value.toString().trimmed();
    for (const char *format : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(format));
        if (d.isValid()) {
            return d;
        }
    }
    return {};
}

// The 1-based position of the sheet of that name, 0 when the workbook has none.
int sheetNamed(const WorkbookRowReader &book, const QString &name)
{
    const QString wanted = name.trimmed();
    for (int i = 1; i <= book.sheetCount(); ++i) {
        if (book.sheetName(i).trimmed().compare(wanted, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return 0;
}

// One workbook row as the checks see it.
struct Row
{
    int number = 0;
    QString soTK, maLH, namDK, code, quantity, price, report, name, unit;
    QString xSoTK, xMaLH, xNamDK;
    QVariant date;
    QString dutyPaid, vatPaid, excisePaid, levyPaid;
    // From the matched rows.
    QVariant key, office, rowDate, xOffice, xKey;
};

// The layout's columns of the rows from the first one down to the row before the first whose
// end field is empty, read in one pass.
class Reader
{
public:
    Reader(WorkbookRowReader &book, int sheet, int firstRow, const ImportLayout &layout,
           const QString &endField)
        : m_layout(layout)
        , m_sheet(book.sheetName(sheet))
        , m_block(book, sheet, firstRow, columns(layout), [&](const WorkbookRowReader::Row &row) {
            const int end = WorkbookAddress::columnNumber(layout.column(endField));
            return end > 0 && !valueText(row.value(end)).trimmed().isEmpty();
        })
    {}
    // The cell's entered text (a formula as its text); empty when the layout names no column.
    QString text(int row, const QString &field) const
    {
        const QString column = m_layout.column(field);
        if (column.isEmpty()) {
            return {};
        }
        return m_block.hasFormula(row, column) ? m_block.formula(row, column)
                                               : valueText(m_block.value(row, column));
    }
    QVariant value(int row, const QString &field) const
    {
        const QString column = m_layout.column(field);
        return column.isEmpty() ? QVariant() : m_block.value(row, column);
    }
    /// The refusal of a field's text longer than `width`, naming its cell.
    std::optional<QString> tooLong(int row, const QString &field, const QString &text, int width,
                                   const QString &target) const
    {
        const QString column = m_layout.column(field);
        return column.isEmpty() ? std::nullopt
                                : WorkbookRowBlock::tooLong(m_sheet, row, column, text, width, target);
    }

private:
    static QStringList columns(const ImportLayout &layout)
    {
        QStringList named;
        for (const QString &typed : layout.columns) {
            if (!typed.trimmed().isEmpty()) {
                named << typed.trimmed();
            }
        }
        return named;
    }

    const ImportLayout &m_layout;
    QString m_sheet;
    WorkbookRowBlock m_block;
};

// The layout field a text the row writes comes from, empty for a value of another kind.
QString textField(Src src)
{
    switch (src) {
    case Src::Type:
        return ImportField::Type;
    case Src::XType:
        return ImportField::ExportType;
    case Src::Code:
        return ImportField::Code;
    case Src::Report:
        return ImportField::Report;
    case Src::Name:
        return ImportField::Name;
    case Src::Unit:
        return ImportField::Unit;
    default:
        return {};
    }
}

// --- The run ---------------------------------------------------------------------------------

class Run
{
public:
    Run(const Entry &entry, const ImportKeys &keys, const ScheduleImportOwner &owner)
        : m_e(entry)
        , m_keys(keys)
        , m_owner(owner)
        , m_db(gConn())
    {}

    ImportOutcome go(const QString &fileName, const ImportLayout &layout);

private:
    bool context();
    // The row's checks; false with m_message set when the row is refused. `skip` for a row
    // passed over.
    bool check(Row &row, bool &skip);
    // The row's own cells: numbers, dates, the report and the declaration type.
    bool checkCells(Row &row);
    // The raw material chosen in the window and the batch's raw materials.
    bool checkChosen(Row &row);
    // The row's declaration, stored and in the batch's schedules: sets its keys and offices.
    bool findDeclaration(Row &row, bool &skip);
    // The row's goods in the catalogues and on the declarations chosen in the window.
    bool checkGoods(Row &row);
    QVariant value(const Row &row, Src src) const;
    bool exists(const QString &sql, const QVariantList &params) const
    {
        const RecordsetPtr rs = Recordset::open(m_db, sql, params);
        return !rs->eof();
    }
    ImportOutcome refuse(const QString &message)
    {
        ImportOutcome o;
        o.end = ImportOutcome::End::Refused;
        o.message = message;
        if (!message.isEmpty()) {
            StandardMessages::notice(message);
        }
        return o;
    }
    QString atRow(const QString &before, int row, const QString &after) const
    {
        return before + QString::number(row) + after;
    }

    const Entry &m_e;
    const ImportKeys &m_keys;
    const ScheduleImportOwner &m_owner;
    Connection &m_db;
    ImportSelection m_sel;
    QString m_message;
    std::optional<bool> m_batchMaterials;
    // The batch's BK01 and BK02 rows by number, type and year: key and office of the first.
    using BatchRows = QHash<QString, std::pair<QVariant, QVariant>>;
    std::optional<BatchRows> m_bk01, m_bk02;
    std::optional<std::pair<QVariant, QVariant>> batchRow(bool exports, const QVariant &number,
                                                          const QString &type, const QVariant &year);
};

bool Run::context()
{
    m_sel = m_owner.current ? m_owner.current() : ImportSelection{};
    const QString &code = m_e.spec.code;
    switch (m_e.rules.context) {
    case Context::None:
        return true;
    case Context::Declaration:
        if (code == QStringLiteral("BK09")) {
            // BK09's rows carry the declaration's number, type, year and office.
            if (!m_sel.soTK.isNull()) {
                return true;
            }
            m_message = QStringLiteral("B¹n ch\u00ada chän tê khai nhËp nµo.");
            return false;
        }
        if (m_sel.declarationKey > 0) {
            return true;
        }
        m_message = code == QStringLiteral("BK07")
                        ? QStringLiteral("B¹n ch\u00ada cã tê khai nµo ®Ó nhËp NPL .")
                        : QStringLiteral("B¹n ch\u00ada cã danh s¸ch tê khai ®Ó chän hµng.");
        return false;
    case Context::Material:
        if (!m_sel.material.isEmpty()) {
            return true;
        }
        m_message = QStringLiteral("B¹n ch\u00ada cã dßng NPL nµo .");
        return false;
    case Context::MaterialAndDeclaration:
        if (m_sel.material.isEmpty()) {
            m_message
                = code == QStringLiteral("BK05")
                      ? QStringLiteral("B¹n lªn nhËp nguyªn phô liÖu tr\u00adíc khi nhËp tê khai t¸i xuÊt.")
                      : QStringLiteral("B¹n ch\u00ada cã dßng NPL nµo .");
            return false;
        }
        if (m_sel.declarationKey <= 0) {
            m_message
                = code == QStringLiteral("BK05")
                      ? QStringLiteral("B¹n lªn nhËp tê khai nhËp tr\u00adíc khi nhËp tê khai t¸i xuÊt.")
                      : QStringLiteral("B¹n ch\u00ada cã tê khai nhËp nµo .");
            return false;
        }
        return true;
    case Context::Bk06Product:
        if (m_sel.material.isEmpty()) {
            m_message = QStringLiteral("B¹n ch\u00ada cã NPL nµo trong danh s¸ch NPL.");
        } else if (m_sel.soTK.isNull()) {
            m_message = QStringLiteral("B¹n ch\u00ada cã tê khai nhËp nµo trong danh s¸ch nhËp.");
        } else if (m_sel.soTKX.isNull()) {
            m_message = QStringLiteral("B¹n ch\u00ada cã tê khai nhËp nµo trong danh s¸ch xuÊt.");
        } else {
            return true;
        }
        return false;
    }
    return true;
}

std::optional<std::pair<QVariant, QVariant>> Run::batchRow(bool exports, const QVariant &number,
                                                           const QString &type, const QVariant &year)
{
    const auto keyOf = [](const QVariant &n, const QString &t, const QVariant &y) {
        return QStringLiteral("%1\x1f%2\x1f%3").arg(n.toInt()).arg(t).arg(y.toInt());
    };
    std::optional<BatchRows> &rows = exports ? m_bk02 : m_bk01;
    if (!rows) {
        // One read per run: the batch's rows are few beside a sheet's.
        rows.emplace();
        const RecordsetPtr rs = Recordset::open(
            m_db,
            exports ? QStringLiteral(
                "SELECT SOTKX, MA_LHX, NAMDKX, _DToKhaiMDID, MA_HQX FROM DDSTKXFIFO WHERE MA_DV = ? "
                "AND _DLanThanhLyID = ? ORDER BY _DToKhaiMDID")
                    : QStringLiteral(
                        "SELECT SOTK, MA_LH, NAMDK, _DToKhaiMDID, MA_HQ FROM DDSTKNFIFO WHERE MA_DV = ? "
                        "AND _DLanThanhLyID = ? ORDER BY _DToKhaiMDID"),
            {m_keys.enterprise, m_keys.batchKey});
        for (; !rs->eof(); rs->moveNext()) {
            const QString key = keyOf(rs->value(0), rs->value(1).toString(), rs->value(2));
            if (!rows->contains(key)) {
                rows->insert(key, {rs->value(3), rs->value(4)});
            }
        }
    }
    const auto it = rows->constFind(keyOf(number, type, year));
    if (it == rows->constEnd()) {
        return std::nullopt;
    }
    return it.value();
}

QVariant Run::value(const Row &row, Src src) const
{
    const auto number = [](const QString &text) -> QVariant {
        const auto n = wholeOf(text);
        return n ? QVariant(*n) : QVariant(0);
    };
    switch (src) {
    case Src::Number:
        return number(row.soTK);
    case Src::Type:
        return WorkbookText::toStored(row.maLH.trimmed());
    case Src::Year:
        return number(row.namDK);
    case Src::RowKey:
        return row.key;
    case Src::RowOffice:
        return row.office;
    case Src::RowDate:
        return row.rowDate;
    case Src::XNumber:
        return number(row.xSoTK);
    case Src::XType:
        return WorkbookText::toStored(row.xMaLH.trimmed());
    case Src::XYear:
        return number(row.xNamDK);
    case Src::XOffice:
        return row.xOffice;
    case Src::XKey:
        return row.xKey;
    case Src::BatchKey:
        return m_keys.batchKey;
    case Src::BatchNumber:
        return m_keys.batchNumber;
    case Src::Enterprise:
        return m_keys.enterprise;
    case Src::Office:
        return Global::state().MaHQ;
    case Src::Code:
        return WorkbookText::toStored(row.code.trimmed());
    case Src::Quantity: {
        const auto n = numberOf(row.quantity);
        return n ? *n : 0.0;
    }
    case Src::Price: {
        const auto n = numberOf(row.price);
        return n ? *n : 0.0;
    }
    case Src::Report:
        return WorkbookText::toStored(row.report.trimmed());
    case Src::Date:
        return dateOf(row.date);
    case Src::Name:
        return WorkbookText::toStored(row.name.trimmed());
    case Src::Unit:
        return WorkbookText::toStored(row.unit.trimmed());
    case Src::SelNumber:
        return m_sel.soTK;
    case Src::SelType:
        return m_sel.maLH;
    case Src::SelYear:
        return m_sel.namDK;
    case Src::SelOffice:
        return m_sel.maHQ;
    case Src::SelKey:
        return m_sel.declarationKey;
    case Src::SelKeyText:
        return QString::number(m_sel.declarationKey);
    case Src::SelMaterial:
        return m_sel.material;
    case Src::SelXNumber:
        return m_sel.soTKX;
    case Src::SelXType:
        return m_sel.maLHX;
    case Src::SelXYear:
        return m_sel.namDKX;
    case Src::SelXOffice:
        return m_sel.maHQX;
    case Src::DutyPaid:
    case Src::VatPaid:
    case Src::ExcisePaid:
    case Src::LevyPaid: {
        // An amount that is not a number is stored as 0, as the hand-typed rows take it.
        const QString &text = src == Src::DutyPaid     ? row.dutyPaid
                              : src == Src::VatPaid    ? row.vatPaid
                              : src == Src::ExcisePaid ? row.excisePaid
                                                       : row.levyPaid;
        const auto n = numberOf(text);
        return n ? *n : 0.0;
    }
    }
    return {};
}

bool Run::check(Row &row, bool &skip)
{
    return checkCells(row) && checkChosen(row) && findDeclaration(row, skip) && checkGoods(row);
}

bool Run::checkCells(Row &row)
{
    const unsigned c = m_e.rules.checks;
    const int r = row.number;
    const bool f7 = m_e.spec.route == ImportRoute::Second;
    const QString maLH = value(row, Src::Type).toString();

    if (c & ReportAndDate) {
        if (f7 && row.report.trimmed().isEmpty()) {
            m_message = atRow(QStringLiteral("Biªn b¶n hñy t¹i dßng "), r,
                              QStringLiteral(" kh«ng ®\u00adîc ®Ó trèng."));
            return false;
        }
        if (f7 && row.date.toString().trimmed().isEmpty() && !row.date.isValid()) {
            m_message = atRow(QStringLiteral("Ngµy hñy t¹i dßng "), r,
                              QStringLiteral(" kh«ng ®\u00adîc ®Ó trèng."));
            return false;
        }
    }
    if (c & NumberYear) {
        if (!wholeOf(row.namDK)) {
            m_message
                = atRow(QStringLiteral("Cét n¨m §K dßng "), r, QStringLiteral(" kh«ng ph¶i lµ kiÓu sè."));
            return false;
        }
        if (!wholeOf(row.soTK)) {
            m_message
                = atRow(QStringLiteral("Cét sè TK dßng "), r, QStringLiteral(" kh«ng ph¶i lµ kiÓu sè."));
            return false;
        }
    }
    if ((c & XgcType) && !maLH.startsWith(QStringLiteral("XGC"))) {
        m_message
            = atRow(QStringLiteral("M· lo¹i h×nh dßng "), r, QStringLiteral(" kh«ng ph¶i lµ xuÊt gia c«ng"));
        return false;
    }
    if ((c & QuantityNumber) && !numberOf(row.quantity)) {
        m_message = m_e.spec.route == ImportRoute::Declarations
                        ? atRow(QStringLiteral("L\u00ad¬ng t¸i xuÊt t¹i dßng "), r,
                                QStringLiteral(" kh«ng ph¶i lµ kiÓu sè"))
                        : atRow(QStringLiteral(" Sè l\u00adîng dßng "), r,
                                QStringLiteral(" kh«ng ph¶i lµ kiÓu sè"));
        return false;
    }
    if ((c & ReportAndDate) && !f7 && !dateOf(row.date).isValid()) {
        m_message = atRow(QStringLiteral(" Ngµy huû dßng "), r, QStringLiteral(" kh«ng ph¶i lµ kiÓu ngµy"));
        return false;
    }
    if ((c & ReportAndDate) && f7 && !dateOf(row.date).isValid()) {
        m_message = atRow(QStringLiteral(" Ngµy huû dßng "), r, QStringLiteral(" kh«ng ph¶i lµ kiÓu ngµy"));
        return false;
    }
    if ((c & PriceNumber) && !numberOf(row.price)) {
        m_message = atRow(QStringLiteral("§¬n gi¸ t¹i dßng "), r, QStringLiteral(" kh«ng ph¶i lµ kiÓu sè"));
        return false;
    }
    return true;
}

bool Run::checkChosen(Row &row)
{
    const unsigned c = m_e.rules.checks;
    const int r = row.number;
    const QString enterprise = m_keys.enterprise;
    const QVariant soTK = value(row, Src::Number);
    const QVariant namDK = value(row, Src::Year);
    const QString maLH = value(row, Src::Type).toString();

    if ((c & ChosenMaterialOnRow)
        && !exists(
            QStringLiteral("SELECT MA_NPL_SP FROM DHANGMDDK WHERE SOTK = ? AND MA_LH = ? AND NAMDK = ? "
                           "AND MA_NPL_SP = ?"),
            {soTK, maLH, namDK, m_sel.material})) {
        m_message
            = atRow(QStringLiteral("Tê khai t¹i dßng "), r, QStringLiteral(" kh«ng cã NPL ®\u00adîc chän"));
        return false;
    }
    if (c & BatchMaterials) {
        // The batch offers the enterprise's raw materials at all: the same for every row, so
        // asked once per run.
        if (!m_batchMaterials) {
            m_batchMaterials = exists(
                QStringLiteral("SELECT MA_NPL FROM SNPL WHERE MA_DV = ? AND MA_NPL IN (SELECT MA_NPL_SP FROM "
                               "DHANGMDDK WHERE _DToKhaiMDID IN (SELECT _DToKhaiMDID FROM DDSTKNFIFO WHERE "
                               "_DLanThanhLyID = ? AND MA_DV = ? AND MA_LH LIKE 'N%'))"),
                {enterprise, m_keys.batchKey, enterprise});
        }
        if (!*m_batchMaterials) {
            m_message = atRow(QStringLiteral(" Nguyªn phô liªu dßng "), r,
                              QStringLiteral(" kh«ng cã trong lÇn thanh lý ®\u00adîc chän."));
            return false;
        }
    }
    return true;
}

bool Run::findDeclaration(Row &row, bool &skip)
{
    const unsigned c = m_e.rules.checks;
    const int r = row.number;
    const bool f7 = m_e.spec.route == ImportRoute::Second;
    const QString enterprise = m_keys.enterprise;
    const QVariant soTK = value(row, Src::Number);
    const QVariant namDK = value(row, Src::Year);
    const QString maLH = value(row, Src::Type).toString();
    const QString materialCode = value(row, Src::Code).toString();

    if (c & KnownDeclaration) {
        // The enterprise's own declaration; an import one at the current office.
        const bool exportRow = m_e.spec.list == ImportList::Exports && !f7;
        const QString office = Global::state().MaHQ;
        const RecordsetPtr d = Recordset::open(
            m_db,
            exportRow
                ? QStringLiteral("SELECT _DToKhaiMDID, MA_HQ, NGAY_THN_THX FROM DTOKHAIMD WHERE MA_DV = ? "
                                 "AND _XorN = 'X' AND SOTK = ? AND MA_LH = ? AND NAMDK = ? "
                                 "ORDER BY _DToKhaiMDID")
                : QStringLiteral("SELECT _DToKhaiMDID, MA_HQ, NGAY_THN_THX FROM DTOKHAIMD WHERE MA_DV = ? "
                                 "AND _XorN = 'N' AND MA_HQ = ? AND SOTK = ? AND MA_LH = ? AND NAMDK = ? "
                                 "ORDER BY _DToKhaiMDID"),
            exportRow ? QVariantList{enterprise, soTK, maLH, namDK}
                      : QVariantList{enterprise, office, soTK, maLH, namDK});
        if (d->eof()) {
            if (f7) {
                const int answer = Dialogs::messageBox(
                    atRow(QStringLiteral("Tê khai taÞ nhËp dßng "), r,
                          QStringLiteral(" kh«ng tån t¹i trong b¶ng DTOKHAIMD"))
                        + QLatin1Char('\n')
                        + QStringLiteral("B¹n cã muèn import tiÕp vµ bá qua tê khai nµy kh«ng?"),
                    MsgStyle::YesNo | MsgStyle::Question, StandardMessages::noticeTitle());
                if (answer != MsgResult::Yes) {
                    m_message.clear();
                    return false;
                }
                skip = true;
            } else {
                m_message = atRow(QStringLiteral("Tê khai dßng "), r,
                                  QStringLiteral(" kh«ng tån t¹i trong b¶ng DTOKHAIMD"));
                return false;
            }
        } else {
            row.key = d->value(0);
            row.office = d->value(1);
            row.rowDate = d->value(2);
        }
    }
    if ((c & RowGoods)
        && !exists(
            QStringLiteral("SELECT MA_NPL_SP FROM DHANGMDDK WHERE MA_NPL_SP = ? AND MA_LH = ? AND SOTK = ? "
                           "AND NAMDK = ?"),
            {materialCode, maLH, soTK, namDK})) {
        Dialogs::messageBox(atRow(QStringLiteral("Nguyªn phô liÖu dßng "), r,
                                  QStringLiteral(" kh«ng tån t¹i trong tê khai cïng dßng.")),
                            MsgStyle::YesNo | MsgStyle::Question, StandardMessages::noticeTitle());
        m_message.clear();
        return false;
    }
    if (c & InBK01) {
        // Key and office come from the batch's own BK01 row.
        const auto found = batchRow(false, soTK, maLH, namDK);
        if (!found) {
            m_message = atRow(QStringLiteral("Tê khai dßng "), r,
                              QStringLiteral(" ch\u00ada cã trong b¶ng DDSTKNFIFO"));
            return false;
        }
        row.key = found->first;
        row.office = found->second;
    }
    if (c & (InBK02 | ExportInBK02)) {
        const bool x = c & ExportInBK02;
        const auto found
            = batchRow(true, x ? value(row, Src::XNumber) : soTK,
                       x ? value(row, Src::XType).toString() : maLH, x ? value(row, Src::XYear) : namDK);
        if (!found) {
            m_message = x ? atRow(QStringLiteral("Tê khai dßng "), r,
                                  QStringLiteral(" ch\u00ada cã trong b¶ng DDSTKXFIFO"))
                          : atRow(QStringLiteral("Tê khai dßng "), r,
                                  QStringLiteral(" ch\u00ada cã trong b¶ng kª 02"));
            return false;
        }
        if (x) {
            row.xKey = found->first;
            row.xOffice = found->second;
        } else {
            row.key = found->first;
            row.office = found->second;
        }
    }
    return true;
}

bool Run::checkGoods(Row &row)
{
    const unsigned c = m_e.rules.checks;
    const int r = row.number;
    const QString &code = m_e.spec.code;
    const QString enterprise = m_keys.enterprise;
    const QString materialCode = value(row, Src::Code).toString();

    if ((c & CatalogueAtOffice)
        && !exists(QStringLiteral("SELECT MA_NPL FROM SNPL WHERE MA_NPL = ? AND MA_HQ = ? AND MA_DV = ?"),
                   {materialCode, Global::state().MaHQ, enterprise})) {
        m_message = atRow(QStringLiteral(" Nguyªn phô liªu dßng "), r,
                          QStringLiteral(" kh«ng cã trong b¶ng SNPL "));
        return false;
    }
    if ((c & OnChosenDeclaration)
        && (!exists(QStringLiteral("SELECT MA_NPL FROM SNPL WHERE MA_NPL = ? AND MA_HQ = ? AND MA_DV = ?"),
                    {materialCode, m_sel.maHQ, enterprise})
            || !exists(
                QStringLiteral("SELECT MA_NPL_SP FROM DHANGMDDK WHERE MA_NPL_SP = ? AND _DToKhaiMDID = ?"),
                {materialCode, m_sel.declarationKey}))) {
        m_message = code == QStringLiteral("BK07")
                        ? atRow(QStringLiteral("NPL t¹i dßng "), r,
                                QStringLiteral(" kh«ng cã trong tê khai ®ang ®\u00adîc chän"))
                        : atRow(QStringLiteral(" Nguyªn phô liªu dßng "), r,
                                QStringLiteral(" kh«ng thuéc tê khai ®\u00adîc chän."));
        return false;
    }
    if ((c & Bk06Batch)
        && !exists(
            QStringLiteral("SELECT MA_NPL FROM SNPL WHERE MA_DV = ? AND MA_HQ = ? AND MA_NPL IN (SELECT "
                           "MA_NPL_SP FROM DHANGMDDK WHERE _DToKhaiMDID IN (SELECT _DToKhaiMDID FROM "
                           "DDSTKNFIFO WHERE MA_LH LIKE 'NKD%' AND _DLanThanhLyID = ? AND MA_DV = ?))"),
            {enterprise, Global::state().MaHQ, m_keys.batchKey, enterprise})) {
        m_message = atRow(QStringLiteral(" Nguyªn phô liªu dßng "), r,
                          QStringLiteral(" kh«ng cã trong lÇn thanh lý ®\u00adîc chän."));
        return false;
    }
    if (c & ProductOnChosenExport) {
        if (!exists(QStringLiteral("SELECT MA_SP FROM SSP WHERE MA_SP = ? AND MA_HQ = ? AND MA_DV = ?"),
                    {materialCode, m_sel.maHQX, enterprise})) {
            m_message = atRow(QStringLiteral(" S¶n phÈm t¹i dßng "), r,
                              QStringLiteral(" kh«ng tån t¹i víi m· DN vµ M· HQ hiÖn t¹i "));
            return false;
        }
        if (!exists(
                QStringLiteral("SELECT MA_NPL_SP FROM DHANGMDDK WHERE SOTK = ? AND MA_LH = ? AND NAMDK = ? "
                               "AND MA_NPL_SP = ?"),
                {m_sel.soTKX, m_sel.maLHX, m_sel.namDKX, materialCode})) {
            m_message = atRow(QStringLiteral(" S¶n phÈm t¹i dßng "), r,
                              QStringLiteral(" kh«ng cã trong tê khai xuÊt GC ®ang ®\u00adîc chän"));
            return false;
        }
    }
    if ((c & GoodsOfChosenDeclaration)
        && !exists(
            QStringLiteral("SELECT MA_NPL_SP FROM DHANGMDDK WHERE SOTK = ? AND MA_LH = ? AND NAMDK = ? "
                           "AND MA_NPL_SP = ?"),
            {m_sel.soTK, m_sel.maLH, m_sel.namDK, materialCode})) {
        m_message = atRow(QStringLiteral("NPL t¹i dßng "), r,
                          QStringLiteral(" kh«ng cã trong tê khai ®ang ®\u00adîc chän"));
        return false;
    }
    if ((c & PaidDateValid) && !dateOf(row.date).isValid()) {
        m_message = atRow(QStringLiteral("D÷ liÖu ngµy NT t¹i dßng "), r, QStringLiteral(" sai."));
        return false;
    }
    if ((c & CatalogueAtChosenOffice)
        && !exists(QStringLiteral("SELECT MA_NPL FROM SNPL WHERE MA_NPL = ? AND MA_HQ = ? AND MA_DV = ?"),
                   {materialCode, m_sel.maHQ, enterprise})) {
        m_message = atRow(QStringLiteral("Nguyªn phô liªu dßng "), r,
                          QStringLiteral(" kh«ng tån t¹i trong b¶ng SNPL"));
        return false;
    }
    return true;
}

ImportOutcome Run::go(const QString &fileName, const ImportLayout &layout)
{
    if (!m_owner.editable || !m_owner.editable()) {
        return refuse(schedulesClosedText());
    }
    const RecordsetPtr list = m_owner.list ? m_owner.list() : nullptr;
    if (!list) {
        return refuse(Text::noOwner);
    }
    // Only the imported rows may reach the database through this save.
    if (m_owner.pending ? m_owner.pending() : list->hasPendingChanges()) {
        return refuse(Text::pending);
    }
    if (!context()) {
        return refuse(m_message);
    }

    WorkbookRowReader book(fileName);
    const int sheet = sheetNamed(book, layout.sheet);
    if (sheet == 0) {
        return refuse(Text::noSheet);
    }
    const int first = WorkbookAddress::rowNumber(layout.firstRow);
    const bool f7 = m_e.spec.route == ImportRoute::Second;
    const bool materialRows
        = m_e.spec.route == ImportRoute::Materials || m_e.spec.route == ImportRoute::PaidTaxes;
    const QString &endField = materialRows ? ImportField::Code : ImportField::Number;
    const Reader reader(book, sheet, first > 0 ? first : 1, layout, endField);

    QList<QVariantList> taken;
    QSet<QString> seen;
    int skipped = 0;
    // A declaration list that is a working list (BK03, BK04) already shows declarations with no
    // stored row yet: those count as taken too.
    QSet<qint32> listed;
    if (m_e.spec.route == ImportRoute::Declarations && m_e.spec.list == ImportList::Imports
        && list->isWorkingList() && list->fieldIndex(QStringLiteral("_DToKhaiMDID")) >= 0) {
        const RecordsetPtr walk = list->clone();
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            listed.insert(walk->value(QStringLiteral("_DToKhaiMDID")).toInt());
        }
    }
    const qint32 firstRow = first > 0 ? first : 1;
    qint32 rowCount = 0;
    while (!valueText(reader.value(firstRow + rowCount, endField)).trimmed().isEmpty()) {
        ++rowCount;
    }
    ImportProgress progress(rowCount, Text::progress);
    for (qint32 r = firstRow;; ++r) {
        if (valueText(reader.value(r, endField)).trimmed().isEmpty()) {
            break;
        }
        progress.step(r - firstRow + 1);
        Row row;
        row.number = r;
        row.soTK = reader.text(r, ImportField::Number);
        row.maLH = reader.text(r, ImportField::Type);
        row.namDK = reader.text(r, ImportField::Year);
        row.code = reader.text(r, ImportField::Code);
        row.quantity = reader.text(r, ImportField::Quantity);
        row.price = reader.text(r, ImportField::Price);
        row.report = reader.text(r, ImportField::Report);
        row.date = reader.value(r, ImportField::Date);
        row.name = reader.text(r, ImportField::Name);
        row.unit = reader.text(r, ImportField::Unit);
        row.xSoTK = reader.text(r, ImportField::ExportNumber);
        row.xMaLH = reader.text(r, ImportField::ExportType);
        row.xNamDK = reader.text(r, ImportField::ExportYear);
        row.dutyPaid = reader.text(r, ImportField::DutyPaid);
        row.vatPaid = reader.text(r, ImportField::VatPaid);
        row.excisePaid = reader.text(r, ImportField::ExcisePaid);
        row.levyPaid = reader.text(r, ImportField::LevyPaid);
        bool skip = false;
        if (!check(row, skip)) {
            return refuse(m_message);
        }
        if (skip) {
            ++skipped;
            continue;
        }
        // Duplicates: the saved rows of the schedule and the rows already taken from this sheet.
        QVariantList dupValues;
        QStringList where;
        for (const auto &[column, src] : m_e.rules.dup) {
            where << column + QStringLiteral(" = ?");
            dupValues << value(row, src);
        }
        QStringList keyParts;
        for (const QVariant &v : dupValues) {
            keyParts << v.toString();
        }
        const QString key = keyParts.join(QChar(0x1F));
        const bool duplicate
            = listed.contains(row.key.toInt())
              || (!m_e.rules.dupTable.isEmpty()
                  && (seen.contains(key)
                      || exists(QStringLiteral("SELECT 1 FROM ") + m_e.rules.dupTable
                                    + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")),
                                dupValues)));
        if (duplicate) {
            if (m_e.rules.dupStops) {
                if (!m_e.rules.dupText.first.isEmpty()) {
                    return refuse(atRow(m_e.rules.dupText.first, r, m_e.rules.dupText.second));
                }
                return refuse(atRow(QStringLiteral("Dßng "), r,
                                    QStringLiteral(" ®· cã trong b¶ng kª, kh«ng nhËp dßng nµo.")));
            }
            ++skipped;
            continue;
        }
        seen.insert(key);
        QVariantList values;
        for (const auto &field : m_e.rules.fields) {
            values << value(row, field.second);
            // Longer than its column, a text would be refused by the save, which names no cell.
            const QString source = textField(field.second);
            const int index = source.isEmpty() ? -1 : list->fieldIndex(field.first);
            if (index >= 0) {
                if (const auto refusal = reader.tooLong(r, source, values.last().toString(),
                                                        list->fieldSize(index), field.first)) {
                    return refuse(*refusal);
                }
            }
        }
        taken << values;
        Q_UNUSED(f7);
    }
    progress.finish();

    ImportOutcome outcome;
    outcome.skipped = skipped;
    if (taken.isEmpty()) {
        outcome.end = ImportOutcome::End::NothingTaken;
        outcome.message = Text::nothingTaken;
        StandardMessages::notice(outcome.message);
        return outcome;
    }

    if (!TableWait::waitForTables(m_db, {list->baseTable()})) {
        return refuse({}); // stopped while another workstation held the schedule
    }
    // All accepted rows in one go, then the schedule's own save.
    QStringList names;
    for (const auto &field : m_e.rules.fields) {
        names << field.first;
    }
    // The grid is unbound while the rows go in and bound again once.
    if (m_owner.setList) {
        m_owner.setList(nullptr);
    }
    for (const QVariantList &values : taken) {
        list->addNew(names, values);
    }
    if (m_owner.setList) {
        m_owner.setList(list);
    }
    if (m_owner.dataChange) {
        m_owner.dataChange();
    }
    progress.stage(Text::saving);
    const bool saved = m_owner.save && m_owner.save();
    progress.finish();
    if (!saved) {
        // The save reported why; the list goes back to what it held.
        if (m_owner.reload) {
            m_owner.reload();
        } else {
            list->cancelBatch();
        }
        outcome.end = ImportOutcome::End::Failed;
        outcome.message = Text::saveFailed;
        StandardMessages::notice(outcome.message);
        return outcome;
    }
    if (m_owner.reload) {
        m_owner.reload();
    }
    outcome.end = ImportOutcome::End::Written;
    outcome.taken = int(taken.size());
    outcome.message = m_e.rules.doneText.isEmpty() ? Text::done : m_e.rules.doneText;
    StandardMessages::notice(outcome.message);
    return outcome;
}

// The window of a route, or of one list of it (-1: every list).
QHash<std::pair<int, int>, std::function<void(const ScheduleImportSpec &, const ImportKeys &)>> &openers()
{
    static QHash<std::pair<int, int>, std::function<void(const ScheduleImportSpec &, const ImportKeys &)>> o;
    return o;
}

void openWindow(const QString &code, ImportList list, ImportRoute route, const ImportKeys &keys)
{
    const ScheduleImportSpec *s = ScheduleImports::spec(code, list, route);
    const ScheduleImportOwner *owner = ScheduleImportLinks::owner(code, list);
    if (!s || !owner) {
        return;
    }
    if (owner->editable && !owner->editable()) {
        StandardMessages::notice(schedulesClosedText());
        return;
    }
    auto opener = openers().value({int(route), int(list)});
    if (!opener) {
        opener = openers().value({int(route), -1});
    }
    if (opener) {
        opener(*s, keys);
    }
}

} // namespace

namespace ScheduleImportLinks {

void setDefaultOwner(const QString &code, ImportList list, ScheduleImportOwner owner)
{
    defaults().insert(keyOf(code, list), owner);
    current().insert(keyOf(code, list), std::move(owner));
}

void setOwner(const QString &code, ImportList list, ScheduleImportOwner owner)
{
    ensureOwners();
    current().insert(keyOf(code, list), std::move(owner));
}

void clearOwners()
{
    ensureOwners();
    current() = defaults();
}

const ScheduleImportOwner *owner(const QString &code, ImportList list)
{
    ensureOwners();
    const auto it = current().constFind(keyOf(code, list));
    return it == current().constEnd() ? nullptr : &it.value();
}

} // namespace ScheduleImportLinks

namespace ScheduleImports {

const QList<ScheduleImportSpec> &table()
{
    static const QList<ScheduleImportSpec> specs = [] {
        QList<ScheduleImportSpec> s;
        for (const Entry &e : entries()) {
            s << e.spec;
        }
        return s;
    }();
    return specs;
}

const ScheduleImportSpec *spec(const QString &code, ImportList list, ImportRoute route)
{
    for (const ScheduleImportSpec &s : table()) {
        if (s.code == code && s.list == list && s.route == route) {
            return &s;
        }
    }
    return nullptr;
}

// A box's value name in section "INHANG": its prefix and the schedule code, or the whole name
// where a spelling of its own is kept ("NPL_VATBk09").
static QString valueName(const ScheduleImportSpec &spec, const QString &name)
{
    return name.endsWith(spec.code, Qt::CaseInsensitive) ? name : name + spec.code;
}

ImportLayout readLayout(const ScheduleImportSpec &spec)
{
    const QString app = QStringLiteral("PARV_SX");
    const QString section = QStringLiteral("INHANG");
    ImportLayout layout;
    layout.sheet = GetSettingHKLM(app, section, spec.sheetName + spec.code);
    layout.firstRow = GetSettingHKLM(app, section, spec.firstRowName + spec.code);
    for (const auto &[field, name] : spec.boxes) {
        layout.columns.insert(field, GetSettingHKLM(app, section, valueName(spec, name)));
    }
    return layout;
}

void writeLayout(const ScheduleImportSpec &spec, const ImportLayout &layout)
{
    const QString app = QStringLiteral("PARV_SX");
    const QString section = QStringLiteral("INHANG");
    SaveSettingHKLM(app, section, spec.sheetName + spec.code, layout.sheet);
    SaveSettingHKLM(app, section, spec.firstRowName + spec.code, layout.firstRow);
    for (const auto &[field, name] : spec.boxes) {
        SaveSettingHKLM(app, section, valueName(spec, name), layout.columns.value(field));
    }
}

QString layoutError(const ScheduleImportSpec &spec, const QString &fileName, const ImportLayout &layout)
{
    if (fileName.isEmpty()) {
        return Text::noFile;
    }
    if (layout.sheet.trimmed().isEmpty()) {
        return Text::noSheetBox;
    }
    if (layout.firstRow.trimmed().isEmpty()) {
        return Text::noFirstRow;
    }
    const auto needs = [&](const QString &field, const QString &what) -> QString {
        if (layout.column(field).isEmpty()) {
            return QStringLiteral("B¹n ch\u00ada nhËp cét ") + what + QStringLiteral(" trong file EXCEL")
                   + QLatin1Char('\n') + Text::example;
        }
        return {};
    };
    QList<std::pair<QString, QString>> required;
    if (spec.route == ImportRoute::PaidTaxes) {
        required << std::pair{ImportField::Code, QStringLiteral("m· NPL")}
                 << std::pair{ImportField::DutyPaid, QStringLiteral("nép thuÕ NK")}
                 << std::pair{ImportField::VatPaid, QStringLiteral("nép thuÕ VAT")}
                 << std::pair{ImportField::ExcisePaid, QStringLiteral("nép thuÕ TTDB")}
                 << std::pair{ImportField::LevyPaid, QStringLiteral("nép thuÕ CLGIA")}
                 << std::pair{ImportField::Date, QStringLiteral("ngµy TN")};
    } else if (spec.route == ImportRoute::Materials) {
        required << std::pair{ImportField::Code, QStringLiteral("m· nguyªn phô liÖu")};
        if (spec.code == QStringLiteral("BK03") || spec.code == QStringLiteral("BK04")) {
            required << std::pair{ImportField::Quantity, QStringLiteral("sè l\u00adîng")};
        }
    } else {
        if (spec.route == ImportRoute::Second) {
            required << std::pair{ImportField::Code, QStringLiteral("m· NPL")};
        }
        required << std::pair{ImportField::Number, QStringLiteral("sè tê khai nhËp")}
                 << std::pair{ImportField::Type, QStringLiteral("sè m· lo¹i h×nh")}
                 << std::pair{ImportField::Year, QStringLiteral("sè n¨m ®¨ng ký")};
        if (spec.route == ImportRoute::Second && spec.list == ImportList::Exports) {
            required << std::pair{ImportField::ExportNumber, QStringLiteral("sè tê khai TX")}
                     << std::pair{ImportField::ExportType, QStringLiteral("sè m· lo¹i h×nh TX")}
                     << std::pair{ImportField::ExportYear, QStringLiteral("sè n¨m ®¨ng ký TX")}
                     << std::pair{ImportField::Quantity, QStringLiteral("l\u00ad¬ng t¸i xuÊt")};
        } else if (spec.route == ImportRoute::Second && spec.code == QStringLiteral("BK03")) {
            required << std::pair{ImportField::Quantity, QStringLiteral("sè L\u00adîng")};
        }
    }
    for (const auto &[field, what] : required) {
        const QString m = needs(field, what);
        if (!m.isEmpty()) {
            return m;
        }
    }
    // Every box typed in names a column of a sheet, checked before a cell is read: "A1", "$A",
    // "1" or "XFE" failed later in the error window.
    for (auto it = layout.columns.cbegin(); it != layout.columns.cend(); ++it) {
        const QString typed = it.value().trimmed();
        if (typed.isEmpty() || WorkbookAddress::columnNumber(typed) > 0) {
            continue;
        }
        QString what = typed;
        for (const auto &[field, name] : required) {
            if (field == it.key()) {
                what = name + QStringLiteral(" (") + typed + QLatin1Char(')');
            }
        }
        return QStringLiteral("Cét ") + what
               + QStringLiteral(" kh«ng ph¶i lµ tªn cét trong file EXCEL (tõ A ®Õn XFD)") + QLatin1Char('\n')
               + Text::example;
    }
    // A whole row number of the sheet: "2.5" began at row 3 and "1e3" at row 1000.
    if (WorkbookAddress::rowNumber(layout.firstRow) == 0) {
        return Text::firstRowNotNumber;
    }
    return {};
}

ImportOutcome run(const ScheduleImportSpec &spec, const ImportKeys &keys, const QString &fileName,
                  const ImportLayout &layout)
{
    const Entry *entry = entryOf(spec);
    const ScheduleImportOwner *owner = ScheduleImportLinks::owner(spec.code, spec.list);
    if (!entry || !owner) {
        StandardMessages::notice(Text::noOwner);
        return {ImportOutcome::End::Refused, 0, 0, Text::noOwner};
    }
    try {
        SetMouseWait();
        Run run(*entry, keys, *owner);
        ImportOutcome outcome = run.go(fileName, layout);
        SetMouseDefault();
        return outcome;
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(QStringLiteral("Class:") + entry->rules.className
                           + QStringLiteral("\\Sub:cmdGhi_Click\\"));
        return {ImportOutcome::End::Failed, 0, 0, {}};
    }
}

void openSample(const ScheduleImportSpec &spec)
{
    if (spec.sample.isEmpty()) {
        return;
    }
    const QString path
        = Workbook::filePath(QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(spec.sample));
    if (!QFile::exists(path)) {
        return;
    }
    if (!Dialogs::openDocument(path)) {
        Dialogs::messageBox(Text::noSample, MsgStyle::Information, StandardMessages::noticeTitle());
    }
}

QString pendingEditsText()
{
    return Text::pending;
}

QString nothingTakenText()
{
    return Text::nothingTaken;
}

void openF6Declarations(const QString &code, bool exports, const ImportKeys &keys)
{
    openWindow(code, exports ? ImportList::Exports : ImportList::Imports, ImportRoute::Declarations, keys);
}

void openF6Materials(const QString &code, bool products, const ImportKeys &keys)
{
    openWindow(code, products ? ImportList::Products : ImportList::Materials, ImportRoute::Materials, keys);
}

void openF7(const QString &code, const ImportKeys &keys)
{
    const bool reExports = code == QStringLiteral("BK05") || code == QStringLiteral("BK08");
    openWindow(code, reExports ? ImportList::Exports : ImportList::Materials, ImportRoute::Second, keys);
}

void setWindowOpener(ImportRoute route,
                     std::function<void(const ScheduleImportSpec &, const ImportKeys &)> opener)
{
    openers().insert({int(route), -1}, std::move(opener));
}

void setWindowOpener(ImportRoute route, ImportList list,
                     std::function<void(const ScheduleImportSpec &, const ImportKeys &)> opener)
{
    openers().insert({int(route), int(list)}, std::move(opener));
}

void openPaidTaxes(const QString &code, const ImportKeys &keys)
{
    openWindow(code, ImportList::Materials, ImportRoute::PaidTaxes, keys);
}

} // namespace ScheduleImports
