#include "CustomsBusiness.h"

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlNode.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kProcessed = QStringLiteral("DA_XU_LY");

// The nine schedules' messages: their two request codes and the element a registration's
// DU_LIEU carries.
struct ScheduleMessages
{
    const char *schedule;
    const char *registration;
    const char *cancellation;
    const char *payloadRoot;
};
constexpr ScheduleMessages kSchedules[] = {
    {"BK01", "DANG_KY_TL_DSTKN", "HUY_TL_DSTKN", "DSTKN"},
    {"BK02", "DANG_KY_TL_DSTKX", "HUY_TL_DSTKX", "DSTKX"},
    {"BK03", "DANG_KY_TL_NPL_CHUA_TL", "HUY_TL_NPL_CHUA_TL", "NPL_CHUA_TL"},
    {"BK04", "DANG_KY_TL_NPL_HUY", "HUY_TL_NPL_HUY", "NPL_HUY"},
    {"BK05", "DANG_KY_TL_NPL_TX", "HUY_TL_NPL_TX", "NPL_TAI_XUAT"},
    {"BK06", "DANG_KY_TL_NPL_NKD", "HUY_TL_NPL_NKD", "NPL_NKD"},
    {"BK07", "DANG_KY_TL_NPL_NT", "HUY_TL_NPL_NT", "NPL_NOP_THUE"},
    {"BK08", "DANG_KY_TL_NPL_XGC", "HUY_TL_NPL_XGC", "NPL_XGC"},
    {"BK09", "DANG_KY_TL_CHI_TIET_NT", "HUY_TL_CHI_TIET_NT", "CHI_TIET_NT"},
};
constexpr QStringView kDossierRegistration = u"DANG_KY_TL_HO_SO";
constexpr QStringView kDossierCancellation = u"HUY_TL_HO_SO";

// Which settlement message a request code names, with its schedule and payload element.
void classifySettlement(BusinessRequest &r)
{
    using Settlement = BusinessRequest::Settlement;
    if (r.requestCode == kDossierRegistration) {
        r.settlement = Settlement::DossierRegistration;
        return;
    }
    if (r.requestCode == kDossierCancellation) {
        r.settlement = Settlement::DossierCancellation;
        return;
    }
    for (const ScheduleMessages &m : kSchedules) {
        const bool registration = r.requestCode == QLatin1String(m.registration);
        if (registration || r.requestCode == QLatin1String(m.cancellation)) {
            r.settlement = registration ? Settlement::Registration : Settlement::Cancellation;
            r.schedule = QLatin1String(m.schedule);
            r.payloadRoot = registration ? QLatin1String(m.payloadRoot) : QLatin1String();
            return;
        }
    }
}

const QString kMissingParties
    = QStringLiteral("Thi\u1ebfu m\u00e3 doanh nghi\u1ec7p ho\u1eb7c m\u00e3 h\u1ea3i quan");

QString dossierKey(const QString &enterprise, const QString &office)
{
    return enterprise + QLatin1Char('\n') + office;
}

// Root holding SXXK with the outcome; the caller fills SXXK (a node keeps no hold on its parent).
XmlNode frameRoot(const QString &outcome)
{
    XmlNode root = XmlNode::create(XmlNode::Kind::Element, QStringLiteral("Root"));
    root.appendElement(QStringLiteral("SXXK")).setAttribute(QStringLiteral("TRANG_THAI"), outcome);
    return root;
}

// "NPL", "SP" or "DM" when the code is the list request of that prefix.
QString listKindOf(const QString &code, const char *prefix)
{
    const QString p = QLatin1String(prefix);
    if (!code.startsWith(p)) {
        return {};
    }
    const QString kind = code.mid(p.size());
    return kind == QLatin1String("NPL") || kind == QLatin1String("SP") || kind == QLatin1String("DM")
               ? kind
               : QString();
}

} // namespace

bool BusinessRequest::isRegistration() const
{
    return requestCode == QLatin1String("DANG_KY_TKN") || requestCode == QLatin1String("DANG_KY_TKX");
}

bool BusinessRequest::isCancellation() const
{
    return requestCode == QLatin1String("HUY_TKN") || requestCode == QLatin1String("HUY_TKX");
}

bool BusinessRequest::isStatusRequest() const
{
    return requestCode == QLatin1String("LAY_TT_TK") && side != Side::None;
}

bool BusinessRequest::isListRegistration() const
{
    return !listKindOf(requestCode, "DANG_KY_").isEmpty();
}

bool BusinessRequest::isListCancellation() const
{
    return !listKindOf(requestCode, "HUY_").isEmpty();
}

bool BusinessRequest::isListStatusRequest() const
{
    return !listKindOf(requestCode, "LAY_TT_").isEmpty();
}

BusinessRequest BusinessRequest::read(const QString &message)
{
    BusinessRequest r;
    XmlDocument doc;
    r.wellFormed = doc.loadXml(message);
    const XmlNode root = doc.documentElement();
    const XmlNode frame = root.firstChildElement(QStringLiteral("SXXK"));
    if (!r.wellFormed) {
        // Customs still answers a broken settlement message as such, by the code it can read.
        static const QRegularExpression code(QStringLiteral("YEU_CAU\\s*=\\s*(['\"])([A-Z0-9_]+)\\1"));
        BusinessRequest named;
        named.requestCode = code.match(message).captured(2);
        classifySettlement(named);
        if (named.settlement != Settlement::None) {
            named.wellFormed = false;
            return named;
        }
    }
    if (!r.wellFormed || frame.isNull()) {
        return r;
    }
    r.requestCode = frame.attribute(QStringLiteral("YEU_CAU"));
    r.schema = root.attribute(QStringLiteral("xsi:noNamespaceSchemaLocation"));
    const XmlNode parties = frame.firstChildElement(QStringLiteral("THONG_TIN"));
    r.enterprise = parties.firstChildElement(QStringLiteral("DON_VI_GUI")).attribute(QStringLiteral("MA_DV"));
    r.receivingOffice
        = parties.firstChildElement(QStringLiteral("HQ_NHAN")).attribute(QStringLiteral("MA_HQ"));
    const XmlNode data = frame.firstChildElement(QStringLiteral("DU_LIEU"));
    r.soTN = data.attribute(QStringLiteral("SO_TN"));
    r.namTN = data.attribute(QStringLiteral("NAM_TN"));
    const XmlNode declaration = data.firstChildElement().firstChildElement(QStringLiteral("TO_KHAI"));
    r.office = declaration.attribute(QStringLiteral("MA_HQ"));
    r.type = declaration.attribute(QStringLiteral("MA_LH"));
    for (const char *prefix : {"DANG_KY_", "HUY_", "LAY_TT_"}) {
        if (r.listKind.isEmpty()) {
            r.listKind = listKindOf(r.requestCode, prefix);
        }
    }
    classifySettlement(r);
    if (r.settlement != Settlement::None) {
        r.soHS = data.attribute(QStringLiteral("SO_HS"));
        r.namTL = data.attribute(QStringLiteral("NAM_TL"));
        const XmlNode payload = data.firstChildElement();
        if (!r.payloadRoot.isEmpty() && payload.name() == r.payloadRoot) {
            r.payload = payload.xml();
        }
    }
    for (const XmlNode &product : doc.selectNodes(QStringLiteral("Root/SXXK/DU_LIEU/DINH_MUC/DINH_MUC.SP"))) {
        r.normProducts.append(product.attribute(QStringLiteral("MA_SP")));
    }
    // Both status requests share their code; only the schema tells the side.
    const QString side = r.requestCode == QLatin1String("LAY_TT_TK") ? r.schema : r.requestCode;
    if (side.contains(QLatin1String("TKN"))) {
        r.side = Side::Import;
    } else if (side.contains(QLatin1String("TKX"))) {
        r.side = Side::Export;
    }
    return r;
}

QString CustomsBusiness::receiptReply(qint32 soTN, int namTN)
{
    return QStringLiteral(
               "<Root><SXXK TRANG_THAI='THANH CONG'><DU_LIEU SO_TN='%1' NAM_TN='%2'/></SXXK></Root>")
        .arg(soTN)
        .arg(namTN);
}

QString CustomsBusiness::successReply()
{
    return QStringLiteral("<Root><SXXK TRANG_THAI='THANH CONG'><DU_LIEU/></SXXK></Root>");
}

QString CustomsBusiness::statusReply(const ProcessingStep &step, const LedgerEntry &declaration)
{
    const XmlNode root = frameRoot(QStringLiteral("THANH CONG"));
    XmlNode data = root.firstChildElement().appendElement(QStringLiteral("DU_LIEU"));
    data.setAttribute(QStringLiteral("TRANG_THAI"), step.state);
    if (step.state == kProcessed) {
        data.setAttribute(QStringLiteral("SO_TK"), QString::number(declaration.soTK));
        data.setAttribute(QStringLiteral("MA_LH"), declaration.type);
        data.setAttribute(QStringLiteral("MA_HQ"), declaration.office);
        data.setAttribute(QStringLiteral("NAM_DK"), QString::number(declaration.registeredOn.year()));
        data.setAttribute(QStringLiteral("NGAY_DK"),
                          declaration.registeredOn.toString(QStringLiteral("yyyy-MM-dd'T'00:00:00")));
    } else if (!step.text.isEmpty()) {
        data.setText(step.text);
    }
    return root.xml();
}

QString CustomsBusiness::listStatusReply(const ListEntry &list)
{
    const XmlNode root = frameRoot(QStringLiteral("THANH CONG"));
    XmlNode data = root.firstChildElement().appendElement(QStringLiteral("DU_LIEU"));
    data.setAttribute(QStringLiteral("TRANG_THAI"),
                      list.approved ? QStringLiteral("DA_XU_LY") : QStringLiteral("CHUA_XU_LY"));
    if (list.approved && list.kind == QLatin1String("DM")) {
        XmlNode norms = data.appendElement(QStringLiteral("DINH_MUC"));
        const QString date = list.approvedOn.toString(QStringLiteral("yyyy-MM-dd'T'00:00:00"));
        for (int i = 0; i < list.normProducts.size(); ++i) {
            XmlNode item = norms.appendElement(QStringLiteral("DINH_MUC.ITEM"));
            item.setAttribute(QStringLiteral("MA_SP"), list.normProducts.at(i));
            item.setAttribute(QStringLiteral("SO_DM"), QString::number(list.normNumbers.value(i)));
            item.setAttribute(QStringLiteral("NGAY_DK"), date);
        }
    }
    return root.xml();
}

QString CustomsBusiness::errorReply(const QString &text, const QString &level)
{
    const XmlNode root = frameRoot(QStringLiteral("LOI"));
    XmlNode error = root.firstChildElement()
                        .appendElement(QStringLiteral("DU_LIEU"))
                        .appendElement(QStringLiteral("TT_LOI"));
    error.appendElement(QStringLiteral("MA_LOI")).setAttribute(QStringLiteral("MUC_LOI"), level);
    error.appendElement(QStringLiteral("MO_TA"), text);
    return root.xml();
}

QString CustomsBusiness::dossierNumberReply(qint32 soHS, int namTL)
{
    const XmlNode root = frameRoot(QStringLiteral("THANH CONG"));
    XmlNode data = root.firstChildElement().appendElement(QStringLiteral("DU_LIEU"));
    data.setAttribute(QStringLiteral("SO_HS"), QString::number(soHS));
    data.setAttribute(QStringLiteral("NAM_TL"), QString::number(namTL));
    return root.xml();
}

QString CustomsBusiness::malformedText()
{
    return QStringLiteral("<Root><SXXK TRANG_THAI='THANH CONG'><DU_LIEU></SXXK>");
}

const LedgerEntry *CustomsBusiness::entry(qint32 soTN) const
{
    for (const LedgerEntry &e : m_ledger) {
        if (e.soTN == soTN) {
            return &e;
        }
    }
    return nullptr;
}

LedgerEntry *CustomsBusiness::find(const BusinessRequest &request)
{
    bool numberOk = false;
    bool yearOk = false;
    const qint32 soTN = request.soTN.toInt(&numberOk);
    const int namTN = request.namTN.toInt(&yearOk);
    if (!numberOk || !yearOk) {
        return nullptr;
    }
    for (LedgerEntry &e : m_ledger) {
        if (e.soTN == soTN && e.namTN == namTN && e.side == request.side
            && e.enterprise == request.enterprise) {
            return &e;
        }
    }
    return nullptr;
}

const ListEntry *CustomsBusiness::listEntry(qint32 soTN) const
{
    for (const ListEntry &l : m_lists) {
        if (l.soTN == soTN) {
            return &l;
        }
    }
    return nullptr;
}

ListEntry *CustomsBusiness::findList(const BusinessRequest &request)
{
    bool numberOk = false;
    bool yearOk = false;
    const qint32 soTN = request.soTN.toInt(&numberOk);
    const int namTN = request.namTN.toInt(&yearOk);
    if (!numberOk || !yearOk) {
        return nullptr;
    }
    for (ListEntry &l : m_lists) {
        if (l.soTN == soTN && l.namTN == namTN && l.kind == request.listKind
            && l.enterprise == request.enterprise && l.office == request.receivingOffice) {
            return &l;
        }
    }
    return nullptr;
}

void CustomsBusiness::approveList(qint32 soTN)
{
    for (ListEntry &l : m_lists) {
        if (l.soTN == soTN) {
            l.approveAtNext = true;
        }
    }
}

QString CustomsBusiness::listReply(const BusinessRequest &request)
{
    if (request.isListRegistration()) {
        if (request.enterprise.isEmpty() || request.receivingOffice.isEmpty()) {
            return errorReply(kMissingParties);
        }
        ListEntry l;
        l.kind = request.listKind;
        l.enterprise = request.enterprise;
        l.office = request.receivingOffice;
        l.soTN = m_nextReceipt++;
        l.namTN = QDate::currentDate().year();
        l.normProducts = request.normProducts;
        m_lists.append(l);
        return receiptReply(l.soTN, l.namTN);
    }
    ListEntry *list = findList(request);
    if (!list) {
        return errorReply(QStringLiteral("Kh\u00f4ng t\u00ecm th\u1ea5y danh s\u00e1ch c\u00f3 "
                                         "s\u1ed1 ti\u1ebfp nh\u1eadn %1/%2")
                              .arg(request.soTN, request.namTN));
    }
    if (list->cancelled) {
        return errorReply(QStringLiteral("Danh s\u00e1ch s\u1ed1 ti\u1ebfp nh\u1eadn %1/%2 "
                                         "\u0111\u00e3 b\u1ecb h\u1ee7y")
                              .arg(request.soTN, request.namTN));
    }
    if (request.isListCancellation()) {
        list->cancelled = true;
        return successReply();
    }
    ++list->statusRequests;
    if (!list->approved
        && (list->approveAtNext || (m_listApprovalAt > 0 && list->statusRequests >= m_listApprovalAt))) {
        // Approved once: later status requests give the same numbers and date.
        list->approved = true;
        list->approvedOn = QDate::currentDate();
        list->normNumbers.clear();
        for (int i = 0; i < list->normProducts.size(); ++i) {
            list->normNumbers.append(m_nextNormNumber++);
        }
    }
    return listStatusReply(*list);
}

const SettlementSchedule *DossierEntry::schedule(const QString &code) const
{
    for (const SettlementSchedule &s : schedules) {
        if (s.schedule == code) {
            return &s;
        }
    }
    return nullptr;
}

const DossierEntry *CustomsBusiness::dossier(const QString &enterprise, const QString &office,
                                             qint32 soHS) const
{
    for (const DossierEntry &d : m_dossiers) {
        if (d.soHS == soHS && d.enterprise == enterprise && d.office == office) {
            return &d;
        }
    }
    return nullptr;
}

void CustomsBusiness::setNextDossierNumber(const QString &enterprise, const QString &office, qint32 number)
{
    m_nextDossierNumbers.insert(dossierKey(enterprise, office), number);
}

DossierEntry *CustomsBusiness::findDossier(const BusinessRequest &request)
{
    bool numberOk = false;
    bool yearOk = false;
    const qint32 soHS = request.soHS.toInt(&numberOk);
    const int namTL = request.namTL.toInt(&yearOk);
    if (!numberOk || !yearOk) {
        return nullptr;
    }
    for (DossierEntry &d : m_dossiers) {
        if (d.soHS == soHS && d.namTL == namTL && d.enterprise == request.enterprise
            && d.office == request.receivingOffice) {
            return &d;
        }
    }
    return nullptr;
}

QString CustomsBusiness::settlementReply(const BusinessRequest &request)
{
    using Settlement = BusinessRequest::Settlement;
    if (!request.wellFormed) {
        return errorReply(QStringLiteral("D\u1eef li\u1ec7u khai b\u00e1o kh\u00f4ng \u0111\u00fang "
                                         "\u0111\u1ecbnh d\u1ea1ng XML"));
    }
    if (request.enterprise.isEmpty() || request.receivingOffice.isEmpty()) {
        return errorReply(kMissingParties);
    }
    if (request.settlement == Settlement::DossierRegistration) {
        qint32 &next = m_nextDossierNumbers[dossierKey(request.enterprise, request.receivingOffice)];
        DossierEntry d;
        d.enterprise = request.enterprise;
        d.office = request.receivingOffice;
        d.soHS = qMax(next, 1);
        d.namTL = QDate::currentDate().year();
        next = d.soHS + 1;
        m_dossiers.append(d);
        return dossierNumberReply(d.soHS, d.namTL);
    }
    DossierEntry *dossier = findDossier(request);
    if (!dossier) {
        return errorReply(QStringLiteral("Kh\u00f4ng t\u00ecm th\u1ea5y h\u1ed3 s\u01a1 thanh l\u00fd "
                                         "s\u1ed1 %1/%2")
                              .arg(request.soHS, request.namTL));
    }
    if (dossier->cancelled) {
        return errorReply(QStringLiteral("H\u1ed3 s\u01a1 thanh l\u00fd s\u1ed1 %1/%2 \u0111\u00e3 "
                                         "b\u1ecb h\u1ee7y")
                              .arg(request.soHS, request.namTL));
    }
    const auto registered
        = std::find_if(dossier->schedules.begin(), dossier->schedules.end(),
                       [&](const SettlementSchedule &s) { return s.schedule == request.schedule; });
    switch (request.settlement) {
    case Settlement::DossierCancellation:
        dossier->cancelled = true;
        return successReply();
    case Settlement::Registration: {
        if (request.payload.isEmpty()) {
            return errorReply(QStringLiteral("D\u1eef li\u1ec7u b\u1ea3ng k\u00ea %1 thi\u1ebfu "
                                             "ph\u1ea7n t\u1eed %2")
                                  .arg(request.schedule, request.payloadRoot));
        }
        // Registered again (after an answer that never arrived): the new receipt stands.
        const SettlementSchedule s{request.schedule, m_nextReceipt++, QDate::currentDate().year(),
                                   request.payload};
        if (registered != dossier->schedules.end()) {
            *registered = s;
        } else {
            dossier->schedules.append(s);
        }
        return receiptReply(s.soTN, s.namTN);
    }
    case Settlement::Cancellation:
        if (registered == dossier->schedules.end()) {
            return errorReply(QStringLiteral("B\u1ea3ng k\u00ea %1 c\u1ee7a h\u1ed3 s\u01a1 thanh "
                                             "l\u00fd s\u1ed1 %2/%3 ch\u01b0a \u0111\u01b0\u1ee3c "
                                             "\u0111\u0103ng k\u00fd")
                                  .arg(request.schedule, request.soHS, request.namTL));
        }
        dossier->schedules.erase(registered);
        return successReply();
    case Settlement::None:
    case Settlement::DossierRegistration:
        break;
    }
    return successReply();
}

void CustomsBusiness::setProcessingScript(qint32 soTN, const QList<ProcessingStep> &steps)
{
    m_scripts.insert(soTN, steps);
}

void CustomsBusiness::setDefaultProcessingScript(const QList<ProcessingStep> &steps)
{
    m_defaultScript = steps;
}

void CustomsBusiness::setErrorFor(const QString &requestCode, const QString &text, const QString &level)
{
    if (text.isEmpty()) {
        m_errorsFor.remove(requestCode);
    } else {
        m_errorsFor.insert(requestCode, {text, level});
    }
}

void CustomsBusiness::failNextRequest(const QString &text, const QString &level)
{
    m_nextFailures.enqueue({text, level});
}

void CustomsBusiness::reset()
{
    *this = CustomsBusiness();
}

QString CustomsBusiness::statusOf(LedgerEntry &declaration)
{
    const QList<ProcessingStep> script = m_scripts.value(declaration.soTN, m_defaultScript);
    const ProcessingStep step = script.isEmpty()
                                    ? ProcessingStep{kProcessed, {}}
                                    : script.at(qMin(declaration.statusRequests, int(script.size()) - 1));
    ++declaration.statusRequests;
    if (step.state == kProcessed && declaration.soTK == 0) {
        // Registered once: later status requests give the same number and date.
        declaration.soTK = m_nextOfficial++;
        declaration.registeredOn = QDate::currentDate();
    }
    return statusReply(step, declaration);
}

QString CustomsBusiness::reply(const QString &message)
{
    const BusinessRequest request = BusinessRequest::read(message);
    if (!m_nextFailures.isEmpty()) {
        const Failure failure = m_nextFailures.dequeue();
        return errorReply(failure.text, failure.level);
    }
    if (const auto it = m_errorsFor.constFind(request.requestCode); it != m_errorsFor.constEnd()) {
        return errorReply(it->text, it->level);
    }
    if (request.settlement != BusinessRequest::Settlement::None) {
        return settlementReply(request);
    }
    if (!request.listKind.isEmpty()) {
        return listReply(request);
    }
    if (request.isRegistration()) {
        LedgerEntry e;
        e.side = request.side;
        e.enterprise = request.enterprise;
        e.office = request.office;
        e.type = request.type;
        e.soTN = m_nextReceipt++;
        e.namTN = QDate::currentDate().year();
        m_ledger.append(e);
        return receiptReply(e.soTN, e.namTN);
    }
    if (request.isCancellation() || request.isStatusRequest()) {
        LedgerEntry *declaration = find(request);
        if (!declaration) {
            return errorReply(
                QStringLiteral("Kh\u00f4ng t\u00ecm th\u1ea5y t\u1edd khai c\u00f3 s\u1ed1 ti\u1ebfp "
                               "nh\u1eadn %1/%2")
                    .arg(request.soTN, request.namTN));
        }
        if (declaration->cancelled) {
            return errorReply(
                QStringLiteral("T\u1edd khai s\u1ed1 ti\u1ebfp nh\u1eadn %1/%2 \u0111\u00e3 b\u1ecb "
                               "h\u1ee7y")
                    .arg(request.soTN, request.namTN));
        }
        if (request.isStatusRequest()) {
            return statusOf(*declaration);
        }
        declaration->cancelled = true;
        return successReply();
    }
    // Not a declaration message: registrations of anything get a receipt, the rest succeeds.
    if (request.requestCode.isEmpty() || request.requestCode.startsWith(QLatin1String("DANG_KY"))) {
        return receiptReply(m_nextReceipt++, QDate::currentDate().year());
    }
    return successReply();
}
