#pragma once

#include "QuanLyToKhaiAccess.h"
#include "QuanLyToKhaiCatalogueAccess.h"
#include "platform/xml/XmlDocument.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class WaitClock;
struct CustomsConversation;
class clsToKhaiPro;

/// The exchange passes of the declaration management window: declaring the ticked new
/// declarations through the queue, asking customs for replies (a list, one declaration, the
/// timed pass) in the queue and the direct model, and applying each reply to the declaration
/// and its row of the working list.
///
/// A pass walks the working list of the window's controller, locked, with its progress shown;
/// the pause between two declarations goes through the clock and is where a stop is heard.
/// One pass at a time: a pass asked for while another runs does nothing (the timed one answers
/// true, so automatic polling tries again later). The window is unlocked however a pass ends.
///
/// The catalogue panel's passes ask customs about catalogue declaration lists the same way, on
/// the panel's own list, lock and progress frame (the queue model only).
class QuanLyToKhaiExchange
{
public:
    QuanLyToKhaiExchange(QuanLyToKhaiAccess &access, WaitClock &clock,
                         QuanLyToKhaiCatalogueAccess *lists = nullptr);
    ~QuanLyToKhaiExchange();
    QuanLyToKhaiExchange(const QuanLyToKhaiExchange &) = delete;
    QuanLyToKhaiExchange &operator=(const QuanLyToKhaiExchange &) = delete;

    /// The stop request of the running pass (the window's stop button).
    bool isStop() const { return m_stop; }
    void stop() { m_stop = true; }
    /// Whether a pass is walking the list now.
    bool isRunning() const { return m_running; }
    /// The statement text of the last write (values travel apart, as parameters).
    QString SQL;
    /// "Yes" while an accepted message about the declaration in hand waits for its answer.
    QString pendingFlag() const { return m_pending; }
    void setPendingFlag(const QString &flag) { m_pending = flag; }

    // --- queue model: batch declaring ---
    /// The declare-list button: registers every ticked new declaration of the list.
    void KDT_KhaiBaoDSToKhaiProgess();
    /// Registers one declaration and asks up to three times for its answer.
    void KDT_DangKy(qint32 key);

    // --- queue model: replies ---
    /// The reply button: every ticked declaration of the list.
    void KDT_LayPhanHoiDSToKhaiProgess();
    /// The one-declaration button: the current row.
    void KDT_LayPhanHoiToKhai();
    /// The timed pass: a status question for every row. False ends automatic polling.
    bool KDT_TuDongLayPhanHoiDSToKhaiProgess();
    /// The pending answer by the stored reference, or a new status question. False when the
    /// transport did not answer.
    bool KDT_LayPhanHoi_TuHQ(qint32 key);
    /// A status question and up to three requests for its answer. False when the transport
    /// did not answer.
    bool KDT_XNKB(qint32 key);
    /// Applies a queue answer by the function it answers. True when a final answer (or an
    /// error of the queue) was handled.
    bool KDT_XULY_KQ_PHANHOI(const std::optional<XmlDocument> &reply, const QString &key);
    void KDT_XuLy_KQ_XNKB(const XmlDocument &business, qint32 key);
    void KDT_XuLy_KQ_Huy(const XmlDocument &business, qint32 key);
    void KDT_XuLy_KQ_DangKy(const XmlDocument &business, const QString &key);

    // --- direct model ---
    /// The reply button: every ticked declaration of the list.
    void LayPhanHoiDSToKhaiProgess();
    /// The one-declaration button: the current row.
    void LayPhanHoiToKhai();
    /// The timed pass over every row. False ends automatic polling.
    bool TuDongLayPhanHoiDSToKhaiProgess();
    /// The status request of one declaration, built by the declaration's own direction. True
    /// when a reply came back and was applied.
    bool XNKB(qint32 key);
    void XuLy_KQ_XNKB(const XmlDocument &reply, qint32 key);
    /// The direct sender without its progress window.
    std::optional<XmlDocument> RemoteFuncAuTo(const QString &request);
    /// Passes nothing calls: every row, asking the countdown window between requests.
    bool TuDongLayPhanHoiDSToKhai();
    void LayPhanHoiDSToKhai();

    // --- catalogue declaration lists, queue model ---
    /// The catalogue panel's reply button: the pass over the marked lists of the kind shown.
    void KDT_LayPhanHoi_NSD();
    /// The pass over the marked lists of a kind ("NPL", "SP", "DM"): the first question asks the
    /// user to confirm the send, the others do not; marks cleared at the end, kept when the
    /// transport did not answer.
    void KDT_LayPhanHoiDM(const QString &kind);
    /// The current list without a pass; its mark is left alone.
    void KDT_LayPhanHoiDMOne();
    /// The timed pass of automatic polling over every list shown, without confirmation. False
    /// ends automatic polling.
    bool KDT_TuDongLayPhanHoiDM();
    /// The pending answer by the stored reference, or a new status question. False when the
    /// transport did not answer.
    bool KDT_LayPhanHoi_TuHQ_DM(qint32 key);
    /// The get-reply request for a reference; nothing when the transport gave nothing.
    std::optional<XmlDocument> KDT_LayPhanHoi_DM(const QString &reference);
    /// Applies customs' answer about a list: approved lists and their catalogue rows become
    /// state 2 in one transaction; an answer not understood ends the waiting as not successful.
    void KDT_XuLy_KQ_XNKB_DM(const XmlDocument &business, qint32 key);
    /// The status question of a list (the shown kind) as sent, before normalising.
    QString listStatusMessage(qint32 key);
    /// True while the next status question asks the user to confirm the send.
    bool isShowMess() const { return m_showMess; }
    /// "Yes" while an accepted question about the list last taken up waits for its answer.
    QString listPendingFlag() const { return m_listPending; }
    /// "§¨ng ký thµnh c«ng": the text an approved list is left with.
    static QString listApprovedText();

    /// The countdown window between two requests of the passes nothing calls: shown for the
    /// next declaration, answers true when the user stopped. Empty: shows frmHoiDeTiepTuc.
    std::function<bool(const QString &key, const QString &soTK)> askToContinue;

    /// The text left for a declaration whose approval could not be recorded.
    static QString registrationNotRecordedText();
    /// The three-line text left when customs has not answered within three requests.
    static QString noAnswerText();

private:
    class Run;
    struct Walk;

    RecordsetPtr list() const { return m_access.workingList(); }
    bool hasRows() const;
    bool ensureAccount();
    bool rowIsKey(qint32 key) const;
    void setRow(qint32 key, const QString &field, const QVariant &value);
    void showRow();
    bool pause();
    bool exec(const QString &sql, const QVariantList &params);
    static CustomsConversation firstRequests();
    /// The answer pending on a row, asked for once by the reference the row keeps (read by sql,
    /// trimmed or not) and handed to apply. Nothing when the row keeps no reference; false when
    /// it could not be read or the transport gave nothing.
    std::optional<bool>
    fetchPending(const QString &sql, const QVariantList &params, bool trimmed,
                 const std::function<std::optional<XmlDocument>(const QString &reference)> &fetch,
                 const std::function<bool(const XmlDocument &answer)> &apply);
    bool sendQueued(qint32 key, int function);
    void takeUpDeclaration(const RecordsetPtr &rs);
    bool countdown();
    bool walk(const Walk &walk);
    void buttonWalk(const Walk &walk);
    bool timedWalk(const Walk &walk);
    void rowPass(bool lists, const char *member, const std::function<void(const RecordsetPtr &rs)> &ask);
    bool applyApproval(qint32 key, const QString &soTKText, qint32 soTK, const QString &ngayDK,
                       const QString &maLH, const QString &maHQ, const QString &namDK, bool withText);
    void startProgress(int maximum, int value);

    RecordsetPtr lists() const { return m_lists ? m_lists->catalogueList() : nullptr; }
    QString listKindShown() const;
    bool rowIsList(qint32 key) const;
    bool listStatus(qint32 key);
    bool listReply(const std::optional<XmlDocument> &reply, qint32 key);
    bool catalogueListPass(const QString &kind, bool timed);
    void takeUpList(const QString &kind);

    QuanLyToKhaiAccess &m_access;
    WaitClock &m_clock;
    QuanLyToKhaiCatalogueAccess *m_lists = nullptr;
    std::unique_ptr<clsToKhaiPro> m_stages;
    bool m_stop = false;
    bool m_running = false;
    QString m_pending;
    QString m_state;
    // The catalogue lists' pending flag and the list it is about (kind and key).
    QString m_listPending;
    QString m_lastList;
    bool m_showMess = true;
};
