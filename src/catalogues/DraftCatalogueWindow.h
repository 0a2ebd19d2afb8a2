#pragma once

#include "platform/forms/FormBase.h"

#include <QList>
#include <QString>

class DataGrid;
class QLineEdit;
class QPushButton;

/// What one of the drafted catalogue windows holds (TCVN3 texts).
struct DraftCatalogue
{
    struct Button
    {
        QString name;
        QString caption;
    };
    struct Column
    {
        QString caption;
        QString field;
    };

    QString windowName;
    QString caption;
    /// The input boxes of the frame at the top; none: the window has no frame.
    QStringList inputBoxes;
    QList<Column> columns;
    /// The grid is edited in place (else read-only).
    bool editable = false;
    QList<Button> buttons;
};

/// A catalogue window that was drafted but never given any work: it shows its frame, its grid
/// (without data) and its buttons, and does nothing with them. Nothing in the program opens
/// one; the windows are kept as the catalogue of windows knows them.
class DraftCatalogueWindow : public FormBase
{
    Q_OBJECT

public:
    explicit DraftCatalogueWindow(const DraftCatalogue &draft, QWidget *parent = nullptr);
    ~DraftCatalogueWindow() override;

    const DraftCatalogue &draft() const { return m_draft; }
    DataGrid *grid() const { return m_grid; }
    QLineEdit *inputBox(const QString &name) const;
    QPushButton *button(const QString &name) const;

private:
    const DraftCatalogue &m_draft;
    DataGrid *m_grid;
};

/// Ports and border gates of the customs offices.
class frmS_HQCK : public DraftCatalogueWindow
{
    Q_OBJECT

public:
    frmS_HQCK();
};

/// Import declaration types.
class frmS_LoaiHinhNK : public DraftCatalogueWindow
{
    Q_OBJECT

public:
    frmS_LoaiHinhNK();
};

/// Delivery terms.
class frmS_DieukienGH : public DraftCatalogueWindow
{
    Q_OBJECT

public:
    frmS_DieukienGH();
};

/// Places of unloading.
class frmS_DiadiemDH : public DraftCatalogueWindow
{
    Q_OBJECT

public:
    frmS_DiadiemDH();
};

namespace DraftCatalogues {
/// The four drafted windows, as they were laid out.
QList<const DraftCatalogue *> all();
} // namespace DraftCatalogues
