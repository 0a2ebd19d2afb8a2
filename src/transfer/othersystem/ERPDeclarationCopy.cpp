#include "ERPDeclarationCopy.h"

#include "common/Convert2Unicode.h"
#include "database/Schema.h"
#include "declarations/forms/DeclarationFormController.h"
#include "declarations/forms/DeclarationFormWindow.h"
#include "declarations/forms/clsToKhaiNhapForm.h"
#include "platform/core/Error.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/NumberInput.h"
#include "platform/grid/DataGrid.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <functional>

namespace ERPDeclarationCopy {

namespace {

const QString kSource = QStringLiteral("frmNhapToKhaiTuHeThongKhac");

/// How a value reaches its target.
enum class Kind {
    Text,            ///< as text; null gives the empty text
    Strict,          ///< as text; null stops the copy
    Converted,       ///< as text from Unicode to TCVN3; null gives the empty text
    StrictConverted, ///< as Converted; null stops the copy
    Value,           ///< the value itself (date and number boxes, goods fields)
    Code,            ///< as Strict, handed to the code field's Init member
    WhenPresent,     ///< as Strict when not null; null leaves the target alone
};

/// What the target is.
enum class Box { Text, Date, Number, NumberText, Member };

enum Sides { Import = 1, Export = 2, Both = 3 };

struct Step
{
    const char *column;
    const char *target;
    Kind importKind;
    Kind exportKind;
    Box box;
    int sides;
};

// The header in the order it is copied; the import copy converts eight of its texts from Unicode,
// the export copy takes them as stored (converting only what TCVN3 cannot hold).
const Step kHeader[] = {
    {"SoHSTK", "txtSoHSTK", Kind::Text, Kind::Text, Box::Text, Both},
    {"MA_HQ", "MA_HQ_Init", Kind::Code, Kind::Code, Box::Member, Both},
    {"MA_HQ", "txtMa_HQ", Kind::Strict, Kind::Strict, Box::Text, Both},
    {"SoTK", "txtSoTK", Kind::Text, Kind::Text, Box::Text, Export},
    {"NGAY_DK", "txtNgay_DK", Kind::Value, Kind::Value, Box::Date, Both},
    {"SO_PLTK", "txtSO_PLTK", Kind::WhenPresent, Kind::WhenPresent, Box::Text, Both},
    {"MA_DV", "txtMA_DV", Kind::Strict, Kind::Strict, Box::Text, Both},
    {"_Ten_DV_L1", "txtTEN_DV_L1", Kind::Converted, Kind::Text, Box::Text, Both},
    {"DV_DT", "txtDV_DT", Kind::Strict, Kind::Strict, Box::Text, Both},
    {"MA_DVUT", "txtMA_DVUT", Kind::Text, Kind::Text, Box::Text, Both},
    {"MA_LH", "MA_LH_Init", Kind::Code, Kind::Code, Box::Member, Both},
    {"MA_LH", "txtMA_LH", Kind::Text, Kind::Text, Box::Text, Import},
    {"SO_GP", "txtSO_GP", Kind::Converted, Kind::Text, Box::Text, Both},
    {"Ngay_GP", "txtNGAY_GP", Kind::Value, Kind::Value, Box::Date, Both},
    {"Ngay_HHGP", "txtNGAY_HHGP", Kind::Value, Kind::Value, Box::Date, Both},
    {"SO_HD", "txtSO_HD", Kind::Converted, Kind::Text, Box::Text, Both},
    {"Ngay_HD", "txtNGAY_HD", Kind::Value, Kind::Value, Box::Date, Both},
    {"NGAY_HHHD", "txtNGAY_HHHD", Kind::Value, Kind::Value, Box::Date, Both},
    {"SO_HDTM", "txtSO_HDTM", Kind::Converted, Kind::Converted, Box::Text, Import},
    {"NGAY_HDTM", "txtNGAY_HDTM", Kind::Value, Kind::Value, Box::Date, Import},
    {"MA_PTVT", "SPTVT_Init", Kind::Code, Kind::Code, Box::Member, Import},
    {"TEN_PTVT", "txtTen_PTVT", Kind::Converted, Kind::Converted, Box::Text, Import},
    {"NGAYDEN", "txtNGAYDEN", Kind::Value, Kind::Value, Box::Date, Import},
    {"VAN_DON", "txtVAN_DON", Kind::Converted, Kind::Converted, Box::Text, Import},
    {"NGAY_VANDON", "txtNGAY_VANDON", Kind::Value, Kind::Value, Box::Date, Import},
    {"NUOC_XK", "Nuoc_XK_Init", Kind::Code, Kind::Code, Box::Member, Import},
    {"NUOC_NK", "Nuoc_XK_Init", Kind::Code, Kind::Code, Box::Member, Export},
    {"NUOC_XK", "txtNUOC_XK", Kind::Text, Kind::Text, Box::Text, Import},
    {"CANGNN", "txtCANGNN", Kind::Converted, Kind::Converted, Box::Text, Import},
    {"MA_CK", "SCUAKHAU_Init", Kind::Code, Kind::Code, Box::Member, Both},
    {"MA_CK", "txtMa_CK", Kind::Text, Kind::Text, Box::Text, Import},
    {"MA_GH", "SDKGH_Init", Kind::Code, Kind::Code, Box::Member, Both},
    {"MA_NT", "SNGTE_Init", Kind::Code, Kind::Code, Box::Member, Both},
    {"MA_NT", "txtMA_NT", Kind::Text, Kind::Text, Box::Text, Import},
    {"TYGIA_VND", "txtTYGIA_VND", Kind::Strict, Kind::Strict, Box::Text, Both},
    {"TYGIA_USD", "txtTYGIA_USD", Kind::Text, Kind::Text, Box::Text, Import},
    {"MA_PTTT", "SPTTT_Init", Kind::Code, Kind::Code, Box::Member, Both},
    {"GIAYTO", "txtGIAYTO", Kind::Converted, Kind::Text, Box::Text, Both},
    {"SO_KIEN", "txtSO_KIEN", Kind::Text, Kind::Text, Box::Text, Both},
    {"TR_LUONG", "txtTR_LUONG_Gross", Kind::Value, Kind::Value, Box::Number, Both},
    {"_TR_LUONG_Net", "txtTR_LUONG_Net", Kind::Text, Kind::Text, Box::NumberText, Both},
    {"SO_CONTAINER", "txtSO_CONTAINER20", Kind::Text, Kind::Text, Box::Text, Both},
    {"SO_CONTAINER40", "txtSO_CONTAINER40", Kind::Text, Kind::Text, Box::Text, Both},
    {"PHI_BH", "txtPhiBH", Kind::Text, Kind::Text, Box::Text, Both},
    {"PHI_VC", "txtPhiVC", Kind::Text, Kind::Text, Box::Text, Both},
    // Plain text boxes on the import window, number boxes on the export window.
    {"TongTGKB", "txtTongTGKB", Kind::Text, Kind::Text, Box::Text, Import},
    {"TongTGKB", "txtTongTGKB", Kind::Text, Kind::Text, Box::NumberText, Export},
    {"TongTGTT", "txtTongTGTT", Kind::Text, Kind::Text, Box::Text, Import},
    {"TongTGTT", "txtTongTGTT", Kind::Text, Kind::Text, Box::NumberText, Export},
};

struct GoodsField
{
    const char *name;
    Kind kind;
};

// The goods fields copied, each from the source field of the same name; no other is set.
const GoodsField kGoods[] = {
    {"SOTK", Kind::Value},
    {"MA_LH", Kind::Value},
    {"MA_HQ", Kind::Value},
    {"NAMDK", Kind::Value},
    {"MA_NPL_SP", Kind::StrictConverted},
    {"STTHANG", Kind::Value},
    {"MA_HANGKB", Kind::StrictConverted},
    {"TEN_HANG", Kind::StrictConverted},
    {"NUOC_XX", Kind::Value},
    {"MA_DVT", Kind::Value},
    {"LUONG", Kind::Value},
    {"DGIA_KB", Kind::Value},
    {"DGIA_TT", Kind::Value},
    {"TRIGIA_KB", Kind::Value},
    {"TRIGIA_TT", Kind::Value},
    {"TGKB_VND", Kind::Value},
    {"TS_XNK", Kind::Value},
    {"TS_TTDB", Kind::Value},
    {"TS_VAT", Kind::Value},
    {"THUE_XNK", Kind::Value},
    {"THUE_TTDB", Kind::Value},
    {"THUE_VAT", Kind::Value},
    {"TYLE_THUKHAC", Kind::Value},
    {"TRIGIA_THUKHAC", Kind::Value},
};

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

QString textOf(const QVariant &v)
{
    if (v.isNull()) {
        return {};
    }
    return isNumber(v) ? DeclarationFormController::numberText(v.toDouble()) : v.toString();
}

Error missingValue(const QString &column, int line)
{
    // "Tê khai cña hÖ thèng kh¸c kh«ng cã gi¸ trÞ ë cét ..." / "Dßng hµng thø n cña tê khai ..."
    const QString where = line > 0 ? QStringLiteral("D\u00dfng h\u00b5ng th\u00f8 ") + QString::number(line)
                                         + QStringLiteral(" c\u00f1a t\u00ea khai")
                                   : QStringLiteral("T\u00ea khai c\u00f1a h\u00d6 th\u00e8ng kh\u00b8c");
    return Error(ErrorNumber::InvalidArgument, kSource,
                 where + QStringLiteral(" kh\u00abng c\u00e3 gi\u00b8 tr\u00de \u00eb c\u00e9t ") + column
                     + QStringLiteral("."));
}

Error tooLong(const QString &column, int line, int width)
{
    // "... cã gi¸ trÞ ë cét ... dµi qu¸ n ký tù."
    const QString where = line > 0 ? QStringLiteral("D\u00dfng h\u00b5ng th\u00f8 ") + QString::number(line)
                                         + QStringLiteral(" c\u00f1a t\u00ea khai")
                                   : QStringLiteral("T\u00ea khai c\u00f1a h\u00d6 th\u00e8ng kh\u00b8c");
    return Error(ErrorNumber::InvalidArgument, kSource,
                 where + QStringLiteral(" c\u00e3 gi\u00b8 tr\u00de \u00eb c\u00e9t ") + column
                     + QStringLiteral(" d\u00b5i qu\u00b8 ") + QString::number(width)
                     + QStringLiteral(" k\u00fd t\u00f9."));
}

// The most characters this program's column takes (0: no limit), by its own schema.
int widthOf(const QString &table, const QString &column)
{
    if (const TableDefinition *definition = Schema::program().table(table)) {
        for (const TableDefinition::Column &c : definition->columns()) {
            if (c.column.type == SqlType::Text && c.column.name.compare(column, Qt::CaseInsensitive) == 0) {
                return c.column.size;
            }
        }
    }
    return 0;
}

Error refusedValue(const QString &column, const QString &text)
{
    // "Gi¸ trÞ ë cét ... kh«ng hîp lÖ: ..."
    return Error(ErrorNumber::InvalidArgument, kSource,
                 QStringLiteral("Gi\u00b8 tr\u00de \u00eb c\u00e9t ") + column
                     + QStringLiteral(" kh\u00abng h\u00eep l\u00d6: ") + text);
}

std::optional<QVariant> read(const Recordset &source, const QString &column, Kind kind, bool exportCopy,
                             int line);

/// The value of one step, read and converted; nullopt for a skipped step. A text longer than
/// its column is refused here, before any box has to lay it out.
std::optional<QVariant> prepared(const Recordset &source, const QString &column, Kind kind, bool exportCopy,
                                 int line)
{
    std::optional<QVariant> v = read(source, column, kind, exportCopy, line);
    if (v && v->typeId() == QMetaType::QString) {
        const int width
            = widthOf(line > 0 ? QStringLiteral("DHANGMDDK") : QStringLiteral("DTOKHAIMD"), column);
        if (width > 0 && v->toString().size() > width) {
            throw tooLong(column, line, width);
        }
    }
    return v;
}

std::optional<QVariant> read(const Recordset &source, const QString &column, Kind kind, bool exportCopy,
                             int line)
{
    const QVariant v = source.value(column); // a column the other system lacks raises Error
    switch (kind) {
    case Kind::Value:
        return v;
    case Kind::WhenPresent:
        if (v.isNull()) {
            return std::nullopt;
        }
        [[fallthrough]];
    case Kind::Strict:
    case Kind::Code:
        if (v.isNull()) {
            throw missingValue(column, line);
        }
        return exportCopy ? storedOrConverted(textOf(v)) : textOf(v);
    case Kind::Text:
        return exportCopy ? storedOrConverted(textOf(v)) : textOf(v);
    case Kind::StrictConverted:
        if (v.isNull()) {
            throw missingValue(column, line);
        }
        [[fallthrough]];
    case Kind::Converted:
        return converted(textOf(v));
    }
    return v;
}

QVariant dateValue(const QString &column, const QVariant &v)
{
    if (v.isNull()) {
        return QVariant();
    }
    QDate date;
    if (v.typeId() == QMetaType::QDate) {
        date = v.toDate();
    } else if (v.typeId() == QMetaType::QDateTime) {
        date = v.toDateTime().date();
    } else {
        const QString text = v.toString().trimmed();
        date = QDate::fromString(text.left(10), Qt::ISODate);
        if (!date.isValid()) {
            date = DateInput::parse(text);
        }
    }
    if (!date.isValid() || !DateInput::isInRange(date)) {
        throw refusedValue(column, v.toString());
    }
    return date;
}

using CodeMember = void (*)(DeclarationFormController &, const QString &);

CodeMember codeMember(const QString &name)
{
    static const QHash<QString, CodeMember> members{
        {QStringLiteral("MA_HQ_Init"),
         [](DeclarationFormController &c, const QString &v) { c.MA_HQ_Init(v); }},
        {QStringLiteral("MA_LH_Init"),
         [](DeclarationFormController &c, const QString &v) { c.MA_LH_Init(v); }},
        {QStringLiteral("Nuoc_XK_Init"),
         [](DeclarationFormController &c, const QString &v) { c.Nuoc_XK_Init(v); }},
        {QStringLiteral("SCUAKHAU_Init"),
         [](DeclarationFormController &c, const QString &v) { c.SCUAKHAU_Init(v); }},
        {QStringLiteral("SDKGH_Init"),
         [](DeclarationFormController &c, const QString &v) { c.SDKGH_Init(v); }},
        {QStringLiteral("SNGTE_Init"),
         [](DeclarationFormController &c, const QString &v) { c.SNGTE_Init(v); }},
        {QStringLiteral("SPTTT_Init"),
         [](DeclarationFormController &c, const QString &v) { c.SPTTT_Init(v); }},
        {QStringLiteral("SPTVT_Init"),
         [](DeclarationFormController &c, const QString &v) {
             if (auto *import = dynamic_cast<clsToKhaiNhapForm *>(&c)) {
                 import->SPTVT_Init(v);
             }
         }},
    };
    return members.value(name);
}

struct HeaderValue
{
    const Step *step;
    QVariant value;
};

} // namespace

QString converted(const QString &text)
{
    // Composed first, so a letter written as base and marks finds its TCVN3 code.
    return UnicodeToTCVN3(text.normalized(QString::NormalizationForm_C));
}

QString storedOrConverted(const QString &text)
{
    const bool wide = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0xFF; });
    return wide ? converted(text) : text;
}

void copy(Direction direction, DeclarationFormController &controller, Recordset &header, Recordset *lines,
          const std::function<void()> &going)
{
    DeclarationFormWindow *w = controller.formWindow();
    const bool exportCopy = direction == Direction::Export;
    const int side = exportCopy ? Export : Import;

    // Everything read and checked before the window changes.
    QList<HeaderValue> values;
    for (const Step &step : kHeader) {
        if (!(step.sides & side)) {
            continue;
        }
        const QString column = QString::fromLatin1(step.column);
        const Kind kind = exportCopy ? step.exportKind : step.importKind;
        std::optional<QVariant> v = prepared(header, column, kind, exportCopy, 0);
        if (!v) {
            continue;
        }
        const QString target = QString::fromLatin1(step.target);
        switch (step.box) {
        case Box::Date:
            *v = dateValue(column, *v);
            w->dateBox(target); // a box the window lacks raises Error here, not half-way
            break;
        case Box::Number:
            if (!v->isNull() && !isNumber(*v)) {
                bool ok = false;
                v->toString().toDouble(&ok);
                if (!ok) {
                    throw refusedValue(column, v->toString());
                }
            }
            w->numberBox(target);
            break;
        case Box::NumberText:
            if (!v->toString().trimmed().isEmpty() && w->numberBox(target)->parse(v->toString()).isNull()) {
                throw refusedValue(column, v->toString());
            }
            break;
        case Box::Text:
            w->textBox(target);
            break;
        case Box::Member:
            if (!codeMember(target)) {
                throw Error(ErrorNumber::InvalidArgument, kSource, QStringLiteral("No member ") + target);
            }
            break;
        }
        values.append({&step, *v});
    }

    if (!lines) {
        // "Kh«ng ®äc ®­îc c¸c dßng hµng cña tê khai."
        throw Error(
            ErrorNumber::ObjectClosed, kSource,
            QStringLiteral("Kh\u00abng \u00ae\u00e4c \u00ae\u00ad\u00eec c\u00b8c d\u00dfng h\u00b5ng "
                           "c\u00f1a t\u00ea khai."));
    }
    if (!controller.oRsDHangMDDK) {
        throw Error(ErrorNumber::ObjectClosed, kSource,
                    QStringLiteral("The declaration window holds no goods lines."));
    }
    Recordset &target = *controller.oRsDHangMDDK;
    QStringList fields;
    for (const GoodsField &field : kGoods) {
        fields << QString::fromLatin1(field.name);
        if (target.fieldIndex(fields.constLast()) < 0) {
            throw Error(ErrorNumber::ItemNotFound, kSource,
                        QStringLiteral("The goods lines have no field named ") + fields.constLast());
        }
    }
    QList<QVariantList> goods;
    // Each line is tried on an empty copy of the goods lines first: one the lines refuse stops the
    // copy before the window changes.
    if (!target.connection()) {
        throw Error(ErrorNumber::ObjectClosed, kSource,
                    QStringLiteral("The goods lines have no connection."));
    }
    const RecordsetPtr trial
        = Recordset::open(*target.connection(), QStringLiteral("SELECT * FROM ") + target.baseTable()
                                                    + QStringLiteral(" WHERE 1 = 0"));
    for (int line = 1; !lines->eof(); lines->moveNext(), ++line) {
        if (going) {
            going();
        }
        QVariantList row;
        row.reserve(fields.size());
        for (const GoodsField &field : kGoods) {
            row << *prepared(*lines, QString::fromLatin1(field.name), field.kind, exportCopy, line);
        }
        trial->addNew();
        for (qsizetype i = 0; i < fields.size(); ++i) {
            try {
                trial->setValue(fields[i], row[i]);
            } catch (const Error &) {
                throw refusedValue(fields[i], row[i].toString());
            }
        }
        goods << row;
    }

    // Then the window, in the order of the steps.
    for (const HeaderValue &hv : std::as_const(values)) {
        const QString target = QString::fromLatin1(hv.step->target);
        switch (hv.step->box) {
        case Box::Text:
            w->setText(target, hv.value.toString());
            break;
        case Box::Date:
            w->dateBox(target)->setValue(hv.value);
            break;
        case Box::Number:
            w->numberBox(target)->setValue(hv.value);
            break;
        case Box::NumberText:
            w->numberBox(target)->setValue(QVariant(hv.value.toString()));
            break;
        case Box::Member:
            codeMember(target)(controller, hv.value.toString());
            break;
        }
    }
    for (const QVariantList &row : std::as_const(goods)) {
        target.addNew(fields, row);
    }
    controller.DataChange();
    w->grdHangKB()->refresh();
}

} // namespace ERPDeclarationCopy
