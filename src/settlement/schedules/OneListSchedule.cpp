#include "OneListSchedule.h"

#include "ScheduleImports.h"
#include "SchedulePrints.h"
#include "SettlementState.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kChunk = 400;

/// The DTOKHAIMD rows of the keys, by key (read in chunks). Raises Error when a read fails.
QHash<qint32, QVariantList> declarationRows(const QList<qint32> &keys, const QStringList &columns)
{
    QHash<qint32, QVariantList> rows;
    for (qsizetype start = 0; start < keys.size(); start += kChunk) {
        const QList<qint32> part = keys.mid(start, kChunk);
        QVariantList params;
        for (const qint32 key : part) {
            params << key;
        }
        const RecordsetPtr rs = OpenRs(
            QStringLiteral("SELECT _DToKhaiMDID, ") + columns.join(QStringLiteral(", "))
                + QStringLiteral(" FROM DTOKHAIMD WHERE _DToKhaiMDID IN (")
                + QStringList(part.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')'),
            params);
        if (!rs) {
            throw Error(-1, QStringLiteral("OpenRs"), QStringLiteral("The declarations could not be read"));
        }
        for (; !rs->eof(); rs->moveNext()) {
            QVariantList values;
            for (int i = 1; i < rs->fieldCount(); ++i) {
                values << rs->value(i);
            }
            rows.insert(rs->value(0).toInt(), values);
        }
    }
    return rows;
}

} // namespace

QString schedulesClosedText()
{
    return QStringLiteral("LÇn thanh lý nµy ®· qua b\u00adíc nhËp b¶ng kª") + QLatin1Char('\r')
           + QStringLiteral(" b¹n kh«ng thÓ söa c¸c b¶ng kª");
}

// --- Controller -----------------------------------------------------------------------------

OneListScheduleController::OneListScheduleController(OneListScheduleKind kind)
    : ScheduleController(kind.number, kind.className, kind.table)
    , m_kind(std::move(kind))
{}

OneListScheduleController::~OneListScheduleController() = default;

FormBase *OneListScheduleController::form() const
{
    return window();
}

DataGrid *OneListScheduleController::storedGrid() const
{
    return window()->grdToKhaiList();
}

void OneListScheduleController::setList(RecordsetPtr list)
{
    showList(m_list, std::move(list), false, [this] { return window()->grdToKhaiList(); });
}

void OneListScheduleController::InitForm()
{
    initOnce([this] {
        m_changed = false;
        window()->cmdGhi()->setEnabled(false);
        window()->cmdIn()->setEnabled(false);
        LoadData();
    });
}

void OneListScheduleController::LoadData()
{
    window()->grdToKhaiList()->setRecordset(nullptr);
    m_sql = QStringLiteral("SELECT * FROM ") + m_kind.table
            + QStringLiteral(" WHERE MA_DV = ? AND _DLanThanhLyID = ? ORDER BY _DToKhaiMDID");
    m_list = OpenRs(m_sql, {enterprise(), Key_LanThanhLyID});
    window()->grdToKhaiList()->setRecordset(m_list);
    setMode();
}

void OneListScheduleController::setMode()
{
    window()->showMode(isEditable());
}

RecordsetPtr OneListScheduleController::listClone()
{
    return cloneOf(m_list, m_kind.number == 1 ? "GetoRsTKNFiFoClone()" : "GetoRsTKXFiFoClone()");
}

void OneListScheduleController::TKSelectedPro()
{
    take(ScheduleLinks::pickerChosen(m_kind.list), true, "TKSelectedPro()");
}

void OneListScheduleController::TKSelectedProTuChon(const RecordsetPtr &source, bool remove)
{
    // BK01 takes an empty proposal as nothing; BK02 always removes what the proposal lacks (its
    // dialog asks before it hands over an empty proposal).
    if (m_kind.number == 1 && (!source || source->recordCount() == 0)) {
        return;
    }
    take(source, m_kind.number == 1 ? remove : true, "TKSelectedProTuChon()");
}

void OneListScheduleController::take(const RecordsetPtr &given, bool remove, const char *member)
{
    try {
        if (!given || !m_list) {
            throw Error(-1, m_kind.className, QStringLiteral("The list is not open"));
        }
        // The given declarations in their order, each once.
        QList<std::pair<qint32, QVariant>> chosen;
        QSet<qint32> chosenKeys;
        const RecordsetPtr rows = given->clone();
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            const qint32 key = rows->value(QStringLiteral("_DToKhaiMDID")).toInt();
            if (!chosenKeys.contains(key)) {
                chosenKeys.insert(key);
                chosen.append({key, rows->value(QStringLiteral("SoTK"))});
            }
        }

        const RecordsetPtr schedule = m_list->clone();
        bool changed = false;
        QSet<qint32> present;
        for (schedule->moveFirst(); !schedule->eof(); schedule->moveNext()) {
            const qint32 key = schedule->value(QStringLiteral("_DToKhaiMDID")).toInt();
            if (remove && !chosenKeys.contains(key)) {
                schedule->deleteCurrent();
                changed = true;
            } else {
                present.insert(key);
            }
        }

        QList<qint32> missing;
        for (const auto &[key, number] : chosen) {
            if (!present.contains(key)) {
                missing.append(key);
            }
        }
        const QHash<qint32, QVariantList> declarations
            = declarationRows(missing, {QStringLiteral("MA_LH"), QStringLiteral("NAMDK"),
                                        QStringLiteral("MA_HQ"), QStringLiteral("NGAY_THN_THX")});
        const QString office = Global::state().MaHQ.trimmed();
        for (const auto &[key, number] : chosen) {
            if (present.contains(key)) {
                continue;
            }
            const auto found = declarations.constFind(key);
            if (found == declarations.constEnd()) {
                throw Error(-1, m_kind.className,
                            QStringLiteral("Declaration %1 (key %2) no longer exists")
                                .arg(number.toString())
                                .arg(key));
            }
            const QVariantList &d = *found;
            if (m_kind.exports) {
                schedule->addNew({QStringLiteral("_DLanThanhLyID"), QStringLiteral("LAN_TL"),
                                  QStringLiteral("MA_DV"), QStringLiteral("MA_HQ"),
                                  QStringLiteral("_DToKhaiMDID"), QStringLiteral("SOTKX"),
                                  QStringLiteral("MA_LHX"), QStringLiteral("NAMDKX"),
                                  QStringLiteral("MA_HQX"), QStringLiteral("NGAY_THX")},
                                 {Key_LanThanhLyID, Key_LAN_TL, enterprise(), office, key, number, d[0], d[1],
                                  d[2], d[3]});
            } else {
                schedule->addNew({QStringLiteral("_DLanThanhLyID"), QStringLiteral("LAN_TL"),
                                  QStringLiteral("MA_DV"), QStringLiteral("_DToKhaiMDID"),
                                  QStringLiteral("SOTK"), QStringLiteral("MA_LH"), QStringLiteral("NAMDK"),
                                  QStringLiteral("MA_HQ")},
                                 {Key_LanThanhLyID, Key_LAN_TL, enterprise(), key, number, d[0], d[1], d[2]});
            }
            present.insert(key);
            changed = true;
        }
        if (changed || !chosen.isEmpty()) {
            DataChange();
        }
        window()->grdToKhaiList()->refresh();
    } catch (...) {
        if (OneListScheduleWindow *w = window()) {
            w->grdToKhaiList()->refresh();
        }
        ReportCurrentError(location("Sub", member));
    }
}

void OneListScheduleController::DataChange()
{
    m_changed = true;
    if (isEditable()) {
        window()->cmdGhi()->setEnabled(true);
        window()->cmdIn()->setEnabled(true);
    }
}

QVariant OneListScheduleController::UbcFetch(int bookmark, int column)
{
    return unboundCell(m_list, bookmark, column, "UbcFetch", [&]() -> QVariant {
        if (column == 2) {
            const QVariant type = m_list->valueAt(bookmark, m_list->fieldIndex(m_kind.typeField));
            if (type.isNull()) {
                return {};
            }
            return lookup(QStringLiteral("SELECT Ten_VT FROM SLHINHMD WHERE Ma_LH = ?"), {type.toString()});
        }
        if (column == 3 || column == 4) {
            const qint32 key
                = m_list->valueAt(bookmark, m_list->fieldIndex(QStringLiteral("_DToKhaiMDID"))).toInt();
            if (key <= 0) {
                return {};
            }
            const RecordsetPtr rs = OpenRs(
                QStringLiteral(
                    "SELECT NGAY_DK, NGAY_THN_THX, NGAY_THUC_XN FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
                {key});
            if (!rs || rs->eof()) {
                return {};
            }
            if (column == 3) {
                return rs->value(0);
            }
            if (m_kind.exports && !rs->value(2).isNull()) {
                return rs->value(2);
            }
            return rs->value(1);
        }
        return {};
    });
}

bool OneListScheduleController::SaveToKhaiList()
{
    return saving("SaveToKhaiList()", [&] {
        if (!window()->grdToKhaiList()->commitPendingEdit()) {
            return false;
        }
        if (!SettlementState::stateUnchanged(Key_LanThanhLyID, Key_TrangThaiTL)) {
            return false;
        }
        SetMouseWait();
        // The rows and the pass flag are one save, committed once: a second commit waited for the
        // first one's thousands of rows to reach the disk. The flag goes first, so a refused flag
        // leaves the rows pending as they were.
        Transaction transaction(gConn());
        const bool flagged = SettlementState::setPassFlag(Key_LanThanhLyID, m_kind.number,
                                                          m_list && m_list->recordCount() > 0);
        if (flagged && m_list) {
            m_list->updateBatch();
        }
        if (flagged && !transaction.commit()) {
            // The rows left the list's pending changes but not the database: show what it holds.
            const Error failed = gConn().lastError(QStringLiteral("Ghi b¶ng kª"));
            LoadData();
            throw failed;
        }
        m_changed = !flagged;
        SetMouseDefault();
        window()->grdToKhaiList()->refresh();
        window()->cmdGhi()->setEnabled(false);
        window()->cmdIn()->setEnabled(true);
        if (!flagged) {
            return false;
        }
        StandardMessages::notice(QStringLiteral("§· ghi xong"));
        return true;
    });
}

void OneListScheduleController::KhaiBaoByExcel()
{
    const RecordsetPtr rows = listClone();
    if (m_kind.number == 1) {
        SchedulePrints::KhaiBaoBK01(rows);
    } else {
        SchedulePrints::KhaiBaoBK02(rows);
    }
}

void OneListScheduleController::ChooseDeclarations()
{
    choose(m_kind.list, {});
}

void OneListScheduleController::ImportDeclarations()
{
    ScheduleImports::openF6Declarations(code(), m_kind.exports, importKeys());
}

void OneListScheduleController::ChooseAutomatically()
{
    if (!refusedClosed()) {
        AutoFillLinks::open(m_kind.number, Key_LAN_TL, Key_LanThanhLyID);
    }
}

// --- Window ---------------------------------------------------------------------------------

OneListScheduleWindow::OneListScheduleWindow(const OneListScheduleKind &kind, const QString &caption,
                                             const QString &hint, const QString &printCaption,
                                             const QString &dateCaption, QWidget *parent)
    : ScheduleWindowBase(parent)
{
    VnText::setWindowTitle(this, caption);
    resize(860, 560);

    auto *frame = framedGrid(
        hint, m_grid, "grdToKhaiList", "cmdExportExcel2",
        [&](DataGrid *grid) {
            grid->setColumns({
                numberColumn(),
                GridColumn{.caption = QStringLiteral("Sè tê khai"),
                           .dataField = kind.numberField,
                           .width = 100,
                           .readOnly = true},
                GridColumn{.caption = QStringLiteral("Lo¹i h×nh"), .width = 110, .readOnly = true},
                GridColumn{.caption = QStringLiteral("Ngµy ®¨ng ký"),
                           .width = 110,
                           .format = QStringLiteral("dd/mm/yyyy"),
                           .readOnly = true},
                GridColumn{.caption = dateCaption,
                           .width = 110,
                           .format = QStringLiteral("dd/mm/yyyy"),
                           .readOnly = true},
                GridColumn{.caption = QStringLiteral("Ghi chó"),
                           .dataField = QStringLiteral("_Ghichu"),
                           .width = 300},
            });
            grid->setAllowAddNew(false);
            grid->setFetchCallback(
                [this](int bookmark, int column) { return controller()->UbcFetch(bookmark, column); });
            connect(grid, &DataGrid::changed, this, [this] { controller()->DataChange(); });
            onKeys(grid, {{.key = Qt::Key_F9, .run = [this] { controller()->ChooseDeclarations(); }},
                          {.key = Qt::Key_F6, .run = [this] { controller()->ImportDeclarations(); }}});
        },
        &m_cmdExportExcel2);

    m_cmdChonTK = Controls::button(this, QStringLiteral("cmdChonTK"), QStringLiteral("&Chän tê khai"));
    m_cmdChonTKTuDong
        = Controls::button(this, QStringLiteral("cmdChonTKTuDong"), QStringLiteral("Chän tê khai &tù ®éng"));
    buildButtons(printCaption, {m_cmdChonTK, m_cmdChonTKTuDong});
    auto *main = new QVBoxLayout(this);
    main->addWidget(frame, 1);
    main->addLayout(buttonRow());

    connect(m_cmdChonTK, &QPushButton::clicked, this, [this] { controller()->ChooseDeclarations(); });
    connect(m_cmdChonTKTuDong, &QPushButton::clicked, this, [this] { controller()->ChooseAutomatically(); });
    connect(cmdExcel(), &QPushButton::clicked, this, [this] { controller()->KhaiBaoByExcel(); });
}

OneListScheduleWindow::~OneListScheduleWindow() = default;

ScheduleController *OneListScheduleWindow::schedule()
{
    return controller();
}

void OneListScheduleWindow::showMode(bool editable)
{
    cmdGhi()->setEnabled(editable);
    cmdIn()->setEnabled(true);
    m_cmdChonTK->setEnabled(editable);
    m_cmdChonTKTuDong->setEnabled(editable);
    m_grid->setAllowUpdate(editable);
    m_grid->setAllowDelete(editable);
}
