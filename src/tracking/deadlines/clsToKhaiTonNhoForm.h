#pragma once

#include "SmallTax.h"
#include "platform/data/Recordset.h"

#include <QVariant>

class frmToKhaiTonNho;

/// Controller of the window of a batch's declarations with small remaining tax: the list by the
/// batch's threshold, the filter that stores a new one, taking the listed declarations out of
/// settlement tracking and putting them back, and the report.
class clsToKhaiTonNhoForm
{
public:
    explicit clsToKhaiTonNhoForm(frmToKhaiTonNho &form);

    // Set by the opener before every showing.
    qint32 Key_LanThanhLyID = 0;
    qint32 Key_LAN_TL = 0;
    qint16 Key_TrangThaiTL = 0;
    qint16 THANH_LY_VER = 0;

    void InitForm();
    void LoadData();
    void Loc();
    void Remove();
    void UnRemove();
    void LoadForm();
    QVariant UbcFetch(int bookmark, int column) const;
    void CloseForm();
    /// Marks the window's data as changed; nothing reads the mark.
    void DataChange();
    void InBC();

    RecordsetPtr list() const { return m_list; }
    double threshold() const { return m_threshold; }
    qint16 removedMark() const { return m_removed; }
    bool isChanged() const { return m_changed; }

private:
    void openList();
    void SetTTForm();
    void applyControls(const SmallTax::Controls &controls);
    void setTracking(bool remove);

    frmToKhaiTonNho &m_form;
    RecordsetPtr m_list;
    double m_threshold = 100;
    qint16 m_removed = 0;
    bool m_loaded = false;
    bool m_changed = false;
};
