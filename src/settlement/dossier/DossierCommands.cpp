// The dossier window's commands: what each reaches, the report buttons, and their actions.
#include "DossierCommands.h"

#include "common/Global.h"
#include "common/core/GlobalState.h"
#include "frmThanhly.h"
#include "frmThanhlyMoi.h"
#include "platform/core/SoftAssert.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/StandardMessages.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/widgets/VnText.h"
#include "settlement/schedules/ScheduleWindow.h"
#include "settlement/schedules/SettlementState.h"
#include "settlement/schedules/frmBK01.h"
#include "settlement/schedules/frmBK02.h"
#include "settlement/schedules/frmBK03.h"
#include "settlement/schedules/frmBK04.h"
#include "settlement/schedules/frmBK05.h"
#include "settlement/schedules/frmBK06.h"
#include "settlement/schedules/frmBK07.h"
#include "settlement/schedules/frmBK08.h"
#include "settlement/schedules/frmBK09.h"

#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>

namespace {

QHash<QString, DossierHooks::Hook> &hooks()
{
    static QHash<QString, DossierHooks::Hook> all;
    return all;
}

QHash<QString, DossierHooks::MemberHook> &memberHooks()
{
    static QHash<QString, DossierHooks::MemberHook> all;
    return all;
}

const QString kWait515 = QStringLiteral("§îi trong vßng 5 - > 15 phót ...");
const QString kWait12 = QStringLiteral("§îi trong vßng 1 - > 2 phót ...");
const QString kWait23 = QStringLiteral("§îi trong vßng 2 - > 3 phót ...");

QString doneText(const char *report)
{
    return QStringLiteral("§· thùc hiÖn xong b¸o c¸o ") + QString::fromLatin1(report);
}

// The second engine's report buttons, after the first engine's.
void appendSecondEngineReports(QList<DossierReport> &r, const QString &nxt, const QString &tax,
                               const QString &vatTu)
{
    const auto second
        = [&r](int tab, const char *control, const char *caption, const QString &label, const char *writer) {
              r.append({.tabSet = 2,
                        .tab = tab,
                        .control = QString::fromLatin1(control),
                        .caption = QString::fromUtf8(caption),
                        .label = label,
                        .writer = QString::fromLatin1(writer)});
          };
    const QString leftNpl = QStringLiteral("B¸o c¸o nguyªn phô liÖu tån sau thanh lý");
    second(0, "cmdBCTT79_18_v2", "BC18", nxt, "ThanhLyE_BC.InBCTT79_18_E1_SHOW");
    second(0, "cmdBCTT79_18_v2_NPL", "BC18", nxt, "InBCTT79_18_E1_NPL_SHOW");
    second(0, "cmdBCTT79_19_v2", "BC19", tax, "InBCTT79_19_E_SHOW");
    second(0, "cmdBCTT79_NPLTON_v2", "BC", leftNpl, "InBCNPLTON_TL_E_DT");
    second(0, "cmdBCTT79_NPLTON_v2_tong", "BC", leftNpl + QStringLiteral(" (Cã tæng)"),
           "InBCNPLTON_TL_E_DT_TONG");
    second(0, "cmdBCTT79_TKN_v2", "BC",
           QStringLiteral("B¸o c¸o danh s¸ch tê khai nhËp ®\u00ada vµo thanh lý"), "InBC929_01");
    second(0, "cmdBCTT79_TKX_v2", "BC",
           QStringLiteral("B¸o c¸o danh s¸ch tê khai xuÊt ®\u00ada vµo thanh lý"), "InBC929_02");
    second(0, "cmdBCTT79_TP_v2", "BC", QStringLiteral("Ph©n tÝch NPL sö dông trong thanh lý"), "BC_PhanTich");
    second(0, "cmdBCTT79_18_v2_2", "BC 18 + 19",
           QStringLiteral("B¸o c¸o nguyªn liÖu, ") + vatTu
               + QStringLiteral("nhËp - xuÊt - tån vµ thuÕ ®\u00adîc hoµn /kh«ng thu"),
           "InBCTT79_18_19_E1_2");
    r.last().box = DossierReportBox::Argument;
    r.last().boxName = QStringLiteral("chkMerge1819");
    r.last().boxCaption = QStringLiteral("Merge ");
    r.last().lowerFrame = true;
    second(1, "cmdBCTT79_18_DT", "BC18", nxt, "InBCTT79_18_E1_DT_SHOW");
    second(1, "cmdBCTT79_19_DT", "BC19", tax, "InBCTT79_19_E_DT_SHOW");
    second(1, "cmdBCTT79_20_DT", "BC", leftNpl, "InBCNPLTON_TL_E_DT");
    second(1, "cmdBCTT79_21_DT", "BC", QStringLiteral("B¸o c¸o tæng hîp c¸c tê khai nhËp thanh lý"),
           "InBCTHTKNHAP_TL_E_DT_DAU");
    second(1, "cmdBCTT79_22_DT", "BC", QStringLiteral("B¸o c¸o tæng hîp c¸c tê khai xuÊt thanh lý"),
           "InBCTHTKXUAT_TL_E_DT");
    second(1, "cmdBCTT79_THDM_DT", "BC", QStringLiteral("B¸o c¸o tæng hîp ®Þnh møc s¶n phÈm"),
           "InBCTHDINHMUC_SP_E_DT");
    second(1, "CmdBC_THU_HKT", "BC", QStringLiteral("B¸o c¸o tæng hîp thuÕ ®\u00adîc hoµn / kh«ng thu"),
           "InBC_THU_HKT");
    r.append({.tabSet = 2,
              .tab = 1,
              .control = QStringLiteral("CmdBC_THU_HKT2"),
              .caption = QStringLiteral("BC"),
              .label = QStringLiteral("B¸o c¸o më réng"),
              .writer = QStringLiteral("frmBaoCaoTLMR"),
              .window = true});
    second(2, "cmdBCE_CX01", "01/HSTK-CX",
           QStringLiteral("B¶ng tæng hîp c¸c tê khai H¶i quan nhËp khÈu nguyªn liÖu"), "InBCE_CX_01");
    second(2, "cmdBCE_CX02", "02/HSTK-CX",
           QStringLiteral("B¶ng tæng hîp c¸c tê khai H¶i quan xuÊt khÈu s¶n phÈm"), "InBCE_CX_02");
    second(2, "cmdBCE_CX03", "04/HSTK-CX", QStringLiteral("B¸o c¸o xuÊt nhËp tån nguyªn liÖu nhËp khÈu"),
           "InBCE_CX_04_SHOW");
    second(3, "cmdBCMR01", "1", QStringLiteral("BCMR01: BC Nguyªn phô liÖu ©m sau thanh lý"), "InBCNPLAM_B");
    second(3, "cmdBCMRMAY01", "2", QStringLiteral("B¸o c¸o tæng hîp NPL thanh lý (b¸o c¸o m¸y 05)"),
           "BCMAY_05");
    second(3, "cmdBCMR07", "7", QStringLiteral("BCMR07:BC chi tiÕt thuÕ kh«ng thu, ®\u00adîc hoµn theo USD"),
           "InBCMR7_V2");
    second(3, "cmdBCMR11", "11",
           QStringLiteral("BCMR11: BC Chi tiÕt l\u00adîng NPL sö dông thanh lý (Theo tê khai)"),
           "InBCMR10_V2");
    second(3, "cmdBC92904_v2", "04",
           QStringLiteral("BC04 (929): BC NhËp - XuÊt -Tån nguyªn vËt liÖu nhËp khÈu"), "InBC929_04B_V2");
    second(4, "cmdBCTT194_16", "BC16", nxt, "InBCTT194_16_E1_SHOW");
    second(4, "cmdBCTT194_17", "BC17", tax, "InBCTT194_17_E_SHOW");
    second(4, "cmdBC194CX10", "BC10", nxt + QStringLiteral(" (CX)"), "InBCTT194_10_ECX");
}

QList<DossierReport> buildReports()
{
    QList<DossierReport> r;
    // First engine, fixed reports: the controller's BCTL with the report file.
    const char *const fixed[][2] = {
        {"01", "BC01: BC chi tiÕt l\u00adîng NPL dïng ®Ó SX hµng XK"},
        {"02", "BC02: BC chi tiÕt l\u00adîng NPL huû, biÕu tÆng"},
        {"03", "BC03: BC chi tiÕt l\u00adîng NPL t¸i xuÊt"},
        {"04", "BC04: BC chi tiÕt l\u00adîng NPL nép thuÕ vµo ng©n s¸ch"},
        {"05", "BC05: BC tæng hîp NPL thanh lý"},
        {"06", "BC06: BC chi tiÕt tÝnh thuÕ  NPL dïng ®Ó SX hµng XK"},
        {"07", "BC07: BC chi tiÕt tÝnh ph¹t chËm nép NPL dïng ®Ó SX hµng XK"},
        {"08", "BK08: BC chi tiÕt tÝnh thuÕ  NPL huû, biÕu tÆng"},
        {"09", "BK09: BC chi tiÕt tÝnh ph¹t chËm nép  NPL huû, biÕu tÆng"},
        {"10", "BC10: BC chi tiÕt tÝnh thuÕ  NPL t¸i xuÊt trong h¹n 1 n¨m"},
        {"11", "BC11: BC chi tiÕt tÝnh thuÕ  NPL t¸i xuÊt ngoµi h¹n 1 n¨m"},
        {"12", "BC12: BC chi tiÕt tÝnh ph¹t chËm nép  NPL t¸i xuÊt"},
        {"13", "BC13: BC chi tiÕt tÝnh thuÕ  NPL nép thuÕ vµo ng©n s¸ch"},
        {"14", "BC14: BC chi tiÕt tÝnh ph¹t chËm nép  NPL nép thuÕ vµo ng©n s¸ch"},
        {"15", "BC15: BC tæng hîp thuÕ thanh lý"},
    };
    for (const auto &row : fixed) {
        const QString number = QString::fromLatin1(row[0]);
        r.append({.tabSet = 1,
                  .tab = 0,
                  .control = QStringLiteral("cmdBC") + number,
                  .caption = number,
                  .label = QString::fromUtf8(row[1]),
                  .writer = QStringLiteral("BCTL"),
                  .options = {.reportFile = QStringLiteral("BC") + number + QStringLiteral(".RPT")},
                  .followsRun = true});
    }
    r.append({.tabSet = 1,
              .tab = 0,
              .control = QStringLiteral("cmdBK16"),
              .caption = QStringLiteral("16"),
              .label = QStringLiteral("BC16: C¸c b¸o c¸o thanh lý më réng"),
              .writer = QStringLiteral("InBC16"),
              .controller = true,
              .followsRun = true});

    const auto first = [&r](int tab, const char *control, const char *caption, const QString &label,
                            const char *writer, const QString &wait, const QString &done) {
        r.append({.tabSet = 1,
                  .tab = tab,
                  .control = QString::fromLatin1(control),
                  .caption = QString::fromUtf8(caption),
                  .label = label,
                  .writer = QString::fromLatin1(writer),
                  .wait = wait,
                  .done = done});
    };
    const QString vatTu = QStringLiteral("vËt t\u00ad ");
    const QString nxt = QStringLiteral("B¸o c¸o nguyªn liÖu, ") + vatTu + QStringLiteral("nhËp - xuÊt - tån");
    const QString tax
        = QStringLiteral("B¸o c¸o tÝnh thuÕ trªn nguyªn liÖu, ") + vatTu + QStringLiteral("nhËp khÈu");
    // Decision 929
    first(1, "cmdBC92901", "01",
          QStringLiteral("BC01: B¶ng kª c¸c tê khai nhËp khÈu nguyªn vËt liÖu ®\u00ada vµo thanh lý"),
          "InBC929_01", kWait12, doneText("01"));
    r.last().followsRun = true;
    first(1, "cmdBC92902", "02",
          QStringLiteral("BC02: B¶ng kª c¸c tê khai xuÊt khÈu s¶n phÈm ®\u00ada vµo thanh lý"), "InBC929_02",
          kWait12, doneText("02"));
    r.last().followsRun = true;
    first(1, "cmdBC92903", "03", QStringLiteral("BC03: BC nguyªn vËt liÖu dïng ®Ó s¶n xuÊt hµng xuÊt khÈu"),
          "InBC929_03B1", kWait515, doneText("03"));
    r.last().followsRun = true;
    first(1, "cmdBC92903B", "03", QStringLiteral("Cã tæng theo NPL"), "InBC929_03B1", kWait515,
          doneText("03"));
    r.last().box = DossierReportBox::Quantity;
    r.last().boxName = QStringLiteral("chkSLSPX");
    r.last().boxCaption = QStringLiteral("Theo sè l\u00adîng SP");
    first(1, "cmdBC92904", "04", QStringLiteral("BC04: BC NhËp - XuÊt -Tån nguyªn vËt liÖu nhËp khÈu"),
          "InBC929_04", kWait515, doneText("04"));
    r.last().followsRun = true;
    first(1, "cmdBC92904B", "04", QStringLiteral("Cã tæng theo NPL"), "InBC929_04B", kWait515,
          doneText("04"));
    first(1, "cmdBC92905", "05",
          QStringLiteral("BC05: BC TÝnh thuÕ trªn nguyªn vËt liÖu nhËp khÈu (Theo nguyªn tÖ)"), "InBC929_05",
          kWait515, doneText("05"));
    r.last().followsRun = true;
    first(1, "cmdBC92905B", "05", QStringLiteral("Cã tæng theo TK"), "InBC929_05B", kWait515, doneText("05"));
    r.last().box = DossierReportBox::Writer;
    r.last().boxName = QStringLiteral("chkBC92905TheoMauDN");
    r.last().boxCaption = QStringLiteral("Theo mÉu cña DN");
    r.last().boxWriter = QStringLiteral("InBC929_05B_CT");
    first(1, "cmdBC92905A", "05'",
          QStringLiteral("BC05': BC TÝnh thuÕ trªn nguyªn vËt liÖu nhËp khÈu (Theo USD)"), "InBC929_05A",
          kWait515, doneText("05 (USD)"));
    r.last().followsRun = true;
    first(1, "cmdBC92906", "06",
          QStringLiteral("BK06: B¶ng ®¨ng ký danh môc NPL nhËp khÈu ®Ó trùc tiÕp s¶n xuÊt hµng xuÊt khÈu"),
          "InBC929_06", kWait23, doneText("06"));
    r.last().followsRun = true;
    first(1, "cmdBC92907", "07", QStringLiteral("BK07: B¶ng ®¨ng ký danh môc s¶n phÈm xuÊt khÈu"),
          "InBC929_07", kWait23, doneText("07"));
    r.last().followsRun = true;
    first(1, "cmdBC92909", "09",
          QStringLiteral("BK09: B¶ng tæng hîp chøng tõ thanh to¸n hµng s¶n xuÊt xuÊt khÈu"), "InBC929_09",
          kWait23, doneText("09"));
    r.last().followsRun = true;
    // Circular 59
    const QString paged = QStringLiteral(" (cã ph©n trang dïng cho sè l\u00adîng tê khai lín)");
    first(2, "cmdBC59_04", "BC04", nxt, "InBCTT59_04", kWait515, doneText("04"));
    first(2, "cmdBC59_05", "BC05", tax, "InBCTT59_05", kWait515, doneText("05"));
    first(2, "cmdBC59_05A", "BC05'", tax + QStringLiteral(" (Theo mÉu DN)"), "InBCTT59_05A", kWait515,
          doneText("05"));
    first(2, "cmdBC59_04_PhanTrang", "BC04", nxt + paged, "InBCTT59_04_PhanTrang", kWait515, doneText("04"));
    first(2, "cmdBC59_05_PhanTrang", "BC05", tax + paged, "InBCTT59_05_PhanTrang", kWait515, doneText("05"));
    first(2, "cmdBC59_05A_PhanTrang", "BC05'", tax + QStringLiteral(" (Theo mÉu DN)") + paged,
          "InBCTT59_05A_PhanTrang", kWait515, doneText("05A"));
    // Export processing
    first(3, "cmdBC01CX", "01/HSTK-CX",
          QStringLiteral("B¶ng tæng hîp c¸c tê khai H¶i quan nhËp khÈu nguyªn liÖu"), "InBC_CX_01", kWait515,
          doneText("01"));
    first(3, "cmdBC02CX", "02/HSTK-CX",
          QStringLiteral("B¶ng tæng hîp c¸c tê khai H¶i quan xuÊt khÈu s¶n phÈm"), "InBC_CX_02", kWait515,
          doneText("02"));
    first(3, "cmdBC04CX", "04/HSTK-CX", QStringLiteral("B¸o c¸o xuÊt nhËp tån nguyªn liÖu nhËp khÈu"),
          "InBC_CX_04_V2_SHOW", kWait515, doneText("04"));
    // Circular 194
    first(4, "cmdBCTT79_18", "BC16", nxt, "ThanhLyBCTT79_V2.InBCTT79_18_E1_SHOW", kWait515, doneText("18"));
    first(4, "cmdBCTT79_19", "BC17", tax, "InBCTT79_19_V2_SHOW", kWait515, doneText("18"));
    first(4, "cmdBC19A", "BC17", tax + QStringLiteral(" (Kh«ng tÝnh VAT)"), "InBCTT79_19A_V2_SHOW", kWait515,
          doneText("18"));
    const QString left = QStringLiteral("B¸o c¸o nguyªn liÖu, ") + vatTu + QStringLiteral("tån sau thanh lý");
    first(4, "cmdBCNPLTON_TL", "BC", left, "InBCNPLTON_TL2", kWait515, doneText("NPL tån"));
    first(4, "cmdBCNPLTON_TL_PhanTrang", "BC", left + QStringLiteral(" (Ph©n trang)"),
          "InBCNPLTON_TL2_PhanTrang", kWait515, doneText("NPL tån"));
    first(4, "cmdBCTT79_TP_v1", "BC", QStringLiteral("Ph©n tÝch NPL sö dông trong thanh lý"), "BC_PhanTich",
          {}, {});

    appendSecondEngineReports(r, nxt, tax, vatTu);
    return r;
}

// Commands other than the report buttons that reach outside the controller.
const QList<DossierCommandTarget> &commandHooks()
{
    using Kind = DossierCommandTarget::Kind;
    static const QList<DossierCommandTarget> t = {
        {QStringLiteral("cmDDangKySHS"), Kind::Hook, QStringLiteral("DangKySo_HS_TL|KDT_DangKy_SO_HS")},
        {QStringLiteral("cmDHuySHS"), Kind::Hook, QStringLiteral("HuySo_HS_TL|KDT_HuyKB_SO_HS")},
        {QStringLiteral("cmdKhaiBao"), Kind::Hook, QStringLiteral("DangKy|KDT_DangKy")},
        {QStringLiteral("cmdHuyKB"), Kind::Hook, QStringLiteral("Huy|KDT_HuyKB")},
        {QStringLiteral("cmdXNKB"), Kind::Hook, QStringLiteral("|KDT_XNKB_LPH")},
        {QStringLiteral("cmdInPTN"), Kind::Hook, QStringLiteral("InPTN")},
        {QStringLiteral("cmdKiemTraDM"), Kind::Window, QStringLiteral("frmKiemTraDMSP")},
        {QStringLiteral("cmdThanhLyV2"), Kind::Window, QStringLiteral("frmThanhlyMoi")},
    };
    return t;
}

QList<DossierCommandTarget> buildTargets()
{
    using Kind = DossierCommandTarget::Kind;
    QList<DossierCommandTarget> t = commandHooks();
    for (const DossierReport &report : DossierCommands::reports()) {
        t.append({report.control,
                  report.controller ? Kind::Controller
                  : report.window   ? Kind::Window
                                    : Kind::Hook,
                  report.writer});
    }
    return t;
}

// The model of exchange with customs is chosen anew at every click.
bool directModel()
{
    return Global::state().gsKDTMode == QLatin1String("Mode1");
}

QString modeTarget(const QString &target)
{
    if (!target.contains(QLatin1Char('|'))) {
        return target;
    }
    return target.section(QLatin1Char('|'), directModel() ? 0 : 1, directModel() ? 0 : 1);
}

QString now()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

void DossierHooks::set(const QString &name, Hook hook)
{
    memberHooks().remove(name);
    if (hook) {
        hooks().insert(name, std::move(hook));
    } else {
        hooks().remove(name);
    }
}

bool DossierHooks::has(const QString &name)
{
    return hooks().contains(name) || memberHooks().contains(name);
}

void DossierHooks::setMember(const QString &name, MemberHook hook)
{
    hooks().remove(name);
    if (hook) {
        memberHooks().insert(name, std::move(hook));
    } else {
        memberHooks().remove(name);
    }
}

DossierHooks::MemberHook DossierHooks::getMember(const QString &name)
{
    return memberHooks().value(name);
}

DossierHooks::Hook DossierHooks::get(const QString &name)
{
    return hooks().value(name);
}

const QList<DossierReport> &DossierCommands::reports()
{
    static const QList<DossierReport> all = buildReports();
    return all;
}

DossierKey DossierCommands::currentDossier(qint32 lanTL, qint32 id)
{
    const GlobalState &g = Global::state();
    return {.id = id,
            .enterprise = g.Key_MADNCurr.trimmed(),
            .office = g.MaHQ.trimmed(),
            .number = lanTL,
            .enterpriseName = g.Key_TenDNCurr,
            .enterpriseAddress = g.DiaChiDNGCCurr,
            .officeName = g.TenHQ};
}

const QStringList &DossierCommands::firstEngineTabs()
{
    static const QStringList tabs
        = {QStringLiteral("Bao c¸o theo thanh lý m¸y"), QStringLiteral("B¸o c¸o thanh lý theo Q§ 929 "),
           QStringLiteral("B¸o c¸o theo th«ng t\u00ad 59"), QStringLiteral("BC chÕ xuÊt "),
           QStringLiteral("B¸o c¸o theo TT194")};
    return tabs;
}

const QStringList &DossierCommands::secondEngineTabs()
{
    static const QStringList tabs
        = {QStringLiteral("B¸o c¸o theo TT79"), QStringLiteral("B¸o c¸o theo mÉu cña DN"),
           QStringLiteral("B¸o c¸o chÕ xuÊt"), QStringLiteral("B¸o c¸o më réng"),
           QStringLiteral("B¸o c¸o theo TT194")};
    return tabs;
}

QString DossierCommands::noticeLabel(int tab)
{
    switch (tab) {
    case 1:
        return QStringLiteral("LabThongBao");
    case 2:
        return QStringLiteral("LabThongBaoTT59");
    case 3:
        return QStringLiteral("LabThongBaoCX");
    case 4:
        return QStringLiteral("LabThongBaoTT79");
    default:
        return {};
    }
}

const QList<DossierCommandTarget> &frmThanhly::commandTargets()
{
    static const QList<DossierCommandTarget> all = buildTargets();
    return all;
}

bool frmThanhly::targetPresent(const QString &control)
{
    for (const DossierCommandTarget &t : commandTargets()) {
        if (t.control != control) {
            continue;
        }
        const QString target = modeTarget(t.target);
        switch (t.kind) {
        case DossierCommandTarget::Kind::Controller:
            return true;
        case DossierCommandTarget::Kind::Window:
            return WindowCatalog::contains(target);
        case DossierCommandTarget::Kind::Hook:
            // The direct model's reply button does nothing, so it needs nothing.
            return target.isEmpty() || DossierHooks::has(target);
        }
    }
    return true;
}

void frmThanhly::disableMissingTargets()
{
    for (const DossierCommandTarget &t : commandTargets()) {
        if (QWidget *w = control(t.control); w && !targetPresent(t.control)) {
            w->setEnabled(false);
        }
    }
}

void frmThanhly::callHook(const QString &hook, const QString &control)
{
    Q_UNUSED(control);
    if (hook.isEmpty()) {
        return;
    }
    if (const DossierHooks::MemberHook member = DossierHooks::getMember(hook)) {
        member(objForm.get());
    } else if (const DossierHooks::Hook h = DossierHooks::get(hook)) {
        h(objForm->dossier(), {});
    }
}

void frmThanhly::runReport(const QString &controlName)
{
    const QList<DossierReport> &reports = DossierCommands::reports();
    for (qsizetype i = 0; i < reports.size(); ++i) {
        const DossierReport &report = reports.at(i);
        if (report.control != controlName) {
            continue;
        }
        if (report.controller) {
            objForm->InBC16();
            return;
        }
        if (report.window) {
            // The command is enabled only while its window is in the catalogue.
            auto *w = qobject_cast<FormBase *>(WindowCatalog::create(report.writer));
            if (PARV_CHECK(w)) {
                w->setProperty("Key_LAN_TL", objForm->LAN_TL);
                w->showModal();
            }
            return;
        }
        // Every report gets the quantity box's state; BC 18 + 19 its Merge box instead.
        const QCheckBox *own = m_reportBoxes.value(i);
        const QCheckBox *box = report.box == DossierReportBox::Argument ? own : m_chkSLSPX;
        if (!PARV_CHECK(report.box == DossierReportBox::None || own)) {
            return;
        }
        if (!PARV_CHECK(box)) {
            return;
        }
        QString writer = report.writer;
        if (report.box == DossierReportBox::Writer && own->isChecked()) {
            writer = report.boxWriter;
        }
        const DossierHooks::Hook hook = DossierHooks::get(writer);
        if (!hook) {
            return;
        }
        QLabel *notice = report.tabSet == 1 ? noticeLabel(report.tab) : nullptr;
        if (notice && !report.wait.isEmpty()) {
            VnText::setText(notice, report.wait);
        }
        DossierReportOptions options = report.options;
        (report.box == DossierReportBox::Argument ? options.merge : options.bySoldQuantity)
            = box->isChecked();
        const bool done = hook(objForm->dossier(), options);
        // "Done" only for a report that was made.
        if (notice && !report.done.isEmpty()) {
            VnText::setText(notice, done ? report.done : QStringLiteral("Th«ng b¸o:"));
        }
        return;
    }
}

void frmThanhly::openSchedule(int number)
{
    clsThanhLyForm &c = objForm.get();
    const qint32 key = c.Key_LanThanhLyID;
    // The number field is filled from the stored dossier; what is no number opens nothing.
    bool ok = false;
    const qint32 lanTL = m_txtLAN_TL->text().trimmed().toInt(&ok);
    if (!ok || key <= 0) {
        return;
    }
    const qint16 state = c.Key_TrangThaiTL;
    switch (number) {
    case 1:
        frmBK01::open(key, lanTL, state);
        break;
    case 2:
        frmBK02::open(key, lanTL, state);
        break;
    case 3:
        frmBK03::open(key, lanTL, state);
        break;
    case 4:
        frmBK04::open(key, lanTL, state);
        break;
    case 5:
        frmBK05::open(key, lanTL, state);
        break;
    case 6:
        frmBK06::open(key, lanTL, state);
        break;
    case 7:
        frmBK07::open(key, lanTL, state);
        break;
    case 8:
        frmBK08::open(key, lanTL, state);
        break;
    case 9:
        frmBK09::open(key, lanTL, state);
        break;
    default:
        break;
    }
}

void frmThanhly::runV2()
{
    m_txtThongTin2->setPlainText(VnText::toScreen(QStringLiteral("B¾t ®Çu ch¹y thanh lý:") + now()));
    objForm->ChayThanhLyV2();
    m_txtThongTin2->setPlainText(m_txtThongTin2->toPlainText() + QStringLiteral("\r\n")
                                 + VnText::toScreen(QStringLiteral("KÕt thóc ch¹y thanh lý:") + now()));
}

void frmThanhly::deleteRunV2()
{
    const int answer
        = Dialogs::messageBox(QStringLiteral("B¹n cã ch¾c ch¾n muèn xo¸ kÕt qu¶ ch¹y thanh lý kh«ng?")
                                  + QChar(13) + QStringLiteral("Chän [Yes] §Ó thùc hiÖn") + QChar(13)
                                  + QStringLiteral("Chän [No] Kh«ng thùc hiÖn."),
                              MsgStyle::YesNo | MsgStyle::Exclamation, StandardMessages::noticeTitle());
    if (answer == MsgResult::No) {
        return;
    }
    SetMouseWait();
    objForm->XoaChayThanhLyV2();
    m_txtThongTin2->setPlainText(
        VnText::toScreen(QStringLiteral("§· xo¸ xong kÕt qu¶ ch¹y thanh lý:") + now()));
    SetMouseDefault();
}

void frmThanhly::openRunWindowV2()
{
    clsThanhLyForm &c = objForm.get();
    if (c.Key_LanThanhLyID <= 0) {
        return;
    }
    auto *w = Forms::instance<frmThanhlyMoi>();
    w->Key_DLanThanhLyID = c.Key_LanThanhLyID;
    w->Key_LAN_TL = c.LAN_TL;
    w->showModal();
    // A run or deletion made in that window is this window's own change: the window takes the
    // state it left, so only another workstation's change is told as one.
    const qint32 stored = GetTrangThaiTL(c.Key_LanThanhLyID);
    if (stored >= 0) {
        c.setLoadedState(stored);
        c.applyState();
    }
}

void frmThanhly::checkMaterials()
{
    if (objForm->KiemNPLTL()) {
        StandardMessages::notice(
            QStringLiteral("Kh«ng cã NPL nµo n»m trong s¶n phÈm xuÊt mµ kh«ng n»m trong tê khai nhËp"));
    }
}

void frmThanhly::runCommand(const QString &name)
{
    clsThanhLyForm &c = objForm.get();
    if (!targetPresent(name)) {
        return;
    }
    if (name.startsWith(QLatin1String("cmd0")) && name.size() == 5) {
        openSchedule(name.right(1).toInt());
        return;
    }
    for (const DossierCommandTarget &t : commandHooks()) {
        if (t.control == name && t.kind == DossierCommandTarget::Kind::Hook) {
            callHook(modeTarget(t.target), name);
            return;
        }
    }
    const QHash<QString, std::function<void()>> actions = {
        {QStringLiteral("cmdGhiThongTinHoSoTL"), [&c] { c.SaveLanThanhLy(); }},
        {QStringLiteral("cmdChayThanhLy"), [&c] { c.ChayThanhLy(); }},
        {QStringLiteral("cmdXoaKQCHayTL"), [&c] { c.XoaChayThanhLy(); }},
        {QStringLiteral("cmdSuaLanTL"), [&c] { c.SuaLanTL(); }},
        {QStringLiteral("cmdChayLaiLanTL"), [&c] { c.ChaySuaLanTL(); }},
        {QStringLiteral("lblKiemTraNPLTL"), [this] { checkMaterials(); }},
        {QStringLiteral("lblKiemTraNPLTLV2"), [this] { checkMaterials(); }},
        {QStringLiteral("cmdChayThanhLyV2"), [this] { runV2(); }},
        {QStringLiteral("cmdXoaKQCHayTLV2"), [this] { deleteRunV2(); }},
        {QStringLiteral("cmdSuaLanTLV2"), [&c] { c.SuaLanTLV2(); }},
        {QStringLiteral("cmdChayLaiLanTLV2"), [&c] { c.ChaySuaLanTLV2(); }},
        {QStringLiteral("cmDDongHSTL"), [&c] { c.DongThanhLy(); }},
        {QStringLiteral("cmDDongHSTLSua"), [&c] { c.SuaTTDongThanhLy(); }},
        {QStringLiteral("cmdTKSoTienNho"), [&c] { c.ToKhaiTonNho(); }},
        {QStringLiteral("cmdKiemTraDM"),
         [] {
             auto *w = qobject_cast<FormBase *>(WindowCatalog::create(QStringLiteral("frmKiemTraDMSP")));
             if (PARV_CHECK(w)) {
                 w->showModal();
             }
         }},
        {QStringLiteral("cmdThanhLyV2"), [this] { openRunWindowV2(); }},
        {QStringLiteral("cmdXoa"),
         [this, &c] {
             if (c.XoaThanhLy()) {
                 startNew();
             }
         }},
        {QStringLiteral("cmDDong"), [this] { close(); }},
    };
    if (const auto action = actions.value(name)) {
        action();
        return;
    }
    runReport(name);
}
