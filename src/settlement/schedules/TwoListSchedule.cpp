#include "TwoListSchedule.h"

#include "OneListSchedule.h"
#include "ScheduleImports.h"
#include "SchedulePrints.h"
#include "SettlementState.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "platform/core/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString codeKey(const QVariant &code)
{
    return code.toString().trimmed().toUpper();
}

} // namespace

// --- Controller -----------------------------------------------------------------------------

TwoListScheduleController::TwoListScheduleController(TwoListScheduleKind kind)
    : ScheduleController(kind.number, kind.className, kind.table)
    , m_kind(std::move(kind))
{}

TwoListScheduleController::~TwoListScheduleController() = default;

FormBase *TwoListScheduleController::form() const
{
    return window();
}

DataGrid *TwoListScheduleController::storedGrid() const
{
    return window()->grdNPL();
}

void TwoListScheduleController::setORsNPLList(RecordsetPtr list)
{
    showList(m_npl, std::move(list), false, [this] { return window()->grdNPL(); });
}

void TwoListScheduleController::setORsTKNList(RecordsetPtr list)
{
    showList(m_tkn, std::move(list), true, [this] { return window()->grdToKhaiN(); });
}

void TwoListScheduleController::InitForm()
{
    initOnce([this] {
        LoadData();
        m_changed = false;
    });
}

void TwoListScheduleController::LoadData()
{
    LoadTKN();
    LoaSNPL();
    setMode();
}

void TwoListScheduleController::takeCurrent()
{
    DToKhaiID_Curr = readDeclaration(m_tkn, {}, m_current);
}

void TwoListScheduleController::LoadTKN()
{
    m_sql = declarationListSql({}, {});
    openWorkingList({Key_LanThanhLyID, enterprise()}, {},
                    [this](const RecordsetPtr &list) { setORsTKNList(list); });
    takeCurrent();
}

void TwoListScheduleController::LoaSNPL()
{
    m_names.clear();
    m_quantities.clear();
    m_sql = storedRowsSql(QStringLiteral(" AND SOTK = ? AND MA_LH = ? AND NAMDK = ? AND MA_HQ = ?"));
    setORsNPLList(openSql(
        {Key_LanThanhLyID, enterprise(), m_current.number, m_current.type, m_current.year, m_current.office},
        {}));
    if (TwoListScheduleWindow *w = window()) {
        w->showMode(isEditable(), DToKhaiID_Curr > 0);
    }
    materialsLoaded();
}

void TwoListScheduleController::setMode()
{
    window()->showMode(isEditable(), DToKhaiID_Curr > 0);
}

QVariant TwoListScheduleController::UbcFetchTKN(int bookmark, int column)
{
    QVariant value;
    numberRow(m_tkn, bookmark, column, value);
    return value;
}

QString TwoListScheduleController::materialName(const QString &code)
{
    const QString key = codeKey(code);
    const auto found = m_names.constFind(key);
    if (found != m_names.constEnd()) {
        return found->toString();
    }
    const QVariant name
        = m_kind.nameAtOffice
              ? lookup(
                  QStringLiteral("SELECT Ten_NPL FROM SNPL WHERE MA_NPL = ? AND MA_DV = ? AND MA_HQ = ?"),
                  {code, enterprise(), office()})
              : lookup(
                  QStringLiteral("SELECT Ten_NPL FROM SNPL WHERE MA_NPL = ? AND MA_DV = ? ORDER BY NPLID"),
                  {code, enterprise()});
    m_names.insert(key, name);
    return name.toString();
}

double TwoListScheduleController::getLuongNPLTrenTK(const QString &code)
{
    if (DToKhaiID_Curr < 1) {
        return 0;
    }
    const QString key = codeKey(code);
    const auto found = m_quantities.constFind(key);
    if (found != m_quantities.constEnd()) {
        return *found;
    }
    const double quantity = quantityOnDeclaration(code, DToKhaiID_Curr);
    m_quantities.insert(key, quantity);
    return quantity;
}

QVariant TwoListScheduleController::UbcFetchNPL(int bookmark, int column)
{
    return unboundCell(m_npl, bookmark, column, "UbcFetchNPL", [&]() -> QVariant {
        if (column != 2 && !(column == 4 && m_kind.quantityOnDeclaration)) {
            return {};
        }
        const QVariant code = m_npl->valueAt(bookmark, m_npl->fieldIndex(QStringLiteral("MA_NPL")));
        if (code.isNull() || code.toString().trimmed().isEmpty()) {
            return {};
        }
        if (column == 2) {
            return materialName(code.toString());
        }
        return DToKhaiID_Curr >= 1 ? QVariant(getLuongNPLTrenTK(code.toString())) : QVariant();
    });
}

bool TwoListScheduleController::Save(bool fromButton)
{
    return saving("Save()", [&] {
        TwoListScheduleWindow *w = window();
        if (!w->grdNPL()->commitPendingEdit()) {
            return false;
        }
        if (!SettlementState::stateUnchanged(Key_LanThanhLyID, Key_TrangThaiTL)) {
            return false;
        }
        if (!isEditable()) {
            return true;
        }
        storeChanges(w->grdNPL(), m_npl, fromButton);
        return true;
    });
}

void TwoListScheduleController::DataChange()
{
    m_changed = true;
}

RecordsetPtr TwoListScheduleController::GetoRsTKNListClone()
{
    return cloneOf(m_tkn, "GetoRsTKNListClone()");
}

RecordsetPtr TwoListScheduleController::GetoRsNPLListClone()
{
    return cloneOf(m_npl, "GetoRsNPLListClone()");
}

bool TwoListScheduleController::leaveDeclaration()
{
    return !m_changed || Save(false);
}

void TwoListScheduleController::LoadList2()
{
    guarded(location("Sub", "LoadList2()"), [&] {
        takeCurrent();
        LoaSNPL();
    });
}

void TwoListScheduleController::followDeclarationRow()
{
    if (!m_following && !onDeclaration(m_tkn, {}, DToKhaiID_Curr, m_current.number)) {
        LoadList2();
    }
}

void TwoListScheduleController::ReLoaSNPL()
{
    // A refused save keeps the declaration that was current, with its rows.
    if (backToFirst(m_tkn, [this] { return leaveDeclaration(); })) {
        LoadList2();
    }
}

void TwoListScheduleController::TKNSelectedPro()
{
    takeChosen(
        "TKNSelectedPro()", m_kind.declarations, m_tkn, [this] { return window()->grdToKhaiN(); },
        [this](const RecordsetPtr &chosen) {
            // The grid follows these edits; only ReLoaSNPL changes the current declaration.
            const QScopedValueRollback<bool> following(m_following, true);
            if (followChosen(chosen, m_tkn->clone(), DToKhaiID_Curr, {})) {
                ReLoaSNPL();
            }
            return true;
        });
}

void TwoListScheduleController::NPLSelectedPro()
{
    takeChosen(
        "NPLSelectedPro()", m_kind.materials, m_npl, [this] { return window()->grdNPL(); },
        [this](const RecordsetPtr &chosen) {
            const RecordsetPtr list = m_npl->clone();
            const bool wasEmpty = list->recordCount() == 0;
            const auto materialOf
                = [](const RecordsetPtr &rs) { return codeKey(rs->value(QStringLiteral("MA_NPL"))); };
            followList<QString>(
                chosen, list, materialOf, materialOf, [this](const QString &) { DataChange(); },
                [&](const QString &) {
                    QStringList fields{QStringLiteral("_DLanThanhLyID"), QStringLiteral("LAN_TL"),
                                       QStringLiteral("MA_DV"),          QStringLiteral("SOTK"),
                                       QStringLiteral("MA_LH"),          QStringLiteral("NAMDK"),
                                       QStringLiteral("MA_HQ"),          QStringLiteral("MA_NPL")};
                    QVariantList values{Key_LanThanhLyID, Key_LAN_TL,
                                        enterprise(),     m_current.number,
                                        m_current.type,   m_current.year,
                                        m_current.office, chosen->value(QStringLiteral("MA_NPL"))};
                    if (wasEmpty && !m_kind.pickDateField.isEmpty()) {
                        fields << m_kind.pickDateField;
                        values << QDate::currentDate();
                    }
                    list->addNew(fields, values);
                    DataChange();
                });
            return true;
        });
}

void TwoListScheduleController::completeTypedRow(int bookmark)
{
    guarded(location("Sub", "completeTypedRow()"), [&] {
        if (!m_npl || !m_npl->hasBookmark(bookmark)) {
            return;
        }
        const QList<std::pair<QString, QVariant>> keys{
            {QStringLiteral("_DLanThanhLyID"), Key_LanThanhLyID},
            {QStringLiteral("LAN_TL"), Key_LAN_TL},
            {QStringLiteral("MA_DV"), enterprise()},
            {QStringLiteral("SOTK"), m_current.number},
            {QStringLiteral("MA_LH"), m_current.type},
            {QStringLiteral("NAMDK"), m_current.year},
            {QStringLiteral("MA_HQ"), m_current.office},
        };
        for (const auto &[field, value] : keys) {
            m_npl->setValueAt(bookmark, m_npl->fieldIndex(field), value);
        }
        DataChange();
    });
}

void TwoListScheduleController::KhaiBaoByExcel()
{
    if (m_kind.writeWorkbook) {
        m_kind.writeWorkbook(Key_LanThanhLyID);
    } else if (m_kind.number == 3) {
        SchedulePrints::KhaiBaoBK03(Key_LanThanhLyID);
    } else if (m_kind.number == 4) {
        SchedulePrints::KhaiBaoBK04(Key_LanThanhLyID);
    }
}

void TwoListScheduleController::ChooseDeclarations()
{
    choose(m_kind.declarations, {.batchKey = Key_LanThanhLyID, .declarationKey = 0});
}

void TwoListScheduleController::ChooseMaterials()
{
    choose(m_kind.materials, {.batchKey = Key_LanThanhLyID, .declarationKey = DToKhaiID_Curr});
}

void TwoListScheduleController::ImportDeclarations()
{
    ScheduleImports::openF6Declarations(code(), false, importKeys());
}

void TwoListScheduleController::ImportMaterials()
{
    if (m_kind.paidTaxImport) {
        ScheduleImports::openPaidTaxes(code(), importKeys());
    } else {
        ScheduleImports::openF6Materials(code(), false, importKeys());
    }
}

void TwoListScheduleController::ImportScheduleRows()
{
    ScheduleImports::openF7(code(), importKeys());
}

// --- Window ---------------------------------------------------------------------------------

TwoListScheduleWindow::TwoListScheduleWindow(const Texts &texts, const QList<GridColumn> &materialColumns,
                                             QWidget *parent)
    : ScheduleWindowBase(parent)
{
    VnText::setWindowTitle(this, texts.caption);
    resize(900, 640);

    auto *declarations = framedGrid(
        texts.declarationFrame, m_tknGrid, "grdToKhaiN", "cmdExportExcel2",
        [this](DataGrid *grid) {
            grid->setColumns({
                numberColumn(),
                GridColumn{.caption = QStringLiteral("Sè tê khai"),
                           .dataField = QStringLiteral("SOTK"),
                           .width = 110,
                           .readOnly = true},
                GridColumn{.caption = QStringLiteral("Lo¹i h×nh"),
                           .dataField = QStringLiteral("MA_LH"),
                           .width = 110,
                           .readOnly = true},
                GridColumn{.caption = QStringLiteral("N¨m §K"),
                           .dataField = QStringLiteral("NAMDK"),
                           .width = 90,
                           .readOnly = true},
            });
            grid->setAllowAddNew(false);
            grid->setAllowDelete(false);
            grid->setFetchCallback(
                [this](int bookmark, int column) { return controller()->UbcFetchTKN(bookmark, column); });
            followRows(
                grid, [this] { return controller()->leaveDeclaration(); },
                [this] { controller()->followDeclarationRow(); });
            onKeys(grid, {{.key = Qt::Key_F9, .run = [this] { controller()->ChooseDeclarations(); }},
                          {.key = Qt::Key_F6, .run = [this] { controller()->ImportDeclarations(); }},
                          {.key = Qt::Key_F7, .run = [this] { controller()->ImportScheduleRows(); }}});
        },
        &m_cmdExportExcel2);

    auto *materials = framedGrid(
        texts.materialFrame, m_nplGrid, "grdNPL", "cmdExportExcel1",
        [&](DataGrid *grid) {
            grid->setColumns(materialColumns);
            grid->setFetchCallback(
                [this](int bookmark, int column) { return controller()->UbcFetchNPL(bookmark, column); });
            connect(grid, &DataGrid::changed, this, [this] { controller()->DataChange(); });
            connect(grid, &DataGrid::rowAdded, this,
                    [this](int bookmark) { controller()->completeTypedRow(bookmark); });
            onKeys(grid, {{.key = Qt::Key_F9, .run = [this] { controller()->ChooseMaterials(); }},
                          {.key = Qt::Key_F6, .run = [this] { controller()->ImportMaterials(); }}});
        },
        &m_cmdExportExcel1);

    buildButtons(QStringLiteral("&In"));
    auto *main = new QVBoxLayout(this);
    main->addWidget(declarations, 2);
    main->addWidget(materials, 3);
    main->addLayout(buttonRow());

    connect(cmdExcel(), &QPushButton::clicked, this, [this] { controller()->KhaiBaoByExcel(); });
}

TwoListScheduleWindow::~TwoListScheduleWindow() = default;

ScheduleController *TwoListScheduleWindow::schedule()
{
    return controller();
}

QList<GridColumn> TwoListScheduleWindow::materialColumns(int codeWidth, int nameWidth,
                                                         const QList<GridColumn> &amounts)
{
    return QList<GridColumn>{
               numberColumn(),
               GridColumn{.caption = QStringLiteral("M· NPL"),
                          .dataField = QStringLiteral("MA_NPL"),
                          .width = codeWidth},
               GridColumn{.caption = QStringLiteral("Tªn NPL"), .width = nameWidth, .readOnly = true},
           }
           + amounts;
}

void TwoListScheduleWindow::showMode(bool editable, bool hasDeclaration)
{
    cmdGhi()->setEnabled(editable);
    m_tknGrid->setAllowUpdate(editable);
    m_nplGrid->setAllowUpdate(editable);
    m_nplGrid->setAllowDelete(editable);
    m_nplGrid->setAllowAddNew(editable && hasDeclaration);
}
