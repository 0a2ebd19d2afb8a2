#include "ReferenceData.h"

#include "platform/data/Connection.h"

#include <QFile>
#include <QMetaType>
#include <QSet>
#include <QSqlError>
#include <algorithm>

namespace {

// Rows per INSERT: a few statements fill a catalogue, well inside every parameter limit.
constexpr int kRowsPerStatement = 100;

QString columnName(const ReferenceData::Column &column)
{
    return QString::fromLatin1(column.name);
}

QString resourcePath(const ReferenceData::Catalogue &catalogue)
{
    return QStringLiteral(":/reference/") + QString::fromLatin1(catalogue.table) + QStringLiteral(".tsv");
}

bool isTcvn3(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}

QVariant boundValue(const QString &value, ReferenceData::ColumnType type)
{
    if (type == ReferenceData::ColumnType::Integer) {
        return value.isEmpty() ? QVariant(QMetaType::fromType<int>()) : QVariant(value.toInt());
    }
    return value.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(value);
}

bool insertRows(Connection &connection, const ReferenceData::Catalogue &catalogue,
                const ReferenceData::Rows &rows)
{
    QStringList names;
    for (const ReferenceData::Column &column : catalogue.columns) {
        names.append(columnName(column));
    }
    const QString head = QStringLiteral("INSERT INTO ") + QString::fromLatin1(catalogue.table)
                         + QStringLiteral(" (") + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES ");
    const QString oneRow = QLatin1Char('(')
                           + QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','))
                           + QLatin1Char(')');

    for (qsizetype first = 0; first < rows.size(); first += kRowsPerStatement) {
        const qsizetype count = std::min<qsizetype>(kRowsPerStatement, rows.size() - first);
        QVariantList params;
        params.reserve(count * names.size());
        for (qsizetype r = first; r < first + count; ++r) {
            for (qsizetype c = 0; c < names.size(); ++c) {
                params.append(boundValue(rows.at(r).at(c), catalogue.columns.at(c).type));
            }
        }
        if (!connection.execute(head + QStringList(count, oneRow).join(QLatin1Char(',')), params)) {
            return false;
        }
    }
    return true;
}

} // namespace

const QList<ReferenceData::Catalogue> &ReferenceData::catalogues()
{
    using T = ColumnType;
    static const QList<Catalogue> all{
        {"SNUOC", {{"MA_NUOC"}, {"TEN_NUOC"}, {"HienThi", T::Integer}}},
        {"SNGTE", {{"MA_NT"}, {"TEN_NT"}}},
        {"SDVT", {{"MA_DVT"}, {"TEN_DVT"}}},
        {"SLHINHMD", {{"MA_LH"}, {"TEN_LH"}, {"Ten_VT"}, {"Nhom_LH"}, {"LH_ND", T::Integer}}},
        {"SPTVT", {{"MA_PTVT"}, {"TEN_PTVT"}}},
        {"SDKGH", {{"MA_GH"}, {"GHICHU"}}},
        {"SPTTT", {{"MA_PTTT"}, {"GHICHU"}}},
    };
    return all;
}

std::optional<ReferenceData::Rows> ReferenceData::rows(const Catalogue &catalogue, QString *error)
{
    // The data lives in the database library, which nothing else references.
    static const bool registered = [] {
        Q_INIT_RESOURCE(reference);
        return true;
    }();
    Q_UNUSED(registered);

    QFile file(resourcePath(catalogue));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) {
            *error
                = QStringLiteral("The reference data %1 is missing from the program.").arg(file.fileName());
        }
        return std::nullopt;
    }
    return parse(file.readAll(), catalogue, error);
}

std::optional<ReferenceData::Rows> ReferenceData::parse(const QByteArray &text, const Catalogue &catalogue,
                                                        QString *error)
{
    const QString source = QString::fromLatin1(catalogue.table);
    auto fail = [&](int line, const QString &what) -> std::optional<Rows> {
        if (error) {
            *error = QStringLiteral("Reference data %1, line %2: %3").arg(source).arg(line).arg(what);
        }
        return std::nullopt;
    };

    QStringList header;
    for (const Column &column : catalogue.columns) {
        header.append(columnName(column));
    }

    Rows rows;
    QSet<QString> codes;
    bool headerSeen = false;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNumber = int(i) + 1;
        QByteArray bytes = lines.at(i);
        if (bytes.endsWith('\r')) {
            bytes.chop(1);
        }
        if (bytes.isEmpty() || bytes.startsWith('#')) {
            continue;
        }
        const QString line = QString::fromUtf8(bytes);
        if (!isTcvn3(line)) {
            return fail(lineNumber,
                        QStringLiteral("a character outside TCVN3 (Unicode text must be converted)"));
        }
        const QStringList values = line.split(QLatin1Char('\t'));
        if (!headerSeen) {
            if (values != header) {
                return fail(lineNumber,
                            QStringLiteral("the columns must be %1").arg(header.join(QLatin1Char(' '))));
            }
            headerSeen = true;
            continue;
        }
        if (values.size() != header.size()) {
            return fail(
                lineNumber,
                QStringLiteral("%1 values where %2 are expected").arg(values.size()).arg(header.size()));
        }
        const QString &code = values.first();
        if (code.isEmpty()) {
            return fail(lineNumber, QStringLiteral("the code is empty"));
        }
        if (codes.contains(code)) {
            return fail(lineNumber, QStringLiteral("the code %1 is repeated").arg(code));
        }
        codes.insert(code);
        for (qsizetype c = 0; c < values.size(); ++c) {
            bool ok = true;
            if (catalogue.columns.at(c).type == ColumnType::Integer && !values.at(c).isEmpty()) {
                values.at(c).toInt(&ok);
            }
            if (!ok) {
                return fail(lineNumber, QStringLiteral("%1 is not a whole number").arg(header.at(c)));
            }
        }
        rows.append(values);
    }
    if (!headerSeen) {
        return fail(int(lines.size()), QStringLiteral("no column line"));
    }
    return rows;
}

bool ReferenceData::seed(Connection &connection)
{
    for (const Catalogue &catalogue : catalogues()) {
        QString error;
        const std::optional<Rows> data = rows(catalogue, &error);
        if (!data) {
            // Damaged data is a fault of the build: it goes to the error log like a failed statement.
            connection.recordError(QSqlError(error, QString(), QSqlError::UnknownError),
                                   QStringLiteral("ReferenceData"));
            return false;
        }
        if (!insertRows(connection, catalogue, *data)) {
            return false;
        }
    }
    return true;
}
