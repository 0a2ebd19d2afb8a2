#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

/// A business message as customs reads it: what it asks and which declaration it is about.
struct BusinessRequest
{
    enum class Side { None, Import, Export };

    bool wellFormed = false;
    QString requestCode;     // YEU_CAU of SXXK
    QString schema;          // xsi:noNamespaceSchemaLocation of Root (none in the short root)
    QString enterprise;      // DON_VI_GUI/@MA_DV
    QString receivingOffice; // HQ_NHAN/@MA_HQ
    Side side = Side::None;
    QString soTN;   // DU_LIEU/@SO_TN of a cancellation or status request
    QString namTN;  // DU_LIEU/@NAM_TN
    QString office; // TO_KHAI/@MA_HQ of a registration
    QString type;   // TO_KHAI/@MA_LH of a registration
    /// The catalogue list a list request is about ("NPL", "SP", "DM"), else empty.
    QString listKind;
    /// MA_SP of every DINH_MUC.SP of a norm list's registration, in order.
    QStringList normProducts;

    /// The settlement messages: the dossier number's and the nine schedules' registration and
    /// cancellation. A text that is not well-formed is still known by its YEU_CAU.
    enum class Settlement { None, DossierRegistration, DossierCancellation, Registration, Cancellation };
    Settlement settlement = Settlement::None;
    QString schedule;    // "BK01".."BK09" of a schedule's message
    QString soHS;        // DU_LIEU/@SO_HS
    QString namTL;       // DU_LIEU/@NAM_TL
    QString payloadRoot; // the element expected in a schedule registration's DU_LIEU
    QString payload;     // DU_LIEU's first element as received, when it is the expected one

    bool isRegistration() const;
    bool isCancellation() const;
    bool isStatusRequest() const;
    /// Requests about catalogue lists (the batch status query included: its code names the list).
    bool isListRegistration() const;
    bool isListCancellation() const;
    bool isListStatusRequest() const;
    /// Reads a business message; a text that is not one gives wellFormed false or no request code.
    static BusinessRequest read(const QString &message);
};

/// A processing state customs gives on a status request, with the explanation that
/// CHAP_NHAN, BO_SUNG and TU_CHOI carry.
struct ProcessingStep
{
    QString state;
    QString text;
};

/// One declaration customs received, as its ledger keeps it.
struct LedgerEntry
{
    BusinessRequest::Side side = BusinessRequest::Side::None;
    QString enterprise;
    QString office;
    QString type;
    qint32 soTN = 0;
    int namTN = 0;
    bool cancelled = false;
    qint32 soTK = 0; // official number, 0 until processed
    QDate registeredOn;
    int statusRequests = 0;
};

/// One catalogue list customs received, kept per enterprise and receiving office.
struct ListEntry
{
    QString kind; // "NPL", "SP", "DM"
    QString enterprise;
    QString office;
    qint32 soTN = 0;
    int namTN = 0;
    bool cancelled = false;
    QStringList normProducts; // norm lists: the products whose norms it declares
    int statusRequests = 0;
    bool approved = false;
    bool approveAtNext = false;
    QList<qint32> normNumbers; // SO_DM per product once approved
    QDate approvedOn;
};

/// A schedule customs registered under a dossier number, with the payload it received.
struct SettlementSchedule
{
    QString schedule; // "BK01".."BK09"
    qint32 soTN = 0;
    int namTN = 0;
    QString payload;
};

/// A settlement dossier customs numbered for an enterprise at its office, and its schedules.
struct DossierEntry
{
    QString enterprise;
    QString office;
    qint32 soHS = 0;
    int namTL = 0;
    bool cancelled = false;
    QList<SettlementSchedule> schedules; // registered and not cancelled, in the order registered

    const SettlementSchedule *schedule(const QString &code) const;
};

/// What customs does with declaration messages, shared by the direct service and the queue:
/// a registration gets a receipt number (counting up) and the year; a status request gets the
/// next processing state of the declaration's script (DA_XU_LY with an official number, the
/// declaration's type and office and today's date unless scripted otherwise); a cancellation
/// is accepted. A cancellation or status request about a receipt it never gave (or of a
/// cancelled declaration) gets an error reply. Messages that are no declaration message are
/// answered with a receipt (registrations) or a plain success.
/// Catalogue lists (NPL, SP, DM) are kept apart: a registration gets the next receipt number;
/// a cancellation or status request names a list by SO_TN and NAM_TN, of its kind, enterprise
/// and office, else it gets an error; status requests get CHUA_XU_LY until the list is
/// approved (by default at its second status request), then DA_XU_LY, for a norm list with one
/// DINH_MUC.ITEM (MA_SP, SO_DM, NGAY_DK) per product.
/// Settlement dossiers: a dossier number registration gets the next SO_HS of its enterprise and
/// office with this year as NAM_TL; a cancellation takes back a number given and not taken back.
/// A schedule's registration under such a number gets a receipt (a new one each time), its
/// cancellation a plain success when the schedule is registered. Anything else about a number
/// it did not give, a schedule not registered, a text that is not well-formed or a registration
/// without its schedule's payload element gets an error reply.
class CustomsBusiness
{
public:
    /// The business reply (a Root element holding SXXK) to a business message.
    QString reply(const QString &message);

    QList<LedgerEntry> ledger() const { return m_ledger; }
    /// The entry of a receipt number, or nullptr.
    const LedgerEntry *entry(qint32 soTN) const;

    void setNextReceiptNumber(qint32 number) { m_nextReceipt = number; }
    void setNextOfficialNumber(qint32 number) { m_nextOfficial = number; }
    /// The list of a receipt number, or nullptr.
    const ListEntry *listEntry(qint32 soTN) const;
    QList<ListEntry> lists() const { return m_lists; }
    /// Lists are approved at this status request (1 the first; 0 never). Default 2.
    void setListApprovalAt(int statusRequest) { m_listApprovalAt = statusRequest; }
    /// The list of that receipt is approved at its next status request.
    void approveList(qint32 soTN);
    void setNextNormNumber(qint32 number) { m_nextNormNumber = number; }
    /// The processing states of one declaration's status requests, in order; the last stands.
    void setProcessingScript(qint32 soTN, const QList<ProcessingStep> &steps);
    /// The script of declarations without one of their own (default: DA_XU_LY).
    void setDefaultProcessingScript(const QList<ProcessingStep> &steps);
    /// Every request of that code is answered LOI with the text and level; an empty text ends it.
    void setErrorFor(const QString &requestCode, const QString &text,
                     const QString &level = QStringLiteral("1"));
    /// The next request, whatever it asks, is answered LOI.
    void failNextRequest(const QString &text, const QString &level = QStringLiteral("1"));
    QList<DossierEntry> dossiers() const { return m_dossiers; }
    /// The dossier of that number given to the enterprise at the office, or nullptr.
    const DossierEntry *dossier(const QString &enterprise, const QString &office, qint32 soHS) const;
    /// The next dossier number of the enterprise at the office (they count from 1).
    void setNextDossierNumber(const QString &enterprise, const QString &office, qint32 number);

    /// Forgets the ledger and the scripts; numbers count from 1 again.
    void reset();

    /// Reply texts as customs writes them.
    static QString receiptReply(qint32 soTN, int namTN);
    static QString successReply();
    static QString statusReply(const ProcessingStep &step, const LedgerEntry &declaration);
    /// A list's processing state; a processed norm list names each product's norm number.
    static QString listStatusReply(const ListEntry &list);
    static QString errorReply(const QString &text, const QString &level = QStringLiteral("1"));
    /// The dossier number given: DU_LIEU with SO_HS and NAM_TL.
    static QString dossierNumberReply(qint32 soHS, int namTL);
    /// An answer that is not well-formed XML.
    static QString malformedText();

private:
    struct Failure
    {
        QString text;
        QString level;
    };
    QString statusOf(LedgerEntry &declaration);
    LedgerEntry *find(const BusinessRequest &request);
    ListEntry *findList(const BusinessRequest &request);
    QString listReply(const BusinessRequest &request);
    QString settlementReply(const BusinessRequest &request);
    DossierEntry *findDossier(const BusinessRequest &request);

    QList<LedgerEntry> m_ledger;
    QHash<qint32, QList<ProcessingStep>> m_scripts;
    QList<ProcessingStep> m_defaultScript;
    QHash<QString, Failure> m_errorsFor;
    QQueue<Failure> m_nextFailures;
    qint32 m_nextReceipt = 1;
    qint32 m_nextOfficial = 1;
    QList<ListEntry> m_lists;
    int m_listApprovalAt = 2;
    qint32 m_nextNormNumber = 1;
    QList<DossierEntry> m_dossiers;
    QHash<QString, qint32> m_nextDossierNumbers; // by enterprise and office
};
