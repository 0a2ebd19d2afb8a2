#pragma once

#include <QDate>
#include <QString>

class QWidget;

/// What the run, deletion and correction operations of a settlement dossier need of the dossier
/// window's controller: its keys, the options ticked on the run panel, and the controls they
/// write (run text, state text, progress). The controller implements it; tests use a plain one.
class DossierRunHost
{
public:
    virtual ~DossierRunHost() = default;

    /// Row key of the dossier (_DLanThanhLyID); 0 for a dossier not saved yet.
    virtual qint32 dossierKey() const = 0;
    /// The dossier number LAN_TL.
    virtual qint32 dossierNumber() const = 0;
    virtual void setDossierNumber(qint32 lanTL) = 0;
    /// The state loaded with the window (Key_TrangThaiTL) and its update after a run or deletion.
    virtual qint32 loadedState() const = 0;
    virtual void setLoadedState(qint32 state) = 0;
    /// The engine version of the dossier (THANH_LY_VER): 1 or 2.
    virtual int engineVersion() const = 0;
    /// The dossier number at which stock was carried over to the second engine (IS_CHTON_VER2).
    virtual qint32 carriedOverAt() const = 0;
    /// The start date now in the window, which need not have been saved yet.
    virtual QDate startDateShown() const = 0;

    /// Run options of the first engine: small norms, no negative raw materials, no tax settlement.
    virtual bool smallNorms() const = 0;
    virtual bool skipNegativeMaterials() const = 0;
    virtual bool exportProcessingNoTax() const = 0;

    /// txtThongTin (first engine) or txtThongTin2 (second engine): the run text.
    virtual void setRunInfo(const QString &text) = 0;
    virtual QString runInfo() const = 0;
    /// txtTrangThaiTL: the state text of the first engine.
    virtual void setRunStateText(const QString &text) = 0;
    /// prgThucHienTL and LabPer (first engine) or prgTLV2 (second engine), 0 to 100.
    virtual void setProgress(int percent) = 0;

    /// The run message that MsgLogTL writes into the dossier row.
    virtual QString runMessage() const = 0;
    virtual void setRunMessage(const QString &text) = 0;

    /// Brings the window's controls in line with the dossier's state (SetTTForm or SetTTFormV2).
    virtual void applyState() = 0;
    /// Parent of the messages and windows the operations open.
    virtual QWidget *window() const = 0;
};
