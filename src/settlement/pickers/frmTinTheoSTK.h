#pragma once

#include "platform/forms/FormBase.h"

#include <QString>
#include <QStringList>

class QGroupBox;
class QLineEdit;

/// The find box of the declaration pickers: F5 in a picker's grid sets Key_From (which picker,
/// which grid: "BK03_ChuaChon", "BK06X_DaChon", ...) and shows it modally; Enter searches the
/// typed declaration number in that list and closes the box, Esc closes it.
class frmTinTheoSTK : public FormBase
{
    Q_OBJECT

public:
    explicit frmTinTheoSTK(QWidget *parent = nullptr);
    ~frmTinTheoSTK() override;

    /// The picker and grid that opened the box; compared exactly.
    QString Key_From;

    QLineEdit *txtSoTK() const { return m_number; }

    /// Enter: refuses an empty text and one that is no number (the box stays open); otherwise
    /// searches the list of Key_From and closes the box, also for a key it does not know.
    void search();
    /// The keys the box knows, in table order.
    static QStringList keys();

protected:
    void loadForm() override;
    void keyDown(QKeyEvent *event) override;

private:
    QGroupBox *m_frame;
    QLineEdit *m_number;
};
