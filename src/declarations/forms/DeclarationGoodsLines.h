#pragma once

#include "DeclarationFormController.h"
#include "GoodsLineMerge.h"
#include "platform/data/Recordset.h"

#include <QString>
#include <QVariant>

#include <functional>

/// The editing of a declaration's goods lines in the grid: loading them, inserting, copying and
/// deleting lines, the grid's names shown from catalogues, lines filled from a typed or chosen
/// code. The lines themselves are the controller's (oRsDHangMDDK), which the storing, the taxes
/// and the exchange read too.
class DeclarationGoodsLines
{
public:
    explicit DeclarationGoodsLines(DeclarationFormController &controller);

    /// Exact, case-sensitive search from the first row; past the end when nothing matches.
    static bool seek(Recordset &rows, const QString &field, const QString &code);
    /// The recordset is open, has rows and stands on one.
    static bool onRow(const RecordsetPtr &rows);

    /// The catalogue lists of the grid's drop-downs opened and given to the window.
    void loadLists();
    void LoadHangDK();
    void InsertOneHangDK();
    void UbcFetch_HangKB(const QVariant &Bookmark, int Col, QVariant &Value);
    void NhapXuatXu(const QString &code);
    bool IsHS8();
    void DeleteOne();
    void DeleteAll();
    void CopyDongHang();
    bool grdHangKBError(int column);

    void addOneByCode(const QString &code, const QString &sql, const GoodsMergeColumns &columns);
    bool isDeclaredCode(const QString &sql, const QString &code, const char *member);
    void takeGoodsCode(const QVariant &code, const std::function<void(const QString &)> &add,
                       const char *member);
    void takeChosen(const RecordsetPtr &chosen, const GoodsMergeColumns &columns, const Recordset *offered);
    RecordsetPtr goodsLinesClone(const char *member);

private:
    DeclarationFormController &c;
};
