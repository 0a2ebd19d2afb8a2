#pragma once

#include "QuanLyToKhaiAccess.h"
#include "platform/xml/XmlDocument.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class WaitClock;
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
class QuanLyToKhaiExchange
{
public:
    QuanLyToKhaiExchange(QuanLyToKhaiAccess &access, WaitClock &clock);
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

    /// The countdown window between two requests of the passes nothing calls: shown for the
    /// next declaration, answers true when the user stopped. Empty: shows frmHoiDeTiepTuc.
    std::function<bool(const QString &key, const QString &soTK)> askToContinue;

    /// The text left for a declaration whose approval could not be recorded.
    static QString registrationNotRecordedText();
    /// The three-line text left when customs has not answered within three requests.
    static QString noAnswerText();

private:
    class Run;
    enum class Walk { TickedOnly, EveryRow };

    RecordsetPtr list() const { return m_access.workingList(); }
    bool hasRows() const;
    bool ensureAccount();
    bool rowIsKey(qint32 key) const;
    void setRow(qint32 key, const QString &field, const QVariant &value);
    void showRow();
    bool pause();
    bool exec(const QString &sql, const QVariantList &params);
    bool askAnswers(const QString &reference, qint32 key, bool &final);
    bool sendQueued(qint32 key, int function);
    bool applyApproval(qint32 key, const QString &soTKText, qint32 soTK, const QString &ngayDK,
                       const QString &maLH, const QString &maHQ, const QString &namDK, bool withText);
    void startProgress(int maximum, int value);
    bool directPass(bool timed, const QString &location);
    bool queueListPass(const QString &location);

    QuanLyToKhaiAccess &m_access;
    WaitClock &m_clock;
    std::unique_ptr<clsToKhaiPro> m_stages;
    bool m_stop = false;
    bool m_running = false;
    QString m_pending;
    QString m_state;
};
