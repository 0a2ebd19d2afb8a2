#include "clsXulyKhaiDienTuForm.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/core/GlobalState.h"
#include "frmXulyKhaiDienTu.h"
#include "platform/core/Error.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StandardMessages.h"
#include "platform/widgets/VnText.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

frmXulyKhaiDienTu *form()
{
    return Forms::instance<frmXulyKhaiDienTu>();
}

// What the opener gives when its receipt-date box is empty.
const QString kNoDate = QStringLiteral("__/__/____");

} // namespace

clsXulyKhaiDienTuForm::clsXulyKhaiDienTuForm()
    : FormController(QStringLiteral("clsXulyKhaiDienTuForm"))
{}

void clsXulyKhaiDienTuForm::setOpening(const Opening &opening)
{
    Key_XorN = opening.XorN;
    Key_Ma_HQ = opening.MaHQ;
    Key_Ten_HQ = opening.TenHQ;
    key_ToKhaiID = opening.key;
    Key_NgayTN = opening.NgayTN;
    Key_SoTN = opening.SoTN;
    Key_TTTK = opening.TTTK;
}

void clsXulyKhaiDienTuForm::LoadForm()
{
    guarded(location("Sub", "LoadForm()"), [&] {
        frmXulyKhaiDienTu *w = form();
        prepareWindow(w);
        VnText::setText(w->txtSoTT(), QString::number(key_ToKhaiID));
        VnText::setText(w->txtTenDonViHQ(), Key_Ten_HQ);
        VnText::setText(w->txtSoTiepNhan(), Key_SoTN);
        DateInput *date = w->txtNgayTN();
        date->setDate({});
        w->txtNamTN()->clear();
        const QString given = Key_NgayTN.trimmed();
        if (given.isEmpty() || given == kNoDate) {
            date->setDate(QDate::currentDate());
        } else if (!date->setValue(given)) {
            // Shown as the opener had it; the check refuses it until the clerk mends it.
            date->setText(given);
        }
        NgayTN_Change();
        if (Key_TTTK == QLatin1String("N")) {
            w->OptChuaTruyen()->setChecked(true);
        } else {
            w->OptDaTruyen()->setChecked(true);
        }
        w->txtSoTiepNhan()->setFocus();
    });
}

void clsXulyKhaiDienTuForm::NgayTN_Change()
{
    frmXulyKhaiDienTu *w = form();
    const QDate date = DateInput::parse(w->txtNgayTN()->text());
    if (date.isValid()) {
        VnText::setText(w->txtNamTN(), QString::number(date.year()));
    }
}

bool clsXulyKhaiDienTuForm::IsValidTiepNhan(qint32 &number, QDate &date)
{
    frmXulyKhaiDienTu *w = form();
    bool isNumber = false;
    number = VnText::text(w->txtSoTiepNhan()).trimmed().toInt(&isNumber);
    if (!isNumber) {
        StandardMessages::notice(QStringLiteral("Sè tiÕp nhËn ph¶i lµ sè nguyªn"));
        w->txtSoTiepNhan()->setFocus();
        return false;
    }
    // What the box shows counts, also a text the clerk has not left yet.
    date = DateInput::parse(w->txtNgayTN()->text());
    if (!date.isValid()) {
        StandardMessages::notice(QStringLiteral("NhËp ngµy tiÕp nhËn ®óng theo d¹ng:dd/mm/yyyy"));
        w->txtNgayTN()->setFocus();
        return false;
    }
    return true;
}

void clsXulyKhaiDienTuForm::writeReceipt(qint32 number, const QDate &date, const QString &state)
{
    Connection &connection = gConn();
    // Only a declaration of the enterprise the clerk works for.
    m_sql = QStringLiteral("UPDATE DTOKHAIMD SET _SoTN = ?, _NamTN = ?, _NgayTN = ?, _MaHQTN = ?, TTTK = ? "
                           "WHERE _DToKhaiMDID = ? AND MA_DV = ?");
    Global::state().gsLastSQL = m_sql;
    connection.setLastSql(m_sql);
    int rows = 0;
    if (!connection.execute(m_sql,
                            {number, date.year(), date, Key_Ma_HQ, state, key_ToKhaiID,
                             Global::state().Key_MADNCurr.trimmed()},
                            &rows)) {
        throw connection.lastError(QStringLiteral("Ghi th«ng tin tiÕp nhËn cña tê khai"));
    }
    if (rows != 1) {
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("clsXulyKhaiDienTuForm"),
                    QStringLiteral("Kh«ng t×m thÊy tê khai cã sè thø tù ") + QString::number(key_ToKhaiID));
    }
}

bool clsXulyKhaiDienTuForm::SaveTiepNhan()
{
    Written written;
    try {
        frmXulyKhaiDienTu *w = form();
        qint32 number = 0;
        QDate date;
        if (!IsValidTiepNhan(number, date)) {
            return false;
        }
        const QString state = w->OptDaTruyen()->isChecked() ? QStringLiteral("E") : QStringLiteral("N");
        writeReceipt(number, date, state);
        Key_TTTK = state;
        written = {QString::number(number), DateInput::format(date), state};
        LastWritten = written;
        // The boxes show what was written.
        VnText::setText(w->txtSoTiepNhan(), written.SoTN);
    } catch (...) {
        ReportCurrentError(location("Sub", "SaveTiepNhan()"));
        return false;
    }
    RefreshToKhai(written);
    CloseForm();
    return true;
}

void clsXulyKhaiDienTuForm::RefreshToKhai(const Written &written)
{
    if (Key_XorN != QLatin1String("N") && Key_XorN != QLatin1String("X")) {
        return;
    }
    guarded(location("Sub", "RefreshToKhai()"), [&] {
        if (RefreshOpener) {
            RefreshOpener(written);
        }
    });
}

void clsXulyKhaiDienTuForm::CloseForm()
{
    form()->close();
}
