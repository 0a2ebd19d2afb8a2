#include "TwoListSchedule.h"

#include "OneListSchedule.h"
#include "ScheduleImports.h"
#include "SchedulePrints.h"
#include "SettlementState.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/GlobalState.h"
#include "common/TablePro.h"
#include "platform/core/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "shell/ShellForms.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString enterprise()
{
    return Global::state().Key_MADNCurr.trimmed();
}

QString codeKey(const QVariant &code)
{
    return code.toString().trimmed().toUpper();
}

} // namespace

// --- Controller -----------------------------------------------------------------------------

TwoListScheduleController::TwoListScheduleController(TwoListScheduleKind kind)
    : FormController(kind.className)
    , m_kind(std::move(kind))
{}

TwoListScheduleController::~TwoListScheduleController() = default;

void TwoListScheduleController::setORsNPLList(RecordsetPtr list)
{
    m_npl = std::move(list);
    if (TwoListScheduleWindow *w = window()) {
        w->grdNPL()->setRecordset(m_npl);
    }
}

void TwoListScheduleController::setORsTKNList(RecordsetPtr list)
{
    m_tkn = std::move(list);
    if (TwoListScheduleWindow *w = window()) {
        const QScopedValueRollback<bool> following(m_following, true);
        w->grdToKhaiN()->setRecordset(m_tkn);
    }
}

void TwoListScheduleController::LoadForm()
{
    prepareWindow(window());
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

void TwoListScheduleController::clearCurrent()
{
    DToKhaiID_Curr = 0;
    m_soTK = 0;
    m_maLH.clear();
    m_namDK = 0;
    m_maHQ.clear();
}

void TwoListScheduleController::takeCurrent()
{
    if (!hasCurrentRow(m_tkn)) {
        clearCurrent();
        return;
    }
    DToKhaiID_Curr = m_tkn->value(QStringLiteral("_DToKhaiMDID")).toInt();
    m_soTK = m_tkn->value(QStringLiteral("SOTK")).toInt();
    m_maLH = m_tkn->value(QStringLiteral("MA_LH")).toString();
    m_namDK = m_tkn->value(QStringLiteral("NAMDK")).toInt();
    m_maHQ = m_tkn->value(QStringLiteral("MA_HQ")).toString();
}

void TwoListScheduleController::LoadTKN()
{
    // One row per declaration that has rows of the batch; the key is the declaration's key copy.
    m_sql = QStringLiteral(
                "SELECT D._DToKhaiMDIDTempt AS _DToKhaiMDID, S.SOTK, S.MA_LH, S.NAMDK, S.MA_HQ FROM ")
            + m_kind.table
            + QStringLiteral(
                " S INNER JOIN DTOKHAIMD D ON S.SOTK = D.SOTK AND S.MA_LH = D.MA_LH AND S.NAMDK = D.NAMDK "
                "AND S.MA_HQ = D.MA_HQ AND D.MA_DV = S.MA_DV "
                "WHERE S._DLanThanhLyID = ? AND S.MA_DV = ? "
                "GROUP BY D._DToKhaiMDIDTempt, S.SOTK, S.MA_LH, S.NAMDK, S.MA_HQ ORDER BY S.SOTK, S.NAMDK");
    RecordsetPtr list = OpenRs(m_sql, {Key_LanThanhLyID, enterprise()});
    if (list) {
        list->setWorkingList();
    }
    setORsTKNList(list);
    if (m_tkn && m_tkn->recordCount() > 0) {
        m_tkn->moveFirst();
    }
    takeCurrent();
}

void TwoListScheduleController::LoaSNPL()
{
    m_names.clear();
    m_quantities.clear();
    m_sql
        = QStringLiteral("SELECT * FROM ") + m_kind.table
          + QStringLiteral(" WHERE _DLanThanhLyID = ? AND MA_DV = ? AND SOTK = ? AND MA_LH = ? AND NAMDK = ? "
                           "AND MA_HQ = ?");
    setORsNPLList(OpenRs(m_sql, {Key_LanThanhLyID, enterprise(), m_soTK, m_maLH, m_namDK, m_maHQ}));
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
    const RecordsetPtr rs
        = m_kind.nameAtOffice
              ? OpenRs(
                  QStringLiteral("SELECT Ten_NPL FROM SNPL WHERE MA_NPL = ? AND MA_DV = ? AND MA_HQ = ?"),
                  {code, enterprise(), Global::state().MaHQ.trimmed()})
              : OpenRs(
                  QStringLiteral("SELECT Ten_NPL FROM SNPL WHERE MA_NPL = ? AND MA_DV = ? ORDER BY NPLID"),
                  {code, enterprise()});
    const QVariant name = rs && !rs->eof() ? rs->value(0) : QVariant();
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
    const RecordsetPtr rs = OpenRs(QStringLiteral("SELECT SUM(LUONG) AS LuongTrenTK FROM DHANGMDKH "
                                                  "WHERE _DToKhaiMDID = ? AND MA_NPL_SP = ?"),
                                   {DToKhaiID_Curr, code});
    if (!rs) {
        throw Error(-1, m_kind.className,
                    QStringLiteral("The quantity on the declaration could not be read"));
    }
    const double quantity = !rs->eof() && !rs->value(0).isNull() ? rs->value(0).toDouble() : 0.0;
    m_quantities.insert(key, quantity);
    return quantity;
}

QVariant TwoListScheduleController::UbcFetchNPL(int bookmark, int column)
{
    try {
        if (!m_npl || m_npl->recordCount() == 0 || !m_npl->hasBookmark(bookmark)) {
            return {};
        }
        if (column == 0) {
            return bookmark;
        }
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
    } catch (...) {
        ReportCurrentError(location("Sub", "UbcFetchNPL"));
        return {};
    }
}

bool TwoListScheduleController::Save(bool fromButton)
{
    try {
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
        bool wrote = false;
        if (m_changed && m_npl) {
            SetMouseWait();
            m_npl->updateBatch();
            SetMouseDefault();
            m_changed = false;
            wrote = true;
            w->grdNPL()->refresh();
        }
        if (wrote || fromButton) {
            refreshPassFlag();
        }
        return true;
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("Sub", "Save()"));
        return false;
    }
}

void TwoListScheduleController::DataChange()
{
    m_changed = true;
}

RecordsetPtr TwoListScheduleController::GetoRsTKNListClone()
{
    try {
        return m_tkn ? m_tkn->clone() : nullptr;
    } catch (...) {
        ReportCurrentError(location("Function", "GetoRsTKNListClone()"));
        return nullptr;
    }
}

RecordsetPtr TwoListScheduleController::GetoRsNPLListClone()
{
    try {
        return m_npl ? m_npl->clone() : nullptr;
    } catch (...) {
        ReportCurrentError(location("Function", "GetoRsNPLListClone()"));
        return nullptr;
    }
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
    if (m_following) {
        return;
    }
    if (hasCurrentRow(m_tkn) && m_tkn->value(QStringLiteral("_DToKhaiMDID")).toInt() == DToKhaiID_Curr
        && m_tkn->value(QStringLiteral("SOTK")).toInt() == m_soTK) {
        return;
    }
    LoadList2();
}

void TwoListScheduleController::ReLoaSNPL()
{
    if (!m_tkn || m_tkn->recordCount() == 0) {
        return;
    }
    // A refused save keeps the declaration that was current, with its rows.
    if (!leaveDeclaration()) {
        return;
    }
    {
        const QScopedValueRollback<bool> following(m_following, true);
        m_tkn->moveFirst();
    }
    LoadList2();
}

void TwoListScheduleController::TKNSelectedPro()
{
    try {
        const RecordsetPtr given = ScheduleLinks::pickerChosen(m_kind.declarations);
        if (!given || !m_tkn) {
            throw Error(-1, m_kind.className, QStringLiteral("The list is not open"));
        }
        const RecordsetPtr chosen = given->clone();
        QList<qint32> order;
        QSet<qint32> chosenKeys;
        for (chosen->moveFirst(); !chosen->eof(); chosen->moveNext()) {
            const qint32 key = chosen->value(QStringLiteral("_DToKhaiMDID")).toInt();
            if (!chosenKeys.contains(key)) {
                chosenKeys.insert(key);
                order.append(key);
            }
        }
        // The grid follows these edits; only ReLoaSNPL changes the current declaration.
        const QScopedValueRollback<bool> following(m_following, true);
        const RecordsetPtr list = m_tkn->clone();
        const bool wasEmpty = list->recordCount() == 0;
        bool currentRemoved = false;
        QSet<qint32> present;
        for (list->moveFirst(); !list->eof(); list->moveNext()) {
            const qint32 key = list->value(QStringLiteral("_DToKhaiMDID")).toInt();
            if (!chosenKeys.contains(key)) {
                currentRemoved = currentRemoved || key == DToKhaiID_Curr;
                list->deleteCurrent();
            } else {
                present.insert(key);
            }
        }
        if (!order.isEmpty()) {
            for (chosen->moveFirst(); !chosen->eof(); chosen->moveNext()) {
                const qint32 key = chosen->value(QStringLiteral("_DToKhaiMDID")).toInt();
                if (present.contains(key)) {
                    continue;
                }
                list->addNew({QStringLiteral("_DToKhaiMDID"), QStringLiteral("SOTK"), QStringLiteral("MA_LH"),
                              QStringLiteral("NAMDK"), QStringLiteral("MA_HQ")},
                             {key, chosen->value(QStringLiteral("SoTK")),
                              chosen->value(QStringLiteral("Ma_LH")), chosen->value(QStringLiteral("NamDK")),
                              chosen->value(QStringLiteral("Ma_HQ"))});
                present.insert(key);
            }
            // Into an empty list, or the current declaration left it: the first becomes current.
            if (wasEmpty || currentRemoved) {
                ReLoaSNPL();
            }
        }
        window()->grdToKhaiN()->refresh();
    } catch (...) {
        if (TwoListScheduleWindow *w = window()) {
            w->grdToKhaiN()->refresh();
        }
        ReportCurrentError(location("Sub", "TKNSelectedPro()"));
    }
}

void TwoListScheduleController::NPLSelectedPro()
{
    try {
        const RecordsetPtr given = ScheduleLinks::pickerChosen(m_kind.materials);
        if (!given || !m_npl) {
            throw Error(-1, m_kind.className, QStringLiteral("The list is not open"));
        }
        const RecordsetPtr chosen = given->clone();
        QSet<QString> chosenCodes;
        for (chosen->moveFirst(); !chosen->eof(); chosen->moveNext()) {
            chosenCodes.insert(codeKey(chosen->value(QStringLiteral("MA_NPL"))));
        }
        const RecordsetPtr list = m_npl->clone();
        const bool wasEmpty = list->recordCount() == 0;
        QSet<QString> present;
        for (list->moveFirst(); !list->eof(); list->moveNext()) {
            const QString code = codeKey(list->value(QStringLiteral("MA_NPL")));
            if (!chosenCodes.contains(code)) {
                list->deleteCurrent();
                DataChange();
            } else {
                present.insert(code);
            }
        }
        for (chosen->moveFirst(); !chosen->eof(); chosen->moveNext()) {
            const QVariant code = chosen->value(QStringLiteral("MA_NPL"));
            if (present.contains(codeKey(code))) {
                continue;
            }
            QStringList fields{QStringLiteral("_DLanThanhLyID"), QStringLiteral("LAN_TL"),
                               QStringLiteral("MA_DV"),          QStringLiteral("SOTK"),
                               QStringLiteral("MA_LH"),          QStringLiteral("NAMDK"),
                               QStringLiteral("MA_HQ"),          QStringLiteral("MA_NPL")};
            QVariantList values{Key_LanThanhLyID, Key_LAN_TL, enterprise(), m_soTK,
                                m_maLH,           m_namDK,    m_maHQ,       code};
            if (wasEmpty && !m_kind.pickDateField.isEmpty()) {
                fields << m_kind.pickDateField;
                values << QDate::currentDate();
            }
            list->addNew(fields, values);
            present.insert(codeKey(code));
            DataChange();
        }
        window()->grdNPL()->refresh();
    } catch (...) {
        if (TwoListScheduleWindow *w = window()) {
            w->grdNPL()->refresh();
        }
        ReportCurrentError(location("Sub", "NPLSelectedPro()"));
    }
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
            {QStringLiteral("SOTK"), m_soTK},
            {QStringLiteral("MA_LH"), m_maLH},
            {QStringLiteral("NAMDK"), m_namDK},
            {QStringLiteral("MA_HQ"), m_maHQ},
        };
        for (const auto &[field, value] : keys) {
            m_npl->setValueAt(bookmark, m_npl->fieldIndex(field), value);
        }
        DataChange();
    });
}

void TwoListScheduleController::CloseForm()
{
    guarded(location("Sub", "CloseForm()"), [&] { window()->close(); });
}

bool TwoListScheduleController::IsPassDataChanged()
{
    return confirmCloseEditing(window()->grdNPL(), [this] { return Save(true); });
}

void TwoListScheduleController::refreshPassFlag()
{
    SettlementState::setPassFlagFromTable(Key_LanThanhLyID, m_kind.number, m_kind.table);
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
    if (!isEditable()) {
        StandardMessages::notice(schedulesClosedText());
        return;
    }
    SetMouseWait();
    if (!ScheduleLinks::openPicker(m_kind.declarations,
                                   {.batchKey = Key_LanThanhLyID, .declarationKey = 0})) {
        SetMouseDefault();
    }
}

void TwoListScheduleController::ChooseMaterials()
{
    if (!isEditable()) {
        StandardMessages::notice(schedulesClosedText());
        return;
    }
    SetMouseWait();
    if (!ScheduleLinks::openPicker(m_kind.materials,
                                   {.batchKey = Key_LanThanhLyID, .declarationKey = DToKhaiID_Curr})) {
        SetMouseDefault();
    }
}

ImportKeys TwoListScheduleController::importKeys() const
{
    return {.enterprise = enterprise(), .batchKey = Key_LanThanhLyID, .batchNumber = Key_LAN_TL};
}

void TwoListScheduleController::ImportDeclarations()
{
    ScheduleImports::openF6Declarations(QStringLiteral("BK0%1").arg(m_kind.number), false, importKeys());
}

void TwoListScheduleController::ImportMaterials()
{
    const QString code = QStringLiteral("BK0%1").arg(m_kind.number);
    if (m_kind.paidTaxImport) {
        ScheduleImports::openPaidTaxes(code, importKeys());
    } else {
        ScheduleImports::openF6Materials(code, false, importKeys());
    }
}

void TwoListScheduleController::ImportScheduleRows()
{
    ScheduleImports::openF7(QStringLiteral("BK0%1").arg(m_kind.number), importKeys());
}

// --- Window ---------------------------------------------------------------------------------

TwoListScheduleWindow::TwoListScheduleWindow(const Texts &texts, const QList<GridColumn> &materialColumns,
                                             QWidget *parent)
    : FormBase(parent)
{
    VnText::setWindowTitle(this, texts.caption);
    resize(900, 640);

    auto *declarations = new QGroupBox(this);
    VnText::setText(declarations, texts.declarationFrame);
    m_tknGrid = new DataGrid(declarations);
    m_tknGrid->setObjectName(QStringLiteral("grdToKhaiN"));
    m_tknGrid->setColumns({
        GridColumn{.caption = QStringLiteral("STT"),
                   .width = 50,
                   .alignment = Qt::AlignRight | Qt::AlignVCenter,
                   .readOnly = true},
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
    m_tknGrid->setAllowAddNew(false);
    m_tknGrid->setAllowDelete(false);
    m_tknGrid->setFetchCallback(
        [this](int bookmark, int column) { return controller()->UbcFetchTKN(bookmark, column); });
    m_tknGrid->setRowStyleCallback(
        [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    m_tknGrid->setBeforeRowChange([this](int, int) { return controller()->leaveDeclaration(); });
    connect(m_tknGrid, &DataGrid::afterRowColumnChange, this, [this](int previousBookmark, int) {
        if (m_tknGrid->currentBookmark() != previousBookmark) {
            controller()->followDeclarationRow();
        }
    });
    connect(m_tknGrid, &DataGrid::keyPressed, this, [this](QKeyEvent *event) {
        if (event->key() == Qt::Key_F9) {
            event->accept();
            controller()->ChooseDeclarations();
        } else if (event->key() == Qt::Key_F6) {
            event->accept();
            controller()->ImportDeclarations();
        } else if (event->key() == Qt::Key_F7) {
            event->accept();
            controller()->ImportScheduleRows();
        }
    });
    m_cmdExportExcel2 = ShellForms::exportButton(declarations, QStringLiteral("cmdExportExcel2"), m_tknGrid);
    auto *declarationLayout = new QVBoxLayout(declarations);
    declarationLayout->addWidget(m_cmdExportExcel2, 0, Qt::AlignLeft);
    declarationLayout->addWidget(m_tknGrid, 1);

    auto *materials = new QGroupBox(this);
    VnText::setText(materials, texts.materialFrame);
    m_nplGrid = new DataGrid(materials);
    m_nplGrid->setObjectName(QStringLiteral("grdNPL"));
    m_nplGrid->setColumns(materialColumns);
    m_nplGrid->setFetchCallback(
        [this](int bookmark, int column) { return controller()->UbcFetchNPL(bookmark, column); });
    m_nplGrid->setRowStyleCallback(
        [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    connect(m_nplGrid, &DataGrid::changed, this, [this] { controller()->DataChange(); });
    connect(m_nplGrid, &DataGrid::rowAdded, this,
            [this](int bookmark) { controller()->completeTypedRow(bookmark); });
    connect(m_nplGrid, &DataGrid::keyPressed, this, [this](QKeyEvent *event) {
        if (event->key() == Qt::Key_F9) {
            event->accept();
            controller()->ChooseMaterials();
        } else if (event->key() == Qt::Key_F6) {
            event->accept();
            controller()->ImportMaterials();
        }
    });
    m_cmdExportExcel1 = ShellForms::exportButton(materials, QStringLiteral("cmdExportExcel1"), m_nplGrid);
    auto *materialLayout = new QVBoxLayout(materials);
    materialLayout->addWidget(m_cmdExportExcel1, 0, Qt::AlignLeft);
    materialLayout->addWidget(m_nplGrid, 1);

    m_cmdGhi = Controls::button(this, QStringLiteral("cmdGhi"), QStringLiteral("&Ghi"));
    m_cmdIn = Controls::button(this, QStringLiteral("cmdIn"), QStringLiteral("&In"));
    m_cmdExcel = Controls::button(this, QStringLiteral("cmdExcel"), QStringLiteral("-> Excel"));
    m_cmdDong = Controls::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ãng"));
    m_buttons = new QHBoxLayout;
    m_buttons->addWidget(m_cmdGhi);
    m_buttons->addWidget(m_cmdIn);
    m_buttons->addWidget(m_cmdExcel);
    m_buttons->addStretch();
    m_buttons->addWidget(m_cmdDong);

    auto *main = new QVBoxLayout(this);
    main->addWidget(declarations, 2);
    main->addWidget(materials, 3);
    main->addLayout(m_buttons);

    connect(m_cmdGhi, &QPushButton::clicked, this, [this] { controller()->Save(true); });
    connect(m_cmdExcel, &QPushButton::clicked, this, [this] { controller()->KhaiBaoByExcel(); });
    connect(m_cmdDong, &QPushButton::clicked, this, [this] { controller()->CloseForm(); });
}

TwoListScheduleWindow::~TwoListScheduleWindow() = default;

void TwoListScheduleWindow::showMode(bool editable, bool hasDeclaration)
{
    m_cmdGhi->setEnabled(editable);
    m_tknGrid->setAllowUpdate(editable);
    m_nplGrid->setAllowUpdate(editable);
    m_nplGrid->setAllowDelete(editable);
    m_nplGrid->setAllowAddNew(editable && hasDeclaration);
}

void TwoListScheduleWindow::loadForm()
{
    controller()->LoadForm();
}

void TwoListScheduleWindow::activateForm()
{
    controller()->InitForm();
}

bool TwoListScheduleWindow::queryUnload()
{
    const bool mayClose = controller()->IsPassDataChanged();
    controller()->refreshPassFlag();
    return mayClose;
}
