#include "AdjustmentStore.h"

#include "declarations/forms/StageTransaction.h"
#include "declarations/forms/ValueFitting.h"
#include "declarations/forms/clsToKhaiPro.h"
#include "platform/data/Command.h"
#include "platform/data/Connection.h"
#include "platform/forms/DateInput.h"

#include <QDate>
#include <QMap>

namespace AdjustmentStore {

namespace {

// The line parameters with their columns and the fit of the new-set store (GetValidData kinds).
struct LineParameter
{
    const char *parameter;
    const char *column;
    qint32 fit;
};

// clang-format off
const LineParameter kLine[] = {
    {"@SOTK", "SOTK", 0},                      {"@MALH", "MA_LH", 0},
    {"@MAHQ", "MA_HQ", 0},                     {"@NAMDK", "NAMDK", 0},
    {"@MANPLSP", "MA_NPL_SP", ValueFitting::Text},      {"@STTHANG", "STTHANG", ValueFitting::Number},
    {"@MAHANGKB", "MA_HANGKB", ValueFitting::Text},     {"@MAHANG", "MA_HANG", ValueFitting::Text},
    {"@MAPHU", "MA_PHU", ValueFitting::Text},           {"@TENHANG", "TEN_HANG", ValueFitting::Text},
    {"@DINHMUC", "DINHMUC", ValueFitting::Number},      {"@NUOCXX", "NUOC_XX", ValueFitting::Text},
    {"@MADVT", "MA_DVT", ValueFitting::Text},           {"@LUONG", "LUONG", ValueFitting::Number},
    {"@DGIAKB", "DGIA_KB", ValueFitting::Number},       {"@DGIATT", "DGIA_TT", ValueFitting::Number},
    {"@MADG", "MA_DG", ValueFitting::Text},             {"@TRIGIAKB", "TRIGIA_KB", ValueFitting::Number},
    {"@TRIGIATT", "TRIGIA_TT", ValueFitting::Number},   {"@TGKBVND", "TGKB_VND", ValueFitting::Number},
    {"@LOAITSXNK", "LOAITSXNK", ValueFitting::Number},  {"@TSXNK", "TS_XNK", ValueFitting::Number},
    {"@TSTTDB", "TS_TTDB", ValueFitting::Number},       {"@TSVAT", "TS_VAT", ValueFitting::Number},
    {"@THUEXNK", "THUE_XNK", ValueFitting::Number},     {"@THUETTDB", "THUE_TTDB", ValueFitting::Number},
    {"@THUEVAT", "THUE_VAT", ValueFitting::Number},     {"@PHUTHU", "PHU_THU", ValueFitting::Number},
    {"@MIENTHUE", "MIENTHUE", ValueFitting::NullableNumber}, {"@TLQUYDOI", "TL_QUYDOI", ValueFitting::Number},
    {"@MATHKE", "MA_THKE", ValueFitting::Text},         {"@CHOXULY", "CHOXULY", ValueFitting::Number},
    {"@TYLETHUKHAC", "TYLE_THUKHAC", ValueFitting::Number},
    {"@TRIGIATHUKHAC", "TRIGIA_THUKHAC", ValueFitting::Number},
};
// clang-format on

QString name(const char *text)
{
    return QString::fromLatin1(text);
}

bool isBlank(const QVariant &value)
{
    return value.isNull() || value.toString().trimmed().isEmpty();
}

bool isNumeric(const QVariant &value)
{
    if (isBlank(value)) {
        return false;
    }
    bool ok = false;
    value.toString().trimmed().toDouble(&ok);
    return ok;
}

// One row of a recordset by column name.
QVariantMap rowOf(const RecordsetPtr &rs, int bookmark)
{
    QVariantMap row;
    for (int i = 0; i < rs->fieldCount(); ++i) {
        row.insert(rs->fieldName(i).toUpper(), rs->valueAt(bookmark, i));
    }
    return row;
}

std::unique_ptr<Command> procedure(Connection &connection, const char *procName)
{
    return std::make_unique<Command>(connection, name(procName), true);
}

void setDeclarationKey(Command &command, const Set &set)
{
    command.setValue(QStringLiteral("@SOTK"), set.SoTK);
    command.setValue(QStringLiteral("@MALH"), set.MaLH);
    command.setValue(QStringLiteral("@MAHQ"), set.MaHQ);
    command.setValue(QStringLiteral("@NAMDK"), set.NamDK);
}

QVariant dateOf(const QString &text)
{
    const QDate date = DateInput::parse(text);
    return date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDate>());
}

// The grace days as a whole number, Null when the box holds none.
QVariant graceDaysOf(const QString &text)
{
    return isNumeric(text) ? QVariant(text.trimmed().toDouble()) : QVariant();
}

void header(Connection &connection, Mode mode, Set &set)
{
    if (mode == Mode::New) {
        auto command = procedure(connection, "DDIEUCHINH_New");
        setDeclarationKey(*command, set);
        command->execute();
        set.lanDC = command->value(QStringLiteral("@LANDC")).toInt();
        const QString sql
            = QStringLiteral("UPDATE DDIEUCHINH SET SO_CT = ?, NGAY_HL = ?, SNAHAN = ? "
                             "WHERE SOTK = ? AND MA_LH = ? AND MA_HQ = ? AND NAMDK = ? AND LAN_DC = ?");
        if (!connection.execute(sql, {set.soCT, dateOf(set.ngayHL), graceDaysOf(set.snahan),
                                      set.SoTK.trimmed().toInt(), set.MaLH, set.MaHQ,
                                      set.NamDK.trimmed().toInt(), set.lanDC})) {
            throw connection.lastError(QStringLiteral("Ghi lÇn ®iÒu chØnh"));
        }
        return;
    }
    auto command = procedure(connection, "DDIEUCHINH_Update");
    setDeclarationKey(*command, set);
    command->setValue(QStringLiteral("@LANDC"), set.lanDC);
    command->setValue(QStringLiteral("@SOQD"), set.soCT);
    command->setValue(QStringLiteral("@NGAYQD"), dateOf(set.ngayHL));
    command->setValue(QStringLiteral("@SNAHAN"), graceDaysOf(set.snahan));
    command->execute();
}

// The unit price in VND of a line: its value over its quantity, Null without a quantity.
QVariant unitPriceOf(const QVariantMap &row)
{
    const QVariant quantity = row.value(QStringLiteral("LUONG"));
    if (!isNumeric(quantity) || quantity.toString().trimmed().toDouble() == 0) {
        return QVariant();
    }
    const QVariant value = row.value(QStringLiteral("TRIGIA_TT"));
    const double amount = isNumeric(value) ? value.toString().trimmed().toDouble() : 0;
    return amount / quantity.toString().trimmed().toDouble();
}

} // namespace

Outcome store(Connection &connection, Mode mode, Set &set)
{
    StageTransaction transaction(connection);
    Set stored = set;
    header(connection, mode, stored);
    // What the store gives the lines, written back only once the set is stored.
    QMap<int, QVariantMap> given;
    const RecordsetPtr &lines = set.lines;
    for (int position = 1; lines && position <= lines->recordCount(); ++position) {
        const int bookmark = lines->bookmarkAt(position);
        QVariantMap row = rowOf(lines, bookmark);
        QVariantMap changes{{QStringLiteral("DGIA_TT"), unitPriceOf(row)}};
        const bool added = isBlank(row.value(QStringLiteral("MA_PHU")));
        if (added) {
            changes.insert(QStringLiteral("MA_DG"), QStringLiteral("HD"));
            changes.insert(QStringLiteral("MA_PHU"), clsToKhaiPro::takeSubCode(connection, set.key));
            changes.insert(QStringLiteral("SOTK"), stored.SoTK);
            changes.insert(QStringLiteral("NAMDK"), stored.NamDK);
            changes.insert(QStringLiteral("MA_LH"), stored.MaLH);
            changes.insert(QStringLiteral("MA_HQ"), stored.MaHQ);
            changes.insert(QStringLiteral("LAN_DC"), stored.lanDC);
        }
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
            row.insert(it.key(), it.value());
        }
        given.insert(bookmark, changes);
        const char *procName = added               ? "DHANGMDDC_Insert"
                               : mode == Mode::New ? "DHANGMDDC_New"
                                                   : "DHANGMDDC_Update";
        auto command = procedure(connection, procName);
        for (const LineParameter &p : kLine) {
            const QVariant value = row.value(name(p.column));
            const bool fit = mode == Mode::New && !added && p.fit != 0;
            command->setValue(name(p.parameter), fit ? GetValidData(value, p.fit, -1, false) : value);
        }
        command->setValue(QStringLiteral("@LANDC"), stored.lanDC);
        if (added) {
            for (const char *zero : {"@STTHANG", "@DINHMUC", "@TGKBVND", "@MIENTHUE"}) {
                command->setValue(name(zero), 0);
            }
        }
        command->execute();
        if (!added && mode == Mode::Update) {
            const QString refusal = command->value(QStringLiteral("@ERRORSTRING")).toString();
            if (!refusal.trimmed().isEmpty()) {
                return {false, refusal};
            }
        }
    }
    const RecordsetPtr &deleted = set.deleted;
    for (int position = 1; deleted && position <= deleted->recordCount(); ++position) {
        const QVariantMap row = rowOf(deleted, deleted->bookmarkAt(position));
        if (isBlank(row.value(QStringLiteral("MA_PHU")))) {
            continue;
        }
        auto command = procedure(connection, "DHANGMDDC_Delete");
        command->setValue(QStringLiteral("@SOTK"), row.value(QStringLiteral("SOTK")).toString());
        command->setValue(QStringLiteral("@MALH"), row.value(QStringLiteral("MA_LH")).toString());
        command->setValue(QStringLiteral("@MAHQ"), row.value(QStringLiteral("MA_HQ")).toString());
        command->setValue(QStringLiteral("@NAMDK"), row.value(QStringLiteral("NAMDK")).toString());
        command->setValue(QStringLiteral("@MAPHU"), row.value(QStringLiteral("MA_PHU")).toString());
        command->setValue(QStringLiteral("@LANDC"),
                          mode == Mode::New ? QVariant(stored.lanDC) : row.value(QStringLiteral("LAN_DC")));
        command->execute();
    }
    transaction.commit();
    set.lanDC = stored.lanDC;
    for (auto line = given.cbegin(); line != given.cend(); ++line) {
        for (auto it = line->cbegin(); it != line->cend(); ++it) {
            const int index = lines->fieldIndex(it.key());
            if (index >= 0) {
                lines->setValueAt(line.key(), index, it.value());
            }
        }
    }
    return {true, {}};
}

void remove(Connection &connection, const Set &set)
{
    StageTransaction transaction(connection);
    auto command = procedure(connection, "DDIEUCHINH_Delete");
    setDeclarationKey(*command, set);
    command->setValue(QStringLiteral("@LANDC"), set.lanDC);
    command->execute();
    transaction.commit();
}

} // namespace AdjustmentStore
