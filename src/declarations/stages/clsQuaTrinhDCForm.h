#pragma once

#include "platform/data/Recordset.h"
#include "platform/forms/FormController.h"

#include <QString>

/// Controller of frmQuaTrinhDC: one import declaration's identity and its adjustment sets
/// (every set but 0), from which the adjustment editor is opened for a new set or for the
/// latest one. The opener sets key_ToKhaiID, Key_XorN and from before showing the window; every
/// activation reads the list again, so it shows what the editor stored.
class clsQuaTrinhDCForm : public FormController
{
public:
    clsQuaTrinhDCForm();
    ~clsQuaTrinhDCForm() override;

    qint32 key_ToKhaiID = 0;
    QString Key_XorN;
    /// "TK" from a declaration window, "CHONTK" from the declaration chooser.
    QString from;

    void InitForm();
    void LoadForm();
    void UbcFetch_Hang(const QVariant &Bookmark, int Col, QVariant &Value);
    bool IsQuaTrinhDCValid();
    bool SaveQuaTrinhDC();
    bool IsValidHang();
    bool IsValidMA_NPL(const QString &code);
    void LoadQuaTrinhDC();
    /// Reads the list of sets again and sets the two buttons from it. Raises Error.
    void LoadLanDClist();
    void DataChange() {}
    void CloseForm();
    bool IsPassDataChanged();

    /// cmdThemDCmoi and cmdSuaDC: the editor, modally, on a new set or on the latest one.
    void ThemDCMoi();
    void SuaDC();

    RecordsetPtr setsList() const { return m_sets; }

private:
    void openEditor(const QString &mode);

    QString m_SoTK;
    QString m_NamDK;
    QString m_MaLH;
    QString m_MaHQ;
    bool m_loaded = false;
    RecordsetPtr m_sets;
};
