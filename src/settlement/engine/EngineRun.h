#pragma once

#include "DossierKey.h"
#include "EngineMessage.h"
#include "EngineStep.h"

#include <QString>
#include <functional>

/// The second engine's run of a dossier as a whole: the driver, its clean-up, the stock write-back
/// and the declarations' settlement letters, and the deletion of a run.
namespace ThanhLyE {

/// Receives the dossier window's progress (0 to 100) while a run goes or when a run is deleted.
using RunProgress = std::function<void(int percent)>;

/// Clears what an earlier attempt left for the dossier, and the stock lines and export needs of its
/// enterprise and office that no dossier's snapshot holds any more.
QString E_ReSetChay_TL(qint32 batchKey);
/// Writes the dossier's remaining stock back into ENPLNHAP (negatives as 0) and closes the needs of
/// its export declarations.
QString E_ThucHien_NPLTON(qint32 batchKey);
/// Letters of a run dossier: "L" stock left, "H" none left or exported.
QString E_TrangThaiTK_TL(qint32 batchKey);
/// Letters after the dossier's run was deleted: "L" while the stock still holds the declaration.
QString E_TrangThaiTK_XoaTL(qint32 batchKey);
/// Deletes the print plans of the dossier's number for the dossier's enterprise.
QString E_Xoa_Bao_CaoTL(qint32 batchKey);

/// What a run wrote for the dossier into the running target's tables, taken back: its results and
/// needs, the running stock back to the dossier's opening stock, and the stock lines and needs
/// only it took in. The letters and the dossier's state are the caller's.
void undoRun(const EngineBatch &b);

/// Deletes the rows of `table` for which `condition` holds (`with`: the statement's WITH clause,
/// if it needs one; `params` bind the clause's and the condition's values in that order).
void deleteWhere(const char *table, const QString &condition, const QVariantList &params,
                 const QString &with = {});

/// Runs one step of a run; when it fills a table that later steps read, refreshes that table's
/// statistics so their statements are planned for its rows. The step's text, or the refresh's.
QString runFilling(QString (*step)(qint32), qint32 batchKey);

/// What a run or a deletion does besides the dossier's stock, results and letters. A correction
/// keeps the dossier's state itself and leaves the export-processing tables alone.
struct RunScope
{
    /// The refusals by the dossier's own state (closed, run, not run, the dossier before not run);
    /// a deletion is refused while the next dossier is run whatever this says.
    bool checkState = true;
    /// The export-processing run, or its deletion.
    bool exportProcessing = true;
    /// TRANG_THAI_V2 (and TL_VERSION after a run).
    bool writeState = true;
    /// When set, a run asks it between its steps and its statements ask it as they go (the
    /// clerk's stop): false stops the run, which then leaves every table as it was and answers
    /// runStopped().
    std::function<bool()> going = nullptr;
};

/// What a stopped run answers, and tells as a refusal.
const QString &runStopped();

/// Why the dossier may not be run: the empty text when it may.
QString E_KiemTraDKChay_TL(qint32 batchKey);

/// Runs the dossier in one transaction. Empty text when run; "Kh«ng ®ñ ®iÒu kiÖn ch¹y thanh lý"
/// when refused; else the text of the step that failed. Any refusal (its reason) or failure goes
/// once into `told`, for the caller to show, and leaves every table as it was.
QString E_Chay_TL(qint32 batchKey, const RunProgress &progress = {}, EngineMessages *told = nullptr,
                  const RunScope &scope = {});

/// Takes the dossier's run back in one transaction; the empty text when done, else the refusal or
/// the failure, which also goes into `told`, with every table as it was.
/// A dossier that is gone is refused too.
QString E_XoaChay_TL(qint32 batchKey, const RunProgress &progress = {}, EngineMessages *told = nullptr,
                     const RunScope &scope = {});

/// The same for the dossier the window shows: the run is of its row, whose own enterprise and
/// office the steps read.
QString E_Chay_TL(const DossierKey &dossier, const RunProgress &progress = {}, EngineMessages *told = nullptr,
                  const RunScope &scope = {});
QString E_XoaChay_TL(const DossierKey &dossier, const RunProgress &progress = {},
                     EngineMessages *told = nullptr, const RunScope &scope = {});

} // namespace ThanhLyE
