#pragma once

#include <QDialog>

class QProgressBar;
class QTimer;

/// "§ang kÕt nèi...": one bar that fills and closes the window on its last tick. The connecting
/// window of queue sends counts 50 ticks.
class frmVAN_KB_NEW : public QDialog
{
    Q_OBJECT

public:
    explicit frmVAN_KB_NEW(QWidget *parent = nullptr)
        : frmVAN_KB_NEW(50, QStringLiteral("frmVAN_KB_NEW"), parent)
    {}

    void tick();
    QProgressBar *prgbKetnoi() const { return m_bar; }
    bool finished() const { return m_done; }
    int limit() const { return m_limit; }

protected:
    frmVAN_KB_NEW(int limit, const QString &name, QWidget *parent);
    void showEvent(QShowEvent *event) override;

private:
    QProgressBar *m_bar = nullptr;
    QTimer *m_timer = nullptr;
    int m_limit = 0;
    qint16 m_count = 0;
    bool m_done = false;
};
