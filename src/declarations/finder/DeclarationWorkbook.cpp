#include "DeclarationWorkbook.h"

#include "common/GetDetailByKeyPro.h"
#include "common/TablePro.h"
#include "common/WorkbookOutput.h"
#include "common/core/GlobalState.h"
#include "common/core/ValueText.h"
#include "platform/core/Error.h"
#include "platform/settings/AppPaths.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <algorithm>
#include <cmath>

namespace DeclarationWorkbook {

namespace {

enum class Value { Text, Date, Key };
enum class Cell { Text, General };

struct HeaderCell
{
    const char *column;
    const char *field; // nullptr: the country column of the direction
    Value value;
    Cell cell;
};

// Row 5 of "KhaiToKhai"; B and C are written only for a numbered declaration, AH never.
const HeaderCell kHeader[] = {
    {"A", "_DToKhaiMDID", Value::Key, Cell::General},
    {"B", "SOTK", Value::Text, Cell::General},
    {"C", "NGAY_DK", Value::Date, Cell::Text},
    {"D", "MA_LH", Value::Text, Cell::Text},
    {"E", "DV_DT", Value::Text, Cell::Text},
    {"F", "TENCH", Value::Text, Cell::Text},
    {"G", "SO_HDTM", Value::Text, Cell::Text},
    {"H", "NGAY_HDTM", Value::Date, Cell::Text},
    {"I", "SO_HD", Value::Text, Cell::Text},
    {"J", "NGAY_HD", Value::Date, Cell::Text},
    {"K", "NGAY_HHHD", Value::Date, Cell::Text},
    {"L", nullptr, Value::Text, Cell::General},
    {"M", "Ma_CK", Value::Text, Cell::Text},
    {"N", "MA_GH", Value::Text, Cell::Text},
    {"O", "Ma_PTTT", Value::Text, Cell::Text},
    {"P", "MA_NT", Value::Text, Cell::Text},
    {"Q", "TYGIA_VND", Value::Text, Cell::Text},
    {"R", "SO_KIEN", Value::Text, Cell::Text},
    {"S", "_TR_LUONG_Net", Value::Text, Cell::Text},
    {"T", "TR_LUONG", Value::Text, Cell::Text},
    {"U", "SO_GP", Value::Text, Cell::Text},
    {"V", "NGAY_GP", Value::Date, Cell::Text},
    {"W", "NGAY_HHGP", Value::Date, Cell::Text},
    {"X", "VAN_DON", Value::Text, Cell::Text},
    {"Y", "NGAY_VANDON", Value::Date, Cell::Text},
    {"Z", "GIAYTO", Value::Text, Cell::Text},
    {"AA", "SO_CONTAINER", Value::Text, Cell::General},
    {"AB", "SO_CONTAINER40", Value::Text, Cell::General},
    {"AC", "Ma_HQ", Value::Text, Cell::Text},
    {"AD", "MA_DVUT", Value::Text, Cell::Text},
    {"AE", "MA_DVKT", Value::Text, Cell::Text},
    {"AF", "_SoTN", Value::Text, Cell::Text},
    {"AG", "_NgayTN", Value::Date, Cell::Text},
    {"AI", "isUseHeSoCIFDN", Value::Text, Cell::General},
    {"AJ", "HeSoCIFDN", Value::Text, Cell::General},
    {"AK", "Phi_VC", Value::Text, Cell::Text},
    {"AL", "Phi_BH", Value::Text, Cell::Text},
    {"AM", "TongTGKB", Value::Text, Cell::Text},
    {"AN", "TongTGTT", Value::Text, Cell::Text},
    {"AO", "TongTienThue", Value::Text, Cell::Text},
    {"AP", "Ma_PTVT", Value::Text, Cell::Text},
    {"AQ", "TEN_PTVT", Value::Text, Cell::Text},
    {"AR", "NgayDen", Value::Date, Cell::Text},
    {"AS", "TTTK", Value::Text, Cell::General},
    {"AT", "NGAY_THN_THX", Value::Date, Cell::Text},
    {"AU", "TongTienThueKH", Value::Text, Cell::Text},
    {"AV", "TyGia_USD", Value::Text, Cell::Text},
    {"AW", "CANGNN", Value::Text, Cell::Text},
    {"AX", "_XorN", Value::Text, Cell::General},
    {"AY", "_TEN_DV_L1", Value::Text, Cell::General},
};

// Plain ASCII reads the same in both code pages; only the rest goes through the tables.
QString unicodeOf(const QString &tcvn3)
{
    const bool ascii = std::all_of(tcvn3.cbegin(), tcvn3.cend(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii ? tcvn3 : Tcvn3::toUnicode(tcvn3);
}

QString plainText(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value);
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    default:
        return value.toString();
    }
}

QString dateText(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    const QDate date = value.typeId() == QMetaType::QString
                           ? QDateTime::fromString(value.toString(), Qt::ISODate).date()
                           : value.toDate();
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : value.toString();
}

// The stored value's own text, as the program shows a date (a date read back as text included).
QString storedDateText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        const QDateTime stamp = QDateTime::fromString(value.toString(), Qt::ISODate);
        if (stamp.isValid()) {
            return checkNull(stamp);
        }
    }
    return checkNull(value);
}

// A value cell never becomes a formula, whatever its text begins with.
void put(WorkbookSheet &sheet, const QString &address, const QString &text, bool textCell)
{
    WorkbookRange cell = sheet.Range(address);
    if (textCell) {
        cell.setNumberFormat(QStringLiteral("@"));
    }
    cell.setValue(text);
}

void writeHeader(WorkbookSheet &sheet, const Recordset &row, const Style &style)
{
    const QString direction
        = style.direction.isEmpty() ? row.value(QStringLiteral("_XorN")).toString() : style.direction;
    const bool numbered = !row.isNull(QStringLiteral("SOTK"));
    for (const HeaderCell &h : kHeader) {
        const QString column = QLatin1String(h.column);
        if ((column == QLatin1String("B") || column == QLatin1String("C")) && !numbered) {
            continue;
        }
        if ((column == QLatin1String("G") || column == QLatin1String("H")) && !style.tradeInvoice) {
            continue;
        }
        const QString field = h.field ? QLatin1String(h.field)
                                      : (direction == QLatin1String("N") ? QStringLiteral("NUOC_XK")
                                                                         : QStringLiteral("NUOC_NK"));
        const QVariant value = row.value(field);
        if (h.value == Value::Date && style.storedDates) {
            put(sheet, column + QStringLiteral("5"), storedDateText(value), false);
            continue;
        }
        const QString text = h.value == Value::Date ? dateText(value) : unicodeOf(plainText(value));
        put(sheet, column + QStringLiteral("5"), text, h.cell == Cell::Text);
    }
    sheet.Columns(QStringLiteral("A:AY")).EntireColumn().AutoFit();
}

void writeGoods(WorkbookSheet &sheet, const QString &name, const QString &sql, qint32 key, bool nameAsText,
                const Style &style)
{
    sheet.setName(name);
    sheet.Range(QStringLiteral("A1:M1")).Font().setBold(true);
    QStringList captions = goodsCaptions();
    if (nameAsText && !style.inspectedPriceCaption.isEmpty()) {
        captions[17] = style.inspectedPriceCaption; // column R
    }
    for (int i = 0; i < captions.size(); ++i) {
        sheet.Cells(1, i + 1).setValue(Tcvn3::toUnicode(captions.at(i)));
    }
    const RecordsetPtr lines = OpenRs(sql, {key});
    if (!lines) {
        throw Error(ErrorNumber::DatabaseFailure, QStringLiteral("DeclarationWorkbook"),
                    QStringLiteral("Kh«ng ®äc ®­îc c¸c dßng hµng cña tê khai"));
    }
    const QStringList &fields = goodsFields();
    // Text cells take the text format before their values arrive, the whole block at once.
    if (lines->recordCount() > 0) {
        sheet
            .Range((nameAsText ? QStringLiteral("A2:V") : QStringLiteral("B2:V"))
                   + QString::number(lines->recordCount() + 1))
            .setNumberFormat(QStringLiteral("@"));
    }
    QHash<QString, QString> units;
    qint32 row = 2;
    for (; !lines->eof(); lines->moveNext(), ++row) {
        const QString at = QString::number(row);
        for (int i = 0; i < fields.size(); ++i) {
            const QString &field = fields.at(i);
            const QVariant value = lines->value(field);
            if (value.isNull() && (i == 0 || i == 4) && !style.emptyForNull) {
                throw Error(94, QStringLiteral("DeclarationWorkbook"),
                            QStringLiteral("Invalid use of Null: ") + field + QStringLiteral(" ") + at);
            }
            QString text;
            if (i == 0) {
                text = unicodeOf(value.toString());
            } else if (i == 4 && !value.isNull()) {
                const QString code = value.toString();
                auto found = units.find(code);
                if (found == units.end()) {
                    found = units.insert(code, unicodeOf(GetTenDVT(code)));
                }
                text = *found;
            } else {
                text = unicodeOf(plainText(value));
            }
            sheet.Range(QString(QChar(u'A' + i)) + at).setValue(text);
        }
    }
    sheet.Columns(QStringLiteral("A:V")).EntireColumn().AutoFit();
}

} // namespace

QString templateName()
{
    return QStringLiteral("ToKhaiExport.xls");
}

const QStringList &goodsCaptions()
{
    static const QStringList captions{
        QStringLiteral("Tªn hµng"),
        QStringLiteral("M· hµng"),
        QStringLiteral("M· HS"),
        QStringLiteral("N­íc xx"),
        QStringLiteral("§¬n vÞ tÝnh"),
        QStringLiteral("L­îng"),
        QStringLiteral("§¬n gi¸ NT"),
        QStringLiteral("TrÞ gi¸ NT"),
        QStringLiteral("TrÞ gi¸ tÝnh thuÕ"),
        QStringLiteral("TS XNK"),
        QStringLiteral("TS TTDB"),
        QStringLiteral("TS VAT"),
        QStringLiteral("TS CLGia"),
        QStringLiteral("TrÞ gi¸ khai b¸o VND"),
        QStringLiteral("M· phô"),
        QStringLiteral("Ma_DG"),
        QStringLiteral("STTHang"),
        QStringLiteral("§¬n gi¸ tÝnh thuÕ"),
        QStringLiteral("TiÒn thuÕ suÊt"),
        QStringLiteral("TiÒn thuÕ TTDB"),
        QStringLiteral("TiÒn thuÕ VAT"),
        QStringLiteral("TiÒn thuÕ CLGia"),
    };
    return captions;
}

const QStringList &goodsFields()
{
    static const QStringList fields{
        QStringLiteral("TEN_HANG"),       QStringLiteral("MA_NPL_SP"), QStringLiteral("MA_HANGKB"),
        QStringLiteral("NUOC_XX"),        QStringLiteral("MA_DVT"),    QStringLiteral("LUONG"),
        QStringLiteral("DGIA_KB"),        QStringLiteral("TRIGIA_KB"), QStringLiteral("TRIGIA_TT"),
        QStringLiteral("TS_XNK"),         QStringLiteral("TS_TTDB"),   QStringLiteral("TS_VAT"),
        QStringLiteral("TYLE_THUKHAC"),   QStringLiteral("TGKB_VND"),  QStringLiteral("MA_PHU"),
        QStringLiteral("MA_DG"),          QStringLiteral("STTHANG"),   QStringLiteral("DGia_TT"),
        QStringLiteral("THUE_XNK"),       QStringLiteral("THUE_TTDB"), QStringLiteral("THUE_VAT"),
        QStringLiteral("TriGia_ThuKhac"),
    };
    return fields;
}

QString numberText(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number)) {
        return value.toString();
    }
    if (std::fabs(number) < 1e15 && number == std::trunc(number)) {
        return QString::number(qint64(number));
    }
    // Fifteen significant digits at most: a sum stored as 1506288.5800000001 reads 1506288.58.
    const int whole = std::fabs(number) < 1 ? 1 : int(std::floor(std::log10(std::fabs(number)))) + 1;
    QString text = QString::number(number, 'f', std::clamp(15 - whole, 0, 10));
    // Only a fraction loses its trailing zeros: 1E+20 is no 1.
    if (!text.contains(QLatin1Char('.'))) {
        return text;
    }
    while (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    return text;
}

Style openingStockStyle()
{
    Style style;
    style.storedDates = true;
    style.emptyForNull = true;
    return style;
}

Style windowStyle(const QString &XorN)
{
    const bool import = XorN == QLatin1String("N");
    return Style{.direction = XorN,
                 .storedDates = false,
                 .emptyForNull = true,
                 .tradeInvoice = import,
                 .inspectedPriceCaption = import ? QString() : QStringLiteral("DGia_TT")};
}

void write(Workbook &book, qint32 key, const QString &direction)
{
    Style style;
    style.direction = direction;
    write(book, key, style);
}

void write(Workbook &book, qint32 key, const Style &style)
{
    const RecordsetPtr row
        = OpenRs(QStringLiteral("SELECT * FROM DTOKHAIMD WHERE _DToKhaiMDID = ? AND MA_DV = ?"),
                 {key, Global::state().Key_MADNCurr.trimmed()});
    if (!row) {
        throw Error(ErrorNumber::DatabaseFailure, QStringLiteral("DeclarationWorkbook"),
                    QStringLiteral("Kh«ng ®äc ®­îc tê khai"));
    }
    if (row->eof()) {
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("DeclarationWorkbook"),
                    QStringLiteral("Kh«ng t×m thÊy tê khai cã sè thø tù ") + QString::number(key));
    }
    WorkbookSheet &declaration = book.Worksheets(1);
    declaration.setName(QStringLiteral("KhaiToKhai"));
    writeHeader(declaration, *row, style);
    writeGoods(book.Worksheets(2), QStringLiteral("KhaiHang"),
               QStringLiteral("SELECT * FROM DHANGMDDK WHERE _DToKhaiMDID = ? ORDER BY DHangMDDKID"), key,
               false, style);
    writeGoods(book.Worksheets(3), QStringLiteral("HangKiemHoa"),
               QStringLiteral("SELECT * FROM DHANGMDKH WHERE _DToKhaiMDID = ? ORDER BY STTHANG, DHangMDKHID"),
               key, true, style);
    declaration.Activate();
}

bool exportDeclaration(qint32 key, const QString &direction)
{
    Style style;
    style.direction = direction;
    return exportDeclaration(key, style);
}

bool exportDeclaration(qint32 key, const Style &style)
{
    // The location stays empty: the export reports the bare description.
    return RunWorkbookOutput({}, [&](WorkbookApplication &excel) {
        const QString path = QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(templateName());
        Workbook &book = excel.Workbooks().Open(path, 0, true);
        write(book, key, style);
        excel.setVisible(true);
    });
}

} // namespace DeclarationWorkbook
