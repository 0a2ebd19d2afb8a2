#pragma once

#include "platform/forms/FormBase.h"

class clsThanhLyBCMoRongForm;

/// "C¸c b¸o c¸o thanh lý më réng": the first engine's extended reports of one batch.
class frmThanhLyBCMoRong : public FormBase
{
    Q_OBJECT

public:
    explicit frmThanhLyBCMoRong(QWidget *parent = nullptr);
    ~frmThanhLyBCMoRong() override;

    /// The window by name for the dossier's button and the report chooser.
    static void install();
};
