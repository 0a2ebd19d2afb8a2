#include "DeclarationPicker.h"

#include "DeclarationPickerWindow.h"
#include "common/ErrorReport.h"
#include "common/TablePro.h"
#include "common/core/ProgramConnections.h"
#include "database/procedures/DeclarationProcedures.h"
#include "platform/core/Rounding.h"
#include "platform/data/Connection.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <limits>

namespace {

const QString keyField = QStringLiteral("_DToKhaiMDID");

// Owner keys per statement: far below what either database takes in one IN list.
constexpr int kKeysPerRead = 500;

// The lists are in-memory: read from a derived table, they have no base table whose columns
// would limit the rows appended to them, and nothing could be written back.
QString inMemory(const QString &sql)
{
    return QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") L");
}

void requireOpen(const RecordsetPtr &rs, const QString &source)
{
    if (!rs || !rs->isOpen()) {
        throw Error(ErrorNumber::ObjectClosed, source, QStringLiteral("The list is not open"));
    }
}

} // namespace

QString DeclarationPickerKind::numberSuffix() const
{
    return numberField.endsWith(QLatin1Char('X'), Qt::CaseInsensitive) ? QStringLiteral("X") : QString();
}

bool declarationNumber(const QString &text, qint32 *number)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return false;
    }
    const double whole = Rounding::round(value, 0, Rounding::Mode::HalfToEven);
    if (whole < double(std::numeric_limits<qint32>::min())
        || whole > double(std::numeric_limits<qint32>::max())) {
        return false;
    }
    *number = qint32(whole);
    return true;
}

DeclarationPicker::DeclarationPicker(const DeclarationPickerKind &kind)
    : TwoListPicker(kind.className)
    , m_kind(kind)
{}

QWidget *DeclarationPicker::window() const
{
    return pickerWindow();
}

RecordsetPtr DeclarationPicker::openNotChosen(const QDate &from, const QDate &to)
{
    QString sql = m_kind.notChosenSql;
    QVariantList params = m_kind.notChosenParams ? m_kind.notChosenParams(Key_LanThanhLyID) : QVariantList();
    if (!m_kind.dateField.isEmpty()) {
        // Whole days: from the start of the first to the end of the last.
        if (from.isValid()) {
            sql += QStringLiteral(" AND ") + m_kind.dateField + QStringLiteral(" >= ?");
            params << from;
        }
        if (to.isValid()) {
            sql += QStringLiteral(" AND ") + m_kind.dateField + QStringLiteral(" < ?");
            params << to.addDays(1);
        }
    }
    m_sql = inMemory(sql) + m_kind.notChosenOrder;
    return OpenRs(m_sql, params);
}

void DeclarationPicker::LoadData()
{
    guarded(location("Sub", "LoadData()"), [&] {
        m_initialised = false;
        DeclarationPickerWindow *w = pickerWindow();
        w->notChosenGrid()->setRecordset(nullptr);
        w->chosenGrid()->setRecordset(nullptr);
        if (m_kind.refreshesKeyCopy
            && !DeclarationProcedures::refreshKeyCopies(gConn())) {
            throw gConn().lastError(QStringLiteral("Bringing the declarations' key copies up to date"));
        }
        // The dates already in the boxes are not applied at load.
        const RecordsetPtr notChosen = openNotChosen({}, {});
        m_sql = inMemory(m_kind.chosenSql);
        const RecordsetPtr chosen = OpenRs(m_sql);
        setLists(notChosen, chosen);
        requireOpen(notChosen, m_kind.className);
        requireOpen(chosen, m_kind.className);
        const RecordsetPtr ownerRows = ScheduleLinks::ownerClone(m_kind.list);
        if (!m_kind.ownerRowsSql.isEmpty()) {
            readOwnerDeclarations(ownerRows);
            dropChosenFromNotChosen();
        } else {
            preloadFromOwner(ownerRows, keyField, true);
        }
        notChosen->moveFirst();
        chosen->moveFirst();
        w->notChosenGrid()->setRecordset(notChosen);
        w->chosenGrid()->setRecordset(chosen);
    });
}

void DeclarationPicker::readOwnerDeclarations(const RecordsetPtr &ownerRows)
{
    if (!ownerRows || !ownerRows->isOpen() || ownerRows->recordCount() == 0) {
        return;
    }
    QList<qint32> keys;
    for (ownerRows->moveFirst(); !ownerRows->eof(); ownerRows->moveNext()) {
        const QVariant key = ownerRows->value(keyField);
        if (!key.isNull()) {
            keys << key.toInt();
        }
    }
    // One read per slice of keys, not one per declaration; the rows come in the owner's order.
    QList<RecordsetPtr> slices;
    for (qsizetype start = 0; start < keys.size(); start += kKeysPerRead) {
        const QList<qint32> slice = keys.mid(start, kKeysPerRead);
        QVariantList params;
        QStringList marks;
        for (const qint32 key : slice) {
            params << key;
            marks << QStringLiteral("?");
        }
        m_sql
            = m_kind.ownerRowsSql + QStringLiteral(" IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        const RecordsetPtr rows = OpenRs(m_sql, params);
        requireOpen(rows, m_kind.className);
        slices << rows;
    }
    struct Where
    {
        RecordsetPtr rows;
        int bookmark;
    };
    QHash<qint32, Where> found;
    for (const RecordsetPtr &rows : std::as_const(slices)) {
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            found.insert(rows->value(keyField).toInt(), Where{rows, rows->bookmark()});
        }
    }
    const RecordsetPtr chosen = chosenList();
    QStringList fields;
    for (int i = 0; i < chosen->fieldCount(); ++i) {
        fields << chosen->fieldName(i);
    }
    QSet<qint32> added;
    for (const qint32 key : std::as_const(keys)) {
        const auto it = found.constFind(key);
        if (it == found.constEnd() || added.contains(key)) {
            continue;
        }
        added.insert(key);
        Recordset &rows = *it->rows;
        rows.setBookmark(it->bookmark);
        QVariantList values;
        for (const QString &field : std::as_const(fields)) {
            values << rows.value(field);
        }
        chosen->addNew(fields, values);
    }
}

void DeclarationPicker::dropChosenFromNotChosen()
{
    const RecordsetPtr notChosen = notChosenList();
    const RecordsetPtr chosen = chosenList();
    if (notChosen->recordCount() == 0 || chosen->recordCount() == 0) {
        return;
    }
    QSet<qint32> keys;
    const RecordsetPtr walk = chosen->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        keys.insert(walk->value(keyField).toInt());
    }
    // One pass over the list rather than a search from the top for every chosen row.
    notChosen->moveFirst();
    while (!notChosen->eof()) {
        if (keys.contains(notChosen->value(keyField).toInt())) {
            notChosen->deleteCurrent();
        }
        notChosen->moveNext();
    }
}

void DeclarationPicker::dropCurrent()
{
    guarded(location("Sub", "AddOneTKRemove()"), [&] {
        const RecordsetPtr source = notChosenList();
        requireOpen(source, m_kind.className);
        if (source->recordCount() == 0 || source->eof() || source->bof()) {
            return;
        }
        source->deleteCurrent();
        source->moveNext();
        if (source->eof() && source->recordCount() > 0) {
            source->moveLast();
        }
    });
}

void DeclarationPicker::loadByDate()
{
    guarded(location("Sub", "LoadDataByDate()"), [&] {
        DeclarationPickerWindow *w = pickerWindow();
        w->notChosenGrid()->setRecordset(nullptr);
        const QDate from = w->fromDateBox() ? w->fromDateBox()->date() : QDate();
        const QDate to = w->toDateBox() ? w->toDateBox()->date() : QDate();
        const RecordsetPtr notChosen = openNotChosen(from, to);
        setNotChosen(notChosen);
        requireOpen(notChosen, m_kind.className);
        requireOpen(chosenList(), m_kind.className);
        dropChosenFromNotChosen();
        notChosen->moveFirst();
        w->notChosenGrid()->setRecordset(notChosen);
    });
}

void DeclarationPicker::handBack()
{
    // A list that never opened hands nothing back: the owner would read it as an empty choice.
    requireOpen(chosenList(), m_kind.className);
    ScheduleLinks::ownerTake(m_kind.list);
}

void DeclarationPicker::findNumber(Side side, qint32 number, const char *member)
{
    guarded(location("Sub", member), [&] {
        const RecordsetPtr rows = side == Side::NotChosen ? notChosenList() : chosenList();
        requireOpen(rows, m_kind.className);
        if (rows->recordCount() == 0) {
            return;
        }
        const int remembered = hasCurrentRow(rows) ? rows->bookmark() : 0;
        rows->moveFirst();
        if (rows->find(m_kind.numberField + QStringLiteral("=") + QString::number(number))) {
            return;
        }
        StandardMessages::notice(QStringLiteral("Kh«ng t×m thÊy tê khai sè:") + QString::number(number));
        if (remembered > 0 && rows->hasBookmark(remembered)) {
            rows->setBookmark(remembered);
        } else {
            rows->moveFirst();
        }
    });
}

void DeclarationPicker::FindTKChuaChon(const QString &code, const QString &name)
{
    guarded(location("Sub", "FindTKChuaChon()"), [&] {
        const int column
            = findInList(Side::NotChosen, code, name,
                         {m_kind.numberField, QStringLiteral("Ten_VT"),
                          QStringLiteral("Kh«ng t×m thÊy TK cã m· :"), QStringLiteral("Kh«ng t×m thÊy TK:")});
        if (column >= 0) {
            pickerWindow()->grdTKChuaChon()->setCurrentColumn(column);
            pickerWindow()->grdTKChuaChon()->setFocus();
        }
    });
}

void DeclarationPicker::FindTKCHon(const QString &code, const QString &name)
{
    guarded(location("Sub", "FindTKCHon()"), [&] {
        const int column
            = findInList(Side::Chosen, code, name,
                         {m_kind.numberField, QStringLiteral("Ten_VT"),
                          QStringLiteral("Kh«ng t×m thÊy TK cã m· :"), QStringLiteral("Kh«ng t×m thÊy TK:")});
        if (column >= 0) {
            pickerWindow()->grdTKDaChon()->setCurrentColumn(column);
            pickerWindow()->grdTKDaChon()->setFocus();
        }
    });
}
