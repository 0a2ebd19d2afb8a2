#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

/// "LÊy ph¶n håi tõ H¶i quan": the five-second countdown before the next declaration of a
/// reply pass; it closes by itself, or at once with Stop, which the caller then reads.
class frmHoiDeTiepTuc : public QDialog
{
    Q_OBJECT

public:
    explicit frmHoiDeTiepTuc(QWidget *parent = nullptr);

    /// Key and number of the declaration asked next; set before showing.
    QString Key_STT_ToKhai;
    QString Key_SoToKhai;
    /// True only when the user pressed the stop button.
    bool Key_IsCancel = false;

    /// Shows the window modally for that declaration; true when the user stopped.
    static bool ask(const QString &key, const QString &soTK);

    /// One second of Timer1 (public so tests count seconds without a clock).
    void tick();
    int secondsLeft() const { return m_seconds; }

    QLabel *lblSTT() const { return m_stt; }
    QLabel *lblSoTK() const { return m_soTK; }
    QLabel *lblTimeRemain() const { return m_time; }
    QPushButton *cmdClose() const { return m_close; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_stt = nullptr;
    QLabel *m_soTK = nullptr;
    QLabel *m_time = nullptr;
    QPushButton *m_close = nullptr;
    QTimer *m_timer = nullptr;
    qint16 m_seconds = 5;
};
