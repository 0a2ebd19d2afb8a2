#include "GoodsCatalogueController.h"

#include "constants.h"
#include "platform/forms/StandardMessages.h"

#include "CodeCounts.h"
#include "GoodsCatalogueWindow.h"
#include "GoodsHooks.h"
#include "GoodsWorkbook.h"
#include "common/CodeLists.h"
#include "common/Convert2Unicode.h"
#include "common/ErrorReport.h"
#include "common/GetDetailByKeyPro.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "platform/core/Error.h"
#include "platform/data/LockWait.h"
#include "platform/data/RowsAsRead.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/grid/DataGrid.h"
#include "platform/text/Tcvn3.h"

#include "common/core/constants.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

namespace {

constexpr int codeColumn = 1;
constexpr int nameColumn = 2;
constexpr int unitColumn = 3;
constexpr int hsColumn = 4;
constexpr int maxHsDigits = 8;

void refuseHsCode()
{
    Dialogs::messageBox(QStringLiteral("M\u00b7 HS kh\u00abng \u00ae\u00ad\u00eec qu\u00b8 8 s\u00e8!"),
                        MsgStyle::OkOnly + MsgStyle::Exclamation, CommonText::notice);
}

QString enterprise()
{
    return Global::state().Key_MADNCurr.trimmed();
}

QString office()
{
    return Global::state().MaHQ;
}

bool isOpenWithRows(const RecordsetPtr &rs)
{
    return rs && rs->isOpen() && rs->recordCount() > 0;
}

// An HS code is at most eight digits; empty is allowed.
bool acceptableHs(const QVariant &value)
{
    const QString text = value.isNull() ? QString() : value.toString().trimmed();
    if (text.size() > maxHsDigits) {
        return false;
    }
    for (const QChar c : text) {
        if (!c.isDigit()) {
            return false;
        }
    }
    return true;
}

// State texts of the lookup grid.
QString stateText(const QVariant &state)
{
    if (state.isNull()) {
        return {};
    }
    switch (state.toInt()) {
    case 0:
        return QStringLiteral("Ch­a khai b¸o");
    case 1:
        return QStringLiteral("§· khai b¸o");
    case 2:
        return QStringLiteral("§· duyÖt");
    default:
        return {};
    }
}

} // namespace

GoodsCatalogueController::GoodsCatalogueController(const GoodsCatalogue &catalogue)
    : FormController(catalogue.className)
    , m_catalogue(catalogue)
{}

GoodsCatalogueController::~GoodsCatalogueController() = default;

// --- Window frame ---------------------------------------------------------------------------

void GoodsCatalogueController::LoadForm()
{
    guarded(location("Sub", "LoadForm()"), [&] {
        prepareWindow(window());
        window()->tabs()->setCurrentIndex(0);
        m_codeEdited = false;
        m_initialised = false;
        m_changed = false;
        if (m_catalogue.rawMaterials) {
            loadMaterialChoices();
        }
        m_loadedState = -1;
    });
}

void GoodsCatalogueController::InitForm()
{
    initOnce([this] {
        fillFilters();
        showCustomsOffice();
        window()->itemGrid()->setFocus();
    });
}

bool GoodsCatalogueController::queryClose()
{
    try {
        const bool itemsChanged = m_changed;
        const bool shown = shownPending();
        return StandardMessages::confirmClose(
            itemsChanged || shown, [&] { return (!itemsChanged || save()) && (!shown || saveShown()); });
    } catch (...) {
        ReportCurrentError(location("Function", "CloseForm()"));
        return false;
    }
}

void GoodsCatalogueController::unloaded()
{
    m_changed = false;
    m_codeEdited = false;
    m_initialised = false;
}

void GoodsCatalogueController::CloseForm()
{
    guarded(location("Function", "CloseForm()"), [&] { window()->close(); });
}

void GoodsCatalogueController::refreshItems()
{
    if (!m_items) {
        throw Error(ErrorNumber::ObjectClosed, m_catalogue.className,
                    QStringLiteral("The catalogue is not open."));
    }
    m_items->requery();
    m_changed = false;
    m_codeEdited = false;
}

void GoodsCatalogueController::refreshDeclarationLists()
{
    if (!m_declLists) {
        throw Error(ErrorNumber::ObjectClosed, m_catalogue.className,
                    QStringLiteral("The catalogue is not open."));
    }
    m_declLists->requery();
}

void GoodsCatalogueController::history()
{
    const char *member = m_catalogue.rawMaterials ? "TheoDoiNhap()" : "TheoDoiXuat()";
    guarded(location("Sub", member), [&] {
        const auto &open = GoodsHooks::of(m_catalogue.rawMaterials).openHistory;
        if (!open || !isOpenWithRows(m_items)) {
            return;
        }
        open(m_items->value(m_catalogue.codeField).toString(),
             m_items->value(m_catalogue.nameField).toString());
    });
}

void GoodsCatalogueController::UbcFetch(const QVariant &bookmark, int column, QVariant &value)
{
    guarded(location("Sub", "UbcFetch"), [&] { numberRow(m_items, bookmark, column, value); });
}

// --- Editing and saving ---------------------------------------------------------------------

void GoodsCatalogueController::AddNew()
{
    guarded(location("Sub", "AddNew()"), [&] {
        if (!hasCurrentRow(m_items)) {
            return;
        }
        m_items->setValue(QStringLiteral("MA_DV"), enterprise());
        m_items->setValue(QStringLiteral("MA_HQ"), office());
        // New items are not declared yet and are offered in the pickers.
        m_items->setValue(QStringLiteral("TrangThai"), 0);
    });
}

void GoodsCatalogueController::autoCode()
{
    const char *member = m_catalogue.rawMaterials ? "CapMA_NPLAuto()" : "CapMa_SPAuto()";
    guarded(location("Sub", member), [&] {
        qint64 highest = 0;
        const auto consider = [&highest](const QVariant &code) {
            bool numeric = false;
            const qint64 number = code.toString().trimmed().toLongLong(&numeric);
            if (numeric && number > highest) {
                highest = number;
            }
        };
        RecordsetPtr stored = OpenRs(QStringLiteral("SELECT %1 FROM %2 WHERE MA_DV = ? AND MA_HQ = ?")
                                         .arg(m_catalogue.codeField, m_catalogue.table),
                                     {enterprise(), office()});
        if (!stored) {
            return;
        }
        for (stored->moveFirst(); !stored->eof(); stored->moveNext()) {
            consider(stored->value(0));
        }
        if (isOpenWithRows(m_items)) {
            RecordsetPtr rows = m_items->clone();
            for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
                consider(rows->value(m_catalogue.codeField));
            }
        }
        if (highest >= std::numeric_limits<qint32>::max()) {
            throw Error(6, m_catalogue.className, QStringLiteral("Overflow"));
        }
        if (hasCurrentRow(m_items)) {
            m_items->setValue(m_catalogue.codeField, QString::number(highest + 1));
        }
    });
}

void GoodsCatalogueController::unitPicked()
{
    cellChanged(unitColumn);
}

void GoodsCatalogueController::cellChanged(int column)
{
    const char *member = m_catalogue.rawMaterials ? "grDNPLChanged()" : "grDSPChanged()";
    guarded(location("Sub", member), [&] {
        DataGrid *grid = window()->itemGrid();
        if (column == codeColumn) {
            m_codeEdited = true;
        }
        if (column == hsColumn && m_items && !m_items->eof() && !m_items->bof()) {
            const QVariant typed = m_items->value(QStringLiteral("Ma_HS"));
            if (!acceptableHs(typed)) {
                refuseHsCode();
                const int bookmark = m_items->bookmark();
                m_items->setValue(QStringLiteral("Ma_HS"),
                                  bookmark == m_hsBookmark ? m_hsValue
                                                           : m_items->originalValue(QStringLiteral("Ma_HS")));
                return;
            }
            // An emptied cell stores no value.
            if (!typed.isNull() && typed.toString().isEmpty()) {
                m_items->setValue(QStringLiteral("Ma_HS"), QVariant());
            }
            rememberHs();
        }
        if (column == nameColumn && m_items && !m_items->eof() && !m_items->bof()
            && m_items->value(m_catalogue.codeField).toString().isEmpty()) {
            autoCode();
        }
        m_changed = true;
        setButtonsEdited();
        grid->refresh();
    });
}

void GoodsCatalogueController::rememberHs()
{
    // Not on the gap a deleted row leaves.
    if (m_items && m_items->isOpen() && m_items->absolutePosition() >= 1) {
        m_hsBookmark = m_items->bookmark();
        m_hsValue = m_items->value(QStringLiteral("Ma_HS"));
    }
}

bool GoodsCatalogueController::beforeRowColChange()
{
    const char *member = m_catalogue.rawMaterials ? "NPLBeforeRowColChange()" : "SPBeforeRowColChange()";
    try {
        DataGrid *grid = window()->itemGrid();
        if (grid->currentColumn() != codeColumn || !m_codeEdited) {
            return true;
        }
        if (!hasCurrentRow(m_items)) {
            return true;
        }
        const QString code = grid->columnValue(codeColumn).toString();
        const qint32 key = m_items->value(m_catalogue.keyField).toInt();
        if (!checkUniqueCode(code, key, m_items->bookmark())) {
            return false;
        }
        m_codeEdited = false;
        return true;
    } catch (...) {
        ReportCurrentError(location("Sub", member));
        return false;
    }
}

void GoodsCatalogueController::gridGotFocus()
{
    const char *member = m_catalogue.rawMaterials ? "grDNPLGotFocus()" : "grDSPGotFocus()";
    guarded(location("Sub", member), [&] {
        rememberHs();
        if (GetComboItemData(window()->stateCombo()) != 0) {
            return;
        }
        window()->deleteButton()->setEnabled(isOpenWithRows(m_items));
    });
}

bool GoodsCatalogueController::gridError(int column, long number)
{
    const char *member = m_catalogue.rawMaterials ? "grDNPLError()" : "grDSPError()";
    if (number != 6156) {
        ReportError(QString::number(number), m_catalogue.className,
                    location("Sub", member) + QStringLiteral("Data error"));
        return true;
    }
    const int firstRate = m_catalogue.rawMaterials ? 6 : 5;
    if (column == hsColumn) {
        refuseHsCode();
    } else if (column >= firstRate && column <= firstRate + 2) {
        Dialogs::messageBox(QStringLiteral("Ph¶i nhËp sè vµo cét nµy"),
                            MsgStyle::OkOnly + MsgStyle::Exclamation, CommonText::notice);
    }
    return true;
}

void GoodsCatalogueController::focusCell(int bookmark, int column)
{
    DataGrid *grid = window()->itemGrid();
    if (m_items->hasBookmark(bookmark)) {
        m_items->setBookmark(bookmark);
    }
    grid->setCurrentColumn(column);
    grid->setFocus();
}

bool GoodsCatalogueController::checkUniqueCode(const QString &code, qint32 key, int bookmark)
{
    const char *member = m_catalogue.rawMaterials ? "CheckUniqueMA_NPL()" : "CheckUniqueMa_SP()";
    try {
        const QString sought = code.trimmed();
        bool duplicate = false;
        if (isOpenWithRows(m_items)) {
            RecordsetPtr rows = m_items->clone();
            for (rows->moveFirst(); !rows->eof() && !duplicate; rows->moveNext()) {
                duplicate
                    = rows->bookmark() != bookmark && rows->value(m_catalogue.codeField).toString() == sought;
            }
        }
        if (!duplicate) {
            QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE MA_DV = ? AND MA_HQ = ? AND %2 = ?")
                              .arg(m_catalogue.table, m_catalogue.codeField);
            QVariantList params{enterprise(), office(), sought};
            if (key >= 1) {
                sql += QStringLiteral(" AND %1 <> ?").arg(m_catalogue.keyField);
                params.append(key);
            }
            duplicate = countOf(sql, params) > 0;
        }
        if (!duplicate) {
            return true;
        }
        refuseDuplicate(code, bookmark);
        return false;
    } catch (...) {
        ReportCurrentError(location("Function", member));
        return false;
    }
}

void GoodsCatalogueController::refuseDuplicate(const QString &code, int bookmark)
{
    StandardMessages::notice(m_catalogue.codeCheckPrefix + code + QStringLiteral(" ®· cã"));
    focusCell(bookmark, codeColumn);
}

void GoodsCatalogueController::refuseCodeChange(const QString &storedCode, const QString &newCode,
                                                int bookmark)
{
    SetMouseDefault();
    StandardMessages::notice(m_catalogue.codeCheckPrefix + storedCode
                             + QStringLiteral(" ®· cã trong ®Þnh møc kh«ng thÓ söa thµnh:") + newCode);
    focusCell(bookmark, codeColumn);
}

QString GoodsCatalogueController::normColumn() const
{
    return m_catalogue.rawMaterials ? QStringLiteral("MA_NPL") : QStringLiteral("MA_SP");
}

bool GoodsCatalogueController::CheckSuaMa(const QString &newCode, qint32 key, int bookmark)
{
    try {
        RecordsetPtr stored = OpenRs(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                         .arg(m_catalogue.codeField, m_catalogue.table, m_catalogue.keyField),
                                     {key});
        if (!stored) {
            return false;
        }
        if (stored->eof()) {
            return true;
        }
        const QString storedCode = stored->value(0).toString();
        if (storedCode == newCode) {
            return true;
        }
        if (countOf(QStringLiteral("SELECT COUNT(*) FROM DDINHMUC WHERE MA_DV = ? AND MA_HQ = ? AND %1 = ?")
                        .arg(normColumn()),
                    {enterprise(), office(), storedCode})
            == 0) {
            return true;
        }
        refuseCodeChange(storedCode, newCode, bookmark);
        return false;
    } catch (...) {
        ReportCurrentError(location("Function", "CheckSuaMa()"));
        return false;
    }
}

bool GoodsCatalogueController::listValidate()
{
    const char *member = m_catalogue.rawMaterials ? "NPLListValidate()" : "SPListValidate()";
    try {
        if (!isOpenWithRows(m_items)) {
            return true;
        }
        RecordsetPtr rows = m_items->clone();
        const int codeIndex = rows->fieldIndex(m_catalogue.codeField);
        // The list's codes are counted once, the stored codes and those the norms use read once per
        // save: each row is then checked without walking the list again or asking the database.
        CodeCounts listed;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            listed.add(rows->value(codeIndex).toString());
        }
        const StoredCodes stored = storedCodes();
        std::optional<QSet<QString>> normCodes;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            const QVariant read = rows->value(codeIndex);
            const QString code = read.toString();
            const QString trimmed = code.trimmed();
            if (!read.isNull() && trimmed != code) {
                rows->setValue(codeIndex, trimmed);
                listed.replace(code, trimmed);
            }
            const qint32 key = rows->value(m_catalogue.keyField).toInt();
            const int bookmark = rows->bookmark();
            if (trimmed.isEmpty()) {
                StandardMessages::notice(m_catalogue.emptyCode);
                focusCell(bookmark, codeColumn);
                return false;
            }
            // A stored code that the norms use is not changed.
            if (key >= 1) {
                const auto storedCode = stored.codeByKey.constFind(key);
                if (storedCode == stored.codeByKey.cend()) {
                    // Not among the rows read: asked on its own.
                    if (!CheckSuaMa(code, key, bookmark)) {
                        return false;
                    }
                } else if (*storedCode != code) {
                    if (!normCodes) {
                        normCodes = codesInNorms();
                    }
                    if (normCodes->contains(*storedCode)) {
                        refuseCodeChange(*storedCode, code, bookmark);
                        return false;
                    }
                }
            }
            // Another row of the list, or a stored row other than this one, holds the code.
            const auto holders = stored.keysByCode.constFind(trimmed);
            const bool storedElsewhere
                = holders != stored.keysByCode.cend()
                  && (key < 1 || std::any_of(holders->cbegin(), holders->cend(), [key](qint32 other) {
                          return other != key;
                      }));
            if (listed.count(trimmed) > 1 || storedElsewhere) {
                refuseDuplicate(code, bookmark);
                return false;
            }
            const QVariant name = rows->value(m_catalogue.nameField);
            if (name.isNull() || name.toString().isEmpty()) {
                StandardMessages::notice(m_catalogue.emptyName);
                focusCell(bookmark, nameColumn);
                return false;
            }
            const QString unicode = TCVN3ToUnicode(name.toString());
            if (rows->value(m_catalogue.unicodeField).toString() != unicode) {
                rows->setValue(m_catalogue.unicodeField, unicode);
            }
            const QVariant unit = rows->value(QStringLiteral("Ma_DVT"));
            if (unit.isNull() || unit.toString().isEmpty()) {
                StandardMessages::notice(QStringLiteral("Ch­a nhËp ®¬n vÞ tÝnh!"));
                focusCell(bookmark, unitColumn);
                return false;
            }
        }
        return true;
    } catch (...) {
        ReportCurrentError(location("Sub", member));
        return false;
    }
}

GoodsCatalogueController::StoredCodes GoodsCatalogueController::storedCodes() const
{
    RecordsetPtr rs = OpenRs(QStringLiteral("SELECT %1, %2 FROM %3 WHERE MA_DV = ? AND MA_HQ = ?")
                                 .arg(m_catalogue.keyField, m_catalogue.codeField, m_catalogue.table),
                             {enterprise(), office()});
    if (!rs) {
        throw Error(ErrorNumber::DatabaseFailure, m_catalogue.className, QStringLiteral("The check failed."));
    }
    StoredCodes stored;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const qint32 key = rs->value(0).toInt();
        const QString code = rs->value(1).toString();
        stored.codeByKey.insert(key, code);
        stored.keysByCode[code].append(key);
    }
    return stored;
}

QSet<QString> GoodsCatalogueController::codesInNorms() const
{
    RecordsetPtr rs = OpenRs(
        QStringLiteral("SELECT DISTINCT %1 FROM DDINHMUC WHERE MA_DV = ? AND MA_HQ = ?").arg(normColumn()),
        {enterprise(), office()});
    if (!rs) {
        throw Error(ErrorNumber::DatabaseFailure, m_catalogue.className, QStringLiteral("The check failed."));
    }
    QSet<QString> codes;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QVariant code = rs->value(0);
        if (!code.isNull()) {
            codes.insert(code.toString());
        }
    }
    return codes;
}

bool GoodsCatalogueController::save()
{
    const char *member = m_catalogue.rawMaterials ? "SaveNPL()" : "SaveSP()";
    if (!m_items) {
        return false;
    }
    // A lock another workstation holds past the time-out is told with who holds it.
    const LockWatch watch(gConn());
    if (!saveBatch(
            window()->itemGrid(), m_items, [this] { return listValidate(); }, CatalogueText::saved, member)) {
        return false;
    }
    m_codeEdited = false;
    setButtonsNew();
    return true;
}

void GoodsCatalogueController::addOne(const QString &code, const QString &name, const QString &hsCode,
                                      const QString &unitCode, double duty, double vat, double other,
                                      const QString &englishName)
{
    const char *member = m_catalogue.rawMaterials ? "AddOneNPL()" : "AddOneSP()";
    guarded(location("Sub", member), [&] {
        if (!m_items) {
            return;
        }
        m_items->addNew();
        AddNew();
        m_items->setValue(m_catalogue.codeField, code);
        m_items->setValue(m_catalogue.nameField, name);
        m_items->setValue(QStringLiteral("Ma_DVT"), unitCode);
        m_items->setValue(QStringLiteral("Ma_HS"), hsCode.isEmpty() ? QVariant() : QVariant(hsCode));
        m_items->setValue(QStringLiteral("TS"), duty);
        m_items->setValue(QStringLiteral("VAT"), vat);
        m_items->setValue(QStringLiteral("ThuKhac"), other);
        if (!m_catalogue.englishField.isEmpty()) {
            m_items->setValue(m_catalogue.englishField, englishName);
        }
        cellChanged(window()->itemGrid()->currentColumn());
    });
}

// --- Deletion and copying -------------------------------------------------------------------

int GoodsCatalogueController::countOf(const QString &sql, const QVariantList &params) const
{
    RecordsetPtr rs = OpenRs(sql, params);
    if (!rs) {
        throw Error(ErrorNumber::DatabaseFailure, m_catalogue.className, QStringLiteral("The check failed."));
    }
    return rs->eof() ? 0 : rs->value(0).toInt();
}

QString GoodsCatalogueController::itemMessage(const QString &code, const QString &what,
                                              const QString &hint) const
{
    return m_catalogue.deletePrefix + code + what + QStringLiteral("\r\n") + hint;
}

bool GoodsCatalogueController::CheckXoa(const QString &code)
{
    try {
        const QVariantList scope{enterprise(), office(), code};
        const QString normColumn
            = m_catalogue.rawMaterials ? QStringLiteral("MA_NPL") : QStringLiteral("MA_SP");
        QString refusal;
        if (countOf(QStringLiteral("SELECT COUNT(*) FROM DDINHMUC WHERE MA_DV = ? AND MA_HQ = ? AND %1 = ?")
                        .arg(normColumn),
                    scope)
            > 0) {
            refusal = itemMessage(code, QStringLiteral(" ®· khai trong ®Þnh møc ->Kh«ng thÓ xo¸"),
                                  m_catalogue.deleteNormHint);
        }
        // Declared and inspected goods lines of this enterprise's declarations of that kind.
        const QVariantList lineScope{enterprise(), office(), m_catalogue.goodsKind, code};
        const auto usedInLines = [&](const char *table) {
            return countOf(QStringLiteral("SELECT COUNT(*) FROM %1 h JOIN DTOKHAIMD t ON t._DToKhaiMDID = "
                                          "h._DToKhaiMDID WHERE t.MA_DV = ? AND t.MA_HQ = ? AND "
                                          "t.XUAT_NPL_SP = ? AND h.MA_NPL_SP = ?")
                               .arg(QString::fromLatin1(table)),
                           lineScope)
                   > 0;
        };
        if (refusal.isEmpty() && usedInLines("DHANGMDDK")) {
            refusal = itemMessage(code, QStringLiteral(" ®· khai trong tê khai ->Kh«ng thÓ xo¸"),
                                  m_catalogue.deleteDeclarationHint);
        }
        if (refusal.isEmpty() && usedInLines("DHANGMDKH")) {
            refusal = itemMessage(
                code, Tcvn3::fromUnicode(QStringLiteral(" đã có trong hàng kiểm hoá ->Không thể xoá")),
                m_catalogue.deleteDeclarationHint);
        }
        for (const auto &[table, column] : m_catalogue.scheduleColumns) {
            if (!refusal.isEmpty()) {
                break;
            }
            if (countOf(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE MA_DV = ? AND MA_HQ = ? AND %2 = ?")
                            .arg(table, column),
                        scope)
                > 0) {
                refusal = itemMessage(
                    code, Tcvn3::fromUnicode(QStringLiteral(" đã có trong bảng kê thanh lý ->Không thể xoá")),
                    Tcvn3::fromUnicode(QStringLiteral("(Phải xoá khỏi bảng kê thanh lý trước)")));
            }
        }
        SetMouseDefault();
        if (refusal.isEmpty()) {
            return true;
        }
        StandardMessages::notice(refusal);
        return false;
    } catch (...) {
        ReportCurrentError(location("Function", "CheckXoa()"));
        return false;
    }
}

void GoodsCatalogueController::deleteOne()
{
    const char *member = m_catalogue.rawMaterials ? "DeleteOneNPL()" : "DeleteOneSP()";
    guarded(location("Sub", member), [&] {
        if (!hasCurrentRow(m_items)) {
            return;
        }
        if (!CheckXoa(m_items->value(m_catalogue.codeField).toString())) {
            return;
        }
        m_items->deleteCurrent();
        m_changed = true;
        setButtonsEdited();
        m_items->moveNext();
        if (m_items->eof() && m_items->recordCount() > 0) {
            m_items->moveLast();
        }
    });
}

void GoodsCatalogueController::deleteAll()
{
    const char *member = m_catalogue.rawMaterials ? "DeleteAllNPL()" : "DeleteAllSP()";
    guarded(location("Sub", member), [&] {
        if (!window()->deleteButton()->isEnabled() || !m_items || m_items->eof() || m_items->bof()) {
            return;
        }
        if (!m_catalogue.deleteAllQuestion.isEmpty()
            && Dialogs::messageBox(m_catalogue.deleteAllQuestion, MsgStyle::YesNo + MsgStyle::Exclamation,
                                   CommonText::notice)
                   != MsgResult::Yes) {
            return;
        }
        RecordsetPtr rows = m_items->clone();
        int deleted = 0;
        bool stopped = false;
        rows->moveFirst();
        while (!rows->eof()) {
            if (!CheckXoa(rows->value(m_catalogue.codeField).toString())) {
                stopped = true;
                break;
            }
            rows->deleteCurrent();
            ++deleted;
            rows->moveNext();
        }
        // Rows already deleted before a refusal are pending too: the window must know it.
        if (deleted > 0 || !stopped) {
            m_changed = true;
            setButtonsEdited();
            window()->itemGrid()->refresh();
        }
        if (!stopped) {
            StandardMessages::notice(m_catalogue.deleteAllDone);
        }
    });
}

void GoodsCatalogueController::copyItem()
{
    const char *member = m_catalogue.rawMaterials ? "CopyNPL()" : "CopySP()";
    guarded(location("Sub", member), [&] {
        if (!window()->deleteButton()->isEnabled() || !m_items || m_items->eof() || m_items->bof()) {
            return;
        }
        RecordsetPtr source = m_items->clone();
        source->setBookmark(m_items->bookmark());
        m_items->addNew();
        // Every column but the key, which the database gives.
        for (int i = 1; i < m_items->fieldCount(); ++i) {
            m_items->setValue(i, source->value(i));
        }
        m_items->setValue(m_catalogue.codeField,
                          QString(source->value(m_catalogue.codeField).toString() + QLatin1Char('_')));
        m_changed = true;
        setButtonsEdited();
        window()->itemGrid()->refresh();
    });
}

// --- Shown-items list -----------------------------------------------------------------------

bool GoodsCatalogueController::shownPending() const
{
    return m_shown && window()->updateShownButton()->isEnabled();
}

void GoodsCatalogueController::loadShownList()
{
    const char *member = m_catalogue.rawMaterials ? "LoaSNPLSDList()" : "LoaSSPSDList()";
    guarded(location("Sub", member), [&] {
        GoodsCatalogueWindow *w = window();
        const qint32 choice = GetComboItemData(w->shownStateCombo());
        const QString code = VnText::text(w->shownCode());
        const QString name = VnText::text(w->shownName());
        m_sql = QStringLiteral(
                    "SELECT %1, IS_HIENTHI FROM %2 WHERE %3 LIKE ? AND %4 LIKE ? AND MA_DV = ? AND MA_HQ = ?")
                    .arg(m_catalogue.listColumns, m_catalogue.table, m_catalogue.codeField,
                         m_catalogue.nameField);
        if (choice == 1) {
            m_sql += QStringLiteral(" AND (IS_HIENTHI = -1 OR IS_HIENTHI IS NULL)");
        } else if (choice == 2) {
            m_sql += QStringLiteral(" AND IS_HIENTHI = 0");
        }
        m_sql += QStringLiteral(" ORDER BY %1").arg(m_catalogue.codeField);
        m_shown
            = OpenRs(m_sql, {QString(code + QLatin1Char('%')),
                             QString(QLatin1Char('%') + name + QLatin1Char('%')), enterprise(), office()});
        if (m_shown) {
            for (m_shown->moveFirst(); !m_shown->eof(); m_shown->moveNext()) {
                if (m_shown->isNull(QStringLiteral("IS_HIENTHI"))) {
                    m_shown->setValue(QStringLiteral("IS_HIENTHI"), -1);
                }
            }
            m_shown->moveFirst();
        }
        w->shownGrid()->setRecordset(m_shown);
        w->updateShownButton()->setEnabled(false);
    });
}

void GoodsCatalogueController::shownFilterChanged()
{
    // Ticks not written yet are not dropped unasked: Yes writes them, and that update already
    // reloads the list with the new filter; No drops them.
    bool reloaded = false;
    if (shownPending() && !StandardMessages::confirmClose(true, [this, &reloaded] {
            reloaded = true;
            return saveShown();
        })) {
        return;
    }
    if (!reloaded) {
        loadShownList();
    }
}

void GoodsCatalogueController::shownChanged()
{
    window()->updateShownButton()->setEnabled(true);
}

void GoodsCatalogueController::CheckAll(int value)
{
    guarded(location("Sub", "CheckAll()"), [&] {
        if (isOpenWithRows(m_shown)) {
            RecordsetPtr rows = m_shown->clone();
            for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
                rows->setValue(QStringLiteral("IS_HIENTHI"), value);
            }
        }
        window()->updateShownButton()->setEnabled(true);
    });
}

bool GoodsCatalogueController::saveShown()
{
    const char *member = m_catalogue.rawMaterials ? "SaveNPLSD()" : "SaveSPSD()";
    SetMouseWait();
    try {
        if (!m_shown || !window()->shownGrid()->commitPendingEdit()) {
            SetMouseDefault();
            return false;
        }
        const bool wrote = m_shown->hasPendingChanges();
        if (wrote) {
            // A lock another workstation holds past the time-out is told with who holds it.
            const LockWatch watch(gConn());
            m_shown->updateBatch();
        }
        window()->updateShownButton()->setEnabled(false);
        loadShownList();
        SetMouseDefault();
        if (wrote) {
            StandardMessages::notice(CatalogueText::saved);
        }
        return true;
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("Function", member));
        return false;
    }
}

void GoodsCatalogueController::UbcFetchSD(const QVariant &bookmark, int column, QVariant &value)
{
    guarded(location("Sub", "UbcFetchSD"), [&] {
        if (!isOpenWithRows(m_shown)) {
            return;
        }
        if (column == 0) {
            numberRow(m_shown, bookmark, column, value);
        } else if (column == 4 && bookmark.toInt() > 0) {
            const int field = m_shown->fieldIndex(QStringLiteral("Ma_DVT"));
            value = unitName(m_shown->valueAt(bookmark.toInt(), field));
        }
    });
}

QString GoodsCatalogueController::unitName(const QVariant &code) const
{
    if (code.isNull() || code.toString().isEmpty() || !isOpenWithRows(m_units)) {
        return {};
    }
    return CodeLists::nameOf(CodeLists::List::Units, code.toString()).value_or(QString());
}

// --- Filters and declaration lists ----------------------------------------------------------

void GoodsCatalogueController::fillFilters()
{
    GoodsCatalogueWindow *w = window();
    loadUnits();
    if (!m_units) {
        return;
    }
    const auto fill = [](ComboList *combo, const QStringList &items, qint32 chosen) {
        combo->clearRows();
        for (int i = 0; i < items.size(); ++i) {
            combo->addRow(items.at(i), i);
        }
        SetComboItemData(combo, chosen);
    };
    fill(w->stateCombo(), m_catalogue.stateItems, 0);
    fill(w->declarationStateCombo(),
         {QStringLiteral("NhËp míi,ch­a khai b¸o"), QStringLiteral("§· khai b¸o,ch­a ®­îc duyÖt"),
          QStringLiteral("§· duyÖt"), QStringLiteral("TÊt c¶ c¸c lÇn khai b¸o")},
         0);
    QStringList lookupItems{QStringLiteral("NhËp míi,ch­a khai b¸o"),
                            QStringLiteral("§· khai b¸o,ch­a duyÖt"), QStringLiteral("§· duyÖt"),
                            QStringLiteral("TÊt c¶ c¸c lÇn khai b¸o")};
    if (m_catalogue.isProduct()) {
        lookupItems << QStringLiteral("§· cã ®Þnh møc") << QStringLiteral("Ch­a cã ®Þnh møc")
                    << QStringLiteral("§· khai b¸o ®Þnh møc");
    }
    fill(w->lookupStateCombo(), lookupItems, 3);
    fill(w->shownStateCombo(), m_catalogue.shownItems, 0);
}

void GoodsCatalogueController::loadUnits()
{
    try {
        m_units = CodeLists::openRs(CodeLists::List::Units);
        if (!m_units) {
            return;
        }
        QList<GridValueItem> items;
        for (m_units->moveFirst(); !m_units->eof(); m_units->moveNext()) {
            items.append({m_units->value(0), m_units->value(1).toString()});
        }
        m_units->moveFirst();
        DataGrid *grid = window()->itemGrid();
        GridColumn unit = grid->column(unitColumn);
        unit.valueItems = items;
        grid->setColumn(unitColumn, unit);
    } catch (...) {
        m_units.reset();
        ReportCurrentError(location("Sub", "LoadDanhMuc()"));
    }
}

void GoodsCatalogueController::showCustomsOffice()
{
    guarded(location("Sub", "LoadNgamDinh()"), [&] {
        VnText::setText(window()->officeCode(), Global::state().MaHQ);
        VnText::setText(window()->officeName(), Global::state().TenHQ);
    });
}

void GoodsCatalogueController::setButtonsNew()
{
    GoodsCatalogueWindow *w = window();
    w->saveButton()->setEnabled(false);
    w->importButton()->setEnabled(bool(GoodsHooks::of(m_catalogue.rawMaterials).openWorkbookImport));
    w->itemGrid()->setAllowUpdate(true);
    w->itemGrid()->setAllowAddNew(true);
}

void GoodsCatalogueController::setButtonsEdited()
{
    GoodsCatalogueWindow *w = window();
    w->saveButton()->setEnabled(true);
    w->deleteButton()->setEnabled(true);
    w->importButton()->setEnabled(bool(GoodsHooks::of(m_catalogue.rawMaterials).openWorkbookImport));
    w->itemGrid()->setAllowUpdate(true);
}

void GoodsCatalogueController::setButtonsLocked()
{
    GoodsCatalogueWindow *w = window();
    w->saveButton()->setEnabled(false);
    w->deleteButton()->setEnabled(false);
    w->importButton()->setEnabled(false);
    w->itemGrid()->setAllowUpdate(false);
    w->itemGrid()->setAllowAddNew(false);
}

void GoodsCatalogueController::TrangThaiChanged()
{
    guarded(location("Sub", "TrangThaiChanged()"), [&] {
        const qint32 chosen = GetComboItemData(window()->stateCombo());
        bool reload = true;
        if (chosen != m_loadedState && m_loadedState == 0 && m_changed) {
            reload = StandardMessages::confirmClose(true, [this] { return save(); });
        }
        if (reload) {
            loadItemList();
        } else {
            SetComboItemData(window()->stateCombo(), 0);
        }
    });
}

void GoodsCatalogueController::loadItemList()
{
    const char *member = m_catalogue.rawMaterials ? "LoaSNPLList()" : "LoaSSPList()";
    guarded(location("Sub", member), [&] {
        GoodsCatalogueWindow *w = window();
        const qint32 chosen = GetComboItemData(w->stateCombo());
        const qint16 previous = m_loadedState;
        m_loadedState = qint16(chosen);
        if (previous == chosen) {
            return;
        }
        m_sql = QStringLiteral("SELECT %1 FROM %2 WHERE MA_DV = ? AND Ma_HQ = ?")
                    .arg(m_catalogue.listColumns, m_catalogue.table);
        QVariantList params{enterprise(), office()};
        if (chosen != 3) {
            m_sql += QStringLiteral(" AND TrangThai = ?");
            params.append(chosen);
        }
        m_sql += QStringLiteral(" ORDER BY %1").arg(m_catalogue.keyField);
        m_items = OpenRs(m_sql, params);
        if (m_items) {
            m_items->setBaseTable(m_catalogue.table, {m_catalogue.keyField});
        }
        w->itemGrid()->setRecordset(m_items);
        if (chosen == 0) {
            setButtonsNew();
        } else {
            setButtonsLocked();
        }
        w->printButton()->setEnabled(chosen == 2 && GoodsHooks::of(m_catalogue.rawMaterials).printApproved);
        w->tabs()->setCurrentIndex(0);
        m_changed = false;
        m_codeEdited = false;
    });
}

void GoodsCatalogueController::TrangThaiKBChanged()
{
    guarded(location("Sub", "TrangThaiKBChanged()"), [&] { loadDeclarationLists(); });
}

void GoodsCatalogueController::loadDeclarationLists()
{
    guarded(location("Sub", "LoadKBlist()"), [&] {
        const qint32 chosen = GetComboItemData(window()->declarationStateCombo());
        m_sql = QStringLiteral("SELECT %1, MA_DV, Ma_HQ, NgayKB, GhiChu, SoTN, NgayTN, TrangThai FROM %2 "
                               "WHERE MA_DV = ? AND Ma_HQ = ?")
                    .arg(m_catalogue.declListKey, m_catalogue.declListTable);
        QVariantList params{enterprise(), office()};
        if (chosen != 3) {
            m_sql += QStringLiteral(" AND TrangThai = ?");
            params.append(chosen);
        }
        m_sql += QStringLiteral(" ORDER BY %1 DESC").arg(m_catalogue.declListKey);
        m_declLists = OpenRs(m_sql, params);
        window()->declarationGrid()->setRecordset(m_declLists);
    });
}

void GoodsCatalogueController::declarationListSelected()
{
    const char *member = m_catalogue.rawMaterials ? "KhaiBaoNPLSelected()" : "KhaiBaoSPSelected()";
    guarded(location("Sub", member), [&] {
        const auto &open = GoodsHooks::of(m_catalogue.rawMaterials).openDeclarationList;
        if (!open || !hasCurrentRow(m_declLists)) {
            return;
        }
        SetMouseWait();
        open(m_declLists->value(m_catalogue.declListKey).toInt());
    });
}

void GoodsCatalogueController::loadMaterialChoices()
{
    guarded(location("Sub", "LoadNPLSP()"), [&] {
        ComboList *combo = window()->materialCombo();
        if (!combo) {
            return;
        }
        m_sql = QStringLiteral("SELECT * FROM SNPL WHERE MA_DV = ? AND MA_HQ = ? ORDER BY MA_NPL");
        m_materials = OpenRs(m_sql, {enterprise(), office()});
        const QSignalBlocker quiet(combo);
        combo->clearRows();
        if (!m_materials) {
            return;
        }
        for (m_materials->moveFirst(); !m_materials->eof(); m_materials->moveNext()) {
            combo->addRow({m_materials->value(QStringLiteral("MA_NPL")).toString(),
                           m_materials->value(QStringLiteral("Ten_NPL")).toString()});
        }
        combo->setCurrentIndex(-1);
    });
}

void GoodsCatalogueController::loadProductsByMaterial()
{
    guarded(location("Sub", "LoadSPByNPL()"), [&] {
        ComboList *combo = window()->materialCombo();
        if (!combo || !isOpenWithRows(m_materials)) {
            return;
        }
        const QString code = combo->currentIndex() >= 0 ? combo->columnText(0) : combo->text();
        m_sql = QStringLiteral(
            "SELECT a.Ma_SP, b.Ten_SP, c.Ten_DVT, a.DM_SD, a.TL_HH, a.DM_Chung FROM DDINHMUC a "
            "INNER JOIN SSP b ON a.Ma_SP = b.Ma_SP AND b.MA_DV = ? AND b.Ma_HQ = ? "
            "INNER JOIN SDVT c ON b.Ma_DVT = c.Ma_DVT "
            "WHERE a.Ma_NPL = ? AND a.MA_DV = ? AND a.Ma_HQ = ? ORDER BY a.MA_SP");
        m_productsByMaterial = OpenRs(m_sql, {enterprise(), office(), code, enterprise(), office()});
        window()->productGrid()->setRecordset(m_productsByMaterial);
    });
}

// --- Lookup and find ------------------------------------------------------------------------

void GoodsCatalogueController::lookup()
{
    const char *member = m_catalogue.rawMaterials ? "TraCuuNPL()" : "TraCuuSP()";
    guarded(location("Sub", member), [&] {
        GoodsCatalogueWindow *w = window();
        const qint32 chosen = GetComboItemData(w->lookupStateCombo());
        const QString code = VnText::text(w->lookupCode());
        const QString name = VnText::text(w->lookupName());
        const QString receipt = VnText::text(w->lookupReceipt());
        const QDate date = w->lookupDate()->date();
        QVariantList params;
        if (m_catalogue.rawMaterials) {
            m_sql = QStringLiteral("SELECT c.KBNPLID, c.SoTN, c.NgayTN, a.NPLID, a.Ma_HQ, a.MA_DV, a.MA_NPL, "
                                   "a.Ten_NPL, a.Ten_NPL1, "
                                   "a.Ma_DVT, a.Ma_HS, a.TS, a.VAT, a.ThuKhac, a.TrangThai, a.TEN_NPL_E "
                                   "FROM SNPL a LEFT JOIN KBNPL c ON c.KBNPLID = a.KBNPLID");
        } else {
            m_sql = QStringLiteral(
                "SELECT a.KBDMID, d.SoTN AS SoTNDM, d.NgayTN AS NgayTNDM, c.KBSPID, c.SoTN, c.NgayTN, "
                "a.SPID, "
                "a.Ma_HQ, a.MA_DV, a.MA_SP, a.Ten_SP, a.Ten_SP1, a.Ma_DVT, a.Ma_HS, a.TS, a.VAT, a.ThuKhac, "
                "a.TrangThai, d.TrangThai AS TrangThaiKBDM "
                "FROM SSP a LEFT JOIN KBSP c ON c.KBSPID = a.KBSPID LEFT JOIN KBDM d ON d.KBDMID = a.KBDMID");
        }
        m_sql += QStringLiteral(" WHERE a.MA_DV = ? AND a.Ma_HQ = ? AND a.%1 LIKE ? AND a.%2 LIKE ?")
                     .arg(m_catalogue.codeField, m_catalogue.nameField);
        params << enterprise() << office() << QString(code + QLatin1Char('%'))
               << QString(name + QLatin1Char('%'));
        if (!receipt.isEmpty()) {
            m_sql += QStringLiteral(" AND CAST(c.SoTN AS VARCHAR(20)) LIKE ?");
            params << QString(receipt + QLatin1Char('%'));
        }
        if (!date.isNull() && chosen != 5) {
            m_sql += QStringLiteral(" AND c.NgayTN = ?");
            params << date;
        }
        const QString normHeaders
            = QStringLiteral("SELECT MA_SP FROM DDINHMUC_TT WHERE MA_DV = ? AND MA_HQ = ?");
        if (chosen >= 0 && chosen <= 2) {
            m_sql += QStringLiteral(" AND c.TrangThai = ?");
            params << chosen;
        } else if (chosen == 4 || chosen == 6) {
            m_sql += QStringLiteral(" AND a.MA_SP IN (") + normHeaders + QLatin1Char(')');
            params << enterprise() << office();
            if (chosen == 6) {
                m_sql += QStringLiteral(" AND d.TrangThai >= 1");
            }
        } else if (chosen == 5) {
            m_sql += QStringLiteral(" AND a.MA_SP NOT IN (") + normHeaders + QLatin1Char(')');
            params << enterprise() << office();
        }
        m_sql += QStringLiteral(" ORDER BY a.%1").arg(m_catalogue.keyField);
        m_lookup = OpenRs(m_sql, params);
        w->lookupGrid()->setRecordset(m_lookup);
    });
}

void GoodsCatalogueController::UbcFetchTraCuu(const QVariant &bookmark, int column, QVariant &value)
{
    guarded(location("Sub", "UbcFetchTraCuu()"), [&] {
        if (!isOpenWithRows(m_lookup)) {
            return;
        }
        if (column == 0) {
            numberRow(m_lookup, bookmark, column, value);
            return;
        }
        const int row = bookmark.toInt();
        if (row <= 0) {
            return;
        }
        const auto field = [&](const char *name) {
            return m_lookup->valueAt(row, m_lookup->fieldIndex(QString::fromLatin1(name)));
        };
        if (column == 3) {
            value = unitName(field("Ma_DVT"));
        } else if (column == 6) {
            value = stateText(field("TrangThai"));
        } else if (column == 9 && m_catalogue.isProduct()) {
            value = stateText(field("TrangThaiKBDM"));
        }
    });
}

void GoodsCatalogueController::lookupListSelected()
{
    const char *member = m_catalogue.rawMaterials ? "NPLLanKhaiBaoSelected()" : "SPLanKhaiBaoSelected()";
    guarded(location("Sub", member), [&] {
        if (!hasCurrentRow(m_lookup)) {
            return;
        }
        const QVariant key = m_lookup->value(m_catalogue.declListKey);
        if (key.isNull()) {
            StandardMessages::notice(m_catalogue.lookupNoList);
            return;
        }
        if (const auto &open = GoodsHooks::of(m_catalogue.rawMaterials).openDeclarationList) {
            open(key.toInt());
        }
    });
}

void GoodsCatalogueController::lookupNormListSelected()
{
    guarded(location("Sub", "DMLanKhaiBaoSelected()"), [&] {
        if (m_catalogue.rawMaterials || !hasCurrentRow(m_lookup)) {
            return;
        }
        const QVariant key = m_lookup->value(QStringLiteral("KBDMID"));
        if (key.isNull()) {
            StandardMessages::notice(QStringLiteral("S¶n phÈm nµy ch­a t¹o lÇn khai b¸o ®Þnh møc"));
            return;
        }
        if (const auto &open = GoodsHooks::of(false).openNormList) {
            open(key.toInt());
        }
    });
}

void GoodsCatalogueController::find(const QString &code, const QString &name)
{
    const char *member = m_catalogue.rawMaterials ? "FinSNPL()" : "FinSSP()";
    try {
        if (!isOpenWithRows(m_items)) {
            Dialogs::messageBox(QStringLiteral("Kh«ng cã d÷ liÖu ®Ó t×m"),
                                MsgStyle::OkOnly + MsgStyle::Exclamation, CommonText::notice);
            return;
        }
        const int remembered = m_items->eof() || m_items->bof() ? 0 : m_items->bookmark();
        const auto restore = [&] {
            if (remembered > 0 && m_items->hasBookmark(remembered)) {
                m_items->setBookmark(remembered);
            }
        };
        m_items->moveFirst();
        // Exact comparisons: codes and names keep their case and their apostrophes.
        const auto search = [&](const std::function<bool(const Recordset &)> &matches) {
            for (; !m_items->eof(); m_items->moveNext()) {
                if (matches(*m_items)) {
                    return true;
                }
            }
            return false;
        };
        int column = 0;
        QString missing;
        if (!code.isEmpty()) {
            const QString sought = code.trimmed();
            if (search([&](const Recordset &rs) {
                    return rs.value(m_catalogue.codeField).toString() == sought;
                })) {
                column = codeColumn;
            } else {
                missing = m_catalogue.findCodeMissing + code;
            }
        } else if (!name.isEmpty()) {
            const QString sought = name.trimmed();
            if (search([&](const Recordset &rs) {
                    return rs.value(m_catalogue.nameField).toString().contains(sought, Qt::CaseInsensitive);
                })) {
                column = nameColumn;
            } else {
                missing = m_catalogue.findNameMissing + name;
            }
        } else {
            return;
        }
        if (column == 0) {
            StandardMessages::notice(missing);
            restore();
            return;
        }
        closeFindBox();
        window()->itemGrid()->setCurrentColumn(column);
        window()->itemGrid()->setFocus();
    } catch (...) {
        ReportCurrentError(location("Sub", member));
    }
}

// --- Workbook outputs -----------------------------------------------------------------------

void GoodsCatalogueController::listToWorkbook()
{
    GoodsWorkbook::Output output;
    output.templateName = m_catalogue.listTemplate;
    output.location = location("Sub", m_catalogue.rawMaterials ? "InNPLAsEXCEL()" : "InSPAsEXCEL()");
    GoodsWorkbook::write(output, window()->itemGrid(), m_items);
}

void GoodsCatalogueController::lookupToWorkbook()
{
    GoodsWorkbook::Output output;
    output.templateName = m_catalogue.lookupTemplate;
    output.saveCopy = m_catalogue.lookupSavesCopy;
    output.location = location("Sub", "InTraCuuAsEXCEL()");
    GoodsWorkbook::write(output, window()->lookupGrid(), m_lookup);
}

void GoodsCatalogueController::productsOfMaterialToWorkbook()
{
    if (!window()->productGrid()) {
        return;
    }
    GoodsWorkbook::Output output;
    output.templateName = QStringLiteral("DanhSachNPLSP.xls");
    output.location = location("Sub", "InSPAsEXCEL()");
    output.printPreview = true;
    ComboList *combo = window()->materialCombo();
    output.extraCells
        = {{QStringLiteral("C2"), combo->columnText(0)}, {QStringLiteral("C3"), combo->columnText(1)}};
    GoodsWorkbook::write(output, window()->productGrid(), m_productsByMaterial);
}
