#pragma once

#include "catalogues/CatalogueListPicker.h"
#include "platform/forms/FormController.h"

#include <QList>
#include <QString>
#include <optional>

/// Controller of frmSuaDoiTrangThaiBK: sets the state of the catalogue declaration lists marked
/// in the management window, and of their catalogue rows, by hand. Nothing goes to customs.
class clsSuaDoiTrangThaiBKfrm : public FormController
{
public:
    clsSuaDoiTrangThaiBKfrm();

    /// Icon and place over the management window; the chosen state starts again at 0.
    void LoadForm();
    /// The chosen state for the marked lists of the kind the management window shows: the lists
    /// and their catalogue rows in one transaction, then the grid rows; nothing after a failure.
    void ThucHien_Click();
    /// An option clicked: 0 not declared, 1 declared, 2 approved.
    void setClick(qint16 state);
    qint16 chosenState() const { return m_state; }

    /// The keys of a list text ("12,15,31") as numbers; nothing when one of them is not a key.
    static std::optional<QList<qint32>> keysOf(const QString &text);
    /// Sets the state of the lists of those keys (of the current enterprise and office) and of
    /// every catalogue row that points to them, in one transaction. False after a reported
    /// failure, with nothing changed.
    static bool applyState(CatalogueList list, const QList<qint32> &keys, qint16 state);

private:
    qint16 m_state = 0;
};
