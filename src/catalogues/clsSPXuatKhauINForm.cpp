#include "clsSPXuatKhauINForm.h"

#include "NormPrint.h"
#include "common/CodeLists.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/GetDetailByKeyPro.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "frmSPXuatKhauIN.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QLineEdit>

clsSPXuatKhauINForm::clsSPXuatKhauINForm()
    : FormController(QStringLiteral("clsSPXuatKhauINForm"))
{}

void clsSPXuatKhauINForm::InitListSPChecked(const RecordsetPtr &products)
{
    m_checked = products;
}

void clsSPXuatKhauINForm::SetListSPCheckedNothing()
{
    if (m_initialised) {
        m_checked.reset();
    }
}

QString clsSPXuatKhauINForm::GetSPFromList() const
{
    QString list = QStringLiteral("''");
    guarded(location("Function", "GetSPFromList()"), [&] {
        if (m_checked && m_checked->isOpen() && m_checked->recordCount() > 0) {
            const RecordsetPtr walk = m_checked->clone();
            for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
                QString code = walk->value(QStringLiteral("MA_SP")).toString();
                list += QStringLiteral(",'") + code.replace(QLatin1Char('\''), QStringLiteral("''"))
                        + QLatin1Char('\'');
            }
        }
    });
    return list;
}

bool clsSPXuatKhauINForm::CheckSPFromList(const QString &code) const
{
    try {
        if (!m_checked || !m_checked->isOpen() || m_checked->recordCount() == 0) {
            return false;
        }
        const RecordsetPtr walk = m_checked->clone();
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            if (walk->value(QStringLiteral("MA_SP")).toString() == code) {
                return true;
            }
        }
    } catch (...) {
        ReportCurrentError(location("Function", "CheckSPFromList()"));
    }
    return false;
}

void clsSPXuatKhauINForm::LoaSSPSDList()
{
    guarded(location("Sub", "LoaSSPSDList()"), [&] {
        frmSPXuatKhauIN *w = Forms::instance<frmSPXuatKhauIN>();
        const auto &state = Global::state();
        m_sql = QStringLiteral(
            "Select  SPID,A.MA_HQ,A.MA_DV,Ma_SP,Ten_SP,Ten_SP1,Ma_DVT,Ma_HS,TS,VAT,ThuKhac,A.TrangThai, "
            "IS_HIENTHI,SOTN,NGAYTN,B.TRANGTHAI as TRANGTHAIKBDM,B.NGAYKB From SSP A left join KBDM B "
            "on (A.KBDMID = B.KBDMID) Where MA_SP LIKE ? AND TEN_SP LIKE ?");
        QVariantList params{QString(VnText::text(w->txtMA_SP1()) + QLatin1Char('%')),
                            QString(QLatin1Char('%') + VnText::text(w->txtTEN_SP1()) + QLatin1Char('%'))};
        const QString norms
            = QStringLiteral("SELECT DISTINCT MA_SP FROM DDINHMUC WHERE MA_DV = ? AND MA_HQ = ?");
        switch (GetComboItemData(w->cboTrangThaiDM())) {
        case 0:
            m_sql += QStringLiteral(" AND MA_SP NOT IN (") + norms + QLatin1Char(')');
            params << state.Key_MADNCurr.trimmed() << state.MaHQ;
            break;
        case 1:
            m_sql += QStringLiteral(" AND MA_SP IN (") + norms + QLatin1Char(')');
            params << state.Key_MADNCurr.trimmed() << state.MaHQ;
            break;
        default:
            break;
        }
        const QString number = VnText::text(w->txtSoTN_DM()).trimmed();
        if (!number.isEmpty()) {
            // Read as a number, so "007" looks for 7; a text that is no number looks for 0.
            m_sql += QStringLiteral(" AND CAST(SOTN AS VARCHAR(20)) LIKE ?");
            params << QString(QLatin1Char('%') + QString::number(checkNumber(number), 'g', 15)
                              + QLatin1Char('%'));
        }
        if (!w->txtDateFrom()->isEmpty()) {
            m_sql += QStringLiteral(" AND B.NGAYTN >= ?");
            params << w->txtDateFrom()->date();
        }
        if (!w->txtDateTo()->isEmpty()) {
            // The whole of the last day.
            m_sql += QStringLiteral(" AND B.NGAYTN < ?");
            params << w->txtDateTo()->date().addDays(1);
        }
        QStringList checked;
        if (m_checked && m_checked->isOpen() && m_checked->recordCount() > 0) {
            const RecordsetPtr walk = m_checked->clone();
            for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
                checked << walk->value(QStringLiteral("MA_SP")).toString();
            }
        }
        const bool byChecked = !checked.isEmpty();
        if (byChecked) {
            QStringList marks;
            for (const QString &code : std::as_const(checked)) {
                marks << QStringLiteral("?");
                params << code;
            }
            m_sql += QStringLiteral(" AND MA_SP IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        m_sql += QStringLiteral(" AND A.MA_DV = ? AND A.Ma_HQ = ? Order by Ma_SP ");
        params << state.Key_MADNCurr.trimmed() << state.MaHQ;
        m_products = OpenRs(m_sql, params);
        if (!m_products) {
            return;
        }
        // Marks live in this list only: the handed-over products come marked, the rest not.
        const int mark = byChecked ? 1 : 0;
        for (m_products->moveFirst(); !m_products->eof(); m_products->moveNext()) {
            m_products->setValue(QStringLiteral("IS_HIENTHI"), mark);
        }
        if (m_products->recordCount() > 0) {
            m_products->moveFirst();
        }
        w->grdSPSDList()->setRecordset(m_products);
    });
}

QString clsSPXuatKhauINForm::stateText(const QVariant &state)
{
    if (state.isNull() || state.toString().isEmpty()) {
        return {};
    }
    switch (state.toInt()) {
    case 0:
        return QStringLiteral("Ch\u00ada khai b\u00b8o");
    case 1:
        return QStringLiteral("\u00a7\u00b7 khai b\u00b8o");
    case 2:
        return QStringLiteral("\u00a7\u00b7 duy\u00d6t");
    default:
        return {};
    }
}

void clsSPXuatKhauINForm::UbcFetch(const QVariant &bookmark, int column, QVariant &value)
{
    guarded(location("Sub", "UbcFetch()"), [&] {
        if (!m_products || !m_products->isOpen() || m_products->recordCount() == 0 || bookmark.isNull()) {
            return;
        }
        const int mark = bookmark.toInt();
        if (column == 0) {
            value = mark;
            return;
        }
        if (!m_products->hasBookmark(mark)) {
            return;
        }
        if (column == 4) {
            const QString unit
                = m_products->valueAt(mark, m_products->fieldIndex(QStringLiteral("Ma_DVT"))).toString();
            if (!unit.isEmpty() && m_units) {
                // Looked up in the shared units list, read once, not per painted cell.
                if (const std::optional<QString> name = CodeLists::nameOf(CodeLists::List::Units, unit)) {
                    value = *name;
                }
            }
        } else if (column == 11) {
            const QString text = stateText(
                m_products->valueAt(mark, m_products->fieldIndex(QStringLiteral("TRANGTHAIKBDM"))));
            if (!text.isEmpty()) {
                value = text;
            }
        }
    });
}

void clsSPXuatKhauINForm::LoadDanhMuc()
{
    guarded(location("Sub", "LoadDanhMuc()"), [&] {
        m_units = CodeLists::openRs(CodeLists::List::Units);
        ComboList *combo = Forms::instance<frmSPXuatKhauIN>()->cboTrangThaiDM();
        combo->clearRows();
        combo->addRow(QStringLiteral("Ch\u00ada c\u00e3 \u00ae\u00denh m\u00f8c"), 0);
        combo->addRow(QStringLiteral("\u00a7\u00b7 c\u00e3 \u00ae\u00denh m\u00f8c"), 1);
        combo->addRow(QStringLiteral("T\u00cat c\u00b6 s\u00b6n ph\u00c8m"), 2);
        // Choosing it loads the list once; the flag still clear, the checked list stays.
        SetComboItemData(combo, 2);
    });
}

void clsSPXuatKhauINForm::InitForm()
{
    initOnce([this] {
        LoadDanhMuc();
        LoaSSPSDList();
    });
}

void clsSPXuatKhauINForm::LoadForm()
{
    guarded(location("Sub", "LoadForm()"), [&] { prepareWindow(Forms::instance<frmSPXuatKhauIN>()); });
}

void clsSPXuatKhauINForm::CheckAll(bool value)
{
    guarded(location("Sub", "CheckAll()"), [&] {
        if (!m_products || !m_products->isOpen() || m_products->recordCount() == 0) {
            return;
        }
        // A clone shares the rows with the grid's list, so the grid shows the change.
        const RecordsetPtr walk = m_products->clone();
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            walk->setValue(QStringLiteral("IS_HIENTHI"), value ? -1 : 0);
        }
    });
}

void clsSPXuatKhauINForm::InDM79()
{
    NormPrint::InDM79(m_products);
}

void clsSPXuatKhauINForm::InDM222()
{
    NormPrint::InDM222(m_products);
}

void clsSPXuatKhauINForm::InDMDN()
{
    NormPrint::InDMDN(m_products);
}

void clsSPXuatKhauINForm::InExcelMauDN()
{
    NormPrint::InExcelMauDN(m_products);
}

void clsSPXuatKhauINForm::KhaiBaoByExcel()
{
    NormPrint::KhaiBaoByExcel(m_products);
}
