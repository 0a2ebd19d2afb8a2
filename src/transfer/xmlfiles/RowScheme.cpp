#include "RowScheme.h"

#include "common/core/ProgramConnections.h"
#include "database/Schema.h"
#include "platform/core/Error.h"
#include "platform/data/SqlDialect.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlNode.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QSaveFile>

namespace {

const QString kSource = QStringLiteral("RowScheme");

// Trims spaces only, so a tab or line break at an end stays.
QString trimSpaces(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == u' ') {
        ++from;
    }
    while (to > from && text.at(to - 1) == u' ') {
        --to;
    }
    return text.mid(from, to - from);
}

bool readsAsNumber(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

namespace RowScheme {

QString XMLData(const QString &value, qint32 varDataType)
{
    switch (varDataType) {
    case 1: {
        if (value.isEmpty()) {
            return {};
        }
        QString text = trimSpaces(value);
        text.replace(u'&', QLatin1String("&amp;"));
        text.replace(u'>', QLatin1String("&gt;"));
        text.replace(u'<', QLatin1String("&lt;"));
        return text;
    }
    case 2:
        return readsAsNumber(value) ? value : QString();
    case 3: {
        const QDateTime dt = SqlDialect::parseDateText(value);
        return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
    }
    case 4:
        return readsAsNumber(value) ? value : QStringLiteral("0");
    default:
        return {};
    }
}

QString valueText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QByteArray:
        return QString::fromLatin1(value.toByteArray().toBase64());
    default:
        return value.toString();
    }
}

QStringList columnNames(const QString &table, const Recordset &rs)
{
    QHash<QString, QString> spelling;
    if (const TableDefinition *definition = Schema::program().table(table)) {
        for (const TableDefinition::Column &c : definition->columns()) {
            spelling.insert(c.column.name.toLower(), c.column.name);
        }
    }
    QStringList names;
    names.reserve(rs.fieldCount());
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString name = rs.fieldName(i);
        names.append(spelling.value(name.toLower(), name));
    }
    return names;
}

QString RowToNode(const Recordset &rs, const QStringList &names)
{
    QString out;
    for (int i = 0; i < names.size(); ++i) {
        const QVariant value = rs.value(i);
        out += u'<' + names.at(i) + u'>';
        if (value.isNull()) {
            out += QLatin1String("NULL");
        } else {
            out += XMLData(valueText(value), 1);
        }
        out += QLatin1String("</") + names.at(i) + u'>';
    }
    return out;
}

QString TableToNode(const QString &table, const QString &sql, const QVariantList &params)
{
    const RecordsetPtr rs = Recordset::open(gConn(), sql, params);
    const QStringList names = columnNames(table, *rs);
    QString out;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        out += u'<' + table + QLatin1String("><Data>") + RowToNode(*rs, names) + QLatin1String("</Data></")
               + table + u'>';
    }
    rs->close();
    return out;
}

Error refusedValue(const ValueMisfit &misfit, const QString &table, const QString &element, qsizetype row)
{
    const QString place
        = row > 0 ? QStringLiteral("D\u00dfng th\u00f8 %1 c\u00f1a b\u00b6ng %2, ph\u00c7n t\u00f6 %3")
                        .arg(row)
                        .arg(table, element)
                  : QStringLiteral("B\u00b6ng %1, ph\u00c7n t\u00f6 %2").arg(table, element);
    return Error(misfit.number(), kSource, place + QStringLiteral(": ") + misfit.reasonText() + u'.');
}

void NodeToRow(Recordset &rs, const XmlNode &data, const QString &keyColumn, UnknownColumn unknown,
               qsizetype row)
{
    if (data.isNull()) {
        throw Error(ErrorNumber::ItemNotFound, kSource,
                    QStringLiteral("D\u00dfng thi\u00d5u ph\u00c7n Data.")); // a row without Data
    }
    for (const XmlNode &column : data.childElements()) {
        const QString name = column.name();
        if (!keyColumn.isEmpty() && name.compare(keyColumn, Qt::CaseInsensitive) == 0) {
            continue;
        }
        const int index = rs.fieldIndex(name);
        if (index < 0) {
            if (unknown == UnknownColumn::Refuse) {
                throw Error(
                    ErrorNumber::ItemNotFound, kSource,
                    QStringLiteral("B\u00b6ng %1 kh\u00abng c\u00e3 c\u00e9t %2.").arg(rs.baseTable(), name));
            }
            continue;
        }
        QString text = column.text();
        if (text == QLatin1String("NULL")) {
            rs.setValue(index, QVariant());
            continue;
        }
        if (text.isNull()) {
            text = QStringLiteral(""); // an empty element is an empty text, not a null value
        }
        if (rs.fieldType(index).id() == QMetaType::QByteArray) {
            rs.setValue(index, QByteArray::fromBase64(text.toLatin1()));
            continue;
        }
        text.replace(u'\n', QLatin1String("\r\n"));
        try {
            rs.setValue(index, text);
        } catch (const ValueMisfit &misfit) {
            // The table as the file spells it: the row element holding Data.
            const XmlNode rowElement = data.parentNode();
            throw refusedValue(misfit, rowElement.isNull() ? rs.baseTable() : rowElement.name(), name, row);
        }
    }
}

RecordsetPtr emptyTable(const QString &table)
{
    return Recordset::open(gConn(),
                           QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1 = 0"));
}

void saveDocument(const XmlDocument &doc, const QString &filename, const QString &source)
{
    QSaveFile file(filename);
    const QByteArray bytes = doc.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw Error(XmlError::FileFailure, source,
                    QStringLiteral("Kh\u00abng ghi \u00ae\u00ad\u00eec file ") + filename
                        + QStringLiteral(": ") + file.errorString());
    }
}

} // namespace RowScheme
