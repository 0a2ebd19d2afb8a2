#include "clsThanhLyBCMoRongForm.h"

#include "frmThanhLyBCMoRong.h"

clsThanhLyBCMoRongForm::clsThanhLyBCMoRongForm(frmThanhLyBCMoRong *form)
    : QObject(nullptr)
    , m_form(form)
{}

clsThanhLyBCMoRongForm::~clsThanhLyBCMoRongForm() = default;

QString clsThanhLyBCMoRongForm::location(const QString &kind, const QString &member)
{
    return QStringLiteral("Class:clsThanhLyBCMoRongForm\\") + kind + QLatin1Char(':') + member
           + QStringLiteral("()\\");
}

void clsThanhLyBCMoRongForm::InitForm() {}

void clsThanhLyBCMoRongForm::LoadForm() {}

void clsThanhLyBCMoRongForm::CloseForm() {}

void clsThanhLyBCMoRongForm::DataChange()
{
    m_changed = true;
}
