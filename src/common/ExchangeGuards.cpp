#include "ExchangeGuards.h"

#include "CodeLists.h"
#include "ErrorReport.h"
#include "Global.h"
#include "TablePro.h"
#include "common/core/CommonHooks.h"
#include "common/core/constants.h"
#include "platform/core/PrivateFile.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>

namespace {
QString location(const char *kind, const char *procedure)
{
    return ErrorLocation(u"Module:Function", QString::fromLatin1(kind), QString::fromLatin1(procedure));
}

// A row key that arrives as text is bound as a number when it is one, so both databases compare
// it with the integer key column.
QVariant keyValue(const QString &key)
{
    bool ok = false;
    const qlonglong number = key.trimmed().toLongLong(&ok);
    return ok ? QVariant(number) : QVariant(key);
}
} // namespace

qint32 IsTK_TQDT(const QString &toKhaiMDID)
{
    try {
        RecordsetPtr rs = OpenRs(QStringLiteral("SELECT IsTQDT FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
                                 {keyValue(toKhaiMDID)});
        if (!rs || rs->eof()) {
            return 0;
        }
        return qint32(checkNullNum(rs->value(0)));
    } catch (...) {
        ReportCurrentError(location("Function", "IsTK_TQDT"));
        return 0;
    }
}

bool checkTK_TQDT(const QString &toKhaiMDID)
{
    try {
        if (IsTK_TQDT(toKhaiMDID) != 1) {
            return false;
        }
        Dialogs::messageBox(
            QStringLiteral(
                "\u00a7\u00a9y l\u00b5 t\u00ea khai th\u00abng quan \u00aei\u00d6n t\u00f6, b\u00b9n "
                "ph\u00b6i d\u00efng ch\u00ad\u00acng tr\u00d7nh th\u00abng qua \u00aei\u00d6n t\u00f6 "
                "ORIM_EX2 "
                "\u00ae\u00d3 th\u00f9c hi\u00d6n giao d\u00dech"),
            MsgStyle::Information, CommonText::notice);
        return true;
    } catch (...) {
        ReportCurrentError(location("Function", "checkTK_TQDT"));
        return false;
    }
}

bool CheckQuyenKetNoiHQ()
{
    const GlobalState &g = Global::state();
    const QString restricted = GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("UserInfo"),
                                              QStringLiteral("Key_MADNHanCheKetNoi"));
    if (!restricted.isEmpty() && restricted == g.Key_MADN && g.gsUserLevel.toUpper() == QLatin1String("C2")) {
        Dialogs::messageBox(
            QStringLiteral("B\u00b9n kh\u00abng c\u00e3 quy\u00d2n k\u00d5t n\u00e8i v\u00edi H\u00b6i quan"),
            MsgStyle::Exclamation, CommonText::notice);
        return false;
    }
    return true;
}

void WriteMsgErrorXML(const QString &text)
{
    const QString path = AppPaths::folder(AppPaths::Folder::Tempts) + QStringLiteral("/MsgError.xml");
    if (QFile::exists(path) && !QFile::remove(path)) {
        throw Error(75, QStringLiteral("Function"), QStringLiteral("Path/File access error: ") + path);
    }
    QFile file(path);
    const QByteArray bytes = (text + QStringLiteral("\r\n")).toLatin1();
    const PrivateFile::CreationScope privately;
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        throw Error(75, QStringLiteral("Function"), QStringLiteral("Path/File access error: ") + path);
    }
}

void importDanhMucOnlineText(const QString &table, const QString &keyColumn,
                             const std::function<void()> &reload)
{
    guarded(location("Sub", "importDanhMucOnline"), [&] {
        QString answer;
        if (auto &importer = CommonHooks::importCatalogue()) {
            // The next window reads what the import wrote, even when it stopped part-way.
            const auto reread = qScopeGuard([&table] { CodeLists::refresh(table); });
            answer = importer(table, keyColumn);
        } else {
            // "Chức năng chưa có" (not available yet) until the catalogue service is built.
            answer = QStringLiteral("Ch\u00f8c n\u00a8ng ch\u00ada c\u00e3");
        }
        Dialogs::messageBox(answer, MsgStyle::Information, CommonText::notice);
        if (reload) {
            reload();
        }
    });
}

QString TeamViewerPath()
{
    return AppPaths::folder(AppPaths::Folder::Update) + QStringLiteral("/TeamViewerQS.exe");
}

void TroGiupTeamView()
{
    try {
        const QString path = TeamViewerPath();
        // A downloaded program runs only once it checks out against what the update service announced.
        const auto &verify = CommonHooks::verifyDownloadedTool();
        if (QFile::exists(path) && verify && verify(path)) {
            if (!QProcess::startDetached(path, {})) {
                throw Error(53, QStringLiteral("Function"),
                            QStringLiteral("The program could not be started: ") + path);
            }
            return;
        }
        if (auto &download = CommonHooks::updateTeamView()) {
            download();
        }
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("Sub", "TroGiupTeamView"));
    }
}
