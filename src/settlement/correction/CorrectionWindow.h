#pragma once

#include "platform/forms/FormBase.h"

class CorrectionController;
class DataGrid;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

/// The correction window of either engine: the dossier under correction and its later dossiers,
/// the instructions that become the walk's message log, and the commands. Every event goes to the
/// controller. The opener's keys come as the properties Key_LanThanhLyIDSUA, LAN_TLSua, Key_CorX.
class CorrectionWindow : public FormBase
{
    Q_OBJECT

public:
    ~CorrectionWindow() override;

    /// The window of engine `engine` when it has been created.
    static CorrectionWindow *of(int engine);

    DataGrid *grdQTTL() const { return m_grdQTTL; }
    QPlainTextEdit *txtMsg() const { return m_txtMsg; }
    QPushButton *cmdThucHien() const { return m_cmdThucHien; }
    QPushButton *cmdDong() const { return m_cmdDong; }
    QToolButton *cmdExportExcel2() const { return m_cmdExportExcel2; }

protected:
    CorrectionWindow(const char *name, bool rowColours, QWidget *parent);
    /// Builds the commands' connections once the controller can be reached.
    void connectController();
    virtual CorrectionController &controller() = 0;

    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;
    void keyDown(QKeyEvent *event) override;

private:
    void takeKeys();

    DataGrid *m_grdQTTL = nullptr;
    QPlainTextEdit *m_txtMsg = nullptr;
    QPushButton *m_cmdThucHien = nullptr;
    QPushButton *m_cmdDong = nullptr;
    QToolButton *m_cmdExportExcel2 = nullptr;
};
