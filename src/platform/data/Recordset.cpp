#include "Recordset.h"

#include "Connection.h"
#include "RecordsetCriteria.h"
#include "RecordsetData.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

const QString kSource = QStringLiteral("Recordset");

Error invalidArgument(const QString &text)
{
    return Error(ErrorNumber::InvalidArgument, kSource, text);
}

} // namespace

// This recordset's own window on the shared rows.
struct Recordset::View
{
    std::vector<int> rows; // bookmarks in view order
    At at = At::Bof;
    int index = 0; // Row: its position; Gap: position of the row after the gap
    std::optional<RecordsetCriteria> filter;
    std::optional<RecordsetSort> sort;
    QString sortText;
    // Without a sort the rows ascend by bookmark and are found by binary search; a sorted view
    // keeps a map from bookmark to position, rebuilt when positions shift.
    bool ordered = true;
    mutable std::vector<int> positions;
    mutable bool positionsDirty = true;
};

Recordset::Recordset()
    : v(std::make_unique<View>())
{}

Recordset::Recordset(std::shared_ptr<RecordsetData> data)
    : d(std::move(data))
    , v(std::make_unique<View>())
{
    d->attach(this);
    rebuildView();
    setCursor(v->rows.empty() ? At::Eof : At::Row, 0);
}

Recordset::~Recordset()
{
    if (d) {
        d->detach(this);
    }
}

RecordsetPtr Recordset::open(Connection &connection, const QString &sql, const QVariantList &params)
{
    auto rs = std::make_shared<Recordset>();
    rs->openQuery(connection, sql, params);
    return rs;
}

void Recordset::openQuery(Connection &connection, const QString &sql, const QVariantList &params)
{
    auto data = std::make_shared<RecordsetData>(connection, sql, params);
    data->load();
    if (d) {
        d->detach(this);
    }
    d = std::move(data);
    d->attach(this);
    v->filter.reset();
    v->sort.reset();
    v->sortText.clear();
    resetView(0);
}

void Recordset::close()
{
    if (!d) {
        return;
    }
    d->detach(this);
    d.reset();
    v = std::make_unique<View>();
    emit viewReset();
    emit currentChanged(0);
}

Recordset::State Recordset::state() const
{
    return d ? State::Open : State::Closed;
}

void Recordset::requery()
{
    requireOpen();
    d->load();
    for (Recordset *member : d->members()) {
        // The same statement gives the same fields, so filters and sorts still apply.
        member->resetView(0);
    }
}

RecordsetPtr Recordset::clone() const
{
    requireOpen();
    return RecordsetPtr(new Recordset(d));
}

QString Recordset::source() const
{
    return d ? d->sql() : QString();
}

Connection *Recordset::connection() const
{
    return d ? &d->connection() : nullptr;
}

QString Recordset::baseTable() const
{
    requireOpen();
    return d->baseTable();
}

void Recordset::setBaseTable(const QString &table, const QStringList &keyColumns)
{
    requireOpen();
    d->setBaseTable(table, keyColumns);
}

void Recordset::setWorkingList()
{
    requireOpen();
    d->setWorkingList();
}

bool Recordset::isWorkingList() const
{
    return d && d->isWorkingList();
}

QStringList Recordset::keyColumns() const
{
    requireOpen();
    return d->keyColumns();
}

// Fields

int Recordset::fieldCount() const
{
    return d ? d->fieldCount() : 0;
}

QString Recordset::fieldName(int index) const
{
    return d ? d->fieldName(index) : QString();
}

int Recordset::fieldIndex(const QString &name) const
{
    return d ? d->fieldIndex(name) : -1;
}

QMetaType Recordset::fieldType(int index) const
{
    return d ? d->fieldType(index) : QMetaType();
}

int Recordset::fieldSize(int index) const
{
    return d ? d->fieldSize(index) : 0;
}

bool Recordset::isUpdatable(int index) const
{
    requireOpen();
    checkField(index);
    return d->isUpdatable(index);
}

// Navigation

bool Recordset::eof() const
{
    requireOpen();
    return v->at == At::Eof || (v->at != At::Gap && v->rows.empty());
}

bool Recordset::bof() const
{
    requireOpen();
    return v->at == At::Bof || (v->at != At::Gap && v->rows.empty());
}

int Recordset::recordCount() const
{
    requireOpen();
    return int(v->rows.size());
}

void Recordset::moveFirst()
{
    requireOpen();
    setCursor(v->rows.empty() ? At::Eof : At::Row, 0);
}

void Recordset::moveLast()
{
    requireOpen();
    setCursor(v->rows.empty() ? At::Eof : At::Row, int(v->rows.size()) - 1);
}

void Recordset::moveNext()
{
    requireOpen();
    if (eof()) {
        throw Error(ErrorNumber::NoCurrentRecord, kSource,
                    QStringLiteral("The recordset is already past its last row."));
    }
    move(1);
}

void Recordset::movePrevious()
{
    requireOpen();
    if (bof()) {
        throw Error(ErrorNumber::NoCurrentRecord, kSource,
                    QStringLiteral("The recordset is already before its first row."));
    }
    move(-1);
}

void Recordset::move(int rows)
{
    requireOpen();
    const int size = int(v->rows.size());
    long long from = 0;
    switch (v->at) {
    case At::Row:
        from = v->index;
        break;
    case At::Bof:
        from = -1;
        break;
    case At::Eof:
        from = size;
        break;
    case At::Gap:
        // The gap lies between the row before it and the row after it.
        if (rows == 0) {
            currentBookmark(); // raises: the current row was deleted
        }
        from = rows > 0 ? v->index - 1 : v->index;
        break;
    }
    if ((rows > 0 && eof()) || (rows < 0 && bof())) {
        throw Error(ErrorNumber::NoCurrentRecord, kSource,
                    QStringLiteral("The recordset cannot move %1 rows from its %2.")
                        .arg(rows)
                        .arg(rows > 0 ? QStringLiteral("end") : QStringLiteral("beginning")));
    }
    const long long to = from + rows;
    if (to < 0) {
        setCursor(At::Bof, 0);
    } else if (to >= size) {
        setCursor(At::Eof, 0);
    } else {
        setCursor(At::Row, int(to));
    }
}

int Recordset::absolutePosition() const
{
    requireOpen();
    switch (v->at) {
    case At::Row:
        return v->index + 1;
    case At::Bof:
        return v->rows.empty() ? PosEOF : PosBOF;
    case At::Eof:
        return PosEOF;
    case At::Gap:
        break;
    }
    return PosUnknown;
}

void Recordset::setAbsolutePosition(int position)
{
    requireOpen();
    if (position < 1 || position > int(v->rows.size())) {
        throw invalidArgument(QStringLiteral("There is no row at position %1; the recordset has %2 rows.")
                                  .arg(position)
                                  .arg(v->rows.size()));
    }
    setCursor(At::Row, position - 1);
}

int Recordset::bookmark() const
{
    return currentBookmark();
}

void Recordset::setBookmark(int bookmark)
{
    requireOpen();
    const int index = indexOf(bookmark);
    if (index < 0) {
        throw invalidArgument(
            QStringLiteral("There is no row with bookmark %1 in the recordset.").arg(bookmark));
    }
    setCursor(At::Row, index);
}

bool Recordset::hasBookmark(int bookmark) const
{
    return d && indexOf(bookmark) >= 0;
}

int Recordset::bookmarkAt(int position) const
{
    if (!d || position < 1 || position > int(v->rows.size())) {
        return 0;
    }
    return v->rows[size_t(position - 1)];
}

int Recordset::positionOf(int bookmark) const
{
    return d ? indexOf(bookmark) + 1 : 0;
}

// Values

QVariant Recordset::value(const QString &field) const
{
    const int index = fieldOf(field);
    return d->value(currentBookmark(), index);
}

QVariant Recordset::value(int index) const
{
    requireOpen();
    checkField(index);
    return d->value(currentBookmark(), index);
}

bool Recordset::isNull(const QString &field) const
{
    return value(field).isNull();
}

void Recordset::setValue(const QString &field, const QVariant &value)
{
    setValue(fieldOf(field), value);
}

void Recordset::setValue(int index, const QVariant &value)
{
    requireOpen();
    checkField(index);
    const int bm = currentBookmark();
    d->setValue(bm, index, value);
    notifyValue(bm, index);
}

void Recordset::appendChunk(const QString &field, const QByteArray &chunk)
{
    const int index = fieldOf(field);
    const int bm = currentBookmark();
    d->appendChunk(bm, index, chunk);
    notifyValue(bm, index);
}

QVariant Recordset::valueAt(int bookmark, int index) const
{
    requireOpen();
    checkField(index);
    checkLive(bookmark);
    return d->value(bookmark, index);
}

void Recordset::setValueAt(int bookmark, int index, const QVariant &value)
{
    requireOpen();
    checkField(index);
    checkLive(bookmark);
    d->setValue(bookmark, index, value);
    notifyValue(bookmark, index);
}

QVariant Recordset::originalValue(const QString &field) const
{
    const int index = fieldOf(field);
    return d->originalValue(currentBookmark(), index);
}

// Editing

void Recordset::addNew()
{
    requireOpen();
    const int bm = d->addRow();
    for (Recordset *member : d->members()) {
        member->rowAdded(bm, member == this);
    }
}

void Recordset::addNew(const QStringList &fields, const QVariantList &values)
{
    requireOpen();
    if (fields.size() != values.size()) {
        throw invalidArgument(QStringLiteral("A new row was given %1 field names but %2 values.")
                                  .arg(fields.size())
                                  .arg(values.size()));
    }
    std::vector<int> indexes;
    for (const QString &name : fields) {
        indexes.push_back(fieldOf(name));
    }
    const int bm = d->addRow();
    try {
        for (size_t i = 0; i < indexes.size(); ++i) {
            d->setValue(bm, indexes[i], values.at(int(i)));
        }
    } catch (...) {
        d->deleteRow(bm); // a row whose values do not fit is not added at all
        throw;
    }
    for (Recordset *member : d->members()) {
        member->rowAdded(bm, member == this);
    }
}

void Recordset::deleteCurrent()
{
    const int bm = currentBookmark();
    d->deleteRow(bm);
    for (Recordset *member : d->members()) {
        member->rowDeleted(bm);
    }
}

int Recordset::rowStatus() const
{
    return d->status(currentBookmark());
}

int Recordset::rowStatusAt(int bookmark) const
{
    requireOpen();
    return d->status(bookmark);
}

bool Recordset::hasPendingChanges() const
{
    requireOpen();
    return d->hasPendingChanges();
}

void Recordset::updateBatch()
{
    requireOpen();
    const RecordsetData::WriteResult result = d->writeBatch();
    for (const auto &[bm, field] : result.readBack) {
        notifyValue(bm, field);
    }
}

void Recordset::cancelBatch()
{
    requireOpen();
    d->cancelChanges();
    for (Recordset *member : d->members()) {
        member->resetView(member->bookmarkOrZero());
    }
}

// Find, filter, sort

bool Recordset::find(const QString &criteria, int skip, SearchDirection direction, int startBookmark)
{
    requireOpen();
    if (skip < 0) {
        throw invalidArgument(QStringLiteral("Rows to skip cannot be negative (%1).").arg(skip));
    }
    const RecordsetCriteria test(criteria, false, d->fields());
    const bool forward = direction == SearchDirection::Forward;
    const long long size = static_cast<long long>(v->rows.size());
    long long first = 0;
    if (startBookmark != 0) {
        const int start = indexOf(startBookmark);
        if (start < 0) {
            throw invalidArgument(QStringLiteral("There is no row with bookmark %1 to start the search at.")
                                      .arg(startBookmark));
        }
        first = forward ? start + (long long)skip : start - (long long)skip;
    } else {
        switch (v->at) {
        case At::Row:
            first = forward ? v->index + (long long)skip : v->index - (long long)skip;
            break;
        case At::Gap:
            first = forward ? v->index + (long long)skip : v->index - 1 - (long long)skip;
            break;
        case At::Bof:
            first = forward ? std::max<long long>(0, skip - 1) : -1;
            break;
        case At::Eof:
            first = forward ? size : std::min<long long>(size - 1, size - skip);
            break;
        }
    }
    if (forward) {
        for (long long i = std::max<long long>(first, 0); i < size; ++i) {
            if (test.matches(d->row(v->rows[size_t(i)]))) {
                setCursor(At::Row, int(i));
                return true;
            }
        }
        setCursor(At::Eof, 0);
    } else {
        for (long long i = std::min(first, size - 1); i >= 0; --i) {
            if (test.matches(d->row(v->rows[size_t(i)]))) {
                setCursor(At::Row, int(i));
                return true;
            }
        }
        setCursor(At::Bof, 0);
    }
    return false;
}

void Recordset::setFilter(const QString &criteria)
{
    requireOpen();
    if (criteria.trimmed().isEmpty()) {
        v->filter.reset();
    } else {
        v->filter = RecordsetCriteria(criteria, true, d->fields()); // bad criteria keep the old filter
    }
    resetView(0);
}

QString Recordset::filter() const
{
    return v->filter ? v->filter->text() : QString();
}

void Recordset::setSort(const QString &sort)
{
    requireOpen();
    if (sort.trimmed().isEmpty()) {
        v->sort.reset();
        v->sortText.clear();
    } else {
        v->sort = RecordsetSort(sort, d->fields());
        v->sortText = sort;
    }
    resetView(bookmarkOrZero());
}

QString Recordset::sort() const
{
    return v->sortText;
}

// Helpers

void Recordset::requireOpen() const
{
    if (!d) {
        throw Error(ErrorNumber::ObjectClosed, kSource,
                    QStringLiteral("The recordset is closed; this needs an open recordset."));
    }
}

int Recordset::currentBookmark() const
{
    requireOpen();
    if (v->at != At::Row) {
        throw Error(
            ErrorNumber::NoCurrentRecord, kSource,
            v->at == At::Gap
                ? QStringLiteral("The current row has been deleted; move to another row first.")
                : QStringLiteral("There is no current row: the recordset is at its beginning or end."));
    }
    return v->rows[size_t(v->index)];
}

int Recordset::fieldOf(const QString &name) const
{
    requireOpen();
    const int index = d->fieldIndex(name);
    if (index < 0) {
        throw Error(ErrorNumber::ItemNotFound, kSource,
                    QStringLiteral("The recordset has no field named %1.").arg(name));
    }
    return index;
}

void Recordset::checkField(int index) const
{
    if (index < 0 || index >= d->fieldCount()) {
        throw Error(ErrorNumber::ItemNotFound, kSource,
                    QStringLiteral("The recordset has no field number %1 (it has %2).")
                        .arg(index)
                        .arg(d->fieldCount()));
    }
}

void Recordset::checkLive(int bookmark) const
{
    if (!d->isLive(bookmark)) {
        throw invalidArgument(
            QStringLiteral("There is no row with bookmark %1 in the recordset.").arg(bookmark));
    }
}

int Recordset::indexOf(int bookmark) const
{
    const std::vector<int> &rows = v->rows;
    if (v->ordered) {
        const auto it = std::lower_bound(rows.begin(), rows.end(), bookmark);
        return it != rows.end() && *it == bookmark ? int(it - rows.begin()) : -1;
    }
    if (v->positionsDirty) {
        v->positions.assign(size_t(d->lastBookmark()) + 1, -1);
        for (size_t i = 0; i < rows.size(); ++i) {
            v->positions[size_t(rows[i])] = int(i);
        }
        v->positionsDirty = false;
    }
    return bookmark >= 1 && size_t(bookmark) < v->positions.size() ? v->positions[size_t(bookmark)] : -1;
}

int Recordset::bookmarkOrZero() const
{
    return d && v->at == At::Row ? v->rows[size_t(v->index)] : 0;
}

void Recordset::setCursor(At at, int index)
{
    const int before = bookmarkOrZero();
    const bool moved = at != v->at || (at == At::Row && index != v->index);
    v->at = at;
    v->index = at == At::Row || at == At::Gap ? index : 0;
    if (moved || bookmarkOrZero() != before) {
        emit currentChanged(bookmarkOrZero());
    }
}

void Recordset::rebuildView()
{
    std::vector<int> &rows = v->rows;
    rows.clear();
    for (int bm = 1; bm <= d->lastBookmark(); ++bm) {
        if (d->isLive(bm) && (!v->filter || v->filter->matches(d->row(bm)))) {
            rows.push_back(bm);
        }
    }
    v->ordered = !v->sort || v->sort->isEmpty();
    if (!v->ordered) {
        const RecordsetSort &sort = *v->sort;
        std::stable_sort(rows.begin(), rows.end(),
                         [this, &sort](int a, int b) { return sort.compare(d->row(a), d->row(b)) < 0; });
    }
    v->positionsDirty = true;
}

void Recordset::resetView(int keepBookmark)
{
    rebuildView();
    const int kept = keepBookmark ? indexOf(keepBookmark) : -1;
    v->at = kept >= 0 || !v->rows.empty() ? At::Row : At::Eof;
    v->index = kept >= 0 ? kept : 0;
    emit viewReset();
    emit currentChanged(bookmarkOrZero());
}

void Recordset::rowAdded(int bookmark, bool here)
{
    // A row added elsewhere shows here when it meets this view's filter; the adding recordset
    // always shows it, at the end, as its current row.
    if (!here && v->filter && !v->filter->matches(d->row(bookmark))) {
        return;
    }
    v->rows.push_back(bookmark);
    if (!v->ordered && !v->positionsDirty) {
        v->positions.resize(size_t(bookmark) + 1, -1);
        v->positions[size_t(bookmark)] = int(v->rows.size()) - 1;
    }
    emit rowInserted(int(v->rows.size()));
    if (here) {
        setCursor(At::Row, int(v->rows.size()) - 1);
    }
}

void Recordset::rowDeleted(int bookmark)
{
    const int pos = indexOf(bookmark);
    if (pos < 0) {
        return;
    }
    v->rows.erase(v->rows.begin() + pos);
    v->positionsDirty = true;
    bool leftRow = false;
    if (v->at == At::Row) {
        if (v->index == pos) {
            v->at = At::Gap; // the row after the deleted one is now at pos
            leftRow = true;
        } else if (v->index > pos) {
            --v->index;
        }
    } else if (v->at == At::Gap && v->index > pos) {
        --v->index;
    }
    emit rowRemoved(pos + 1);
    if (leftRow) {
        emit currentChanged(0);
    }
}

void Recordset::notifyValue(int bookmark, int index)
{
    for (Recordset *member : d->members()) {
        emit member->valueChanged(bookmark, index);
    }
}
