#include "ErrorText.h"

#include "GlobalState.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/LockWait.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/ErrorLog.h"
#include "platform/text/Tcvn3.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace {
const QString CrLf = QStringLiteral("\r\n");

// The secrets the program holds; none of them may reach the log.
QStringList knownSecrets()
{
    const GlobalState &g = Global::state();
    QStringList secrets;
    for (const QString &s : {g.gsPassWord, g.gsProxyPassWord, g.MaTruyNhap, g.gsLogonPassWord}) {
        // Very short ones would mask ordinary words; they are still kept out of statements by binding.
        if (s.size() >= 3) {
            secrets << s;
        }
    }
    return secrets;
}

// A refusal of the database: the SQL states that name it (PostgreSQL), the words of SQLite's text
// that name it, and what the clerk is told (Unicode here, TCVN3 where it is shown).
struct Refusal
{
    QStringList states;
    QStringList sqliteWords;
    const char16_t *told;
};

const QList<Refusal> &refusals()
{
    static const QList<Refusal> table{
        {{QStringLiteral("23505")},
         {QStringLiteral("UNIQUE constraint failed"), QStringLiteral("PRIMARY KEY constraint failed")},
         u"Không ghi được dữ liệu: mã này đã có, không được nhập trùng mã."},
        {{QStringLiteral("22001")},
         {QStringLiteral("string or blob too big")},
         u"Không ghi được dữ liệu: có ô nhập dài quá số ký tự cho phép."},
        {{QStringLiteral("23502")},
         {QStringLiteral("NOT NULL constraint failed")},
         u"Không ghi được dữ liệu: còn ô bắt buộc chưa nhập."},
        {{QStringLiteral("22003")}, {}, u"Không ghi được dữ liệu: có số vượt quá giới hạn cho phép."},
        {{QStringLiteral("23514"), QStringLiteral("22P02"), QStringLiteral("22007"), QStringLiteral("22008"),
          QStringLiteral("22018")},
         {QStringLiteral("CHECK constraint failed"), QStringLiteral("datatype mismatch")},
         u"Không ghi được dữ liệu: có ô nhập giá trị không hợp lệ."},
        {{QStringLiteral("23503")},
         {QStringLiteral("FOREIGN KEY constraint failed")},
         u"Không ghi được dữ liệu: dữ liệu liên quan chưa có hoặc đang được dùng ở nơi khác."},
        {{QStringLiteral("40001"), QStringLiteral("40P01"), QStringLiteral("55P03")},
         {QStringLiteral("database is locked"), QStringLiteral("database table is locked")},
         u"Không ghi được dữ liệu: dữ liệu đang được máy khác cập nhật, hãy ghi lại sau ít phút."},
    };
    return table;
}

// The SQL state of a provider error: PostgreSQL gives it as its native code when no state was kept.
QString sqlStateOf(const ProviderError &error)
{
    if (!error.sqlState.isEmpty()) {
        return error.sqlState;
    }
    static const QRegularExpression state(QStringLiteral("^[0-9A-Z]{5}$"));
    const bool sqlite = error.source.compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0;
    return !sqlite && state.match(error.nativeError).hasMatch() ? error.nativeError : QString();
}

QString refusalOf(const ProviderError &error)
{
    const QString state = sqlStateOf(error);
    for (const Refusal &refusal : refusals()) {
        const bool named
            = state.isEmpty() ? std::any_of(refusal.sqliteWords.cbegin(), refusal.sqliteWords.cend(),
                                            [&error](const QString &words) {
                                                return error.description.contains(words, Qt::CaseInsensitive);
                                            })
                              : refusal.states.contains(state);
        if (named) {
            const QString told = Tcvn3::fromUnicode(QString::fromUtf16(refusal.told));
            // A lock refusal of watched work also says who holds the data.
            const QString holders = LockWait::holderNote(error);
            return holders.isEmpty() ? told : told + QLatin1Char('\n') + holders;
        }
    }
    return {};
}

} // namespace

QString ProviderRefusalText(const QList<ProviderError> &errors)
{
    for (const ProviderError &error : errors) {
        const QString text = refusalOf(error);
        if (!text.isEmpty()) {
            return text;
        }
    }
    return {};
}

QString ErrorLocation(QStringView object, QStringView kind, QStringView procedure)
{
    return object.toString() + QLatin1Char('\\') + kind.toString() + QLatin1Char(':') + procedure.toString()
           + QStringLiteral("()\\");
}

QString ErrorLogFilePath()
{
    return AppPaths::dataFolder() + QStringLiteral("/PARV_SX_Err.log");
}

QString MaskSecrets(const QString &text)
{
    QString masked = text;
    // "password=..." and "Password =..." up to the next ';' or blank.
    static const QRegularExpression pattern(QStringLiteral("(pass(?:word|wd)?\\s*=\\s*)([^;\\s]*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    masked.replace(pattern, QStringLiteral("\\1****"));
    for (const QString &secret : knownSecrets()) {
        masked.replace(secret, QStringLiteral("****"));
    }
    return masked;
}

QString BuildErrorLog(const QString &moduleName, const QString &procName, Connection *connection,
                      const QString &description)
{
    QString text = description + QStringLiteral(". SQL:") + Global::state().gsLastSQL;
    if (!moduleName.isEmpty()) {
        text = QStringLiteral("Class Module Name: ") + moduleName + CrLf + QStringLiteral("Sub/Function: ")
               + procName + CrLf + text;
    }
    if (connection && !connection->errors().isEmpty()) {
        text += CrLf + QStringLiteral("ADO Errors Follow:") + CrLf + QString(43, QLatin1Char('-')) + CrLf;
        for (const ProviderError &e : connection->errors()) {
            text += QStringLiteral("ADO Error #: ") + QString::number(e.number) + CrLf;
            text += QStringLiteral("ADO Description: ") + e.description + CrLf;
            text += QStringLiteral("ADO Native Error #: ") + e.nativeError + CrLf;
            text += QStringLiteral("ADO Source: ") + e.source + CrLf;
            text += QStringLiteral("ADO SQL State: ") + e.sqlState + CrLf;
        }
        connection->clearErrors();
    }
    text = MaskSecrets(text);
    const QString logFile = ErrorLogFilePath();
    try {
        ErrorLog log;
        ErrorLog::InitArgs args;
        args.sLogFile = logFile;
        log.Init(args);
        log.LogIt(0, {text});
    } catch (...) {
        // A log that cannot be written loses the entry; the error is still shown.
    }
    return text + CrLf + QStringLiteral("Logfile:") + QDir::toNativeSeparators(logFile);
}
