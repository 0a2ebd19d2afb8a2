#pragma once

#include "CorrectionDossier.h"
#include "CorrectionWalk.h"

#include "platform/data/Recordset.h"
#include "platform/forms/FormController.h"
#include "settlement/dossier/DossierRunHost.h"

#include <QDate>
#include <QString>

#include <memory>

class CorrectionWindow;

/// What sets the two corrections apart: the engine, the window's caption and look, and the
/// dossier columns the correction keeps its states in.
struct CorrectionKind
{
    const char *className;
    int engine; ///< 1 or 2
    QString caption;
    const char *stateColumn; ///< TRANG_THAI / TRANG_THAI_V2
    const char *keptColumn;  ///< _TRANG_THAI_BAK / TRANG_THAI_BAK_V2
    const char *flagColumn;  ///< _ISSUATL / ISSUATL_V2
    const char *logColumn;   ///< _ErrLog / ERRLOGV2
    bool rowColours;         ///< the list follows the grid-colouring setting

    static const CorrectionKind &first();
    static const CorrectionKind &second();
};

/// Controller of a correction window: the dossier under correction and its later dossiers, the
/// three walks over them (undo, re-run, undo again), and each dossier's undo or run with its
/// columns, letters and log in one transaction. The first engine's run goes through the dossier's
/// own chain with this controller as its host.
class CorrectionController : public FormController, public DossierRunHost
{
public:
    explicit CorrectionController(const CorrectionKind &kind);
    ~CorrectionController() override;

    /// Opening keys: the dossier under correction and the mode ("X" undo, "C" run again).
    qint32 Key_LanThanhLyIDSUA = 0;
    qint32 LAN_TLSua = 0;
    QString Key_CorX;

    void LoadForm();
    void InitForm();
    void LoadLTL();
    void UbcFetch_QTTL(int bookmark, int column, QVariant &value);
    void InitMsg();
    void ThucHien();
    void ShowMsg();

    void XoaChayThanhLyDeSua();
    void XoaChayThanhLyDeSua_Lai();
    void ChayLaiThanhLySua();

    /// F8 in the list: the undo again, in mode "C" only.
    void keyF8();

    const CorrectionKind &kind() const { return m_kind; }
    /// True while a walk goes: "Thùc hiÖn" and F8 are refused and activations leave the list alone.
    bool isWalking() const { return m_walking; }
    RecordsetPtr batchList() const { return m_rsQTTL; }
    const QString &messageText() const { return m_message; }
    const QString &logText() const { return m_log; }
    /// The dossier window the correction follows (the real one unless a test gives another).
    void setDossier(std::unique_ptr<CorrectionDossier> dossier);

    // DossierRunHost: the current dossier of a walk, for the first engine's chain.
    qint32 dossierKey() const override { return m_key; }
    qint32 dossierNumber() const override { return m_number; }
    void setDossierNumber(qint32 lanTL) override { m_number = lanTL; }
    qint32 loadedState() const override { return m_state; }
    void setLoadedState(qint32 state) override { m_state = state; }
    int engineVersion() const override { return m_kind.engine; }
    qint32 carriedOverAt() const override { return 0; }
    QDate startDateShown() const override { return m_startDate; }
    bool smallNorms() const override;
    bool skipNegativeMaterials() const override;
    bool exportProcessingNoTax() const override;
    void setRunInfo(const QString &text) override { m_runInfo = text; }
    QString runInfo() const override { return m_runInfo; }
    /// A line of the message area: the chain's stages show what they call.
    void setRunStateText(const QString &text) override;
    void setProgress(int) override {}
    QString runMessage() const override { return m_log; }
    void setRunMessage(const QString &text) override { m_log = text; }
    void applyState() override {}
    QWidget *window() const override;

private:
    CorrectionWindow *form() const;
    CorrectionDossier &dossier() const;
    void ShowTT(const QString &title, const QString &text);
    bool confirm(const QString &question, const QString &yes, const QString &no);
    QList<CorrectionWalk::Row> rows() const;
    void walk(CorrectionWalk::Action action);
    void current(const CorrectionWalk::Row &row);
    bool batch(CorrectionWalk::Action action, const CorrectionWalk::Row &row,
               const CorrectionWalk::Visit &visit);
    bool undoWork(bool again);
    bool runWork();
    bool prepareRun();
    void stopped(const CorrectionWalk::Row &corrected, qint32 failedNumber);
    bool storeColumns(qint32 key, const CorrectionWalk::Columns &columns);
    /// MsgLogTL / MsgLogSua: the log column of the dossier row.
    bool writeLog(qint32 key, const QString &text);
    void finish(CorrectionWalk::Action action, const CorrectionWalk::Outcome &outcome);

    const CorrectionKind &m_kind;
    mutable std::unique_ptr<CorrectionDossier> m_dossier; // made at first use
    RecordsetPtr m_rsQTTL;
    QString m_message;
    QString m_log;
    QString m_runInfo;
    qint32 m_key = 0;
    qint32 m_number = 0;
    qint32 m_state = 0;
    QDate m_startDate;
    bool m_walking = false;
};
