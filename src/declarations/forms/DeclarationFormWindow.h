#pragma once

#include "common/Global.h"
#include "platform/forms/ControlLookup.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"

#include <QHash>
#include <QSet>

class ComboList;
class DateInput;
class DeclarationFormController;
class GrowingTextBox;
class NumberInput;
class QAbstractButton;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

/// What the import and export declaration windows share: the controls both have, as typed
/// members, and the builders that make them; the TCVN3 text of the boxes, the change, leave and
/// close events of the header fields, the commands both windows have, the goods grid's split and
/// tool keys, and Enter moving on through the header. Every event goes to the controller.
///
/// Data tables that name controls as text (states, checks, profile defaults) reach them through
/// the by-name accessors, which raise Error naming the control and the window for a name the
/// window lacks.
class DeclarationFormWindow : public FormBase
{
    Q_OBJECT

public:
    explicit DeclarationFormWindow(QWidget *parent = nullptr);
    ~DeclarationFormWindow() override;

    /// The goods-code cell was changed and not yet taken over.
    bool IsDC = false;

    /// The TCVN3 text of a text box (single or multi-line), and setting it (which raises its
    /// change event when the text differs).
    QString text(const QWidget *box) const;
    void setText(QWidget *box, const QString &tcvn3);

    // By name; a name the window lacks raises Error.
    /// Text boxes (single or multi-line).
    QWidget *textBox(const QString &name) const { return registered(m_texts, name); }
    QString text(const QString &name) const { return text(textBox(name)); }
    void setText(const QString &name, const QString &tcvn3) { setText(textBox(name), tcvn3); }
    DateInput *dateBox(const QString &name) const { return registered(m_dates, name); }
    NumberInput *numberBox(const QString &name) const { return registered(m_numbers, name); }
    ComboList *list(const QString &name) const { return registered(m_lists, name); }
    QPushButton *button(const QString &name) const { return registered(m_buttons, name); }
    QRadioButton *typeButton(const QString &name) const { return registered(m_types, name); }
    /// Any control, as the state table names them: the buttons and type buttons, then the rest by
    /// object name.
    QWidget *control(const QString &name) const;

    QTabWidget *tabs() const { return m_tabs; }
    /// Sizes the window to show its whole header page without a scroll bar, as far as room
    /// (the screen's free area) allows, and never below 1000x680.
    void fitToForm(const QSize &room);
    DataGrid *grdHangKB() const { return m_grid; }
    QLabel *labTrangThai() const { return m_stateLabel; }

    /// The goods totals under the grid (txtTongLuong, txtTongTGKB, txtTongTGTT): text boxes on
    /// the import window, number boxes on the export window.
    struct TotalBoxes
    {
        QWidget *quantity;
        QWidget *declared;
        QWidget *taxable;
    };
    virtual TotalBoxes totalBoxes() const = 0;

    // The office strip.
    ComboList *cmbChiCucHQ = nullptr;
    QLineEdit *txtMa_HQ = nullptr;
    QLineEdit *txtSoTK = nullptr;
    DateInput *txtNgay_DK = nullptr;
    QLineEdit *txtSoTT = nullptr;
    QLineEdit *txtSO_PLTK = nullptr;
    QLineEdit *txt_SoTN = nullptr;
    DateInput *txt_NgayTN = nullptr;
    QPushButton *cmdInPTN = nullptr;
    QLineEdit *txtSoHSTK = nullptr;

    // Parties.
    QLineEdit *txtMA_DV = nullptr;
    QPlainTextEdit *txtTEN_DV_L1 = nullptr;
    QLineEdit *txtTENCH = nullptr;
    QLineEdit *txtDV_DT_L2 = nullptr;
    QPushButton *cmdAddDT = nullptr;
    QPlainTextEdit *txtDV_DT = nullptr;
    QLineEdit *txtMA_DVUT = nullptr;
    /// Single-line on the import window, multi-line on the export window.
    QWidget *txtTEN_DVUT = nullptr;
    QLineEdit *txtMA_DVKT = nullptr;
    /// Single-line on the import window, multi-line on the export window.
    QWidget *txtTEN_DVKT = nullptr;

    // Declaration type.
    QRadioButton *chkLHKD = nullptr;
    QRadioButton *chkLHDT = nullptr;
    QRadioButton *chkLHGC = nullptr;
    QRadioButton *chkLHSXXK = nullptr;
    QRadioButton *chkLHNTX = nullptr;
    QRadioButton *chkLHTN = nullptr;
    QRadioButton *chkKhac = nullptr;
    QLineEdit *txtMA_LH = nullptr;
    ComboList *cmbLHINHMD = nullptr;

    // Licence, contract, country, gate, delivery, currency and payment.
    QLineEdit *txtSO_GP = nullptr;
    DateInput *txtNGAY_GP = nullptr;
    DateInput *txtNGAY_HHGP = nullptr;
    GrowingTextBox *txtSO_HD = nullptr;
    DateInput *txtNGAY_HD = nullptr;
    DateInput *txtNGAY_HHHD = nullptr;
    QLineEdit *txtNUOC_XK = nullptr;
    ComboList *cmbSNUOC = nullptr;
    QLineEdit *txtMa_CK = nullptr;
    ComboList *cmbSCUAKHAU = nullptr;
    ComboList *cmbSDKGH = nullptr;
    QLineEdit *txtTenDKGH = nullptr;
    QLineEdit *txtMA_NT = nullptr;
    ComboList *cmbSNGTE = nullptr;
    QLineEdit *txtTYGIA_VND = nullptr;
    ComboList *cmbSPTTT = nullptr;

    // Attached documents, packages, weights and containers.
    QLineEdit *txtGIAYTO = nullptr;
    QPushButton *cmdChungTuDetail = nullptr;
    QLineEdit *txtSO_KIEN = nullptr;
    NumberInput *txtTR_LUONG_Gross = nullptr;
    NumberInput *txtTR_LUONG_Net = nullptr;
    QLineEdit *txtSO_CONTAINER20 = nullptr;
    QLineEdit *txtSO_CONTAINER40 = nullptr;

    // Under the goods grid.
    QLineEdit *txtPhiVC = nullptr;
    QLineEdit *txtPhiBH = nullptr;
    QPushButton *cmdInHang = nullptr;

    // The processing page.
    QLineEdit *txtTTTKstring = nullptr;
    QPushButton *cmdXuLyKhaiDienTu = nullptr;
    QPushButton *cmdXuLyDangKy = nullptr;
    QPushButton *cmdKiemHoa = nullptr;
    QPushButton *cmdTinhThue = nullptr;
    QPushButton *cmDDieuChinhThue = nullptr;
    QPushButton *cmdHuyToKhai = nullptr;
    QPushButton *cmdNhapToKhaiTuHeThongKhac = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdCTGoc = nullptr;
    QPushButton *cmdThanhLy = nullptr;
    QPushButton *cmdReset = nullptr;

    // The bottom commands.
    QPushButton *cmdXNKB = nullptr;
    QPushButton *cmdHuyKB = nullptr;
    QPushButton *cmdKhaiBao = nullptr;
    QPushButton *cmdExcel = nullptr;
    QPushButton *cmdINPL = nullptr;
    QPushButton *cmdINTK = nullptr;
    QPushButton *inTKTT79 = nullptr;
    QPushButton *cmdTKMoi = nullptr;
    QPushButton *cmdTimTK = nullptr;
    QPushButton *cmdGhi = nullptr;
    QPushButton *cmdXoa = nullptr;
    QPushButton *cmDDong = nullptr;

    /// The grid's drop-down lists: goods codes (code, name), countries and units (code, name).
    void setGoodsCodes(const QList<std::pair<QString, QString>> &codes);
    void setCountries(const QList<std::pair<QString, QString>> &countries);
    void setUnits(const QList<std::pair<QString, QString>> &units);

    /// What differs between the windows in the goods columns 0 to 18.
    struct GoodsColumnTexts
    {
        QString dutyRate;
        QString duty;
        QString vatRate;
        QString otherRate;
        bool originShown;
        int exemptNo; ///< the stored "not exempt"
    };
    /// The goods columns 0 to 18, at the places both windows give them.
    static QList<GridColumn> sharedGoodsColumns(const GoodsColumnTexts &texts);

protected:
    virtual DeclarationFormController &controller() = 0;
    /// Called first by a window's destructor: the controls' last events (a box losing the focus
    /// while the window goes) no longer reach the controller, which goes first.
    void detachControls();

    QLineEdit *addLine(QWidget *parent, const QString &name, int maxLength = 0);
    /// The box; its place() is what the layout takes.
    GrowingTextBox *addGrowing(QWidget *parent, const QString &name, int maxLength);
    /// A multi-line box without the growing room.
    QPlainTextEdit *addMultiLine(QWidget *parent, const QString &name, int maxLength = 0);
    DateInput *addDate(QWidget *parent, const QString &name);
    NumberInput *addNumber(QWidget *parent, const QString &name, int decimals);
    ComboList *addList(QWidget *parent, const QString &name, int columns);
    QPushButton *addButton(QWidget *parent, const QString &name, const QString &caption);
    QRadioButton *addTypeButton(QWidget *parent, const QString &name, const QString &caption);
    /// A command button of a row of them: the member it goes into, its name and caption (TCVN3).
    struct CommandButton
    {
        QPushButton **member;
        const char *name;
        const char *caption;
    };
    /// The tab control with its three pages (the header page scrolls) and the bottom buttons.
    void buildFrame(const QString &tabName, QWidget *header, QWidget *goods, QWidget *result,
                    const QList<CommandButton> &bottom);
    /// One header row: its caption and its controls side by side.
    static void addRow(QGridLayout *grid, int &row, QLabel *caption,
                       std::initializer_list<QWidget *> widgets);
    /// The office strip: office, number, registration date, sequence and annex count; the state,
    /// the receipt number and date, its print and the dossier number. `dateCaptions`: the two
    /// dates have their captions.
    void addOfficeStrip(QWidget *frame, QGridLayout *grid, int &row, bool dateCaptions);
    /// The last header row: attached documents, packages, weights and containers.
    void addDocumentsRow(QWidget *frame, QGridLayout *grid, int &row, const QString &caption,
                         bool containerTips);
    /// The goods grid in its frame, on the window's goods columns.
    DataGrid *addGoodsGrid(QWidget *frame, const QList<GridColumn> &columns);
    /// The processing page: the state text, the seven steps and the window's other commands.
    QWidget *buildResultPage(const QList<CommandButton> &others);
    void setStateLabel(QLabel *label) { m_stateLabel = label; }

    /// The events both windows share: `changing` boxes mark the declaration changed, the code
    /// boxes look their codes up when left, the lists copy theirs when closed, the type buttons
    /// set their type, the grid's callbacks and the shared commands.
    void connectSharedEvents(const QList<QWidget *> &changing);
    /// The goods code typed or chosen in column 1 of the current line.
    virtual void goodsCodeEntered(const QVariant &code) = 0;
    /// The dependent cells of the current line after `column` was accepted.
    virtual void goodsCellAccepted(int column) = 0;

    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;
    /// Enter in a control of `enterMovesOn` moves to the next control; then F12, F2 and F1.
    void keyDown(QKeyEvent *event) override;
    virtual const QSet<QString> &enterMovesOn() const = 0;
    virtual QString helpTopic() const = 0;

    /// The goods grid's keys: the split move, then F5, F8, F11, Insert, F6 (goods lines from a
    /// workbook, once the exchange rate is typed) and Enter in the line's last entry column
    /// (the entry goes on with the next line); the rest goes to gridKeyOwn.
    void gridKey(QKeyEvent *event);
    virtual void gridKeyOwn(QKeyEvent *event) = 0;
    /// The link that reads goods lines from a workbook (F6).
    virtual QString workbookLinesLink() const = 0;
    /// Enter in this column goes on in `m_nextLineColumn` of the next line.
    int m_lastEntryColumn = -1;
    int m_nextLineColumn = -1;
    void InitSplitHangKB();
    // Enter or Right from the name, Left back to it: the move between the fixed and scrolling part.
    bool MoveSplitHangKB(QKeyEvent *event);

private:
    /// `refusal`: what a typed text that is neither a code nor a name of the list is refused with.
    void setListColumn(int column, const QList<std::pair<QString, QString>> &items, bool translate,
                       const QString &refusal);
    template<class T>
    T *registered(const QHash<QString, T *> &controls, const QString &name) const
    {
        if (T *found = controls.value(name)) {
            return found;
        }
        throw ControlLookup::missing(this, name);
    }

protected:
    /// The goods grid's unit columns (code shown by name).
    QList<int> m_unitColumns{6};

private:
    QHash<QString, QWidget *> m_texts;
    QHash<QString, DateInput *> m_dates;
    QHash<QString, NumberInput *> m_numbers;
    QHash<QString, ComboList *> m_lists;
    QHash<QString, QPushButton *> m_buttons;
    QHash<QString, QRadioButton *> m_types;
    QTabWidget *m_tabs = nullptr;
    DataGrid *m_grid = nullptr;
    QLabel *m_stateLabel = nullptr;
};

/// The menu's "new declaration" for a declaration window: another declaration still open keeps its
/// window and its unsaved changes are asked about first; a stored one gives way to a new one.
template<class Window>
void openNewDeclaration()
{
    SetMouseWait();
    Window *w = Forms::instance<Window>();
    if (w->isLoaded() && !w->objForm->IsPassDataChanged()) {
        SetMouseDefault();
        return;
    }
    if (w->isLoaded() && w->objForm->key_ToKhaiID != 0) {
        w->objForm->ToKhaiMoi();
        return;
    }
    w->objForm->key_ToKhaiID = 0;
    w->showForm();
    SetMouseDefault();
}
