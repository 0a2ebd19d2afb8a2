#include "DeclarationReplies.h"

#include "common/Convert2Unicode.h"
#include "common/Function.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

namespace DeclarationReplies {

namespace {

const QChar CR(13);

bool toInt32(const QString &text, qint32 &value)
{
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max()) {
        return false;
    }
    value = qint32(n);
    return true;
}

// A number customs gives out: a whole number above zero.
bool toCount(const QString &text, qint32 &value)
{
    return toInt32(text, value) && value > 0;
}

// A year of four digits.
bool isYear(const QString &text)
{
    static const QRegularExpression year(QStringLiteral("^[12][0-9]{3}$"));
    return year.match(text.trimmed()).hasMatch();
}

// A day as customs writes it, yyyy-mm-dd with or without a time after 'T', as dd/mm/yyyy; empty
// when it is no day of the calendar.
QString dayText(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:T(\\d{2}):(\\d{2}):(\\d{2})(?:\\.\\d+)?)?$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch()) {
        return {};
    }
    const QDate day(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!day.isValid()
        || (m.hasCaptured(4)
            && !QTime::isValid(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()))) {
        return {};
    }
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

ReplyKind kindOfFunction(const QString &function)
{
    if (function == u"1") {
        return ReplyKind::Registration;
    }
    if (function == u"2") {
        return ReplyKind::Cancellation;
    }
    if (function == u"3") {
        return ReplyKind::Status;
    }
    return ReplyKind::Other;
}

bool QueueReply::isError() const
{
    return err == u"yes" || err == u"yes:system";
}

bool QueueReply::isAnswered() const
{
    return err == u"no" && trangThai == u"yes";
}

QueueReply readQueueReply(const XmlDocument &answer)
{
    QueueReply r;
    const XmlNode root = answer.selectSingleNode(QStringLiteral("Envelope/Body/Content/Root"));
    const XmlNode function = answer.selectSingleNode(QStringLiteral("Envelope/Header/Subject/function"));
    if (root.isNull()) {
        r.error = QStringLiteral("Envelope/Body/Content/Root");
        return r;
    }
    if (function.isNull()) {
        r.error = QStringLiteral("Envelope/Header/Subject/function");
        return r;
    }
    if (!root.hasAttribute(QStringLiteral("Err"))) {
        r.error = QStringLiteral("Root/@Err");
        return r;
    }
    r.function = function.text();
    r.err = root.attribute(QStringLiteral("Err"));
    r.trangThai = root.attribute(QStringLiteral("TrangThai"));
    if (r.err == u"no" && !root.hasAttribute(QStringLiteral("TrangThai"))) {
        r.error = QStringLiteral("Root/@TrangThai");
        return r;
    }
    r.text = root.text();
    r.business.loadXml(root.xml());
    r.ok = true;
    return r;
}

BusinessReply readBusinessReply(ReplyKind kind, const XmlDocument &reply, ReplySubject subject)
{
    const bool list = subject != ReplySubject::Declaration;
    BusinessReply r;
    const XmlNode sxxk = reply.selectSingleNode(QStringLiteral("Root/SXXK"));
    if (sxxk.isNull() || !sxxk.hasAttribute(QStringLiteral("TRANG_THAI"))) {
        r.error = QStringLiteral("Root/SXXK/@TRANG_THAI");
        return r;
    }
    const QString outcome = sxxk.attribute(QStringLiteral("TRANG_THAI"));
    if (outcome == u"LOI") {
        r.outcome = Outcome::Error;
        const XmlNode text = sxxk.selectSingleNode(QStringLiteral("DU_LIEU/TT_LOI/MO_TA"));
        const XmlNode level = sxxk.selectSingleNode(QStringLiteral("DU_LIEU/TT_LOI/MA_LOI"));
        if (text.isNull() || level.isNull() || !level.hasAttribute(QStringLiteral("MUC_LOI"))) {
            r.error = QStringLiteral("DU_LIEU/TT_LOI");
            return r;
        }
        r.errorText = UnicodeToTCVN3(text.text());
        r.errorLevel = level.attribute(QStringLiteral("MUC_LOI"));
        r.ok = true;
        return r;
    }
    if (outcome != u"THANH CONG") {
        r.outcome = Outcome::Unrecognised;
        r.ok = true;
        return r;
    }
    r.outcome = Outcome::Success;
    const XmlNode data = sxxk.selectSingleNode(QStringLiteral("DU_LIEU"));
    auto need = [&](const char *name, QString &value) {
        if (data.isNull() || !data.hasAttribute(QString::fromLatin1(name))) {
            r.error = QStringLiteral("DU_LIEU/@") + QString::fromLatin1(name);
            return false;
        }
        value = data.attribute(QString::fromLatin1(name));
        return true;
    };
    switch (kind) {
    case ReplyKind::Registration: {
        QString soTN;
        if (!need("SO_TN", soTN) || (!list && !need("NAM_TN", r.namTN))) {
            return r;
        }
        if (!toCount(soTN, r.soTN)) {
            r.error = QStringLiteral("DU_LIEU/@SO_TN");
            return r;
        }
        break;
    }
    case ReplyKind::Status: {
        if (!need("TRANG_THAI", r.processing)) {
            return r;
        }
        if (r.processing == u"DA_XU_LY" && subject == ReplySubject::NormList) {
            for (const XmlNode &item : data.selectNodes(QStringLiteral("DINH_MUC/DINH_MUC.ITEM"))) {
                BusinessReply::NormNumber norm;
                norm.maSP = item.attribute(QStringLiteral("MA_SP"));
                const QString day = dayText(item.attribute(QStringLiteral("NGAY_DK")).left(10));
                norm.ngayDK = QDate::fromString(day, QStringLiteral("dd/MM/yyyy"));
                // One item that does not read leaves the whole reply unapplied.
                if (!item.hasAttribute(QStringLiteral("MA_SP"))
                    || !toInt32(item.attribute(QStringLiteral("SO_DM")), norm.soDM)
                    || !norm.ngayDK.isValid()) {
                    r.error = QStringLiteral("DU_LIEU/DINH_MUC/DINH_MUC.ITEM");
                    return r;
                }
                r.norms.append(norm);
            }
        } else if (r.processing == u"DA_XU_LY" && !list) {
            QString ngay;
            if (!need("SO_TK", r.soTKText) || !need("MA_LH", r.maLH) || !need("MA_HQ", r.maHQ)
                || !need("NAM_DK", r.namDK) || !need("NGAY_DK", ngay)) {
                return r;
            }
            // Fields that do not read leave the reply unreadable: nothing of it is applied.
            if (!toCount(r.soTKText, r.soTK)) {
                r.error = QStringLiteral("DU_LIEU/@SO_TK");
                return r;
            }
            if (!isYear(r.namDK)) {
                r.error = QStringLiteral("DU_LIEU/@NAM_DK");
                return r;
            }
            r.ngayDK = dayText(ngay);
            if (r.ngayDK.isEmpty()) {
                r.error = QStringLiteral("DU_LIEU/@NGAY_DK");
                return r;
            }
        }
        r.content = UnicodeToTCVN3(data.text());
        break;
    }
    case ReplyKind::Cancellation:
    case ReplyKind::Other:
        break;
    }
    r.ok = true;
    return r;
}

QString receiptText(qint32 soTN, bool exportWindow)
{
    return QStringLiteral("Khai b¸o thµnh c«ng!") + CR
        + (exportWindow ? QStringLiteral("S« tiÕp nhËn lµ:") : QStringLiteral("Sè tiÕp nhËn lµ:"))
        + QString::number(soTN);
}

QString approvalText(const QString &soTK, const QString &ngayDK)
{
    return QStringLiteral("Tê khai ®· ®­îc duyÖt ") + CR
        + QStringLiteral(" Sè tê khai chÝnh thøc lµ:") + soTK
        + QStringLiteral(" Ngµy ®¨ng ký:") + ngayDK;
}

QString errorBoxText(const QString &description, const QString &level)
{
    return QStringLiteral("Kh¸i b¸o kh«ng thµnh c«ng do lçi sau:") + CR + description + CR
        + QStringLiteral("---------------------") + CR + QStringLiteral("Møc lçi: ") + level;
}

QString queueErrorBoxText(const QString &text)
{
    return QStringLiteral("Thùc hiÖn kh«ng thµnh c«ng do lçi sau:") + CR + text + CR
        + QStringLiteral("---------------------") + CR + QStringLiteral("Møc lçi: ")
        + QStringLiteral("HÖ thèng tiÕp nhËn");
}

QString resultWindowStatus(const QString &processing)
{
    if (processing == u"CHAP_NHAN") {
        return QStringLiteral("CHAP_NHAN:Tê khai ®­îc chÊp nhËn");
    }
    if (processing == u"BO_SUNG") {
        return QStringLiteral("BO_SUNG:Yªu cÇu bæ sung th«ng tin");
    }
    if (processing == u"TU_CHOI") {
        return QStringLiteral("TU_CHOI:Tê khai kh«ng ®­îc chÊp nhËn");
    }
    return {};
}

QString unrecognisedText()
{
    return QStringLiteral("Th«ng tin tr¶ vª kh«ng x¸c ®Þnh");
}

QString noReplyYetTail()
{
    const QString crlf = QStringLiteral("\r\n");
    return crlf
           + QStringLiteral(
               "Xin vui lßng lÊy ph¶n håi sau, hoÆc liªn l¹c víi H¶i quan n¬i khai b¸o ®Ó biÕt thªm chi tiÕt")
           + crlf
           + QStringLiteral(
               "(L\u00adu ý: Kh«ng ph¶i chØnh söa phÇn mÒm ®Çu doanh nghiÖp, ®©y lµ t×nh huèng hÖ thèng H¶i "
               "quan ch\u00ada tr¶ lêi)");
}

QString receivedNoAnswerText()
{
    return QStringLiteral("HÖ thèng cña H¶i quan ®· nhËn ®\u00adîc d÷ liÖu nh\u00adng ch\u00ada cã tr¶ lêi")
           + noReplyYetTail();
}

QString notAnsweredText()
{
    return QStringLiteral("HÖ thèng cña H¶i quan ch\u00ada cã ph¶n håi") + noReplyYetTail();
}

QString failedText()
{
    return QStringLiteral("Thùc hiÖn kh«ng thµnh c«ng");
}

QString waitingText()
{
    return QStringLiteral("§· göi d÷ liÖu ®Õn H¶i quan, ®ang chê ph¶n håi");
}

QString registrationClosingText()
{
    return QStringLiteral("Thµnh c«ng");
}

QString cancellationText()
{
    return QStringLiteral("Huû khai b¸o thµnh c«ng");
}

QString statusClosingText()
{
    return QStringLiteral("§· nhËn tr¶ lêi tõ H¶i quan");
}

} // namespace DeclarationReplies
