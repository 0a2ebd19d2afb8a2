#include "CorrectionWalk.h"

namespace CorrectionWalk {

namespace {

// The flag of a dossier the correction holds: 1 the dossier under correction, 2 a later one that
// had been run, 3 one that had not.
int heldFlag(const std::optional<int> &kept, bool corrected)
{
    if (corrected) {
        return 1;
    }
    return kept.value_or(0) > 0 ? 2 : 3;
}

} // namespace

QList<int> order(Action action, int count)
{
    QList<int> positions;
    positions.reserve(count);
    for (int i = 0; i < count; ++i) {
        positions.append(action == Action::Rerun ? i : count - 1 - i);
    }
    return positions;
}

Visit visit(Action action, const Row &row, bool corrected)
{
    const Columns &c = row.columns;
    Visit v;
    switch (action) {
    case Action::Undo:
        // The state is kept before the undo, whether it goes through or not.
        v.work = true;
        v.done = {0, c.state, heldFlag(c.state, corrected)};
        v.failed = Columns{c.state, c.state, c.flag};
        break;
    case Action::UndoAgain:
        v.work = true;
        if (c.kept) {
            v.done = {0, c.kept, c.flag};
        } else {
            // Run again already: held once more, so that the next re-run runs it too.
            v.done = {0, c.state, heldFlag(c.state, corrected)};
        }
        break;
    case Action::Rerun:
        if (c.kept.value_or(0) < 1) {
            // Not run before the correction, or run again already: nothing to run.
            v.work = false;
            v.done = {c.kept ? c.kept : c.state, std::nullopt, std::nullopt};
        } else {
            v.work = true;
            v.done = {c.kept, std::nullopt, std::nullopt};
            v.stopsOnFailure = true;
        }
        break;
    }
    return v;
}

Outcome walk(Action action, const QList<Row> &rows, qint32 correctedKey, const Steps &steps)
{
    Outcome out;
    out.rows = rows;
    const auto tell = [&](const DossierView &view) {
        out.view = view;
        if (steps.show) {
            steps.show(view);
        }
    };
    for (const int i : order(action, int(rows.size()))) {
        Row &row = out.rows[i];
        const bool corrected = row.key == correctedKey;
        const Visit v = visit(action, row, corrected);
        if (v.work) {
            out.worked.append(row.number);
        }
        if (steps.batch(row, v)) {
            row.columns = v.done;
            if (corrected && v.work) {
                tell(action == Action::Rerun ? DossierView{v.done.state, 0} : DossierView{0, 1});
            }
            continue;
        }
        if (v.failed && *v.failed != row.columns && steps.store(row, *v.failed)) {
            row.columns = *v.failed;
        }
        if (v.stopsOnFailure) {
            out.stoppedAt = row.number;
            break;
        }
    }
    if (action != Action::Rerun) {
        return out;
    }
    if (out.stoppedAt == 0) {
        tell({out.view ? out.view->state : std::nullopt, 0});
        return out;
    }
    // The dossier under correction offers the re-run again, also when it ran in this walk.
    for (Row &row : out.rows) {
        if (row.key == correctedKey) {
            row.columns.flag = 1;
            steps.stopped(row, out.stoppedAt);
            tell({row.columns.state, 1});
        }
    }
    return out;
}

} // namespace CorrectionWalk
