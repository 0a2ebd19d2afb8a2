#pragma once

#include "platform/data/Recordset.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>

class DataGrid;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// One declaration list of a stock view: the grid with its tick column, "Chän tÊt c¶", the find
/// by number, the state filter and the detail and workbook buttons. The ticks stay in the list's
/// rows until the view hands tickedKeys() to its marks.
class StockDeclarationList : public QWidget
{
    Q_OBJECT

public:
    /// The names of a list's controls, as each view calls them.
    struct Names
    {
        QString checkAll;      ///< "Chän tÊt c¶" (chkCheckAllN)
        QString find;          ///< the number box (txtSOTKNhap)
        QString findLabel;     ///< its caption (Label1)
        QString result;        ///< the find's result label (lblKQNhap)
        QString allStates;     ///< "TÊt c¶" of the state filter (chkAllTT)
        QStringList states;    ///< the five state buttons, in the order N, E, D, K, S
        QString filterFrame;   ///< the state filter's frame (FrameText1)
        QString filter;        ///< "Läc" of the older view (cmdFindTKN)
        QString detail;        ///< "Chi tiÕt TK" (cmdChiTietTKN)
        QString excel;         ///< "=> Excel" (cmbExPNhap)
        QString exportPicture; ///< the picture button on the grid's corner (cmdExportExcel1)
        QString stock;         ///< "Xem tån TK" (cmdXemTonTL); empty for none
    };
    struct Options
    {
        QString grid;        ///< the grid's name (grdDSTKNhap)
        QString findCaption; ///< "T×m tê khai:"
        Names names;
        bool tickColumn = true; ///< the "Lùa chän" column is shown
        /// The older view's bar: several state boxes with short captions, read on "Läc", and the
        /// short columns (number, date, kind, state letter).
        bool older = false;
    };

    StockDeclarationList(const Options &options, QWidget *parent = nullptr);

    /// Shows a freshly read list: every row ticked, "Chän tÊt c¶" ticked.
    void setRows(RecordsetPtr rows);
    /// Shows the list read again under a state filter. The filter decides the ticks of the
    /// declarations `decides` accepts: ticked where it shows them, unticked where it hides them;
    /// every other row keeps the tick it had, shown or hidden, for tickedKeys().
    void showRows(RecordsetPtr rows, const std::function<bool(qint32)> &decides);
    RecordsetPtr rows() const { return m_rows; }
    /// The state letters of the filter, each followed by a comma ("K,"); empty for all.
    QString states() const;
    /// Back to every state, as a freshly started view has it.
    void resetFilter();
    /// The row keys of the ticked rows, those the filter hides included.
    QList<qint32> tickedKeys() const;
    /// Ticks (or unticks) every row; the grid shows it at once.
    void tickAll(bool on);
    /// Moves to the first row whose number is `number`; the result label says whether it did.
    bool find(const QString &number);
    /// The unbound cells: the row number, and the newer view's state text.
    QVariant fetch(int bookmark, int column) const;

    DataGrid *grid() const { return m_grid; }
    QCheckBox *chkCheckAll() const { return m_chkCheckAll; }
    QLineEdit *txtSOTK() const { return m_txtSOTK; }
    QLabel *lblKQ() const { return m_lblKQ; }
    QCheckBox *chkAllStates() const { return m_chkAllStates; }
    QList<QAbstractButton *> stateButtons() const { return m_states; }
    QPushButton *cmdChiTiet() const { return m_cmdChiTiet; }
    QPushButton *cmdXemTon() const { return m_cmdXemTon; }
    QPushButton *cmbExcel() const { return m_cmbExcel; }
    QPushButton *cmdFind() const { return m_cmdFind; }

signals:
    /// The user changed the tick of a row.
    void ticksChanged();
    /// The user clicked "Chän tÊt c¶": the view ticks or unticks every row (tickAll()).
    void checkAllClicked();
    /// The find box holds a number: the view looks for it (find()).
    void findRequested();
    /// The user changed the state filter: the view reads the list again.
    void filterChanged();
    void detailRequested();
    void stockRequested();

private:
    DataGrid *m_grid;
    QCheckBox *m_chkCheckAll;
    QLineEdit *m_txtSOTK;
    QLabel *m_lblKQ;
    QCheckBox *m_chkAllStates;
    QList<QAbstractButton *> m_states;
    QPushButton *m_cmdChiTiet;
    QPushButton *m_cmdXemTon = nullptr;
    QPushButton *m_cmbExcel;
    QPushButton *m_cmdFind = nullptr;
    /// The ticks of every row read since setRows(), the shown rows' as their column holds them.
    QHash<qint32, bool> ticksOf() const;
    /// Takes the shown rows' ticks into m_ticks (keys in the order first read).
    void rememberTicks();

    RecordsetPtr m_rows;
    QHash<qint32, bool> m_ticks;
    QList<qint32> m_order;
    int m_stateColumn = -1;
};
