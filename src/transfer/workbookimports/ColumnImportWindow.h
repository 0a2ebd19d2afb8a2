#pragma once

#include "common/ColumnImport.h"
#include "platform/forms/FormBase.h"

#include <QColor>
#include <QList>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// The window of one column-mapped workbook import: the workbook file, the Unicode box and the
/// layout boxes (sheet, first row, one column box per field), "Ghi" to run and "Dong" to keep
/// the layout and close. Each import is a subclass giving its fields, its receiver and what
/// follows the last row; the boxes' layout is kept in the machine-wide settings.
class ColumnImportWindow : public FormBase
{
    Q_OBJECT

public:
    ~ColumnImportWindow() override;

    QLineEdit *txtFileName() const { return m_txtFileName; }
    QPushButton *cmdBrowse() const { return m_cmdBrowse; }
    QCheckBox *chkUnicode() const { return m_chkUnicode; }
    QLineEdit *txtTenSheet() const { return m_txtTenSheet; }
    QLineEdit *txtHangDau() const { return m_txtHangDau; }
    /// The column box of a field, in the definition's order.
    QLineEdit *columnBox(int field) const { return m_columnBoxes.value(field); }
    QPushButton *cmdGhi() const { return m_cmdGhi; }
    QPushButton *cmDDong() const { return m_cmdDong; }

    /// One column box: its object name, its label (TCVN3), and whether the field may be left out.
    struct Box
    {
        QString name;
        QString label;
        bool optional = false;
    };
    /// What differs between the imports' windows.
    struct Design
    {
        QString objectName;
        QString caption;
        QString saveCaption = QStringLiteral("&Ghi");
        QString closeCaption = QStringLiteral("§ã&ng");
        /// Background of the optional fields' boxes.
        QColor optionalBackground = QColor(0xC0, 0xC0, 0xFF);
        /// The catalogue windows' imports test only the file box, silently, and close after a run.
        bool catalogueImport = false;
        /// The help topic of F1 and of the guide link; empty: none.
        QString helpTopic = {};
    };

protected:
    ColumnImportWindow(Design design, ColumnImport::Definition definition, QList<Box> boxes,
                       QWidget *parent = nullptr);

    const ColumnImport::Definition &definition() const { return m_definition; }
    /// Before the first row of a run.
    virtual void startRun() {}
    /// Takes one record; an exception ends the run through the failure path.
    virtual void receive(const ColumnImport::Record &record) = 0;
    /// After the last row of a run that went through.
    virtual void finishRun() {}

    void loadForm() override;
    void activateForm() override;
    void keyDown(QKeyEvent *event) override;

private:
    ColumnImport::Layout layout() const;
    void saveLayout() const;
    void browse();
    void runImport();
    /// The checks of the boxes before a run: false after telling the user.
    bool checked();

    Design m_design;
    ColumnImport::Definition m_definition;
    QLineEdit *m_txtFileName;
    QPushButton *m_cmdBrowse;
    QCheckBox *m_chkUnicode;
    QLineEdit *m_txtTenSheet;
    QLineEdit *m_txtHangDau;
    QList<QLineEdit *> m_columnBoxes;
    QPushButton *m_cmdGhi;
    QPushButton *m_cmdDong;
    QLabel *m_lblHuongDan = nullptr;
};
