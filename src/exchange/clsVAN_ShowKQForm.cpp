#include "clsVAN_ShowKQForm.h"

#include "MessageLog.h"
#include "frmVAN_ShowKQ.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "platform/widgets/VnText.h"

#include <QLineEdit>
#include <QPlainTextEdit>

void clsVAN_ShowKQForm::InitForm()
{
    guarded(QStringLiteral("Class:clsVAN_ShowKQForm\\Sub:InitForm()\\"), [&] {
        if (m_filled) {
            return;
        }
        m_filled = true;
        LoadData();
        SetMouseDefault();
    });
}

void clsVAN_ShowKQForm::LoadData()
{
    guarded(QStringLiteral("Class:clsVAN_ShowKQForm\\Sub:LoadData()\\"), [&] {
        VnText::setText(m_form.txtTrangThai(), TrangThai);
        QString content = NoiDung;
        m_form.txtNoiDung()->setPlainText(
            VnText::toScreen(content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))));
        if (Key_Loai.isEmpty()) {
            Key_Loai = QStringLiteral("TK");
        }
        if (key_ToKhaiID > 0) {
            LogInfo(NoiDung, TrangThai, key_ToKhaiID, Key_Loai);
        }
    });
}

void clsVAN_ShowKQForm::LoadForm()
{
    // Sizes and place are the window's own; nothing to compute here.
}

void clsVAN_ShowKQForm::CloseForm()
{
    m_form.accept();
}
