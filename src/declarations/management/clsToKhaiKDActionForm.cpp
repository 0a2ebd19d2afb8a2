#include "clsToKhaiKDActionForm.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "frmToKhaiKDAction.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StandardMessages.h"
#include "platform/widgets/VnText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <optional>

namespace {

frmToKhaiKDAction *form()
{
    return Forms::instance<frmToKhaiKDAction>();
}

const QString kUpdate
    = QStringLiteral("UPDATE ToKhaiKD SET SoTK = ?, NgayDK = ?, TrangThai = ? WHERE ToKhaiKDID = ?");

// A whole number of 32 bits, or nothing.
std::optional<qint32> wholeNumber(const QString &text)
{
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok);
    return ok ? std::optional<qint32>(value) : std::nullopt;
}

} // namespace

clsToKhaiKDActionForm::clsToKhaiKDActionForm()
    : FormController(QStringLiteral("clsToKhaiKDActionForm"))
{}

clsToKhaiKDActionForm::~clsToKhaiKDActionForm() = default;

void clsToKhaiKDActionForm::LoadForm()
{
    guarded(location("Sub", "LoadForm()"), [&] {
        frmToKhaiKDAction *w = form();
        prepareWindow(w);
        VnText::setText(w->txtToKhaiSo(), QString::number(key_ToKhaiID));
        VnText::setText(w->txtSoTK(), Key_SoTK);
        w->txtNgayDK()->setDate(Key_NgayDK);
        VnText::setText(w->txtTrangThai(), Key_TrangThai);
        Preview();
    });
}

QString clsToKhaiKDActionForm::previewText() const
{
    const frmToKhaiKDAction *w = Forms::instance<frmToKhaiKDAction>();
    const QString date = w->txtNgayDK()->text().trimmed();
    return QStringLiteral("UPDATE ToKhaiKD SET SoTK = ") + VnText::text(w->txtSoTK()).trimmed()
           + QStringLiteral(", NgayDK = '") + date + QStringLiteral("', TrangThai = ")
           + VnText::text(w->txtTrangThai()).trimmed() + QStringLiteral(" WHERE ToKhaiKDID = ")
           + VnText::text(w->txtToKhaiSo()).trimmed();
}

void clsToKhaiKDActionForm::Preview()
{
    VnText::setText(form()->txtSQL(), previewText());
}

bool clsToKhaiKDActionForm::readEntry(Entry &entry) const
{
    const frmToKhaiKDAction *w = Forms::instance<frmToKhaiKDAction>();
    const auto sequence = wholeNumber(VnText::text(w->txtToKhaiSo()));
    const auto state = wholeNumber(VnText::text(w->txtTrangThai()));
    const QString numberText = VnText::text(w->txtSoTK()).trimmed();
    const auto number = wholeNumber(numberText);
    const QString dateText = w->txtNgayDK()->text().trimmed();
    const QDate date = DateInput::parse(dateText);
    if (!sequence || !state || (!numberText.isEmpty() && !number)
        || (!dateText.isEmpty() && !date.isValid())) {
        return false;
    }
    entry.sequence = *sequence;
    entry.state = *state;
    entry.number = number ? QVariant(*number) : QVariant(QMetaType::fromType<qint32>());
    entry.date = date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDate>());
    return true;
}

bool clsToKhaiKDActionForm::write(const Entry &entry)
{
    return ExecuteSQL(kUpdate, {entry.number, entry.date, entry.state, entry.sequence});
}

bool clsToKhaiKDActionForm::ThucHien()
{
    Entry entry;
    if (!readEntry(entry)) {
        Dialogs::messageBox(QStringLiteral("Thùc hiÖn kh«ng thµnh c«ng"), MsgStyle::Exclamation,
                            StandardMessages::noticeTitle());
        return false;
    }
    m_sql = kUpdate;
    // A refused update was reported; nothing is said to be done and the window stays.
    if (!write(entry)) {
        return false;
    }
    const frmToKhaiKDAction *w = form();
    Key_NgayDK = entry.date.toDate();
    Key_SoTK = VnText::text(w->txtSoTK()).trimmed();
    Key_TrangThai = VnText::text(w->txtTrangThai()).trimmed();
    Dialogs::messageBox(QStringLiteral("§· thùc hiÖn xong"), MsgStyle::Information,
                        StandardMessages::noticeTitle());
    if (key_ToKhaiID > 0) {
        form()->close();
    }
    return true;
}

void clsToKhaiKDActionForm::Cancel()
{
    form()->close();
}
