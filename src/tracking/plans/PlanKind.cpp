#include "PlanKind.h"

QStringList PlanKind::lineColumns() const
{
    return QStringList{QStringLiteral("MA_SP"), QStringLiteral("TEN_SP"), QStringLiteral("MA_DVT")}
           + partQuantities + QStringList{QStringLiteral("SL_TONG"), QStringLiteral("GHI_CHU")};
}

const PlanKind &PlanKinds::yearly()
{
    static const PlanKind kind{
        .headerTable = QStringLiteral("DKEHOACHSP_TT"),
        .productTable = QStringLiteral("DKEHOACHSP"),
        .materialTable = QStringLiteral("DKEHOACHNPL"),
        .partQuantities = {QStringLiteral("SL_NOI"), QStringLiteral("SL_XK")},
        .summedParts = 2,
        .partCaptions = {QStringLiteral("Tiªu thô néi ®Þa"), QStringLiteral("XuÊt khÈu")},
        .totalCaption = QStringLiteral("Tæng sè"),
        .productPrint = QStringLiteral("DanSachSPKH.xlsx"),
        .materialPrint = QStringLiteral("KeHoachNPL01.xlsx"),
        .listWindow = QStringLiteral("frmKehoachSanpham"),
        .editorWindow = QStringLiteral("frmKehoachSanphamDetail"),
        .materialWindow = QStringLiteral("frmKeHoachNPL"),
        .importWindow = QStringLiteral("frmKehoachSanphamDetailExcel"),
        .listController = QStringLiteral("clsKehoachSanphamForm"),
        .editorController = QStringLiteral("clsKehoachSanphamDetailForm"),
        .materialController = QStringLiteral("clsKeHoachNPLForm"),
    };
    return kind;
}

const PlanKind &PlanKinds::monthly()
{
    static const PlanKind kind{
        .headerTable = QStringLiteral("DKEHOACHSP_TTThang"),
        .productTable = QStringLiteral("DKEHOACHSPThang"),
        .materialTable = QStringLiteral("DKEHOACHNPLThang"),
        .partQuantities = {QStringLiteral("SL_NOI"), QStringLiteral("SL_XK"), QStringLiteral("SL_XK_1"),
                           QStringLiteral("SL_XK_2")},
        .summedParts = 2,
        .partCaptions = {QStringLiteral("Tiªu thô néi ®Þa"), QStringLiteral("XuÊt khÈu th¸ng nµy"),
                         QStringLiteral("XuÊt khÈu th¸ng sau"), QStringLiteral("XuÊt khÈu 2 th¸ng sau")},
        .totalCaption = QStringLiteral("Tæng sè th¸ng nµy"),
        .monthlyFigures = true,
        .yearChoice = true,
        .refusesNeighbourRepeat = true,
        .savesEmptyMaterials = false,
        .productPrint = QStringLiteral("DanSachSPKHNew.xlsx"),
        .materialPrint = QStringLiteral("KeHoachNPL01New.xlsx"),
        .listWindow = QStringLiteral("frmKehoachSPThang"),
        .editorWindow = QStringLiteral("frmKehoachSPDetailThang"),
        .materialWindow = QStringLiteral("frmKeHoachNPLThang"),
        .importWindow = QStringLiteral("frmKehoachSPDetailExcelThang"),
        .listController = QStringLiteral("clsKehoachSPThangForm"),
        .editorController = QStringLiteral("clsKehoachSPDetailThangForm"),
        .materialController = QStringLiteral("clsKeHoachNPLThangForm"),
    };
    return kind;
}
