#pragma once

#include "ScheduleLinks.h"
#include "catalogues/CataloguePicker.h"

#include <QVariantList>
#include <utility>

/// One raw-material or product picker of a schedule as a table entry (texts TCVN3).
struct SchedulePickerKind
{
    /// Where the offered items come from: the declared goods lines of one declaration
    /// (Key_DTOKHAIMDID), or those of the batch's BK01 import declarations whose type code begins
    /// with typePrefix (Key_LanThanhLyID).
    enum class Offer { OneDeclaration, BatchImports };

    bool rawMaterials = true;
    QString windowName;
    /// Location text's class name ("clsChonNPLChoBK03Form").
    QString className;
    QString caption;
    ScheduleList list = ScheduleList::BK03Materials;
    Offer offer = Offer::OneDeclaration;
    QString typePrefix{};
    /// The not-chosen list comes ordered by code; otherwise in the database's order.
    bool byCode = false;
    /// Caption of the not-chosen grid's name column when it differs from the chosen one's.
    QString notChosenNameCaption{};
    /// The find box's request keys of the not-chosen and the chosen grid.
    QString notChosenKey;
    QString chosenKey;
};

/// Controller side of the schedules' raw-material and product pickers: the not-chosen list holds
/// the catalogue items of the current enterprise and customs office (with a unit in SDVT) that
/// stand on the offered goods lines, each once; the chosen list starts with the owner's codes.
/// On OK the owner takes the chosen list over (ScheduleLinks). Nothing is written.
class SchedulePicker : public CataloguePicker
{
public:
    qint32 Key_LanThanhLyID = 0;
    qint32 Key_DTOKHAIMDID = 0;

    const SchedulePickerKind &kind() const { return m_kind; }
    void LoadData() override;
    /// The not-chosen query with its values for the keys and the log-on state.
    std::pair<QString, QVariantList> notChosenQuery() const;

protected:
    SchedulePicker(const SchedulePickerKind &kind, std::function<TwoListPickerWindow *()> window);

    void handBack() override;

private:
    const SchedulePickerKind &m_kind;
};

/// The raw-material pickers and the product picker of the schedules.
using ScheduleMaterialPicker = MaterialListsOf<SchedulePicker>;
using ScheduleProductPicker = ProductListsOf<SchedulePicker>;

/// Window of the schedules' raw-material and product pickers.
class SchedulePickerWindow : public CataloguePickerWindow
{
    Q_OBJECT

public:
    const SchedulePickerKind &kind() const { return m_kind; }

protected:
    explicit SchedulePickerWindow(const SchedulePickerKind &kind, QWidget *parent = nullptr);

private:
    const SchedulePickerKind &m_kind;
};
