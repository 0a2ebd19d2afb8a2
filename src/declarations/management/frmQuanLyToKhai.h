#pragma once

#include "ClsQuanLyToKhaiForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

#include <QHash>

class DataGrid;
class DateInput;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

/// "Qu¶n lý tê khai": the current enterprise's declarations and catalogue declaration lists by
/// kind and state, in a tree on the left and one of two list panels on the right. A child window
/// of the main window, opened maximised; every event goes to objForm.
class frmQuanLyToKhai : public FormBase
{
    Q_OBJECT

public:
    /// The catalogue windows' reply buttons open this window (the management's install()).
    static void installLinks();

    explicit frmQuanLyToKhai(QWidget *parent = nullptr);
    ~frmQuanLyToKhai() override;

    Lazy<ClsQuanLyToKhaiForm> objForm;

    /// Shows the one window (the menu and the catalogue windows' reply button).
    static void open();

    /// The splitter position in twips, clamped to 200..6500 in place; the tree takes that width.
    void SizeControls(int &position);
    /// The node whose list was asked for last (the root after loading).
    QString rememberedNode() const { return m_remembered; }
    /// A click on the node of that key, as the user makes it; false when there is no such node.
    bool clickNode(const QString &key);

    QTreeWidget *tvLoaiToKhai() const { return m_tree; }
    /// The node of a key, nullptr when the tree has none.
    QTreeWidgetItem *node(const QString &key) const;
    DataGrid *TDBGridListTK() const { return m_grid; }
    DataGrid *grdNSD() const { return m_gridNSD; }
    QLineEdit *txtSoHSTK() const { return m_dossier; }
    DateInput *txtTu_ngay() const { return m_from; }
    DateInput *txtDen_ngay() const { return m_to; }
    QProgressBar *PrgBar() const { return m_progress; }
    QProgressBar *progressNSD() const { return m_progressNSD; }
    QSplitter *splitter() const { return m_splitter; }
    // Controls by name, for the controller, the exchange passes and the tests.
    QAbstractButton *button(const QString &name) const { return m_buttons.value(name); }
    QCheckBox *check(const QString &name) const { return m_checks.value(name); }
    QLabel *label(const QString &name) const { return m_labels.value(name); }
    QWidget *frame(const QString &name) const { return m_frames.value(name); }

protected:
    void loadForm() override;
    bool queryUnload() override;
    void unloadForm() override;
    void keyDown(QKeyEvent *event) override;

private:
    void buildWindow();
    void connectEvents();
    QWidget *buildDeclarationBar();
    QWidget *buildDeclarationList();
    QWidget *buildCatalogueList();
    QWidget *buildProgress(const QString &name, const QString &stop, const QString &numberCaption,
                           const QString &valueCaption, const QString &numberLabel, const QString &valueLabel,
                           const QString &resultLabel, QProgressBar **bar);
    QPushButton *addButton(QWidget *parent, const QString &name, const QString &caption,
                           const QString &tip = {});
    QCheckBox *addCheck(QWidget *parent, const QString &name, const QString &caption,
                        const QString &tip = {});
    QLabel *addLabel(QWidget *parent, const QString &name, const QString &caption);
    QWidget *addFrame(QWidget *frame, const QString &name);
    void filterChanged();

    QTreeWidget *m_tree = nullptr;
    QSplitter *m_splitter = nullptr;
    DataGrid *m_grid = nullptr;
    DataGrid *m_gridNSD = nullptr;
    QLineEdit *m_dossier = nullptr;
    DateInput *m_from = nullptr;
    DateInput *m_to = nullptr;
    QProgressBar *m_progress = nullptr;
    QProgressBar *m_progressNSD = nullptr;
    QHash<QString, QAbstractButton *> m_buttons;
    QHash<QString, QCheckBox *> m_checks;
    QHash<QString, QLabel *> m_labels;
    QHash<QString, QWidget *> m_frames;
    QString m_remembered;
};
