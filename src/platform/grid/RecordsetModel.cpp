#include "RecordsetModel.h"

#include "DisplayFormat.h"
#include "platform/core/ValueTypes.h"
#include "platform/widgets/VnText.h"

#include <QFont>
#include <QLocale>
#include <QtDebug>
#include <cmath>

namespace {

bool isDateType(int id)
{
    return id == QMetaType::QDate || id == QMetaType::QDateTime;
}

bool isEmptyValue(const QVariant &v)
{
    return v.isNull() || !v.isValid() || (v.metaType().id() == QMetaType::QString && v.toString().isEmpty());
}

Error refused(const QString &description)
{
    return Error(RecordsetModel::ValueRefused, QStringLiteral("RecordsetModel"), description);
}

// The shortest text that reads back as the same number, so an editor confirmed unchanged
// changes nothing.
QString editText(double value)
{
    if (value == 0.0) {
        return QStringLiteral("0");
    }
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', QLocale::FloatingPointShortest);
}

// Characters named by their code: the message is TCVN3, in which they have no byte.
QString codesOf(const QString &characters)
{
    QStringList codes;
    for (const char32_t code : characters.toUcs4()) {
        codes.append(QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper());
    }
    return codes.join(QLatin1Char(' '));
}

} // namespace

RecordsetModel::RecordsetModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

RecordsetModel::~RecordsetModel() = default;

bool RecordsetModel::sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull()) {
        return a.isNull() == b.isNull();
    }
    const auto na = DisplayFormat::toNumber(a);
    const auto nb = DisplayFormat::toNumber(b);
    if (na && nb) {
        return *na == *nb;
    }
    return a.toString() == b.toString();
}

void RecordsetModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    m_autoColumns = columns.isEmpty();
    rebuildFields();
    endResetModel();
}

QList<GridColumn> RecordsetModel::columns() const
{
    return m_columns;
}

const GridColumn &RecordsetModel::column(int index) const
{
    static const GridColumn none;
    return index >= 0 && index < m_columns.size() ? m_columns.at(index) : none;
}

void RecordsetModel::setColumn(int index, const GridColumn &column)
{
    if (index < 0 || index >= m_columns.size()) {
        return;
    }
    m_columns[index] = column;
    m_autoColumns = false;
    rebuildFields();
    emit headerDataChanged(Qt::Horizontal, index, index);
    if (rowCount() > 0) {
        emit dataChanged(this->index(0, index), this->index(rowCount() - 1, index));
    }
}

void RecordsetModel::setRecordset(RecordsetPtr recordset)
{
    beginResetModel();
    if (m_recordset) {
        disconnect(m_recordset.get(), nullptr, this, nullptr);
    }
    m_recordset = std::move(recordset);
    if (m_recordset) {
        connect(m_recordset.get(), &Recordset::viewReset, this, &RecordsetModel::resetRows);
        connect(m_recordset.get(), &Recordset::rowInserted, this, &RecordsetModel::onRowInserted);
        connect(m_recordset.get(), &Recordset::rowRemoved, this, &RecordsetModel::onRowRemoved);
        connect(m_recordset.get(), &Recordset::valueChanged, this, &RecordsetModel::onValueChanged);
    }
    rebuildFields();
    endResetModel();
}

void RecordsetModel::setFetchCallback(FetchCallback callback)
{
    m_fetch = std::move(callback);
    refresh();
}

void RecordsetModel::setRowStyleCallback(RowStyleCallback callback)
{
    m_rowStyle = std::move(callback);
    refresh();
}

void RecordsetModel::setAllowUpdate(bool allow)
{
    m_allowUpdate = allow;
}

void RecordsetModel::setAllowAddNew(bool allow)
{
    if (allow == m_allowAddNew) {
        return;
    }
    if (!isOpen()) {
        m_allowAddNew = allow;
        return;
    }
    if (allow) {
        beginInsertRows({}, m_rows, m_rows);
        m_allowAddNew = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, m_rows, m_rows);
        m_allowAddNew = false;
        endRemoveRows();
    }
}

bool RecordsetModel::isOpen() const
{
    return m_recordset && m_recordset->isOpen();
}

int RecordsetModel::bookmarkAt(int row) const
{
    if (row < 0 || row >= m_rows || !isOpen()) {
        return 0;
    }
    try {
        return m_recordset->bookmarkAt(row + 1);
    } catch (const Error &e) {
        qWarning() << "grid: no bookmark for row" << row << e.description();
        return 0;
    }
}

int RecordsetModel::rowOf(int bookmark) const
{
    if (bookmark <= 0 || !isOpen()) {
        return -1;
    }
    try {
        const int row = m_recordset->positionOf(bookmark) - 1;
        return row < m_rows ? row : -1;
    } catch (const Error &) {
        return -1;
    }
}

bool RecordsetModel::isNewRowLine(int row) const
{
    return m_allowAddNew && isOpen() && row == m_rows;
}

int RecordsetModel::fieldOf(int column) const
{
    return column >= 0 && column < m_fields.size() ? m_fields.at(column) : -1;
}

QVariant RecordsetModel::valueAt(int bookmark, int column) const
{
    if (bookmark <= 0) {
        return {};
    }
    if (!m_columns.at(column).isBound()) {
        return m_fetch ? m_fetch(bookmark, column) : QVariant();
    }
    const int field = fieldOf(column);
    return field < 0 ? QVariant() : m_recordset->valueAt(bookmark, field);
}

QVariant RecordsetModel::rawValue(int row, int column) const
{
    if (column < 0 || column >= m_columns.size()) {
        return {};
    }
    try {
        return valueAt(bookmarkAt(row), column);
    } catch (const Error &e) {
        qWarning() << "grid: cannot read row" << row << "column" << column << e.description();
        return {};
    }
}

QString RecordsetModel::displayText(int row, int column) const
{
    return data(index(row, column), Qt::DisplayRole).toString();
}

QString RecordsetModel::itemText(const GridColumn &column, const GridValueItem &item)
{
    if (item.text.isEmpty()) {
        return item.value.toString();
    }
    try {
        return column.unicode ? item.text : VnText::toScreen(item.text);
    } catch (const Error &e) {
        qWarning() << "grid: cannot show value item" << e.description();
        return item.text;
    }
}

QString RecordsetModel::shownText(int column, const QVariant &raw) const
{
    const GridColumn &c = m_columns.at(column);
    if (raw.isNull() || !raw.isValid()) {
        return {};
    }
    if (c.editor == GridColumn::Editor::ValueList && c.translate) {
        for (const GridValueItem &item : c.valueItems) {
            if (sameValue(item.value, raw)) {
                return c.unicode ? item.text : VnText::toScreen(item.text);
            }
        }
    }
    const QVariant shown = toShown(column, raw);
    const QString text = DisplayFormat::format(shown, c.format);
    return shown.metaType().id() == QMetaType::QString && !c.unicode ? VnText::toScreen(text) : text;
}

// Text that a date column holds (the database may hand dates over as text) becomes a date.
QVariant RecordsetModel::toShown(int column, const QVariant &raw) const
{
    if (raw.metaType().id() != QMetaType::QString) {
        return raw;
    }
    const GridColumn &c = m_columns.at(column);
    const int field = fieldOf(column);
    const bool dateColumn = c.editor == GridColumn::Editor::Date || DisplayFormat::isDateFormat(c.format)
                            || (field >= 0 && isDateType(m_recordset->fieldType(field).id()));
    if (dateColumn) {
        if (const auto dt = DisplayFormat::toDateTime(raw)) {
            return *dt;
        }
    }
    return raw;
}

RowStyle RecordsetModel::rowStyle(int row) const
{
    RowStyle style;
    if (m_rowStyle && row < m_rows) {
        m_rowStyle(bookmarkAt(row), row + 1, style);
    }
    return style;
}

QVariant RecordsetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= m_columns.size()) {
        return {};
    }
    const int row = index.row();
    const int col = index.column();
    const GridColumn &c = m_columns.at(col);
    const bool checkBox = c.editor == GridColumn::Editor::CheckBox;
    try {
        switch (role) {
        case Qt::DisplayRole:
            return checkBox ? QVariant() : QVariant(shownText(col, valueAt(bookmarkAt(row), col)));
        case Qt::EditRole: {
            if (checkBox) {
                return {};
            }
            const QVariant shown = toShown(col, valueAt(bookmarkAt(row), col));
            if (shown.isNull() || !shown.isValid()) {
                return QString();
            }
            if (isDateType(shown.metaType().id())) {
                const QDateTime dt = *DisplayFormat::toDateTime(shown);
                return DisplayFormat::isDateFormat(c.format) ? DisplayFormat::formatDateTime(dt, c.format)
                                                             : DisplayFormat::generalDate(dt);
            }
            if (ValueTypes::isNumber(shown.metaType().id())) {
                return ValueTypes::isInteger(shown.metaType().id()) ? shown.toString()
                                                                    : editText(shown.toDouble());
            }
            if (shown.metaType().id() == QMetaType::QString) {
                return c.unicode ? shown.toString() : VnText::toScreen(shown.toString());
            }
            return shown.toString();
        }
        case RawValueRole:
            return valueAt(bookmarkAt(row), col);
        case BookmarkRole:
            return bookmarkAt(row);
        case Qt::CheckStateRole: {
            if (!checkBox || isNewRowLine(row)) {
                return {};
            }
            const QVariant v = valueAt(bookmarkAt(row), col);
            const bool ticked = !isEmptyValue(v) && !sameValue(v, c.falseValue);
            return ticked ? Qt::Checked : Qt::Unchecked;
        }
        case Qt::TextAlignmentRole: {
            if (c.alignment) {
                return int(c.alignment | Qt::AlignVCenter);
            }
            if (checkBox) {
                return int(Qt::AlignCenter);
            }
            const int field = fieldOf(col);
            const bool number = DisplayFormat::isNumberFormat(c.format)
                                || (field >= 0 && ValueTypes::isNumber(m_recordset->fieldType(field).id())
                                    && c.editor != GridColumn::Editor::ValueList);
            return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        case Qt::BackgroundRole: {
            const RowStyle s = rowStyle(row);
            return s.background.isValid() ? QVariant(s.background) : QVariant();
        }
        case Qt::ForegroundRole: {
            const RowStyle s = rowStyle(row);
            return s.foreground.isValid() ? QVariant(s.foreground) : QVariant();
        }
        case Qt::FontRole: {
            if (!rowStyle(row).bold) {
                return {};
            }
            QFont font;
            font.setBold(true);
            return font;
        }
        default:
            return {};
        }
    } catch (const Error &e) {
        qWarning() << "grid: cannot show row" << row << "column" << col << e.description();
        return {};
    }
}

std::optional<QVariant> RecordsetModel::valueFromText(int column, const QString &text, Error *error) const
{
    if (column < 0 || column >= m_columns.size()) {
        return std::nullopt;
    }
    const GridColumn &c = m_columns.at(column);
    const int field = fieldOf(column);
    const int type = field >= 0 && isOpen() ? m_recordset->fieldType(field).id() : QMetaType::UnknownType;
    const QString trimmed = text.trimmed();
    auto fail = [error](const QString &description) -> std::optional<QVariant> {
        if (error) {
            *error = refused(description);
        }
        return std::nullopt;
    };

    if (c.editor == GridColumn::Editor::ValueList) {
        // Typed into the list: an exact value, letter case aside, then an exact shown text; the
        // nearest entry is never taken ("CN" is no prefix of "CABO VERDE").
        if (trimmed.isEmpty()) {
            return QVariant();
        }
        for (const GridValueItem &item : c.valueItems) {
            if (item.value.toString().trimmed().compare(trimmed, Qt::CaseInsensitive) == 0) {
                return item.value;
            }
        }
        for (const GridValueItem &item : c.valueItems) {
            if (itemText(c, item).compare(trimmed, Qt::CaseInsensitive) == 0) {
                return item.value;
            }
        }
        if (!c.valueListOpen) {
            return fail(c.valueRefusal.isEmpty() ? QStringLiteral("Gi¸ trÞ nµy kh«ng cã trong danh môc")
                                                 : c.valueRefusal);
        }
    }
    if (c.editor == GridColumn::Editor::Date || isDateType(type) || DisplayFormat::isDateFormat(c.format)) {
        if (trimmed.isEmpty()) {
            return QVariant();
        }
        const auto dt = DisplayFormat::toDateTime(trimmed);
        if (!dt || dt->date().year() < 1900 || dt->date().year() > 3000) {
            return fail(QStringLiteral("Ngµy kh«ng hîp lÖ (dd/mm/yyyy)"));
        }
        return type == QMetaType::QDate ? QVariant(dt->date()) : QVariant(*dt);
    }
    if (type == QMetaType::Bool) {
        if (trimmed.isEmpty()) {
            return QVariant();
        }
        const QString t = trimmed.toLower();
        if (t == QLatin1String("true") || t == QLatin1String("-1") || t == QLatin1String("1")) {
            return true;
        }
        if (t == QLatin1String("false") || t == QLatin1String("0")) {
            return false;
        }
        return fail(QStringLiteral("Ph¶i nhËp sè vµo cét nµy"));
    }
    if (ValueTypes::isNumber(type) || DisplayFormat::isNumberFormat(c.format)) {
        if (trimmed.isEmpty()) {
            return QVariant();
        }
        bool ok = false;
        double number = QLocale().toDouble(trimmed, &ok);
        if (!ok) {
            number = QLocale::c().toDouble(trimmed, &ok);
        }
        if (!ok || !std::isfinite(number)) {
            return fail(QStringLiteral("Ph¶i nhËp sè vµo cét nµy"));
        }
        if (ValueTypes::isInteger(type)) {
            if (number != std::trunc(number) || std::abs(number) > 9.2e18) {
                return fail(QStringLiteral("Ph¶i nhËp sè nguyªn vµo cét nµy"));
            }
            return QVariant(qlonglong(number));
        }
        return QVariant(number);
    }
    try {
        // Kept as typed, such a character would be stored as the Vietnamese letter its byte is.
        const QString unheld = c.unicode ? QString() : VnText::unheld(text);
        if (!unheld.isEmpty()) {
            return fail(
                QStringLiteral("Cã ký tù kh«ng dïng ®\u00adîc trong b¶ng m· TCVN3: %1").arg(codesOf(unheld)));
        }
        const QString stored = c.unicode ? text : VnText::fromScreen(text);
        const int limit = maxLength(column);
        if (limit > 0 && stored.size() > limit) {
            return fail(QStringLiteral("ChØ ®\u00adîc nhËp tèi ®a %1 ký tù vµo cét nµy").arg(limit));
        }
        return QVariant(stored);
    } catch (const Error &e) {
        if (error) {
            *error = e;
        }
        return std::nullopt;
    }
}

int RecordsetModel::maxLength(int column) const
{
    const int field = fieldOf(column);
    if (field < 0 || !isOpen() || m_recordset->fieldType(field).id() != QMetaType::QString) {
        return 0;
    }
    const GridColumn &c = m_columns.at(column);
    // An open list keeps what is typed: that must fit too.
    const bool typed = c.editor == GridColumn::Editor::Text
                       || (c.editor == GridColumn::Editor::ValueList && c.valueListOpen);
    if (!typed || DisplayFormat::isDateFormat(c.format) || DisplayFormat::isNumberFormat(c.format)) {
        return 0;
    }
    return m_recordset->fieldSize(field);
}

bool RecordsetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= m_columns.size()) {
        return false;
    }
    const int row = index.row();
    const int col = index.column();
    const GridColumn &c = m_columns.at(col);
    const Qt::ItemFlags f = flags(index);
    if (role == Qt::CheckStateRole) {
        if (!(f & Qt::ItemIsUserCheckable)) {
            return false;
        }
        const bool ticked = value.toInt() == Qt::Checked;
        return store(row, col, ticked ? c.trueValue : c.falseValue);
    }
    if (!(f & Qt::ItemIsEditable)) {
        return false;
    }
    if (role == RawValueRole) {
        return store(row, col, value);
    }
    if (role != Qt::EditRole) {
        return false;
    }
    if (value.metaType().id() != QMetaType::QString) {
        return store(row, col, value);
    }
    // An editor confirmed as it was opened is no edit: reading its text back could round a
    // number, drop a time or turn a byte into another.
    if (!isNewRowLine(row) && value.toString() == data(index, Qt::EditRole).toString()) {
        return true;
    }
    Error error(0, {}, {});
    const auto stored = valueFromText(col, value.toString(), &error);
    if (!stored) {
        emit dataError(row, col, error);
        return false;
    }
    return store(row, col, *stored);
}

bool RecordsetModel::store(int row, int column, const QVariant &value)
{
    const int field = fieldOf(column);
    if (field < 0 || !isOpen()) {
        return false;
    }
    try {
        int bookmark = 0;
        if (isNewRowLine(row)) {
            // nothing typed on the new-row line adds nothing
            if (isEmptyValue(value)) {
                return false;
            }
            m_recordset->addNew();
            bookmark = m_recordset->bookmark();
            emit rowAdded(bookmark);
        } else {
            bookmark = bookmarkAt(row);
            const QVariant old = m_recordset->valueAt(bookmark, field);
            // leaving a cell unchanged is no edit
            if ((isEmptyValue(old) && isEmptyValue(value))
                || (old.metaType() == value.metaType() && old == value)) {
                return true;
            }
        }
        m_recordset->setValueAt(bookmark, field, value);
        emit edited(bookmark, column);
        return true;
    } catch (const Error &e) {
        emit dataError(row, column, e);
        return false;
    }
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (orientation == Qt::Vertical) {
        if (isNewRowLine(section)) {
            return QStringLiteral("*");
        }
        const int bookmark = bookmarkAt(section);
        return bookmark > 0 ? QVariant(bookmark) : QVariant();
    }
    if (section < 0 || section >= m_columns.size()) {
        return {};
    }
    const GridColumn &c = m_columns.at(section);
    try {
        return c.unicode ? c.caption : VnText::toScreen(c.caption);
    } catch (const Error &e) {
        qWarning() << "grid: cannot show caption" << e.description();
        return c.caption;
    }
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.column() >= m_columns.size()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn &c = m_columns.at(index.column());
    const bool newLine = isNewRowLine(index.row());
    const int field = fieldOf(index.column());
    bool editable = isOpen() && c.isBound() && field >= 0 && !c.readOnly && !c.locked
                    && (newLine ? m_allowAddNew : m_allowUpdate);
    try {
        editable = editable && m_recordset->isUpdatable(field);
    } catch (const Error &e) {
        qWarning() << "grid: cannot tell whether a field can be changed" << e.description();
        editable = false;
    }
    if (editable) {
        f |= c.editor == GridColumn::Editor::CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    }
    return f;
}

int RecordsetModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid()) {
        return 0;
    }
    return m_rows + (m_allowAddNew && isOpen() ? 1 : 0);
}

int RecordsetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

void RecordsetModel::refresh()
{
    if (rowCount() > 0 && columnCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    if (rowCount() > 0) {
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }
}

void RecordsetModel::rebuildFields()
{
    m_fields.clear();
    m_rows = 0;
    if (!isOpen()) {
        return;
    }
    try {
        if (m_autoColumns) {
            QList<GridColumn> columns;
            for (int i = 0; i < m_recordset->fieldCount(); ++i) {
                columns.append(
                    GridColumn{.caption = m_recordset->fieldName(i), .dataField = m_recordset->fieldName(i)});
            }
            m_columns = columns;
        }
        for (const GridColumn &c : std::as_const(m_columns)) {
            const int field = c.isBound() ? m_recordset->fieldIndex(c.dataField) : -1;
            if (c.isBound() && field < 0) {
                qWarning() << "grid: the recordset has no field" << c.dataField;
            }
            m_fields.append(field);
        }
        m_rows = m_recordset->recordCount();
    } catch (const Error &e) {
        qWarning() << "grid: cannot read the recordset" << e.description();
        m_rows = 0;
    }
}

void RecordsetModel::resetRows()
{
    beginResetModel();
    rebuildFields();
    endResetModel();
}

void RecordsetModel::onRowInserted(int position)
{
    if (position < 1 || position > m_rows + 1) {
        resetRows();
        return;
    }
    beginInsertRows({}, position - 1, position - 1);
    ++m_rows;
    endInsertRows();
}

void RecordsetModel::onRowRemoved(int position)
{
    if (position < 1 || position > m_rows) {
        resetRows();
        return;
    }
    beginRemoveRows({}, position - 1, position - 1);
    --m_rows;
    endRemoveRows();
}

void RecordsetModel::onValueChanged(int bookmark, int field)
{
    Q_UNUSED(field)
    // the whole row: unbound columns and the row's style may follow from any value
    const int row = rowOf(bookmark);
    if (row >= 0 && !m_columns.isEmpty()) {
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    }
}
