#pragma once

#include "QuanLyToKhaiAccess.h"
#include "QuanLyToKhaiCatalogueAccess.h"
#include "platform/data/Recordset.h"
#include "platform/forms/FormController.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class frmQuanLyToKhai;
class QuanLyToKhaiAuto;
class QuanLyToKhaiExchange;
class WaitClock;
struct RowStyle;

/// Controller of frmQuanLyToKhai: the state tree, the one working list the window shows
/// (declarations of DToKhaiMD or catalogue declaration lists of KBNPL, KBSP, KBDM, always of the
/// current enterprise at the current customs office), its state texts, bold new information,
/// ticks, F8 removal, the opening of a declaration, the lock of a run and the receipt-number print.
///
/// The exchange passes (batch declaring, reply polling in both models, automatic polling) live
/// elsewhere and reach the list through QuanLyToKhaiAccess; they hook into the window's buttons
/// through passes(). A button whose pass is not set stays disabled.
class ClsQuanLyToKhaiForm : public FormController,
                            public QuanLyToKhaiAccess,
                            public QuanLyToKhaiCatalogueAccess
{
public:
    /// The runs the window's buttons start, set once by whoever builds them.
    struct Passes
    {
        /// cmdKhaiBaoDanhSachToKhai, queue model only.
        std::function<void(QuanLyToKhaiAccess &)> declareList;
        /// cmdLayPhanHoi: the ticked rows, queue and direct model.
        std::function<void(QuanLyToKhaiAccess &)> queuePollList;
        std::function<void(QuanLyToKhaiAccess &)> directPollList;
        /// cmdLayPhanHoiToKhai: the current row, queue and direct model.
        std::function<void(QuanLyToKhaiAccess &)> queuePollOne;
        std::function<void(QuanLyToKhaiAccess &)> directPollOne;
        /// chkAuto switched on (true) or off (false), also off when the window closes.
        std::function<void(QuanLyToKhaiAccess &, bool on)> automatic;
        /// cmdThietLapTuDong: the automatic-polling settings.
        std::function<void()> automaticSettings;
        /// cmdLayPhanHoi_NSD: the marked catalogue lists, queue model whatever gsKDTMode says.
        std::function<void(QuanLyToKhaiAccess &)> listPoll;
        /// chkAutoNSD switched on (true) or off (false), also off when the window closes.
        std::function<void(QuanLyToKhaiAccess &, bool on)> listAutomatic;
    };
    static Passes &passes();
    /// The window's buttons start the passes of its own controller (the management's install()).
    static void installPasses();

    /// What a tree node lists: the statement with its parameters.
    struct ListQuery
    {
        QString sql;
        QVariantList params;
        bool declarations = false;
    };
    /// The filter boxes of the declaration panel.
    struct Filter
    {
        QDate from;
        QDate to;
        QString dossier; // TCVN3
    };
    /// The query of a node for the current enterprise and office; empty sql for the root and for
    /// a key that names no list.
    static ListQuery listQuery(const QString &nodeKey, const Filter &filter);
    /// The state text of a declaration row (TTTK, KDT_WAITING, KDT_REFERENCES), TCVN3.
    static QString declarationStateText(const QString &tttk, const QString &waiting,
                                        const QString &references);
    /// The state text of a catalogue list row (TrangThai, KDT_WAITING, KDT_REFERENCES), TCVN3.
    static QString catalogueStateText(const QVariant &state, const QString &waiting,
                                      const QString &references);

    ClsQuanLyToKhaiForm();
    ~ClsQuanLyToKhaiForm() override;

    bool isStop = false;
    bool isToKhai = false;
    bool isDinhMuc = false;
    bool isNPL = false;
    bool isSP = false;
    QString isNSD;
    bool isShowMess = false;
    /// The text of the last statement the controller built.
    QString SQL() const { return m_sql; }

    void InitForm() {}
    void LoadData();
    void LoadForm() {}
    void CloseForm();
    void Reresh(int state);
    void ShowFraNSD(bool show);
    void ShowFraToKhai(bool show);
    void LoadTree();

    void tvLoaiToKhaiClick(const QString &nodeKey);
    void ChosedTK();
    void FetchRowStyle(int bookmark, RowStyle &style);
    QVariant UbcFetch_TK(int bookmark, int column);
    void ChonALL(bool pr);
    static QString TenTrangThai(qint32 state);
    void UpdateKhongCoDuLieuTuHaiQuan(qint32 key, const QString &state);
    /// F8: the current row leaves the shown list (memory only).
    void RemoveTK();

    // The catalogue-list panel
    /// Tick-all of the catalogue lists: every row's mark becomes the value (1 or 0).
    void DanhDau_Click(qint16 value);
    /// The keys of the marked lists of the kind shown, in list order, joined by "," (empty when
    /// none is marked or declarations are shown).
    QString LayListBK();
    /// Opens the current list in its own window.
    void ChosedNSD();
    /// The reply button and the stop button of the catalogue panel.
    void LayPhanHoi_NSD();
    void DungNSD();
    /// chkAutoNSD ticked or cleared by the user.
    void AutoNSD(bool on);
    /// cmdChuyenTrangThai_NSD: the bulk state change window, not modal.
    void ChuyenTrangThai_NSD();

    void InSoTN();
    QString ToKhaiSoTN_NPL(qint32 key);
    QString ToKhaiSoTN_SP(qint32 key);
    QString ToKhaiSoTN_DM(qint32 key);

    /// The buttons of the window: they run the pass of the model gsKDTMode selects.
    void KhaiBaoDanhSachToKhai();
    void LayPhanHoi();
    void LayPhanHoiToKhai();
    void Dung();
    void Auto(bool on);
    void ThietLapTuDong();
    /// True while chkAuto or chkAutoNSD is ticked (the closing question).
    bool autoIsOn() const;

    // QuanLyToKhaiAccess
    RecordsetPtr workingList() const override { return m_list; }
    QString directionLetter() const override { return m_direction; }
    void lockUnlockAll(bool unlock) override;
    void UpdateCoDuLieuTuHaiQuan(qint32 key, const QString &state, const QString &text) override;
    void setProgressMaximum(int maximum) override;
    int progressMaximum() const override;
    void setProgressValue(int value) override;
    void setResultCount(const QString &text) override;
    void showInHand(const QString &key, const QString &soTK) override;
    void rowChanged() override;

    // QuanLyToKhaiCatalogueAccess
    RecordsetPtr catalogueList() const override { return isToKhai ? nullptr : m_list; }
    QString catalogueKind() const override { return isNSD; }
    void lockUnlockAllNSD(bool enable) override;
    void setListProgressMaximum(int maximum) override;
    int listProgressMaximum() const override;
    void setListProgressValue(int value) override;
    void setListResultCount(const QString &text) override;
    void showListInHand(const QString &key, const QString &soTN) override;
    void clearTickAll() override;
    void listRowChanged() override;

    /// The window's exchange passes and its automatic polling, made at first use.
    QuanLyToKhaiExchange &exchange();
    QuanLyToKhaiAuto &autoPolling();
    /// Automatic polling of the catalogue lists (chkAutoNSD), on a timer of its own.
    QuanLyToKhaiAuto &autoPollingNSD();
    /// Both automatic modes off (the window closes).
    void stopAutomatic();
    /// The clock the passes pause on; none: the event loop's (tests give one that does not wait).
    static WaitClock *&clockOverride();

private:
    frmQuanLyToKhai *window() const;
    /// Enables a button that starts a pass only when its pass is there.
    void enablePass(QWidget *control, bool on, bool hasPass);
    void bindList();

    RecordsetPtr m_list;
    QString m_direction;
    QString m_nodeKey;
    std::unique_ptr<WaitClock> m_clock;
    std::unique_ptr<QuanLyToKhaiExchange> m_exchange;
    std::unique_ptr<QuanLyToKhaiAuto> m_auto;
    std::unique_ptr<QuanLyToKhaiAuto> m_autoNSD;
};
