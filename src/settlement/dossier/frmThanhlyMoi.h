#pragma once

#include "platform/forms/FormBase.h"

#include <QString>
#include <functional>

class QFrame;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

/// "Thanh lý phiªn b¶n V2": the second engine driven over one dossier (run, delete the run,
/// compare with the first engine, carry stock over) with a short log. The dossier window sets the
/// keys and shows it modally; the buttons call the engine directly, whose run conditions and
/// deletion guards decide (a closed dossier is never run nor its run deleted).
class frmThanhlyMoi : public FormBase
{
    Q_OBJECT

public:
    explicit frmThanhlyMoi(QWidget *parent = nullptr);
    ~frmThanhlyMoi() override;

    /// The dossier's row key in DLANTHANHLY; every button works on it.
    qint32 Key_DLanThanhLyID = 0;
    /// The dossier's number, as the opener knows it; nothing here reads it.
    qint32 Key_LAN_TL = 0;

    /// The carry-over of the first engine's stock (E_ChuyenSang_V2, current enterprise and office):
    /// the empty text when done. Set where the carry-over is built; unset, the button says so.
    static std::function<QString()> &carryOverHook();

    QTabWidget *SSTab1() const { return m_tabs; }
    QPushButton *cmdChayThanhLy() const { return m_run; }
    QPushButton *cmdXoaKQCHayTL() const { return m_delete; }
    QPushButton *cmdKiemTra() const { return m_check; }
    QPushButton *cmdKiemTraMA_PHU() const { return m_checkLines; }
    QPushButton *cmdChuyenTon() const { return m_carry; }
    QPushButton *cmdReset() const { return m_reset; }
    QPushButton *cmDDong() const { return m_close; }
    QPlainTextEdit *txtThongTin() const { return m_log; }
    /// How far a run has come; a run takes long enough on a year's dossier to need it.
    QProgressBar *prgThanhLy() const { return m_progress; }
    /// The frames of the two report tabs.
    QFrame *fraBaoCaoTT79() const { return m_reportsTT79; }
    QFrame *fraBaoCaoDN() const { return m_reportsDN; }
    /// The report buttons of both tabs; they have no action.
    QList<QPushButton *> reportButtons() const { return m_reportButtons; }

    /// The log as shown, in TCVN3.
    QString logText() const { return m_logText; }

protected:
    void loadForm() override;

private:
    void runBatch();
    void deleteRun();
    void check(bool perGoodsLine);
    void carryOver();
    void reset();
    /// Buttons by the dossier's TRANG_THAI_V2 (0 for empty or a missing row).
    void SetTTButtonV2();
    void setLog(const QString &tcvn3);
    void appendLog(const QString &tcvn3);
    static QString stamped(const QString &label);
    void showProgress(int percent);
    static void notify(const QString &text);

    QTabWidget *m_tabs;
    QPushButton *m_run;
    QPushButton *m_delete;
    QPushButton *m_check;
    QPushButton *m_checkLines;
    QPushButton *m_carry;
    QPushButton *m_reset;
    QPushButton *m_close;
    QPlainTextEdit *m_log;
    QProgressBar *m_progress;
    QFrame *m_reportsTT79;
    QFrame *m_reportsDN;
    QList<QPushButton *> m_reportButtons;

    qint16 m_state = 0;
    QString m_lastText{};
    QString m_logText{};
};
