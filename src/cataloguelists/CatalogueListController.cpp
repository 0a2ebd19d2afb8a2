#include "CatalogueListController.h"

#include "CatalogueListExchange.h"
#include "CatalogueListPrints.h"
#include "CatalogueListRefresh.h"
#include "CatalogueListWindow.h"
#include "catalogues/GoodsHooks.h"
#include "catalogues/frmNPLNhapKhau.h"
#include "catalogues/frmSPXuatKhau.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/core/CodeListCache.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "frmChangeStatusCT.h"
#include "frmQuaTrinhKBDM.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/SqlDialect.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <optional>

namespace {

// Catalogue rows linked or unlinked per statement.
constexpr int kChunk = 500;

QString enterprise()
{
    return Global::state().Key_MADNCurr.trimmed();
}

QString office()
{
    return Global::state().MaHQ.trimmed();
}

bool directModel()
{
    return Global::state().gsKDTMode == QLatin1String("Mode1");
}

/// The texts of one kind that only its window shows (TCVN3).
struct KindTexts
{
    QString captionPrefix;
    QString deleteQuestion;
    const char *takeOver;
    const char *clone;
};

const KindTexts &textsOf(CatalogueList list)
{
    static const KindTexts texts[] = {
        {QStringLiteral("Khai b¸o NPL:"),
         QStringLiteral("B¹n cã ch¾c ch¾n muèn xo¸ lÇn khai b¸o NPL nµy kh«ng ?"), "NplSelectedPro()",
         "GetOrsNPLKBClone()"},
        {QStringLiteral("Khai b¸o SP:"),
         QStringLiteral("B¹n cã ch¾c ch¾n muèn xo¸ lÇn khai b¸o SP nµy kh«ng ?"), "SPSelectedPro()",
         "GetoRsSPKBClone()"},
        {QString(), QStringLiteral("B¹n cã ch¾c ch¾n muèn xo¸ lÇn khai b¸o ®Þnh møc nµy kh«ng ?"),
         "SPSelectedPro()", "GetOrsSPDMKBClone()"},
    };
    return texts[int(list)];
}

QString placeholders(qsizetype count)
{
    return QStringList(count, QStringLiteral("?")).join(QLatin1Char(','));
}

} // namespace

CatalogueListController::CatalogueListController(CatalogueList list)
    : FormController(CatalogueListKind::of(list).className)
    , m_kind(CatalogueListKind::of(list))
{}

CatalogueListController::~CatalogueListController() = default;

QWidget *CatalogueListController::window() const
{
    return listWindow();
}

// --- Opening, loading, changes --------------------------------------------------------------

void CatalogueListController::open(qint32 newKey, bool alone)
{
    CatalogueListWindow *w = listWindow();
    if (w->isLoaded() && m_initialised && newKey != key()) {
        // The window shows one list at a time: the one on screen is saved or dropped first.
        if (!StandardMessages::confirmClose(m_changed, [this] { return SaveForm(); })) {
            SetMouseDefault();
            w->showForm();
            return;
        }
        m_initialised = false;
        m_changed = false;
    }
    key() = newKey;
    IsAlone = alone;
    if (w->isLoaded() && m_kind.hasUnits && !IsAlone) {
        setOpenerButtons(false);
    }
    w->showForm();
    if (w->isLoaded()) {
        InitForm();
    }
    SetMouseDefault();
}

void CatalogueListController::LoadForm()
{
    guarded(location("Sub", "LoadForm()"), [&] {
        prepareWindow(listWindow());
        if (m_kind.hasUnits && !IsAlone) {
            setOpenerButtons(false);
        }
        m_initialised = false;
        m_changed = false;
    });
}

void CatalogueListController::InitForm()
{
    initOnce([this] {
        const auto filled = qScopeGuard([this] { m_filling = false; });
        CatalogueListWindow *w = listWindow();
        if (m_kind.hasUnits) {
            VnText::setWindowTitle(w, textsOf(m_kind.list).captionPrefix + office() + QLatin1Char('-')
                                          + Global::state().TenHQ.trimmed());
        } else {
            setOpenerButtons(false);
        }
        load();
        m_changed = false;
    });
}

void CatalogueListController::load()
{
    CatalogueListWindow *w = listWindow();
    m_filling = true;
    w->grid()->setRecordset(nullptr);
    m_items.reset();
    if (m_kind.hasUnits) {
        // Read with the list, not while the grid draws: a failure is told by the loading.
        CodeLists::rows(CodeLists::List::Units, gConn());
    }
    Connection &c = gConn();
    const QString columns = m_kind.itemColumns.join(QStringLiteral(", "));
    if (key() != 0) {
        m_sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + m_kind.itemTable
                + QStringLiteral(" WHERE MA_DV = ? AND Ma_HQ = ? AND ") + m_kind.linkColumn
                + QStringLiteral(" = ? ORDER BY ") + m_kind.itemKeyColumn;
        m_items = Recordset::open(c, m_sql, {enterprise(), office(), key()});
        m_sql = QStringLiteral("SELECT * FROM ") + m_kind.table + QStringLiteral(" WHERE ") + m_kind.keyColumn
                + QStringLiteral(" = ?");
        m_listRow = Recordset::open(c, m_sql, {key()});
        if (m_listRow->eof()) {
            throw Error(ErrorNumber::InvalidArgument, m_kind.className,
                        QStringLiteral("List %1 of table %2 no longer exists.").arg(key()).arg(m_kind.table));
        }
        w->txtNgayKhaiBao()->setValue(m_listRow->value(QStringLiteral("NgayKB")));
        // An empty column shows as an empty box, not as 0.
        const auto text = [this](const char *field) {
            const QVariant value = m_listRow->value(QString::fromLatin1(field));
            return value.isNull() ? QString() : value.toString();
        };
        VnText::setText(w->txtGhiChu(), text("GhiChu"));
        VnText::setText(w->txtSoTN(), text("SoTN"));
        w->txtNgayTN()->setValue(m_listRow->value(QStringLiteral("NgayTN")));
        const QVariant state = m_listRow->value(QStringLiteral("TrangThai"));
        bool number = false;
        const int read = state.toInt(&number);
        if (state.isNull() || !number) {
            throw Error(ErrorNumber::InvalidArgument, m_kind.className,
                        QStringLiteral("List %1 of table %2 has no state.").arg(key()).arg(m_kind.table));
        }
        iTrangThai = qint16(read);
        sKDTWaiting = m_listRow->value(QStringLiteral("KDT_WAITING")).toString();
        SetTTKhaiBao();
    } else {
        if (m_kind.hasUnits) {
            m_sql
                = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + m_kind.itemTable
                  + QStringLiteral(" WHERE MA_DV = ? AND Ma_HQ = ? AND (TrangThai = 0 OR TrangThai IS NULL) "
                                   "AND (")
                  + m_kind.linkColumn + QStringLiteral(" IS NULL OR ") + m_kind.linkColumn
                  + QStringLiteral(" = 0) ORDER BY ") + m_kind.itemKeyColumn;
            m_items = Recordset::open(c, m_sql, {enterprise(), office()});
        } else {
            m_sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + m_kind.itemTable
                    + QStringLiteral(" WHERE 1 = 0");
            m_items = Recordset::open(c, m_sql);
        }
        m_sql = QStringLiteral("SELECT * FROM ") + m_kind.table + QStringLiteral(" WHERE 1 = 0");
        m_listRow = Recordset::open(c, m_sql);
        m_listRow->addNew({QStringLiteral("MA_DV"), QStringLiteral("MA_HQ")}, {enterprise(), office()});
        w->txtNgayKhaiBao()->setDate(QDate::currentDate());
        w->txtGhiChu()->clear();
        w->txtSoTN()->clear();
        w->txtNgayTN()->setValue(QVariant());
        iTrangThai = 0;
        sKDTWaiting = QStringLiteral("No");
        if (m_kind.hasUnits) {
            showDisplay(ListDisplay::EnteringNew);
        } else {
            SetTTKhaiBao();
        }
    }
    // The items are the window's own working list: the links are written by the save.
    m_items->setWorkingList();
    w->grid()->setRecordset(m_items);
    m_filling = false;
}

void CatalogueListController::DataChanged()
{
    if (m_filling) {
        return;
    }
    guarded(location("Sub", "DataChanged()"), [&] {
        showDisplay(key() != 0 ? ListDisplay::Modifying : ListDisplay::EnteringNew);
        m_changed = true;
    });
}

QVariant CatalogueListController::UbcFetch(int bookmark, int column)
{
    try {
        if (!m_items || bookmark <= 0 || !m_items->hasBookmark(bookmark)) {
            return {};
        }
        if (column == 0) {
            return bookmark;
        }
        if (m_kind.hasUnits && column == 3) {
            const QString unit
                = m_items->valueAt(bookmark, m_items->fieldIndex(QStringLiteral("Ma_DVT"))).toString();
            // The grid asks for the unit cells each time it draws them: the names come from the
            // code list read once per connection.
            const std::optional<QString> name = CodeLists::nameOf(CodeLists::List::Units, unit);
            return name ? QVariant(*name) : QVariant();
        }
        return {};
    } catch (...) {
        ReportCurrentError(location("Sub", "UbcFetch"));
        return {};
    }
}

// --- Closing --------------------------------------------------------------------------------

void CatalogueListController::CloseForm()
{
    guarded(location("Function", "CloseForm()"), [&] { listWindow()->close(); });
}

bool CatalogueListController::mayClose()
{
    if (!m_initialised) {
        return true;
    }
    return StandardMessages::confirmClose(m_changed, [this] { return SaveForm(); });
}

void CatalogueListController::closed()
{
    m_changed = false;
    m_initialised = false;
    if (!(m_kind.hasUnits && IsAlone)) {
        setOpenerButtons(true);
    }
}

void CatalogueListController::setOpenerButtons(bool enabled)
{
    if (m_kind.list == CatalogueList::Norms) {
        if (frmQuaTrinhKBDM *h = Forms::existing<frmQuaTrinhKBDM>(); h && h->isLoaded()) {
            h->cmdKhaiBaoMoi()->setEnabled(enabled);
            h->cmdXemChiTiet()->setEnabled(enabled);
        }
        return;
    }
    const bool raw = m_kind.list == CatalogueList::RawMaterials;
    GoodsCatalogueWindow *w = raw ? static_cast<GoodsCatalogueWindow *>(Forms::existing<frmNPLNhapKhau>())
                                  : static_cast<GoodsCatalogueWindow *>(Forms::existing<frmSPXuatKhau>());
    if (w && w->isLoaded()) {
        const bool hooked = bool(GoodsHooks::of(raw).openDeclarationList);
        w->newListButton()->setEnabled(enabled && hooked);
        w->listDetailButton()->setEnabled(enabled && hooked);
    }
}

// --- Displays -------------------------------------------------------------------------------

void CatalogueListController::showCommands(const ListCommands &commands)
{
    m_shown = commands;
    listWindow()->showCommands(commands);
}

void CatalogueListController::showDisplay(ListDisplay display)
{
    showCommands(CatalogueListRules::commandsOf(display));
}

void CatalogueListController::SetTTKhaiBao()
{
    showCommands(
        CatalogueListRules::stateCommands(m_shown, iTrangThai, sKDTWaiting, Global::state().EditMode));
}

void CatalogueListController::applyState(int state, const QString &waiting, bool remember)
{
    if (remember) {
        iTrangThai = qint16(state);
        sKDTWaiting = waiting;
    }
    showCommands(CatalogueListRules::stateCommands(m_shown, state, waiting, Global::state().EditMode));
}

void CatalogueListController::showReceipt(const QString &receiptNumber, const QDate &receiptDate)
{
    CatalogueListWindow *w = listWindow();
    VnText::setText(w->txtSoTN(), receiptNumber);
    w->txtNgayTN()->setDate(receiptDate);
}

void CatalogueListController::reloadListRow()
{
    guarded(location("Sub", "reloadListRow()"), [&] {
        m_sql = QStringLiteral("SELECT * FROM ") + m_kind.table + QStringLiteral(" WHERE ") + m_kind.keyColumn
                + QStringLiteral(" = ?");
        m_listRow = Recordset::open(gConn(), m_sql, {key()});
    });
}

RecordsetPtr CatalogueListController::itemsClone()
{
    try {
        // No list on screen has no items to hand out.
        return m_items ? m_items->clone() : nullptr;
    } catch (...) {
        ReportCurrentError(location("Function", textsOf(m_kind.list).clone));
        return nullptr;
    }
}

// --- Save, delete, check --------------------------------------------------------------------

bool CatalogueListController::ValidForm()
{
    CatalogueListWindow *w = listWindow();
    if (!w->txtNgayKhaiBao()->isEmpty()) {
        return true;
    }
    StandardMessages::notice(QStringLiteral("B¹n ph¶i nhËp ®óng khu«n d¹ng ngµy th¸ng"));
    w->txtNgayKhaiBao()->setFocus();
    return false;
}

bool CatalogueListController::SaveForm()
{
    try {
        if (!ValidForm()) {
            return false;
        }
        SetMouseWait();
        key() = writeList();
        reloadListRow();
        m_changed = false;
        refreshLists();
        SetTTKhaiBao();
        SetMouseDefault();
        StandardMessages::notice(QStringLiteral("§· ghi xong"));
        return true;
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("Sub", "SaveForm()"));
        return false;
    }
}

qint32 CatalogueListController::writeList()
{
    CatalogueListWindow *w = listWindow();
    const QString operation = QStringLiteral("Saving list %1").arg(m_kind.table);
    Connection &c = gConn();
    // The queries outlive the guard: a failed save is rolled back before they are freed.
    std::optional<QSqlQuery> inserted;
    std::optional<QSqlQuery> read;
    // The list row and its links are written together or not at all.
    Transaction transaction(c);
    if (!transaction.isActive()) {
        throw c.lastError(operation);
    }
    qint32 listKey = key();
    const QDate date = w->txtNgayKhaiBao()->date();
    const QString note = VnText::text(w->txtGhiChu());
    if (listKey == 0) {
        const bool pending = m_listRow && !m_listRow->eof() && !m_listRow->bof();
        const QString rowEnterprise
            = pending ? m_listRow->value(QStringLiteral("MA_DV")).toString() : enterprise();
        const QString rowOffice = pending ? m_listRow->value(QStringLiteral("MA_HQ")).toString() : office();
        m_sql = QStringLiteral("INSERT INTO ") + m_kind.table
                + QStringLiteral(" (MA_DV, MA_HQ, NgayKB, GhiChu) VALUES (?, ?, ?, ?)")
                + c.dialect().returningClause(m_kind.keyColumn);
        inserted = c.select(m_sql, {rowEnterprise, rowOffice, date, note});
        if (!inserted || !inserted->next()) {
            throw c.lastError(operation);
        }
        listKey = inserted->value(0).toInt();
        inserted->finish();
    } else {
        m_sql = QStringLiteral("UPDATE ") + m_kind.table
                + QStringLiteral(" SET NgayKB = ?, GhiChu = ? WHERE ") + m_kind.keyColumn
                + QStringLiteral(" = ?");
        int affected = 0;
        if (!c.execute(m_sql, {date, note, listKey}, &affected)) {
            throw c.lastError(operation);
        }
        if (affected == 0) {
            throw Error(
                ErrorNumber::InvalidArgument, m_kind.className,
                QStringLiteral("List %1 of table %2 no longer exists.").arg(listKey).arg(m_kind.table));
        }
    }

    QSet<QString> codes;
    const RecordsetPtr walk = m_items ? m_items->clone() : nullptr;
    if (walk) {
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            codes.insert(walk->value(m_kind.codeColumn).toString());
        }
    }
    m_sql = QStringLiteral("SELECT ") + m_kind.itemKeyColumn + QStringLiteral(", ") + m_kind.codeColumn
            + QStringLiteral(", ") + m_kind.linkColumn + QStringLiteral(" FROM ") + m_kind.itemTable
            + QStringLiteral(" WHERE MA_DV = ? AND MA_HQ = ?");
    read = c.select(m_sql, {enterprise(), office()});
    if (!read) {
        throw c.lastError(operation);
    }
    QList<CatalogueListRules::LinkRow> rows;
    while (read->next()) {
        rows.append({read->value(0).toInt(), read->value(1).toString(), read->value(2)});
    }
    read->finish();
    const CatalogueListRules::LinkChanges changes = CatalogueListRules::linkChanges(rows, codes, listKey);
    const auto write = [&](const QList<qint32> &keys, const QVariant &link) {
        for (qsizetype start = 0; start < keys.size(); start += kChunk) {
            const QList<qint32> part = keys.mid(start, kChunk);
            QVariantList params{link};
            for (const qint32 k : part) {
                params << k;
            }
            m_sql = QStringLiteral("UPDATE ") + m_kind.itemTable + QStringLiteral(" SET ") + m_kind.linkColumn
                    + QStringLiteral(" = ? WHERE ") + m_kind.itemKeyColumn + QStringLiteral(" IN (")
                    + placeholders(part.size()) + QLatin1Char(')');
            if (!c.execute(m_sql, params)) {
                throw c.lastError(operation);
            }
        }
    };
    write(changes.link, listKey);
    write(changes.unlink, QVariant(QMetaType::fromType<int>()));
    if (!transaction.commit()) {
        throw c.lastError(operation);
    }
    return listKey;
}

void CatalogueListController::refreshLists()
{
    if (m_kind.list == CatalogueList::Norms) {
        listWindow()->grid()->refresh();
        CatalogueListRefresh::historyChanged();
        return;
    }
    CatalogueListRefresh::catalogueListsChanged(m_kind.list);
}

void CatalogueListController::DeleteForm()
{
    try {
        if (key() == 0) {
            return;
        }
        const QString text = textsOf(m_kind.list).deleteQuestion + QLatin1Char('\r')
                             + QStringLiteral("Chän [Yes] ®Ó xo¸") + QLatin1Char('\r')
                             + QStringLiteral("Chän [No] nÕu kh«ng xo¸.");
        if (Dialogs::messageBox(text, MsgStyle::YesNo, StandardMessages::noticeTitle()) != MsgResult::Yes) {
            return;
        }
        const QString operation = QStringLiteral("Deleting list %1").arg(m_kind.table);
        Connection &c = gConn();
        {
            // The links go with the list or neither does.
            Transaction transaction(c);
            if (!transaction.isActive()) {
                throw c.lastError(operation);
            }
            m_sql = QStringLiteral("UPDATE ") + m_kind.itemTable + QStringLiteral(" SET ") + m_kind.linkColumn
                    + QStringLiteral(" = NULL WHERE ") + m_kind.linkColumn + QStringLiteral(" = ?");
            if (!c.execute(m_sql, {key()})) {
                throw c.lastError(operation);
            }
            m_sql = QStringLiteral("DELETE FROM ") + m_kind.table + QStringLiteral(" WHERE ")
                    + m_kind.keyColumn + QStringLiteral(" = ?");
            if (!c.execute(m_sql, {key()})) {
                throw c.lastError(operation);
            }
            if (!transaction.commit()) {
                throw c.lastError(operation);
            }
        }
        key() = 0;
        m_initialised = false;
        m_changed = false;
        InitForm();
        if (m_kind.list == CatalogueList::Norms) {
            CatalogueListRefresh::historyChanged();
        } else {
            CatalogueListRefresh::catalogueListsChanged(m_kind.list);
        }
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("Sub", "DeleteForm()"));
    }
}

void CatalogueListController::DeleteOne()
{
    const char *member = m_kind.list == CatalogueList::RawMaterials ? "DeleteOneNPL()" : "DeleteOneSP()";
    guarded(location("Sub", member), [&] {
        if (!listWindow()->grid()->allowUpdate() || !hasCurrentRow(m_items)) {
            return;
        }
        m_items->deleteCurrent();
        DataChanged();
        m_items->moveNext();
        if (m_items->eof() && m_items->recordCount() > 0) {
            m_items->moveLast();
        }
    });
}

bool CatalogueListController::isValidKhaiBao()
{
    return CatalogueListExchange::isValidKhaiBao(*this);
}

// --- Choosing -------------------------------------------------------------------------------

void CatalogueListController::choose()
{
    const char *member = m_kind.list == CatalogueList::RawMaterials ? "ChonNPL()" : "ChonSP()";
    guarded(location("Sub", member), [&] {
        SetMouseWait();
        if (!CatalogueListLinks::openPicker(m_kind.list, key())) {
            SetMouseDefault();
        }
    });
}

void CatalogueListController::selectedPro()
{
    try {
        const RecordsetPtr chosen = CatalogueListLinks::pickerChosen(m_kind.list);
        if (!chosen || !m_items) {
            throw Error(ErrorNumber::ObjectClosed, m_kind.className, QStringLiteral("The list is not open."));
        }
        const bool changed = CatalogueListRules::takeOver(*m_items, *chosen, m_kind.copiedColumns);
        // The raw-material list counts every confirmation as a change, the others only a real one.
        if (changed || m_kind.list == CatalogueList::RawMaterials) {
            DataChanged();
        }
        listWindow()->grid()->refresh();
    } catch (...) {
        listWindow()->grid()->refresh();
        ReportCurrentError(location("Sub", textsOf(m_kind.list).takeOver));
    }
}

// --- Manual state ---------------------------------------------------------------------------

void CatalogueListController::ChangeTrangThai()
{
    guarded(location("Sub", "ChangeTrangThai()"), [&] {
        if (key() == 0) {
            StandardMessages::notice(QStringLiteral("Ch\u00ada ghi th«ng tin"));
            return;
        }
        if (m_changed) {
            StandardMessages::notice(
                QStringLiteral("D÷ liÖu ®· thay ®æi, h·y ghi tr\u00adíc khi ®æi tr¹ng th¸i"));
            return;
        }
        frmChangeStatusCT *dialog = Forms::instance<frmChangeStatusCT>();
        dialog->Key_CT = m_kind.table;
        dialog->Key_TrangThai = iTrangThai;
        dialog->showModal();
    });
}

bool CatalogueListController::UpdateTrangThai(qint16 tt)
{
    try {
        if (key() == 0) {
            return false;
        }
        const QString operation = QStringLiteral("Changing the state of list %1").arg(m_kind.table);
        Connection &c = gConn();
        {
            // The list and its catalogue rows keep one state.
            Transaction transaction(c);
            if (!transaction.isActive()) {
                throw c.lastError(operation);
            }
            m_sql = QStringLiteral("UPDATE ") + m_kind.table + QStringLiteral(" SET TrangThai = ? WHERE ")
                    + m_kind.keyColumn + QStringLiteral(" = ?");
            if (!c.execute(m_sql, {tt, key()})) {
                throw c.lastError(operation);
            }
            m_sql = QStringLiteral("UPDATE ") + m_kind.itemTable + QStringLiteral(" SET ")
                    + m_kind.itemStateColumn + QStringLiteral(" = ? WHERE ") + m_kind.linkColumn
                    + QStringLiteral(" = ?");
            if (!c.execute(m_sql, {tt, key()})) {
                throw c.lastError(operation);
            }
            if (!transaction.commit()) {
                throw c.lastError(operation);
            }
        }
        iTrangThai = tt;
        reloadListRow();
        if (m_kind.list == CatalogueList::Norms) {
            CatalogueListRefresh::listsChanged(m_kind.list, true);
            SetTTKhaiBao();
        } else {
            SetTTKhaiBao();
            CatalogueListRefresh::listsChanged(m_kind.list, true);
        }
        SetMouseDefault();
        return true;
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("Sub", "UpdateTrangThai()"));
        return false;
    }
}

// --- Forwards to the messages and the prints ------------------------------------------------

void CatalogueListController::KDT_DangKy()
{
    CatalogueListExchange::KDT_DangKy(*this);
}

void CatalogueListController::DangKy()
{
    CatalogueListExchange::DangKy(*this);
}

bool CatalogueListController::CheckHuyKB()
{
    return CatalogueListExchange::CheckHuyKB(*this);
}

void CatalogueListController::Huy()
{
    CatalogueListExchange::Huy(*this);
}

void CatalogueListController::KDT_HuyKB()
{
    CatalogueListExchange::KDT_HuyKB(*this);
}

void CatalogueListController::XNKB()
{
    CatalogueListExchange::XNKB(*this);
}

void CatalogueListController::KDT_XNKB()
{
    CatalogueListExchange::KDT_XNKB(*this);
}

void CatalogueListController::KDT_LayPhanHoi_TuHQ()
{
    CatalogueListExchange::KDT_LayPhanHoi_TuHQ(*this);
}

bool CatalogueListController::KDT_XULY_KQ_PHANHOI(const XmlDocument *DOM_KQ)
{
    return CatalogueListExchange::KDT_XULY_KQ_PHANHOI(*this, DOM_KQ);
}

void CatalogueListController::XuLy_KQ_DangKy(const XmlDocument &reply)
{
    CatalogueListExchange::XuLy_KQ_DangKy(*this, reply);
}

void CatalogueListController::KDT_XuLy_KQ_DangKy(const XmlDocument &reply)
{
    CatalogueListExchange::KDT_XuLy_KQ_DangKy(*this, reply);
}

void CatalogueListController::XuLy_KQ_Huy(const XmlDocument &reply)
{
    CatalogueListExchange::XuLy_KQ_Huy(*this, reply);
}

void CatalogueListController::KDT_XuLy_KQ_Huy(const XmlDocument &reply)
{
    CatalogueListExchange::KDT_XuLy_KQ_Huy(*this, reply);
}

void CatalogueListController::XuLy_KQ_XNKB(const XmlDocument &reply)
{
    CatalogueListExchange::XuLy_KQ_XNKB(*this, reply);
}

void CatalogueListController::KDT_XuLy_KQ_XNKB(const XmlDocument &reply)
{
    CatalogueListExchange::KDT_XuLy_KQ_XNKB(*this, reply);
}

void CatalogueListController::InPTN()
{
    CatalogueListPrints::InPTN(*this);
}

void CatalogueListController::InBC()
{
    CatalogueListPrints::InBC(*this);
}

void CatalogueListController::SPXuatKhauIN()
{
    CatalogueListPrints::SPXuatKhauIN(*this);
}

void CatalogueListController::InExcelMauDN()
{
    CatalogueListPrints::InExcelMauDN(*this);
}

void CatalogueListController::KhaiBaoByExcel()
{
    CatalogueListPrints::KhaiBaoByExcel(*this);
}

void CatalogueListController::declare()
{
    if (directModel()) {
        DangKy();
    } else {
        KDT_DangKy();
    }
}

void CatalogueListController::cancelDeclaration()
{
    if (directModel()) {
        Huy();
    } else {
        KDT_HuyKB();
    }
}

void CatalogueListController::askResult()
{
    if (directModel()) {
        XNKB();
    } else {
        KDT_LayPhanHoi_TuHQ();
    }
}
