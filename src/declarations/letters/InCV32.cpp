#include "InCV32.h"

#include "frmInCVTKNhap.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/TablePro.h"
#include "common/core/constants.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/Forms.h"
#include "platform/widgets/VnText.h"

#include <QLineEdit>

namespace {

const QString errorSource = QStringLiteral("Module:InCV32");

qint32 keyOf(const QString &key)
{
    bool ok = false;
    const qint32 value = key.trimmed().toInt(&ok);
    if (!ok) {
        throw Error(13, errorSource, QStringLiteral("Type mismatch"));
    }
    return value;
}

} // namespace

void LoadThongTinCV32(const QString &key)
{
    guarded(QStringLiteral("Module:InCV32\\Sub:LoadThongTinCV32()\\"), [&] {
        frmInCVTKNhap *w = Forms::instance<frmInCVTKNhap>();
        const RecordsetPtr row = OpenRs(
            QStringLiteral("Select SoHDXK,NgayDKNhapHang From DTOKHAIMD Where _DToKhaiMDID=?"), {keyOf(key)});
        if (!row) {
            throw Error(91, errorSource, QStringLiteral("The declaration could not be read."));
        }
        if (row->eof()) {
            throw Error(3021, errorSource,
                        QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
        }
        const QVariant number = row->value(QStringLiteral("SoHDXK"));
        VnText::setText(w->txtSoHDXK(), number.isNull() ? QString() : number.toString());
        w->txtNGAYDKNHAP()->setValue(row->value(QStringLiteral("NgayDKNhapHang")));
    });
}

bool AddThongTinCV32(const QString &key)
{
    try {
        frmInCVTKNhap *w = Forms::instance<frmInCVTKNhap>();
        DateInput *box = w->txtNGAYDKNHAP();
        // What the box holds now, typing not yet left included.
        const QDate date = DateInput::parse(box->text());
        if (!date.isValid()) {
            Dialogs::messageBox(
                QStringLiteral("Ch\u00ada nh\u00cbp \u00ae\u00f3ng ng\u00b5y d\u00f9 ki\u00d5n "
                               "nh\u00cbp h\u00b5ng"),
                MsgStyle::Information, CommonText::notice);
            box->setFocus();
            return false;
        }
        // ExecuteSQL reports a failing store itself.
        return ExecuteSQL(QStringLiteral("UPDATE DTOKHAIMD SET SoHDXK = ?, NgayDKNhapHang = ? "
                                         "WHERE _DToKhaiMDID = ?"),
                          {VnText::text(w->txtSoHDXK()), date, keyOf(key)});
    } catch (...) {
        ReportCurrentError(QStringLiteral("Module:InCV32\\Sub:AddThongTinCV32()\\"));
        return false;
    }
}
