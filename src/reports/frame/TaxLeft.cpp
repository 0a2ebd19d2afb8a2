#include "TaxLeft.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "common/core/ValueText.h"
#include "platform/core/Error.h"
#include "platform/data/Command.h"
#include "platform/data/Recordset.h"
#include "settlement/dossier/DossierCommands.h"

#include <memory>

namespace {

enum class Figure { Total, Duty };

const char *member(Figure f)
{
    return f == Figure::Total ? "GetThueTonTK" : "GetThueTonTKNOVAT";
}

// The procedure's first row for the declaration, or none; throws on a failure.
RecordsetPtr taxLeftRow(qint32 sotk, const QString &type, qint16 year, const DossierKey &dossier)
{
    const std::unique_ptr<Command> command = CreateCommand(QStringLiteral("BC929_05_THUETK"), true);
    command->setValue(QStringLiteral("@MADV"), dossier.enterprise);
    command->setValue(QStringLiteral("@MAHQ"), dossier.office);
    command->setValue(QStringLiteral("@LANTL"), dossier.number);
    command->setValue(QStringLiteral("@SOTK"), sotk);
    command->setValue(QStringLiteral("@MALH"), type.trimmed());
    command->setValue(QStringLiteral("@NAMDK"), year);
    command->setCommandTimeout(60000);
    RecordsetPtr rows = command->execute();
    if (!rows) {
        throw Error(ErrorNumber::DatabaseFailure, QStringLiteral("BC929_05_THUETK"),
                    QStringLiteral("BC929_05_THUETK"));
    }
    return rows;
}

double figureOf(const Recordset &rows, Figure f)
{
    const QString column = f == Figure::Total ? QStringLiteral("TONGTHUETON") : QStringLiteral("TON_XNK");
    const QVariant value = rows.value(column);
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (value.isNull() || !ok) {
        throw Error(94, QStringLiteral("BC929_05_THUETK"), QStringLiteral("Invalid use of Null: ") + column);
    }
    return number;
}

QString shown(double number, Figure f)
{
    if (f == Figure::Duty && number < 1) {
        number = 0;
    }
    return checkNull(number);
}

void reportFailure(const Error &error, Figure f)
{
    SetMouseDefault();
    ReportError(error, QStringLiteral("Module:ThanhLyBC929\\Sub:") + QLatin1String(member(f))
                           + QStringLiteral("()\\"));
}

QString lookUp(qint32 sotk, const QString &type, qint16 year, qint32 batch, Figure f)
{
    try {
        const RecordsetPtr rows = taxLeftRow(sotk, type, year, DossierCommands::currentDossier(batch));
        return rows->eof() ? QString() : shown(figureOf(*rows, f), f);
    } catch (const Error &error) {
        reportFailure(error, f);
    }
    return {};
}

} // namespace

namespace ThanhLyBC929 {

QString GetThueTonTK(qint32 SOTK, const QString &MA_LH, qint16 NAMDK, const QString &, qint32 LAN_TL)
{
    return lookUp(SOTK, MA_LH, NAMDK, LAN_TL, Figure::Total);
}

QString GetThueTonTKNOVAT(qint32 SOTK, const QString &MA_LH, qint16 NAMDK, const QString &, qint32 LAN_TL)
{
    return lookUp(SOTK, MA_LH, NAMDK, LAN_TL, Figure::Duty);
}

} // namespace ThanhLyBC929

// A report asks every declaration of the batch: one statement a declaration was most of its
// time, so the batch's figures are read at the first look-up.
TaxLeftLookup::TaxLeftLookup(const DossierKey &dossier)
    : m_dossier(dossier)
    , m_reader(0)
{}

const TaxLeftLookup::Figures &TaxLeftLookup::figures(qint32 SOTK, const QString &MA_LH, qint16 NAMDK)
{
    const QString key = QString::number(SOTK) + QLatin1Char('\x1f') + MA_LH.trimmed() + QLatin1Char('\x1f')
                        + QString::number(NAMDK);
    auto found = m_known.constFind(key);
    if (found != m_known.constEnd()) {
        return *found;
    }
    Figures f;
    if (MA_LH.isNull()) {
        // A type without text matches no row, as it did bound to the statement; the batch's
        // rows would give it the empty type's.
        return *m_known.insert(key, f);
    }
    try {
        const ReportSheet::SourceRows rows = m_reader.rows(QStringLiteral("BC929_05_THUETK"),
                                                           {{QStringLiteral("@MADV"), m_dossier.enterprise},
                                                            {QStringLiteral("@MAHQ"), m_dossier.office},
                                                            {QStringLiteral("@LANTL"), m_dossier.number},
                                                            {QStringLiteral("@SOTK"), SOTK},
                                                            {QStringLiteral("@MALH"), MA_LH.trimmed()},
                                                            {QStringLiteral("@NAMDK"), NAMDK}});
        if (!rows.isEmpty()) {
            f.found = true;
            const auto read = [&rows](const char *column) -> std::optional<double> {
                const QVariant v = rows.constFirst().value(QLatin1String(column));
                bool ok = false;
                const double number = v.toDouble(&ok);
                return v.isNull() || !ok ? std::nullopt : std::optional<double>(number);
            };
            f.total = read("TONGTHUETON");
            f.duty = read("TON_XNK");
        }
    } catch (const Error &error) {
        reportFailure(error, Figure::Total);
    }
    return *m_known.insert(key, f);
}

namespace {

// A figure the batch has as text; a row without it is reported and prints nothing.
QString figureText(bool found, const std::optional<double> &value, Figure f)
{
    if (found && !value) {
        const QString column = f == Figure::Total ? QStringLiteral("TONGTHUETON") : QStringLiteral("TON_XNK");
        reportFailure(
            Error(94, QStringLiteral("BC929_05_THUETK"), QStringLiteral("Invalid use of Null: ") + column),
            f);
    }
    return value ? shown(*value, f) : QString();
}

} // namespace

QString TaxLeftLookup::total(qint32 SOTK, const QString &MA_LH, qint16 NAMDK)
{
    const Figures &f = figures(SOTK, MA_LH, NAMDK);
    return figureText(f.found, f.total, Figure::Total);
}

QString TaxLeftLookup::duty(qint32 SOTK, const QString &MA_LH, qint16 NAMDK)
{
    const Figures &f = figures(SOTK, MA_LH, NAMDK);
    return figureText(f.found, f.duty, Figure::Duty);
}
