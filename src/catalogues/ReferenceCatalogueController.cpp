#include "ReferenceCatalogueController.h"
#include "common/CodeLists.h"
#include "common/ExchangeGuards.h"
#include "common/core/CommonHooks.h"
#include "constants.h"
#include "platform/forms/StandardMessages.h"

#include "CatalogueLayout.h"
#include "ReferenceCataloguePrint.h"
#include "ReferenceCatalogueWindow.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/STRPro.h"
#include "common/TablePro.h"
#include "common/core/ProgramConnections.h"
#include "platform/core/Error.h"
#include "platform/data/LockWait.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QHash>
#include <QLineEdit>

namespace {

QHash<QString, ReferenceCatalogueController::ChoiceReceiver> &receivers()
{
    static QHash<QString, ReferenceCatalogueController::ChoiceReceiver> table;
    return table;
}

QString receiverKey(const QString &windowName, const QString &key)
{
    return windowName + QLatin1Char('/') + key;
}

Error noList()
{
    return Error(ErrorNumber::ObjectClosed, QStringLiteral("PARV_SX"),
                 QStringLiteral("The catalogue list could not be read; close the window and open it again."));
}

} // namespace

ReferenceCatalogueController::ReferenceCatalogueController(const ReferenceCatalogue &catalogue,
                                                           WindowAccess window)
    : FormController(catalogue.className)
    , m_catalogue(catalogue)
    , m_window(std::move(window))
{}

ReferenceCatalogueController::~ReferenceCatalogueController() = default;

ReferenceCatalogueWindow *ReferenceCatalogueController::window() const
{
    return m_window();
}

void ReferenceCatalogueController::bind()
{
    window()->grid()->setRecordset(m_rs);
}

void ReferenceCatalogueController::InitForm()
{
    initOnce([this] {
        m_sql = m_catalogue.loadQuery;
        // The list it replaces goes with whatever it held unsaved: the window was opened anew.
        m_rs = OpenRs(m_sql);
        bind();
    });
}

void ReferenceCatalogueController::LoadForm()
{
    prepareWindow(window());
    CatalogueLayout::centreOwnWindow(window());
    guarded(location("Sub", "LoadForm()"),
            [&] { window()->resetControls(m_catalogue.choiceKey(Key_SelectDM) != nullptr); });
}

bool ReferenceCatalogueController::Save()
{
    // A lock another workstation holds past the time-out is told with who holds it.
    const LockWatch watch(gConn());
    const bool saved = saveBatch(
        window()->grid(), m_rs, [this] { return IsValidate(); }, CatalogueText::saved);
    if (saved) {
        // The drop-downs opened from now on list the rows as saved.
        CodeLists::refresh(m_catalogue.table);
    }
    return saved;
}

void ReferenceCatalogueController::UbcFetch(const QVariant &bookmark, int column, QVariant &value)
{
    guarded(location("Sub", "UbcFetch"), [&] { numberRow(m_rs, bookmark, column, value); });
}

bool ReferenceCatalogueController::CloseForm()
{
    return confirmCloseEditing(window()->grid(), [this] { return Save(); });
}

void ReferenceCatalogueController::DataAddNew()
{
    guarded(location("Function", "DataAddNew()"), [&] {
        if (!hasCurrentRow(m_rs)) {
            return;
        }
        for (const ReferenceDefault &value : m_catalogue.newRowValues) {
            m_rs->setValue(value.field, value.value);
        }
    });
}

void ReferenceCatalogueController::AddNew()
{
    m_changed = true;
    guarded(location("Sub", "AddNew()"), [&] {
        if (!m_rs) {
            throw noList();
        }
        DataGrid *grid = window()->grid();
        if (!grid->commitPendingEdit()) {
            return;
        }
        m_rs->addNew();
        DataAddNew();
        grid->setCurrentColumn(1);
        grid->setFocus();
    });
}

void ReferenceCatalogueController::Delete()
{
    m_changed = true;
    guarded(location("Sub", "Delete()"), [&] {
        if (!m_rs) {
            throw noList();
        }
        window()->grid()->commitPendingEdit();
        if (hasCurrentRow(m_rs)) {
            m_rs->deleteCurrent();
            m_rs->moveNext();
        }
        // Past the last row the last remaining row becomes current.
        if (m_rs->recordCount() > 0 && m_rs->eof()) {
            m_rs->moveLast();
        }
    });
}

bool ReferenceCatalogueController::isEmptyValue(const QVariant &value) const
{
    return value.isNull() || value.toString().isEmpty();
}

QString ReferenceCatalogueController::codeKey(const QVariant &code) const
{
    // Blanks around a code do not make another code, nor does the case of a plain letter; an
    // apostrophe does. TCVN3 letters keep their case: folding them would turn one letter into another.
    QString key = trimBlanks(code.toString());
    for (QChar &ch : key) {
        if (ch.unicode() < 128) {
            ch = ch.toLower();
        }
    }
    return key;
}

void ReferenceCatalogueController::refuse(int bookmark, int column, const QString &message)
{
    SetMouseDefault();
    StandardMessages::notice(message);
    DataGrid *grid = window()->grid();
    grid->setCurrentColumn(column);
    m_rs->setBookmark(bookmark);
    grid->setFocus();
}

void ReferenceCatalogueController::reportDuplicate(int bookmark, const QString &code, bool earlierRow)
{
    const QString start = earlierRow && !m_catalogue.duplicateEarlierStart.isEmpty()
                              ? m_catalogue.duplicateEarlierStart
                              : m_catalogue.duplicateStart;
    refuse(bookmark, 1, start + code + QStringLiteral(" \u00ae\u00b7 c\u00e3"));
}

bool ReferenceCatalogueController::IsUnique(int bookmark, const QString &code)
{
    try {
        if (!m_rs) {
            throw noList();
        }
        if (m_rs->recordCount() == 0) {
            return false;
        }
        const QString key = codeKey(code);
        // A clone, so the user's current row stays where it is while the list is searched.
        RecordsetPtr rows = m_rs->clone();
        const int keyIndex = rows->fieldIndex(m_catalogue.keyColumn);
        bool passedGiven = false;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            if (rows->bookmark() == bookmark) {
                passedGiven = true;
                continue;
            }
            const QVariant other = rows->value(keyIndex);
            if (!isEmptyValue(other) && codeKey(other) == key) {
                reportDuplicate(bookmark, code, !passedGiven);
                return false;
            }
        }
        return true;
    } catch (...) {
        ReportCurrentError(location("Function", "IsUnique()"));
        return false;
    }
}

bool ReferenceCatalogueController::IsValidate()
{
    try {
        if (!m_rs) {
            throw noList();
        }
        // A list without rows refuses nothing: deleting every row can be saved.
        if (m_rs->recordCount() == 0) {
            return true;
        }
        RecordsetPtr rows = m_rs->clone();
        const int keyIndex = rows->fieldIndex(m_catalogue.keyColumn);
        const int nameIndex
            = m_catalogue.nameColumn.isEmpty() ? -1 : rows->fieldIndex(m_catalogue.nameColumn);
        // Every code counted once up front, so the walk stays linear however long the list.
        QHash<QString, int> codes;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            const QVariant code = rows->value(keyIndex);
            if (!isEmptyValue(code)) {
                ++codes[codeKey(code)];
            }
        }
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            const int bookmark = rows->bookmark();
            const QVariant code = rows->value(keyIndex);
            if (isEmptyValue(code)) {
                refuse(bookmark, 1, m_catalogue.codeMessage);
                return false;
            }
            // The first row of a pair is the one reported.
            if (codes.value(codeKey(code)) > 1) {
                reportDuplicate(bookmark, code.toString(), false);
                return false;
            }
            if (nameIndex >= 0 && isEmptyValue(rows->value(nameIndex))) {
                refuse(bookmark, 2, m_catalogue.nameMessage);
                return false;
            }
            for (const ReferenceRequired &required : m_catalogue.required) {
                if (isEmptyValue(rows->value(required.field))) {
                    refuse(bookmark, required.gridColumn, required.message);
                    return false;
                }
            }
            for (const ReferenceDefault &fallback : m_catalogue.defaults) {
                if (trimBlanks(rows->value(fallback.field).toString()).isEmpty()) {
                    rows->setValue(fallback.field, fallback.value);
                }
            }
        }
        return true;
    } catch (...) {
        ReportCurrentError(location("Function", "IsValidate()"));
        return false;
    }
}

void ReferenceCatalogueController::search(bool codeAnywhere, bool withName)
{
    // Pending edits are not dropped unasked: the standard question comes first.
    if (!CloseForm()) {
        return;
    }
    ReferenceCatalogueWindow *form = window();
    const QString code = VnText::text(form->txtMa());
    QString sql = QStringLiteral("SELECT * FROM ") + m_catalogue.table + QStringLiteral(" WHERE ");
    QVariantList params;
    if (withName) {
        sql += m_catalogue.nameColumn + QStringLiteral(" LIKE ? AND ");
        params << QString(QLatin1Char('%') + VnText::text(form->txtTen()) + QLatin1Char('%'));
    }
    sql += m_catalogue.keyColumn + QStringLiteral(" LIKE ?");
    params << QString((codeAnywhere ? QStringLiteral("%") : QString()) + code + QLatin1Char('%'));
    m_sql = sql;
    m_rs = OpenRs(m_sql, params);
    bind();
}

void ReferenceCatalogueController::Find()
{
    guarded(location("Sub", "Find()"),
            [&] { search(false, m_catalogue.finder == ReferenceFinder::CodeAndName); });
}

void ReferenceCatalogueController::FindAll()
{
    guarded(location("Sub", "FindAll()"), [&] { search(true, true); });
}

void ReferenceCatalogueController::FindTen()
{
    guarded(location("Sub", "FindTen()"), [&] { search(false, true); });
}

void ReferenceCatalogueController::chkCheckAllClick()
{
    SetMouseWait();
    try {
        ReferenceCatalogueWindow *form = window();
        if (!m_rs || !form->chkHienThiAll()) {
            throw noList();
        }
        DataGrid *grid = form->grid();
        grid->commitPendingEdit();
        QString field;
        for (const ReferenceColumn &column : m_catalogue.columns) {
            if (column.shownFlag) {
                field = column.field;
            }
        }
        const qint16 wanted = form->chkHienThiAll()->isChecked() ? -1 : 0;
        // The grid lets go of the list while every row changes, and shows it again at the end.
        grid->setRecordset(nullptr);
        RecordsetPtr rows = m_rs->clone();
        const int index = rows->fieldIndex(field);
        int walked = 0;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            ++walked;
            const QVariant value = rows->value(index);
            if (value.isNull() || value.toInt() != wanted) {
                rows->setValue(index, QVariant::fromValue(wanted));
            }
        }
        bind();
        if (walked > 0) {
            m_changed = true;
        }
        SetMouseDefault();
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("Sub", "chkCheckAllClick()"));
    }
}

void ReferenceCatalogueController::InAsEXCEL()
{
    if (!m_rs || m_rs->recordCount() <= 0) {
        StandardMessages::notice(
            QStringLiteral("B\u00b9n kh\u00abng th\u00d3 in khi kh\u00abng c\u00e3 d\u00f7 li\u00d6u!!!"));
        return;
    }
    ReferenceCataloguePrint::print(m_catalogue, *window()->grid(), location("Sub", "InAsEXCEL()"));
}

void ReferenceCatalogueController::SelectDanhMuc()
{
    guarded(location("Function", "SelectDanhMuc()"), [&] {
        if (!CloseForm()) {
            return;
        }
        const QString key = Key_SelectDM;
        // Each hand-over ends the choice: a later opening from the menu is a plain editor again.
        Key_SelectDM.clear();
        const ReferenceChoiceKey *choice = m_catalogue.choiceKey(key);
        if (choice && hasCurrentRow(m_rs)) {
            // Both values are read before anything is written, so a row without them writes nothing.
            const QVariant code = m_rs->value(m_catalogue.keyColumn);
            const QVariant name
                = choice->withName ? m_rs->value(m_catalogue.nameColumn) : QVariant(QString());
            if (code.isNull() || name.isNull()) {
                Key_SelectDM = key;
                throw Error(ErrorNumber::InvalidArgument, QStringLiteral("PARV_SX"),
                            QStringLiteral("The chosen row has no code or no name."));
            }
            const ChoiceReceiver receiver = receivers().value(receiverKey(m_catalogue.windowName, key));
            if (receiver) {
                receiver(code.toString(), name.toString());
            }
        }
        window()->close();
    });
}

void ReferenceCatalogueController::importOnline()
{
    guarded(location("Sub", "importOnline()"), [&] {
        if (!hasOnlineUpdate()) {
            return;
        }
        importDanhMucOnlineText(m_catalogue.onlineTable, m_catalogue.onlineKey, [this] {
            m_initialised = false;
            InitForm();
        });
    });
}

void ReferenceCatalogueController::setChoiceReceiver(const QString &windowName, const QString &key,
                                                     ChoiceReceiver receiver)
{
    receivers().insert(receiverKey(windowName, key), std::move(receiver));
}

bool ReferenceCatalogueController::hasOnlineUpdate()
{
    return bool(CommonHooks::importCatalogue());
}
