#pragma once

#include <QMainWindow>

class QMdiArea;

/// The main window: menu, toolbar, status bar and the area the feature windows open in.
class MDIFrmPLOV : public QMainWindow
{
    Q_OBJECT

public:
    explicit MDIFrmPLOV(QWidget *parent = nullptr);
    QMdiArea *mdiArea() const { return m_mdiArea; }

private:
    QMdiArea *m_mdiArea;
};
