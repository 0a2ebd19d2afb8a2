#include "DeclarationWorkbookImport.h"

#include "DeclarationWorkbook.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/GetDetailByKeyPro.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/TableWait.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "declarations/forms/DeclarationOpeners.h"
#include "declarations/forms/clsToKhaiPro.h"
#include "exchange/ToKhaiPro.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/RowWriter.h"
#include "platform/data/ValueMisfit.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/RegPrg.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookText.h"

#include <QDateTime>
#include <QFileInfo>
#include <cmath>
#include <limits>

namespace DeclarationWorkbookImport {

namespace {

const QString kSource = QStringLiteral("DeclarationWorkbookImport");
constexpr long kTypeMismatch = 13;

const char *const kSheetNames[] = {"KhaiToKhai", "KhaiHang", "HangKiemHoa"};

enum class Read { Formula, Value };
enum class Rule { Null, Back, BackNull };

struct HeaderSource
{
    const char *column;
    const char *field;
    Read read;
    Rule rule;
};

// Row 5 of the declaration sheet as it is read back (after AX5, B5 and C5, which come first);
// A5 (the exporting key) and AH5 are not read, L5 goes by the direction.
const HeaderSource kHeader[] = {
    {"D", "MA_LH", Read::Formula, Rule::Null},           {"E", "DV_DT", Read::Formula, Rule::Back},
    {"F", "TENCH", Read::Formula, Rule::Back},           {"G", "SO_HDTM", Read::Value, Rule::Null},
    {"H", "NGAY_HDTM", Read::Value, Rule::Null},         {"I", "SO_HD", Read::Formula, Rule::Back},
    {"J", "NGAY_HD", Read::Value, Rule::Null},           {"K", "NGAY_HHHD", Read::Value, Rule::Null},
    {"L", nullptr, Read::Formula, Rule::Null},           {"M", "Ma_CK", Read::Formula, Rule::Null},
    {"N", "MA_GH", Read::Formula, Rule::Null},           {"O", "Ma_PTTT", Read::Formula, Rule::Null},
    {"P", "MA_NT", Read::Formula, Rule::Null},           {"Q", "TYGIA_VND", Read::Formula, Rule::Null},
    {"R", "SO_KIEN", Read::Formula, Rule::Null},         {"S", "_TR_LUONG_Net", Read::Formula, Rule::Null},
    {"T", "TR_LUONG", Read::Formula, Rule::Null},        {"U", "SO_GP", Read::Formula, Rule::Back},
    {"V", "NGAY_GP", Read::Value, Rule::Null},           {"W", "NGAY_HHGP", Read::Value, Rule::Null},
    {"X", "VAN_DON", Read::Formula, Rule::BackNull},     {"Y", "NGAY_VANDON", Read::Value, Rule::Null},
    {"Z", "GIAYTO", Read::Formula, Rule::Back},          {"AA", "SO_CONTAINER", Read::Formula, Rule::Null},
    {"AB", "SO_CONTAINER40", Read::Formula, Rule::Null}, {"AC", "Ma_HQ", Read::Formula, Rule::Null},
    {"AD", "MA_DVUT", Read::Formula, Rule::Null},        {"AE", "MA_DVKT", Read::Formula, Rule::Null},
    {"AF", "_SoTN", Read::Formula, Rule::Null},          {"AG", "_NgayTN", Read::Value, Rule::Null},
    {"AI", "isUseHeSoCIFDN", Read::Formula, Rule::Null}, {"AJ", "HeSoCIFDN", Read::Formula, Rule::Null},
    {"AK", "Phi_VC", Read::Formula, Rule::Null},         {"AL", "Phi_BH", Read::Formula, Rule::Null},
    {"AM", "TongTGKB", Read::Formula, Rule::Null},       {"AN", "TongTGTT", Read::Formula, Rule::Null},
    {"AO", "TongTienThue", Read::Formula, Rule::Null},   {"AP", "Ma_PTVT", Read::Formula, Rule::Null},
    {"AQ", "Ten_PTVT", Read::Formula, Rule::BackNull},   {"AR", "NgayDen", Read::Value, Rule::Null},
    {"AS", "TTTK", Read::Formula, Rule::Null},           {"AT", "NGAY_THN_THX", Read::Value, Rule::Null},
    {"AU", "TongTienThueKH", Read::Formula, Rule::Null}, {"AV", "TYGia_USD", Read::Formula, Rule::Null},
    {"AW", "CangNN", Read::Formula, Rule::BackNull},     {"AY", "_TEN_DV_L1", Read::Formula, Rule::BackNull},
};

// How each goods column A to V is read back.
enum class GoodsRule { Back, Null, Unit, Numeric };

GoodsRule goodsRule(int column, bool inspected)
{
    switch (column) {
    case 0:
    case 1:
        return GoodsRule::Back;
    case 4:
        return GoodsRule::Unit;
    case 2:
    case 3:
    case 5:
    case 14:
    case 15:
    case 16:
    case 17:
        return GoodsRule::Null;
    case 6: // an empty foreign unit price stays empty on a declared line only
        return inspected ? GoodsRule::Numeric : GoodsRule::Null;
    default:
        return GoodsRule::Numeric;
    }
}

QVariant nullIfEmpty(const QString &text)
{
    return StrToNull(text);
}

// A value its column cannot take, said in the clerk's words without its place: the reader that
// knows the cell names it (cellValue).
[[noreturn]] void refuse(const ValueMisfit &misfit)
{
    throw Error(kTypeMismatch, kSource, misfit.reasonText());
}

[[noreturn]] void mismatch(ValueMisfit::Reason reason, const QString &field, const QString &text)
{
    refuse(ValueMisfit(reason, field, WorkbookText::toStored(text), text));
}

double numberOf(const QString &field, const QString &text)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number)) {
        mismatch(ValueMisfit::Reason::NotANumber, field, text);
    }
    return number;
}

QDateTime dateOf(const QString &field, const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate) {
        return QDateTime(value.toDate(), QTime(0, 0));
    }
    if (value.typeId() == QMetaType::QDateTime) {
        return value.toDateTime();
    }
    const QString text = value.toString().trimmed();
    for (const char *form : {"yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "dd/MM/yyyy", "dd/MM/yyyy HH:mm:ss"}) {
        const QDateTime moment = QDateTime::fromString(text, QLatin1String(form));
        if (moment.isValid()) {
            return moment;
        }
    }
    mismatch(ValueMisfit::Reason::NotADate, field, text);
}

// A value for a column of the recordset, turned into the column's type; raises Error when the
// column cannot take it (a letter in a number column, a formula text, a date that is none).
QVariant toColumn(const Recordset &rs, const QString &field, const QVariant &value)
{
    const int index = rs.fieldIndex(field);
    if (index < 0) {
        throw Error(
            ErrorNumber::ItemNotFound, kSource,
            QStringLiteral("B\u00b6ng %1 kh\u00abng c\u00e3 c\u00e9t %2.").arg(rs.baseTable(), field));
    }
    const QMetaType type = rs.fieldType(index);
    if (value.isNull()) {
        return QVariant(type);
    }
    switch (type.id()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Short: {
        // A flag written by a spreadsheet as a logical value.
        const QString flag = value.toString().trimmed().toUpper();
        if (flag == QLatin1String("TRUE") || flag == QLatin1String("FALSE")) {
            return qlonglong(flag == QLatin1String("TRUE") ? 1 : 0);
        }
        const double number
            = value.typeId() == QMetaType::QString ? numberOf(field, value.toString()) : value.toDouble();
        if (number != std::trunc(number)) {
            mismatch(ValueMisfit::Reason::NotWhole, field, value.toString());
        }
        if (std::fabs(number) > 2147483647.0) {
            ValueMisfit misfit(ValueMisfit::Reason::OutOfRange, field, value.toString(), value.toString());
            misfit.low = std::numeric_limits<qint32>::min() + 1;
            misfit.high = std::numeric_limits<qint32>::max();
            refuse(misfit);
        }
        return qlonglong(number);
    }
    case QMetaType::Double:
        return value.typeId() == QMetaType::QString ? numberOf(field, value.toString()) : value.toDouble();
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return dateOf(field, value);
    default:
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
            return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        }
        // Texts are stored in TCVN3, whichever of the two the workbook held.
        const QString stored = WorkbookText::toStored(value.toString());
        // Longer than its column, a text was kept whole on one database and refused by the other.
        const int width = rs.fieldSize(index);
        if (width > 0 && stored.size() > width) {
            ValueMisfit misfit(ValueMisfit::Reason::TooLong, field, stored, stored);
            misfit.length = int(stored.size());
            misfit.width = width;
            refuse(misfit);
        }
        return stored.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(stored);
    }
}

// A cell the import cannot take, named as the column-mapped imports name cells; the failure
// message says which cell and why.
class CellRefusal : public Error
{
public:
    explicit CellRefusal(const QString &text)
        : Error(kTypeMismatch, kSource, text)
    {}
};

QString cellPlace(int sheet, const QString &address)
{
    return QStringLiteral("\u00a4 %1 c\u00f1a trang \"%2\"").arg(address, QLatin1String(kSheetNames[sheet]));
}

// The value in the column's type; a value the column cannot take is refused naming its place.
QVariant placedValue(const Recordset &rs, const QString &field, const QVariant &value, const QString &place)
{
    try {
        return toColumn(rs, field, value);
    } catch (const Error &error) {
        if (error.number() != kTypeMismatch) {
            throw;
        }
        throw CellRefusal(place + QStringLiteral(": ") + error.description() + u'.');
    }
}

[[noreturn]] void emptyCell(int sheet, const QString &address, const char *field)
{
    throw CellRefusal(cellPlace(sheet, address)
                      + QStringLiteral(" ch\u00ada nh\u00cbp (%1).").arg(QLatin1String(field)));
}

struct Refusal
{
    QString message;
    int style = MsgStyle::Information;
};

class Importer : public Reader
{
public:
    explicit Importer(const QString &path)
        : m_path(path)
    {}

    Result run();

private:
    std::optional<Refusal> checkCodes(int sheet, const QString &direction, const QString &type);
    void fillHeader(Recordset &header);
    void storeLines(const QString &table, const QList<QVariantList> &lines, qint32 key,
                    const Recordset &header, bool inspected);
    void fail(const QString &description);
    void reportFailure(const Error &error);

    QString m_path;
};

std::optional<Refusal> Importer::checkCodes(int sheet, const QString &direction, const QString &type)
{
    // An import of NSX05 declares products; export types XSX05 and XGC05 give raw materials back.
    const bool materials = direction == QLatin1String("N")
                               ? type != QLatin1String("NSX05")
                               : (type == QLatin1String("XSX05") || type == QLatin1String("XGC05"));
    const qint32 count = lineCount(sheet);
    for (qint32 row = 2; row < count + 2; ++row) {
        const QString code
            = WorkbookText::toStored(formula(sheet, QStringLiteral("B") + QString::number(row)));
        if (IsExistMaNPLSP(code, materials ? QStringLiteral("N") : QStringLiteral("X"))) {
            continue;
        }
        const QString head = QStringLiteral("Import d÷ liÖu kh«ng thµnh c«ng do lçi sau:\r\n");
        return Refusal{materials ? head + QStringLiteral("NPL cã m·:[") + code
                                       + QStringLiteral("] ch\u00ada cã, h·y ®¨ng ký NPL nµy tr\u00adíc khi "
                                                        "thùc hiÖn import tê khai")
                                 : head + QStringLiteral("S¶n phÈm cã m·:[") + code
                                       + QStringLiteral("] ch\u00ada cã, h·y ®¨ng ký s¶n phÈm nµy tr\u00adíc "
                                                        "khi thùc hiÖn import tê khai")};
    }
    return std::nullopt;
}

void Importer::fillHeader(Recordset &header)
{
    const auto set = [&header](const QString &field, const QVariant &value, const QString &place) {
        header.setValue(field, placedValue(header, field, value, place));
    };
    const auto cell = [](const char *address) { return cellPlace(Declaration, QLatin1String(address)); };
    const QString kind = at(Declaration, QStringLiteral("AX5"));
    set(QStringLiteral("_XorN"), nullIfEmpty(kind), cell("AX5"));
    if (!formula(Declaration, QStringLiteral("B5")).isEmpty()) {
        set(QStringLiteral("SOTK"), nullIfEmpty(at(Declaration, QStringLiteral("B5"))), cell("B5"));
        set(QStringLiteral("NGAY_DK"), valueAt(Declaration, QStringLiteral("C5")), cell("C5"));
        const QVariant date = header.value(QStringLiteral("NGAY_DK"));
        set(QStringLiteral("NAMDK"), date.isNull() ? QVariant() : QVariant(date.toDate().year()), cell("C5"));
    }
    const GlobalState &g = Global::state();
    const QString enterprise = g.Key_MADNCurr.trimmed();
    const QString dossierFor
        = GetSettingHKLM(QStringLiteral("PARV_SX"), dossierSettingSection(), dossierSettingName()).trimmed();
    if (!dossierFor.isEmpty() && dossierFor == enterprise) {
        // The file's name without its extension, whatever their lengths.
        set(QStringLiteral("SoHSTK"), QFileInfo(m_path).completeBaseName(), QStringLiteral("T\u00aan file"));
    }
    const bool import = kind.trimmed() == QLatin1String("N");
    for (const HeaderSource &h : kHeader) {
        const QString address = QLatin1String(h.column) + QStringLiteral("5");
        const QString place = cellPlace(Declaration, address);
        if (!h.field) {
            const QVariant country = nullIfEmpty(at(Declaration, address));
            set(QStringLiteral("NUOC_XK"), import ? country : QVariant(QStringLiteral("VN")), place);
            set(QStringLiteral("NUOC_NK"), import ? QVariant(QStringLiteral("VN")) : country, place);
            continue;
        }
        const QString field = QLatin1String(h.field);
        QVariant value;
        if (h.read == Read::Value) {
            value = valueAt(Declaration, address);
        } else {
            const QString text = at(Declaration, address);
            switch (h.rule) {
            case Rule::Null:
                value = nullIfEmpty(text);
                break;
            case Rule::Back: // an empty cell gives the empty text
                value = text;
                break;
            case Rule::BackNull:
                value = nullIfEmpty(text);
                break;
            }
        }
        set(field, value, place);
        if (field == QLatin1String("_NgayTN") && !value.isNull()) {
            set(QStringLiteral("_NamTN"), header.value(field).toDate().year(), place);
        }
    }
    set(QStringLiteral("Ma_DV"), enterprise, QStringLiteral("M\u00b7 doanh nghi\u00d6p"));
    m_position[Declaration].clear();
}

void Importer::storeLines(const QString &table, const QList<QVariantList> &lines, qint32 key,
                          const Recordset &header, bool inspected)
{
    QStringList fields = DeclarationWorkbook::goodsFields();
    fields << QStringLiteral("_DToKhaiMDID");
    if (inspected) {
        fields << QStringLiteral("SoTK") << QStringLiteral("Ma_LH") << QStringLiteral("NamDK")
               << QStringLiteral("Ma_HQ");
    }
    // The values already have their columns' types (goodsLines): a sheet of thousands of lines
    // goes through the bulk writer, inside the import's transaction.
    Connection &connection = gConn();
    const QString operation = QStringLiteral("Saving the changes to table %1").arg(table);
    RowWriter writer(connection, table, fields);
    for (QVariantList values : lines) {
        values << key;
        if (inspected) {
            values << header.value(QStringLiteral("SOTK")) << header.value(QStringLiteral("MA_LH"))
                   << header.value(QStringLiteral("NAMDK")) << header.value(QStringLiteral("MA_HQ"));
        }
        if (!writer.addRow(values)) {
            throw connection.lastError(operation);
        }
    }
    if (!writer.finish()) {
        throw connection.lastError(operation);
    }
}

void Importer::fail(const QString &description)
{
    throw Error(ErrorNumber::DatabaseFailure, kSource, description);
}

void Importer::reportFailure(const Error &error)
{
    QString text = QStringLiteral("Import tê khai kh«ng thµnh c«ng.\r\n");
    for (int sheet = 0; sheet < 3; ++sheet) {
        if (!m_position[sheet].isEmpty()) {
            text += QStringLiteral("KiÓm tra l¹i th«ng tin Trªn file EXCEL trªn sheet ")
                    + QLatin1String(kSheetNames[sheet]) + QStringLiteral(" vÞ trÝ [")
                    + WorkbookText::toStored(m_position[sheet]) + QStringLiteral("]\r\n");
        }
    }
    text += QStringLiteral(
        "KiÓm tra l¹i file EXCEL, cã thÓ file EXCEL kh«ng ph¶i do ch\u00ad¬ng tr×nh export ra");
    // Which cell and why, in the words of the column-mapped imports.
    if (dynamic_cast<const CellRefusal *>(&error)) {
        text += QStringLiteral("\r\n") + error.description();
    }
    Dialogs::messageBox(text, MsgStyle::Information, CommonText::notice);
    ReportError(error);
}

Result Importer::run()
{
    Result result;
    Connection &connection = gConn();
    std::optional<Transaction> transaction;
    clsToKhaiPro stages;
    try {
        open(m_path);
        // The kind decides the catalogues and the countries; without it nothing is taken in.
        const QString direction = at(Declaration, QStringLiteral("AX5")).trimmed();
        if (direction.isEmpty()) {
            emptyCell(Declaration, QStringLiteral("AX5"), "_XorN");
        }
        m_position[Declaration].clear();
        const QString type = formula(Declaration, QStringLiteral("D5")).toUpper();
        const bool inspected = formula(Declaration, QStringLiteral("AS5")) == QLatin1String("K");
        for (const int sheet : {int(Declared), int(Inspected)}) {
            if (sheet == Inspected && !inspected) {
                break;
            }
            if (const auto refusal = checkCodes(sheet, direction, type)) {
                SetMouseDefault();
                Dialogs::messageBox(refusal->message, refusal->style, CommonText::notice);
                result.outcome = Result::Outcome::Refused;
                return result;
            }
        }

        if (!TableWait::waitForTables(connection, {QStringLiteral("DTOKHAIMD"), QStringLiteral("DHANGMDDK"),
                                                   QStringLiteral("DHANGMDKH")})) {
            result.outcome = Result::Outcome::Cancelled; // stopped: nothing was written
            return result;
        }
        transaction.emplace(connection);
        if (!transaction->isActive()) {
            fail(QStringLiteral("Kh«ng b¾t ®Çu ®\u00adîc giao dÞch"));
        }
        const RecordsetPtr header = OpenRs(QStringLiteral("SELECT * FROM DTOKHAIMD WHERE 0=1"));
        if (!header) {
            fail(QStringLiteral("Kh«ng më ®\u00adîc b¶ng DTOKHAIMD"));
        }
        header->addNew();
        fillHeader(*header);

        // The number check runs inside the transaction that stores the declaration.
        if (!header->isNull(QStringLiteral("SOTK"))) {
            // Where each comes from: the registration date, the type, the office.
            for (const auto &[needed, address] :
                 {std::pair{"NAMDK", "C5"}, std::pair{"MA_LH", "D5"}, std::pair{"MA_HQ", "AC5"}}) {
                if (header->isNull(QLatin1String(needed))) {
                    emptyCell(Declaration, QLatin1String(address), needed);
                }
            }
            if (IsExistToKhai(qint32(header->value(QStringLiteral("SOTK")).toLongLong()),
                              qint32(header->value(QStringLiteral("NAMDK")).toLongLong()),
                              header->value(QStringLiteral("MA_LH")).toString(),
                              header->value(QStringLiteral("MA_HQ")).toString())) {
                transaction.reset();
                SetMouseDefault();
                Dialogs::messageBox(QStringLiteral("Import kh«ng thµnh c«ng, tê khai cã sè: ")
                                        + header->value(QStringLiteral("SOTK")).toString()
                                        + QStringLiteral(" ®· tån t¹i"),
                                    MsgStyle::Exclamation, CommonText::notice);
                result.outcome = Result::Outcome::Refused;
                return result;
            }
        }

        // Both goods sheets are read and converted before anything is written.
        const RecordsetPtr declaredShape = OpenRs(QStringLiteral("SELECT * FROM DHANGMDDK WHERE 0=1"));
        const RecordsetPtr inspectedShape = OpenRs(QStringLiteral("SELECT * FROM DHANGMDKH WHERE 0=1"));
        if (!declaredShape || !inspectedShape) {
            fail(QStringLiteral("Kh«ng më ®\u00adîc b¶ng hµng"));
        }
        const QList<QVariantList> declared = goodsLines(Declared, *declaredShape, 22);
        const QList<QVariantList> inspectedLines
            = inspected ? goodsLines(Inspected, *inspectedShape, 22) : QList<QVariantList>();
        header->setValue(QStringLiteral("SoHang"), qlonglong(declared.size()));

        header->updateBatch();
        const qint32 key = qint32(header->value(QStringLiteral("_DToKhaiMDID")).toLongLong());
        if (key <= 0) {
            fail(QStringLiteral("Kh«ng nhËn ®\u00adîc sè thø tù cña tê khai"));
        }
        storeLines(QStringLiteral("DHANGMDDK"), declared, key, *header, false);

        if (!header->isNull(QStringLiteral("SOTK"))
            && !stages.DangKy(key, qint32(header->value(QStringLiteral("SOTK")).toLongLong()),
                              header->value(QStringLiteral("NGAY_DK")).toDate())) {
            fail(QStringLiteral("§¨ng ký tê khai kh«ng thµnh c«ng"));
        }
        if (inspected) {
            if (!connection.execute(QStringLiteral("DELETE FROM DHANGMDKH WHERE _DToKhaiMDID = ?"), {key})) {
                fail(QStringLiteral("Kh«ng xo¸ ®\u00adîc hµng kiÓm ho¸ cña tê khai"));
            }
            storeLines(QStringLiteral("DHANGMDKH"), inspectedLines, key, *header, true);
            if (!stages.KiemHoa(key)) {
                fail(QStringLiteral("KiÓm ho¸ tê khai kh«ng thµnh c«ng"));
            }
        }
        if (!transaction->commit()) {
            fail(QStringLiteral("Kh«ng ghi ®\u00adîc tê khai"));
        }
        transaction.reset();
        result.outcome = Result::Outcome::Imported;
        result.key = key;
        result.direction = header->value(QStringLiteral("_XorN")).toString().trimmed();
        m_excel.Quit();
        SetMouseDefault();
        return result;
    } catch (const Error &error) {
        transaction.reset();
        m_excel.Quit();
        SetMouseDefault();
        stages.reportFailure(); // why a registration or inspection failed, now nothing is held
        reportFailure(error);
    } catch (const std::exception &e) {
        transaction.reset();
        m_excel.Quit();
        SetMouseDefault();
        stages.reportFailure(); // why a registration or inspection failed, now nothing is held
        reportFailure(Error(ErrorNumber::DatabaseFailure, kSource, QString::fromLocal8Bit(e.what())));
    } catch (...) {
        transaction.reset();
        m_excel.Quit();
        SetMouseDefault();
        stages.reportFailure(); // why a registration or inspection failed, now nothing is held
        reportFailure(Error(ErrorNumber::DatabaseFailure, kSource,
                            QStringLiteral("L\u00e7i kh\u00abng x\u00b8c \u00ae\u00denh")));
    }
    result.outcome = Result::Outcome::Failed;
    return result;
}

} // namespace

void Reader::open(const QString &path)
{
    Workbook &book = m_excel.Workbooks().Open(path, 0, true);
    for (int i = 0; i < 3; ++i) {
        m_sheets[i] = &book.Worksheets(i + 1);
    }
}

QString Reader::formula(int sheet, const QString &address)
{
    return m_sheets[sheet]->Range(address).FormulaR1C1();
}

QString Reader::at(int sheet, const QString &address)
{
    const QString text = formula(sheet, address);
    // The message shows the cell, not a whole page of it.
    constexpr int kShown = 60;
    m_position[sheet] = address + QLatin1Char(':')
                        + (text.size() > kShown ? text.left(kShown) + QStringLiteral("...") : text);
    return text;
}

QVariant Reader::valueAt(int sheet, const QString &address)
{
    at(sheet, address);
    const QVariant value = m_sheets[sheet]->Range(address).Value();
    if (value.isNull()) {
        return QVariant();
    }
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
        return value;
    }
    const QString text
        = value.typeId() == QMetaType::Double ? DeclarationWorkbook::numberText(value) : value.toString();
    return StrToNull(text);
}

QList<QVariantList> Reader::goodsLines(int sheet, const Recordset &target, int columns)
{
    const QStringList &fields = DeclarationWorkbook::goodsFields();
    QList<QVariantList> lines;
    const qint32 count = lineCount(sheet);
    for (qint32 row = 2; row < count + 2; ++row) {
        QVariantList line;
        for (int column = 0; column < columns; ++column) {
            const QString address = QString(QChar(u'A' + column)) + QString::number(row);
            const QString text = at(sheet, address);
            QVariant value;
            switch (goodsRule(column, sheet == Inspected)) {
            case GoodsRule::Back:
                value = text;
                break;
            case GoodsRule::Null:
                value = nullIfEmpty(text);
                break;
            case GoodsRule::Numeric:
                value = text.isEmpty() ? QVariant(0) : QVariant(text);
                break;
            case GoodsRule::Unit:
                // Unit names leave in Unicode and are looked up as the catalogue keeps them.
                value
                    = text.isEmpty() ? QVariant() : nullIfEmpty(GetMaDVTByTen(WorkbookText::toStored(text)));
                break;
            }
            line << placedValue(target, fields.at(column), value, cellPlace(sheet, address));
        }
        lines << line;
    }
    m_position[sheet].clear();
    return lines;
}

qint32 Reader::lineCount(int sheet)
{
    qint32 row = 2;
    while (!formula(sheet, QStringLiteral("A") + QString::number(row)).isEmpty()) {
        ++row;
    }
    return row - 2;
}

QString dossierSettingSection()
{
    return QStringLiteral("ORIMVAR");
}

QString dossierSettingName()
{
    return QStringLiteral("MaDNSoHSTKTuTenFile");
}

QVariant columnValue(const Recordset &rs, const QString &field, const QVariant &value)
{
    return toColumn(rs, field, value);
}

Result importFile(const QString &path)
{
    SetMouseWait();
    Importer importer(path);
    return importer.run();
}

Result ImportToKhai()
{
    const QString path = Dialogs::openFileName(QStringLiteral("Import tê khai"), {},
                                               QStringLiteral("Excel (*.xlsx *.xls *.XLS *.XLSX);;All (*)"));
    if (path.isEmpty()) {
        return {};
    }
    const Result result = importFile(path);
    if (result.outcome != Result::Outcome::Imported) {
        return result;
    }
    if (Dialogs::messageBox(QStringLiteral("Import tê khai thµnh c«ng, b¹n cã muèn më tê khai nµy kh«ng?"),
                            MsgStyle::YesNo | MsgStyle::Question, CommonText::notice)
        == MsgResult::Yes) {
        DeclarationOpeners::openImported(result.direction == QLatin1String("N") ? QChar(u'N') : QChar(u'X'),
                                         result.key);
    }
    return result;
}

} // namespace DeclarationWorkbookImport
