#pragma once

#include <QList>
#include <QtGlobal>

#include <functional>
#include <optional>

/// The walks of a correction over its list of dossiers, for either engine: the undo before the
/// schedules are changed, the re-run after, and the undo again (F8). What each dossier's columns
/// become and what the dossier window shows follow from the rows and each dossier's outcome
/// alone; the engine's work and the writes are the caller's.
namespace CorrectionWalk {

enum class Action { Undo, Rerun, UndoAgain };

/// Correction columns of a dossier row; nullopt stands for an empty column.
struct Columns
{
    std::optional<int> state{}; ///< TRANG_THAI / TRANG_THAI_V2
    std::optional<int> kept{};  ///< _TRANG_THAI_BAK / TRANG_THAI_BAK_V2
    std::optional<int> flag{};  ///< _ISSUATL / ISSUATL_V2

    bool operator==(const Columns &) const = default;
};

struct Row
{
    qint32 key = 0;    ///< _DLanThanhLyID
    qint32 number = 0; ///< LAN_TL
    Columns columns{};
};

/// One dossier of a walk: whether its undo or run is called, and what its columns become.
struct Visit
{
    bool work = false;
    /// Stored with the work, in its transaction, when it succeeds (or without any work).
    Columns done{};
    /// Stored on its own when the work fails; nullopt: nothing changes.
    std::optional<Columns> failed{};
    /// A failure ends the walk (the re-run); an undo goes on with the dossier before.
    bool stopsOnFailure = false;
};

/// Positions of a list of `count` rows in walking order: an undo from the last to the first.
QList<int> order(Action action, int count);
/// What the walk does with `row`; `corrected`: the row is the dossier under correction.
Visit visit(Action action, const Row &row, bool corrected);

/// What the dossier window shows: its state (Key_TrangThaiTL) when given, and its correction
/// state (Key_TrangThaiSuaTL).
struct DossierView
{
    std::optional<int> state{};
    int correction = 0;

    bool operator==(const DossierView &) const = default;
};

/// What the caller does for the walk.
struct Steps
{
    /// The dossier's undo or run when `visit.work`, with `visit.done` stored in the same
    /// transaction; without work only the store. True when it was committed; on false the walk
    /// has `visit.failed` stored through `store`.
    std::function<bool(const Row &row, const Visit &visit)> batch;
    /// Stores columns on their own (a failed undo's kept state).
    std::function<bool(const Row &row, const Columns &columns)> store;
    /// The re-run stopped at dossier `failedNumber`: `corrected` (with its flag set again) is to
    /// be stored with the failure's logs.
    std::function<void(const Row &corrected, qint32 failedNumber)> stopped;
    /// The dossier window follows the dossier under correction.
    std::function<void(const DossierView &view)> show;
};

struct Outcome
{
    /// The list's rows as stored at the end, in list order.
    QList<Row> rows{};
    /// Numbers of the dossiers whose undo or run was called, in calling order.
    QList<qint32> worked{};
    /// The dossier whose run stopped the re-run; 0 when none did.
    qint32 stoppedAt = 0;
    /// What the dossier window was last told; nullopt when nothing.
    std::optional<DossierView> view{};
};

/// Walks `rows` (the dossier under correction, key `correctedKey`, first, the later ones after it
/// in number order).
Outcome walk(Action action, const QList<Row> &rows, qint32 correctedKey, const Steps &steps);

} // namespace CorrectionWalk
