#include "Report.h"

#include "ReportRenderer.h"
#include "platform/core/Error.h"
#include "platform/grid/DisplayFormat.h"
#include "platform/text/Tcvn3.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>
#include <limits>
#include <map>

namespace {

const QString errorSource = QStringLiteral("Report");
constexpr long fileAccessError = 75;

QString key(const QString &name)
{
    return name.toLower();
}

Error notFound(const QString &what)
{
    return Error(ErrorNumber::ItemNotFound, errorSource, what);
}

Error doesNotFit(const QVariant &value, const ReportParameterDef &p, const QString &type)
{
    return Error(ErrorNumber::InvalidArgument, errorSource,
                 QStringLiteral("The value \"%1\" is not %2 for the report parameter %3.")
                     .arg(value.toString(), type, p.name));
}

// A parameter value as its type keeps it.
QVariant convert(const ReportParameterDef &p, const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        return p.type == ReportParameterDef::Type::Text ? QVariant(QString()) : QVariant();
    }
    switch (p.type) {
    case ReportParameterDef::Type::Text:
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
            return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        }
        return value.toString();
    case ReportParameterDef::Type::Number: {
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()) {
            return {};
        }
        const auto n = DisplayFormat::toNumber(value);
        if (!n) {
            throw doesNotFit(value, p, QStringLiteral("a number"));
        }
        return *n;
    }
    case ReportParameterDef::Type::Integer: {
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()) {
            return {};
        }
        const auto n = DisplayFormat::toNumber(value);
        if (!n || *n != std::floor(*n) || *n < std::numeric_limits<qint32>::min()
            || *n > std::numeric_limits<qint32>::max()) {
            throw doesNotFit(value, p, QStringLiteral("a whole number"));
        }
        return static_cast<qint32>(*n);
    }
    case ReportParameterDef::Type::Date: {
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()) {
            return {};
        }
        const auto d = DisplayFormat::toDateTime(value);
        if (!d) {
            throw doesNotFit(value, p, QStringLiteral("a date"));
        }
        return d->date();
    }
    case ReportParameterDef::Type::Boolean: {
        if (value.typeId() == QMetaType::Bool) {
            return value.toBool();
        }
        const QString text = value.toString().trimmed().toLower();
        if (text == QLatin1String("true") || text == QLatin1String("yes")) {
            return true;
        }
        if (text == QLatin1String("false") || text == QLatin1String("no")) {
            return false;
        }
        const auto n = DisplayFormat::toNumber(value);
        if (!n) {
            throw doesNotFit(value, p, QStringLiteral("true or false"));
        }
        return *n != 0;
    }
    }
    return value;
}

bool sameSettings(const ConnectionSettings &a, const ConnectionSettings &b)
{
    return a.kind == b.kind && a.file == b.file && a.server == b.server && a.port == b.port
           && a.database == b.database && a.user == b.user && a.password == b.password;
}

// Connections opened for one layout, one per database, closed when the layout is done.
class LogOns
{
public:
    Connection &connectionFor(const ConnectionSettings &settings)
    {
        for (const auto &[known, connection] : m_open) {
            if (sameSettings(known, settings)) {
                return *connection;
            }
        }
        auto connection = std::make_unique<Connection>();
        if (!connection->open(settings)) {
            throw connection->lastError(QStringLiteral("Logging the report on to its database"));
        }
        m_open.emplace_back(settings, std::move(connection));
        return *m_open.back().second;
    }

private:
    std::vector<std::pair<ConnectionSettings, std::unique_ptr<Connection>>> m_open;
};

} // namespace

Report::Report(std::shared_ptr<const ReportDefinition> definition, QString fileName, Report *parent)
    : m_definition(std::move(definition))
    , m_fileName(std::move(fileName))
    , m_parent(parent)
{
    for (const ReportTableDef &t : m_definition->tables) {
        m_tables.push_back(std::make_unique<ReportTable>(*this, t));
    }
    for (const auto &sub : m_definition->subreports) {
        m_subreports.push_back(std::unique_ptr<Report>(new Report(sub, m_fileName, this)));
    }
    m_values.resize(m_definition->parameters.size());
}

Report::~Report() = default;

ReportPtr Report::open(const QString &path)
{
    auto definition = ReportLayout::load(path);
    return ReportPtr(new Report(std::move(definition), ReportLayout::resolvePath(path), nullptr));
}

QString Report::name() const
{
    return m_definition->name.isEmpty() ? QFileInfo(m_fileName).completeBaseName() : m_definition->name;
}

QString Report::title() const
{
    return m_definition->title;
}

int Report::parameterFieldCount() const
{
    return static_cast<int>(m_definition->parameters.size());
}

QString Report::parameterFieldName(int index) const
{
    if (index < 0 || index >= parameterFieldCount()) {
        throw Error(ErrorNumber::InvalidArgument, errorSource,
                    QStringLiteral("The report has no parameter field number %1.").arg(index));
    }
    return m_definition->parameters.at(index).name;
}

int Report::parameterIndex(const QString &name) const
{
    for (int i = 0; i < parameterFieldCount(); ++i) {
        if (m_definition->parameters.at(i).name.compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

bool Report::hasParameterField(const QString &name) const
{
    return parameterIndex(name) >= 0;
}

void Report::setParameterValue(const QString &name, const QVariant &value)
{
    const int index = parameterIndex(name);
    if (index < 0) {
        throw notFound(QStringLiteral("The report %1 has no parameter field %2.").arg(this->name(), name));
    }
    m_values[size_t(index)] = convert(m_definition->parameters.at(index), value);
    invalidate();
}

QVariant Report::parameterValue(const QString &name) const
{
    const int index = parameterIndex(name);
    if (index < 0) {
        return {};
    }
    if (m_values[size_t(index)]) {
        return *m_values[size_t(index)];
    }
    const ReportParameterDef &p = m_definition->parameters.at(index);
    return p.defaultValue ? convert(p, *p.defaultValue) : QVariant();
}

int Report::tableCount() const
{
    return static_cast<int>(m_tables.size());
}

ReportTable &Report::table(int index)
{
    if (index < 0 || index >= tableCount()) {
        throw Error(ErrorNumber::InvalidArgument, errorSource,
                    QStringLiteral("The report has no table number %1.").arg(index));
    }
    return *m_tables[size_t(index)];
}

ReportTable &Report::table(const QString &name)
{
    for (const auto &t : m_tables) {
        if (t->name().compare(name, Qt::CaseInsensitive) == 0) {
            return *t;
        }
    }
    throw notFound(QStringLiteral("The report %1 has no table %2.").arg(this->name(), name));
}

void Report::setLogOnInfo(const ConnectionSettings &settings)
{
    for (const auto &t : m_tables) {
        t->setLogOnInfo(settings);
    }
}

int Report::subreportCount() const
{
    return static_cast<int>(m_subreports.size());
}

QString Report::subreportName(int index) const
{
    if (index < 0 || index >= subreportCount()) {
        throw Error(ErrorNumber::InvalidArgument, errorSource,
                    QStringLiteral("The report has no subreport number %1.").arg(index));
    }
    return m_subreports[size_t(index)]->name();
}

Report &Report::openSubreport(const QString &name)
{
    for (const auto &sub : m_subreports) {
        if (sub->name().compare(name, Qt::CaseInsensitive) == 0) {
            return *sub;
        }
    }
    throw notFound(QStringLiteral("The report %1 has no subreport %2.").arg(this->name(), name));
}

void Report::discardSavedData()
{
    m_savedDataDiscarded = true;
    for (const auto &sub : m_subreports) {
        sub->m_savedDataDiscarded = true;
    }
    invalidate();
}

void Report::invalidate()
{
    m_document.reset();
    ++m_revision;
    if (m_parent) {
        m_parent->invalidate();
    }
}

std::shared_ptr<ReportData> Report::collect(const std::optional<ConnectionSettings> &inheritedLogOn,
                                            Connection *inheritedConnection)
{
    auto data = std::make_shared<ReportData>();
    data->definition = m_definition;
    for (int i = 0; i < parameterFieldCount(); ++i) {
        const QString name = m_definition->parameters.at(i).name;
        const QVariant value = parameterValue(name);
        if (m_values[size_t(i)] || m_definition->parameters.at(i).defaultValue) {
            data->parameters.insert(key(name), value);
        }
    }
    // A table without a log-on of its own reads where the report's other tables log on.
    std::optional<ConnectionSettings> logOn = inheritedLogOn;
    Connection *shared = inheritedConnection;
    for (const auto &t : m_tables) {
        if (t->connection() && !shared) {
            shared = t->connection();
        }
        if (t->logOnInfo() && !logOn) {
            logOn = t->logOnInfo();
        }
    }
    LogOns logOns;
    for (const auto &t : m_tables) {
        const ReportTableDef &def = t->definition();
        std::shared_ptr<const ReportRows> rows;
        if (t->rows()) {
            rows = t->rows();
        } else if (t->dataSource()) {
            rows = ReportRows::fromRecordset(*t->dataSource());
        } else if (t->hasQuery() && (t->isLoggedOn() || logOn || shared)) {
            Connection *connection = t->connection();
            if (!connection && t->logOnInfo()) {
                connection = &logOns.connectionFor(*t->logOnInfo());
            }
            if (!connection) {
                connection = shared ? shared : &logOns.connectionFor(*logOn);
            }
            QVariantList params;
            for (const QString &p : def.queryParameters) {
                const auto it = data->parameters.constFind(key(p));
                if (it == data->parameters.constEnd()) {
                    throw Error(ErrorNumber::InvalidArgument, errorSource,
                                QStringLiteral("The report parameter %1 has no value.").arg(p));
                }
                params.append(it.value());
            }
            rows = ReportRows::fromQuery(*connection, def.query, params);
        } else if (!m_savedDataDiscarded && !def.savedRows.isEmpty()) {
            auto kept = std::make_shared<ReportRows>();
            for (const ReportColumnDef &c : def.columns) {
                kept->columns.append(c.name);
            }
            for (const QStringList &saved : def.savedRows) {
                QVariantList values;
                for (int c = 0; c < saved.size(); ++c) {
                    // Saved rows are written in Unicode; TCVN3 columns keep TCVN3 as the database would.
                    const ReportEncoding encoding
                        = def.columns.at(c).encoding.value_or(def.encoding.value_or(m_definition->encoding));
                    values.append(encoding == ReportEncoding::Tcvn3 ? Tcvn3::fromUnicode(saved.at(c))
                                                                    : saved.at(c));
                }
                kept->appendRow(values);
            }
            rows = kept;
        } else if (t->hasQuery()) {
            throw Error(ErrorNumber::InvalidArgument, errorSource,
                        QStringLiteral("The report table %1 reads the database but was not logged on to it.")
                            .arg(def.name));
        } else {
            auto empty = std::make_shared<ReportRows>();
            for (const ReportColumnDef &c : def.columns) {
                empty->columns.append(c.name);
            }
            rows = empty;
        }
        data->tables.insert(key(def.name), rows);
    }
    for (const auto &sub : m_subreports) {
        data->subreports[key(sub->name())] = sub->collect(logOn, shared);
    }
    return data;
}

void Report::setLaterLayout(std::unique_ptr<ReportLaterLayout> later)
{
    m_later = std::move(later);
}

bool Report::settle(int waitMs)
{
    if (!m_later) {
        return true;
    }
    const std::optional<QByteArray> xml = m_later->take(waitMs);
    if (!xml) {
        return false;
    }
    // The work is done: what it left goes with it, whatever the layout turns out to be.
    m_later.reset();
    if (!xml->isEmpty()) {
        useDefinition(ReportLayout::parse(*xml, m_fileName));
    }
    return true;
}

void Report::useDefinition(std::shared_ptr<const ReportDefinition> definition)
{
    const auto sameNames = [](const auto &a, const auto &b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (a.at(i).name.compare(b.at(i).name, Qt::CaseInsensitive) != 0) {
                return false;
            }
        }
        return true;
    };
    if (!sameNames(definition->tables, m_definition->tables)
        || !sameNames(definition->parameters, m_definition->parameters) || !definition->subreports.isEmpty()
        || !m_definition->subreports.isEmpty()) {
        throw Error(
            ErrorNumber::InvalidArgument, errorSource,
            QStringLiteral("The later layout of the report %1 does not have its tables and parameters.")
                .arg(name()));
    }
    // The tables keep what they were given; their definitions are the new layout's.
    std::vector<std::unique_ptr<ReportTable>> tables;
    for (qsizetype i = 0; i < definition->tables.size(); ++i) {
        const ReportTable &old = *m_tables[size_t(i)];
        auto table = std::make_unique<ReportTable>(*this, definition->tables.at(i));
        if (old.dataSource()) {
            table->setDataSource(old.dataSource());
        }
        if (old.rows()) {
            table->setRows(old.rows());
        }
        if (old.logOnInfo()) {
            table->setLogOnInfo(*old.logOnInfo());
        }
        if (old.connection()) {
            table->setConnection(*old.connection());
        }
        tables.push_back(std::move(table));
    }
    m_tables = std::move(tables);
    m_definition = std::move(definition);
    invalidate();
}

const ReportDocument &Report::document()
{
    if (!m_document) {
        m_document = ReportRenderer::render(collect(std::nullopt, nullptr));
    }
    return *m_document;
}

const ReportDocument &Report::render()
{
    settle(-1);
    const ReportDocument &laidOut = document();
    laidOut.paginate(-1);
    return laidOut;
}

QByteArray Report::toPdf()
{
    return render().toPdf();
}

void Report::exportPdf(const QString &path)
{
    const ReportDocument &laidOut = render();
    QSaveFile file(path);
    const auto failed = [&] {
        return Error(fileAccessError, errorSource,
                     QStringLiteral("The report cannot be written to %1: %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly)) {
        throw failed();
    }
    // Page by page into the file: a long report never sits whole in memory.
    laidOut.writePdf(file);
    if (!file.commit()) {
        throw failed();
    }
}

bool Report::print(QPrinter *printer)
{
    return render().print(printer);
}
