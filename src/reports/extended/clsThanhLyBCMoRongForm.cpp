#include "clsThanhLyBCMoRongForm.h"

#include "frmThanhLyBCMoRong.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "platform/core/Error.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/MdiHost.h"
#include "platform/widgets/VnText.h"
#include "settlement/dossier/DossierCommands.h"

#include <QTabWidget>

#include <functional>

namespace {

using Outcome = clsThanhLyBCMoRongForm::Outcome;
using Member = std::function<Outcome(clsThanhLyBCMoRongForm &, qint16 NPLorTK)>;

// The report members by name, as the window's buttons name them.
const QHash<QString, Member> &members()
{
    static const QHash<QString, Member> table{
        {QStringLiteral("InBCNPLAM"), [](clsThanhLyBCMoRongForm &c, qint16) { return c.InBCNPLAM(); }},
        {QStringLiteral("InBCNPLAM_A"), [](clsThanhLyBCMoRongForm &c, qint16) { return c.InBCNPLAM_A(); }},
        {QStringLiteral("InBC17"), [](clsThanhLyBCMoRongForm &c, qint16) { return c.InBC17(); }},
        {QStringLiteral("InBC18"), [](clsThanhLyBCMoRongForm &c, qint16) { return c.InBC18(); }},
        {QStringLiteral("InBC19"), [](clsThanhLyBCMoRongForm &c, qint16) { return c.InBC19(); }},
        {QStringLiteral("InTKXTLByExcel"),
         [](clsThanhLyBCMoRongForm &c, qint16) { return c.InTKXTLByExcel(); }},
        {QStringLiteral("InCVNPLAM"), [](clsThanhLyBCMoRongForm &c, qint16) { return c.InCVNPLAM(); }},
        {QStringLiteral("InBCMR6"), [](clsThanhLyBCMoRongForm &c, qint16) { return c.InBCMR6(); }},
        {QStringLiteral("inBCMR6_EX"), [](clsThanhLyBCMoRongForm &c, qint16) { return c.inBCMR6_EX(); }},
        {QStringLiteral("InBCMR7"), [](clsThanhLyBCMoRongForm &c, qint16) { return c.InBCMR7(); }},
        {QStringLiteral("InBCMR08"), [](clsThanhLyBCMoRongForm &c, qint16) { return c.InBCMR08(); }},
        {QStringLiteral("InBCMR09"), [](clsThanhLyBCMoRongForm &c, qint16) { return c.InBCMR09(); }},
        {QStringLiteral("InBCMR10"),
         [](clsThanhLyBCMoRongForm &c, qint16 NPLorTK) { return c.InBCMR10(NPLorTK); }},
        {QStringLiteral("InBCMR12"), [](clsThanhLyBCMoRongForm &c, qint16) { return c.InBCMR12(); }},
    };
    return table;
}

} // namespace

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

SettlementReport::Form clsThanhLyBCMoRongForm::reportForm(const QString &member)
{
    SettlementReport::Form form;
    form.moduleKind = QStringLiteral("Class");
    form.module = QStringLiteral("clsThanhLyBCMoRongForm");
    form.operation = member;
    return form;
}

DossierKey clsThanhLyBCMoRongForm::dossier() const
{
    return DossierCommands::currentDossier(Key_LAN_TL, Key_LanThanhLyID);
}

void clsThanhLyBCMoRongForm::InitForm()
{
    guarded(location(QStringLiteral("Sub"), QStringLiteral("InitForm")), [this] {
        // Only the first activation after a load: coming back from a workbook keeps the tab.
        if (m_initialised) {
            return;
        }
        if (m_form) {
            m_form->SSTab1()->setCurrentIndex(0);
        }
        m_initialised = true;
        SetMouseDefault();
    });
}

void clsThanhLyBCMoRongForm::LoadForm()
{
    guarded(location(QStringLiteral("Sub"), QStringLiteral("LoadForm")), [this] {
        if (m_form) {
            FormIcons::setProgramIcon(m_form);
            MdiHost::centreOverArea(m_form);
            // From the design caption each time, so a second batch never shows the first's number.
            VnText::setWindowTitle(m_form, frmThanhLyBCMoRong::designCaption()
                                               + QStringLiteral(": L\u00c7n thanh l\u00fd th\u00f8 ")
                                               + QString::number(Key_LAN_TL));
        }
        m_initialised = false;
        m_changed = false;
    });
}

void clsThanhLyBCMoRongForm::CloseForm()
{
    guarded(location(QStringLiteral("Function"), QStringLiteral("CloseForm")), [this] {
        if (m_form) {
            m_form->close();
        }
    });
}

void clsThanhLyBCMoRongForm::DataChange()
{
    m_changed = true;
}

bool clsThanhLyBCMoRongForm::has(const QString &member)
{
    return members().contains(member);
}

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::run(const QString &member, qint16 NPLorTK)
{
    const Member m = members().value(member);
    if (!m) {
        ReportError(Error(ErrorNumber::InvalidArgument, QStringLiteral("clsThanhLyBCMoRongForm"),
                          QStringLiteral("Kh\u00abng c\u00e3 b\u00b8o c\u00b8o ") + member),
                    location(QStringLiteral("Sub"), member));
        return Outcome::Failed;
    }
    return m(*this, NPLorTK);
}
