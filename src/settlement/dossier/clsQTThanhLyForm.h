#pragma once

#include "platform/data/Recordset.h"
#include "platform/forms/FormController.h"

#include <QString>
#include <QVariant>
#include <functional>

/// Controller of frmQTThanhLy: the settlement dossiers of the current enterprise at the current
/// office, filtered by their declaration state (_TrangThai), newest first; the chosen one opens in
/// the dossier window.
class clsQTThanhLyForm : public FormController
{
public:
    clsQTThanhLyForm();
    ~clsQTThanhLyForm() override;

    /// The code of "all dossiers" in the state list: no condition on the state.
    static constexpr int kAllStates = 4;

    /// Opens a stored dossier (its _DLanThanhLyID) in the dossier window, modeless. The dossier
    /// window's library sets it; until then choosing a dossier only logs that nothing opens it.
    using DossierOpener = std::function<void(qint32 dossierKey)>;
    static void setDossierOpener(DossierOpener opener);
    static const DossierOpener &dossierOpener();

    void InitForm();
    void LoadForm();
    /// Reads the list again for the state chosen in cboTrangThaiTL (0 when none is chosen).
    void LoadLTL();
    /// Column 0 ("STT") gets the row's position in the list.
    void UbcFetch_QTTL(const QVariant &Bookmark, int Col, QVariant &Value);
    /// Opens the current row's dossier and closes this window.
    void ChonLanThanhLy();

    RecordsetPtr list() const { return m_list; }

private:
    RecordsetPtr m_list;
};
