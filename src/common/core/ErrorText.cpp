#include "ErrorText.h"

#include "GlobalState.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseFailure.h"
#include "platform/data/LockWait.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/ErrorLog.h"
#include "platform/text/Tcvn3.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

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

// What the clerk is told of each kind of refusal (Unicode here, TCVN3 where it is shown).
const char16_t *toldOf(DatabaseFailure kind)
{
    switch (kind) {
    case DatabaseFailure::None:
        break;
    case DatabaseFailure::Duplicate:
        return u"Không ghi được dữ liệu: mã này đã có, không được nhập trùng mã.";
    case DatabaseFailure::TooLong:
        return u"Không ghi được dữ liệu: có ô nhập dài quá số ký tự cho phép.";
    case DatabaseFailure::Missing:
        return u"Không ghi được dữ liệu: còn ô bắt buộc chưa nhập.";
    case DatabaseFailure::OutOfRange:
        return u"Không ghi được dữ liệu: có số vượt quá giới hạn cho phép.";
    case DatabaseFailure::InvalidValue:
        return u"Không ghi được dữ liệu: có ô nhập giá trị không hợp lệ.";
    case DatabaseFailure::RelatedRow:
        return u"Không ghi được dữ liệu: dữ liệu liên quan chưa có hoặc đang được dùng ở nơi khác.";
    case DatabaseFailure::LockTimeout:
    case DatabaseFailure::Conflict:
        return u"Không ghi được dữ liệu: dữ liệu đang được máy khác cập nhật, hãy ghi lại sau ít phút.";
    case DatabaseFailure::ConnectionLost:
        return u"Mất kết nối tới cơ sở dữ liệu: hãy kiểm tra mạng và máy chủ cơ sở dữ liệu, rồi mở lại "
               u"chương trình.";
    }
    return nullptr;
}

QString refusalOf(const ProviderError &error)
{
    const char16_t *told = toldOf(failureOf(error));
    if (!told) {
        return {};
    }
    const QString text = Tcvn3::fromUnicode(QString::fromUtf16(told));
    // A lock refusal of watched work also says who holds the data.
    const QString holders = LockWait::holderNote(error);
    return holders.isEmpty() ? text : text + QLatin1Char('\n') + holders;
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
