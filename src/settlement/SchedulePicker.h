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

    /// Keeps the two lists in the instance's public members.
    virtual void setLists(RecordsetPtr notChosen, RecordsetPtr chosen) = 0;
    void handBack() override;

private:
    const SchedulePickerKind &m_kind;
};

/// The raw-material pickers' names of the lists and operations.
class ScheduleMaterialPicker : public SchedulePicker
{
public:
    RecordsetPtr oRsNPL;
    RecordsetPtr oRsNPLChon;

    void AddOneNPL() { AddOneTK(); }
    void RemoveOneNPL() { RemoveOneTK(); }
    void AdSNPLAll() { AddTKAll(); }
    void RemoveNPLAll() { RemoveTKAll(); }
    void FinSNPLChuaChon(const QString &code, const QString &name)
    {
        findIn(Side::NotChosen, code, name, "FinSNPLChuaChon()");
    }
    void FinSNPLCHon(const QString &code, const QString &name)
    {
        findIn(Side::Chosen, code, name, "FinSNPLCHon()");
    }

protected:
    using SchedulePicker::SchedulePicker;
    RecordsetPtr notChosenList() const override { return oRsNPL; }
    RecordsetPtr chosenList() const override { return oRsNPLChon; }
    void setLists(RecordsetPtr notChosen, RecordsetPtr chosen) override
    {
        oRsNPL = std::move(notChosen);
        oRsNPLChon = std::move(chosen);
    }
};

/// The product picker's names of the lists and operations.
class ScheduleProductPicker : public SchedulePicker
{
public:
    RecordsetPtr oRsSP;
    RecordsetPtr oRsSPChon;

    void AddOneSP() { AddOneTK(); }
    void RemoveOneSP() { RemoveOneTK(); }
    void AdSSPAll() { AddTKAll(); }
    void RemoveSPAll() { RemoveTKAll(); }
    void FinSSPChuaChon(const QString &code, const QString &name)
    {
        findIn(Side::NotChosen, code, name, "FinSSPChuaChon()");
    }
    void FinSSPCHon(const QString &code, const QString &name)
    {
        findIn(Side::Chosen, code, name, "FinSSPCHon()");
    }

protected:
    using SchedulePicker::SchedulePicker;
    RecordsetPtr notChosenList() const override { return oRsSP; }
    RecordsetPtr chosenList() const override { return oRsSPChon; }
    void setLists(RecordsetPtr notChosen, RecordsetPtr chosen) override
    {
        oRsSP = std::move(notChosen);
        oRsSPChon = std::move(chosen);
    }
};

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
