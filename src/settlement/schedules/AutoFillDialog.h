#pragma once

#include "platform/forms/FormBase.h"
#include "platform/forms/FormController.h"

#include <QList>
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;

/// What the automatic fillings' controllers share: the batch number they show, the refusal and
/// the window's preparation, and the mark that keeps an activation from reading anew while the
/// proposal is being taken.
class AutoFillController : public FormController
{
public:
    ~AutoFillController() override;

    qint32 Key_LAN_TL = 0; ///< the batch number, shown

    /// Every activation: reads the proposal again and shows it.
    virtual void InitForm() = 0;
    void LoadForm();
    /// Closes the dialog; nothing else.
    void cmdNo_Click();
    /// Takes the proposal into the schedule.
    virtual void cmdYes_Click() = 0;

protected:
    AutoFillController(const QString &className, FormBase *(*dialog)());

    FormBase *dialog() const { return m_dialog(); }

    bool m_busy = false;

private:
    FormBase *(*m_dialog)();
};

/// "Th«ng b¸o": an automatic filling's question, shown modally over its schedule's window: the
/// batch and the counts of the proposal in captioned rows, the question and the two buttons.
class AutoFillDialog : public FormBase
{
    Q_OBJECT

public:
    ~AutoFillDialog() override;

    QLabel *lblLanTL() const { return m_batch; }
    QPushButton *cmdYes() const { return m_yes; }
    QPushButton *cmdNo() const { return m_no; }

protected:
    /// A row below the batch's: its caption and its value, each a named label. The window keeps
    /// the value, and the caption where it changes it.
    struct Row
    {
        QString captionName{};
        QString caption{};
        QLabel **keptCaption = nullptr;
        QString valueName{};
        QLabel **value = nullptr;
    };

    AutoFillDialog(const QString &name, QWidget *parent);

    /// The frame with the batch's row, then `rows`; the labels the window keeps come first.
    void build(const QList<Row> &rows);

    virtual AutoFillController &controller() = 0;

    void loadForm() override;
    void activateForm() override;

private:
    QGroupBox *m_frame;
    QLabel *m_batch = nullptr;
    QPushButton *m_yes = nullptr;
    QPushButton *m_no = nullptr;
};
