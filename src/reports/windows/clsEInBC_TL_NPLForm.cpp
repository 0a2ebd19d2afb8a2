#include "clsEInBC_TL_NPLForm.h"

#include "PagedReports.h"
#include "frmEInBC_TL_NPL.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/Grid2EXCEL.h"
#include "common/TablePro.h"
#include "platform/core/Error.h"
#include "platform/core/Rounding.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/grid/DataGrid.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"
#include "settlement/dossier/DossierCommands.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

const QString kApp = QStringLiteral("PARV_SX");
const QString kSection = QStringLiteral("ThanhLyV2");
const QString kOption = QStringLiteral("KhongInLuongAm");
const QString kPagesCode = QStringLiteral("PagePerPrint");
constexpr int kDefaultPages = 200;
constexpr int kMostPages = 1000;

// A read that failed and was reported by OpenRs: the operation ends without a second report.
struct Reported
{
};

RecordsetPtr opened(const QString &sql, const QVariantList &params)
{
    RecordsetPtr rs = OpenRs(sql, params);
    if (!rs) {
        throw Reported{};
    }
    return rs;
}

// The enterprise's pages-per-part row: first by DNCODE, then by the code joined to its name.
RecordsetPtr pagesRow(const QString &enterprise)
{
    RecordsetPtr rs
        = opened(QStringLiteral("SELECT * FROM SYSPARA WHERE Code = ? AND DNCODE = ? ORDER BY SYSPARAID"),
                 {kPagesCode, enterprise});
    if (rs->recordCount() == 0) {
        rs = opened(QStringLiteral("SELECT * FROM SYSPARA WHERE Code = ? ORDER BY SYSPARAID"),
                    {QString(kPagesCode + enterprise)});
    }
    return rs;
}

// A number as typed in the pages box; none for an empty box or what is no number.
std::optional<double> typedNumber(const QString &text)
{
    if (text.trimmed().isEmpty()) {
        return {};
    }
    bool ok = false;
    const double value = checkNumber(text, &ok);
    if (!ok || !std::isfinite(value)) {
        return {};
    }
    return Rounding::round(value, 0, Rounding::Mode::HalfToEven);
}

qint32 clamped(double value)
{
    return qint32(std::clamp(value, double(std::numeric_limits<qint32>::min()),
                             double(std::numeric_limits<qint32>::max())));
}

void notice(const QString &text)
{
    Dialogs::messageBox(text, MsgStyle::Information, QStringLiteral("Thong bao"));
}

} // namespace

clsEInBC_TL_NPLForm::clsEInBC_TL_NPLForm()
    : FormController(QStringLiteral("frmEInBC_TL_NPL"))
{}

clsEInBC_TL_NPLForm::~clsEInBC_TL_NPLForm() = default;

frmEInBC_TL_NPL *clsEInBC_TL_NPLForm::form() const
{
    return Forms::instance<frmEInBC_TL_NPL>();
}

void clsEInBC_TL_NPLForm::LoadForm()
{
    frmEInBC_TL_NPL *w = form();
    prepareWindow(w);
    m_written = false;
    w->chkKhongInLuongAm()->setChecked(optionStored());
    LoadBC(0);
    const bool declarations = w->Key_From == QLatin1String("TK");
    for (const int column : {1, 2}) {
        GridColumn c = w->grdLAN_IN()->column(column);
        c.caption = declarations
                        ? (column == 1 ? QStringLiteral("T\u00f5 TK") : QStringLiteral("\u00a7\u00d5n TK"))
                        : (column == 1 ? QStringLiteral("T\u00f5 NPL") : QStringLiteral("\u00a7\u00d5n NPL"));
        w->grdLAN_IN()->setColumn(column, c);
    }
}

DossierKey clsEInBC_TL_NPLForm::dossier() const
{
    return DossierCommands::currentDossier(form()->Key_LAN_TL);
}

int clsEInBC_TL_NPLForm::pagesPerPart(const QString &enterprise)
{
    const RecordsetPtr rs = pagesRow(enterprise);
    if (rs->recordCount() == 0) {
        return kDefaultPages;
    }
    rs->moveFirst();
    const QVariant stored = rs->value(QStringLiteral("ORIMNumber"));
    if (stored.isNull()) {
        return kDefaultPages;
    }
    return clamped(Rounding::round(stored.toDouble(), 0, Rounding::Mode::HalfToEven));
}

void clsEInBC_TL_NPLForm::LoadBC(int replan)
{
    frmEInBC_TL_NPL *w = form();
    try {
        VnText::setText(w->LblLAN_TL(), QString::number(w->Key_LAN_TL));
        VnText::setText(w->LblLOAI_BC(), w->Key_TEN_BC);
        SetMouseWait();
        const DossierKey shown = dossier();
        const int pages = pagesPerPart(shown.enterprise);
        const QVariantList key{shown.number, shown.enterprise, shown.office, w->Key_MA_BC};
        const QString where = QStringLiteral(" WHERE LAN_TL = ? AND MA_DV = ? AND MA_HQ = ? AND MA_BC = ?");
        if (replan == 1 && !ExecuteSQL(QStringLiteral("DELETE FROM EINBC_TL_NPL") + where, key)) {
            // Reported already; the stored plan stays as it is shown.
            SetMouseDefault();
            return;
        }
        m_sql = QStringLiteral("SELECT * FROM EINBC_TL_NPL") + where + QStringLiteral(" ORDER BY STT, ID");
        RecordsetPtr rows = opened(m_sql, key);
        if (rows->recordCount() == 0 && PagedReports::find(w->Key_MA_BC)) {
            PagedReports::plan(w->Key_MA_BC, shown, pages);
            SetMouseWait();
            rows = opened(m_sql, key);
        }
        if (rows->recordCount() > 0) {
            rows->moveFirst();
            const qint64 perPart = rows->value(QStringLiteral("SO_TRANG")).toLongLong();
            VnText::setText(w->txtSO_TRANG_IN(), QString::number(perPart));
            VnText::setText(w->txtTONG_TRANG(), QString::number(perPart * rows->recordCount()));
        }
        m_plan = rows;
        w->grdLAN_IN()->setRecordset(m_plan);
        SetMouseDefault();
    } catch (const Reported &) {
        SetMouseDefault();
    } catch (...) {
        ReportCurrentError(location("Sub", "LoadBC()"));
    }
}

void clsEInBC_TL_NPLForm::InBC()
{
    frmEInBC_TL_NPL *w = form();
    try {
        if (!hasCurrentRow(m_plan) || !PagedReports::find(w->Key_MA_BC)) {
            return;
        }
        const int bookmark = m_plan->bookmark();
        const qint32 id = m_plan->value(QStringLiteral("ID")).toInt();
        const SettlementReport::Outcome outcome
            = PagedReports::write(w->Key_MA_BC, dossier(), id, w->chkKhongInLuongAm()->isChecked());
        if (outcome != SettlementReport::Outcome::Written) {
            return;
        }
        m_written = true;
        // Only a part that reached its workbook counts as printed.
        m_plan->setValueAt(bookmark, m_plan->fieldIndex(QStringLiteral("TRANG_THAI")), 1);
        try {
            m_plan->updateBatch();
        } catch (...) {
            m_plan->cancelBatch();
            throw;
        }
        w->grdLAN_IN()->refresh();
    } catch (...) {
        ReportCurrentError(location("Sub", "InBC()"));
    }
}

void clsEInBC_TL_NPLForm::InBCAll()
{
    frmEInBC_TL_NPL *w = form();
    guarded(location("Sub", "InBCAll()"), [&] {
        if (!PagedReports::find(w->Key_MA_BC)) {
            return;
        }
        if (PagedReports::write(w->Key_MA_BC, dossier(), 0, w->chkKhongInLuongAm()->isChecked())
            == SettlementReport::Outcome::Written) {
            m_written = true;
        }
    });
}

void clsEInBC_TL_NPLForm::ExportGrid()
{
    frmEInBC_TL_NPL *w = form();
    const int kept = hasCurrentRow(m_plan) ? m_plan->bookmark() : 0;
    Grid2EXCEL(*w->grdLAN_IN());
    // The export leaves its last row current: printing the current part must print the chosen one.
    if (kept != 0 && m_plan->hasBookmark(kept)) {
        m_plan->setBookmark(kept);
    }
}

void clsEInBC_TL_NPLForm::ChangeTRANG_IN()
{
    frmEInBC_TL_NPL *w = form();
    try {
        const std::optional<double> typed = typedNumber(VnText::text(w->txtSO_TRANG_IN()));
        if (!typed) {
            notice(QStringLiteral("Ch\u00ada nh\u00cbp s\u00e8 trang m\u00e7i l\u00c7n in"));
            return;
        }
        if (*typed > kMostPages) {
            notice(QStringLiteral("M\u00e7i l\u00c7n in kh\u00abng v\u00ad\u00eet qu\u00b8 1000 trang"));
            return;
        }
        if (*typed < double(std::numeric_limits<qint32>::min())) {
            throw Error(6, QStringLiteral("frmEInBC_TL_NPL"), QStringLiteral("Overflow"));
        }
        storePages(qint32(*typed));
    } catch (const Reported &) {
        return;
    } catch (...) {
        ReportCurrentError(location("Sub", "ChangeTRANG_IN()"));
        return;
    }
    LoadBC(1);
}

void clsEInBC_TL_NPLForm::storePages(qint32 pages)
{
    const QString enterprise = dossier().enterprise;
    const RecordsetPtr rs = pagesRow(enterprise);
    if (rs->recordCount() == 0) {
        rs->addNew({QStringLiteral("Code"), QStringLiteral("DNCODE"), QStringLiteral("ORIMNumber")},
                   {QString(kPagesCode + enterprise), enterprise, pages});
    } else {
        rs->moveFirst();
        rs->setValue(QStringLiteral("ORIMNumber"), pages);
    }
    rs->updateBatch();
}

void clsEInBC_TL_NPLForm::SaveOption()
{
    guarded(location("Sub", "SaveOption()"), [&] { storeOption(form()->chkKhongInLuongAm()->isChecked()); });
}

bool clsEInBC_TL_NPLForm::optionStored()
{
    QString text = GetSettingHKCU(kApp, kSection, kOption);
    if (text.isEmpty()) {
        text = GetSettingHKLM(kApp, kSection, kOption);
    }
    return !text.isEmpty() && text != QLatin1String("No");
}

void clsEInBC_TL_NPLForm::storeOption(bool ticked)
{
    const QString text = ticked ? QStringLiteral("Yes") : QStringLiteral("No");
    const QString key = Registry::keyPath(kApp, kSection);
    if (WriteRegValue(Registry::Hive::LocalMachine, key, kOption, text)) {
        // The machine's value counts again for this user.
        if (!GetSettingHKCU(kApp, kSection, kOption).isEmpty()) {
            SaveSettingHKCU(kApp, kSection, kOption, QString());
        }
        return;
    }
    // No right to the machine's key: the option is kept for this user.
    SaveSettingHKCU(kApp, kSection, kOption, text);
}
