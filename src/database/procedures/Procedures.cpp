#include "Procedures.h"

#include "AdjustmentProcedures.h"
#include "DeclarationProcedures.h"
#include "DossierProcedures.h"
#include "FirstEngineReportProcedures.h"
#include "Form18Procedures.h"
#include "ReportProcedures.h"
#include "SettlementProcedures.h"

#include "platform/data/Connection.h"
#include "platform/data/ProcedureRegistry.h"

#include <QSqlQuery>

#include <QDateTime>
#include <mutex>

namespace {

struct Declaration
{
    const char *name;
    // "@NAME [out] type, ..." with type text, number, int16, int32, date, or any (as given)
    const char *parameters;
};

// clang-format off
const Declaration kDeclarations[] = {
    // Declarations
    {"insert_DTOKHAIMD_2",
     "@_XorN_1 text, @MA_LH_2 text, @MA_HQ_3 text, @NAMDK_4 number, @MA_DV_5 text, "
     "@MA_DVUT_6 text, @DV_DT_7 text, @MA_PTVT_8 text, @TEN_PTVT_9 text, @NGAYKH_10 date, "
     "@NGAYDEN_11 date, @VAN_DON_12 text, @MA_CK_13 text, @CANGNN_14 text, @SO_GP_15 text, "
     "@NGAY_GP_16 date, @NGAY_HHGP_17 date, @SO_HD_18 text, @TYGIA_USD_19 number, "
     "@NGAY_HD_20 date, @NGAY_HHHD_21 date, @NUOC_XK_22 text, @NUOC_NK_23 text, "
     "@MA_GH_24 text, @SOHANG_25 number, @MA_PTTT_26 text, @MA_NT_27 text, "
     "@TYGIA_VND_28 number, @LEPHI_HQ_29 number, @BL_LPHQ_30 text, @GIAYTO_31 text, "
     "@TENCH_32 text, @NGAY_KB_33 date, @PHI_BH_34 number, @PHI_VC_35 number, "
     "@NGAY_TH_36 date, @USER_TH_37 text, @TONGTGKB_38 number, @TONGTGTT_39 number, "
     "@TR_LUONG_40 number, @SO_KIEN_41 number, @SO_CONTAINER_42 number, @NGUOINHAP_43 text, "
     "@NGAYNHAP_44 date, @MA_DVKT_45 text, @NVPSINH_46 text, @SO_CONTAINER40_47 number, "
     "@KIEMHOANK_48 number, @SO_HDTM_49 text, @NGAY_HDTM_50 date, @NGAY_VANDON_51 date, "
     "@THUE_52 number, @SO_PLTK_53 number, @_TrangThai_54 number, @_Ten_DV_L1_55 text, "
     "@_Ten_DV_L2_56 text, @_Ten_DV_L3_57 text, @_DV_DT_L2_58 text, @_DV_DT_L3_59 text, "
     "@_TEN_DVUT_60 text, @_TEN_DVKT_61 text, @_TR_LUONG_Net_62 number, @ID out int32, "
     "@ERRORSTRING out text"},
    {"update_DTOKHAIMD_2",
     "@_DToKhaiMDID_1 int32, @MA_LH_2 text, @MA_HQ_3 text, @MA_DV_5 text, @MA_DVUT_6 text, "
     "@DV_DT_7 text, @MA_PTVT_8 text, @TEN_PTVT_9 text, @NGAYKH_10 date, @NGAYDEN_11 date, "
     "@VAN_DON_12 text, @MA_CK_13 text, @CANGNN_14 text, @SO_GP_15 text, @NGAY_GP_16 date, "
     "@NGAY_HHGP_17 date, @SO_HD_18 text, @TYGIA_USD_19 number, @NGAY_HD_20 date, "
     "@NGAY_HHHD_21 date, @NUOC_XK_22 text, @NUOC_NK_23 text, @MA_GH_24 text, "
     "@SOHANG_25 number, @MA_PTTT_26 text, @MA_NT_27 text, @TYGIA_VND_28 number, "
     "@GIAYTO_29 text, @TENCH_30 text, @PHI_BH_31 number, @PHI_VC_32 number, "
     "@TONGTGKB_33 number, @TONGTGTT_34 number, @TR_LUONG_35 number, @SO_KIEN_36 number, "
     "@SO_CONTAINER_37 number, @MA_DVKT_38 text, @SO_CONTAINER40_39 number, @SO_HDTM_40 text, "
     "@NGAY_HDTM_41 date, @NGAY_VANDON_42 date, @THUE_43 number, @SO_PLTK_44 number, "
     "@_Ten_DV_L1_46 text, @_Ten_DV_L2_47 text, @_Ten_DV_L3_48 text, @_DV_DT_L2_49 text, "
     "@_DV_DT_L3_50 text, @_TEN_DVUT_51 text, @_TEN_DVKT_52 text, @_TR_LUONG_Net_53 number, "
     "@ERRORSTRING out text"},
    // Settlement dossier and the first settlement engine
    {"insert_DLANTHANHLY_1",
     "@MA_DV_1 text, @LAN_TL_2 number, @MA_HQ_3 text, @NGAY_BD_TL_4 date, @NAM_TL_5 number, "
     "@SO_HS_TL_6 number, @ID out int32"},
    {"update_DLANTHANHLY_1",
     "@_DLanThanhLyID_1 int32, @MA_DV_2 text, @LAN_TL_3 number, @MA_HQ_4 text, "
     "@SO_HS_TL_5 number, @NAM_TL_6 number, @NGAY_BD_TL_7 date, @NGAY_KT_TL_8 date, "
     "@SO_QDTL_9 text, @NGAY_QDTL_10 date"},
    {"TL_DongThanhLy",
     "@MADV text, @LANTL int32, @MAHQ text, @SOHSTL text, @NGAYKT date, @SOQD text, "
     "@NGAYQD date"},
    {"TL_XoaThanhLy", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_HuyThanhLy", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KiemTra_DKCAN", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KiemTra_CHUNGTU", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KiemTra_DSTKN", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KiemTra_DSTKX", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KiemTra_KhaiDSTKNX", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KiemTra_KhaiDSTKTX", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KiemTra_KhaiDSTKNKD", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KiemTra_DSNPL", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KiemTra_DSSP", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KiemTra_NPLNKD_LOGIC", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KiemTra_NPLNKD_NGAYXN", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KiemTra_NPLTX_NGAYXN", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KiemTra_NPLXGC_NGAYXN", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KiemTra_NPLXH_NGAYHN", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KhoiTao_NPLNHAP", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KhoiTao_NPLNHAP_TL", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KhoiTao_NPLXUAT", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KhoiTao_NPLXUAT_SONHO", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KhoiTao_NPLXUAT_TL", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KhoiTao_NPLTXUAT", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KhoiTao_NPLTXUAT_TL", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KhoiTao_CHITIETNT", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_CapNhat_TRANGTHAI", "@MADV text, @MAHQ text, @LANTL int32, @DELTA int16, @ERRORSTRING out text"},
    {"TL_KiemTra_NPLNKD", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KiemTra_NPLCTL", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KiemTra_NPLXH", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KiemTra_NPLTX", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KiemTra_NPLTX_TKTX", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KiemTra_NPLNT", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KiemTra_NPLXGC", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_KiemTra_NPLTH", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_ThucHien_TLNPLXH", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_ThucHien_TLNPLTX", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_ThucHien_TLNPLNT", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_ThucHien_TLNPLSD", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_ThucHien_TLNPLTH", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_ThucHien_TLNPLXH_TH", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_ThucHien_TLNPLXH_PH", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_ThucHien_TLNPLTX_TH", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_ThucHien_TLNPLTX_PH", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_ThucHien_TLNPLNT_TH", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_ThucHien_TLNPLNT_PH", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_ThucHien_TLNPLSD_TH", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_ThucHien_TLNPLSD_PH", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_ThucHien_TLNPLTH_TH", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_ThucHien_TLNPLSD_NPLAM", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    {"TL_CapNhat_TOKHAIMD", "@MADV text, @MAHQ text, @LANTL int32, @ERRORSTRING out text"},
    // Declaration lists and tax adjustment
    {"TL_KiemTra_TKN", "@MADV text, @MAHQ text, @LANTL int32"},
    {"TL_ChungTuTT_TKX", "@MADV text, @MAHQ text, @LANTL int32"},
    {"DDIEUCHINH_New", "@SOTK text, @MALH text, @MAHQ text, @NAMDK text, @LANDC out int16"},
    {"DDIEUCHINH_Update",
     "@SOTK text, @MALH text, @MAHQ text, @NAMDK text, @LANDC int16, @SOQD text, @NGAYQD date, @SNAHAN any"},
    {"DDIEUCHINH_Delete", "@SOTK text, @MALH text, @MAHQ text, @NAMDK text, @LANDC int16"},
    {"DHANGMDDC_New",
     "@SOTK any, @MALH any, @MAHQ any, @NAMDK any, @LANDC int16, @MANPLSP any, @STTHANG any, "
     "@MAHANGKB any, @MAHANG any, @MAPHU any, @TENHANG any, @DINHMUC any, @NUOCXX any, "
     "@MADVT any, @LUONG any, @DGIAKB any, @DGIATT any, @MADG any, @TRIGIAKB any, "
     "@TRIGIATT any, @TGKBVND any, @LOAITSXNK any, @TSXNK any, @TSTTDB any, @TSVAT any, "
     "@THUEXNK any, @THUETTDB any, @THUEVAT any, @PHUTHU any, @MIENTHUE any, @TLQUYDOI any, "
     "@MATHKE any, @CHOXULY any, @TYLETHUKHAC any, @TRIGIATHUKHAC any"},
    {"DHANGMDDC_Insert",
     "@SOTK any, @MALH any, @MAHQ any, @NAMDK any, @LANDC int16, @MANPLSP any, @STTHANG any, "
     "@MAHANGKB any, @MAHANG any, @MAPHU any, @TENHANG any, @DINHMUC any, @NUOCXX any, "
     "@MADVT any, @LUONG any, @DGIAKB any, @DGIATT any, @MADG any, @TRIGIAKB any, "
     "@TRIGIATT any, @TGKBVND any, @LOAITSXNK any, @TSXNK any, @TSTTDB any, @TSVAT any, "
     "@THUEXNK any, @THUETTDB any, @THUEVAT any, @PHUTHU any, @MIENTHUE any, @TLQUYDOI any, "
     "@MATHKE any, @CHOXULY any, @TYLETHUKHAC any, @TRIGIATHUKHAC any"},
    {"DHANGMDDC_Update",
     "@SOTK any, @MALH any, @MAHQ any, @NAMDK any, @LANDC int16, @MANPLSP any, @STTHANG any, "
     "@MAHANGKB any, @MAHANG any, @MAPHU any, @TENHANG any, @DINHMUC any, @NUOCXX any, "
     "@MADVT any, @LUONG any, @DGIAKB any, @DGIATT any, @MADG any, @TRIGIAKB any, "
     "@TRIGIATT any, @TGKBVND any, @LOAITSXNK any, @TSXNK any, @TSTTDB any, @TSVAT any, "
     "@THUEXNK any, @THUETTDB any, @THUEVAT any, @PHUTHU any, @MIENTHUE any, @TLQUYDOI any, "
     "@MATHKE any, @CHOXULY any, @TYLETHUKHAC any, @TRIGIATHUKHAC any, @ERRORSTRING out text"},
    {"DHANGMDDC_Delete", "@SOTK text, @MALH text, @MAHQ text, @NAMDK text, @LANDC int16, @MAPHU text"},
    // Reports (their rows are read by column name)
    {"BC01", "@MADV text, @MAHQ text, @LANTL int32"},
    {"BC01_SUBREPORT",
     "@MA_DV text, @LAN_TL int32, @MA_NPL text, @SOTK int32, @MA_LHN text, @NAMDKN int16, @MA_HQ text"},
    {"BCTT79_18", "@MADV text, @MAHQ text, @LANTL int32, @STT1 int32, @STT2 int32"},
    {"BCTT79_18_SUB",
     "@MA_DV any, @LAN_TL any, @MA_NPL any, @SOTK any, @MA_LHN any, @NAMDKN any, @MA_HQ any"},
    {"BC05", "@MADV text, @MAHQ text, @LANTL int32"},
    {"BC929_05", "@MADV text, @MAHQ text, @LANTL int32"},
    {"BC929_05_SUBREPORT",
     "@MADV text, @LANTL int32, @MANPL text, @SOTK int32, @MALH text, @NAMDK int16, @MAHQ text"},
    {"BC929_05_USD", "@MADV text, @MAHQ text, @LANTL int32"},
    {"BC929_05_USD_SUBREPORT",
     "@MADV text, @LANTL int32, @MANPL text, @SOTK int32, @MALH text, @NAMDK int16, @MAHQ text"},
    {"BC929_05_THUETK", "@MADV text, @MAHQ text, @LANTL int32, @SOTK int32, @MALH text, @NAMDK int16"},
    {"BCTT59_05", "@MADV text, @MAHQ text, @LANTL int32"},
    {"BCTT59_05_TX",
     "@MADV text, @LANTL int32, @MANPL text, @SOTK int32, @MALH text, @NAMDK int16, @MAHQ text"},
    {"BCTT79_19_V2", "@MADV text, @MAHQ text, @LANTL int32, @STT1 int32, @STT2 int32"},
    {"BC17", "@MADV text, @MAHQ text, @LANTL int32"},
    {"BC18", "@MADV text, @MAHQ text, @LANTL int32"},
    {"BC19", "@MADV text, @MAHQ text, @LANTL int32"},
    {"BCMR6", "@MADV text, @MAHQ text, @LANTL int32"},
    {"BCMR7", "@MADV text, @MAHQ text, @LANTL int32"},
    {"BCMR10", "@MADV text, @MAHQ text, @LANTL int32"},
    {"BCMR10A", "@MADV text, @MAHQ text, @LANTL int32"},
    // Maintenance
    {"ReindexAll", ""},
    {"sp_password", "@OLD_PASSWORD text, @NEW_PASSWORD text, @LOGIN_NAME text"},
};
// clang-format on

QMetaType typeOf(QStringView word)
{
    if (word == u"text") {
        return QMetaType::fromType<QString>();
    }
    if (word == u"number") {
        return QMetaType::fromType<double>();
    }
    if (word == u"int32") {
        return QMetaType::fromType<int>();
    }
    if (word == u"int16") {
        return QMetaType::fromType<short>();
    }
    if (word == u"date") {
        return QMetaType::fromType<QDateTime>();
    }
    return QMetaType(); // any: taken as the caller gives it
}

QList<CommandParameter> parse(const char *text)
{
    QList<CommandParameter> parameters;
    const QString all = QString::fromLatin1(text);
    for (const QString &item : all.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList words = item.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() < 2) {
            qWarning("bad procedure parameter declaration: %s", qPrintable(item));
            continue;
        }
        const bool output = words.size() > 2 && words.at(1) == QLatin1String("out");
        parameters.append({words.first(), output ? ParameterDirection::Output : ParameterDirection::Input,
                           typeOf(words.last()), QVariant()});
    }
    return parameters;
}

void run(Connection &connection, const QString &sql)
{
    if (!connection.execute(sql)) {
        throw connection.lastError(sql);
    }
}

// Rebuilds every index of the program's tables and refreshes the planner's statistics. Per
// table on PostgreSQL, where a whole-database reindex may not run inside a transaction.
void reindexAll(ProcedureCall &call)
{
    Connection &connection = call.connection();
    if (connection.kind() == DatabaseKind::SQLite) {
        run(connection, QStringLiteral("REINDEX"));
    } else {
        QStringList tables;
        auto query = connection.select(
            QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = current_schema() ORDER BY 1"));
        if (!query) {
            throw connection.lastError(QStringLiteral("pg_tables"));
        }
        while (query->next()) {
            tables << query->value(0).toString();
        }
        for (const QString &table : std::as_const(tables)) {
            // Names come from the catalogue, quoted as identifiers.
            QString quoted = table;
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            run(connection, QStringLiteral("REINDEX TABLE \"%1\"").arg(quoted));
        }
    }
    run(connection, QStringLiteral("ANALYZE"));
}

std::mutex installersMutex;
bool registered = false;

QList<Procedures::BodyInstaller> &installers()
{
    static QList<Procedures::BodyInstaller> list;
    return list;
}

} // namespace

void Procedures::addBodies(BodyInstaller installer)
{
    bool now = false;
    {
        const std::lock_guard lock(installersMutex);
        if (installers().contains(installer)) {
            return;
        }
        installers().append(installer);
        now = registered;
    }
    if (now) {
        installer();
    }
}

void Procedures::registerAll()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const Declaration &d : kDeclarations) {
            ProcedureRegistry::add({QString::fromLatin1(d.name), parse(d.parameters), {}});
        }
        ProcedureRegistry::setBody(QStringLiteral("ReindexAll"), reindexAll);
        DeclarationProcedures::registerBodies();
        AdjustmentProcedures::registerBodies();
        SettlementProcedures::registerBodies();
        DossierProcedures::registerBodies();
        ReportProcedures::registerBodies();
        Form18Procedures::registerBodies();
        FirstEngineReportProcedures::registerBodies();
        QList<BodyInstaller> pending;
        {
            const std::lock_guard lock(installersMutex);
            registered = true;
            pending = installers();
        }
        for (BodyInstaller install : std::as_const(pending)) {
            install();
        }
    });
}
