#pragma once

#include "platform/forms/FormController.h"

class frmHS;

/// Controller of the tariff lookup frmHS: the chapters (BChuong), the groups of the current
/// chapter and the tariff lines (HS2003) of the current chapter, of the current group or of a
/// search by the beginning of the HS code and words of the description. It only reads.
class TariffLookup : public FormController
{
public:
    TariffLookup();

    /// Opens the chapters and shows the lines and groups of the first one.
    void LoadForm();
    /// Groups of the current chapter: rows with an HS code and both sub-groups 0.
    void LoadNhomByChuong();
    /// Every line of the current chapter.
    void LoadMatHangByChuong();
    /// Every line of the current chapter with the current group's code.
    void LoadMatHangByNhom();
    /// The current chapter's, group's or line's description into its box.
    void ShowMoTaChuong();
    void ShowMoTaNhom();
    void ShowMoTaMatHang();
    /// Lines whose code begins with the HS box (when it holds text) and whose description
    /// contains the description box, as typed: "%" and "_" keep their pattern meaning.
    void TimMatHang();
    /// The user moved to another row of one grid: runs that grid's steps.
    void ChuongChanged();
    void NhomChanged();

    RecordsetPtr chapters() const { return m_rsChuong; }
    RecordsetPtr groups() const { return m_rsNhom; }
    RecordsetPtr lines() const { return m_rsMatHang; }

private:
    /// A field of the current row; Null when the list is empty or past its end.
    static QVariant currentValue(const RecordsetPtr &rs, const QString &field);
    void openLines(const QString &condition, const QVariantList &params, const char *member);

    // Rebinding a grid moves its row: those moves are the program's, not the user's choice.
    bool m_loading = false;

    RecordsetPtr m_rsChuong;
    RecordsetPtr m_rsNhom;
    RecordsetPtr m_rsMatHang;
};
