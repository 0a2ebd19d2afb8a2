#include "ScheduleBase.h"

#include "OneListSchedule.h"
#include "SettlementState.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/GridExport.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"
#include "platform/data/LockWait.h"
#include "platform/data/RowsAsRead.h"
#include "platform/forms/Controls.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

// --- Controller -----------------------------------------------------------------------------

ScheduleController::ScheduleController(int number, const QString &className, const QString &table)
    : FormController(className)
    , m_number(number)
    , m_name(className)
    , m_table(table)
{}

ScheduleController::~ScheduleController() = default;

QString ScheduleController::enterprise()
{
    return Global::state().Key_MADNCurr.trimmed();
}

QString ScheduleController::office()
{
    return Global::state().MaHQ.trimmed();
}

QVariant ScheduleController::lookup(const QString &sql, const QVariantList &params)
{
    const RecordsetPtr rs = OpenRs(sql, params);
    return rs && !rs->eof() ? rs->value(0) : QVariant();
}

QString ScheduleController::code() const
{
    return QStringLiteral("BK0%1").arg(m_number);
}

DossierKey ScheduleController::dossier() const
{
    const GlobalState &g = Global::state();
    return {.id = Key_LanThanhLyID,
            .enterprise = enterprise(),
            .office = office(),
            .number = Key_LAN_TL,
            .enterpriseName = g.Key_TenDNCurr,
            .enterpriseAddress = g.DiaChiDNGCCurr,
            .officeName = g.TenHQ};
}

ImportKeys ScheduleController::importKeys() const
{
    return {.enterprise = enterprise(), .batchKey = Key_LanThanhLyID, .batchNumber = Key_LAN_TL};
}

void ScheduleController::LoadForm()
{
    prepareWindow(form());
}

void ScheduleController::CloseForm()
{
    guarded(location("Sub", "CloseForm()"), [&] { form()->close(); });
}

bool ScheduleController::IsPassDataChanged()
{
    return confirmCloseEditing(storedGrid(), [this] { return saveAll(); });
}

void ScheduleController::refreshPassFlag()
{
    SettlementState::setPassFlagFromTable(Key_LanThanhLyID, m_number, m_table);
}

RecordsetPtr ScheduleController::cloneOf(const RecordsetPtr &list, const char *member)
{
    try {
        return list ? list->clone() : nullptr;
    } catch (...) {
        ReportCurrentError(location("Function", member));
        return nullptr;
    }
}

bool ScheduleController::refusedClosed() const
{
    if (isEditable()) {
        return false;
    }
    StandardMessages::notice(schedulesClosedText());
    return true;
}

void ScheduleController::choose(ScheduleList list, const PickerKeys &keys)
{
    if (refusedClosed()) {
        return;
    }
    SetMouseWait();
    if (!ScheduleLinks::openPicker(list, keys)) {
        SetMouseDefault();
    }
}

QVariant ScheduleController::unboundCell(const RecordsetPtr &rows, int bookmark, int column,
                                         const char *member, const std::function<QVariant()> &cell)
{
    try {
        if (!rows || rows->recordCount() == 0 || !rows->hasBookmark(bookmark)) {
            return {};
        }
        if (column == 0) {
            return bookmark;
        }
        return cell();
    } catch (...) {
        ReportCurrentError(location("Sub", member));
        return {};
    }
}

double ScheduleController::quantityOnDeclaration(const QString &code, qint32 declarationKey)
{
    const RecordsetPtr rs = OpenRs(QStringLiteral("SELECT SUM(LUONG) AS LuongTrenTK FROM DHANGMDKH "
                                                  "WHERE _DToKhaiMDID = ? AND MA_NPL_SP = ?"),
                                   {declarationKey, code});
    if (!rs) {
        throw Error(-1, m_name, QStringLiteral("The quantity on the declaration could not be read"));
    }
    return !rs->eof() && !rs->value(0).isNull() ? rs->value(0).toDouble() : 0.0;
}

qint32 ScheduleController::readDeclaration(const RecordsetPtr &list, const QString &suffix, Declaration &into)
{
    if (!hasCurrentRow(list)) {
        into = {};
        return 0;
    }
    into.number = list->value(QStringLiteral("SOTK") + suffix).toInt();
    into.type = list->value(QStringLiteral("MA_LH") + suffix).toString();
    into.year = list->value(QStringLiteral("NAMDK") + suffix).toInt();
    into.office = list->value(QStringLiteral("MA_HQ") + suffix).toString();
    return list->value(QStringLiteral("_DToKhaiMDID")).toInt();
}

QString ScheduleController::declarationListSql(const QString &suffix, const QString &filter) const
{
    const QString columns = QStringLiteral("S.SOTK%1, S.MA_LH%1, S.NAMDK%1, S.MA_HQ%1").arg(suffix);
    return QStringLiteral("SELECT D._DToKhaiMDIDTempt AS _DToKhaiMDID, ") + columns + QStringLiteral(" FROM ")
           + m_table
           + QStringLiteral(" S INNER JOIN DTOKHAIMD D ON S.SOTK%1 = D.SOTK AND S.MA_LH%1 = D.MA_LH "
                            "AND S.NAMDK%1 = D.NAMDK AND S.MA_HQ%1 = D.MA_HQ AND D.MA_DV = S.MA_DV "
                            "WHERE S._DLanThanhLyID = ? AND S.MA_DV = ?")
                 .arg(suffix)
           + filter + QStringLiteral(" GROUP BY D._DToKhaiMDIDTempt, ") + columns
           + QStringLiteral(" ORDER BY S.SOTK%1, S.NAMDK%1").arg(suffix);
}

void ScheduleController::showList(RecordsetPtr &member, RecordsetPtr list, bool working,
                                  const std::function<DataGrid *()> &grid)
{
    member = std::move(list);
    if (!form()) {
        return;
    }
    if (DataGrid *g = grid()) {
        const QScopedValueRollback<bool> following(m_following, working || m_following);
        g->setRecordset(member);
    }
}

QString ScheduleController::storedRowsSql(const QString &filter) const
{
    return QStringLiteral("SELECT * FROM ") + m_table
           + QStringLiteral(" WHERE _DLanThanhLyID = ? AND MA_DV = ?") + filter;
}

RecordsetPtr ScheduleController::openSql(const QVariantList &params, const QString &failure)
{
    RecordsetPtr list = OpenRs(m_sql, params);
    if (!list && !failure.isEmpty()) {
        throw Error(-1, m_name, failure);
    }
    return list;
}

void ScheduleController::openWorkingList(const QVariantList &params, const QString &failure,
                                         const std::function<void(const RecordsetPtr &)> &show)
{
    const RecordsetPtr list = openSql(params, failure);
    if (list) {
        list->setWorkingList();
    }
    show(list);
    if (list && list->recordCount() > 0) {
        list->moveFirst();
    }
}

bool ScheduleController::onDeclaration(const RecordsetPtr &list, const QString &suffix, qint32 key,
                                       qint32 number)
{
    return hasCurrentRow(list) && list->value(QStringLiteral("_DToKhaiMDID")).toInt() == key
           && list->value(QStringLiteral("SOTK") + suffix).toInt() == number;
}

bool ScheduleController::backToFirst(const RecordsetPtr &list, const std::function<bool()> &leave)
{
    if (!list || list->recordCount() == 0 || !leave()) {
        return false;
    }
    const QScopedValueRollback<bool> following(m_following, true);
    list->moveFirst();
    return true;
}

void ScheduleController::takeChosen(const char *member, ScheduleList picker, const RecordsetPtr &target,
                                    const std::function<DataGrid *()> &grid,
                                    const std::function<bool(const RecordsetPtr &)> &steps)
{
    try {
        const RecordsetPtr given = ScheduleLinks::pickerChosen(picker);
        if (!given || !target) {
            throw Error(-1, m_name, QStringLiteral("The list is not open"));
        }
        if (steps(given->clone())) {
            grid()->refresh();
        }
    } catch (...) {
        if (form()) {
            if (DataGrid *g = grid()) {
                g->refresh();
            }
        }
        ReportCurrentError(location("Sub", member));
    }
}

bool ScheduleController::followChosen(const RecordsetPtr &chosen, const RecordsetPtr &list, qint32 currentKey,
                                      const QString &suffix)
{
    const bool wasEmpty = list->recordCount() == 0;
    bool anyChosen = false;
    bool currentRemoved = false;
    const std::function<qint32(const RecordsetPtr &)> key
        = [](const RecordsetPtr &rs) { return rs->value(QStringLiteral("_DToKhaiMDID")).toInt(); };
    followList<qint32>(
        chosen, list,
        [&](const RecordsetPtr &rs) {
            anyChosen = true;
            return key(rs);
        },
        key, [&](const qint32 &dropped) { currentRemoved = currentRemoved || dropped == currentKey; },
        [&](const qint32 &added) {
            list->addNew({QStringLiteral("_DToKhaiMDID"), QStringLiteral("SOTK") + suffix,
                          QStringLiteral("MA_LH") + suffix, QStringLiteral("NAMDK") + suffix,
                          QStringLiteral("MA_HQ") + suffix},
                         {added, chosen->value(QStringLiteral("SoTK") + suffix),
                          chosen->value(QStringLiteral("Ma_LH") + suffix),
                          chosen->value(QStringLiteral("NamDK") + suffix),
                          chosen->value(QStringLiteral("Ma_HQ") + suffix)});
        });
    return anyChosen && (wasEmpty || currentRemoved);
}

bool ScheduleController::saving(const char *member, const std::function<bool()> &steps)
{
    try {
        // A lock another workstation holds past the time-out is told with who holds it.
        const LockWatch watch(gConn());
        return steps();
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("Sub", member));
        return false;
    }
}

void ScheduleController::storeChanges(DataGrid *grid, const RecordsetPtr &stored, bool fromButton)
{
    bool wrote = false;
    if (m_changed && stored) {
        SetMouseWait();
        stored->updateBatch();
        SetMouseDefault();
        m_changed = false;
        wrote = true;
        grid->refresh();
    }
    if (wrote || fromButton) {
        refreshPassFlag();
    }
}

// --- Window ---------------------------------------------------------------------------------

ScheduleWindowBase::ScheduleWindowBase(QWidget *parent)
    : FormBase(parent)
{}

ScheduleWindowBase::~ScheduleWindowBase() = default;

GridColumn ScheduleWindowBase::numberColumn()
{
    return GridColumn{.caption = QStringLiteral("STT"),
                      .width = 50,
                      .alignment = Qt::AlignRight | Qt::AlignVCenter,
                      .readOnly = true};
}

QGroupBox *ScheduleWindowBase::framedGrid(const QString &caption, DataGrid *&grid, const char *gridName,
                                          const char *exportName,
                                          const std::function<void(DataGrid *)> &configure,
                                          QToolButton **exportButton)
{
    auto *frame = new QGroupBox(this);
    VnText::setText(frame, caption);
    grid = new DataGrid(frame);
    grid->setObjectName(QString::fromLatin1(gridName));
    grid->setRowStyleCallback([](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    configure(grid);
    QToolButton *button = GridExport::exportButton(frame, QString::fromLatin1(exportName), grid);
    if (exportButton) {
        *exportButton = button;
    }
    auto *layout = new QVBoxLayout(frame);
    layout->addWidget(button, 0, Qt::AlignLeft);
    layout->addWidget(grid, 1);
    return frame;
}

void ScheduleWindowBase::onKeys(DataGrid *grid, const QList<Key> &keys)
{
    connect(grid, &DataGrid::keyPressed, this, [keys](QKeyEvent *event) {
        for (const Key &k : keys) {
            if (event->key() == k.key && (!k.when || k.when())) {
                event->accept();
                k.run();
                return;
            }
        }
    });
}

void ScheduleWindowBase::followRows(DataGrid *grid, const std::function<bool()> &leave,
                                    const std::function<void()> &follow)
{
    grid->setBeforeRowChange([leave](int, int) { return leave(); });
    connect(grid, &DataGrid::afterRowColumnChange, this, [grid, follow](int previousBookmark, int) {
        if (grid->currentBookmark() != previousBookmark) {
            follow();
        }
    });
}

void ScheduleWindowBase::buildButtons(const QString &printCaption, const QList<QPushButton *> &leading)
{
    m_cmdGhi = Controls::button(this, QStringLiteral("cmdGhi"), QStringLiteral("&Ghi"));
    m_cmdIn = Controls::button(this, QStringLiteral("cmdIn"), printCaption);
    m_cmdExcel = Controls::button(this, QStringLiteral("cmdExcel"), QStringLiteral("-> Excel"));
    m_cmdDong = Controls::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ãng"));
    m_buttons = new QHBoxLayout;
    for (QPushButton *button : leading) {
        m_buttons->addWidget(button);
    }
    m_buttons->addWidget(m_cmdGhi);
    m_buttons->addWidget(m_cmdIn);
    m_buttons->addWidget(m_cmdExcel);
    m_buttons->addStretch();
    m_buttons->addWidget(m_cmdDong);
    connect(m_cmdGhi, &QPushButton::clicked, this, [this] { schedule()->saveAll(); });
    connect(m_cmdDong, &QPushButton::clicked, this, [this] { schedule()->CloseForm(); });
}

void ScheduleWindowBase::loadForm()
{
    schedule()->LoadForm();
}

void ScheduleWindowBase::activateForm()
{
    schedule()->InitForm();
}

bool ScheduleWindowBase::queryUnload()
{
    const bool mayClose = schedule()->IsPassDataChanged();
    // The flag follows the stored rows whatever the answer was.
    schedule()->refreshPassFlag();
    return mayClose;
}
