#include "StandardMessages.h"

#include "platform/dialogs/Dialogs.h"

namespace StandardMessages {

QString noticeTitle()
{
    return QStringLiteral("Th\u00abng b\u00b8o");
}

void notice(const QString &text, const QString &title)
{
    Dialogs::messageBox(text, MsgStyle::OkOnly + MsgStyle::Information,
                        title.isEmpty() ? noticeTitle() : title);
}

bool confirmClose(bool changed, const std::function<bool()> &save)
{
    if (!changed) {
        return true;
    }
    const QString question = QStringLiteral("D÷ liÖu ®· thay ®æi, b¹n cã muèn ghi l¹i hay kh«ng ?")
                             + QLatin1Char('\r') + QStringLiteral("Chän [Yes] ®Ó ghi.") + QLatin1Char('\r')
                             + QStringLiteral("Chän [No] nÕu kh«ng ghi.") + QLatin1Char('\r')
                             + QStringLiteral("Chän [Cancel] nÕu muèn quay l¹i.");
    switch (Dialogs::messageBox(question, MsgStyle::YesNoCancel + MsgStyle::Question, noticeTitle())) {
    case MsgResult::Yes:
        return save();
    case MsgResult::No:
        return true;
    default:
        return false;
    }
}

bool confirmDelete(const QString &question)
{
    const QString text = question + QLatin1Char('\r') + QStringLiteral("Chän [Yes] §Ó xo¸")
                         + QLatin1Char('\r') + QStringLiteral("Chän [No] Kh«ng xo¸.");
    return Dialogs::messageBox(text, MsgStyle::YesNo + MsgStyle::Information, noticeTitle())
           == MsgResult::Yes;
}

} // namespace StandardMessages
