#pragma once

#include "shell/TwoListPicker.h"
#include "shell/TwoListPickerWindow.h"

#include <functional>
#include <utility>

class QLabel;
class QLineEdit;

/// Controller side of the catalogue pickers of raw materials or products (the schedules' and the
/// catalogue declaration lists'): the two lists, the F5 find members with the catalogue texts, and
/// the window reached through the instance's program-wide window.
class CataloguePicker : public TwoListPicker
{
public:
    bool rawMaterials() const { return m_rawMaterials; }
    RecordsetPtr notChosen() const { return notChosenList(); }
    RecordsetPtr chosen() const { return chosenList(); }
    /// The find box's member on one list (code first); `member` names it in error reports.
    void findIn(Side side, const QString &code, const QString &name, const char *member);

protected:
    CataloguePicker(QString className, bool rawMaterials, std::function<TwoListPickerWindow *()> window);

    QWidget *window() const override;
    TwoListPickerWindow *pickerWindow() const { return m_window(); }
    /// MA_NPL or Ma_SP, Ten_NPL or Ten_SP.
    QString codeField() const;
    QString nameField() const;
    /// Raises an error when the chosen list never opened: the owner would read it as an empty choice.
    void checkChosenOpen() const;
    /// Keeps the two lists in the instance's public members.
    virtual void setLists(RecordsetPtr notChosen, RecordsetPtr chosen) = 0;

private:
    bool m_rawMaterials;
    std::function<TwoListPickerWindow *()> m_window;
};

/// A raw-material picker's names of its lists and operations, over a catalogue picker design.
template<class Design>
class MaterialListsOf : public Design
{
public:
    RecordsetPtr oRsNPL;
    RecordsetPtr oRsNPLChon;

    void AddOneNPL() { this->AddOneTK(); }
    void RemoveOneNPL() { this->RemoveOneTK(); }
    void AdSNPLAll() { this->AddTKAll(); }
    void RemoveNPLAll() { this->RemoveTKAll(); }
    void FinSNPLChuaChon(const QString &code, const QString &name)
    {
        this->findIn(TwoListPicker::Side::NotChosen, code, name, "FinSNPLChuaChon()");
    }
    void FinSNPLCHon(const QString &code, const QString &name)
    {
        this->findIn(TwoListPicker::Side::Chosen, code, name, "FinSNPLCHon()");
    }

protected:
    using Design::Design;
    RecordsetPtr notChosenList() const override { return oRsNPL; }
    RecordsetPtr chosenList() const override { return oRsNPLChon; }
    void setLists(RecordsetPtr notChosen, RecordsetPtr chosen) override
    {
        oRsNPL = std::move(notChosen);
        oRsNPLChon = std::move(chosen);
    }
};

/// A product picker's names of its lists and operations, over a catalogue picker design.
template<class Design>
class ProductListsOf : public Design
{
public:
    RecordsetPtr oRsSP;
    RecordsetPtr oRsSPChon;

    void AddOneSP() { this->AddOneTK(); }
    void RemoveOneSP() { this->RemoveOneTK(); }
    void AdSSPAll() { this->AddTKAll(); }
    void RemoveSPAll() { this->RemoveTKAll(); }
    void FinSSPChuaChon(const QString &code, const QString &name)
    {
        this->findIn(TwoListPicker::Side::NotChosen, code, name, "FinSSPChuaChon()");
    }
    void FinSSPCHon(const QString &code, const QString &name)
    {
        this->findIn(TwoListPicker::Side::Chosen, code, name, "FinSSPCHon()");
    }

protected:
    using Design::Design;
    RecordsetPtr notChosenList() const override { return oRsSP; }
    RecordsetPtr chosenList() const override { return oRsSPChon; }
    void setLists(RecordsetPtr notChosen, RecordsetPtr chosen) override
    {
        oRsSP = std::move(notChosen);
        oRsSPChon = std::move(chosen);
    }
};

/// How a catalogue picker window looks (texts TCVN3).
struct CataloguePickerLook
{
    bool rawMaterials = true;
    QString windowName;
    QString caption;
    /// Caption of the not-chosen grid's name column when it differs from the chosen one's.
    QString notChosenNameCaption{};
    /// The find box's request keys of the not-chosen and the chosen grid.
    QString notChosenKey;
    QString chosenKey;
};

/// Window of the catalogue pickers: the design's window with the quick find by code and by name
/// on the not-chosen list and the raw-material or product find box on F5.
class CataloguePickerWindow : public TwoListPickerWindow
{
    Q_OBJECT

public:
    QLineEdit *quickCodeBox() const { return m_quickCode; }
    QLineEdit *quickNameBox() const { return m_quickName; }
    QLabel *lblTrangThaiTimKiem() const { return m_quickState; }
    /// The window's controller (its objForm).
    CataloguePicker *picker() { return static_cast<CataloguePicker *>(controller()); }

protected:
    explicit CataloguePickerWindow(const CataloguePickerLook &look, QWidget *parent = nullptr);
    void findRequested(TwoListPicker::Side side) override;

private:
    void quickFind(const QString &field);

    CataloguePickerLook m_look;
    QLineEdit *m_quickCode;
    QLineEdit *m_quickName;
    QLabel *m_quickState;
};
