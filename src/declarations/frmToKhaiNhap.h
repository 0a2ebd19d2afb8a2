#pragma once

#include "clsToKhaiNhapForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

#include <QHash>

class ComboList;
class DataGrid;
class DateInput;
class NumberInput;
class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

/// "Tê khai nhËp khÈu": one import declaration, its header on page 0, its goods lines on page 1
/// and its processing commands on page 2. Every event goes to objForm; controls are reached by
/// their names.
class frmToKhaiNhap : public FormBase
{
    Q_OBJECT

public:
    explicit frmToKhaiNhap(QWidget *parent = nullptr);
    ~frmToKhaiNhap() override;

    Lazy<clsToKhaiNhapForm> objForm;
    /// The goods-code cell was changed and not yet taken over.
    bool IsDC = false;

    /// Text boxes (single or multi-line) by name; nullptr for an unknown name.
    QWidget *textBox(const QString &name) const { return m_texts.value(name); }
    /// The TCVN3 text of a text box, and setting it (which raises its change event).
    QString text(const QString &name) const;
    void setText(const QString &name, const QString &tcvn3);
    DateInput *dateBox(const QString &name) const { return m_dates.value(name); }
    NumberInput *numberBox(const QString &name) const { return m_numbers.value(name); }
    ComboList *list(const QString &name) const { return m_lists.value(name); }
    QPushButton *button(const QString &name) const { return m_buttons.value(name); }
    QRadioButton *typeButton(const QString &name) const { return m_types.value(name); }
    /// Every control the state table names, by name (buttons and the type buttons).
    QWidget *control(const QString &name) const;

    QTabWidget *SSTabTKN() const { return m_tabs; }
    DataGrid *grdHangKB() const { return m_grid; }
    QLabel *labTrangThai() const { return m_stateLabel; }
    QCheckBox *chkUseHeSoCIFDN() const { return m_useOwnFactor; }
    QCheckBox *chkUseHeSoI() const { return m_useFactorI; }
    QGroupBox *Frame1() const { return m_frame1; }
    QGroupBox *Frame2() const { return m_frame2; }
    QLineEdit *Text72() const { return m_text72; }

    /// The grid's drop-down lists: goods codes (code, name), countries and units (code, name).
    void setGoodsCodes(const QList<std::pair<QString, QString>> &codes);
    void setCountries(const QList<std::pair<QString, QString>> &countries);
    void setUnits(const QList<std::pair<QString, QString>> &units);

protected:
    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;
    void keyDown(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *addLine(QWidget *parent, const QString &name, int maxLength = 0);
    // The room to lay out; the box itself is textBox(name).
    QWidget *addGrowing(QWidget *parent, const QString &name, int maxLength);
    DateInput *addDate(QWidget *parent, const QString &name);
    NumberInput *addNumber(QWidget *parent, const QString &name, int decimals);
    ComboList *addList(QWidget *parent, const QString &name, int columns);
    QPushButton *addButton(QWidget *parent, const QString &name, const QString &caption);
    QWidget *buildHeaderPage();
    QWidget *buildGoodsPage();
    QWidget *buildResultPage();
    void connectEvents();
    void gridKey(QKeyEvent *event);
    void InitSplitHangKB();
    // Enter or Right from the name, Left back to it: the move between the fixed and scrolling part.
    bool MoveSplitHangKB(QKeyEvent *event);
    void setListColumn(int column, const QList<std::pair<QString, QString>> &items, bool translate);

    bool m_checkingFactor = false;
    QHash<QString, QWidget *> m_texts;
    QHash<QString, DateInput *> m_dates;
    QHash<QString, NumberInput *> m_numbers;
    QHash<QString, ComboList *> m_lists;
    QHash<QString, QPushButton *> m_buttons;
    QHash<QString, QRadioButton *> m_types;
    QTabWidget *m_tabs = nullptr;
    DataGrid *m_grid = nullptr;
    QLabel *m_stateLabel = nullptr;
    QCheckBox *m_useOwnFactor = nullptr;
    QCheckBox *m_useFactorI = nullptr;
    QGroupBox *m_frame1 = nullptr;
    QGroupBox *m_frame2 = nullptr;
    QLineEdit *m_text72 = nullptr;
};
