#include "clsKeHoachNPLForm.h"

#include "PlanStore.h"
#include "PlanWindows.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "frmKeHoachNPL.h"
#include "mdProject.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DisplayFormat.h"
#include "platform/widgets/VnText.h"
#include "tracking/prints/CopyPrint.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

namespace {

QVariantList scope()
{
    return {Global::state().Key_MADNCurr, Global::state().MaHQ};
}

void notice(const QString &text)
{
    Dialogs::messageBox(text, MsgStyle::Information, CommonText::notice);
}

QString shownDate(const QVariant &value)
{
    const auto moment = DisplayFormat::toDateTime(value);
    return moment ? DateInput::format(moment->date()) : QString();
}

// The grid columns AutoCaculate reads and writes.
constexpr int minimumColumn = 4;
constexpr int stockColumn = 5;
constexpr int needColumn = 6;
constexpr int toImportColumn = 7;
constexpr int importedColumn = 8;
constexpr int stillColumn = 10;

} // namespace

clsKeHoachNPLForm::clsKeHoachNPLForm(const PlanKind &kind)
    : FormController(kind.materialController)
    , m_kind(kind)
{}

frmKeHoachNPL *clsKeHoachNPLForm::form() const
{
    return PlanWindows::materials(m_kind);
}

void clsKeHoachNPLForm::openPlan(qint32 key, const QString &number, const QDate &from, const QDate &to)
{
    frmKeHoachNPL *w = form();
    const bool wasOpen = w->isLoaded();
    KHID = key;
    SO_KH = number;
    w->txtNGAY_AD()->setDate(from);
    w->txtNGAY_HH()->setDate(to);
    w->showForm();
    if (!wasOpen) {
        w->cmbTinh()->setEnabled(true);
    }
}

void clsKeHoachNPLForm::LoadForm()
{
    guarded(location("Sub", "LoadForm()"), [&] {
        prepareWindow(form());
        form()->cmbTinh()->setEnabled(false);
        form()->cmdSave()->setEnabled(false);
    });
}

void clsKeHoachNPLForm::InitForm()
{
    initOnce([this] {
        Key_DateAD = 0;
        Key_DateHH = 0;
        Key_KHID = 0;
        Key_nam = 0;
        if (KHID != 0) {
            Key_KHID = KHID;
            Key_DateAD = 1;
            Key_DateHH = 1;
            Key_nam = 1;
            form()->cmbTinh()->setEnabled(true);
        }
        m_sql = QStringLiteral("SELECT MA_DVT, TEN_DVT FROM SDVT");
        m_unitNames.clear();
        if (const RecordsetPtr units = OpenRs(m_sql)) {
            for (units->moveFirst(); !units->eof(); units->moveNext()) {
                m_unitNames.insert(units->value(0).toString(), units->value(1).toString());
            }
        }
        if (m_kind.yearChoice) {
            initYears();
        }
        LoadDanhMuc();
        LoadData();
        form()->SSTab1()->setCurrentIndex(0);
    });
}

QString clsKeHoachNPLForm::dateCondition(const QString &column, QVariantList &params) const
{
    return PlanWindows::dateRange(column, form()->txtNGAY_AD(), form()->txtNGAY_HH(), params);
}

void clsKeHoachNPLForm::initYears()
{
    int year = QDate::currentDate().year();
    if (KHID != 0) {
        const QVariant start = gConn().scalar(
            QStringLiteral("SELECT NGAY_AD FROM %1 WHERE KehoachID = ? AND MA_DV = ? AND MA_HQ = ?")
                .arg(m_kind.headerTable),
            QVariantList{KHID} + scope());
        if (const auto moment = DisplayFormat::toDateTime(start)) {
            year = moment->date().year();
        }
    }
    ComboList *years = form()->cmbNam();
    years->clearRows();
    for (int item = year + 1; item >= year - 1; --item) {
        years->addRow(QString::number(item), item);
    }
    years->setCurrentIndex(1);
}

QString clsKeHoachNPLForm::yearCondition(QVariantList &params) const
{
    const ComboList *years = form()->cmbNam();
    const int year = years->itemDatum(years->currentIndex()).toInt();
    // A start with a time of day on 31 December still belongs to its year.
    params.append(QDate(year, 1, 1));
    params.append(QDate(year + 1, 1, 1));
    return QStringLiteral(" AND NGAY_AD >= ? AND NGAY_AD < ?");
}

QString clsKeHoachNPLForm::periodCondition(const QString &column, QVariantList &params) const
{
    QString condition;
    const frmKeHoachNPL *w = form();
    if (const QDate from = DateInput::parse(w->txtTu_ngay()->text()); from.isValid()) {
        condition += QStringLiteral(" AND ") + column + QStringLiteral(" >= ?");
        params.append(from);
    }
    // The end day at midnight: a registration later that day falls outside.
    if (const QDate to = DateInput::parse(w->txtDen_ngay()->text()); to.isValid()) {
        condition += QStringLiteral(" AND ") + column + QStringLiteral(" <= ?");
        params.append(QDateTime(to, QTime(0, 0)));
    }
    return condition;
}

void clsKeHoachNPLForm::cmbCombo_Close()
{
    guarded(location("Sub", "cmbCombo_Close()"), [&] {
        Key_nam = 1;
        form()->cmbSO_KH()->setText(QString());
        LoadDanhMuc();
    });
}

void clsKeHoachNPLForm::LoadDanhMuc()
{
    guarded(location("Sub", "LoadDanhMuc()"), [&] {
        QVariantList params = scope();
        QString condition;
        if (m_kind.yearChoice) {
            if (Key_nam != 0) {
                condition = yearCondition(params);
            }
        } else if (Key_DateAD != 0 && Key_DateHH != 0) {
            condition = dateCondition(QStringLiteral("NGAY_AD"), params);
            if (KHID != 0) {
                condition += QStringLiteral(" AND KehoachID = ?");
                params.append(KHID);
            }
        }
        m_sql = QStringLiteral("SELECT SO_KH, KehoachID FROM %1 WHERE MA_DV = ? AND MA_HQ = ?")
                    .arg(m_kind.headerTable)
                + condition + QStringLiteral(" ORDER BY KehoachID");
        oRsSoKH = OpenRs(m_sql, params);
        ComboList *box = form()->cmbSO_KH();
        box->clearRows();
        if (oRsSoKH) {
            for (oRsSoKH->moveFirst(); !oRsSoKH->eof(); oRsSoKH->moveNext()) {
                box->addRow({oRsSoKH->value(0).toString(), oRsSoKH->value(1).toString()}, oRsSoKH->value(1));
            }
        }
        if (KHID != 0 && m_kind.yearChoice) {
            // The handed plan's number, when it starts in the year shown.
            QVariantList lookup = QVariantList{KHID} + scope();
            const QString within = yearCondition(lookup);
            const QVariant number = gConn().scalar(
                QStringLiteral("SELECT SO_KH FROM %1 WHERE KehoachID = ? AND MA_DV = ? AND MA_HQ = ?")
                        .arg(m_kind.headerTable)
                    + within,
                lookup);
            mdProject::initCombo(box, 0, number.toString());
        } else if (KHID != 0) {
            mdProject::initCombo(box, 0, SO_KH);
        }
    });
}

void clsKeHoachNPLForm::LoadData()
{
    guarded(location("Sub", "LoadData()"), [&] {
        frmKeHoachNPL *w = form();
        const QVariantList plan = QVariantList{Key_KHID} + scope();
        m_sql = QStringLiteral(
                    "SELECT SO_KH, NGAY_DK, NGUOI_DK, NGAY_AD, NGAY_HH, GHI_CHU FROM %1 WHERE KehoachID = ? "
                    "AND MA_DV = ? AND MA_HQ = ?")
                    .arg(m_kind.headerTable);
        const RecordsetPtr header = OpenRs(m_sql, plan);
        if (header && !header->eof()) {
            VnText::setText(w->txtSo_KH(), header->value(QStringLiteral("SO_KH")).toString());
            w->txtNgay_DK()->setText(shownDate(header->value(QStringLiteral("NGAY_DK"))));
            VnText::setText(w->txtNGUOI_DK(), header->value(QStringLiteral("NGUOI_DK")).toString());
            w->txtTu_ngay()->setText(shownDate(header->value(QStringLiteral("NGAY_AD"))));
            w->txtDen_ngay()->setText(shownDate(header->value(QStringLiteral("NGAY_HH"))));
            VnText::setText(w->txtGhi_chu(), header->value(QStringLiteral("GHI_CHU")).toString());
        }
        m_sql = QStringLiteral(
                    "SELECT * FROM %1 WHERE KehoachID = ? AND MA_DV = ? AND MA_HQ = ? ORDER BY MA_NPL")
                    .arg(m_kind.materialTable);
        oRsNPL = OpenRs(m_sql, plan);
        w->grdData()->setRecordset(oRsNPL);
        m_changed = false;

        // What was exported of each product on declarations past the new state, within the
        // choice dates, or a year-chosen plan's own (an empty box is no bound).
        QVariantList params = scope();
        const QString within = m_kind.yearChoice ? periodCondition(QStringLiteral("k.NGAY_DK"), params)
                                                 : dateCondition(QStringLiteral("k.NGAY_DK"), params);
        params += plan;
        m_sql
            = QStringLiteral(
                  "SELECT a.MA_SP, s.TEN_SP, u.TEN_DVT, a.SL_TONG, x.SoLuong, a.GHI_CHU FROM %1 a "
                  "JOIN SSP s ON s.MA_SP = a.MA_SP AND s.MA_DV = a.MA_DV AND s.MA_HQ = a.MA_HQ "
                  "JOIN SDVT u ON u.MA_DVT = a.MA_DVT "
                  "LEFT JOIN (SELECT g.MA_NPL_SP, SUM(g.LUONG) AS SoLuong FROM DHANGMDDK g JOIN DTOKHAIMD k "
                  "ON k._DToKhaiMDID = g._DToKhaiMDID WHERE k.TTTK IS NOT NULL AND k.TTTK <> 'N' "
                  "AND k.MA_DV = ? AND k.MA_HQ = ? AND k._XorN = 'X' AND k.PhienBan_TK IS NULL")
                  .arg(m_kind.productTable)
              + within
              + QStringLiteral(" GROUP BY g.MA_NPL_SP) x ON x.MA_NPL_SP = a.MA_SP "
                               "WHERE a.KehoachID = ? AND a.MA_DV = ? AND a.MA_HQ = ? ORDER BY a.MA_SP");
        oRsSP = OpenRs(m_sql, params);
        w->grdDataNam()->setRecordset(oRsSP);
    });
}

void clsKeHoachNPLForm::NGAY_AD_LostFocus()
{
    if (form()->txtNGAY_AD()->isEmpty()) {
        return;
    }
    Key_DateAD = 1;
    LoadDanhMuc();
}

void clsKeHoachNPLForm::NGAY_HH_LostFocus()
{
    if (form()->txtNGAY_HH()->isEmpty()) {
        return;
    }
    Key_DateHH = 1;
    LoadDanhMuc();
}

void clsKeHoachNPLForm::cmbSO_KHClose()
{
    try {
        frmKeHoachNPL *w = form();
        if (!IsPassDataChanged()) {
            return;
        }
        w->cmbTinh()->setEnabled(true);
        ComboList *box = w->cmbSO_KH();
        Key_KHID = 0;
        const QString number = box->text();
        if (!number.isEmpty()) {
            const int row = mdProject::rowOf(box, 0, number);
            if (row >= 0) {
                Key_KHID = box->itemDatum(row).toInt();
            }
        }
        const QVariant count = gConn().scalar(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KehoachID = ? AND MA_DV = ? AND MA_HQ = ?")
                .arg(m_kind.materialTable),
            QVariantList{Key_KHID} + scope());
        if (!count.isValid()) {
            throw gConn().lastError(QStringLiteral("Reading the raw-material plan"));
        }
        if (Key_KHID != 0 && count.toInt() == 0) {
            PlanStore::rebuild(m_kind, Key_KHID);
        }
        LoadData();
    } catch (...) {
        ReportCurrentError(location("Function", "cmbSO_KHClose()"));
    }
}

bool clsKeHoachNPLForm::SaveForm()
{
    try {
        frmKeHoachNPL *w = form();
        if (!w->grdData()->commitPendingEdit() || !oRsNPL) {
            return false;
        }
        if (oRsNPL->recordCount() == 0) {
            notice(QStringLiteral("Kh«ng cã NPL nµo trong kÕ ho¹ch nµy. H·y tÝnh l¹i kÕ ho¹ch NPL."));
            w->cmbTinh()->setEnabled(true);
            if (!m_kind.savesEmptyMaterials) {
                return false;
            }
        }
        {
            Transaction transaction(gConn());
            if (!transaction.isActive()) {
                throw gConn().lastError(QStringLiteral("Saving the raw-material plan"));
            }
            if (oRsNPL->hasPendingChanges()) {
                oRsNPL->updateBatch();
            }
            if (!transaction.commit()) {
                throw gConn().lastError(QStringLiteral("Saving the raw-material plan"));
            }
        }
        notice(CommonText::saved);
        m_changed = false;
        w->cmdSave()->setEnabled(false);
        return true;
    } catch (...) {
        ReportCurrentError(location("Function", "SaveForm()"));
        return false;
    }
}

bool clsKeHoachNPLForm::CloseForm()
{
    guarded(location("Function", "CloseForm()"), [&] {
        if (form()->close()) {
            KHID = 0;
        }
    });
    return false;
}

void clsKeHoachNPLForm::UbcFetch(const QVariant &bookmark, int column, QVariant &value)
{
    if (!oRsNPL || oRsNPL->recordCount() == 0 || bookmark.isNull()) {
        return;
    }
    if (column == 0) {
        value = bookmark;
    } else if (column == 3 && oRsNPL->hasBookmark(bookmark.toInt())) {
        const QString unit
            = oRsNPL->valueAt(bookmark.toInt(), oRsNPL->fieldIndex(QStringLiteral("MA_DVT"))).toString();
        if (m_unitNames.contains(unit)) {
            value = m_unitNames.value(unit);
        }
    }
}

void clsKeHoachNPLForm::UbcFetchNam(const QVariant &bookmark, int column, QVariant &value)
{
    numberRow(oRsSP, bookmark, column, value);
}

void clsKeHoachNPLForm::DataChange()
{
    m_changed = true;
    form()->cmdSave()->setEnabled(true);
}

void clsKeHoachNPLForm::GrdChanged(int column)
{
    DataChange();
    AutoCaculate(column);
}

bool clsKeHoachNPLForm::IsPassDataChanged()
{
    return confirmCloseEditing(form()->grdData(), [this] { return SaveForm(); });
}

void clsKeHoachNPLForm::InAsEXCELTemplate()
{
    guarded(location("Sub", "InAsEXCELTemplate()"), [&] {
        if (!oRsNPL || oRsNPL->recordCount() == 0) {
            notice(QStringLiteral("B¹n kh«ng thÓ in khi kh«ng cã NPL nµo!!!"));
            return;
        }
        frmKeHoachNPL *w = form();
        QStringList header{VnText::text(w->txtSo_KH()),    w->txtNgay_DK()->text(),
                           VnText::text(w->txtNGUOI_DK()), w->txtTu_ngay()->text(),
                           w->txtDen_ngay()->text(),       VnText::text(w->txtGhi_chu())};
        if (m_kind.monthlyFigures) {
            // The monthly template holds no labels beside the number and the start date.
            header[0].prepend(QStringLiteral("Sè kÕ ho¹ch: "));
            header[3].prepend(QStringLiteral("Ngµy b¾t ®Çu: "));
        }
        CopyPrints::print(CopyPrints::layout(m_kind.materialPrint), header, *w->grdData(),
                          location("Sub", "InAsEXCELTemplate()"));
    });
}

void clsKeHoachNPLForm::AutoCaculate(int column)
{
    guarded(location("Sub", "AutoCaculate()"), [&] {
        if (!hasCurrentRow(oRsNPL)) {
            return;
        }
        DataGrid *grid = form()->grdData();
        const auto field = [grid](int c) { return grid->column(c).dataField; };
        if (m_kind.monthlyFigures) {
            monthlyAutoCaculate(field(column));
        } else if (column == minimumColumn || column == stockColumn || column == needColumn) {
            oRsNPL->setValue(field(toImportColumn), PlanStore::toImport(oRsNPL->value(field(needColumn)),
                                                                        oRsNPL->value(field(minimumColumn)),
                                                                        oRsNPL->value(field(stockColumn))));
        } else if (column == toImportColumn || column == importedColumn) {
            oRsNPL->setValue(field(stillColumn),
                             PlanStore::stillToImport(oRsNPL->value(field(toImportColumn)),
                                                      oRsNPL->value(field(importedColumn))));
        }
        grid->refresh();
    });
}

void clsKeHoachNPLForm::monthlyAutoCaculate(const QString &changed)
{
    const auto number = [this](const char *field) {
        return DisplayFormat::toNumber(oRsNPL->value(QString::fromLatin1(field))).value_or(0.0);
    };
    // A changed need or stock held gives this month's import; a changed import, minimum or
    // imported quantity what is still to import. The stock-cover rule is the computation's only.
    if (changed == QLatin1String("SL_TON_DN") || changed == QLatin1String("SL_SX")) {
        oRsNPL->setValue(QStringLiteral("SL_CAN_NHAP"), std::max(0.0, number("SL_SX") - number("SL_TON_DN")));
    } else if (changed == QLatin1String("SL_CAN_NHAP") || changed == QLatin1String("SL_TON_TT")
               || changed == QLatin1String("SL_DA_NHAP")) {
        oRsNPL->setValue(QStringLiteral("SL_CON_NHAP"),
                         std::max(0.0, number("SL_CAN_NHAP") + number("SL_TON_TT") - number("SL_DA_NHAP")));
    }
}

double clsKeHoachNPLForm::TinhTonNPLThanhLy(qint32 key, const QString &material)
{
    try {
        return PlanStore::settledStocks(key, PlanStore::secondEngine()).value(material);
    } catch (...) {
        ReportCurrentError(location("Function", "TinhTonNPLThanhLy()"));
        return 0;
    }
}

void clsKeHoachNPLForm::Caculate()
{
    frmKeHoachNPL *w = form();
    try {
        SetMouseWait();
        w->cmdSave()->setEnabled(true);
        w->cmbTinh()->setEnabled(false);
        PlanStore::rebuild(m_kind, Key_KHID);
        LoadData();
        if (oRsNPL && oRsNPL->recordCount() > 0 && m_kind.monthlyFigures) {
            const QHash<QString, PlanStore::MonthlyFigures> all = PlanStore::monthlyFigures(Key_KHID);
            const RecordsetPtr walk = oRsNPL->clone();
            for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
                const PlanStore::MonthlyFigures figures
                    = all.value(walk->value(QStringLiteral("MA_NPL")).toString());
                const PlanStore::MonthlyImport import = PlanStore::monthlyImport(
                    walk->value(QStringLiteral("SL_SX")), figures.held, figures.minimum, figures.imported);
                walk->setValue(QStringLiteral("SL_TON"), figures.stock);
                walk->setValue(QStringLiteral("SL_TON_DN"), figures.held);
                walk->setValue(QStringLiteral("SL_TON_TT"), figures.minimum);
                walk->setValue(QStringLiteral("SL_CAN_NHAP"), import.toImport);
                walk->setValue(QStringLiteral("SL_DA_NHAP"), figures.imported);
                walk->setValue(QStringLiteral("SL_DA_XUAT"), figures.exported);
                walk->setValue(QStringLiteral("SL_CON_NHAP"), import.still);
            }
            DataChange();
        } else if (oRsNPL && oRsNPL->recordCount() > 0) {
            const QHash<QString, PlanStore::Figures> all
                = PlanStore::yearlyFigures(Key_KHID, PlanStore::secondEngine());
            const RecordsetPtr walk = oRsNPL->clone();
            for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
                const PlanStore::Figures figures
                    = all.value(walk->value(QStringLiteral("MA_NPL")).toString());
                const double toImport
                    = PlanStore::toImport(walk->value(QStringLiteral("SL_SX")),
                                          walk->value(QStringLiteral("SL_TON_TT")), figures.stock);
                walk->setValue(QStringLiteral("SL_TON"), figures.stock);
                walk->setValue(QStringLiteral("SL_CAN_NHAP"), toImport);
                walk->setValue(QStringLiteral("SL_DA_NHAP"), figures.imported);
                walk->setValue(QStringLiteral("SL_DA_XUAT"), figures.exported);
                walk->setValue(QStringLiteral("SL_CON_NHAP"),
                               PlanStore::stillToImport(toImport, figures.imported));
            }
            // The figures are not saved yet: closing asks.
            DataChange();
        }
        w->grdData()->refresh();
        w->cmbTinh()->setEnabled(true);
        w->grdData()->setFocus();
        SetMouseDefault();
    } catch (...) {
        // The compute button waits for the next "Läc" (or an empty save) after a failure.
        ReportCurrentError(location("Sub", "Caculate()"));
    }
}
