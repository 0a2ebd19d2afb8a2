#include "AmendmentPrint.h"
#include "FormTexts.h"

#include "OfficialFormFrame.h"
#include "clsInTKTQDT60_KTX.h"
#include "common/Convert2Unicode.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/constants.h"
#include "common/mdFormatNumber.h"
#include "platform/core/Error.h"
#include "platform/core/Rounding.h"
#include "platform/data/Recordset.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookPageBreaks.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

#include <QDateTime>
#include <QHash>
#include <functional>
#include <limits>
#include <optional>

// The amended declaration print: every item whose text differs between the declaration an
// amendment replaces and the amendment, one numbered row each. Texts are kept here in TCVN3.

namespace {

QDate g_today;

QString tcvn(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// A TCVN3 text of this file as it is written into the workbook.
QString unicodeOf(const char16_t *text)
{
    return TCVN3ToUnicodeTrim(QString::fromUtf16(text));
}

const char16_t kNoAmendment[] = u"Kh\u00abng c\u00e3 t\u00ea khai s\u00f6a!";

constexpr int kPageRows = 44;
constexpr int kItemsPerPage = 22;
constexpr int kFirstItemRow = 14;

// Counters stop at the largest 32-bit value rather than wrap.
qint32 plus(qint32 value, qint32 step)
{
    qint32 sum = 0;
    if (__builtin_add_overflow(value, step, &sum)) {
        throw Error(6, QStringLiteral("clsInTKTQDT60_KTX"), QStringLiteral("Overflow"));
    }
    return sum;
}

/// A catalogue that names codes.
struct Catalogue
{
    const char *table;
    const char *key;
    const char *name;
};

constexpr Catalogue kCountries{"SNUOC", "MA_NUOC", "TEN_NUOC"};
constexpr Catalogue kGates{"SCUAKHAU", "Ma_CK", "Ten_CK"};
constexpr Catalogue kTransport{"SPTVT", "MA_PTVT", "TEN_PTVT"};
constexpr Catalogue kOrigins{"SLOAI_CO", "MA_LOAI_CO", "TEN_LOAI_CO"};
constexpr Catalogue kUnits{"SDVT", "MA_DVT", "TEN_DVT"};
constexpr Catalogue kStates{"STINH_TRANG_HH", "MA_TINH_TRANG", "TEN_TINH_TRANG"};
constexpr Catalogue kPackages{"SLOAI_KIEN", "MA_LK", "TEN_LK"};

/// How an item's text is formed from its row.
enum class Form {
    Text,            // trimmed and converted
    Raw,             // as stored, converted but not trimmed
    Date,            // dd/mm/yyyy, no time
    PlainText,       // the default text of the value (a date with its time), then as Text
    Name,            // the catalogue's name for the code
    Number,          // grouped, its own decimals; empty counts 0
    Whole,           // grouped at 0 decimals; empty counts 0
    Sum,             // the first column as read plus the others with empty as 0, whole
    SumAsRead,       // every column as read: one empty empties the sum
    Party,           // code, a blank and the name
    Flag,            // complete-set goods or not
    BillKind,        // by sea for "1", else by air
    Packages,        // grouped; empty stays empty
    ContainerWeight, // gross/net in their plain form
    ContainerType,
    ContainerNature,
    ContainerState,
};

struct Item
{
    const char16_t *label;
    Form form;
    QStringList columns;
    const Catalogue *catalogue = nullptr;
};

using Items = QList<Item>;

/// Catalogue names by code. A print asks each code once: a name cannot change under it.
class Names
{
public:
    QString name(const Catalogue &catalogue, const QVariant &code)
    {
        const QString text = checkNull(code);
        QHash<QString, QString> &known = m_names[catalogue.table];
        const auto found = known.constFind(text);
        if (found != known.constEnd()) {
            return found.value();
        }
        const QString name = TCVN3ToUnicodeTrim(GetValueByKey(QString::fromLatin1(catalogue.key),
                                                              QString::fromLatin1(catalogue.name),
                                                              QString::fromLatin1(catalogue.table), text));
        known.insert(text, name);
        return name;
    }

private:
    QHash<const char *, QHash<QString, QString>> m_names;
};

// checkNumber, its failure reported as the common services report it.
double numberOf(const QVariant &value)
{
    bool ok = true;
    const double number = checkNumber(value, &ok);
    if (!ok) {
        ReportError(QString::number(13), QStringLiteral("clsInTKTQDT60_KTX"),
                    QStringLiteral("module:Global\\Function:checkNumber()\\Type mismatch"));
    }
    return number;
}

qint32 codeOf(const QVariant &value)
{
    const double rounded = Rounding::round(numberOf(value), 0, Rounding::Mode::HalfToEven);
    if (rounded < double(std::numeric_limits<qint32>::min())
        || rounded > double(std::numeric_limits<qint32>::max())) {
        return 0;
    }
    return qint32(rounded);
}

QString sumText(const Recordset &row, const QStringList &columns, bool emptyAsZero)
{
    double sum = 0;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QVariant value = row.value(columns.at(i));
        if (value.isNull() && (i == 0 || !emptyAsZero)) {
            return {};
        }
        sum += numberOf(value);
    }
    return FormTexts::number(sum, 0);
}

/// The text of one item on one side; a side that lacks the row has the empty text.
QString textOf(const clsInTKTQDT60_KTX &printer, const Item &item, const Recordset *row, Names &names)
{
    if (!row) {
        return {};
    }
    const QVariant value = row->value(item.columns.constFirst());
    switch (item.form) {
    case Form::Text:
        return TCVN3ToUnicodeTrim(value);
    case Form::Raw:
        return TCVN3ToUnicode(checkNull(value));
    case Form::Date:
        return FormTexts::date(value);
    case Form::PlainText:
        return TCVN3ToUnicodeTrim(checkNull(value));
    case Form::Name:
        return names.name(*item.catalogue, value);
    case Form::Number:
        return FormTexts::number(numberOf(value));
    case Form::Whole:
        return FormTexts::number(numberOf(value), 0);
    case Form::Sum:
        return sumText(*row, item.columns, true);
    case Form::SumAsRead:
        return sumText(*row, item.columns, false);
    case Form::Party:
        return TCVN3ToUnicodeTrim(
            QString(checkNull(value) + QLatin1Char(' ') + checkNull(row->value(item.columns.at(1)))));
    case Form::Flag:
        return unicodeOf(numberOf(value) == 0 ? u"Kh\u00abng l\u00b5 h\u00b5ng \u00ae\u00e5ng b\u00e9"
                                              : u"H\u00b5ng \u00ae\u00e5ng b\u00e9");
    case Form::BillKind:
        return unicodeOf(checkNull(value) == QLatin1String("1") ? u"\u00a7\u00ad\u00eang Bi\u00d3n"
                                                                : u"\u00a7\u00ad\u00eang Kh\u00abng");
    case Form::Packages:
        return FormTexts::number(value);
    case Form::ContainerWeight:
        return checkNull(value) + QLatin1Char('/') + checkNull(row->value(item.columns.at(1)));
    case Form::ContainerType:
        return TCVN3ToUnicodeTrim(printer.GetTenLoaiCont(codeOf(value)));
    case Form::ContainerNature:
        return TCVN3ToUnicodeTrim(printer.GetTenTinhChatCont(codeOf(value)));
    case Form::ContainerState:
        return unicodeOf(TCVN3ToUnicodeTrim(value) == QLatin1String("0") ? u"R\u00e7ng" : u"\u00a7\u00c7y");
    }
    return {};
}

// --- Item tables -----------------------------------------------------------------------------

const Items &importBoxes()
{
    static const Items items{
        {u"1. Ng\u00ad\u00eai xu\u00cat kh\u00c8u", Form::Text, {QStringLiteral("DV_DT")}},
        {u"2. Ng\u00ad\u00eai nh\u00cbp kh\u00c8u", Form::Text, {QStringLiteral("_TEN_DV_L1")}},
        {u"3. Ng\u00ad\u00eai \u00f1y th\u00b8c",
         Form::Party,
         {QStringLiteral("MA_DVUT"), QStringLiteral("_TEN_DVUT")}},
        {u"5. Lo\u00b9i h\u00d7nh", Form::Raw, {QStringLiteral("MA_LH")}},
        {u"7. Gi\u00cay ph\u00d0p", Form::Raw, {QStringLiteral("So_GP")}},
        {u"7. Gi\u00cay ph\u00d0p: ng\u00b5y gi\u00cay ph\u00d0p", Form::Date, {QStringLiteral("Ngay_GP")}},
        {u"7. Gi\u00cay ph\u00d0p: ng\u00b5y h\u00d5t h\u00b9n", Form::Date, {QStringLiteral("Ngay_HHGP")}},
        {u"8. H\u00eep \u00ae\u00e5ng", Form::Raw, {QStringLiteral("So_HD")}},
        {u"8. H\u00eep \u00ae\u00e5ng: ng\u00b5y h\u00eep \u00ae\u00e5ng",
         Form::Date,
         {QStringLiteral("Ngay_HD")}},
        {u"8. H\u00eep \u00ae\u00e5ng: ng\u00b5y h\u00d5t h\u00b9n",
         Form::Date,
         {QStringLiteral("Ngay_HHHD")}},
        {u"6. H\u00e3a \u00ae\u00acn th\u00ad\u00acng m\u00b9i", Form::Text, {QStringLiteral("SO_HDTM")}},
        {u"6. H\u00e3a \u00ae\u00acn th\u00ad\u00acng m\u00b9i: ng\u00b5y",
         Form::Date,
         {QStringLiteral("NGAY_HDTM")}},
        {u"9. V\u00cbn t\u00b6i \u00ae\u00acn", Form::Text, {QStringLiteral("VAN_DON")}},
        {u"9. V\u00cbn t\u00b6i \u00ae\u00acn: ng\u00b5y", Form::Date, {QStringLiteral("NGAY_VANDON")}},
        {u"13. N\u00ad\u00edc xu\u00cat kh\u00c8u", Form::Name, {QStringLiteral("NUOC_XK")}, &kCountries},
        {u"10. C\u00b6ng x\u00d5p h\u00b5ng", Form::Text, {QStringLiteral("CANGNN")}},
        {u"11. C\u00b6ng d\u00ec h\u00b5ng", Form::Name, {QStringLiteral("MA_CK")}, &kGates},
        {u"12. Ph\u00ad\u00acng ti\u00d6n v\u00cbn t\u00b6i",
         Form::Name,
         {QStringLiteral("MA_PTVT")},
         &kTransport},
        {u"12. Ph\u00ad\u00acng ti\u00d6n v\u00cbn t\u00b6i: t\u00aan ph\u00ad\u00acng ti\u00d6n v\u00cbn "
         u"t\u00b6i",
         Form::Text,
         {QStringLiteral("TEN_PTVT")}},
        {u"12. Ph\u00ad\u00acng ti\u00d6n v\u00cbn t\u00b6i: ng\u00b5y \u00ae\u00d5n",
         Form::Date,
         {QStringLiteral("NGAYDEN")}},
        {u"14. \u00a7i\u00d2u ki\u00d6n giao h\u00b5ng", Form::Text, {QStringLiteral("MA_GH")}},
        {u"16. \u00a7\u00e5ng ti\u00d2n thanh to\u00b8n", Form::Text, {QStringLiteral("Ma_NT")}},
        {u"15. Ph\u00ad\u00acng th\u00f8c thanh to\u00b8n", Form::Text, {QStringLiteral("MA_PTTT")}},
        {u"17. T\u00fb gi\u00b8 t\u00ddnh thu\u00d5", Form::Text, {QStringLiteral("TYGIA_VND")}},
        {u"30. T\u00e6ng ti\u00d2n thu\u00d5 v\u00b5 thu kh\u00b8c",
         Form::Text,
         {QStringLiteral("TongTienThue")}},
        {u"35. Ghi ch\u00d0p kh\u00b8c", Form::Text, {QStringLiteral("DeXuatKhac")}},
    };
    return items;
}

const Items &exportBoxes()
{
    static const Items items{
        {u"1. Ng\u00ad\u00eai xu\u00cat kh\u00c8u", Form::Text, {QStringLiteral("_TEN_DV_L1")}},
        {u"2. Ng\u00ad\u00eai nh\u00cbp kh\u00c8u", Form::Text, {QStringLiteral("DV_DT")}},
        {u"3. Ng\u00ad\u00eai \u00f1y th\u00b8c",
         Form::Party,
         {QStringLiteral("MA_DVUT"), QStringLiteral("_TEN_DVUT")}},
        {u"5. Lo\u00b9i h\u00d7nh", Form::Raw, {QStringLiteral("MA_LH")}},
        {u"6. Gi\u00cay ph\u00d0p", Form::Raw, {QStringLiteral("So_GP")}},
        {u"6. Gi\u00cay ph\u00d0p: ng\u00b5y gi\u00cay ph\u00d0p", Form::Date, {QStringLiteral("Ngay_GP")}},
        {u"6. Gi\u00cay ph\u00d0p: ng\u00b5y h\u00d5t h\u00b9n", Form::Date, {QStringLiteral("Ngay_HHGP")}},
        {u"7. H\u00eep \u00ae\u00e5ng", Form::Raw, {QStringLiteral("So_HD")}},
        {u"7. H\u00eep \u00ae\u00e5ng: ng\u00b5y h\u00eep \u00ae\u00e5ng",
         Form::Date,
         {QStringLiteral("Ngay_HD")}},
        {u"7. H\u00eep \u00ae\u00e5ng: ng\u00b5y h\u00d5t h\u00b9n",
         Form::Date,
         {QStringLiteral("Ngay_HHHD")}},
        {u"8. H\u00e3a \u00ae\u00acn th\u00ad\u00acng m\u00b9i", Form::Text, {QStringLiteral("SO_HDTM")}},
        {u"8. H\u00e3a \u00ae\u00acn th\u00ad\u00acng m\u00b9i: ng\u00b5y",
         Form::Date,
         {QStringLiteral("NGAY_HDTM")}},
        {u"10. N\u00ad\u00edc nh\u00cbp kh\u00c8u", Form::Name, {QStringLiteral("NUOC_NK")}, &kCountries},
        {u"9. C\u00b6ng x\u00d5p h\u00b5ng", Form::Name, {QStringLiteral("MA_CK")}, &kGates},
        {u"11. \u00a7i\u00d2u ki\u00d6n giao h\u00b5ng", Form::Text, {QStringLiteral("MA_GH")}},
        {u"13. \u00a7\u00e5ng ti\u00d2n thanh to\u00b8n", Form::Text, {QStringLiteral("Ma_NT")}},
        {u"12. Ph\u00ad\u00acng th\u00f8c thanh to\u00b8n", Form::Text, {QStringLiteral("MA_PTTT")}},
        {u"14. T\u00fb gi\u00b8 t\u00ddnh thu\u00d5", Form::Text, {QStringLiteral("TYGIA_VND")}},
        {u"24. T\u00e6ng s\u00e8 ti\u00d2n thu\u00d5 v\u00b5 thu kh\u00b8c (\u00ab 22+23)",
         Form::Text,
         {QStringLiteral("TongTienThue")}},
        {u"29. Ghi ch\u00d0p kh\u00b8c", Form::Text, {QStringLiteral("DeXuatKhac")}},
    };
    return items;
}

// The bill of lading's own items of the export print, before those both prints have.
const Items &exportBillItems()
{
    static const Items items{
        {u"S\u00e8 v\u00cbn t\u00b6i \u00ae\u00acn ", Form::Text, {QStringLiteral("So_Chung_Tu")}},
        {u"Ng\u00b5y v\u00cbn t\u00b6i \u00ae\u00acn ", Form::PlainText, {QStringLiteral("Ngay_Chung_Tu")}},
        {u"Ng\u00b5y \u00ae\u00d5n PTVT ", Form::PlainText, {QStringLiteral("Ngay_Den_PTVT")}},
        {u"S\u00e8 hi\u00d6u PTVT ", Form::Text, {QStringLiteral("So_Hieu_PTVT")}},
        {u"T\u00aan PTVT ", Form::Text, {QStringLiteral("Ten_PTVT")}},
        {u"N\u00ad\u00edc xu\u00cat ", Form::Name, {QStringLiteral("Nuoc_XN")}, &kCountries},
    };
    return items;
}

const Items &billItems()
{
    static const Items items{
        {u"T\u00aan ng\u00ad\u00eai nh\u00cbn h\u00b5ng ",
         Form::Text,
         {QStringLiteral("Ten_Nguoi_Nhan_Hang")}},
        {u"M\u00b7 ng\u00ad\u00eai nh\u00cbn h\u00b5ng ", Form::Text, {QStringLiteral("Ma_Nguoi_Nhan_Hang")}},
        {u"T\u00aan ng\u00ad\u00eai giao h\u00b5ng ", Form::Text, {QStringLiteral("Ten_Nguoi_Giao_Hang")}},
        {u"M\u00b7 ng\u00ad\u00eai giao h\u00b5ng ", Form::Text, {QStringLiteral("Ma_Nguoi_Giao_Hang")}},
        {u"C\u00f6a kh\u00c8u xu\u00cat ", Form::Text, {QStringLiteral("Cua_Khau_Xuat")}},
        {u"T\u00aan ng\u00ad\u00eai nh\u00cbn h\u00b5ng TG ",
         Form::Text,
         {QStringLiteral("Ten_Nguoi_Nhan_Hang_TG")}},
        {u"M\u00b7 ng\u00ad\u00eai nh\u00cbn h\u00b5ng TG ",
         Form::Text,
         {QStringLiteral("Ma_Nguoi_Nhan_Hang_TG")}},
        {u"T\u00aan h\u00b7ng v\u00cbn t\u00b6i  ", Form::Text, {QStringLiteral("Ten_Hang_Van_Tai")}},
        {u"M\u00b7 h\u00b7ng v\u00cbn t\u00b6i  ", Form::Text, {QStringLiteral("Ma_Hang_Van_Tai")}},
        {u"Qu\u00e8c t\u00dech PTVT  ", Form::Name, {QStringLiteral("Quoc_Tich_PTVT")}, &kCountries},
        {u"S\u00e8 Container  ", Form::Text, {QStringLiteral("Container")}},
        {u"\u00a7\u00dea \u00aei\u00d3m chuy\u00d3n t\u00b6i ",
         Form::Text,
         {QStringLiteral("DIA_DIEM_CHUYEN_TAI")}},
        {u"Lo\u00b9i v\u00cbn \u00ae\u00acn ", Form::BillKind, {QStringLiteral("LOAI_VAN_DON")}},
        {u"Lo\u00b9i ki\u00d6n  ", Form::Name, {QStringLiteral("Kieu_Dong_Goi")}, &kPackages},
    };
    return items;
}

struct DirectedItem
{
    const char16_t *importLabel; // nullptr: the import print has no such item
    const char16_t *exportLabel;
    Form importForm;
    Form exportForm;
    QStringList columns;
    const Catalogue *catalogue;
};

Items directed(const QList<DirectedItem> &table, bool import)
{
    Items items;
    for (const DirectedItem &item : table) {
        if (import && !item.importLabel) {
            continue;
        }
        items.append({import ? item.importLabel : item.exportLabel,
                      import ? item.importForm : item.exportForm, item.columns, item.catalogue});
    }
    return items;
}

const QList<DirectedItem> &containerTable()
{
    static const QList<DirectedItem> table{
        {u"31a. S\u00e8 hi\u00d6u Container, d\u00dfng ",
         u"25a. S\u00e8 hi\u00d6u Container, d\u00dfng ",
         Form::Text,
         Form::Text,
         {QStringLiteral("Container_No")},
         nullptr},
        {u"31b. S\u00e8 l\u00ad\u00eeng ki\u00d6n Container, d\u00dfng ",
         u"25b. S\u00e8 l\u00ad\u00eeng ki\u00d6n Container, d\u00dfng ",
         Form::Packages,
         Form::Packages,
         {QStringLiteral("LUONG")},
         nullptr},
        {u"31c. Tr\u00e4ng l\u00ad\u00eeng h\u00b5ng Container, d\u00dfng ",
         u"25c. Tr\u00e4ng l\u00ad\u00eeng h\u00b5ng Container, d\u00dfng ",
         Form::ContainerWeight,
         Form::ContainerWeight,
         {QStringLiteral("TR_LUONG"), QStringLiteral("TR_LUONG_NET")},
         nullptr},
        {u"31d. \u00a7\u00dea \u00aei\u00d3m \u00ae\u00e3ng h\u00b5ng, d\u00dfng ",
         u"25d. \u00a7\u00dea \u00aei\u00d3m \u00ae\u00e3ng h\u00b5ng, d\u00dfng ",
         Form::Text,
         Form::Text,
         {QStringLiteral("DIA_DIEM_DONG_HANG")},
         nullptr},
        {u"Seal no, d\u00dfng ",
         u"Seal no, d\u00dfng ",
         Form::Text,
         Form::Text,
         {QStringLiteral("Seal_No")},
         nullptr},
        {u"Lo\u00b9i Container, d\u00dfng ",
         u"Lo\u00b9i Container, d\u00dfng ",
         Form::ContainerType,
         Form::ContainerType,
         {QStringLiteral("Container_Type")},
         nullptr},
        {u"T\u00ddnh ch\u00cat Container, d\u00dfng ",
         u"T\u00ddnh ch\u00cat Container, d\u00dfng ",
         Form::ContainerNature,
         Form::ContainerNature,
         {QStringLiteral("TINH_CHAT")},
         nullptr},
        {u"Tr\u00b9ng th\u00b8i, d\u00dfng ",
         u"Tr\u00b9ng th\u00b8i, d\u00dfng ",
         Form::ContainerState,
         Form::ContainerState,
         {QStringLiteral("Trang_thai")},
         nullptr},
    };
    return table;
}

// What a goods line is: its name, codes, origin, quantity, unit, price and value.
QList<DirectedItem> goodsDescriptionItems()
{
    return {
        {u"18. T\u00aan h\u00b5ng, quy c\u00b8ch ph\u00c8m ch\u00cat, d\u00dfng h\u00b5ng ",
         u"15. T\u00aan h\u00b5ng, quy c\u00b8ch ph\u00c8m ch\u00cat, d\u00dfng h\u00b5ng ",
         Form::Text,
         Form::Text,
         {QStringLiteral("TEN_HANG")},
         nullptr},
        {u"18. M\u00b7 h\u00b5ng, quy c\u00b8ch ph\u00c8m ch\u00cat, d\u00dfng h\u00b5ng ",
         u"15. M\u00b7 h\u00b5ng, quy c\u00b8ch ph\u00c8m ch\u00cat, d\u00dfng h\u00b5ng ",
         Form::Text,
         Form::Text,
         {QStringLiteral("MA_NPL_SP")},
         nullptr},
        {u"19. M\u00b7 s\u00e8 h\u00b5ng h\u00e3a, d\u00dfng h\u00b5ng ",
         u"16. M\u00b7 s\u00e8 h\u00b5ng h\u00e3a, d\u00dfng h\u00b5ng ",
         Form::Text,
         Form::Text,
         {QStringLiteral("MA_HANGKB")},
         nullptr},
        {u"20. Xu\u00cat x\u00f8, d\u00dfng h\u00b5ng ",
         u"17. Xu\u00cat x\u00f8, d\u00dfng h\u00b5ng ",
         Form::Name,
         Form::Name,
         {QStringLiteral("NUOC_XX")},
         &kCountries},
        {u"21. Ch\u00d5 \u00ae\u00e9 \u00adu \u00ae\u00b7i, d\u00dfng h\u00b5ng ",
         u"Ch\u00d5 \u00ae\u00e9 \u00adu \u00ae\u00b7i, d\u00dfng h\u00b5ng ",
         Form::Name,
         Form::Name,
         {QStringLiteral("CHE_DO_UU_DAI")},
         &kOrigins},
        {u"22. S\u00e8 l\u00ad\u00eeng, d\u00dfng h\u00b5ng ",
         u"18. S\u00e8 l\u00ad\u00eeng, d\u00dfng h\u00b5ng ",
         Form::Number,
         Form::Number,
         {QStringLiteral("LUONG")},
         nullptr},
        {u"23. \u00a7\u00acn v\u00de t\u00ddnh, d\u00dfng h\u00b5ng ",
         u"19. \u00a7\u00acn v\u00de t\u00ddnh, d\u00dfng h\u00b5ng ",
         Form::Name,
         Form::Name,
         {QStringLiteral("MA_DVT")},
         &kUnits},
        {u"24. \u00a7\u00acn gi\u00b8 nguy\u00aan t\u00d6, d\u00dfng h\u00b5ng ",
         u"20. \u00a7\u00acn gi\u00b8 nguy\u00aan t\u00d6, d\u00dfng h\u00b5ng ",
         Form::Number,
         Form::Number,
         {QStringLiteral("DGIA_KB")},
         nullptr},
        {u"25. Tr\u00de gi\u00b8 nguy\u00aan t\u00d6, d\u00dfng h\u00b5ng ",
         u"21. Tr\u00de gi\u00b8 nguy\u00aan t\u00d6, d\u00dfng h\u00b5ng ",
         Form::Number,
         Form::Number,
         {QStringLiteral("TRIGIA_KB")},
         nullptr},
    };
}

// A goods line's taxes: import duty, excise, environment tax, VAT and the other levy.
QList<DirectedItem> goodsTaxItems()
{
    return {
        {u"26. M\u00b7 bi\u00d3u thu\u00d5 XNK, d\u00dfng h\u00b5ng ",
         u"22. M\u00b7 bi\u00d3u thu\u00d5 XNK, d\u00dfng h\u00b5ng ",
         Form::Text,
         Form::Text,
         {QStringLiteral("TS_XNK_MA_BT")},
         nullptr},
        {u"26.Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5, d\u00dfng h\u00b5ng ",
         u"22a.Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5, d\u00dfng h\u00b5ng ",
         Form::Whole,
         Form::Whole,
         {QStringLiteral("TRIGIA_TT")},
         nullptr},
        {u"26.Thu\u00d5 su\u00cat(%), d\u00dfng h\u00b5ng ",
         u"22b.Thu\u00d5 su\u00cat(%), d\u00dfng h\u00b5ng ",
         Form::Whole,
         Form::Whole,
         {QStringLiteral("TS_XNK")},
         nullptr},
        {u"26.Ti\u00d2n thu\u00d5, d\u00dfng h\u00b5ng ",
         u"22c.Ti\u00d2n thu\u00d5, d\u00dfng h\u00b5ng ",
         Form::Whole,
         Form::Whole,
         {QStringLiteral("THUE_XNK")},
         nullptr},
        {u"27. M\u00b7 bi\u00d3u thu\u00d5 TTDB, d\u00dfng h\u00b5ng ",
         u"M\u00b7 bi\u00d3u thu\u00d5 TTDB, d\u00dfng h\u00b5ng ",
         Form::Text,
         Form::Text,
         {QStringLiteral("TS_TTDB_MA_BT")},
         nullptr},
        {u"27.Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5 TTDB, d\u00dfng h\u00b5ng ",
         u"Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5 TTDB, d\u00dfng h\u00b5ng ",
         Form::Sum,
         Form::SumAsRead,
         {QStringLiteral("TRIGIA_TT"), QStringLiteral("THUE_XNK")},
         nullptr},
        {u"27.Thu\u00d5 su\u00cat(%) TTDB, d\u00dfng h\u00b5ng ",
         u"Thu\u00d5 su\u00cat(%) TTDB, d\u00dfng h\u00b5ng ",
         Form::Number,
         Form::Number,
         {QStringLiteral("TS_TTDB")},
         nullptr},
        {u"27.Ti\u00d2n thu\u00d5 TTDB, d\u00dfng h\u00b5ng ",
         u"Ti\u00d2n thu\u00d5 TTDB, d\u00dfng h\u00b5ng ",
         Form::Number,
         Form::Number,
         {QStringLiteral("THUE_TTDB")},
         nullptr},
        {u"28. M\u00b7 bi\u00d3u thu\u00d5 MT, d\u00dfng h\u00b5ng ",
         u"M\u00b7 bi\u00d3u thu\u00d5 MT, d\u00dfng h\u00b5ng ",
         Form::Text,
         Form::Text,
         {QStringLiteral("TS_MT_MA_BT")},
         nullptr},
        {u"28.Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5 MT, d\u00dfng h\u00b5ng ",
         u"Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5 MT, d\u00dfng h\u00b5ng ",
         Form::Whole,
         Form::Whole,
         {QStringLiteral("TRIGIA_TT")},
         nullptr},
        {u"28.Thu\u00d5 su\u00cat(%) MT, d\u00dfng h\u00b5ng ",
         u"Thu\u00d5 su\u00cat(%) MT, d\u00dfng h\u00b5ng ",
         Form::Number,
         Form::Number,
         {QStringLiteral("TS_MT")},
         nullptr},
        {u"28.Ti\u00d2n thu\u00d5 MT, d\u00dfng h\u00b5ng ",
         u"Ti\u00d2n thu\u00d5 MT, d\u00dfng h\u00b5ng ",
         Form::Number,
         Form::Number,
         {QStringLiteral("THUE_MT")},
         nullptr},
        {u"29. M\u00b7 bi\u00d3u thu\u00d5 VAT, d\u00dfng h\u00b5ng ",
         u"M\u00b7 bi\u00d3u thu\u00d5 VAT, d\u00dfng h\u00b5ng ",
         Form::Text,
         Form::Text,
         {QStringLiteral("TS_VAT_MA_BT")},
         nullptr},
        {u"29.Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5 VAT, d\u00dfng h\u00b5ng ",
         u"Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5 VAT, d\u00dfng h\u00b5ng ",
         Form::Sum,
         Form::Sum,
         {QStringLiteral("TRIGIA_TT"), QStringLiteral("THUE_XNK"), QStringLiteral("THUE_TTDB"),
          QStringLiteral("THUE_MT")},
         nullptr},
        {u"29.Thu\u00d5 su\u00cat(%) VAT, d\u00dfng h\u00b5ng ",
         u"Thu\u00d5 su\u00cat(%) VAT, d\u00dfng h\u00b5ng ",
         Form::Number,
         Form::Number,
         {QStringLiteral("TS_VAT")},
         nullptr},
        {u"29.Ti\u00d2n thu\u00d5 VAT, d\u00dfng h\u00b5ng ",
         u"Ti\u00d2n thu\u00d5 VAT, d\u00dfng h\u00b5ng ",
         Form::Number,
         Form::Number,
         {QStringLiteral("THUE_VAT")},
         nullptr},
        {nullptr,
         u"23a.Tr\u00de gi\u00b8 t\u00ddnh thu\u00d5 thu kh\u00b8c, d\u00dfng h\u00b5ng ",
         Form::Whole,
         Form::Whole,
         {QStringLiteral("TRIGIA_TT")},
         nullptr},
        {u"Thu\u00d5 su\u00cat(%) thu kh\u00b8c, d\u00dfng h\u00b5ng ",
         u"23b.Thu\u00d5 su\u00cat(%) thu kh\u00b8c, d\u00dfng h\u00b5ng ",
         Form::Number,
         Form::Number,
         {QStringLiteral("TYLE_THUKHAC")},
         nullptr},
        {u"Ti\u00d2n thu\u00d5 thu kh\u00b8c, d\u00dfng h\u00b5ng ",
         u"23c.Ti\u00d2n thu\u00d5 thu kh\u00b8c, d\u00dfng h\u00b5ng ",
         Form::Number,
         Form::Number,
         {QStringLiteral("TRIGIA_THUKHAC")},
         nullptr},
    };
}

// The goods' state, whether they come as a complete set, and their exemption.
QList<DirectedItem> goodsStateItems()
{
    return {
        {u"T\u00d7nh tr\u00b9ng h\u00b5ng h\u00e3a, d\u00dfng h\u00b5ng ",
         u"T\u00d7nh tr\u00b9ng h\u00b5ng h\u00e3a, d\u00dfng h\u00b5ng ",
         Form::Name,
         Form::Name,
         {QStringLiteral("MA_TINH_TRANG")},
         &kStates},
        {u"H\u00b5ng \u00ae\u00e5ng b\u00e9, d\u00dfng h\u00b5ng ",
         u"H\u00b5ng \u00ae\u00e5ng b\u00e9, d\u00dfng h\u00b5ng ",
         Form::Flag,
         Form::Flag,
         {QStringLiteral("IS_HANG_DONG_BO")},
         nullptr},
        {u"Mi\u00d4n thu\u00d5 s\u00e8 v\u00a8n b\u00b6n, d\u00dfng h\u00b5ng ",
         u"Mi\u00d4n thu\u00d5 s\u00e8 v\u00a8n b\u00b6n, d\u00dfng h\u00b5ng ",
         Form::Text,
         Form::Text,
         {QStringLiteral("MIENTHUE_SOVB")},
         nullptr},
        {u"Mi\u00aan thu\u00d5 TS, d\u00dfng h\u00b5ng ",
         u"Mi\u00aan thu\u00d5 TS, d\u00dfng h\u00b5ng ",
         Form::Number,
         Form::Number,
         {QStringLiteral("MIENTHUE_TS")},
         nullptr},
        {u"Mi\u00aan thu\u00d5 TS gi\u00b6m, d\u00dfng h\u00b5ng ",
         u"Mi\u00aan thu\u00d5 TS gi\u00b6m, d\u00dfng h\u00b5ng ",
         Form::Number,
         Form::Number,
         {QStringLiteral("MIENTHUE_TS_GIAM")},
         nullptr},
    };
}

const QList<DirectedItem> &goodsTable()
{
    static const QList<DirectedItem> table = goodsDescriptionItems() + goodsTaxItems() + goodsStateItems();
    return table;
}

/// One print's direction: its item tables and the labels of its totals.
struct Direction
{
    bool import;
    const char *location;
    Items boxes;
    Items bill;
    Items containers;
    Items goods;
    const char16_t *listLabel;
    const char16_t *countsLabel;
    const char16_t *weightLabel;
};

const Direction &importDirection()
{
    static const Direction direction{
        true,
        "Class:clsInTKTQDT60_KTX\\Sub:InTKNSUAasExcel()\\",
        importBoxes(),
        billItems(),
        directed(containerTable(), true),
        directed(goodsTable(), true),
        u"31. S\u00e8 ki\u00d6u ki\u00d6n, cont",
        u"31. T\u00e6ng s\u00e8 container",
        u"31. T\u00e6ng tr\u00e4ng l\u00ad\u00eeng (Tr\u00e4ng l\u00ad\u00eeng GROSS/ Tr\u00e4ng "
        u"l\u00ad\u00eeng NET)",
    };
    return direction;
}

const Direction &exportDirection()
{
    static const Direction direction{
        false,
        "Class:clsInTKTQDT60_KTX\\Sub:InTKXSUAasExcel()\\",
        exportBoxes(),
        exportBillItems() + billItems(),
        directed(containerTable(), false),
        directed(goodsTable(), false),
        u"27. S\u00e8 ki\u00d6u ki\u00d6n, cont",
        u"25. T\u00e6ng s\u00e8 container",
        u"25. T\u00e6ng tr\u00e4ng l\u00ad\u00eeng( Tr\u00e4ng l\u00ad\u00eeng GROSS/ Tr\u00e4ng "
        u"l\u00ad\u00eeng NET)",
    };
    return direction;
}

// --- The comparer ----------------------------------------------------------------------------

using RowWriter = std::function<qint32(const QString &label, const QString &oldText, const QString &newText,
                                       qint32 counter)>;

/// Walks item tables over the two versions and hands every item to the row writer, keeping the
/// print's row counter.
class Comparer
{
public:
    Comparer(const clsInTKTQDT60_KTX &printer, RowWriter write)
        : m_printer(printer)
        , m_write(std::move(write))
    {}

    qint32 counter() const { return m_counter; }

    void row(const QString &label, const QString &oldText, const QString &newText)
    {
        m_counter = plus(m_counter, m_write(label, oldText, newText, m_counter));
    }

    /// The items of one row of each side (nullptr: the side lacks it), labels with `suffix`.
    void compare(const Items &items, const Recordset *oldRow, const Recordset *newRow,
                 const QString &suffix = {})
    {
        for (const Item &item : items) {
            row(tcvn(item.label) + suffix, textOf(m_printer, item, oldRow, m_names),
                textOf(m_printer, item, newRow, m_names));
        }
    }

    /// The rows of both lists paired by position, numbered from 1, then the longer list's tail
    /// against nothing.
    void walk(const Items &items, Recordset &oldRows, Recordset &newRows)
    {
        qint32 line = 1;
        while (!oldRows.eof() && !newRows.eof()) {
            compare(items, &oldRows, &newRows, QString::number(line));
            line = plus(line, 1);
            oldRows.moveNext();
            newRows.moveNext();
        }
        while (!oldRows.eof()) {
            compare(items, &oldRows, nullptr, QString::number(line));
            line = plus(line, 1);
            oldRows.moveNext();
        }
        while (!newRows.eof()) {
            compare(items, nullptr, &newRows, QString::number(line));
            line = plus(line, 1);
            newRows.moveNext();
        }
    }

private:
    const clsInTKTQDT60_KTX &m_printer;
    RowWriter m_write;
    Names m_names;
    qint32 m_counter = 0;
};

// A query that failed was told by OpenRs; the print stops as on any other failure.
RecordsetPtr open(const QString &sql, const QVariantList &params)
{
    RecordsetPtr rows = OpenRs(sql, params);
    if (!rows) {
        throw Error(
            ErrorNumber::DatabaseFailure, QStringLiteral("clsInTKTQDT60_KTX"),
            tcvn(u"Kh\u00abng \u00ae\u00e4c \u00ae\u00ad\u00eec d\u00f7 li\u00d6u c\u00f1a t\u00ea khai."));
    }
    return rows;
}

qint64 billKey(const Recordset &declaration)
{
    return qint64(numberOf(declaration.value(QStringLiteral("DVan_DonID"))));
}

void compareBills(Comparer &comparer, const Direction &direction, const Recordset &oldDeclaration,
                  const Recordset &newDeclaration)
{
    const QString sql = QStringLiteral("SELECT * FROM DVAN_DON WHERE DVan_DonID = ?");
    const RecordsetPtr newBill = open(sql, {billKey(newDeclaration)});
    const RecordsetPtr oldBill = open(sql, {billKey(oldDeclaration)});
    const bool hasOld = oldBill->recordCount() > 0;
    const bool hasNew = newBill->recordCount() > 0;
    if (!hasOld && !hasNew) {
        return;
    }
    comparer.compare(direction.bill, hasOld ? oldBill.get() : nullptr, hasNew ? newBill.get() : nullptr);
}

QString containerList(Recordset &containers)
{
    if (containers.recordCount() >= 5) {
        return tcvn(u"Container: chi ti\u00d5t ph\u00f4 l\u00f4c \u00ae\u00ddnh k\u00ccm");
    }
    QString text;
    for (containers.moveFirst(); !containers.eof(); containers.moveNext()) {
        if (text.isEmpty()) {
            text = QStringLiteral("Container: ");
        }
        text += checkNull(containers.value(QStringLiteral("Container_No"))) + QLatin1Char('/')
                + checkNull(containers.value(QStringLiteral("Seal_No"))) + QStringLiteral("; ");
    }
    return text;
}

QString countsText(const Recordset &declaration)
{
    static const struct
    {
        const char *column;
        const char *prefix;
    } counts[] = {
        {"SO_CONTAINER", "Cont20: "},
        {"SO_CONTAINER40", "Cont40: "},
        {"SO_CONTAINER45", "Cont45: "},
        {"SO_CONTAINER_KHAC", "Cont_KHAC: "},
    };
    QString text;
    for (const auto &count : counts) {
        const QVariant value = declaration.value(QString::fromLatin1(count.column));
        bool ok = false;
        if (value.isNull() || checkNumber(value, &ok) <= 0 || !ok) {
            continue;
        }
        if (!text.isEmpty()) {
            text += QStringLiteral("; ");
        }
        text += QString::fromLatin1(count.prefix) + checkNull(value);
    }
    const QVariant packages = declaration.value(QStringLiteral("SO_KIEN"));
    if (!packages.isNull()) {
        text += (text.isEmpty() ? QString() : QStringLiteral("; ")) + tcvn(u"T\u00e6ng s\u00e8 ki\u00d6n: ")
                + FormTexts::number(packages);
    }
    return TCVN3ToUnicodeTrim(text);
}

QString weightText(const Recordset &declaration)
{
    QString text;
    const QVariant gross = declaration.value(QStringLiteral("TR_LUONG"));
    if (!gross.isNull()) {
        text = FormTexts::number(gross) + QStringLiteral(" kg ");
    }
    const QVariant net = declaration.value(QStringLiteral("_TR_LUONG_NET"));
    if (!net.isNull()) {
        text += QLatin1Char('/') + FormTexts::number(net) + QStringLiteral(" kg ");
    }
    return text;
}

void compareContainers(Comparer &comparer, const Direction &direction, const Recordset &oldDeclaration,
                       const Recordset &newDeclaration)
{
    const QString sql
        = QStringLiteral("SELECT * FROM DVAN_DON_CHI_TIET WHERE DVan_DonID = ? ORDER BY DVan_Don_Chi_TietID");
    const RecordsetPtr newRows = open(sql, {billKey(newDeclaration)});
    const QString newList = containerList(*newRows);
    const RecordsetPtr oldRows = open(sql, {billKey(oldDeclaration)});
    const QString oldList = containerList(*oldRows);
    comparer.row(tcvn(direction.listLabel), TCVN3ToUnicodeTrim(oldList), TCVN3ToUnicodeTrim(newList));
    oldRows->moveFirst();
    newRows->moveFirst();
    comparer.walk(direction.containers, *oldRows, *newRows);
    comparer.row(tcvn(direction.countsLabel), countsText(oldDeclaration), countsText(newDeclaration));
    comparer.row(tcvn(direction.weightLabel), weightText(oldDeclaration), weightText(newDeclaration));
}

void compareGoods(Comparer &comparer, const Direction &direction, const Recordset &oldDeclaration,
                  const Recordset &newDeclaration)
{
    // Each version's lines in their order on the declaration; the key orders equal numbers.
    const QString sql
        = QStringLiteral("SELECT * FROM DHANGMDDK WHERE _DToKhaiMDID = ? ORDER BY STTHANG, DHangMDDKID");
    const RecordsetPtr newLines = open(sql, {newDeclaration.value(QStringLiteral("_DToKhaiMDID"))});
    const RecordsetPtr oldLines = open(sql, {oldDeclaration.value(QStringLiteral("_DToKhaiMDID"))});
    comparer.walk(direction.goods, *oldLines, *newLines);
}

/// "*number/type/year/office*", empty between the asterisks when the number or date is missing.
QString identification(const Recordset &declaration)
{
    const QVariant number = declaration.value(QStringLiteral("SOTK"));
    const QVariant registered = declaration.value(QStringLiteral("NGAY_DK"));
    QString text;
    if (!number.isNull() && !registered.isNull()) {
        text = checkNull(number) + QLatin1Char('/') + checkNull(declaration.value(QStringLiteral("MA_LH")))
               + QLatin1Char('/') + QString::number(registered.toDateTime().date().year()) + QLatin1Char('/')
               + checkNull(declaration.value(QStringLiteral("Ma_HQ")));
    }
    return QLatin1Char('*') + TCVN3ToUnicodeTrim(text) + QLatin1Char('*');
}

struct Heading
{
    QString identification;
    QString office;
    QVariant number;
    QString registered;
    QString enterpriseCode;
    QString enterpriseName;
    QVariant type;
    QString dateLine;
    qint32 amendment;
};

void writeHeading(clsInTKTQDT60_KTX &printer, WorkbookApplication &excel, WorkbookSheet &sheet,
                  const Heading &h, bool firstSheet)
{
    auto put = [&](const char *cell, const QVariant &value) {
        excel.Range(QString::fromLatin1(cell)).setValue(value);
    };
    put(firstSheet ? "T3" : "T4", h.identification);
    put("I6", h.office);
    put("E9", h.number);
    put("E10", h.registered);
    printer.FillMDN(QStringLiteral("C"), 8, h.enterpriseCode, sheet);
    put("I7", h.enterpriseName);
    put("M9", h.type);
    put(firstSheet ? "D39" : "F37", h.dateLine);
    put("W9", h.amendment);
}

} // namespace

void AmendmentPrint::setToday(const QDate &date)
{
    g_today = date;
}

namespace {

using SheetWriter = std::function<qint32(WorkbookSheet &ws, WorkbookSheet &wsTemplate, const QString &label,
                                         const QString &oldText, const QString &newText, qint32 counter)>;

// Steps 1 to 4: the two versions and the state question. False when the print ends here.
bool loadVersions(const QString &keyText, RecordsetPtr &amended, RecordsetPtr &earlier, bool &draft)
{
    amended = OfficialFormFrame::readDeclaration(keyText);
    if (!amended) {
        return false; // told there
    }
    const QVariant previous = amended->value(QStringLiteral("PreTOKhaiID"));
    if (previous.isNull()) {
        Dialogs::messageBox(tcvn(kNoAmendment), MsgStyle::Information, CommonText::notice);
        return false;
    }
    earlier
        = OpenRs(QStringLiteral("SELECT * FROM DToKhaiMD WHERE _DToKhaiMDID = ?"), {previous.toLongLong()});
    if (!earlier) {
        return false;
    }
    if (earlier->recordCount() == 0) {
        Dialogs::messageBox(tcvn(kNoAmendment), MsgStyle::Information, CommonText::notice);
        return false;
    }
    const QString state = checkNull(amended->value(QStringLiteral("TTTK")));
    if (state == QLatin1String("N") || state == QLatin1String("E") || state == QLatin1String("F")) {
        const QString question
            = tcvn(u"T\u00ea khai s\u00f6a c\u00f1a b\u00b9n ch\u00ada \u00ae\u00ad\u00eec ch\u00cap "
                   u"nh\u00cbn s\u00f6a. ")
              + QStringLiteral("\r\n") + tcvn(u"H\u00b7y ch\u00e4n n\u00f3t ") + QLatin1Char('"')
              + tcvn(u"L\u00cay ph\u00b6n h\u00e5i t\u00f5 HQ") + QLatin1Char('"')
              + tcvn(u" \u00ae\u00d3 l\u00cay th\u00abng tin t\u00f5 H\u00b6i quan tr\u00ad\u00edc khi in "
                     u"t\u00ea "
                     u"khai s\u00f6a")
              + QStringLiteral("\r\n")
              + tcvn(u"B\u00b9n c\u00e3 mu\u00e8n in th\u00f6 t\u00ea khai s\u00f6a n\u00b5y kh\u00abng?");
        if (Dialogs::messageBox(question, MsgStyle::YesNo + MsgStyle::Question, CommonText::notice)
            != MsgResult::Yes) {
            return false;
        }
        draft = true;
    }
    return true;
}

Heading headingOf(const Recordset &amended, const Recordset &earlier, bool draft)
{
    const GlobalState &g = Global::state();
    const QDate today = g_today.isValid() ? g_today : QDate::currentDate();
    Heading h;
    h.identification = draft ? QString() : identification(amended);
    h.office = TCVN3ToUnicodeTrim(GetValueByKey(QStringLiteral("ma_HQ"), QStringLiteral("Ten_HQ"),
                                                QStringLiteral("SHAIQUAN"),
                                                checkNull(amended.value(QStringLiteral("Ma_HQ")))));
    h.number = amended.value(QStringLiteral("SOTK"));
    h.registered = FormTexts::dateTime(amended.value(QStringLiteral("NGAY_DK")));
    h.enterpriseCode = g.Key_MADNCurr.isEmpty() ? g.Key_MADN : g.Key_MADNCurr;
    h.enterpriseName = TCVN3ToUnicodeTrim(g.Key_TenDNCurr.isEmpty() ? g.Key_TenDN : g.Key_TenDNCurr);
    h.type = amended.value(QStringLiteral("MA_LH"));
    h.dateLine = TCVN3ToUnicodeTrim(QString(tcvn(u"Ng\u00b5y ") + QString::number(today.day())
                                            + tcvn(u" th\u00b8ng ") + QString::number(today.month())
                                            + tcvn(u" n\u00a8m ") + QString::number(today.year())));
    const qint32 count = LanDieuChinh(earlier.value(QStringLiteral("_DToKhaiMDID")).toInt());
    h.amendment = count == 0 ? 1 : count;
    return h;
}

OfficialFormFrame::Form amendmentForm(const Direction &direction)
{
    // Both sheets end in page-break preview, the page template first; the page template is hidden.
    return OfficialFormFrame::Form{
        QStringLiteral("ToKhaiHQSua5"),     2, OfficialFormFrame::CellWrite::Formula,
        {{2, true, true}, {1, true, true}}, 2, QString::fromLatin1(direction.location)};
}

void printAmendment(clsInTKTQDT60_KTX &printer, const Direction &direction, const SheetWriter &writeRow)
{
    RecordsetPtr amended;
    RecordsetPtr earlier;
    bool draft = false;
    if (!loadVersions(printer.key_ToKhaiID, amended, earlier, draft)) {
        return;
    }
    OfficialFormFrame::run(amendmentForm(direction), *amended, [&](OfficialFormFrame::Print &print) {
        WorkbookSheet &ws = print.sheet(1);
        WorkbookSheet &wsTemplate = print.sheet(2);
        const Heading heading = headingOf(*amended, *earlier, draft);
        ws.Activate();
        if (draft) {
            print.put(QStringLiteral("D2"), unicodeOf(u"T\u00ea khai s\u00f6a in th\u00f6"));
        }
        writeHeading(printer, print.excel, ws, heading, true);
        wsTemplate.Activate();
        writeHeading(printer, print.excel, wsTemplate, heading, false);
        ws.Activate();

        Comparer comparer(printer, [&](const QString &label, const QString &oldText, const QString &newText,
                                       qint32 counter) {
            return writeRow(ws, wsTemplate, label, oldText, newText, counter);
        });
        comparer.compare(direction.boxes, earlier.get(), amended.get());
        compareBills(comparer, direction, *earlier, *amended);
        compareContainers(comparer, direction, *earlier, *amended);
        compareGoods(comparer, direction, *earlier, *amended);
        return true;
    });
}

} // namespace

qint32 clsInTKTQDT60_KTX::GhiDongSua(WorkbookSheet &ws, WorkbookSheet &wsTemplate, const QString &label,
                                     const QString &oldText, const QString &newText, qint32 counter)
{
    if (oldText == newText) {
        return 0;
    }
    const qint32 number = plus(counter, 1);
    const qint64 page = counter / kItemsPerPage + 1;
    const qint64 top = (page - 1) * kPageRows;
    if (counter != 0 && counter % kItemsPerPage == 0) {
        wsTemplate.Activate();
        wsTemplate.Select();
        wsTemplate.Rows(QStringLiteral("1:44")).Copy();
        ws.Range(QStringLiteral("A") + QString::number(top + 1)).PasteSpecial(xl::PasteAll);
        // Each pasted page starts a sheet of paper.
        ws.HPageBreaks().Add(ws.Range(QStringLiteral("A") + QString::number(top + 1)));
        ws.Activate();
        ws.Select();
    }
    const QString row = QString::number(top + kFirstItemRow + counter % kItemsPerPage);
    ws.Range(QStringLiteral("A") + row).setValue(number);
    ws.Range(QStringLiteral("B") + row).setValue(QString(TCVN3ToUnicodeTrim(label) + QLatin1Char(':')));
    ws.Range(QStringLiteral("M") + row).setValue(oldText);
    ws.Range(QStringLiteral("X") + row).setValue(newText);
    return 1;
}

QString clsInTKTQDT60_KTX::GetTenLoaiCont(qint32 code) const
{
    switch (code) {
    case 2:
        return QStringLiteral("Container 20");
    case 4:
        return QStringLiteral("Container 40");
    case 5:
        return QStringLiteral("Container 45");
    case 9:
        return tcvn(u"Container kh\u00b8c");
    default:
        return {};
    }
}

QString clsInTKTQDT60_KTX::GetTenTinhChatCont(qint32 code) const
{
    switch (code) {
    case 1:
        return tcvn(u"Cont th\u00ad\u00eang");
    case 2:
        return tcvn(u"Cont l\u00b9nh");
    case 9:
        return tcvn(u"Cont kh\u00b8c");
    default:
        return {};
    }
}

void clsInTKTQDT60_KTX::InTKNSUAasExcel()
{
    printAmendment(*this, importDirection(),
                   [this](WorkbookSheet &ws, WorkbookSheet &wsTemplate, const QString &label,
                          const QString &oldText, const QString &newText, qint32 counter) {
                       return GhiDongSua(ws, wsTemplate, label, oldText, newText, counter);
                   });
}

void clsInTKTQDT60_KTX::InTKXSUAasExcel()
{
    printAmendment(*this, exportDirection(),
                   [this](WorkbookSheet &ws, WorkbookSheet &wsTemplate, const QString &label,
                          const QString &oldText, const QString &newText, qint32 counter) {
                       return GhiDongSua(ws, wsTemplate, label, oldText, newText, counter);
                   });
}
