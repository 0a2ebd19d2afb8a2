#include "WiringCensus.h"

#include "cataloguelists/CatalogueListKind.h"
#include "catalogues/CatalogueListPicker.h"
#include "catalogues/GoodsHooks.h"
#include "catalogues/NormHooks.h"
#include "common/core/CommonHooks.h"
#include "declarations/forms/DeclarationOpeners.h"
#include "declarations/forms/ExportDeclarationLinks.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/management/ClsQuanLyToKhaiForm.h"
#include "declarations/management/QuanLyToKhaiCatalogueLinks.h"
#include "declarations/stages/clsChonToKhaiForm.h"
#include "exchange/OfficeVersionCheck.h"
#include "exchange/Transport.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/settings/ErrorLog.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "reports/Install.h"
#include "reports/decision929/frmBaoCaoTL_929.h"
#include "reports/extended/frmBaoCaoTLMR.h"
#include "reports/extended/frmThanhLyBCMoRong.h"
#include "settlement/dossier/DossierCommands.h"
#include "settlement/dossier/clsQTThanhLyForm.h"
#include "settlement/dossier/frmThanhly.h"
#include "settlement/pickers/ScheduleLinks.h"
#include "shell/MainMenu.h"
#include "shell/ShellHooks.h"

#include <algorithm>

namespace WiringCensus {

namespace {

using Points = QList<Point>;

void add(Points &points, const char *waiting, const QString &name, const QString &target, bool set)
{
    points.append({QString::fromLatin1(waiting), name, target, set});
}

void add(Points &points, const char *waiting, const char *name, const char *target, bool set)
{
    add(points, waiting, QString::fromLatin1(name), QString::fromLatin1(target), set);
}

// Menu entries that open a window or run a command, and the toolbar's own commands.
void menu(Points &points)
{
    for (const MainMenu::Entry &e : MainMenu::entries()) {
        if (e.kind == MainMenu::Kind::Open) {
            add(points, "MainMenu", e.name, e.target,
                MenuCommands::has(e.name) || WindowCatalog::contains(e.target));
        } else if (e.kind == MainMenu::Kind::Hook) {
            add(points, "MainMenu", e.name, e.target, MenuCommands::has(e.target));
        }
    }
    // The other buttons run menu entries.
    add(points, "Toolbar", "tbrToKhaiNhapMoi", "frmToKhaiNhap",
        MenuCommands::has(QStringLiteral("tbrToKhaiNhapMoi")));
    add(points, "Toolbar", "tbrToKhaiXuatMoi", "frmToKhaiXuat",
        MenuCommands::has(QStringLiteral("tbrToKhaiXuatMoi")));
}

// The buttons and keys of the declaration windows that lead to other libraries.
void declarationWindows(Points &points)
{
    struct Window
    {
        const char *name;
        const char *controller;
        DeclarationLinks *links;
    };
    const Window windows[] = {{"frmToKhaiNhap", "clsToKhaiNhapForm", &ImportDeclarationLinks::table()},
                              {"frmToKhaiXuat", "clsToKhaiXuatForm", &ExportDeclarationLinks::table()}};
    for (const Window &w : windows) {
        // A link that names no window is a member of the window's controller.
        const auto target = [&w](const QString &link) {
            return link.startsWith(QLatin1String("frm")) || link.startsWith(QLatin1String("cls"))
                       ? link
                       : QString::fromLatin1(w.controller) + QStringLiteral("::") + link;
        };
        for (const QString &control : w.links->linkedControls()) {
            const QString link = w.links->linkOf(control);
            add(points, w.name, control, target(link), w.links->has(link));
        }
        // Keys of both windows: another system's declaration (F12), a declaration workbook (F2).
        const QString other = QStringLiteral("frmNhapToKhaiTuHeThongKhac");
        add(points, w.name, QStringLiteral("F12"), other, w.links->has(other));
        const QString workbook = QStringLiteral("ImportToKhai");
        add(points, w.name, QStringLiteral("F2"), target(workbook), w.links->has(workbook));
    }
    // F6 in the goods grid: goods lines from a workbook.
    add(points, "frmToKhaiNhap", "F6", "frmNPLTKFromEXcel",
        ImportDeclarationLinks::has(QStringLiteral("frmNPLTKFromEXcel")));
    add(points, "frmToKhaiXuat", "F6 (products)", "frmSPTKFromEXcel",
        ExportDeclarationLinks::has(QStringLiteral("frmSPTKFromEXcel")));
    add(points, "frmToKhaiXuat", "F6 (raw materials)", "frmNPLTKFromEXcel",
        ExportDeclarationLinks::has(QStringLiteral("frmNPLTKFromEXcel")));
    for (const QChar direction : {QChar(u'N'), QChar(u'X')}) {
        const QString window
            = direction == u'N' ? QStringLiteral("frmToKhaiNhap") : QStringLiteral("frmToKhaiXuat");
        add(points, "DeclarationOpeners", QStringLiteral("open ") + direction, window,
            DeclarationOpeners::has(direction));
        add(points, "DeclarationOpeners", QStringLiteral("openImported ") + direction, window,
            DeclarationOpeners::hasImported(direction));
    }
    add(points, "DeclarationOpeners", "storedChanged", "frmFindTK2002",
        DeclarationOpeners::hasStoredChanged());
    add(points, "frmChonToKhai", "K", "frmKiemHoa", clsChonToKhaiForm::hasOpener(QStringLiteral("K")));
    add(points, "frmChonToKhai", "S", "frmTinhThue", clsChonToKhaiForm::hasOpener(QStringLiteral("S")));
    add(points, "frmChonToKhai", "C", "frmQuaTrinhDC", clsChonToKhaiForm::hasOpener(QStringLiteral("C")));

    const ClsQuanLyToKhaiForm::Passes &p = ClsQuanLyToKhaiForm::passes();
    add(points, "frmQuanLyToKhai", "cmdKhaiBaoDanhSachToKhai", "KDT_KhaiBaoDSToKhaiProgess",
        bool(p.declareList));
    add(points, "frmQuanLyToKhai", "cmdLayPhanHoi (queue)", "KDT_LayPhanHoiDSToKhaiProgess",
        bool(p.queuePollList));
    add(points, "frmQuanLyToKhai", "cmdLayPhanHoi (direct)", "LayPhanHoiDSToKhaiProgess",
        bool(p.directPollList));
    add(points, "frmQuanLyToKhai", "cmdLayPhanHoiToKhai (queue)", "KDT_LayPhanHoiToKhai",
        bool(p.queuePollOne));
    add(points, "frmQuanLyToKhai", "cmdLayPhanHoiToKhai (direct)", "LayPhanHoiToKhai", bool(p.directPollOne));
    add(points, "frmQuanLyToKhai", "chkAuto", "chkAutoClicked", bool(p.automatic));
    add(points, "frmQuanLyToKhai", "cmdThietLapTuDong", "frmThietLapTuDong", bool(p.automaticSettings));
    // The catalogue-list panel.
    add(points, "frmQuanLyToKhai", "cmdLayPhanHoi_NSD", "KDT_LayPhanHoi_NSD", bool(p.listPoll));
    add(points, "frmQuanLyToKhai", "chkAutoNSD", "KDT_TuDongLayPhanHoiDM", bool(p.listAutomatic));
    add(points, "frmQuanLyToKhai", "cmdThietLapTuDongNSD", "frmThietLapTuDong", bool(p.automaticSettings));
    add(points, "frmQuanLyToKhai", "cmdChuyenTrangThai_NSD", "frmSuaDoiTrangThaiBK",
        WindowCatalog::contains(QStringLiteral("frmSuaDoiTrangThaiBK")));
    const bool opens = bool(QuanLyToKhaiCatalogueLinks::instance().openList);
    add(points, "frmQuanLyToKhai", "cmdChiTiet_NSD (NPL)", "frmKhaiBaoNPL", opens);
    add(points, "frmQuanLyToKhai", "cmdChiTiet_NSD (SP)", "frmKhaiBaoSP", opens);
    add(points, "frmQuanLyToKhai", "cmdChiTiet_NSD (DM)", "frmKBDM", opens);
}

// The catalogue windows' buttons and keys that lead to later libraries.
void catalogueWindows(Points &points)
{
    for (const bool raw : {true, false}) {
        const GoodsHooks &h = GoodsHooks::of(raw);
        const char *window = raw ? "frmNPLNhapKhau" : "frmSPXuatKhau";
        add(points, window, "cmdKhaiBaoMoi", raw ? "frmKhaiBaoNPL" : "frmKhaiBaoSP",
            bool(h.openDeclarationList));
        add(points, window, "cmdXemChiTiet", raw ? "frmKhaiBaoNPL" : "frmKhaiBaoSP",
            bool(h.openDeclarationList));
        add(points, window, "cmdLanKhaiBaoTraCuu", raw ? "frmKhaiBaoNPL" : "frmKhaiBaoSP",
            bool(h.openDeclarationList));
        add(points, window, raw ? "cmdTheoDoiNhap" : "cmdTheoDoiXuat",
            raw ? "frmTheoDoiNPLNhap" : "frmTheoDoiSPXuat", bool(h.openHistory));
        add(points, window, "cmdIn", raw ? "InBC929_06" : "InBC929_07", bool(h.printApproved));
        add(points, window, "cmdImportExcel", raw ? "frmNPLFromEXcel" : "frmSPFromEXcel",
            bool(h.openWorkbookImport));
        add(points, window, "cmdLayPhanHoiChoDS", "frmQuanLyToKhai", bool(h.openDeclarationManagement));
        if (raw) {
            add(points, window, "cmdSuaNPL", "frmNPLSuaFromExcell", bool(h.openRewriteFromWorkbook));
        } else {
            add(points, window, "DMLanKhaiBaoSelected", "frmKBDM", bool(h.openNormList));
        }
    }
    const NormHooks &n = NormHooks::instance();
    add(points, "frmDinhMuc", "cmdIn", "InDM79", bool(n.printForm79));
    add(points, "frmDinhMuc", "InDM929", "InDM929", bool(n.printForm929));
    add(points, "frmDinhMuc", "cmdInDN", "InDMDN", bool(n.printEnterpriseLayout));
    add(points, "frmDinhMuc", "InDM", "InDM", bool(n.printReport));
    add(points, "frmDinhMuc", "F6", "frmImportDMFromExcel1", bool(n.importManyProducts));
    add(points, "frmDinhMuc", "F12", "frmImportDMFromExcellAll", bool(n.importIntoOpenNorm));
    add(points, "frmDinhMuc", "cmdQtKhaiBao", "frmQuaTrinhKBDM",
        WindowCatalog::contains(QStringLiteral("frmQuaTrinhKBDM")));

    const std::pair<CatalogueList, const char *> lists[] = {{CatalogueList::RawMaterials, "frmChonNPLKB"},
                                                            {CatalogueList::Products, "frmChonSPKB"},
                                                            {CatalogueList::Norms, "frmChonSP"}};
    for (const auto &[list, picker] : lists) {
        add(points, "CatalogueListLinks", QStringLiteral("picker"), QString::fromLatin1(picker),
            CatalogueListLinks::hasPicker(list));
        add(points, "CatalogueListLinks", QStringLiteral("owner"), CatalogueListKind::of(list).windowName,
            CatalogueListLinks::hasOwner(list));
    }
}

// The dossier window's buttons that reach outside its controller, and the schedules' pickers.
void settlementWindows(Points &points)
{
    for (const DossierCommandTarget &t : frmThanhly::commandTargets()) {
        if (t.kind == DossierCommandTarget::Kind::Window) {
            add(points, "frmThanhly", t.control, t.target, WindowCatalog::contains(t.target));
        } else if (t.kind == DossierCommandTarget::Kind::Hook) {
            // The exchange buttons name the direct model's member of the dossier's controller,
            // then the queue model's; the report buttons name their writers.
            const bool exchange = t.target.contains(QLatin1Char('|'));
            for (const QString &member : t.target.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
                add(points, "frmThanhly", t.control,
                    exchange ? QStringLiteral("clsThanhLyForm::") + member : member,
                    DossierHooks::has(member));
            }
        }
    }
    add(points, "frmQTThanhLy", "dossierOpener", "frmThanhly", bool(clsQTThanhLyForm::dossierOpener()));
    // The report chooser of the menu opens these two by name for the dossier typed.
    add(points, "frmChonBCTL", "cmdXemBC (BCMR)", "frmThanhLyBCMoRong",
        WindowCatalog::contains(QStringLiteral("frmThanhLyBCMoRong")));
    add(points, "frmChonBCTL", "cmdXemBC (BC929)", "frmBaoCaoTL_929",
        WindowCatalog::contains(QStringLiteral("frmBaoCaoTL_929")));
    for (const Bc929Button &b : frmBaoCaoTL_929::buttons()) {
        add(points, "frmBaoCaoTL_929", b.control, b.writer, DossierHooks::has(b.writer));
    }
    for (const TlmrButton &b : frmBaoCaoTLMR::buttons()) {
        add(points, "frmBaoCaoTLMR", b.control, b.writer, DossierHooks::has(b.writer));
    }
    for (const MoRongButton &b : frmThanhLyBCMoRong::buttons()) {
        add(points, "frmThanhLyBCMoRong", b.control, QStringLiteral("clsThanhLyBCMoRongForm::") + b.member,
            clsThanhLyBCMoRongForm::has(b.member));
    }
    // Form 05A hands a batch whose declarations lack a dollar rate to the rate window.
    add(points, "ThanhLyBC929", "InBC929_05A", "frmUpdateTyGiaUSD",
        WindowCatalog::contains(QStringLiteral("frmUpdateTyGiaUSD")));
    add(points, "frmBK01", "cmdChonTKTuDong", "frmBK01_Auto", AutoFillLinks::hasOpener(1));
    add(points, "frmBK02", "cmdChonTKTuDong", "frmBK02_Auto", AutoFillLinks::hasOpener(2));

    const std::pair<ScheduleList, const char *> pickers[] = {
        {ScheduleList::BK01Declarations, "frmChonToKhaiNTL"},
        {ScheduleList::BK02Declarations, "frmChonToKhaiXTL"},
        {ScheduleList::BK03Declarations, "frmChonToKhaiNChoBK03"},
        {ScheduleList::BK03Materials, "frmChonNPLChoBK03"},
        {ScheduleList::BK04Declarations, "frmChonToKhaiNChoBK04"},
        {ScheduleList::BK04Materials, "frmChonNPLChoBK04"},
        {ScheduleList::BK05Imports, "frmChonToKhaiNChoBK05"},
        {ScheduleList::BK05Exports, "frmChonToKhaiXChoBk05"},
        {ScheduleList::BK05Materials, "frmChonNPLChoBK05"},
        {ScheduleList::BK06Imports, "frmChonToKhaiNChoBK06"},
        {ScheduleList::BK06Exports, "frmChonToKhaiXChoBk06"},
        {ScheduleList::BK06Materials, "frmChonNPLChoBK06"},
        {ScheduleList::BK06Products, "frmChonSPChoBk06"},
        {ScheduleList::BK07Declarations, "frmChonToKhaiNChoBK07"},
        {ScheduleList::BK07Materials, "frmChonNPLChoBK07"},
        {ScheduleList::BK08Imports, "frmChonToKhaiNChoBK08"},
        {ScheduleList::BK08Exports, "frmChonToKhaiXChoBk08"},
        {ScheduleList::BK08Materials, "frmChonNPLChoBK08"},
        {ScheduleList::BK09Declarations, "frmChonToKhaiNChoBK09"},
        {ScheduleList::BK09Materials, "frmChonNPLChoBK09"},
    };
    for (const auto &[list, picker] : pickers) {
        add(points, "ScheduleLinks", QStringLiteral("picker"), QString::fromLatin1(picker),
            bool(ScheduleLinks::picker(list).open));
    }
}

// The reports' table of writers: every writer by the name of its hook.
void reports(Points &points)
{
    for (const ReportWriter &w : reportWriters()) {
        add(points, "reports", w.hook, w.hook, DossierHooks::has(w.hook));
    }
}

// Hooks through which lower libraries reach windows and members of higher ones.
void services(Points &points)
{
    // The main window binds the status panels while it exists, so that hook is not wiring.
    add(points, "common", "sendErrorReport", "frmSendError", bool(CommonHooks::sendErrorReport()));
    add(points, "common", "showBrowser", "frmBrowser", bool(CommonHooks::showBrowser()));
    add(points, "common", "sendComment", "frmSendComment", bool(CommonHooks::sendComment()));
    add(points, "common", "updateTeamView", "frmUpdateTeamview", bool(CommonHooks::updateTeamView()));
    add(points, "common", "verifyDownloadedTool", "frmUpdateTeamview",
        bool(CommonHooks::verifyDownloadedTool()));
    add(points, "common", "restoreEnvironment", "RestoreBackupFont", bool(CommonHooks::restoreEnvironment()));
    add(points, "common", "importCatalogue", "ImportDanhMuc", bool(CommonHooks::importCatalogue()));
    add(points, "ErrorLog", "messageBox", "messageBox", ErrorLog::hasMessageBox());
    add(points, "WorkbookApplication", "documentOpener", "openDocument",
        WorkbookApplication::hasDocumentOpener());

    add(points, "MDIFrmPLOV", "startupNotices", "runAtStart", bool(ShellHooks::startupNotices()));
    add(points, "MDIFrmPLOV", "checkHQV4OnStart", "CheckHQV4OnStart", bool(ShellHooks::checkHQV4OnStart()));
    add(points, "frmChonDVHQ", "chooseOfficeInCatalogue", "frmS_DonViHQ",
        bool(ShellHooks::chooseOfficeInCatalogue()));

    const TransportHooks &t = Transport::hooks();
    add(points, "Transport", "showAccountWindow", "frmVanAcount", bool(t.showAccountWindow));
    add(points, "Transport", "showConnectionSettings", "frmThietLapThongSoKB",
        bool(t.showConnectionSettings));
    add(points, "Transport", "officeStopsDeclaring", "stopsDeclaring", bool(t.officeStopsDeclaring));
    add(points, "Transport", "showWaitWindow", "frmVAN_KB_WAIT", bool(t.showWaitWindow));

    const OfficeVersionCheck::Hooks &o = OfficeVersionCheck::hooks();
    add(points, "OfficeVersionCheck", "isOnline", "IsInternetConnected", bool(o.isOnline));
    add(points, "OfficeVersionCheck", "showNotice", "frmThongBao196", bool(o.showNotice));
    add(points, "OfficeVersionCheck", "showUpgradeItem", "mnuUpdateOnlineTQDT4", bool(o.showUpgradeItem));
}

} // namespace

QList<Point> points()
{
    Points all;
    menu(all);
    declarationWindows(all);
    catalogueWindows(all);
    settlementWindows(all);
    reports(all);
    services(all);
    return all;
}

QString text(const QList<Point> &points)
{
    QList<Point> sorted = points;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Point &a, const Point &b) { return !a.set && b.set; });
    QString out;
    for (const Point &p : std::as_const(sorted)) {
        out += (p.set ? QStringLiteral("set      ") : QStringLiteral("waiting  ")) + p.waiting
               + QLatin1Char(' ') + p.name + QStringLiteral(" -> ") + p.target + QLatin1Char('\n');
    }
    return out;
}

} // namespace WiringCensus
