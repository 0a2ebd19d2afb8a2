#include "clsXuLyDangKyForm.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/core/GlobalState.h"
#include "declarations/forms/StageTransaction.h"
#include "frmXuLyDangKy.h"
#include "platform/core/Error.h"
#include "platform/data/SqlDialect.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StandardMessages.h"
#include "platform/widgets/VnText.h"

#include <QLineEdit>
#include <QSqlQuery>

namespace {

frmXuLyDangKy *form()
{
    return Forms::instance<frmXuLyDangKy>();
}

// The error of a number box whose text is no whole number (the runtime's "type mismatch").
constexpr long kNotANumber = 13;

// A look-up of the registration's transaction; its text is kept for the error report.
QSqlQuery lookUp(Connection &connection, const QString &sql, const QVariantList &params)
{
    Global::state().gsLastSQL = sql;
    connection.setLastSql(sql);
    std::optional<QSqlQuery> query = connection.select(sql, params);
    if (!query) {
        throw connection.lastError(QStringLiteral("§äc tê khai"));
    }
    return std::move(*query);
}

} // namespace

clsXuLyDangKyForm::clsXuLyDangKyForm()
    : FormController(QStringLiteral("clsXuLyDangKyForm"))
{}

clsXuLyDangKyForm::~clsXuLyDangKyForm() = default;

void clsXuLyDangKyForm::setOpening(const Opening &opening)
{
    key_ToKhaiID = opening.key;
    Key_XorN = opening.XorN;
    Key_SoTK = opening.SoTK;
    Key_NgayDK = opening.NgayDK;
}

clsToKhaiPro &clsXuLyDangKyForm::stages()
{
    if (!m_stages) {
        m_stages = std::make_unique<clsToKhaiPro>();
    }
    return *m_stages;
}

void clsXuLyDangKyForm::LoadForm()
{
    guarded(location("Sub", "LoadForm()"), [&] {
        frmXuLyDangKy *w = form();
        prepareWindow(w);
        VnText::setText(w->txtSoTT(), QString::number(key_ToKhaiID));
        VnText::setText(w->txtSoTK(), Key_SoTK);
        // No date is proposed: the box shows the opener's, as it is.
        DateInput *date = w->txtNgayDK();
        date->setDate({});
        if (!date->setValue(Key_NgayDK)) {
            date->setText(Key_NgayDK.trimmed());
        }
        w->txtSoTK()->setFocus();
    });
}

bool clsXuLyDangKyForm::IsValidDangKy(qint32 &number, QDate &date)
{
    frmXuLyDangKy *w = form();
    bool isNumber = false;
    number = VnText::text(w->txtSoTK()).trimmed().toInt(&isNumber);
    if (!isNumber) {
        throw Error(kNotANumber, QStringLiteral("clsXuLyDangKyForm"),
                    QStringLiteral("Sè tê khai ph¶i lµ sè nguyªn"));
    }
    if (number <= 0) {
        StandardMessages::notice(QStringLiteral("Sè tê khai ph¶i lµ sè lín h¬n 0"));
        w->txtSoTK()->setFocus();
        return false;
    }
    // What the box shows counts, also a text the clerk has not left yet.
    date = DateInput::parse(w->txtNgayDK()->text());
    if (!date.isValid()) {
        StandardMessages::notice(QStringLiteral("NhËp ngµy ®¨ng ký ®óng theo d¹ng:dd/mm/yyyy"));
        w->txtNgayDK()->setFocus();
        return false;
    }
    return true;
}

clsXuLyDangKyForm::Outcome clsXuLyDangKyForm::registerNumber(qint32 number, const QDate &date)
{
    Connection &connection = gConn();
    StageTransaction transaction(connection);
    // The type and office DangKy registers under are the stored row's; only a declaration of the
    // enterprise the clerk works for is registered.
    QSqlQuery own = lookUp(
        connection, QStringLiteral("SELECT MA_LH, MA_HQ FROM DTOKHAIMD WHERE _DToKhaiMDID = ? AND MA_DV = ?"),
        {key_ToKhaiID, Global::state().Key_MADNCurr.trimmed()});
    if (!own.next()) {
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("clsXuLyDangKyForm"),
                    QStringLiteral("Kh«ng t×m thÊy tê khai cã sè thø tù ") + QString::number(key_ToKhaiID));
    }
    const QVariant type = own.value(0);
    const QVariant office = own.value(1);
    own.finish();
    const SqlDialect &dialect = connection.dialect();
    const QString sameTypeAndOffice = dialect.nullSafeEqual(QStringLiteral("MA_LH")) + QStringLiteral(" AND ")
                                      + dialect.nullSafeEqual(QStringLiteral("MA_HQ"));
    // Every declaration of this type and office is held until the end, so a second workstation
    // registering one of them waits here and then finds this number taken.
    QSqlQuery held = lookUp(connection,
                            QStringLiteral("SELECT _DToKhaiMDID FROM DTOKHAIMD WHERE ") + sameTypeAndOffice
                                + QStringLiteral(" ORDER BY _DToKhaiMDID") + dialect.forUpdate(),
                            {type, office});
    held.finish();
    // The customs key is unique whatever the direction (and the enterprise: the stage rows are
    // found by it alone).
    QSqlQuery taken
        = lookUp(connection,
                 QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD WHERE SOTK = ? AND NAMDK = ? AND ")
                     + sameTypeAndOffice + QStringLiteral(" AND _DToKhaiMDID <> ?"),
                 {number, date.year(), type, office, key_ToKhaiID});
    const bool duplicate = taken.next() && taken.value(0).toLongLong() > 0;
    taken.finish();
    if (duplicate) {
        return Outcome::Duplicate;
    }
    if (!stages().DangKy(key_ToKhaiID, number, date)) {
        return Outcome::Failed;
    }
    transaction.commit();
    return Outcome::Registered;
}

bool clsXuLyDangKyForm::SaveDangKy()
{
    Registered registered;
    try {
        frmXuLyDangKy *w = form();
        qint32 number = 0;
        QDate date;
        if (!IsValidDangKy(number, date)) {
            return false;
        }
        switch (registerNumber(number, date)) {
        case Outcome::Duplicate:
            StandardMessages::notice(QStringLiteral("Sè tê khai nµy ®· cã"));
            w->txtSoTK()->setFocus();
            return false;
        case Outcome::Failed:
            // reported now that the registration's transaction no longer holds anything
            stages().reportFailure();
            return false;
        case Outcome::Registered:
            break;
        }
        registered = {QString::number(number), DateInput::format(date)};
        LastRegistered = registered;
        VnText::setText(w->txtSoTK(), registered.SoTK);
    } catch (const Error &error) {
        if (error.number() != kNotANumber) {
            ReportError(error, location("Sub", "SaveDangKy()"));
            return false;
        }
        StandardMessages::notice(QStringLiteral("Thùc hiÖn kh«ng thµnh c«ng") + QLatin1Char('\r')
                                 + error.description());
        form()->txtSoTK()->setFocus();
        return false;
    } catch (...) {
        ReportCurrentError(location("Sub", "SaveDangKy()"));
        return false;
    }
    RefreshToKhai(registered);
    CloseForm();
    return true;
}

void clsXuLyDangKyForm::RefreshToKhai(const Registered &registered)
{
    if (Key_XorN != QLatin1String("N") && Key_XorN != QLatin1String("X")) {
        return;
    }
    guarded(location("Sub", "RefreshToKhai()"), [&] {
        if (RefreshOpener) {
            RefreshOpener(registered);
        }
    });
}

void clsXuLyDangKyForm::CloseForm()
{
    form()->close();
}
