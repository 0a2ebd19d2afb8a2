#pragma once

#include "platform/data/Recordset.h"

#include <QString>
#include <QVariant>

class frmHANGMDLISTDetail;

/// Controller of the goods-list window (frmHANGMDLISTDetail): every line of one goods code of a
/// declaration in one stage copy ("DK" declared, "KH" inspected, "TH" adjusted), with their total
/// quantity. It writes nothing.
class clsHANGMDLIDTDetailForm
{
public:
    qint32 Key_DTOKHAIMDID = 0;
    QString Key_MA_NPL_SP;
    QString Key_From = QStringLiteral("DK");
    bool isActived = false;

    void InitForm();
    void LoadData();
    void LoadForm();
    /// The grid's unbound cells: the row number (0), the origin's name (4), the unit's name (6).
    void UbcFetch(const QVariant &Bookmark, int Col, QVariant &Value);
    void CloseForm(bool &Cancel);

    RecordsetPtr lines() const { return m_lines; }
    /// The sum of LUONG over the lines shown.
    double total() const { return m_total; }

private:
    frmHANGMDLISTDetail *window() const;
    void LoadDanhMuc();
    bool readIdentity();

    RecordsetPtr m_lines;
    qint32 m_soTK = 0;
    QString m_maLH;
    QString m_maHQ;
    qint32 m_namDK = 0;
    RecordsetPtr m_countries;
    RecordsetPtr m_units;
    double m_total = 0;
    QString m_sql;
};
