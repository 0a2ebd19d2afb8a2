#include "LinkedListSchedule.h"

#include "OneListSchedule.h"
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

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

// --- Controller -----------------------------------------------------------------------------

LinkedListScheduleController::LinkedListScheduleController(LinkedListScheduleKind kind)
    : ScheduleController(kind.number, kind.className, kind.table)
    , m_kind(std::move(kind))
{}

LinkedListScheduleController::~LinkedListScheduleController() = default;

FormBase *LinkedListScheduleController::form() const
{
    return window();
}

DataGrid *LinkedListScheduleController::storedGrid() const
{
    LinkedListScheduleWindow *w = window();
    return m_kind.products ? w->grdSPList() : w->grdTKXList();
}

QString LinkedListScheduleController::exportField(const char *stem) const
{
    return QString::fromLatin1(stem) + m_kind.exportSuffix;
}

void LinkedListScheduleController::setORsNPLList(RecordsetPtr list)
{
    showList(m_npl, std::move(list), true, [this] { return window()->grdNPLList(); });
}

void LinkedListScheduleController::setORsTKNList(RecordsetPtr list)
{
    showList(m_tkn, std::move(list), true, [this] { return window()->grdTKNList(); });
}

void LinkedListScheduleController::setORsTKXList(RecordsetPtr list)
{
    showList(m_tkx, std::move(list), true, [this] { return window()->grdTKXList(); });
}

void LinkedListScheduleController::setORsSPList(RecordsetPtr list)
{
    showList(m_sp, std::move(list), false, [this] { return window()->grdSPList(); });
}

void LinkedListScheduleController::InitForm()
{
    initOnce([this] {
        m_changed = false;
        LoadData();
    });
}

void LinkedListScheduleController::LoadData()
{
    LoaSNPL();
    LoadTKN();
    LoadTKX();
    if (m_kind.products) {
        LoaSSP();
    }
    setMode();
}

void LinkedListScheduleController::setMode()
{
    window()->showMode(isEditable());
    if (QLabel *label = window()->LabCurr()) {
        VnText::setText(label, currentText());
    }
}

void LinkedListScheduleController::takeMaterial()
{
    if (!hasCurrentRow(m_npl)) {
        m_maNPL.clear();
        m_tenNPL.clear();
        return;
    }
    m_maNPL = m_npl->value(QStringLiteral("Ma_NPL")).toString();
    m_tenNPL = m_npl->value(QStringLiteral("Ten_NPL")).toString();
}

void LinkedListScheduleController::takeImport()
{
    DToKhaiID_Curr = readDeclaration(m_tkn, {}, m_import);
}

void LinkedListScheduleController::takeExport()
{
    DToKhaiIDX_Curr = readDeclaration(m_tkx, QStringLiteral("X"), m_export);
}

QString LinkedListScheduleController::currentText() const
{
    if (m_maNPL.isEmpty()) {
        return {}; // nothing current: no pair of zeros to show
    }
    QString text = QStringLiteral("NPL:") + m_maNPL + QLatin1Char('\\') + m_tenNPL
                   + QStringLiteral(" --> TK nhËp:") + QString::number(m_import.number) + QLatin1Char('\\')
                   + m_import.type + QLatin1Char('\\') + QString::number(m_import.year);
    if (m_kind.products) {
        text += QStringLiteral(" --> TK xuÊt:") + QString::number(m_export.number) + QLatin1Char('\\')
                + m_export.type + QLatin1Char('\\') + QString::number(m_export.year);
    }
    return text;
}

void LinkedListScheduleController::LoaSNPL()
{
    guarded(location("Sub", "LoaSNPL()"), [&] {
        // The catalogue's raw materials (enterprise and office) that have rows in the batch.
        m_sql = QStringLiteral("SELECT N.MA_NPL AS Ma_NPL, N.Ten_NPL AS Ten_NPL, U.Ten_DVT AS Ten_DVT "
                               "FROM SNPL N INNER JOIN SDVT U ON N.MA_DVT = U.MA_DVT "
                               "WHERE N.MA_DV = ? AND N.MA_HQ = ? AND N.MA_NPL IN (SELECT S.MA_NPL FROM ")
                + m_kind.table
                + QStringLiteral(" S WHERE S._DLanThanhLyID = ? AND S.MA_DV = ?) ORDER BY N.MA_NPL");
        openWorkingList({enterprise(), office(), Key_LanThanhLyID, enterprise()},
                        QStringLiteral("The raw-material list could not be read"),
                        [this](const RecordsetPtr &list) { setORsNPLList(list); });
        takeMaterial();
    });
}

void LinkedListScheduleController::LoadTKN()
{
    guarded(location("Sub", "LoadTKN()"), [&] {
        // The import declarations of the current raw material.
        m_sql = declarationListSql({}, QStringLiteral(" AND S.MA_NPL = ?"));
        openWorkingList({Key_LanThanhLyID, enterprise(), m_maNPL},
                        QStringLiteral("The declaration list could not be read"),
                        [this](const RecordsetPtr &list) { setORsTKNList(list); });
        takeImport();
    });
}

void LinkedListScheduleController::LoadTKX()
{
    guarded(location("Sub", "LoadTKX()"), [&] {
        if (m_kind.products) {
            // The export declarations of the pair.
            m_sql = declarationListSql(QStringLiteral("X"),
                                       QStringLiteral(" AND S.MA_NPL = ? AND S.SOTK = ? AND S.MA_LH = ? "
                                                      "AND S.NAMDK = ? AND S.MA_HQ = ?"));
            openWorkingList(pairKeys(), QStringLiteral("The export declaration list could not be read"),
                            [this](const RecordsetPtr &list) { setORsTKXList(list); });
            takeExport();
            return;
        }
        m_sql = storedRowsSql(
            QStringLiteral(" AND MA_NPL = ? AND SOTK = ? AND MA_LH = ? AND NAMDK = ? AND MA_HQ = ?"));
        setORsTKXList(openSql(pairKeys(), QStringLiteral("The export rows could not be read")));
        if (LinkedListScheduleWindow *w = window()) {
            w->showMode(isEditable());
        }
    });
}

void LinkedListScheduleController::LoaSSP()
{
    guarded(location("Sub", "LoaSSP()"), [&] {
        m_sql = storedRowsSql(
            QStringLiteral(" AND MA_NPL = ? AND SOTK = ? AND MA_LH = ? AND NAMDK = ? AND MA_HQ = ? "
                           "AND SOTKX = ? AND MA_LHX = ? AND NAMDKX = ? AND MA_HQX = ?"));
        setORsSPList(
            openSql(pairKeys() + QVariantList{m_export.number, m_export.type, m_export.year, m_export.office},
                    QStringLiteral("The product rows could not be read")));
        if (LinkedListScheduleWindow *w = window()) {
            w->showMode(isEditable());
        }
    });
}

bool LinkedListScheduleController::leaveList()
{
    return !m_changed || Save(false);
}

void LinkedListScheduleController::LoadList2()
{
    takeMaterial();
    LoadTKN();
    LoadTKX();
    if (m_kind.products) {
        LoaSSP();
    }
    setMode();
}

void LinkedListScheduleController::LoadList3()
{
    takeImport();
    LoadTKX();
    if (m_kind.products) {
        LoaSSP();
    }
    setMode();
}

void LinkedListScheduleController::LoadList4()
{
    if (!m_kind.products) {
        return;
    }
    takeExport();
    LoaSSP();
    setMode();
}

void LinkedListScheduleController::followMaterialRow()
{
    if (m_following) {
        return;
    }
    if (hasCurrentRow(m_npl) && m_npl->value(QStringLiteral("Ma_NPL")).toString() == m_maNPL) {
        return;
    }
    guarded(location("Sub", "LoadList2()"), [&] { LoadList2(); });
}

void LinkedListScheduleController::followImportRow()
{
    if (!m_following && !onDeclaration(m_tkn, {}, DToKhaiID_Curr, m_import.number)) {
        guarded(location("Sub", "LoadList3()"), [&] { LoadList3(); });
    }
}

void LinkedListScheduleController::followExportRow()
{
    if (!m_following && m_kind.products
        && !onDeclaration(m_tkx, QStringLiteral("X"), DToKhaiIDX_Curr, m_export.number)) {
        guarded(location("Sub", "LoadList4()"), [&] { LoadList4(); });
    }
}

void LinkedListScheduleController::ReLoadList2()
{
    // A refused save keeps the raw material that was current, with its rows.
    if (backToFirst(m_npl, [this] { return leaveList(); })) {
        LoadList2();
    }
}

void LinkedListScheduleController::ReLoadList3()
{
    if (backToFirst(m_tkn, [this] { return leaveList(); })) {
        LoadList3();
    }
}

void LinkedListScheduleController::ReLoadList4()
{
    if (m_kind.products && backToFirst(m_tkx, [this] { return leaveList(); })) {
        LoadList4();
    }
}

QVariant LinkedListScheduleController::UbcFetchNPL(int bookmark, int column)
{
    QVariant value;
    numberRow(m_npl, bookmark, column, value);
    return value;
}

QVariant LinkedListScheduleController::UbcFetchTKN(int bookmark, int column)
{
    QVariant value;
    numberRow(m_tkn, bookmark, column, value);
    return value;
}

double LinkedListScheduleController::getLuongNPLTrenTK(const QString &code, qint32 declarationKey)
{
    // The quantity is read for the declaration asked about, whichever import is current.
    if (declarationKey < 1 || code.isEmpty()) {
        return 0;
    }
    return quantityOnDeclaration(code, declarationKey);
}

QVariant LinkedListScheduleController::UbcFetchTKX(int bookmark, int column)
{
    return unboundCell(m_tkx, bookmark, column, "UbcFetchTKX", [&]() -> QVariant {
        if (column == 4) {
            const QVariant officeCode = m_tkx->valueAt(bookmark, m_tkx->fieldIndex(exportField("MA_HQ")));
            if (officeCode.isNull()) {
                return {};
            }
            return lookup(QStringLiteral("SELECT Ten_HQ FROM SHAIQUAN WHERE MA_HQ = ?"), {officeCode});
        }
        if (m_kind.quantityColumns && (column == 7 || column == 8) && !m_maNPL.isEmpty()) {
            const qint32 key
                = column == 7
                      ? DToKhaiID_Curr
                      : m_tkx->valueAt(bookmark, m_tkx->fieldIndex(QStringLiteral("_DToKhaiMDID"))).toInt();
            return getLuongNPLTrenTK(m_maNPL, key);
        }
        return {};
    });
}

QVariant LinkedListScheduleController::UbcFetchSP(int bookmark, int column)
{
    return unboundCell(m_sp, bookmark, column, "UbcFetchSP", [&]() -> QVariant {
        if (column == 2) {
            const QVariant product = m_sp->valueAt(bookmark, m_sp->fieldIndex(QStringLiteral("MA_SP")));
            if (product.isNull()) {
                return {};
            }
            return lookup(QStringLiteral("SELECT Ten_SP FROM SSP WHERE Ma_SP = ? AND MA_DV = ?"),
                          {product, enterprise()});
        }
        return {};
    });
}

RecordsetPtr LinkedListScheduleController::GetoRsNPLListClone()
{
    return cloneOf(m_npl, "GetoRsNPLList()");
}

RecordsetPtr LinkedListScheduleController::GetoRsTKNListClone()
{
    return cloneOf(m_tkn, "GetoRsTKNListClone()");
}

RecordsetPtr LinkedListScheduleController::GetoRsTKXListClone()
{
    return cloneOf(m_tkx, "GetoRsTKXListClone()");
}

RecordsetPtr LinkedListScheduleController::GetoRsSPListClone()
{
    return cloneOf(m_sp, "GetoRsSPListClone()");
}

void LinkedListScheduleController::NPLSelectedPro()
{
    takeChosen(
        "NplSelectedPro()", m_kind.materials, m_npl, [this] { return window()->grdNPLList(); },
        [this](const RecordsetPtr &chosen) {
            const QScopedValueRollback<bool> following(m_following, true);
            const RecordsetPtr list = m_npl->clone();
            const bool wasEmpty = list->recordCount() == 0;
            bool currentRemoved = false;
            // The rows the list holds afterwards: those kept and those added.
            int left = 0;
            followList<QString>(
                chosen, list,
                [](const RecordsetPtr &rs) { return rs->value(QStringLiteral("MA_NPL")).toString(); },
                [&](const RecordsetPtr &rs) {
                    ++left;
                    return rs->value(QStringLiteral("Ma_NPL")).toString();
                },
                [&](const QString &code) {
                    --left;
                    currentRemoved = currentRemoved || code == m_maNPL;
                },
                [&](const QString &code) {
                    list->addNew(
                        {QStringLiteral("Ma_NPL"), QStringLiteral("Ten_NPL"), QStringLiteral("Ten_DVT")},
                        {code, chosen->value(QStringLiteral("Ten_NPL")),
                         chosen->value(QStringLiteral("Ten_DVT"))});
                    ++left;
                });
            // Into an empty list, or the current raw material left it: the first becomes current.
            if ((wasEmpty || currentRemoved) && left > 0) {
                m_following = false;
                ReLoadList2();
            }
            return true;
        });
}

void LinkedListScheduleController::TKNSelectedPro()
{
    takeChosen(
        "TKNSelectedPro()", m_kind.imports, m_tkn, [this] { return window()->grdTKNList(); },
        [this](const RecordsetPtr &chosen) {
            bool reload = false;
            {
                const QScopedValueRollback<bool> following(m_following, true);
                reload = followChosen(chosen, m_tkn->clone(), DToKhaiID_Curr, QString());
            }
            if (reload) {
                ReLoadList3();
            }
            return true;
        });
}

bool LinkedListScheduleController::unitPriceTicked() const
{
    const LinkedListScheduleWindow *w = window();
    return m_kind.unitPrice && w && w->chkGettDG() && w->chkGettDG()->isChecked();
}

void LinkedListScheduleController::TKXSelectedPro()
{
    takeChosen(
        "TKXSelectedPro()", m_kind.exports, m_tkx, [this] { return window()->grdTKXList(); },
        [this](const RecordsetPtr &chosen) {
            if (m_kind.products) {
                // A working list, like the import declarations above it.
                bool reload = false;
                {
                    const QScopedValueRollback<bool> following(m_following, true);
                    reload = followChosen(chosen, m_tkx->clone(), DToKhaiIDX_Curr, QStringLiteral("X"));
                }
                if (reload) {
                    ReLoadList4();
                }
                return true;
            }
            // Rows need a raw material and an import declaration to belong to.
            if (m_maNPL.isEmpty() || m_import.number == 0) {
                return false;
            }
            const RecordsetPtr list = m_tkx->clone();
            const int current = hasCurrentRow(m_tkx) ? m_tkx->bookmark() : 0;
            bool currentGone = false;
            const auto keyOf
                = [](const RecordsetPtr &rs) { return rs->value(QStringLiteral("_DToKhaiMDID")).toInt(); };
            followList<qint32>(
                chosen, list, keyOf, keyOf,
                [&](const qint32 &) {
                    currentGone = currentGone || list->bookmark() == current;
                    DataChange();
                },
                [&](const qint32 &key) {
                    addExportRow(list, {key, chosen->value(QStringLiteral("SoTKX")),
                                        chosen->value(QStringLiteral("Ma_LHX")),
                                        chosen->value(QStringLiteral("NamDKX")),
                                        chosen->value(QStringLiteral("Ma_HQX"))});
                    DataChange();
                });
            // The grid and the save's quantity check stand on a row that still exists.
            if (currentGone && m_tkx->recordCount() > 0) {
                m_tkx->moveFirst();
            }
            return true;
        });
}

void LinkedListScheduleController::SPSelectedPro()
{
    takeChosen(
        "SPSelectedPro()", m_kind.productList, m_sp, [this] { return window()->grdSPList(); },
        [this](const RecordsetPtr &chosen) {
            // Rows need a raw material and both declarations to belong to.
            if (m_maNPL.isEmpty() || m_import.number == 0 || m_export.number == 0) {
                return false;
            }
            const RecordsetPtr list = m_sp->clone();
            followList<QString>(
                chosen, list,
                [](const RecordsetPtr &rs) { return rs->value(QStringLiteral("Ma_SP")).toString(); },
                [](const RecordsetPtr &rs) { return rs->value(QStringLiteral("MA_SP")).toString(); },
                [this](const QString &) { DataChange(); },
                [&](const QString &code) {
                    list->addNew({QStringLiteral("_DLanThanhLyID"), QStringLiteral("LAN_TL"),
                                  QStringLiteral("MA_DV"), QStringLiteral("SOTK"), QStringLiteral("MA_LH"),
                                  QStringLiteral("NAMDK"), QStringLiteral("MA_HQ"), QStringLiteral("SOTKX"),
                                  QStringLiteral("MA_LHX"), QStringLiteral("NAMDKX"),
                                  QStringLiteral("MA_HQX"), QStringLiteral("MA_NPL"),
                                  QStringLiteral("MA_SP")},
                                 {Key_LanThanhLyID, Key_LAN_TL, enterprise(), m_import.number, m_import.type,
                                  m_import.year, m_import.office, m_export.number, m_export.type,
                                  m_export.year, m_export.office, m_maNPL, code});
                    DataChange();
                });
            if (m_sp->recordCount() > 0 && !hasCurrentRow(m_sp)) {
                m_sp->moveFirst();
            }
            return true;
        });
}

QVariantList LinkedListScheduleController::pairKeys() const
{
    return {Key_LanThanhLyID, enterprise(),  m_maNPL,        m_import.number,
            m_import.type,    m_import.year, m_import.office};
}

QStringList LinkedListScheduleController::exportRowFields() const
{
    return {QStringLiteral("_DToKhaiMDID"), exportField("SOTK"), exportField("MA_LH"), exportField("NAMDK"),
            exportField("MA_HQ")};
}

void LinkedListScheduleController::addExportRow(const RecordsetPtr &list, const QVariantList &declaration)
{
    QStringList fields{QStringLiteral("_DLanThanhLyID"), QStringLiteral("LAN_TL"), QStringLiteral("MA_DV"),
                       QStringLiteral("SOTK"),           QStringLiteral("MA_LH"),  QStringLiteral("NAMDK"),
                       QStringLiteral("MA_HQ"),          QStringLiteral("MA_NPL")};
    fields << exportRowFields();
    QVariantList values{Key_LanThanhLyID, Key_LAN_TL,    enterprise(),    m_import.number,
                        m_import.type,    m_import.year, m_import.office, m_maNPL};
    values << declaration;
    if (unitPriceTicked()) {
        const QVariant price = GetDonGiaHang();
        if (price.isValid()) {
            fields << QStringLiteral("DGIA_KB");
            values << price;
        }
    }
    list->addNew(fields, values);
}

QVariant LinkedListScheduleController::GetDonGiaHang()
{
    try {
        // The current import declaration by its key: the enterprise's own declaration.
        const RecordsetPtr rs = OpenRs(QStringLiteral("SELECT DGIA_KB FROM DHANGMDKH WHERE _DToKhaiMDID = ? "
                                                      "AND MA_NPL_SP = ?"),
                                       {DToKhaiID_Curr, m_maNPL});
        if (!rs) {
            throw Error(-1, m_kind.className, QStringLiteral("The unit price could not be read"));
        }
        return rs->recordCount() == 1 ? rs->value(0) : QVariant();
    } catch (...) {
        ReportCurrentError(location("Function", "GetDonGiaHang()"));
        return {};
    }
}

void LinkedListScheduleController::CopyTKX()
{
    guarded(location("Sub", "CopyTKX()"), [&] {
        if (!isEditable() || !hasCurrentRow(m_tkx)) {
            return;
        }
        QVariantList declaration;
        for (const QString &field : exportRowFields()) {
            declaration << m_tkx->value(field);
        }
        addExportRow(m_tkx->clone(), declaration);
        // The copy is an edit like any other: leaving the pair saves it rather than dropping it.
        DataChange();
        window()->grdTKXList()->refresh();
    });
}

void LinkedListScheduleController::DeleteTKX()
{
    guarded(location("Sub", "DeleteTKX()"), [&] {
        if (!isEditable() || !hasCurrentRow(m_tkx)) {
            return;
        }
        m_tkx->deleteCurrent();
        m_tkx->moveNext();
        if (m_tkx->eof() && !m_tkx->bof() && m_tkx->recordCount() > 0) {
            m_tkx->movePrevious();
        }
        DataChange();
        window()->grdTKXList()->refresh();
    });
}

bool LinkedListScheduleController::Save(bool fromButton)
{
    return saving("Save()", [&] {
        DataGrid *grid = storedGrid();
        const RecordsetPtr stored = storedList();
        if (!grid->commitPendingEdit()) {
            return false;
        }
        if (!isEditable()) {
            return true;
        }
        if (m_changed && !m_kind.quantityMissingText.isEmpty() && hasCurrentRow(stored)) {
            const QVariant quantity = stored->value(m_kind.quantityField);
            if (quantity.isNull() || quantity.toString().trimmed().isEmpty()) {
                StandardMessages::notice(m_kind.quantityMissingText);
                grid->setCurrentColumn(5);
                grid->setFocus();
                return false;
            }
        }
        if (!SettlementState::stateUnchanged(Key_LanThanhLyID, Key_TrangThaiTL)) {
            return false;
        }
        storeChanges(grid, stored, fromButton);
        return true;
    });
}

void LinkedListScheduleController::ChooseMaterials()
{
    choose(m_kind.materials, {.batchKey = Key_LanThanhLyID, .declarationKey = 0});
}

void LinkedListScheduleController::ChooseImports()
{
    choose(m_kind.imports, {.batchKey = Key_LanThanhLyID, .declarationKey = 0});
}

void LinkedListScheduleController::ChooseExports()
{
    choose(m_kind.exports, {.batchKey = Key_LanThanhLyID, .declarationKey = DToKhaiID_Curr});
}

void LinkedListScheduleController::ChooseProducts()
{
    if (m_kind.products) {
        choose(m_kind.productList, {.batchKey = Key_LanThanhLyID, .declarationKey = DToKhaiIDX_Curr});
    }
}

// F6 and F7 look at no batch state here: the import refuses to write on a closed batch itself.
void LinkedListScheduleController::ImportMaterials()
{
    ScheduleImports::openF6Materials(code(), false, importKeys());
}

void LinkedListScheduleController::ImportDeclarations(bool exports)
{
    ScheduleImports::openF6Declarations(code(), exports, importKeys());
}

void LinkedListScheduleController::ImportProducts()
{
    if (m_kind.products) {
        ScheduleImports::openF6Materials(code(), true, importKeys());
    }
}

void LinkedListScheduleController::ImportScheduleRows()
{
    if (m_kind.rowImport) {
        ScheduleImports::openF7(code(), importKeys());
    }
}

// --- Window ---------------------------------------------------------------------------------

namespace {

GridColumn textColumn(const QString &caption, const QString &field, int width)
{
    return GridColumn{.caption = caption, .dataField = field, .width = width, .readOnly = true};
}

/// The upper lists are derived from the stored rows: no row is added or deleted in their grids.
void derivedList(DataGrid *grid)
{
    grid->setAllowAddNew(false);
    grid->setAllowDelete(false);
}

} // namespace

LinkedListScheduleWindow::LinkedListScheduleWindow(const Texts &texts, const QList<GridColumn> &exportColumns,
                                                   bool unitPrice, QWidget *parent,
                                                   const QList<GridColumn> &productColumns)
    : ScheduleWindowBase(parent)
{
    VnText::setWindowTitle(this, texts.caption);
    resize(960, 700);

    QGroupBox *materials
        = framedGrid(texts.materialFrame, m_nplGrid, "grdNPLList", "cmdExportExcel2", derivedList);
    m_nplGrid->setColumns({numberColumn(),
                           textColumn(QStringLiteral("M· NPL"), QStringLiteral("Ma_NPL"), 120),
                           textColumn(QStringLiteral("Tªn NPL"), QStringLiteral("Ten_NPL"), 260),
                           textColumn(QStringLiteral("§¬n vÞ tÝnh"), QStringLiteral("Ten_DVT"), 90)});
    m_nplGrid->setFetchCallback(
        [this](int bookmark, int column) { return controller()->UbcFetchNPL(bookmark, column); });
    followRows(
        m_nplGrid, [this] { return controller()->leaveList(); },
        [this] { controller()->followMaterialRow(); });
    onKeys(m_nplGrid, {{.key = Qt::Key_F9, .run = [this] { controller()->ChooseMaterials(); }},
                       {.key = Qt::Key_F6, .run = [this] { controller()->ImportMaterials(); }},
                       {.key = Qt::Key_F7,
                        .run = [this] { controller()->ImportScheduleRows(); },
                        .when = [this] { return controller()->kind().rowImport; }}});

    QGroupBox *imports
        = framedGrid(texts.importFrame, m_tknGrid, "grdTKNList", "cmdExportExcel1", derivedList);
    m_tknGrid->setColumns({numberColumn(), textColumn(QStringLiteral("Sè TK"), QStringLiteral("SOTK"), 100),
                           textColumn(QStringLiteral("Lo¹i h×nh"), QStringLiteral("MA_LH"), 100),
                           textColumn(QStringLiteral("N¨m §K"), QStringLiteral("NAMDK"), 80)});
    m_tknGrid->setFetchCallback(
        [this](int bookmark, int column) { return controller()->UbcFetchTKN(bookmark, column); });
    followRows(
        m_tknGrid, [this] { return controller()->leaveList(); }, [this] { controller()->followImportRow(); });
    onKeys(m_tknGrid, {{.key = Qt::Key_F9, .run = [this] { controller()->ChooseImports(); }},
                       {.key = Qt::Key_F6, .run = [this] { controller()->ImportDeclarations(false); }}});

    QGroupBox *exports
        = framedGrid(texts.exportFrame, m_tkxGrid, "grdTKXList", "cmdExportExcel0", derivedList);
    m_tkxGrid->setColumns(exportColumns);
    m_tkxGrid->setFetchCallback(
        [this](int bookmark, int column) { return controller()->UbcFetchTKX(bookmark, column); });
    const bool products = !productColumns.isEmpty();
    if (products) {
        // A working list over the product rows: leaving its row saves them first.
        followRows(
            m_tkxGrid, [this] { return controller()->leaveList(); },
            [this] { controller()->followExportRow(); });
    } else {
        connect(m_tkxGrid, &DataGrid::changed, this, [this] { controller()->DataChange(); });
    }
    const auto copyAndDelete = [this] { return controller()->kind().copyAndDelete; };
    onKeys(m_tkxGrid,
           {{.key = Qt::Key_F9, .run = [this] { controller()->ChooseExports(); }},
            {.key = Qt::Key_F6, .run = [this] { controller()->ImportDeclarations(true); }},
            {.key = Qt::Key_F5, .run = [this] { controller()->CopyTKX(); }, .when = copyAndDelete},
            {.key = Qt::Key_F8, .run = [this] { controller()->DeleteTKX(); }, .when = copyAndDelete}});

    QGroupBox *productFrame = nullptr;
    if (products) {
        productFrame = framedGrid(texts.productFrame, m_spGrid, "grdSPList", "cmdExportExcel01", derivedList);
        m_spGrid->setColumns(productColumns);
        m_spGrid->setFetchCallback(
            [this](int bookmark, int column) { return controller()->UbcFetchSP(bookmark, column); });
        connect(m_spGrid, &DataGrid::changed, this, [this] { controller()->DataChange(); });
        onKeys(m_spGrid, {{.key = Qt::Key_F9, .run = [this] { controller()->ChooseProducts(); }},
                          {.key = Qt::Key_F6, .run = [this] { controller()->ImportProducts(); }}});
    }

    m_labCurr = new QLabel(this);
    m_labCurr->setObjectName(QStringLiteral("LabCurr"));
    auto *current = new QHBoxLayout;
    current->addWidget(m_labCurr, 1);
    if (unitPrice) {
        m_chkGettDG
            = Controls::checkBox(this, QStringLiteral("chkGettDG"), QStringLiteral("Tù ®éng lÊy ®¬n gi¸"));
        current->addWidget(m_chkGettDG);
    }

    buildButtons(QStringLiteral("&In"));

    auto *upper = new QHBoxLayout;
    upper->addWidget(materials, 3);
    upper->addWidget(imports, 2);
    auto *main = new QVBoxLayout(this);
    main->addLayout(upper, 2);
    main->addLayout(current);
    if (productFrame) {
        auto *lower = new QHBoxLayout;
        lower->addWidget(exports, 1);
        lower->addWidget(productFrame, 1);
        main->addLayout(lower, 3);
    } else {
        main->addWidget(exports, 3);
    }
    main->addLayout(buttonRow());
}

LinkedListScheduleWindow::~LinkedListScheduleWindow() = default;

ScheduleController *LinkedListScheduleWindow::schedule()
{
    return controller();
}

QList<GridColumn> LinkedListScheduleWindow::exportColumns(const QString &suffix,
                                                          const QList<GridColumn> &rest)
{
    return QList<GridColumn>{
               numberColumn(),
               textColumn(QStringLiteral("Sè TK"), QStringLiteral("SOTK") + suffix, 90),
               textColumn(QStringLiteral("Lo¹i h×nh"), QStringLiteral("MA_LH") + suffix, 90),
               textColumn(QStringLiteral("N¨m §K"), QStringLiteral("NAMDK") + suffix, 70),
               GridColumn{.caption = QStringLiteral("H¶i quan më TK"), .width = 180, .readOnly = true},
           }
           + rest;
}

void LinkedListScheduleWindow::showMode(bool editable)
{
    cmdGhi()->setEnabled(editable);
    m_nplGrid->setAllowUpdate(editable);
    m_tknGrid->setAllowUpdate(editable);
    m_tkxGrid->setAllowUpdate(editable);
    if (m_spGrid) {
        m_spGrid->setAllowUpdate(editable);
    }
    if (m_chkGettDG) {
        m_chkGettDG->setEnabled(editable);
    }
}
