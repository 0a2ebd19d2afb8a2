#pragma once

#include "ScheduleImports.h"

#include "platform/forms/FormBase.h"
#include "platform/forms/FormController.h"
#include "platform/forms/Forms.h"

#include <QHash>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class ScheduleImportWindow;

/// One column box of an import window: the field (ImportField) it names, its caption (TCVN3) and
/// its control's name.
struct ImportBox
{
    QString field{};
    QString caption{};
    QString objectName{};
};

/// What sets one import window apart: its names, its caption and every column box it may show,
/// in the order shown (the schedule's row of the import table picks those it reads).
struct ImportWindowKind
{
    QString objectName{};
    QString className{};
    QString caption{};
    QList<ImportBox> boxes{};
};

namespace ImportWindowKinds {
const ImportWindowKind &declarations();           ///< frmImportExcelToToKhai
const ImportWindowKind &materials();              ///< frmImportExcelToNPL
const ImportWindowKind &materialsByDeclaration(); ///< frmImportExcelToBK03
const ImportWindowKind &reExports();              ///< frmImportExcelToBK05
const ImportWindowKind &paidTaxes();              ///< frmImportExcelToBK09
} // namespace ImportWindowKinds

/// Controller of a workbook import window: the opener's keys, the column layout of the
/// schedule's row of the import table (section "INHANG"), and the run.
class ScheduleImportController : public FormController
{
public:
    ~ScheduleImportController() override;

    QString Key_MADNCurr;
    qint32 Key_LanThanhLyID = 0;
    qint32 Key_LAN_TL = 0;
    /// The schedule code ("BK01".."BK09").
    QString SoBK;

    /// The table's row the window serves; set by the opener.
    void setSpec(const ScheduleImportSpec &spec) { m_spec = spec; }
    /// What the schedule window sets before it shows the import window.
    void setOpenerKeys(const ScheduleImportSpec &spec, const ImportKeys &keys);
    const ScheduleImportSpec &spec() const { return m_spec; }

    void LoadThongSo();
    void SaveThongSo();
    /// The boxes' check; shows the first failure and puts the focus on its box.
    bool IsValidate();
    /// The import run; the window closes once the run has ended with rows written or none taken.
    void cmdGhi_Click();
    /// The sample workbook link.
    void excelMau();
    /// The outcome of the last run.
    const ImportOutcome &lastOutcome() const { return m_outcome; }

protected:
    explicit ScheduleImportController(const ImportWindowKind &kind);
    virtual ScheduleImportWindow *window() const = 0;

private:
    ImportLayout layout() const;
    ScheduleImportSpec m_spec;
    ImportOutcome m_outcome;
};

/// Window of a workbook import: the file, the sheet, the first row and the column boxes of the
/// schedule's row of the import table. Every event goes to the controller.
class ScheduleImportWindow : public FormBase
{
    Q_OBJECT

public:
    ~ScheduleImportWindow() override;

    QLineEdit *txtFileName() const { return m_txtFileName; }
    QPushButton *cmdBrowse() const { return m_cmdBrowse; }
    QLineEdit *txtTenSheet() const { return m_txtTenSheet; }
    QLineEdit *txtHangDau() const { return m_txtHangDau; }
    /// The column box of a field (ImportField); nullptr when the schedule reads no such column.
    QLineEdit *box(const QString &field) const { return m_boxes.value(field); }
    QPushButton *cmdGhi() const { return m_cmdGhi; }
    QPushButton *cmDDong() const { return m_cmdDong; }
    QLabel *lblFileMau() const { return m_lblFileMau; }

    /// Shows the boxes of the controller's row of the table.
    void showBoxes(const ScheduleImportSpec &spec);

protected:
    ScheduleImportWindow(const ImportWindowKind &kind, QWidget *parent);
    virtual ScheduleImportController *controller() = 0;
    void loadForm() override;

private:
    void browse();
    QLineEdit *m_txtFileName;
    QPushButton *m_cmdBrowse;
    QLineEdit *m_txtTenSheet;
    QLineEdit *m_txtHangDau;
    QHash<QString, QLineEdit *> m_boxes;
    QHash<QString, QLabel *> m_labels;
    QPushButton *m_cmdGhi;
    QPushButton *m_cmdDong;
    QLabel *m_lblFileMau;
    QString m_lastChosen;
};

/// The schedule window's key: the keys and the table's row on the import window's controller,
/// then the window modally.
template<typename Window>
void openImportWindow(const ScheduleImportSpec &spec, const ImportKeys &keys)
{
    Window *w = Forms::instance<Window>();
    w->objForm->setOpenerKeys(spec, keys);
    w->showModal();
}
