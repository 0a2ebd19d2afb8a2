#pragma once

#include "platform/forms/FormBase.h"

class QProgressBar;

/// The progress window of a dial. Nothing in the program opens it.
class frmRasStatus : public FormBase
{
    Q_OBJECT

public:
    explicit frmRasStatus(QWidget *parent = nullptr);

    QProgressBar *ProgressBar1() const { return m_progress; }

protected:
    void loadForm() override;

private:
    QProgressBar *m_progress;
};
