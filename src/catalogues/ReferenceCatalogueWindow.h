#pragma once

#include "ReferenceCatalogue.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class DataGrid;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class ReferenceCatalogueController;

/// The window of the reference catalogue editor, built from the catalogue's instance: the search
/// bar where the catalogue has one, the grid in its frame with the grid-export button and the
/// show-all box, and the row of buttons along the bottom. It holds no logic: each event goes to
/// one member of its controller.
class ReferenceCatalogueWindow : public FormBase
{
    Q_OBJECT

public:
    explicit ReferenceCatalogueWindow(const ReferenceCatalogue &catalogue, QWidget *parent = nullptr);
    ~ReferenceCatalogueWindow() override;

    const ReferenceCatalogue &catalogue() const { return m_catalogue; }
    virtual ReferenceCatalogueController &controller() = 0;

    /// Shows the window for a choice under that key: modally, or, when it is already open, by
    /// bringing it forward with the choose button set for the key.
    void openForChoice(const QString &key);

    DataGrid *grid() const { return m_grid; }
    /// Search bar (nullptr where the catalogue has none).
    QLineEdit *txtMa() const { return m_txtMa; }
    QLineEdit *txtTen() const { return m_txtTen; }
    QPushButton *cmdFind() const { return m_cmdFind; }
    QCheckBox *chkHienThiAll() const { return m_chkHienThiAll; }
    QPushButton *cmdSelect() const { return m_cmdSelect; }
    QPushButton *cmdIn() const { return m_cmdIn; }
    QPushButton *cmdImport() const { return m_cmdImport; }
    QPushButton *cmdAddnew() const { return m_cmdAddnew; }
    /// The delete button (its object name carries the TCVN3 byte DC: "cm\u00dcoa").
    QPushButton *cmdXoa() const { return m_cmdXoa; }
    QPushButton *cmdGhi() const { return m_cmdGhi; }
    QPushButton *cmDDong() const { return m_cmDDong; }
    QToolButton *cmdExportExcel2() const { return m_cmdExportExcel2; }

    /// The controls as a freshly loaded window has them: empty search boxes, the show-all box
    /// clear, the choose button enabled for a known key and disabled otherwise.
    void resetControls(bool choiceAllowed);

protected:
    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;
    void keyDown(QKeyEvent *event) override;

private:
    void closeButton();

    const ReferenceCatalogue &m_catalogue;
    DataGrid *m_grid;
    QLineEdit *m_txtMa = nullptr;
    QLineEdit *m_txtTen = nullptr;
    QPushButton *m_cmdFind = nullptr;
    QCheckBox *m_chkHienThiAll = nullptr;
    QPushButton *m_cmdSelect = nullptr;
    QPushButton *m_cmdIn = nullptr;
    QPushButton *m_cmdImport = nullptr;
    QPushButton *m_cmdAddnew;
    QPushButton *m_cmdXoa;
    QPushButton *m_cmdGhi;
    QPushButton *m_cmDDong;
    QToolButton *m_cmdExportExcel2;
};

/// A catalogue window with its own controller class, held in objForm and created on first use.
template<class Controller>
class ReferenceCatalogueWindowOf : public ReferenceCatalogueWindow
{
public:
    explicit ReferenceCatalogueWindowOf(const ReferenceCatalogue &catalogue)
        : ReferenceCatalogueWindow(catalogue)
    {}

    Lazy<Controller> objForm;
    ReferenceCatalogueController &controller() override { return *objForm; }
};
