#include "ReportRange.h"

namespace ReportRange {

namespace {

Asker &asker()
{
    static Asker a;
    return a;
}

} // namespace

QList<int> groupNumbers(const ReportSheet::SourceRows &rows, const QString &field)
{
    QList<int> numbers;
    numbers.reserve(rows.size());
    int group = 0;
    // A group starts where the code changes from the previous row's, the first compared with
    // the empty text.
    QString previous;
    for (const ReportSheet::SourceRow &row : rows) {
        const QString code = row.value(field).toString();
        if (code != previous) {
            ++group;
            previous = code;
        }
        numbers.append(group);
    }
    return numbers;
}

int groupCount(const ReportSheet::SourceRows &rows, const QString &field)
{
    const QList<int> numbers = groupNumbers(rows, field);
    return numbers.isEmpty() ? 0 : numbers.last();
}

ReportSheet::SourceRows chosenRows(const ReportSheet::SourceRows &rows, const Choice &choice,
                                   const QString &field)
{
    ReportSheet::SourceRows chosen;
    const QList<int> numbers = groupNumbers(rows, field);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (choice.contains(numbers.at(i))) {
            chosen.append(rows.at(i));
        }
    }
    return chosen;
}

Choice ask(int total)
{
    return asker() ? asker()(total) : Choice{};
}

void setAsker(Asker a)
{
    asker() = std::move(a);
}

} // namespace ReportRange
