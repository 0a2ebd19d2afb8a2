#include "Sandbox.h"
#include "TestRegistry.h"
#include "declarations/forms/ClsProfileForm.h"
#include "declarations/forms/DeclarationLinks.h"
#include "declarations/forms/ExportDeclarationLinks.h"
#include "declarations/forms/ExportDeclarationStates.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/forms/ImportDeclarationStates.h"
#include "declarations/forms/frmProfile.h"
#include "declarations/forms/frmToKhaiNhap.h"
#include "declarations/forms/frmToKhaiXuat.h"
#include "platform/core/Error.h"
#include "platform/forms/ControlLookup.h"
#include "platform/forms/Forms.h"
#include "reports/decision929/frmBaoCaoTL_929.h"
#include "reports/extended/frmBaoCaoTLMR.h"
#include "settlement/dossier/DossierCommands.h"
#include "settlement/dossier/frmThanhly.h"

#include <QTest>
#include <functional>

namespace {

enum class Window { ImportDeclaration, ExportDeclaration, Dossier, Reports929, MachineReports };

// The names a table holds as text, and the window whose controls they name.
struct NameTable
{
    Window window;
    std::function<QStringList()> names;
};

QStringList stateNames(const DeclarationStateRules::FormStates &form)
{
    QStringList names;
    for (const QString &name : DeclarationStateRules::setControls(form)) {
        // The result page is a page of the tab control, which the controller enables by index.
        if (name != form.resultPage) {
            names << name;
        }
    }
    return names + DeclarationStateRules::declarationTypeButtons();
}

QStringList dossierNames()
{
    QStringList names;
    for (const DossierCommandTarget &target : frmThanhly::commandTargets()) {
        names << target.control;
    }
    for (const DossierReport &report : DossierCommands::reports()) {
        names << report.control;
        if (!report.boxName.isEmpty()) {
            names << report.boxName;
        }
    }
    return names;
}

// The name's control in the built window; empty when it resolves, else what failed.
QString resolve(Window window, const QString &name)
{
    try {
        switch (window) {
        case Window::ImportDeclaration:
            Forms::instance<frmToKhaiNhap>()->control(name);
            return {};
        case Window::ExportDeclaration:
            Forms::instance<frmToKhaiXuat>()->control(name);
            return {};
        case Window::Dossier:
            ControlLookup::control(Forms::instance<frmThanhly>(), name);
            return {};
        case Window::Reports929:
            ControlLookup::control(Forms::instance<frmBaoCaoTL_929>(), name);
            return {};
        case Window::MachineReports:
            ControlLookup::control(Forms::instance<frmBaoCaoTLMR>(), name);
            return {};
        }
    } catch (const Error &error) {
        return error.description();
    }
    return QStringLiteral("no window for ") + name;
}

} // namespace

/// Every control name that stands as text in a table of states, reports or links names a control
/// of the window the table drives: a mistyped name would otherwise fail only when its row is used.
class ControlNamesTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }

    void everyNameResolves_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QStringList>("names");
        const QList<std::pair<const char *, NameTable>> tables{
            {"import declaration states",
             {Window::ImportDeclaration, [] { return stateNames(ImportDeclarationStates::form()); }}},
            {"export declaration states",
             {Window::ExportDeclaration, [] { return stateNames(ExportDeclarationStates::form()); }}},
            {"import declaration links",
             {Window::ImportDeclaration,
              [] { return QStringList(ImportDeclarationLinks::table().linkedControls()); }}},
            {"export declaration links",
             {Window::ExportDeclaration,
              [] { return QStringList(ExportDeclarationLinks::table().linkedControls()); }}},
            {"dossier commands and reports", {Window::Dossier, dossierNames}},
            {"decision-929 report buttons",
             {Window::Reports929,
              [] {
                  QStringList names;
                  for (const Bc929Button &button : frmBaoCaoTL_929::buttons()) {
                      names << button.control;
                  }
                  return names;
              }}},
            {"machine report buttons",
             {Window::MachineReports,
              [] {
                  QStringList names;
                  for (const TlmrButton &button : frmBaoCaoTLMR::buttons()) {
                      names << button.control;
                  }
                  return names;
              }}},
        };
        for (const auto &[name, table] : tables) {
            QTest::newRow(name) << int(table.window) << table.names();
        }
    }
    void everyNameResolves()
    {
        QFETCH(int, window);
        QFETCH(QStringList, names);
        QVERIFY(!names.isEmpty());
        Sandbox state;
        QStringList failures;
        for (const QString &name : std::as_const(names)) {
            const QString failure = resolve(Window(window), name);
            if (!failure.isEmpty()) {
                failures << failure;
            }
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // The declaration defaults' tables point at members of the window's controls rather than
    // naming them: the built window fills every member they reach.
    void profileTablesReachBuiltControls()
    {
        Sandbox state;
        const QList<QWidget *> controls
            = ClsProfileForm::tableControls(Forms::instance<frmProfile>()->controls());
        QVERIFY(!controls.isEmpty());
        QVERIFY(!controls.contains(nullptr));
    }
};

PARV_TEST(ControlNamesTest)
#include "tst_controlnames.moc"
