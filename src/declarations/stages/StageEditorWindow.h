#pragma once

#include "StageEditorController.h"
#include "platform/forms/ControlLookup.h"
#include "platform/forms/FormBase.h"

#include <QHash>
#include <functional>

class DataGrid;
class DateInput;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// The window of a stage editor: the declaration's header, the goods grid with its in-grid
/// preview, the CIF factors and the tax total. Every event goes to its controller.
///
/// Its controls are typed members; those of one kind of editor only are nullptr on the others.
/// The by-name accessors raise Error naming the control and the window for a name it lacks.
class StageEditorWindow : public FormBase
{
    Q_OBJECT

public:
    /// The declaration windows' inspection, tax and stock buttons and the main menu's chooser lead to
    /// the three editors (the stages' install()).
    static void installLinks();

    StageEditorWindow(std::unique_ptr<StageEditorController> controller, QWidget *parent);
    ~StageEditorWindow() override;

    StageEditorController &controller() const { return *m_controller; }

    DataGrid *grdHangKB() const { return m_grid; }
    QLineEdit *text(const QString &name) const { return registered(m_texts, name); }
    DateInput *date(const QString &name) const { return registered(m_dates, name); }
    QPushButton *button(const QString &name) const { return registered(m_buttons, name); }
    QCheckBox *check(const QString &name) const { return registered(m_checks, name); }
    QLabel *label(const QString &name) const { return registered(m_labels, name); }
    /// The tax editor's delivery terms; nullptr on the others.
    QComboBox *cmbSDKGH() const { return m_deliveryTerms; }
    QGroupBox *frame() const { return m_frame; }

    // The header of every editor.
    QLineEdit *txtSoTK = nullptr;
    DateInput *txtNgayDK = nullptr;
    QLineEdit *txtTenDVHQ = nullptr;
    QLineEdit *txtNGTE = nullptr;
    QLineEdit *txtTYGIA_VND = nullptr;
    QLineEdit *txtTongTGKB = nullptr;
    // The tax editor's header.
    QLineEdit *txtSoCT = nullptr;
    DateInput *txtNgayTH = nullptr;
    QLineEdit *txtLePhiHQ = nullptr;
    QLineEdit *txtPhiBH = nullptr;
    QLineEdit *txtPhiVC = nullptr;
    QLineEdit *txtCBHQ_TH = nullptr;
    QLineEdit *txtTongTGTT = nullptr;
    // The inspection and stock editors' date, and the inspection's second date.
    QLabel *lblNgayHoanThanh = nullptr;
    DateInput *txtNgayThucNhap = nullptr;
    QLabel *lblNgayThucNX = nullptr;
    DateInput *txtNGAY_THUC_XN = nullptr;
    // Under the goods grid.
    QCheckBox *chkUseHeSoCIFDN = nullptr;
    QLineEdit *txtHeSoDoiCIF = nullptr;
    QLineEdit *txtHeSoDoiCIFDN = nullptr;
    QLineEdit *txtTongTienThue = nullptr;
    // The commands; factor I where the editor uses it, the workbook where it shows stock.
    QCheckBox *chkUseHeSoI = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdGhi = nullptr;
    QPushButton *cmdExcel = nullptr;
    QPushButton *cmdDong = nullptr;

    /// Sets a box without counting it as the clerk's change.
    void setQuietly(const std::function<void()> &fill);
    bool isFilling() const { return m_filling > 0; }

    /// The edited line recomputed in the grid (values and taxes of the edited column onward).
    void TinhLaiHang(int column);

protected:
    /// Shows the editor of `kind` modally on a declaration; false when the window could not open.
    static bool openOn(StageEditorWindow *window, const QString &xorn, qint32 key, const QString &from,
                       std::function<void(const QString &)> tell);

    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;
    void keyDown(QKeyEvent *event) override;

private:
    QWidget *inspectionDetails();
    void buildWindow();
    QLineEdit *addText(const QString &name, bool readOnly);
    DateInput *addDate(const QString &name);
    void watch(QWidget *box);
    template<class T>
    T *registered(const QHash<QString, T *> &controls, const QString &name) const
    {
        if (T *found = controls.value(name)) {
            return found;
        }
        throw ControlLookup::missing(this, name);
    }

    std::unique_ptr<StageEditorController> m_controller;
    DataGrid *m_grid = nullptr;
    QGroupBox *m_frame = nullptr;
    QComboBox *m_deliveryTerms = nullptr;
    QHash<QString, QLineEdit *> m_texts;
    QHash<QString, DateInput *> m_dates;
    QHash<QString, QPushButton *> m_buttons;
    QHash<QString, QCheckBox *> m_checks;
    QHash<QString, QLabel *> m_labels;
    bool m_codeChanged = false; // isMaHangChanged
    int m_filling = 0;
};

/// "KiÓm ho¸ tê khai".
class frmKiemHoa : public StageEditorWindow
{
    Q_OBJECT

public:
    explicit frmKiemHoa(QWidget *parent = nullptr);
    clsKiemHoaForm *const objForm;
    /// Opens the inspection of the declaration `key` ("N" import, "X" export) for the opener
    /// `from` ("TK", "CHONTK"); `tell` hears the new state after a save.
    static bool open(const QString &xorn, qint32 key, const QString &from,
                     std::function<void(const QString &)> tell = {});
};

/// "TÝnh thuÕ tê khai sau kiÓm ho¸".
class frmTinhThue : public StageEditorWindow
{
    Q_OBJECT

public:
    explicit frmTinhThue(QWidget *parent = nullptr);
    clsTinhThueForm *const objForm;
    static bool open(const QString &xorn, qint32 key, const QString &from,
                     std::function<void(const QString &)> tell = {});
};

/// "Xem NPL tån trªn tê khai".
class frmXemTon : public StageEditorWindow
{
    Q_OBJECT

public:
    explicit frmXemTon(QWidget *parent = nullptr);
    clsXemTonForm *const objForm;
    static bool open(const QString &xorn, qint32 key, const QString &from,
                     std::function<void(const QString &)> tell = {});
};
