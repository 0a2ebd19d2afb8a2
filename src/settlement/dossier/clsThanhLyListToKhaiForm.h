#pragma once

#include "platform/data/Recordset.h"

#include <QString>
#include <QVariant>

class frmThanhLyListToKhai;

/// Controller of frmThanhLyListToKhai: the dossiers of the current enterprise and office whose
/// BK01 (an import declaration, "N") or BK02 (an export declaration) holds the declaration.
class clsThanhLyListToKhaiForm
{
public:
    qint32 Key_DTOKHAIMDID = 0;
    QString Key_TKXorN;

    /// Loads the list, once per opening.
    void InitForm();
    void LoadForm();
    /// The "STT" column (0): the row's 1-based position.
    void UbcFetch(const QVariant &Bookmark, int Col, QVariant &Value);
    void CloseForm();

    RecordsetPtr list() const { return m_list; }

private:
    frmThanhLyListToKhai *window() const;

    RecordsetPtr m_list;
    QString m_sql;
    bool m_loaded = false;
};
