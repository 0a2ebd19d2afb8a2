#include "clsChangeVanPWForm.h"

#include "AccountServiceCalls.h"
#include "CustomsAccount.h"
#include "frmChangeVanPW.h"

#include "common/Convert2Unicode.h"
#include "common/ErrorReport.h"
#include "common/ExchangeGuards.h"
#include "common/Global.h"
#include "common/XMLMsgPro.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"
#include "platform/forms/StandardMessages.h"
#include "platform/widgets/VnText.h"

#include <QLineEdit>
#include <QUuid>

namespace {

QString thongTin()
{
    const GlobalState &g = Global::state();
    return QStringLiteral("<THONG_TIN><DON_VI_GUI MA_DV='") + g.Key_MADNCurr + QStringLiteral("' TEN_DV='")
           + EncodeXMLText(g.Key_TenDNCurr) + QStringLiteral("'/><HQ_NHAN MA_HQ='") + g.MaHQ
           + QStringLiteral("' TEN_HQ='") + EncodeXMLText(g.TenHQ) + QStringLiteral("'/></THONG_TIN>");
}

XmlNode required(const XmlNode &node, const QString &what)
{
    if (node.isNull()) {
        throw Error(ErrorNumber::ItemNotFound, QString(), QStringLiteral("Thi\u00d5u ") + what);
    }
    return node;
}

QString requiredAttribute(const XmlNode &node, const QString &name)
{
    if (!node.hasAttribute(name)) {
        throw Error(ErrorNumber::ItemNotFound, QString(), QStringLiteral("Thi\u00d5u ") + name);
    }
    return node.attribute(name);
}

} // namespace

clsChangeVanPWForm::clsChangeVanPWForm(frmChangeVanPW *form, bool queueModel)
    : FormController(queueModel ? QStringLiteral("frmChangeVanPW_Qe") : QStringLiteral("frmChangeVanPW"))
    , m_form(form)
    , m_queue(queueModel)
{}

void clsChangeVanPWForm::LoadData()
{
    VnText::setText(m_form->txtUserName(), CustomsAccount::userName());
    m_form->txtPassWordOld()->clear();
    m_form->txtPassWord()->clear();
    m_form->txtPassWord2()->clear();
}

bool clsChangeVanPWForm::isValidBoxes()
{
    const QString password = VnText::text(m_form->txtPassWord());
    if (password.trimmed().size() < 6) {
        StandardMessages::notice(QStringLiteral("MËt khÈu ph¶i cã ®é dµi lín h¬n 6 ký tù"));
        m_form->txtPassWord()->setFocus();
        return false;
    }
    if (VnText::text(m_form->txtPassWord2()) != password) {
        StandardMessages::notice(QStringLiteral("NhËp l¹i mËt khÈu kh«ng ®óng"));
        m_form->txtPassWord2()->setFocus();
        return false;
    }
    return true;
}

QString clsChangeVanPWForm::payload(const QString &oldDigest, const QString &newDigest) const
{
    return QStringLiteral("<DU_LIEU TEN_TRUY_NHAP='") + CustomsAccount::userName()
           + QStringLiteral("' MAT_KHAU_CU='") + oldDigest + QStringLiteral("' MAT_KHAU_MOI='") + newDigest
           + QStringLiteral("'/>");
}

QString clsChangeVanPWForm::Create_SXXK_CHPW(const QString &oldDigest, const QString &newDigest) const
{
    try {
        return QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>"
                              "<Root xmlns:sql='urn:schemas-microsoft-com:mapping-schema' "
                              "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
                              "xsi:noNamespaceSchemaLocation='SXXK_CHPW.xsd' type='SXXK'>"
                              "<SXXK PHIEN_BAN_CHINH='1.165' PHIEN_BAN_PHU='00' YEU_CAU='DOI_MAT_KHAU'>")
               + thongTin() + payload(oldDigest, newDigest) + QStringLiteral("</SXXK></Root>");
    } catch (...) {
        ReportCurrentError(location("Function", "Create_SXXK_CHPW()"));
        return {};
    }
}

QString clsChangeVanPWForm::Create_KDT_CHPW(const QString &oldDigest, const QString &newDigest) const
{
    try {
        return QStringLiteral("<Root YEU_CAU='DOI_MAT_KHAU'>") + thongTin() + payload(oldDigest, newDigest)
               + QStringLiteral("</Root>");
    } catch (...) {
        ReportCurrentError(location("Function", "Create_KDT_CHPW()"));
        return {};
    }
}

void clsChangeVanPWForm::restorePrevious()
{
    CustomsAccount::setPassword(m_previousPassword);
}

void clsChangeVanPWForm::VAN_DoiMatKhauVAN_Update()
{
    const QString password = VnText::text(m_form->txtPassWord());
    CustomsAccount::setPassword(password);
    CustomsAccount::reencipherRemembered(password);
}

bool clsChangeVanPWForm::CHPW()
{
    if (m_queue && !CheckQuyenKetNoiHQ()) {
        return false;
    }
    if (!isValidBoxes()) {
        return false;
    }
    SetMouseWait();
    m_previousPassword = CustomsAccount::password();
    bool changed = false;
    try {
        CustomsAccount::setPassword(VnText::text(m_form->txtPassWordOld()));
        const QString oldDigest = CustomsAccount::credentialDigest();
        const QString newDigest = CustomsAccount::digestOf(VnText::text(m_form->txtPassWord()).trimmed());
        std::optional<XmlDocument> reply;
        if (!m_queue) {
            const QString request = Create_SXXK_CHPW(oldDigest, newDigest);
            if (!request.isEmpty()) {
                reply = AccountServiceCalls::send(AccountServiceCalls::Service::Direct, request);
            }
        } else {
            const QString reference = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
            const QString content = Create_KDT_CHPW(oldDigest, newDigest);
            if (!content.isEmpty()) {
                reply = AccountServiceCalls::send(
                    AccountServiceCalls::Service::Queue,
                    AccountServiceCalls::queueEnvelope(reference, AccountServiceCalls::normalised(content),
                                                       11, 7));
            }
        }
        if (reply) {
            changed = XuLy_KQ_CHPW(*reply);
        }
    } catch (...) {
        SetMouseDefault();
        restorePrevious();
        ReportCurrentError(location("Sub", "CHPW()"));
        return false;
    }
    if (!changed) {
        restorePrevious();
    }
    SetMouseDefault();
    return changed;
}

bool clsChangeVanPWForm::XuLy_KQ_CHPW(const XmlDocument &reply)
{
    try {
        const XmlNode root
            = required(reply.selectSingleNode(m_queue ? QStringLiteral("Envelope/Body/Content/Root")
                                                      : QStringLiteral("Root/SXXK")),
                       m_queue ? QStringLiteral("Root") : QStringLiteral("SXXK"));
        const QString outcome
            = requiredAttribute(root, m_queue ? QStringLiteral("Err") : QStringLiteral("TRANG_THAI"));
        const bool refused = outcome == (m_queue ? QLatin1String("yes") : QLatin1String("LOI"));
        const bool accepted = outcome == (m_queue ? QLatin1String("no") : QLatin1String("THANH CONG"));
        if (refused) {
            QString text;
            QString level;
            if (m_queue) {
                text = root.text();
                level = QStringLiteral("HÖ thèng");
            } else {
                text = UnicodeToTCVN3(required(root.selectSingleNode(QStringLiteral("DU_LIEU/TT_LOI/MO_TA")),
                                               QStringLiteral("MO_TA"))
                                          .text());
                level = requiredAttribute(
                    required(root.selectSingleNode(QStringLiteral("DU_LIEU/TT_LOI/MA_LOI")),
                             QStringLiteral("MA_LOI")),
                    QStringLiteral("MUC_LOI"));
            }
            SetMouseDefault();
            StandardMessages::notice(QStringLiteral("Thùc hiÖn kh«ng thµnh c«ng do lçi sau:\r") + text
                                     + QStringLiteral("\r---------------------\rMøc lçi: ") + level);
            return false;
        }
        if (!accepted) {
            StandardMessages::notice(QStringLiteral("Th«ng tin tr¶ vª kh«ng x¸c ®Þnh"));
            return false;
        }
        const QString state
            = m_queue ? requiredAttribute(root, QStringLiteral("TrangThai"))
                      : requiredAttribute(required(root.selectSingleNode(QStringLiteral("DU_LIEU")),
                                                   QStringLiteral("DU_LIEU")),
                                          QStringLiteral("TRANG_THAI"));
        if (state == (m_queue ? QLatin1String("no") : QLatin1String("CHUA_XU_LY"))) {
            StandardMessages::notice(QStringLiteral("Ch\u00ada xö lý!"));
            return false;
        }
        if (state == (m_queue ? QLatin1String("yes") : QLatin1String("DA_XU_LY"))) {
            VAN_DoiMatKhauVAN_Update();
            m_form->close();
            StandardMessages::notice(QStringLiteral("§æi mËt khÈu thµnh céng"));
            return true;
        }
        StandardMessages::notice(m_queue ? root.text() : QString());
        return false;
    } catch (...) {
        ReportCurrentError(location("Sub", "XuLy_KQ_CHPW()"));
        return false;
    }
}
