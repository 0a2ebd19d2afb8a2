#pragma once

#include "platform/data/Recordset.h"
#include "platform/forms/FormController.h"

#include <QString>
#include <QVariant>

/// Controller of frmDieuChinhThue: one adjustment set of an import declaration, new (from the
/// latest set's lines) or the latest set itself. The history window sets TT, Key_XorN,
/// key_ToKhaiID and from before showing the window.
///
/// The set is read at the first activation after the window loads; later activations keep the
/// lines and the changed flag. Changes count, and the grid and boxes can be edited, only while the
/// declaration is taxed ("S") or adjusted ("C"). Storing goes through AdjustmentStore in one
/// transaction; a store that was undone says so and changes nothing else.
class clsDieuChinhThueForm : public FormController
{
public:
    clsDieuChinhThueForm();
    ~clsDieuChinhThueForm() override;

    qint32 key_ToKhaiID = 0;
    QString Key_XorN;
    /// The declaration's state letter, read with the set.
    QString TTTK;
    /// "New" or "Update".
    QString TT;
    /// "TK" when the history was opened from a declaration window.
    QString from;

    void InitForm();
    void LoadForm();
    void UbcFetch_Hang(const QVariant &Bookmark, int Col, QVariant &Value);
    /// The unit or the country chosen in the grid's lists, written into the current line.
    void DrdDVT_Close(const QVariant &code);
    void DrdNuocXX_Close(const QVariant &code);
    bool IsDieuChinhThueValid();
    bool SaveDieuChinhThue();
    bool IsValidHang();
    bool IsValidMA_NPL(const QString &code);
    void grdHangKBError(qint16 DataError, qint16 &Response);
    /// Reads the declaration, the set's header and its lines. Raises Error.
    void LoadDieuChinhThue();
    void DeleteDC();
    void OnDeleteOneHang();
    void DataChange();
    void CloseForm();
    bool IsPassDataChanged();
    void AddOneNPLByMa(const QString &code);
    RecordsetPtr GetoRsNPLTKListClone();
    void NPLSelectedPro();
    void SetButtonC_New_NoChanged();
    void SetButtonC_New_Changed();
    void SetButtonC_Update_NoChanged();
    void SetButtonC_Update_Changed();
    void SetTTForm();

    /// The grid's cell of `column` took the clerk's value: counts the change, completes a goods
    /// code, recomputes the line.
    void cellEdited(int column);
    /// Recomputes the current line after `column` changed; false when a result was too large.
    bool TinhThueDongHang(int column);
    /// Forgets the lists when the window closes.
    void releaseLists();

    /// The goods-line field of a grid column, empty for the row number.
    static QString fieldOfColumn(int column);
    static int columnOfField(const QString &field);

    qint32 LAN_DC() const { return m_lanDC; }
    RecordsetPtr goodsLines() const { return m_lines; }
    RecordsetPtr deletedLines() const { return m_deleted; }
    /// True while the declaration's state lets the set be edited.
    bool isEditable() const;

private:
    void LoadDanhMuc();
    void applyEditable();
    void refreshHistory();
    void tellDeclarationWindow();

    QString m_SoTK;
    QString m_NamDK;
    QString m_MaLH;
    QString m_MaHQ;
    qint32 m_lanDC = 0;
    qint32 m_latest = 0;
    RecordsetPtr m_lines;
    RecordsetPtr m_deleted;
    RecordsetPtr m_countries;
    RecordsetPtr m_units;
};
