#pragma once

#include "ScriptedDialogs.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "reports/windows/frmEInBC_TL_NPL.h"
#include "settlement/dossier/DossierCommands.h"

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>

// What the tests opening the paged window from the dossier share.
namespace PagedOpening {

/// The dossier's report of a button, or null.
inline const DossierReport *reportOf(const QString &control)
{
    for (const DossierReport &r : DossierCommands::reports()) {
        if (r.control == control) {
            return &r;
        }
    }
    return nullptr;
}

/// The printed marks the window's parts show.
inline QStringList marks(frmEInBC_TL_NPL *w)
{
    QStringList shown;
    for (int row = 0; row < w->grdLAN_IN()->model()->rowCount(); ++row) {
        shown << VnText::fromScreen(w->grdLAN_IN()->cellText(row, 4));
    }
    return shown;
}

/// One opening of the paged window from a dossier button: `pages` set first when given, the
/// part at `part` (from 1) printed when there is one, or the whole report at 0, or nothing
/// below 0; the pages, the marks shown before closing, and the parts.
struct Opening
{
    int parts = 0;
    QStringList marks;
    QString pages;
};

inline Opening openFromDossier(ScriptedDialogs &dialogs, QPushButton *button, const QString &pages, int part)
{
    Opening o;
    dialogs.expectModal(
        [&](QWidget *window) {
            auto *w = qobject_cast<frmEInBC_TL_NPL *>(window);
            if (!w) {
                return 0;
            }
            if (!pages.isEmpty()) {
                w->txtSO_TRANG_IN()->setText(pages);
                w->cmdSetTRANG_IN()->click();
            }
            o.pages = w->txtSO_TRANG_IN()->text();
            o.parts = w->grdLAN_IN()->model()->rowCount();
            if (part > 0 && o.parts >= part) {
                w->grdLAN_IN()->recordset()->setAbsolutePosition(part);
                w->cmdINCUR()->click();
            } else if (part == 0) {
                w->cmdINALL()->click();
            }
            o.marks = marks(w);
            w->close();
            return 0;
        },
        QStringLiteral("frmEInBC_TL_NPL"));
    button->click();
    return o;
}

} // namespace PagedOpening
