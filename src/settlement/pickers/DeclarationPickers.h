#pragma once

#include "DeclarationPicker.h"
#include "DeclarationPickerWindow.h"
#include "platform/forms/Forms.h"

#include <QList>

/// The declaration pickers of the settlement schedules, one entry each in the table of
/// declarationPickerKind().
enum class DeclarationPickerInstance {
    BK01,  ///< frmChonToKhaiNTL: import declarations to settle, date filter
    BK02,  ///< frmChonToKhaiXTL: export declarations to settle, date filter
    BK03,  ///< frmChonToKhaiNChoBK03
    BK04,  ///< frmChonToKhaiNChoBK04
    BK05N, ///< frmChonToKhaiNChoBK05
    BK05X, ///< frmChonToKhaiXChoBk05
    BK06N, ///< frmChonToKhaiNChoBK06
    BK06X, ///< frmChonToKhaiXChoBk06
    BK07,  ///< frmChonToKhaiNChoBK07
    BK08N, ///< frmChonToKhaiNChoBK08
    BK08X, ///< frmChonToKhaiXChoBk08
    BK09,  ///< frmChonToKhaiNChoBK09
};

const DeclarationPickerKind &declarationPickerKind(DeclarationPickerInstance instance);
QList<DeclarationPickerInstance> declarationPickerInstances();

namespace DeclarationPickers {
/// Puts every declaration picker in the window catalogue and links it to its schedule list (the
/// pickers' install()).
void install();
} // namespace DeclarationPickers
/// The program-wide window of an instance.
DeclarationPickerWindow *declarationPickerWindow(DeclarationPickerInstance instance);

/// A picker window over its controller (objForm, created at first use and kept).
template<class Controller, DeclarationPickerInstance Instance>
class DeclarationPickerForm : public DeclarationPickerWindow
{
public:
    explicit DeclarationPickerForm(QWidget *parent = nullptr)
        : DeclarationPickerWindow(declarationPickerKind(Instance), parent)
    {}

    static constexpr DeclarationPickerInstance instance = Instance;

    Lazy<Controller> objForm;
    DeclarationPicker *picker() override { return &objForm.get(); }
};

// --- Controllers ----------------------------------------------------------------------------

/// BK01: the enterprise's import declarations at the current office that are not fully settled.
class clsChonToKhaiNTLForm : public ImportDeclarationPicker
{
public:
    clsChonToKhaiNTLForm();
    void LoadDataByDate() { loadByDate(); }
    void AddOneTKRemove() { dropCurrent(); }
    /// The find box's searches (keys BK01_ChuaChon, BK01_DaChon).
    void TimToKhaiChuaChon(qint32 soTK) { findNumber(Side::NotChosen, soTK, "TimToKhaiChuaChon()"); }
    void TimToKhaiDaChon(qint32 soTK) { findNumber(Side::Chosen, soTK, "TimToKhaiDaChon()"); }

protected:
    DeclarationPickerWindow *pickerWindow() const override;
};

/// BK02: the enterprise's export declarations of any office that no run has settled.
class clsChonToKhaiXTLForm : public ExportDeclarationPicker
{
public:
    clsChonToKhaiXTLForm();
    void LoadDataByDate() { loadByDate(); }
    void AddOneTKRemove() { dropCurrent(); }
    void TimToKhaiChuaChon(qint32 soTK) { findNumber(Side::NotChosen, soTK, "TimToKhaiChuaChon()"); }
    void TimToKhaiDaChon(qint32 soTK) { findNumber(Side::Chosen, soTK, "TimToKhaiDaChon()"); }

protected:
    DeclarationPickerWindow *pickerWindow() const override;
};

#define PARV_DECLARATION_PICKER_CONTROLLER(Class, Base)                                                      \
    class Class : public Base                                                                                \
    {                                                                                                        \
    public:                                                                                                  \
        Class();                                                                                             \
                                                                                                             \
    protected:                                                                                               \
        DeclarationPickerWindow *pickerWindow() const override;                                              \
    };

/// The schedule pickers: the batch's BK01 (or BK02) declarations of the instance's kind.
PARV_DECLARATION_PICKER_CONTROLLER(clsChonToKhaiNChoBK03Form, ImportDeclarationPicker)
PARV_DECLARATION_PICKER_CONTROLLER(clsChonToKhaiNChoBK04Form, ImportDeclarationPicker)
PARV_DECLARATION_PICKER_CONTROLLER(clsChonToKhaiNChoBK05Form, ImportDeclarationPicker)
PARV_DECLARATION_PICKER_CONTROLLER(clsChonToKhaiXChoBK05Form, ExportDeclarationPicker)
PARV_DECLARATION_PICKER_CONTROLLER(clsChonToKhaiNChoBK06Form, ImportDeclarationPicker)
PARV_DECLARATION_PICKER_CONTROLLER(clsChonToKhaiXChoBK06Form, ExportDeclarationPicker)
PARV_DECLARATION_PICKER_CONTROLLER(clsChonToKhaiNChoBK07Form, ImportDeclarationPicker)
PARV_DECLARATION_PICKER_CONTROLLER(clsChonToKhaiNChoBK08Form, ImportDeclarationPicker)
PARV_DECLARATION_PICKER_CONTROLLER(clsChonToKhaiXChoBK08Form, ExportDeclarationPicker)
PARV_DECLARATION_PICKER_CONTROLLER(clsChonToKhaiNChoBK09Form, ImportDeclarationPicker)

#undef PARV_DECLARATION_PICKER_CONTROLLER

// --- Windows --------------------------------------------------------------------------------

#define PARV_DECLARATION_PICKER_WINDOW(Window, Controller, Instance)                                         \
    class Window : public DeclarationPickerForm<Controller, DeclarationPickerInstance::Instance>             \
    {                                                                                                        \
    public:                                                                                                  \
        using DeclarationPickerForm::DeclarationPickerForm;                                                  \
    };

PARV_DECLARATION_PICKER_WINDOW(frmChonToKhaiNTL, clsChonToKhaiNTLForm, BK01)
PARV_DECLARATION_PICKER_WINDOW(frmChonToKhaiXTL, clsChonToKhaiXTLForm, BK02)
PARV_DECLARATION_PICKER_WINDOW(frmChonToKhaiNChoBK03, clsChonToKhaiNChoBK03Form, BK03)
PARV_DECLARATION_PICKER_WINDOW(frmChonToKhaiNChoBK04, clsChonToKhaiNChoBK04Form, BK04)
PARV_DECLARATION_PICKER_WINDOW(frmChonToKhaiNChoBK05, clsChonToKhaiNChoBK05Form, BK05N)
PARV_DECLARATION_PICKER_WINDOW(frmChonToKhaiXChoBk05, clsChonToKhaiXChoBK05Form, BK05X)
PARV_DECLARATION_PICKER_WINDOW(frmChonToKhaiNChoBK06, clsChonToKhaiNChoBK06Form, BK06N)
PARV_DECLARATION_PICKER_WINDOW(frmChonToKhaiXChoBk06, clsChonToKhaiXChoBK06Form, BK06X)
PARV_DECLARATION_PICKER_WINDOW(frmChonToKhaiNChoBK07, clsChonToKhaiNChoBK07Form, BK07)
PARV_DECLARATION_PICKER_WINDOW(frmChonToKhaiNChoBK08, clsChonToKhaiNChoBK08Form, BK08N)
PARV_DECLARATION_PICKER_WINDOW(frmChonToKhaiXChoBk08, clsChonToKhaiXChoBK08Form, BK08X)
PARV_DECLARATION_PICKER_WINDOW(frmChonToKhaiNChoBK09, clsChonToKhaiNChoBK09Form, BK09)

#undef PARV_DECLARATION_PICKER_WINDOW
