#pragma once

#include "DossierClosing.h"
#include "DossierRunHost.h"
#include "platform/data/Recordset.h"
#include "platform/data/RowsAsRead.h"
#include "settlement/engine/DossierKey.h"

#include <QString>
#include <QVariant>

class frmThanhly;

/// Controller of the settlement dossier window frmThanhly: the dossier row of DLANTHANHLY and
/// its schedule list, saving and closing its header, the window's look by the dossier's state and
/// engine version, and the hand-off of runs, deletions and corrections to DossierRuns.
class clsThanhLyForm : public DossierRunHost
{
public:
    clsThanhLyForm();
    ~clsThanhLyForm() override;

    /// Row key of the dossier shown; 0 while it is new.
    qint32 Key_LanThanhLyID = 0;
    /// The dossier's state as loaded or last set (TRANG_THAI, or TRANG_THAI_V2 under engine 2).
    qint16 Key_TrangThaiTL = 0;
    /// Correction state (_ISSUATL, or ISSUATL_V2 under engine 2).
    qint16 Key_TrangThaiSuaTL = 0;
    qint32 LAN_TL = 0;
    /// The dossier shown, as the runs and the report writers take it.
    DossierKey dossier() const;
    /// Engine version that applies to the dossier (GetTLVer).
    qint16 THANH_LY_VER = 1;
    /// Dossier number at which stock was carried over to the second engine, 0 when none.
    qint16 IS_CHTON_VER2 = 0;

    void InitForm();
    void LoadForm();
    void MA_HQ_LostFocus();
    void CmbSHAIQUAN_Close() {}

    void SetTTForm();
    void SetTTFormV2();

    void SaveLanThanhLy();
    void DongThanhLy();
    void SuaTTDongThanhLy();
    void DataChange();
    bool isLanTLValid();
    bool isTTDongTLValid();
    void LoadLanThanhLy();
    /// Name of the schedule in the grid's unbound column 2; an invalid value otherwise.
    QVariant UbcFetchKB_TL(int bookmark, int column);

    bool ChayThanhLy();
    void XoaChayThanhLy();
    void XoaChayThanhLyV2();
    bool XoaThanhLy();
    void ChayThanhLyV2();
    void ToKhaiTonNho();
    void InBC16();
    void SuaLanTL();
    void SuaLanTLV2();
    void ChaySuaLanTL();
    void ChaySuaLanTLV2();
    void MsgLogTL();
    void ErrShowTL(const QString &text);
    /// The raw-material check of the run panels' label; true when no raw material is missing.
    bool KiemNPLTL();

    /// Stores a first-engine state in TRANG_THAI (state 0 also clears _IsRemoveTKSDN) and redraws.
    bool SetTrangThaiTL(qint16 state);

    /// The header was edited since it was loaded or saved (a dossier not run yet).
    bool headerChanged() const { return m_headerChanged; }

    /// The schedule list bound to the grid.
    RecordsetPtr schedules() const { return m_rsKB; }

    // What the dossier's exchange with customs works on.
    frmThanhly *form() const;
    /// The dossier number and its year as loaded or as customs last gave them.
    const QString &SoHS_TL() const { return m_soHS; }
    const QString &NamTL() const { return m_namTL; }
    /// A number customs gave, into the controller and the number boxes.
    void showDossierNumber(const QString &soHS, const QString &namTL);
    /// A number customs took back: the number and both boxes emptied; the year is kept.
    void clearDossierNumber();
    void SetButton_Ghi();
    /// Both dossier-number buttons off while the dossier waits for a customs reply.
    void KDT_SetTTButtonSOHS();
    /// Whether the dossier waits for the reply to a dossier-number request: its KDT_WAITING is
    /// exactly "Yes" (no row, null or any other text is not waiting). Raises Error when the row
    /// cannot be read.
    bool isWaitingForNumber() const;

    // DossierRunHost
    qint32 dossierKey() const override { return Key_LanThanhLyID; }
    qint32 dossierNumber() const override { return LAN_TL; }
    void setDossierNumber(qint32 lanTL) override { LAN_TL = lanTL; }
    qint32 loadedState() const override { return Key_TrangThaiTL; }
    void setLoadedState(qint32 state) override { Key_TrangThaiTL = qint16(state); }
    int engineVersion() const override { return THANH_LY_VER; }
    qint32 carriedOverAt() const override { return IS_CHTON_VER2; }
    QDate startDateShown() const override;
    bool smallNorms() const override;
    bool skipNegativeMaterials() const override;
    bool exportProcessingNoTax() const override;
    void setRunInfo(const QString &text) override;
    QString runInfo() const override;
    void setRunStateText(const QString &text) override;
    /// prgThucHienTL and LabPer under engine 1, prgTLV2 under engine 2.
    void setProgress(int percent) override;
    QString runMessage() const override { return m_runMessage; }
    void setRunMessage(const QString &text) override { m_runMessage = text; }
    void applyState() override;
    QWidget *window() const override;

private:
    QString location(const char *kind, const char *operation) const;

    void LoadDanhMuc();
    void MA_HQ_Init(const QString &code);
    void GetLanTLMoi();
    void LoadKB_TL();
    bool InsertLanThanhLy();
    bool UpdateLanThanhLy();
    void GetTLVer();
    void closeDossier(bool again);
    /// The dossier's columns that its save and its closing write.
    RowsAsRead::Selection savedDossier() const;
    DossierClosing::Fields closingFields() const;

    void SetButton_Moi();
    void SetButton_Sua();
    /// Dossier-number buttons by the number shown; `exchangeState` also applies the reply wait.
    void setNumberButtons(bool exchangeState);
    /// The state block, correction block and reports of either engine.
    void applyStateBlock(bool second);
    void setReportsV1(bool enabled);
    void setReportsV2(bool enabled);

    RecordsetPtr m_rsHaiQuan;
    RecordsetPtr m_rsKB;
    QString m_soHS;
    QString m_namTL;
    QString m_runMessage;
    bool m_initDone = false;
    bool m_headerChanged = false;
    // While the program itself writes a stored value into the header.
    bool m_writingHeader = false;
    /// savedDossier() as the window last read or stored it: a save refuses when another
    /// workstation changed it since.
    RowsAsRead m_dossierAsRead;
};
