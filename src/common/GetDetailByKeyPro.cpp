#include "GetDetailByKeyPro.h"

#include "ErrorReport.h"
#include "TablePro.h"
#include "platform/forms/ComboList.h"

#include <QComboBox>
#include <QFile>

namespace {

const QString kModule = QStringLiteral("GetDetailByKeyPro");

// Raised where a query already reported its own failure, so the lookup's handler stays quiet.
struct AlreadyReported
{
};

QString checkedName(const QString &name)
{
    if (!IsPlainIdentifier(name)) {
        throw Error(ErrorNumber::InvalidArgument, kModule,
                    QStringLiteral("Not a table or column name: ") + name);
    }
    return name;
}

// The wanted column of the first row whose match column equals the value; nullopt when there is
// no such row.
std::optional<QVariant> firstValue(const QString &table, const QString &matchColumn,
                                   const QString &wantedColumn, const QString &value)
{
    const QString sql = QStringLiteral("SELECT ") + checkedName(wantedColumn) + QStringLiteral(" FROM ")
                        + checkedName(table) + QStringLiteral(" WHERE ") + checkedName(matchColumn)
                        + QStringLiteral(" = ?");
    RecordsetPtr rs = OpenRs(sql, {value});
    if (!rs) {
        throw AlreadyReported{};
    }
    if (rs->eof()) {
        return std::nullopt;
    }
    return rs->value(0);
}

QString textOf(const QVariant &value)
{
    if (value.isNull()) {
        throw Error(94, kModule, QStringLiteral("Invalid use of Null"));
    }
    return value.toString();
}

// One of the name lookups: the empty text on a miss; a failure is reported and gives the empty
// text (or is raised again for the lookup that must tell its caller).
QString nameLookup(const char *procedure, const QString &table, const QString &matchColumn,
                   const QString &wantedColumn, const QString &value, bool raiseAgain = false,
                   const std::function<QString(const QVariant &)> &shape = {})
{
    const QString location = ErrorLocation(u"Module:GetDetailByKey", u"Sub", QString::fromLatin1(procedure));
    try {
        const std::optional<QVariant> found = firstValue(table, matchColumn, wantedColumn, value);
        if (!found) {
            return {};
        }
        return shape ? shape(*found) : textOf(*found);
    } catch (const AlreadyReported &) {
        if (raiseAgain) {
            throw Error(ErrorNumber::DatabaseFailure, kModule,
                        location + QStringLiteral("The lookup failed."));
        }
        return {};
    } catch (const Error &error) {
        ReportError(error, location);
        if (raiseAgain) {
            throw Error(error.number(), error.source(), location + error.description(),
                        error.providerErrors());
        }
        return {};
    } catch (...) {
        ReportCurrentError(location);
        return {};
    }
}

QString departmentCode(const QString &maHQ)
{
    return maHQ.mid(1, 2);
}

// Generic lookups raise to their caller; a query that failed was reported already.
std::optional<QVariant> genericValue(const QString &table, const QString &codeColumn,
                                     const QString &valueColumn, const QString &code)
{
    try {
        return firstValue(table, codeColumn, valueColumn, code);
    } catch (const AlreadyReported &) {
        throw Error(ErrorNumber::DatabaseFailure, kModule,
                    QStringLiteral("The lookup in ") + table + QStringLiteral(" failed."));
    }
}

QVariant datumAt(const QComboBox *combo, int index)
{
    if (const auto *list = qobject_cast<const ComboList *>(combo)) {
        return list->itemDatum(index);
    }
    return combo->itemData(index);
}

} // namespace

QString GetTenCucHQ(const QString &maHQ)
{
    return nameLookup("GetTenCucHQ", QStringLiteral("SCUCHQ"), QStringLiteral("Ma_CUC"),
                      QStringLiteral("Ten_CUC"), departmentCode(maHQ), false, [](const QVariant &name) {
                          // A department without a name still reads as the words alone.
                          QString words = QStringLiteral("C\u00f4c H\u00b6i quan ");
                          if (!name.isNull()) {
                              words += name.toString();
                          }
                          return words;
                      });
}

QString GetTenTinhHQ(const QString &maHQ)
{
    return nameLookup("GetTenTinhHQ", QStringLiteral("SCUCHQ"), QStringLiteral("Ma_CUC"),
                      QStringLiteral("Ten_CUC"), departmentCode(maHQ));
}

QString GetTenCCHQ(const QString &maHQ)
{
    return nameLookup("GetTenCCHQ", QStringLiteral("SHAIQUAN"), QStringLiteral("Ma_HQ"),
                      QStringLiteral("Ten_HQ"), maHQ);
}

QString GetMaDVTByTen(const QString &tenDVT)
{
    return nameLookup("GetMaDVTByTen", QStringLiteral("SDVT"), QStringLiteral("Ten_DVT"),
                      QStringLiteral("Ma_DVT"), tenDVT, true);
}

QString GetTenNuoc(const QString &maNuoc)
{
    return nameLookup("GetTenNuoc", QStringLiteral("SNUOC"), QStringLiteral("MA_NUOC"),
                      QStringLiteral("TEN_NUOC"), maNuoc);
}

QString GetMaNuocByTen(const QString &tenNuoc)
{
    return nameLookup("GetMaNuocByTen", QStringLiteral("SNUOC"), QStringLiteral("TEN_NUOC"),
                      QStringLiteral("MA_NUOC"), tenNuoc);
}

QString GetTenDVT(const QString &maDVT)
{
    return nameLookup("GetTenDVT", QStringLiteral("SDVT"), QStringLiteral("Ma_DVT"),
                      QStringLiteral("Ten_DVT"), maDVT);
}

QString GetTenCK(const QString &maCK)
{
    return nameLookup("GetTenCK", QStringLiteral("SCUAKHAU"), QStringLiteral("Ma_CK"),
                      QStringLiteral("Ten_CK"), maCK);
}

qint32 GetIDByMa(const QString &table, const QString &codeColumn, const QString &valueColumn,
                 const QString &code)
{
    const std::optional<QVariant> found = genericValue(table, codeColumn, valueColumn, code);
    if (!found) {
        return 0;
    }
    if (found->isNull()) {
        throw Error(94, kModule, QStringLiteral("Invalid use of Null"));
    }
    bool ok = false;
    const qlonglong number = found->toLongLong(&ok);
    if (!ok || number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max()) {
        throw Error(13, kModule, QStringLiteral("Type mismatch: ") + found->toString());
    }
    return qint32(number);
}

QString GetFieldByMa(const QString &table, const QString &codeColumn, const QString &valueColumn,
                     const QString &code)
{
    const std::optional<QVariant> found = genericValue(table, codeColumn, valueColumn, code);
    return found ? textOf(*found) : QStringLiteral("0");
}

qint32 GetIDHQByMa(const QString &maHQ)
{
    return GetIDByMa(QStringLiteral("SHAIQUAN"), QStringLiteral("MaDVHQ"), QStringLiteral("S_DonViHQID"),
                     maHQ.trimmed());
}

QString GetTenHQByMa(const QString &maHQ)
{
    return GetFieldByMa(QStringLiteral("SHAIQUAN"), QStringLiteral("MA_HQ"), QStringLiteral("Ten_HQ"), maHQ);
}

qint32 GetComboItemData(const QComboBox *combo)
{
    const int index = combo->currentIndex();
    return index < 0 ? 0 : datumAt(combo, index).toInt();
}

void SetComboItemData(QComboBox *combo, qint32 value)
{
    if (value == 0) {
        combo->setCurrentIndex(-1);
    }
    for (int i = 0; i < combo->count(); ++i) {
        const QVariant datum = datumAt(combo, i);
        if (!datum.isNull() && datum.toInt() == value) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

void FillComboFromRs(QComboBox *combo, Recordset &rs, const QString &textField, const QString &dataField)
{
    auto *list = qobject_cast<ComboList *>(combo);
    if (list) {
        list->clearRows();
    } else {
        combo->clear();
    }
    if (rs.eof()) {
        return;
    }
    rs.moveFirst();
    while (!rs.eof()) {
        const QString text = textOf(rs.value(textField));
        const QVariant datum = rs.value(dataField);
        if (datum.isNull()) {
            throw Error(94, kModule, QStringLiteral("Invalid use of Null"));
        }
        const QVariant item(datum.toInt());
        if (list) {
            list->addRow(text, item);
        } else {
            combo->addItem(text, item);
        }
        rs.moveNext();
    }
    combo->setCurrentIndex(-1);
}

void SaveFileToField(const QString &filePath, Recordset &rs, const QString &field, qint64 threshold)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(53, kModule, QStringLiteral("File not found: ") + filePath);
    }
    const int index = rs.fieldIndex(field);
    if (index < 0) {
        throw Error(ErrorNumber::ItemNotFound, kModule, QStringLiteral("No field named ") + field);
    }
    constexpr qint64 pieceSize = 16384;
    const qint64 length = file.size();
    const int type = rs.fieldType(index).id();
    if (type == QMetaType::QString) {
        if (length <= threshold) {
            rs.setValue(index, QString::fromLatin1(file.readAll()));
        } else {
            // The first piece replaces what the field held, the others follow it.
            QString content;
            while (!file.atEnd()) {
                content += QString::fromLatin1(file.read(pieceSize));
                rs.setValue(index, content);
            }
        }
    } else if (type == QMetaType::QByteArray) {
        if (length <= threshold) {
            rs.setValue(index, file.readAll());
        } else {
            rs.setValue(index, QVariant());
            while (!file.atEnd()) {
                rs.appendChunk(field, file.read(pieceSize));
            }
        }
    }
}
