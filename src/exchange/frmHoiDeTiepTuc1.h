#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QTimer;

/// "LÊy ph¶n håi tõ H¶i quan": between cycles of reply requests, counts down and lets the
/// caller go on (by itself or at once) or stop. After ten automatic cycles it either waits
/// for the user or, when "Dõng sau 10 lÇn" is off, counts ten minutes and goes on.
class frmHoiDeTiepTuc1 : public QDialog
{
    Q_OBJECT

public:
    explicit frmHoiDeTiepTuc1(QWidget *parent = nullptr);

    /// True only when the user pressed the stop button.
    bool Key_IsCancel = false;

    /// Shows the text modally over parent; false only when the user stopped.
    static bool askToContinue(QWidget *parent, const QString &text);

    /// The automatic cycles in a row, program-wide; callers clear it when a chain ends.
    static qint16 &cycleCounter();

    /// One second of Timer1 (public so tests count seconds without a clock).
    void tick();
    int secondsLeft() const { return m_seconds; }

    QTextEdit *txtMsg() const { return m_msg; }
    QLabel *lblTimeRemain() const { return m_time; }
    QProgressBar *prgbKetnoi() const { return m_bar; }
    QCheckBox *chkIsContinue() const { return m_continue; }
    QCheckBox *chkLayPhanHoiLan2() const { return m_stopAfterTen; }
    QPushButton *cmdLayNgay() const { return m_now; }
    QPushButton *cmdClose() const { return m_stop; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QTextEdit *m_msg = nullptr;
    QLabel *m_time = nullptr;
    QProgressBar *m_bar = nullptr;
    QCheckBox *m_continue = nullptr;
    QCheckBox *m_stopAfterTen = nullptr;
    QPushButton *m_now = nullptr;
    QPushButton *m_stop = nullptr;
    QTimer *m_timer = nullptr;
    qint16 m_seconds = 10;
};
