#include "TestRegistry.h"
#include "settlement/correction/CorrectionWalk.h"

#include <QObject>
#include <QStringList>
#include <QTest>

using namespace CorrectionWalk;

namespace {

// "3:1/-/-" is dossier 3 (key 30) with state 1, no kept state and no flag.
std::optional<int> part(const QString &text)
{
    return text == QLatin1String("-") ? std::nullopt : std::optional<int>(text.toInt());
}

QString part(const std::optional<int> &v)
{
    return v ? QString::number(*v) : QStringLiteral("-");
}

QList<Row> rowsOf(const QString &text)
{
    QList<Row> rows;
    for (const QString &item : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qint32 number = item.section(QLatin1Char(':'), 0, 0).toInt();
        const QStringList c = item.section(QLatin1Char(':'), 1).split(QLatin1Char('/'));
        rows.append({number * 10, number, {part(c.at(0)), part(c.at(1)), part(c.at(2))}});
    }
    return rows;
}

QString textOf(const QList<Row> &rows)
{
    QStringList items;
    for (const Row &r : rows) {
        items << QString::number(r.number) + QLatin1Char(':') + part(r.columns.state) + QLatin1Char('/')
                     + part(r.columns.kept) + QLatin1Char('/') + part(r.columns.flag);
    }
    return items.join(QLatin1Char(' '));
}

Action actionOf(const QString &name)
{
    if (name == QLatin1String("undo")) {
        return Action::Undo;
    }
    return name == QLatin1String("rerun") ? Action::Rerun : Action::UndoAgain;
}

struct Recorded
{
    Outcome outcome;
    QString stored;  // rows as the walk's writes left them
    QString stopped; // "n:<corrected row>" of the failure end
    QStringList views;
};

// The walk with every write recorded on a copy of the rows; `failing`: numbers whose work fails.
Recorded run(Action action, const QString &before, const QList<int> &failing)
{
    QList<Row> table = rowsOf(before);
    const auto write = [&table](const Row &row, const Columns &columns) {
        for (Row &r : table) {
            if (r.key == row.key) {
                r.columns = columns;
            }
        }
    };
    Recorded rec;
    Steps steps;
    steps.batch = [&](const Row &row, const Visit &visit) {
        if (visit.work && failing.contains(row.number)) {
            return false;
        }
        write(row, visit.done);
        return true;
    };
    steps.store = [&](const Row &row, const Columns &columns) {
        write(row, columns);
        return true;
    };
    steps.stopped = [&](const Row &corrected, qint32 failed) {
        write(corrected, corrected.columns);
        rec.stopped = QString::number(failed) + QLatin1Char(':') + textOf({corrected});
    };
    steps.show = [&](const DossierView &v) {
        rec.views << part(v.state) + QLatin1Char('/') + QString::number(v.correction);
    };
    rec.outcome = walk(action, rowsOf(before), table.isEmpty() ? 0 : table.first().key, steps);
    rec.stored = textOf(table);
    return rec;
}

QString numbers(const QList<qint32> &list)
{
    QStringList out;
    for (const qint32 n : list) {
        out << QString::number(n);
    }
    return out.join(QLatin1Char(','));
}

} // namespace

/// The three walks of a correction as one state machine: the dossiers' columns, the calls and
/// what the dossier window is told, for the state tables of both engines.
class CorrectionWalkTest : public QObject
{
    Q_OBJECT

private slots:
    void walks_data();
    void walks();
    void failureAtEachDossier_data();
    void failureAtEachDossier();
    void correctionRoundTrip();
};

void CorrectionWalkTest::walks_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QList<int>>("failing");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("worked");
    QTest::addColumn<int>("stoppedAt");
    QTest::addColumn<QStringList>("views");

    const auto row = [](const char *name, const char *action, const char *before, QList<int> failing,
                        const char *after, const char *worked, int stoppedAt, const char *views) {
        QStringList shown;
        for (const QString &v : QString::fromLatin1(views).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            shown << v;
        }
        QTest::newRow(name) << QString::fromLatin1(action) << QString::fromLatin1(before) << failing
                            << QString::fromLatin1(after) << QString::fromLatin1(worked) << stoppedAt
                            << shown;
    };
    const char *held = "3:0/1/1 4:0/401/2 5:0/0/3";
    row("undo: closed later dossier 2, one not run 3", "undo", "3:1/-/- 4:401/-/- 5:0/-/-", {}, held, "5,4,3",
        0, "0/1");
    row("undo: a later dossier's undo fails, kept but not held", "undo", "3:1/-/- 4:1/-/- 5:0/-/-", {4},
        "3:0/1/1 4:1/1/- 5:0/0/3", "5,4,3", 0, "0/1");
    row("undo: the corrected dossier's own undo fails", "undo", "3:1/-/- 4:1/-/-", {3}, "3:1/1/- 4:0/1/2",
        "4,3", 0, "");
    row("undo: a state never set counts as not run", "undo", "3:1/-/- 4:-/-/-", {}, "3:0/1/1 4:0/-/3", "4,3",
        0, "0/1");
    row("re-run: every dossier gets its state back", "rerun", held, {}, "3:1/-/- 4:401/-/- 5:0/-/-", "3,4", 0,
        "1/0 1/0");
    row("re-run: stops at dossier 4, dossier 3 offers the re-run again", "rerun", held, {4},
        "3:1/-/1 4:0/401/2 5:0/0/3", "3,4", 4, "1/0 1/1");
    row("re-run: the corrected dossier itself fails", "rerun", held, {3}, held, "3", 3, "0/1");
    row("re-run after a stop: resumes at dossier 4", "rerun", "3:1/-/1 4:0/401/2 5:0/0/3", {},
        "3:1/-/- 4:401/-/- 5:0/-/-", "4", 0, "-/0");
    row("re-run: a dossier whose undo failed is run again", "rerun", "3:0/1/1 4:1/1/- 5:0/0/3", {},
        "3:1/-/- 4:1/-/- 5:0/-/-", "3,4", 0, "1/0 1/0");
    row("undo again after a stop: the dossier run again is held once more", "again",
        "3:1/-/1 4:0/401/2 5:0/0/3", {}, held, "5,4,3", 0, "0/1");
    row("undo again: a failing undo changes nothing of it", "again", "3:1/-/1 4:0/401/2 5:0/0/3", {5}, held,
        "5,4,3", 0, "0/1");
    row("undo again: a later dossier run again is held as run", "again", "3:1/-/- 4:401/-/- 5:0/-/-", {},
        held, "5,4,3", 0, "0/1");
}

void CorrectionWalkTest::walks()
{
    QFETCH(QString, action);
    QFETCH(QString, before);
    QFETCH(QList<int>, failing);
    QFETCH(QString, after);
    QFETCH(QString, worked);
    QFETCH(int, stoppedAt);
    QFETCH(QStringList, views);

    const Recorded rec = run(actionOf(action), before, failing);
    QCOMPARE(rec.stored, after);
    QCOMPARE(textOf(rec.outcome.rows), after);
    QCOMPARE(numbers(rec.outcome.worked), worked);
    QCOMPARE(rec.outcome.stoppedAt, stoppedAt);
    QCOMPARE(rec.views, views);
}

void CorrectionWalkTest::failureAtEachDossier_data()
{
    QTest::addColumn<int>("failing");
    for (int k = 1; k <= 4; ++k) {
        QTest::addRow("re-run fails at dossier %d", k) << k;
    }
}

// Dossiers before k are done, k and after keep what the undo left, dossier 1 offers the re-run;
// the next re-run starts at k and ends the correction.
void CorrectionWalkTest::failureAtEachDossier()
{
    QFETCH(int, failing);
    const QString held = QStringLiteral("1:0/1/1 2:0/1/2 3:0/401/2 4:0/1/2");
    const QStringList given{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("401"),
                            QStringLiteral("1")};
    const Recorded stopped = run(Action::Rerun, held, {failing});
    QCOMPARE(stopped.outcome.stoppedAt, failing);
    const QList<Row> rows = stopped.outcome.rows;
    for (int i = 0; i < rows.size(); ++i) {
        const Columns &c = rows.at(i).columns;
        if (i + 1 < failing) {
            QCOMPARE(part(c.state), given.at(i));
            QCOMPARE(c.kept, std::nullopt);
        } else {
            QCOMPARE(c.state, 0);
            QCOMPARE(part(c.kept), given.at(i));
        }
        const std::optional<int> flag = i == 0 ? 1 : (i + 1 < failing ? std::optional<int>() : 2);
        QCOMPARE(c.flag, flag);
    }
    QCOMPARE(stopped.stopped.section(QLatin1Char(':'), 0, 0).toInt(), failing);

    const Recorded resumed = run(Action::Rerun, stopped.stored, {});
    QCOMPARE(resumed.outcome.stoppedAt, 0);
    QCOMPARE(resumed.stored, QStringLiteral("1:1/-/- 2:1/-/- 3:401/-/- 4:1/-/-"));
    QCOMPARE(resumed.outcome.worked.first(), failing);
}

// Undo, re-run stopped at 3, undo again, re-run: every dossier ends with its own state and
// nothing held, each run exactly as often as the walks needed it.
void CorrectionWalkTest::correctionRoundTrip()
{
    const Recorded undone = run(Action::Undo, QStringLiteral("1:401/-/- 2:1/-/- 3:1/-/- 4:0/-/-"), {});
    const Recorded stopped = run(Action::Rerun, undone.stored, {3});
    const Recorded again = run(Action::UndoAgain, stopped.stored, {});
    QCOMPARE(again.stored, undone.stored);
    const Recorded done = run(Action::Rerun, again.stored, {});
    QCOMPARE(done.stored, QStringLiteral("1:401/-/- 2:1/-/- 3:1/-/- 4:0/-/-"));
    QCOMPARE(numbers(done.outcome.worked), QStringLiteral("1,2,3"));
}

PARV_TEST(CorrectionWalkTest)
#include "tst_correctionwalk.moc"
