#include "ReceiptSlip.h"

#include "ExportDeclarationLinks.h"
#include "ImportDeclarationLinks.h"
#include "clsToKhaiNhapForm.h"
#include "clsToKhaiXuatForm.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StandardMessages.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportLayout.h"
#include "platform/reports/ReportViewer.h"
#include "platform/reports/frmViewReport.h"
#include "platform/settings/AppPaths.h"

#include <QDate>
#include <QDir>

// The built-in layout lives in this library; a static library must ask for it.
static void initReceiptSlipLayout()
{
    Q_INIT_RESOURCE(receiptslip);
}

namespace ReceiptSlip {

namespace {

const QString kWhere = QStringLiteral("Class:clsToKhaiPro\\Sub:InPTNTK()\\");

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

} // namespace

ReportPtr openLayout()
{
    const QString path = ReportLayout::resolvePath(
        QDir(AppPaths::folder(AppPaths::Folder::Reports)).filePath(QStringLiteral("PhieuTN.rpt")));
    initReceiptSlipLayout();
    // The layout beside the program wins; the built-in one serves where none was put there.
    ReportPtr report = Report::open(path.isEmpty() ? QStringLiteral(":/reports/PhieuTN.xml") : path);
    report->discardSavedData();
    return report;
}

bool InPTNTK(qint32 key)
{
    SetMouseWait();
    try {
        ReportPtr report = openLayout();
        const RecordsetPtr rs = OpenRs(
            QStringLiteral("SELECT _SoTN, _NgayTN, SoHSTK FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key});
        if (!rs) {
            SetMouseDefault();
            return false;
        }
        if (rs->recordCount() == 0) {
            SetMouseDefault();
            StandardMessages::notice(QStringLiteral("Tê khai kh«ng tån t¹i"));
            return false;
        }
        rs->moveFirst();
        const GlobalState &g = Global::state();
        const QVariant received = rs->value(QStringLiteral("_NgayTN"));
        // TCVN3 texts: the report writes them out as Unicode.
        report->setParameterValue(QStringLiteral("TENPTN"), QStringLiteral("PhiÕu tiÕp nhËn tê khai"));
        report->setParameterValue(QStringLiteral("STT"), QString::number(key));
        report->setParameterValue(QStringLiteral("MADV"), g.Key_MADNCurr.trimmed());
        report->setParameterValue(QStringLiteral("TENDV"), g.Key_TenDNCurr.trimmed());
        report->setParameterValue(QStringLiteral("TENHQ"), g.TenHQ.trimmed());
        report->setParameterValue(QStringLiteral("SoTN"), text(rs->value(QStringLiteral("_SoTN"))));
        report->setParameterValue(
            QStringLiteral("NgayTN"),
            received.isNull() ? QString() : received.toDate().toString(QStringLiteral("dd/MM/yyyy")));
        report->setParameterValue(QStringLiteral("SOHSTK"), text(rs->value(QStringLiteral("SoHSTK"))));
        frmViewReport *viewer = Forms::instance<frmViewReport>();
        viewer->crViewer->setReportSource(report);
        viewer->showForm();
        SetMouseDefault();
        return true;
    } catch (const Error &error) {
        SetMouseDefault();
        ReportError(error, kWhere);
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(kWhere);
    }
    return false;
}

} // namespace ReceiptSlip

void ReceiptSlip::installLinks()
{
    ImportDeclarationLinks::set(QStringLiteral("InPTN"),
                                [](clsToKhaiNhapForm &form) { InPTNTK(form.key_ToKhaiID); });
    ExportDeclarationLinks::set(QStringLiteral("InPTN"),
                                [](clsToKhaiXuatForm &form) { InPTNTK(form.key_ToKhaiID); });
}
