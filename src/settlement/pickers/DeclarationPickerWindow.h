#pragma once

#include "DeclarationPicker.h"
#include "shell/TwoListPickerWindow.h"

class DateInput;
class QLabel;
class QLineEdit;
class QPushButton;

/// Window of the declaration pickers: the design's window with the quick finds by number under
/// each grid, the find box by number on F5, the date filter where the instance has one, and the
/// instance's tab order.
class DeclarationPickerWindow : public TwoListPickerWindow
{
    Q_OBJECT

public:
    const DeclarationPickerKind &kind() const { return m_kind; }

    DataGrid *grdTKChuaChon() const { return notChosenGrid(); }
    DataGrid *grdTKDaChon() const { return chosenGrid(); }
    /// Quick finds of the not-chosen and the chosen list, and their status labels.
    QLineEdit *txtSoTK() const { return m_quickNotChosen; }
    QLineEdit *txtSOTKC() const { return m_quickChosen; }
    QLabel *lblTrangThaiTimKiem() const { return m_stateNotChosen; }
    QLabel *lblTrangThaiTimKiemC() const { return m_stateChosen; }
    /// The date filter (nullptr without one).
    DateInput *fromDateBox() const { return m_from; }
    DateInput *toDateBox() const { return m_to; }
    QPushButton *cmdLoc() const { return m_filter; }

    /// The find box's common search: the first row of the list whose number column equals the
    /// number becomes current with the grid's first column; else the user is told.
    void findNumber(TwoListPicker::Side side, qint32 number);
    /// The window's controller.
    virtual DeclarationPicker *picker() = 0;

protected:
    DeclarationPickerWindow(const DeclarationPickerKind &kind, QWidget *parent = nullptr);

    TwoListPicker *controller() override { return picker(); }
    void findRequested(TwoListPicker::Side side) override;
    void loadForm() override;

private:
    void quickFind(TwoListPicker::Side side);
    void arrangeTabs();

    const DeclarationPickerKind &m_kind;
    QLineEdit *m_quickNotChosen;
    QLineEdit *m_quickChosen;
    QLabel *m_stateNotChosen;
    QLabel *m_stateChosen;
    DateInput *m_from = nullptr;
    DateInput *m_to = nullptr;
    QPushButton *m_filter = nullptr;
};
