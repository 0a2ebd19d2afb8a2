#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QTimer;

/// The sending window of the direct call: three bars (connect, build, send) that fill one
/// after the other; it closes itself on its 258th tick.
class frmVAN_KB : public QDialog
{
    Q_OBJECT

public:
    explicit frmVAN_KB(QWidget *parent = nullptr);

    /// One tick of Timer1 (public so the ticks can be counted without a clock).
    void tick();

    QProgressBar *prgbKetnoi() const { return m_bars[0]; }
    QProgressBar *prgbTaoMsg() const { return m_bars[1]; }
    QProgressBar *prgbGuiDL() const { return m_bars[2]; }
    QLabel *pic1(int index) const { return m_pics[index]; }
    bool finished() const { return m_done; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QProgressBar *m_bars[3] = {};
    QLabel *m_pics[3] = {};
    QTimer *m_timer = nullptr;
    qint16 m_connect = 0;
    qint16 m_message = 0;
    qint16 m_send = 0;
    bool m_done = false;
};
