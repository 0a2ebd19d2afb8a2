#include "ImageCTPro.h"

#include "common/ErrorReport.h"
#include "common/TablePro.h"
#include "common/XMLMsgPro.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/StandardMessages.h"

QString GetFileNameFromPath(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

namespace {

void tellUnreadable()
{
    Dialogs::messageBox(QStringLiteral("§äc th«ng tin v¨n b¶n gèc kÌm theo cã lçi"),
                        MsgStyle::OkOnly + MsgStyle::Critical, StandardMessages::noticeTitle());
}

} // namespace

QString GetXMLDinhKem(const QString &kind, qint32 id)
{
    try {
        RecordsetPtr rs = OpenRs(QStringLiteral("SELECT CTName, fileName, Image FROM CTImages "
                                                "WHERE LCT = ? AND CTID = ? ORDER BY CTImagesID"),
                                 {kind, id});
        if (!rs) {
            tellUnreadable(); // OpenRs has reported why
            return {};
        }
        if (rs->recordCount() == 0) {
            return QStringLiteral("<DINH_KEM/>");
        }
        // Built as text: EncodeXMLText has escaped each value once, and a DOM would escape it again.
        QStringList items;
        int number = 0;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            items << QStringLiteral("<DINH_KEM.ITEM xmlns:dt=\"urn:schemas-microsoft-com:datatypes\" "
                                    "dt:dt=\"bin.base64\" STT=\"")
                         + QString::number(++number) + QStringLiteral("\" FILE=\"")
                         + EncodeXMLText(rs->value(QStringLiteral("fileName")).toString())
                         + QStringLiteral("\" MO_TA=\"")
                         + EncodeXMLText(rs->value(QStringLiteral("CTName")).toString())
                         + QStringLiteral("\">")
                         + QString::fromLatin1(rs->value(QStringLiteral("Image")).toByteArray().toBase64())
                         + QStringLiteral("</DINH_KEM.ITEM>");
        }
        // Joined once: the contents are large.
        return QStringLiteral("<DINH_KEM>") + items.join(QString()) + QStringLiteral("</DINH_KEM>");
    } catch (...) {
        ReportCurrentError(QStringLiteral("Module:ImageCTPro\\Function:GetXMLDinhKem()\\"));
        tellUnreadable();
        return {};
    }
}
