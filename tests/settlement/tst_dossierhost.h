#pragma once

#include "settlement/dossier/DossierRunHost.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The first engine's chain with every option unticked, in calling order.
inline const QStringList kFirstEngineChain
    = {QStringLiteral("TL_KiemTra_DKCAN"),         QStringLiteral("TL_KiemTra_CHUNGTU"),       QStringLiteral("TL_KiemTra_DSTKN"),
       QStringLiteral("TL_KiemTra_DSTKX"),         QStringLiteral("TL_KiemTra_KhaiDSTKNX"),    QStringLiteral("TL_KiemTra_KhaiDSTKTX"),
       QStringLiteral("TL_KiemTra_KhaiDSTKNKD"),   QStringLiteral("TL_KiemTra_DSNPL"),         QStringLiteral("TL_KiemTra_DSSP"),
       QStringLiteral("TL_KiemTra_NPLNKD_LOGIC"),  QStringLiteral("TL_KiemTra_NPLNKD_NGAYXN"), QStringLiteral("TL_KiemTra_NPLTX_NGAYXN"),
       QStringLiteral("TL_KiemTra_NPLXGC_NGAYXN"), QStringLiteral("TL_KiemTra_NPLXH_NGAYHN"),  QStringLiteral("TL_KhoiTao_NPLNHAP"),
       QStringLiteral("TL_KhoiTao_NPLNHAP_TL"),    QStringLiteral("TL_KhoiTao_NPLXUAT"),       QStringLiteral("TL_KhoiTao_NPLXUAT_TL"),
       QStringLiteral("TL_KhoiTao_NPLTXUAT"),      QStringLiteral("TL_KhoiTao_NPLTXUAT_TL"),   QStringLiteral("TL_KhoiTao_CHITIETNT"),
       QStringLiteral("TL_CapNhat_TRANGTHAI"),     QStringLiteral("TL_KiemTra_NPLNKD"),        QStringLiteral("TL_KiemTra_NPLCTL"),
       QStringLiteral("TL_KiemTra_NPLXH"),         QStringLiteral("TL_KiemTra_NPLTX"),         QStringLiteral("TL_KiemTra_NPLTX_TKTX"),
       QStringLiteral("TL_KiemTra_NPLNT"),         QStringLiteral("TL_KiemTra_NPLXGC"),        QStringLiteral("TL_KiemTra_NPLTH"),
       QStringLiteral("TL_ThucHien_TLNPLXH"),      QStringLiteral("TL_ThucHien_TLNPLTX"),      QStringLiteral("TL_ThucHien_TLNPLNT"),
       QStringLiteral("TL_ThucHien_TLNPLSD"),      QStringLiteral("TL_ThucHien_TLNPLTH"),      QStringLiteral("TL_ThucHien_TLNPLXH_TH"),
       QStringLiteral("TL_ThucHien_TLNPLXH_PH"),   QStringLiteral("TL_ThucHien_TLNPLTX_TH"),   QStringLiteral("TL_ThucHien_TLNPLTX_PH"),
       QStringLiteral("TL_ThucHien_TLNPLNT_TH"),   QStringLiteral("TL_ThucHien_TLNPLNT_PH"),   QStringLiteral("TL_ThucHien_TLNPLSD_TH"),
       QStringLiteral("TL_ThucHien_TLNPLSD_PH"),   QStringLiteral("TL_ThucHien_TLNPLTH_TH"),   QStringLiteral("TL_ThucHien_TLNPLSD_NPLAM"),
       QStringLiteral("TL_CapNhat_TOKHAIMD")};

// The dossier window as the operations see it.
class TestHost : public DossierRunHost
{
public:
    qint32 key = 0;
    qint32 number = 0;
    qint32 state = 0;
    int version = 1;
    qint32 carried = 0;
    QDate start = QDate(2024, 12, 31);
    bool small = false, noNegatives = false, noTax = false;
    QString info, stateText, message;
    QStringList stateTexts;
    QList<int> bar;
    int applied = 0;

    qint32 dossierKey() const override { return key; }
    qint32 dossierNumber() const override { return number; }
    void setDossierNumber(qint32 lanTL) override { number = lanTL; }
    qint32 loadedState() const override { return state; }
    void setLoadedState(qint32 value) override { state = value; }
    int engineVersion() const override { return version; }
    qint32 carriedOverAt() const override { return carried; }
    QDate startDateShown() const override { return start; }
    bool smallNorms() const override { return small; }
    bool skipNegativeMaterials() const override { return noNegatives; }
    bool exportProcessingNoTax() const override { return noTax; }
    void setRunInfo(const QString &text) override { info = text; }
    QString runInfo() const override { return info; }
    void setRunStateText(const QString &text) override
    {
        stateText = text;
        stateTexts << text;
    }
    void setProgress(int percent) override { bar << percent; }
    QString runMessage() const override { return message; }
    void setRunMessage(const QString &text) override { message = text; }
    void applyState() override { ++applied; }
    QWidget *window() const override { return nullptr; }
};
