#include "CustomsBusiness.h"

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlNode.h"

namespace {

const QString kProcessed = QStringLiteral("DA_XU_LY");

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
            return errorReply(QStringLiteral("Thi\u1ebfu m\u00e3 doanh nghi\u1ec7p ho\u1eb7c m\u00e3 "
                                             "h\u1ea3i quan"));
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
