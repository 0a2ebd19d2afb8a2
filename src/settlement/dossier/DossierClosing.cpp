#include "DossierClosing.h"

#include "common/ErrorReport.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "platform/data/Command.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/StandardMessages.h"
#include "platform/widgets/VnText.h"

#include <QLineEdit>

namespace DossierClosing {

// The closing checks are titled as the system has always titled them.
void refuse(const QString &text, QWidget *field)
{
    Dialogs::messageBox(text, MsgStyle::OkOnly | MsgStyle::Information, QStringLiteral("Thèng b¸o"));
    field->setFocus();
}

QLineEdit *officeBox(QWidget *parent, const QString &name)
{
    QLineEdit *box = Controls::lineEdit(parent, name);
    box->setReadOnly(true);
    box->setStyleSheet(QStringLiteral("background-color: #d4d0c8;"));
    return box;
}

std::optional<NamedDossier> namedDossier(QLineEdit *box, const QString &location)
{
    bool ok = false;
    const double number = box->text().trimmed().toDouble(&ok);
    if (!ok || number <= 0) {
        refuse(QStringLiteral("B¹n ph¶i nhËp lÇn  thanh lý lµ sè lín h¬n 0"), box);
        return std::nullopt;
    }
    std::optional<NamedDossier> found;
    bool opened = false;
    const bool read = guarded(location, [&] {
        const RecordsetPtr rs
            = OpenRs(QStringLiteral("SELECT _DLanThanhLyID, LAN_TL, TRANG_THAI FROM DLANTHANHLY "
                                    "WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ?"),
                     {Global::state().Key_MADNCurr.trimmed(), Global::state().MaHQ.trimmed(), number});
        // A query that could not be opened has been reported already.
        opened = rs != nullptr;
        if (opened && !rs->eof()) {
            const QVariant state = rs->value(QStringLiteral("TRANG_THAI"));
            found = NamedDossier{rs->value(QStringLiteral("_DLanThanhLyID")).toInt(),
                                 rs->value(QStringLiteral("LAN_TL")).toInt(),
                                 state.isNull() ? 0 : state.toInt()};
        }
    });
    if (!read || !opened) {
        return std::nullopt;
    }
    if (!found) {
        refuse(QStringLiteral("LÇn thanh lý nµy kh«ng cã"), box);
    }
    return found;
}

bool fieldsValid(const Fields &fields)
{
    bool ok = false;
    const double number = fields.number->text().trimmed().toDouble(&ok);
    if (!ok || number <= 0) {
        refuse(QStringLiteral("B¹n ph¶i nhËp sè hå s¬ thanh lý lµ sè lín h¬n 0"), fields.number);
        return false;
    }
    if (fields.decision->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("Kh«ng ®\u00adîc ®Ó trèng sè quyÕt ®Þnh thanh lý"), fields.decision);
        return false;
    }
    if (fields.end->isEmpty()) {
        refuse(QStringLiteral("B¹n ph¶i nhËp ngµy kÕt thóc thanh lý theo d¹ng:dd/mm/yyy"), fields.end);
        return false;
    }
    if (fields.decided->isEmpty()) {
        refuse(QStringLiteral("B¹n ph¶i nhËp ngµy quyÕt ®Þnh thanh lý theo d¹ng:dd/mm/yyy"), fields.decided);
        return false;
    }
    return true;
}

bool confirm(bool again)
{
    const QString question = again ? QStringLiteral("B¹n cã ch¾c ch¾n söa th«ng tin ®ãng thanh lý nµy kh«ng?")
                                   : QStringLiteral("B¹n cã ch¾c ch¾n ®ãng thanh lý nµy kh«ng?");
    return Dialogs::messageBox(question + QChar(13) + QStringLiteral("Chän [Yes] §Ó ®ãng") + QChar(13)
                                   + QStringLiteral("Chän [No] Kh«ng ®ãng"),
                               MsgStyle::YesNo | MsgStyle::Information, StandardMessages::noticeTitle())
           == MsgResult::Yes;
}

QString numberOf(const Fields &fields)
{
    return VnText::fromScreen(fields.number->text()).trimmed();
}

QString decisionOf(const Fields &fields)
{
    return VnText::fromScreen(fields.decision->text()).trimmed();
}

void closeFirstEngine(qint32 lanTL, const Fields &fields)
{
    const std::unique_ptr<Command> cmd = CreateCommand(QStringLiteral("TL_DongThanhLy"), true);
    cmd->setValue(QStringLiteral("@MADV"), Global::state().Key_MADNCurr.trimmed());
    cmd->setValue(QStringLiteral("@LANTL"), lanTL);
    cmd->setValue(QStringLiteral("@MAHQ"), Global::state().MaHQ.trimmed());
    cmd->setValue(QStringLiteral("@SOHSTL"), numberOf(fields));
    cmd->setValue(QStringLiteral("@NGAYKT"), fields.end->date());
    cmd->setValue(QStringLiteral("@SOQD"), decisionOf(fields));
    cmd->setValue(QStringLiteral("@NGAYQD"), fields.decided->date());
    cmd->execute();
}

} // namespace DossierClosing
