#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "common/ErrorReport.h"
#include "common/frmShowError.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/FormController.h"
#include "platform/forms/Forms.h"

#include <QTest>
#include <stdexcept>

namespace {

class FailingController : public FormController
{
public:
    FailingController()
        : FormController(QStringLiteral("FailingController"))
    {}
    void LoadForm(QWidget *window) { prepareWindow(window); }
    void InitForm()
    {
        initOnce([this] {
            ++loads;
            throw std::runtime_error("the list cannot be read");
        });
    }
    int loads = 0;
};

class FailingWindow : public FormBase
{
public:
    FailingController controller;

protected:
    void loadForm() override { controller.LoadForm(this); }
    void activateForm() override { controller.InitForm(); }
};

} // namespace

class FormControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }

    // A load that fails is reported once; activations after it do not retry, a new loading does.
    void failedLoadIsReportedOnceAndRetriedAtTheNextLoading()
    {
        ScriptedDialogs dialogs;
        FailingWindow window;
        expectErrorWindow(dialogs);
        window.showForm();
        QCOMPARE(window.controller.loads, 1);
        window.showForm(); // brought forward: activated again
        QCOMPARE(window.controller.loads, 1);
        QCOMPARE(dialogs.pending(), 0);

        window.close();
        expectErrorWindow(dialogs);
        window.showForm();
        QCOMPARE(window.controller.loads, 2);
        QCOMPARE(dialogs.pending(), 0);
    }
};

PARV_TEST(FormControllerTest)
#include "tst_formcontroller.moc"
