#include "mdFont.h"

#include "common/ErrorReport.h"
#include "platform/settings/RegPrg.h"

namespace {

const QLatin1String EnvApp("Env");

// In the order the program holds the fonts.
constexpr const char *FontNames[]
    = {"lfCaptionFont", "lfSMCaptionFont", "lfMenuFont", "lfStatusFont", "lfMessageFont"};

bool readNumber(const QString &name, qint32 *value, QString *error)
{
    bool ok = false;
    *value = GetSettingApp(EnvApp, name).trimmed().toInt(&ok);
    if (!ok && error) {
        *error = QStringLiteral("The backed-up value %1 is not a number.").arg(name);
    }
    return ok;
}

} // namespace

std::optional<std::array<BackupFont, 5>> ReadBackupFonts(QString *error)
{
    std::array<BackupFont, 5> fonts;
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        const QString name = QString::fromLatin1(FontNames[i]);
        BackupFont &font = fonts[i];
        if (!readNumber(name + QStringLiteral("_lfHeight"), &font.height, error)
            || !readNumber(name + QStringLiteral("_lfWeight"), &font.weight, error)
            || !readNumber(name + QStringLiteral("_lfWidth"), &font.width, error)) {
            return std::nullopt;
        }
        const QString face = GetSettingApp(EnvApp, name);
        if (face.isEmpty()) {
            continue; // the face name stays as it was
        }
        const QStringList parts = face.split(QLatin1Char(','));
        if (parts.size() > 32) {
            if (error) {
                *error = QStringLiteral("The backed-up face name %1 is longer than 32 bytes.").arg(name);
            }
            return std::nullopt;
        }
        for (const QString &part : parts) {
            bool ok = false;
            const int byte = part.trimmed().toInt(&ok);
            if (!ok || byte < 0 || byte > 255) {
                if (error) {
                    *error = QStringLiteral("The backed-up face name %1 holds a part that is no byte.")
                                 .arg(name);
                }
                return std::nullopt;
            }
            font.faceName.append(char(byte));
        }
    }
    fonts[0].height = -11; // the caption font always gets its standard height
    return fonts;
}

void RestoreBackupFont()
{
    QString error;
    if (!ReadBackupFonts(&error)) {
        ReportError(QStringLiteral("13"), QStringLiteral("mdFont"),
                    QStringLiteral("module:mdFont\\Sub:RestoreBackupFont()\\") + error);
    }
}

std::array<QString, 6> ReadBackupRegional()
{
    return {GetSettingApp(EnvApp, QStringLiteral("DateSeparator")),
            GetSettingApp(EnvApp, QStringLiteral("TimeSeparator")),
            GetSettingApp(EnvApp, QStringLiteral("DateFormatShort")),
            GetSettingApp(EnvApp, QStringLiteral("TimeFormat")),
            GetSettingApp(EnvApp, QStringLiteral("DecimalSeparator")),
            GetSettingApp(EnvApp, QStringLiteral("ThousandSeparator"))};
}

void SetORIMEnviroiment()
{
    ReadBackupRegional();
}
