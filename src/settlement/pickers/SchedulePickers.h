#pragma once

#include "SchedulePicker.h"
#include "platform/forms/Forms.h"

#include <QList>

/// The raw-material and product pickers of the schedules: their table and their windows.
namespace SchedulePickers {

/// Every instance, in schedule order.
const QList<const SchedulePickerKind *> &kinds();
/// The instance that edits a list; nullptr for a list no picker of this table edits.
const SchedulePickerKind *kindOf(ScheduleList list);
/// Puts every picker in the window catalogue and links it to its schedule list and to the find
/// box (the pickers' install()).
void install();

} // namespace SchedulePickers

/// Controller of the raw-material picker of BK03 (raw materials not yet settled).
class clsChonNPLChoBK03Form : public ScheduleMaterialPicker
{
public:
    clsChonNPLChoBK03Form();
};

class frmChonNPLChoBK03 : public SchedulePickerWindow
{
    Q_OBJECT

public:
    explicit frmChonNPLChoBK03(QWidget *parent = nullptr);
    ~frmChonNPLChoBK03() override;

    Lazy<clsChonNPLChoBK03Form> objForm;

protected:
    TwoListPicker *controller() override { return &objForm.get(); }
};

/// Controller of the raw-material picker of BK04 (destroyed or donated).
class clsChonNPLChoBK04Form : public ScheduleMaterialPicker
{
public:
    clsChonNPLChoBK04Form();
};

class frmChonNPLChoBK04 : public SchedulePickerWindow
{
    Q_OBJECT

public:
    explicit frmChonNPLChoBK04(QWidget *parent = nullptr);
    ~frmChonNPLChoBK04() override;

    Lazy<clsChonNPLChoBK04Form> objForm;

protected:
    TwoListPicker *controller() override { return &objForm.get(); }
};

/// Controller of the raw-material picker of BK05 (re-exported).
class clsChonNPLChoBK05Form : public ScheduleMaterialPicker
{
public:
    clsChonNPLChoBK05Form();
};

class frmChonNPLChoBK05 : public SchedulePickerWindow
{
    Q_OBJECT

public:
    explicit frmChonNPLChoBK05(QWidget *parent = nullptr);
    ~frmChonNPLChoBK05() override;

    Lazy<clsChonNPLChoBK05Form> objForm;

protected:
    TwoListPicker *controller() override { return &objForm.get(); }
};

/// Controller of the raw-material picker of BK06 (business imports of BK01).
class clsChonNPLChoBK06Form : public ScheduleMaterialPicker
{
public:
    clsChonNPLChoBK06Form();
};

class frmChonNPLChoBK06 : public SchedulePickerWindow
{
    Q_OBJECT

public:
    explicit frmChonNPLChoBK06(QWidget *parent = nullptr);
    ~frmChonNPLChoBK06() override;

    Lazy<clsChonNPLChoBK06Form> objForm;

protected:
    TwoListPicker *controller() override { return &objForm.get(); }
};

/// Controller of the product picker of BK06 (products of the export declaration).
class clsChonSPChoBk06Form : public ScheduleProductPicker
{
public:
    clsChonSPChoBk06Form();
};

class frmChonSPChoBk06 : public SchedulePickerWindow
{
    Q_OBJECT

public:
    explicit frmChonSPChoBk06(QWidget *parent = nullptr);
    ~frmChonSPChoBk06() override;

    Lazy<clsChonSPChoBk06Form> objForm;

protected:
    TwoListPicker *controller() override { return &objForm.get(); }
};

/// Controller of the raw-material picker of BK07 (tax paid).
class clsChonNPLChoBK07Form : public ScheduleMaterialPicker
{
public:
    clsChonNPLChoBK07Form();
};

class frmChonNPLChoBK07 : public SchedulePickerWindow
{
    Q_OBJECT

public:
    explicit frmChonNPLChoBK07(QWidget *parent = nullptr);
    ~frmChonNPLChoBK07() override;

    Lazy<clsChonNPLChoBK07Form> objForm;

protected:
    TwoListPicker *controller() override { return &objForm.get(); }
};

/// Controller of the raw-material picker of BK08 (exported under processing).
class clsChonNPLChoBK08Form : public ScheduleMaterialPicker
{
public:
    clsChonNPLChoBK08Form();
};

class frmChonNPLChoBK08 : public SchedulePickerWindow
{
    Q_OBJECT

public:
    explicit frmChonNPLChoBK08(QWidget *parent = nullptr);
    ~frmChonNPLChoBK08() override;

    Lazy<clsChonNPLChoBK08Form> objForm;

protected:
    TwoListPicker *controller() override { return &objForm.get(); }
};

/// Controller of the raw-material picker of BK09 (tax paid per declaration).
class clsChonNPLChoBK09Form : public ScheduleMaterialPicker
{
public:
    clsChonNPLChoBK09Form();
};

class frmChonNPLChoBK09 : public SchedulePickerWindow
{
    Q_OBJECT

public:
    explicit frmChonNPLChoBK09(QWidget *parent = nullptr);
    ~frmChonNPLChoBK09() override;

    Lazy<clsChonNPLChoBK09Form> objForm;

protected:
    TwoListPicker *controller() override { return &objForm.get(); }
};
