#include "clsKehoachSanphamDetailForm.h"

#include "PlanStore.h"
#include "PlanWindows.h"
#include "common/ErrorReport.h"
#include "common/GetDetailByKeyPro.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "frmKeHoachNPL.h"
#include "frmKehoachSanpham.h"
#include "frmKehoachSanphamDetail.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DisplayFormat.h"
#include "platform/widgets/VnText.h"
#include "tracking/prints/CopyPrint.h"

#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace {

QVariantList scope()
{
    return {Global::state().Key_MADNCurr, Global::state().MaHQ};
}

void notice(const QString &text)
{
    Dialogs::messageBox(text, MsgStyle::Information, CommonText::notice);
}

// The grid's quantities start at column 4; the total follows them.
int totalColumn(const PlanKind &kind)
{
    return 4 + int(kind.partQuantities.size());
}

} // namespace

clsKehoachSanphamDetailForm::clsKehoachSanphamDetailForm(const PlanKind &kind)
    : FormController(kind.editorController)
    , m_kind(kind)
{}

frmKehoachSanphamDetail *clsKehoachSanphamDetailForm::form() const
{
    return PlanWindows::editor(m_kind);
}

void clsKehoachSanphamDetailForm::openPlan(qint32 key)
{
    frmKehoachSanphamDetail *w = form();
    // The plan on screen is only brought forward; another one over unsaved changes asks first.
    if (w->isLoaded() && key != 0 && key == Key_KHID) {
        w->showForm();
        return;
    }
    if (w->isLoaded() && !IsPassDataChanged()) {
        w->showForm();
        return;
    }
    Key_KHID = key;
    m_initialised = false; // the plan is read again
    w->showForm();         // a first showing loads the window and its activation reads the plan
    InitForm();
    if (key == 0) {
        w->cmdAdd()->setEnabled(false);
        w->txtSO_KH()->setFocus();
    }
}

void clsKehoachSanphamDetailForm::LoadForm()
{
    guarded(location("Sub", "LoadForm()"), [&] { prepareWindow(form()); });
}

void clsKehoachSanphamDetailForm::InitForm()
{
    initOnce([this] {
        LoadDanhMuc();
        LoadData();
    });
}

void clsKehoachSanphamDetailForm::LoadDanhMuc()
{
    guarded(location("Sub", "LoadDanhMuc()"), [&] {
        // Only products with norms can be planned: their raw materials come from the norms.
        m_sql = QStringLiteral(
            "SELECT MA_SP, TEN_SP, MA_DVT FROM SSP WHERE MA_DV = ? AND MA_HQ = ? AND MA_SP IN "
            "(SELECT MA_SP FROM DDINHMUC WHERE MA_DV = ? AND MA_HQ = ?) ORDER BY MA_SP");
        const RecordsetPtr products = OpenRs(m_sql, scope() + scope());
        QList<std::pair<QString, QString>> codes;
        m_productNames.clear();
        m_productUnits.clear();
        if (products) {
            for (products->moveFirst(); !products->eof(); products->moveNext()) {
                const QString code = products->value(0).toString();
                codes.append({code, products->value(1).toString()});
                m_productNames.insert(code, products->value(1).toString());
                m_productUnits.insert(code, products->value(2).toString());
            }
        }
        form()->setProducts(codes);
        m_sql = QStringLiteral("SELECT MA_DVT, TEN_DVT FROM SDVT ORDER BY TEN_DVT");
        const RecordsetPtr units = OpenRs(m_sql);
        QList<std::pair<QString, QString>> unitItems;
        m_unitNames.clear();
        if (units) {
            for (units->moveFirst(); !units->eof(); units->moveNext()) {
                unitItems.append({units->value(0).toString(), units->value(1).toString()});
                m_unitNames.insert(units->value(0).toString(), units->value(1).toString());
            }
        }
        form()->setUnits(unitItems);
        LoadTTDM();
    });
}

void clsKehoachSanphamDetailForm::LoadTTDM()
{
    guarded(location("Sub", "LoadTTDM()"), [&] {
        frmKehoachSanphamDetail *w = form();
        m_loading = true;
        m_sql = QStringLiteral(
                    "SELECT SO_KH, NGAY_AD, NGAY_HH, NGAY_DK, NGUOI_DK, GHI_CHU FROM %1 WHERE KehoachID = ? "
                    "AND MA_DV = ? AND MA_HQ = ?")
                    .arg(m_kind.headerTable);
        const RecordsetPtr header = OpenRs(m_sql, QVariantList{Key_KHID} + scope());
        const bool found = header && !header->eof();
        const auto text = [&](const char *field) {
            return found ? header->value(QString::fromLatin1(field)).toString() : QString();
        };
        const auto date = [&](const char *field) {
            return found ? header->value(QString::fromLatin1(field)) : QVariant();
        };
        VnText::setText(w->txtSO_KH(), text("SO_KH"));
        VnText::setText(w->txtNGUOI_DK(), text("NGUOI_DK"));
        VnText::setText(w->txtGHI_CHU(), text("GHI_CHU"));
        w->txtNGAY_AD()->setValue(date("NGAY_AD"));
        w->txtNGAY_HH()->setValue(date("NGAY_HH"));
        w->txtNGAY_DK()->setValue(date("NGAY_DK"));
        m_loading = false;
    });
}

void clsKehoachSanphamDetailForm::LoadData()
{
    guarded(location("Sub", "LoadData()"), [&] {
        m_sql
            = QStringLiteral("SELECT * FROM %1 WHERE KehoachID = ? AND MA_DV = ? AND MA_HQ = ? ORDER BY %2ID")
                  .arg(m_kind.productTable, m_kind.productTable);
        oRsKHSPList = OpenRs(m_sql, QVariantList{Key_KHID} + scope());
        form()->grdData()->setRecordset(oRsKHSPList);
        m_changed = false;
    });
}

void clsKehoachSanphamDetailForm::UbcFetch(const QVariant &bookmark, int column, QVariant &value)
{
    if (!oRsKHSPList || oRsKHSPList->recordCount() == 0 || bookmark.isNull()) {
        return;
    }
    if (column == 0) {
        value = bookmark;
        return;
    }
    if (column != 2 || !oRsKHSPList->hasBookmark(bookmark.toInt())) {
        return;
    }
    const int field = oRsKHSPList->fieldIndex(QStringLiteral("MA_SP"));
    const QString code = oRsKHSPList->valueAt(bookmark.toInt(), field).toString();
    if (m_productNames.contains(code)) {
        value = m_productNames.value(code);
    } else {
        // An imported product outside the catalogue shows the name it came with.
        value = oRsKHSPList->valueAt(bookmark.toInt(), oRsKHSPList->fieldIndex(QStringLiteral("TEN_SP")));
    }
}

void clsKehoachSanphamDetailForm::drpSPClose()
{
    guarded(location("Sub", "drpSPClose()"), [&] {
        if (!hasCurrentRow(oRsKHSPList)) {
            return;
        }
        const QString code = oRsKHSPList->value(QStringLiteral("MA_SP")).toString();
        if (m_productUnits.contains(code)) {
            oRsKHSPList->setValue(QStringLiteral("MA_DVT"), m_productUnits.value(code));
            oRsKHSPList->setValue(QStringLiteral("TEN_SP"), m_productNames.value(code));
        }
        form()->grdData()->refresh();
        DataChange();
    });
}

void clsKehoachSanphamDetailForm::GrdChanged(int column)
{
    DataChange();
    if (column >= 4 && column <= totalColumn(m_kind)) {
        AutoCaculate();
    }
}

void clsKehoachSanphamDetailForm::DataChange()
{
    if (m_loading) {
        return;
    }
    m_changed = true;
    form()->cmdSave()->setEnabled(true);
}

void clsKehoachSanphamDetailForm::AutoCaculate()
{
    guarded(location("Sub", "AutoCaculate()"), [&] {
        if (!hasCurrentRow(oRsKHSPList)) {
            return;
        }
        double total = 0;
        for (const QString &part : m_kind.partQuantities.first(m_kind.summedParts)) {
            if (const auto number = DisplayFormat::toNumber(oRsKHSPList->value(part))) {
                total += *number;
            }
        }
        oRsKHSPList->setValue(QStringLiteral("SL_TONG"), total);
        form()->grdData()->refresh();
    });
}

bool clsKehoachSanphamDetailForm::IsValidate()
{
    try {
        frmKehoachSanphamDetail *w = form();
        const QString number = VnText::text(w->txtSO_KH()).trimmed();
        if (Key_KHID == 0 && !number.isEmpty() && PlanStore::numberTaken(m_kind, number)) {
            notice(QStringLiteral("Sè kÕ ho¹ch nµy ®· cã. B¹n h·y nhËp sè kh¸c!"));
            w->txtSO_KH()->setFocus();
            return false;
        }
        if (w->txtNGAY_AD()->isEmpty()) {
            notice(QStringLiteral("Kh«ng ®\u00adîc ®Ó trèng « tõ ngµy!"));
            w->txtNGAY_AD()->setFocus();
            return false;
        }
        if (w->txtNGAY_HH()->isEmpty()) {
            notice(QStringLiteral("Kh«ng ®\u00adîc ®Ó trèng « ®Õn ngµy!"));
            w->txtNGAY_HH()->setFocus();
            return false;
        }
        if (!oRsKHSPList || oRsKHSPList->recordCount() == 0) {
            notice(QStringLiteral("Kh«ng cã s¶n phÈm nµo cho kÕ ho¹ch nµy. B¹n h·y nhËp thªm s¶n phÈm!"));
            w->grdData()->setCurrentColumn(1);
            w->grdData()->setFocus();
            return false;
        }
        const RecordsetPtr walk = oRsKHSPList->clone();
        std::optional<QString> previous;
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            QString refusal;
            int column = 1;
            const QString product = walk->value(QStringLiteral("MA_SP")).toString();
            if (product.trimmed().isEmpty()) {
                refusal = QStringLiteral("B¹n  ph¶i  chän m· S¶n phÈm");
            } else if (walk->value(QStringLiteral("MA_DVT")).toString().trimmed().isEmpty()) {
                refusal = QStringLiteral("B¹n  ph¶i  chän ®¬n vÞ tÝnh");
                column = 3;
            } else if (walk->isNull(QStringLiteral("SL_TONG"))) {
                refusal = QStringLiteral("B¹n  ph¶i  nhËp sè l\u00adîng SX");
                column = totalColumn(m_kind);
            } else if (m_kind.refusesNeighbourRepeat && previous == product) {
                refusal = QStringLiteral("S¶n phÈm nµy ®· cã, kiÓm tra l¹i cét M· s¶n phÈm");
            }
            previous = product;
            if (!refusal.isEmpty()) {
                notice(refusal);
                oRsKHSPList->setBookmark(walk->bookmark());
                w->grdData()->setCurrentColumn(column);
                w->grdData()->setFocus();
                return false;
            }
        }
        return true;
    } catch (...) {
        ReportCurrentError(location("Function", "IsValidate()"));
        return false;
    }
}

bool clsKehoachSanphamDetailForm::SaveForm()
{
    try {
        frmKehoachSanphamDetail *w = form();
        if (!w->grdData()->commitPendingEdit() || !IsValidate()) {
            return false;
        }
        // A plan that passed its checks may be left for a new one, also when its write fails.
        w->cmdAdd()->setEnabled(true);
        w->cmdDelete()->setEnabled(true);
        PlanStore::Header header{.key = Key_KHID,
                                 .number = VnText::text(w->txtSO_KH()),
                                 .registered = w->txtNGAY_DK()->date(),
                                 .from = w->txtNGAY_AD()->date(),
                                 .to = w->txtNGAY_HH()->date(),
                                 .registeredBy = VnText::text(w->txtNGUOI_DK()),
                                 .note = VnText::text(w->txtGHI_CHU())};
        QList<QVariantMap> lines;
        const QStringList columns = m_kind.lineColumns();
        const RecordsetPtr walk = oRsKHSPList->clone();
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            QVariantMap line;
            for (const QString &column : columns) {
                line.insert(column, walk->value(column));
            }
            lines.append(line);
        }
        m_sql.clear();
        const PlanStore::SaveResult result = PlanStore::save(m_kind, header, lines);
        if (result == PlanStore::SaveResult::NumberTaken) {
            notice(QStringLiteral("Sè kÕ ho¹ch nµy ®· cã. B¹n h·y nhËp sè kh¸c!"));
            w->txtSO_KH()->setFocus();
            return false;
        }
        // From now on the window edits the stored plan.
        Key_KHID = header.key;
        m_loading = true;
        VnText::setText(w->txtSO_KH(), header.number);
        w->txtNGAY_DK()->setDate(header.registered);
        m_loading = false;
        LoadData();
        notice(CommonText::saved + QStringLiteral("!"));
        w->cmdSave()->setEnabled(false);
        m_changed = false;
        return true;
    } catch (...) {
        m_loading = false;
        ReportCurrentError(location("Function", "SaveForm()"));
        return false;
    }
}

bool clsKehoachSanphamDetailForm::IsPassDataChanged()
{
    return confirmCloseEditing(form()->grdData(), [this] { return SaveForm(); });
}

void clsKehoachSanphamDetailForm::AddNew()
{
    guarded(location("Sub", "AddNew()"), [&] {
        if (!IsPassDataChanged()) {
            return;
        }
        frmKehoachSanphamDetail *w = form();
        w->cmdDelete()->setEnabled(true);
        w->cmdAdd()->setEnabled(false);
        Key_KHID = 0;
        LoadDanhMuc();
        LoadData();
        w->txtSO_KH()->setFocus();
        m_changed = false;
    });
}

void clsKehoachSanphamDetailForm::Cancel()
{
    guarded(location("Sub", "Cancel()"), [&] {
        if (!IsPassDataChanged()) {
            return;
        }
        form()->cmdDelete()->setEnabled(false);
        form()->cmdAdd()->setEnabled(true);
        LoadDanhMuc();
        LoadData();
        m_changed = false;
    });
}

void clsKehoachSanphamDetailForm::Delete()
{
    try {
        if (Key_KHID == 0) {
            return;
        }
        if (Dialogs::messageBox(QStringLiteral("B¹n cã muèn xãa kÕ ho¹ch nµy kh«ng?"),
                                MsgStyle::YesNo + MsgStyle::Question, CommonText::notice)
            != MsgResult::Yes) {
            return;
        }
        PlanStore::remove(m_kind, Key_KHID);
        m_changed = false;
        Key_KHID = 0;
        CloseForm();
    } catch (...) {
        // The plan is still there: the window stays open on it.
        ReportCurrentError(location("Sub", "Delete()"));
    }
}

void clsKehoachSanphamDetailForm::DeleteRow()
{
    guarded(location("Sub", "DeleteRow()"), [&] {
        if (hasCurrentRow(oRsKHSPList)) {
            oRsKHSPList->deleteCurrent();
            form()->grdData()->refresh();
        }
        DataChange();
    });
}

void clsKehoachSanphamDetailForm::InAsEXCEL()
{
    guarded(location("Sub", "InAsEXCEL()"), [&] {
        if (!oRsKHSPList || oRsKHSPList->recordCount() == 0) {
            notice(QStringLiteral("B¹n kh«ng thÓ in khi kh«ng cã SP nµo!!!"));
            return;
        }
        frmKehoachSanphamDetail *w = form();
        const QStringList header{VnText::text(w->txtSO_KH()),    w->txtNGAY_DK()->text(),
                                 VnText::text(w->txtNGUOI_DK()), w->txtNGAY_AD()->text(),
                                 w->txtNGAY_HH()->text(),        VnText::text(w->txtGHI_CHU())};
        CopyPrints::print(CopyPrints::layout(m_kind.productPrint), header, *w->grdData(),
                          location("Sub", "InAsEXCEL()"));
    });
}

void clsKehoachSanphamDetailForm::ViewNPL()
{
    guarded(location("Sub", "ViewNPL()"), [&] {
        frmKehoachSanphamDetail *w = form();
        if (Key_KHID == 0) {
            notice(QStringLiteral("B¹n ph¶i ghi kÕ ho¹ch tr\u00adíc khi xem kÕ ho¹ch NPL."));
            return;
        }
        frmKeHoachNPL *materials = PlanWindows::materials(m_kind);
        materials->objForm->openPlan(Key_KHID, VnText::text(w->txtSO_KH()), w->txtNGAY_AD()->date(),
                                     w->txtNGAY_HH()->date());
    });
}

void clsKehoachSanphamDetailForm::CloseForm()
{
    guarded(location("Sub", "CloseForm()"), [&] {
        frmKehoachSanpham *list = PlanWindows::list(m_kind);
        if (list->isLoaded()) {
            list->objForm->LoadDanhMuc();
            list->objForm->LoadData();
        }
        form()->close();
    });
}

void clsKehoachSanphamDetailForm::AddOneSP(const QString &code, const QString &name, const QString &unitName,
                                           double domestic, double exported, double total,
                                           const QString &note)
{
    AddOneSP(code, name, unitName, QList<double>{domestic, exported}, total, note);
}

void clsKehoachSanphamDetailForm::AddOneSP(const QString &code, const QString &name, const QString &unitName,
                                           const QList<double> &parts, double total, const QString &note)
{
    guarded(location("Sub", "AddOneSP()"), [&] {
        if (!oRsKHSPList) {
            return;
        }
        const QVariant key = Key_KHID == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(Key_KHID);
        QStringList fields{QStringLiteral("KehoachID"), QStringLiteral("MA_DV"),  QStringLiteral("MA_HQ"),
                           QStringLiteral("MA_SP"),     QStringLiteral("TEN_SP"), QStringLiteral("MA_DVT")};
        QVariantList values{key,  Global::state().Key_MADNCurr, Global::state().MaHQ, code,
                            name, GetMaDVTByTen(unitName)};
        // Quantities the import has no column for stay 0.
        for (qsizetype k = 0; k < m_kind.partQuantities.size(); ++k) {
            fields.append(m_kind.partQuantities.at(k));
            values.append(k < parts.size() ? parts.at(k) : 0.0);
        }
        fields += QStringList{QStringLiteral("SL_TONG"), QStringLiteral("GHI_CHU")};
        values += QVariantList{total, note};
        oRsKHSPList->addNew(fields, values);
        DataChange();
    });
}
