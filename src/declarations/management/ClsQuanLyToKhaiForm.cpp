#include "ClsQuanLyToKhaiForm.h"

#include "QuanLyToKhaiAuto.h"
#include "QuanLyToKhaiCatalogueLinks.h"
#include "QuanLyToKhaiExchange.h"
#include "QuanLyToKhaiPrint.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "declarations/forms/DeclarationOpeners.h"
#include "exchange/TransportPolling.h"
#include "frmQuanLyToKhai.h"
#include "frmThietLapTuDong.h"
#include "platform/core/Error.h"
#include "platform/core/SoftAssert.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StandardMessages.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStyle>
#include <QTreeWidget>
#include <tuple>

namespace {

const QString kRoot = QStringLiteral("node_ORIM");
constexpr int kStateColumn = 8;
constexpr int kCountryColumn = 11;
constexpr int kListStateColumn = 5;

QString cls()
{
    return QStringLiteral("clsQuanLyToKhaiForm");
}

bool directModel()
{
    return Global::state().gsKDTMode == QLatin1String("Mode1");
}

// The state part of a node key decides the list's state filter.
enum class NodeState { None, New, WaitingReply, Declared, Numbered, Inspected, Cancelled, Approved };

NodeState stateOf(const QString &key)
{
    // "_DaKhaiBao_ChuaPhanHoi" before "_DaKhaiBao": the first ends differently anyway.
    static const QList<std::pair<QString, NodeState>> endings{
        {QStringLiteral("_NhapMoi"), NodeState::New},
        {QStringLiteral("_DaKhaiBao_ChuaPhanHoi"), NodeState::WaitingReply},
        {QStringLiteral("_DaKhaiBao"), NodeState::Declared},
        {QStringLiteral("_PhanLuong"), NodeState::Numbered},
        {QStringLiteral("_ThongQuan"), NodeState::Inspected},
        {QStringLiteral("_Huy"), NodeState::Cancelled},
        {QStringLiteral("_DaDuyet"), NodeState::Approved},
    };
    for (const auto &[ending, state] : endings) {
        if (key.endsWith(ending)) {
            return state;
        }
    }
    return NodeState::None;
}

const QString kNotWaiting = QStringLiteral(" AND (%1KDT_WAITING IS NULL OR %1KDT_WAITING IN ('No', ''))");
const QString kWaiting = QStringLiteral(" AND %1KDT_WAITING = 'Yes'");

struct TreeNode
{
    QString key;
    QString parent;
    QString caption;
    QString image;
};

// The nodes in the order they are added (and shown).
const QList<TreeNode> &treeNodes()
{
    static const QList<TreeNode> nodes = [] {
        QList<TreeNode> list{{kRoot, QString(), QStringLiteral("ORIM"), QStringLiteral("Home")}};
        const QList<std::tuple<QString, QString, bool>> groups{
            {QStringLiteral("ToKhaiNhap"), QStringLiteral("Tê khai nhËp"), true},
            {QStringLiteral("ToKhaiXuat"), QStringLiteral("Tê khai xuÊt"), true},
            {QStringLiteral("NPL"), QStringLiteral("Khai b¸o nguyªn phô liÖu "), false},
            {QStringLiteral("SP"), QStringLiteral("Khai b¸o s¶n phÈm"), false},
            {QStringLiteral("DinhMuc"), QStringLiteral("Khai b¸o §Þnh Møc"), false},
        };
        for (const auto &[part, caption, declarations] : groups) {
            const QString group = QStringLiteral("node_") + part;
            list.append({group, kRoot, caption, QStringLiteral("ToKhaiNhap")});
            QList<std::tuple<QString, QString, QString>> states{
                {QStringLiteral("_NhapMoi"), QStringLiteral("NhËp míi"), QStringLiteral("Moi")},
                {QStringLiteral("_DaKhaiBao_ChuaPhanHoi"), QStringLiteral("§· khai b¸o, ch\u00ada ph¶n håi"),
                 QStringLiteral("DaGui")},
                {QStringLiteral("_DaKhaiBao"), QStringLiteral("§· khai b¸o"), QStringLiteral("DaGui")},
            };
            if (declarations) {
                states.append(
                    {QStringLiteral("_PhanLuong"), QStringLiteral("§· cÊp sè"), QStringLiteral("PhanLuong")});
                states.append({QStringLiteral("_ThongQuan"), QStringLiteral("§· kiÓm hãa"),
                               QStringLiteral("ThongQuan")});
                states.append({QStringLiteral("_Huy"), QStringLiteral("§· hñy"), QStringLiteral("Huy")});
            } else {
                states.append(
                    {QStringLiteral("_DaDuyet"), QStringLiteral("§· duyÖt"), QStringLiteral("PhanLuong")});
            }
            for (const auto &[statePart, stateCaption, image] : states) {
                list.append({group + statePart, group, stateCaption, image});
            }
        }
        return list;
    }();
    return nodes;
}

// The pictures behind the tree's image keys.
QIcon imageOf(const QString &key)
{
    static const QHash<QString, QStyle::StandardPixmap> images{
        {QStringLiteral("Home"), QStyle::SP_ComputerIcon},
        {QStringLiteral("ToKhaiNhap"), QStyle::SP_DirIcon},
        {QStringLiteral("Moi"), QStyle::SP_FileIcon},
        {QStringLiteral("DaGui"), QStyle::SP_ArrowRight},
        {QStringLiteral("PhanLuong"), QStyle::SP_DialogApplyButton},
        {QStringLiteral("ThongQuan"), QStyle::SP_DialogYesButton},
        {QStringLiteral("Huy"), QStyle::SP_DialogCancelButton},
    };
    return QApplication::style()->standardIcon(images.value(key, QStyle::SP_FileIcon));
}

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

QList<GridColumn> declarationColumns()
{
    const auto col = [](const QString &caption, const QString &field, int width, const QString &format = {}) {
        GridColumn c;
        c.caption = caption;
        c.dataField = field;
        c.width = width;
        c.format = format;
        c.readOnly = true;
        return c;
    };
    const QString date = QStringLiteral("dd/mm/yyyy");
    GridColumn tick;
    tick.caption = QStringLiteral("Chän");
    tick.dataField = QStringLiteral("Chon");
    tick.width = 40;
    tick.editor = GridColumn::Editor::CheckBox;
    return {
        tick,
        col(QStringLiteral("Sè hå s¬"), QStringLiteral("SoHSTK"), 90),
        col(QStringLiteral("Sè TT"), QStringLiteral("_DToKhaiMDID"), 60),
        col(QStringLiteral("Sè TN"), QStringLiteral("_SOTN"), 60),
        col(QStringLiteral("Ngµy TN"), QStringLiteral("_NgayTN"), 80, date),
        col(QStringLiteral("Sè tê khai"), QStringLiteral("SoTK"), 70),
        col(QStringLiteral("Ngµy ®¨ng ký"), QStringLiteral("Ngay_DK"), 90, date),
        col(QStringLiteral("Lo¹i h×nh"), QStringLiteral("Ma_LH"), 70),
        col(QStringLiteral("Tr¹ng th¸i"), QString(), 210),
        col(QStringLiteral("Th«ng tin ph¶n håi"), QStringLiteral("ThongTinPhanHoi"), 220),
        col(QStringLiteral("Ho¸ ®¬n TM"), QStringLiteral("SO_HDTM"), 90),
        col(QStringLiteral("N\u00adíc XK"), QStringLiteral("TEN_NUOC"), 110),
        col(QStringLiteral("Sè vËn ®¬n"), QStringLiteral("VAN_DON"), 90),
        col(QStringLiteral("Hãa ®¬n TM"), QStringLiteral("SO_HDTM"), 90),
        col(QStringLiteral("Hîp ®ång TM"), QStringLiteral("SO_HD"), 90),
        col(QStringLiteral("Tr.L\u00adîng"), QStringLiteral("TR_LUONG"), 70, QStringLiteral("#,##0.##")),
        col(QStringLiteral("Sè kiÖn"), QStringLiteral("SO_KIEN"), 60),
    };
}

QList<GridColumn> catalogueColumns()
{
    const auto col = [](const QString &caption, const QString &field, int width, const QString &format = {}) {
        GridColumn c;
        c.caption = caption;
        c.dataField = field;
        c.width = width;
        c.format = format;
        c.readOnly = true;
        return c;
    };
    // The mark lives in the list's KDT_LASTINFO in memory only: the list is never written back.
    GridColumn mark;
    mark.dataField = QStringLiteral("KDT_LASTINFO");
    mark.width = 30;
    mark.editor = GridColumn::Editor::CheckBox;
    mark.trueValue = -1;
    mark.falseValue = QStringLiteral("0");
    const QString date = QStringLiteral("dd/mm/yyyy");
    return {
        mark,
        col(QStringLiteral("Sè TT"), QStringLiteral("KBNPLID"), 60),
        col(QStringLiteral("Ngµy khai b¸o"), QStringLiteral("NgayKB"), 100, date),
        col(QStringLiteral("Sè tiÕp nhËn "), QStringLiteral("SOTN"), 90),
        col(QStringLiteral("Ngµy tiÕp nhËn"), QStringLiteral("NGAYTN"), 100, date),
        col(QStringLiteral("Tr¹ng th¸i"), QString(), 160),
        col(QStringLiteral("Ghi chó"), QStringLiteral("GHICHU"), 250),
    };
}

} // namespace

ClsQuanLyToKhaiForm::Passes &ClsQuanLyToKhaiForm::passes()
{
    static Passes p;
    return p;
}

namespace {

ClsQuanLyToKhaiForm &formOf(QuanLyToKhaiAccess &access)
{
    return static_cast<ClsQuanLyToKhaiForm &>(access);
}

} // namespace

void ClsQuanLyToKhaiForm::installPasses()
{
    ClsQuanLyToKhaiForm::Passes &p = ClsQuanLyToKhaiForm::passes();
    p.declareList = [](QuanLyToKhaiAccess &a) { formOf(a).exchange().KDT_KhaiBaoDSToKhaiProgess(); };
    p.queuePollList = [](QuanLyToKhaiAccess &a) { formOf(a).exchange().KDT_LayPhanHoiDSToKhaiProgess(); };
    p.directPollList = [](QuanLyToKhaiAccess &a) { formOf(a).exchange().LayPhanHoiDSToKhaiProgess(); };
    p.queuePollOne = [](QuanLyToKhaiAccess &a) { formOf(a).exchange().KDT_LayPhanHoiToKhai(); };
    p.directPollOne = [](QuanLyToKhaiAccess &a) { formOf(a).exchange().LayPhanHoiToKhai(); };
    p.automatic = [](QuanLyToKhaiAccess &a, bool on) {
        const bool stays = formOf(a).autoPolling().chkAutoClicked(on);
        if (frmQuanLyToKhai *w = Forms::existing<frmQuanLyToKhai>()) {
            w->chkAuto()->setChecked(stays);
        }
    };
    p.automaticSettings = [] {
        Forms::instance<frmThietLapTuDong>()->showModal();
        if (frmQuanLyToKhai *w = Forms::existing<frmQuanLyToKhai>()) {
            w->objForm->autoPolling().settingsClosed();
            w->objForm->autoPollingNSD().settingsClosed();
        }
    };
    p.listPoll = [](QuanLyToKhaiAccess &a) { formOf(a).exchange().KDT_LayPhanHoi_NSD(); };
    p.listAutomatic = [](QuanLyToKhaiAccess &a, bool on) {
        const bool stays = formOf(a).autoPollingNSD().chkAutoClicked(on);
        if (frmQuanLyToKhai *w = Forms::existing<frmQuanLyToKhai>()) {
            w->chkAutoNSD()->setChecked(stays);
        }
    };
}

WaitClock *&ClsQuanLyToKhaiForm::clockOverride()
{
    static WaitClock *clock = nullptr;
    return clock;
}

QuanLyToKhaiExchange &ClsQuanLyToKhaiForm::exchange()
{
    if (!m_exchange) {
        m_clock = std::make_unique<EventLoopClock>();
        m_exchange
            = std::make_unique<QuanLyToKhaiExchange>(*this, clockOverride() ? *clockOverride() : *m_clock,
                                                     static_cast<QuanLyToKhaiCatalogueAccess *>(this));
    }
    return *m_exchange;
}

QuanLyToKhaiAuto &ClsQuanLyToKhaiForm::autoPolling()
{
    if (!m_auto) {
        m_auto = std::make_unique<QuanLyToKhaiAuto>(
            [this] { return exchange().TuDongLayPhanHoiDSToKhaiProgess(); },
            [this] { return exchange().KDT_TuDongLayPhanHoiDSToKhaiProgess(); });
        m_auto->setAutoLock = [this](bool locked) {
            frmQuanLyToKhai *w = window();
            w->tvLoaiToKhai()->setEnabled(!locked);
            for (QAbstractButton *b : {w->cmdLayPhanHoi(), w->cmdKhaiBaoDanhSachToKhai(),
                                       w->cmdThietLapTuDong(), w->cmdInSoTN()}) {
                b->setEnabled(!locked);
            }
        };
        m_auto->clearBox = [this] { window()->chkAuto()->setChecked(false); };
    }
    return *m_auto;
}

QuanLyToKhaiAuto &ClsQuanLyToKhaiForm::autoPollingNSD()
{
    if (!m_autoNSD) {
        // Catalogue lists travel through the queue only, whatever the model setting.
        const auto pass = [this] { return exchange().KDT_TuDongLayPhanHoiDM(); };
        m_autoNSD = std::make_unique<QuanLyToKhaiAuto>(pass, pass);
        m_autoNSD->questionText = &QuanLyToKhaiAuto::listQuestion;
        m_autoNSD->setAutoLock = [this](bool locked) {
            frmQuanLyToKhai *w = window();
            w->tvLoaiToKhai()->setEnabled(!locked);
            enablePass(w->cmdLayPhanHoi_NSD(), !locked, bool(passes().listPoll));
            enablePass(w->cmdThietLapTuDongNSD(), !locked, bool(passes().automaticSettings));
        };
        m_autoNSD->clearBox = [this] { window()->chkAutoNSD()->setChecked(false); };
    }
    return *m_autoNSD;
}

void ClsQuanLyToKhaiForm::stopAutomatic()
{
    const frmQuanLyToKhai *w = Forms::existing<frmQuanLyToKhai>();
    if (w && w->chkAuto()->isChecked()) {
        Auto(false);
    }
    if (w && w->chkAutoNSD()->isChecked()) {
        AutoNSD(false);
    }
}

ClsQuanLyToKhaiForm::ClsQuanLyToKhaiForm()
    : FormController(cls())
{}

ClsQuanLyToKhaiForm::~ClsQuanLyToKhaiForm() = default;

frmQuanLyToKhai *ClsQuanLyToKhaiForm::window() const
{
    return Forms::instance<frmQuanLyToKhai>();
}

ClsQuanLyToKhaiForm::ListQuery ClsQuanLyToKhaiForm::listQuery(const QString &nodeKey, const Filter &filter)
{
    ListQuery q;
    if (nodeKey.isEmpty() || nodeKey == kRoot) {
        return q;
    }
    const GlobalState &g = Global::state();
    const QString office = g.MaHQ.trimmed();
    const QString enterprise = g.Key_MADNCurr.trimmed();
    const NodeState state = stateOf(nodeKey);
    QString direction;
    if (nodeKey.contains(QLatin1String("ToKhaiNhap"))) {
        direction = QStringLiteral("N");
    } else if (nodeKey.contains(QLatin1String("ToKhaiXuat"))) {
        direction = QStringLiteral("X");
    }
    if (!direction.isEmpty()) {
        q.declarations = true;
        // A declaration whose country is not in the catalogue is listed all the same. The columns
        // are the ones the grid, its state and style and the exchanges read or set: the whole row
        // of a year's declarations took a quarter of a second to read on PostgreSQL.
        q.sql = QStringLiteral(
                    "SELECT D._DToKhaiMDID, D._XorN, D.Chon, D.SoHSTK, D._SoTN, D._NgayTN, D._NamTN, "
                    "D.SOTK, D.NGAY_DK, D.MA_LH, D.TTTK, D.KDT_WAITING, D.KDT_REFERENCES, "
                    "D.KDT_LASTINFO, D.ThongTinPhanHoi, D.IsNewInfomation, D.SO_HDTM, D.VAN_DON, "
                    "D.SO_HD, D.TR_LUONG, D.SO_KIEN, N.TEN_NUOC "
                    "FROM DToKhaiMD D LEFT JOIN SNUOC N ON N.MA_NUOC = D.")
                + (direction == QLatin1String("N") ? QStringLiteral("NUOC_XK") : QStringLiteral("NUOC_NK"))
                + QStringLiteral(" WHERE D.MA_HQ = ? AND D.MA_DV = ? AND D._XorN = ?");
        q.params = {office, enterprise, direction};
        QString letter;
        QString waiting;
        switch (state) {
        case NodeState::New:
            letter = QStringLiteral("N");
            waiting = kNotWaiting.arg(QStringLiteral("D."));
            break;
        case NodeState::WaitingReply:
            letter = QStringLiteral("N");
            waiting = kWaiting.arg(QStringLiteral("D."));
            break;
        case NodeState::Declared:
            letter = QStringLiteral("E");
            break;
        case NodeState::Numbered:
            letter = QStringLiteral("D");
            break;
        case NodeState::Inspected:
            letter = QStringLiteral("K");
            break;
        case NodeState::Cancelled:
            letter = QStringLiteral("H");
            break;
        default:
            break;
        }
        if (!letter.isEmpty()) {
            q.sql += QStringLiteral(" AND (D.TTTK = ?") + waiting + QLatin1Char(')');
            q.params << letter;
        }
        if (filter.from.isValid()) {
            q.sql += QStringLiteral(" AND D._NgayTN >= ?");
            q.params << filter.from;
        }
        if (filter.to.isValid()) {
            // The whole of the last day.
            q.sql += QStringLiteral(" AND D._NgayTN < ?");
            q.params << filter.to.addDays(1);
        }
        if (!filter.dossier.isEmpty()) {
            // A prefix match that keeps LIKE's wildcards.
            q.sql += QStringLiteral(" AND D.SoHSTK LIKE ?");
            q.params << QString(filter.dossier + QLatin1Char('%'));
        }
        q.sql += QStringLiteral(" AND (D.IsTQDT IS NULL OR D.IsTQDT = 0) ORDER BY D._DToKhaiMDID DESC");
        return q;
    }
    QString kind;
    if (nodeKey.contains(QLatin1String("NPL"))) {
        kind = QStringLiteral("NPL");
    } else if (nodeKey.contains(QLatin1String("SP"))) {
        kind = QStringLiteral("SP");
    } else if (nodeKey.contains(QLatin1String("DinhMuc"))) {
        kind = QStringLiteral("DM");
    } else {
        return q;
    }
    q.sql = QStringLiteral("SELECT KB%1ID AS KBNPLID, SoTN, NgayKB, NgayTN, GhiChu, TrangThai, KDT_LASTINFO, "
                           "KDT_WAITING, KDT_REFERENCES FROM KB%1 WHERE MA_HQ = ? AND MA_DV = ?")
                .arg(kind);
    q.params = {office, enterprise};
    switch (state) {
    case NodeState::New:
        q.sql += QStringLiteral(" AND TrangThai = ?") + kNotWaiting.arg(QString());
        q.params << 0;
        break;
    case NodeState::WaitingReply:
        q.sql += QStringLiteral(" AND (TrangThai = ? OR TrangThai = ?)") + kWaiting.arg(QString());
        q.params << 0 << 1;
        break;
    case NodeState::Declared:
        q.sql += QStringLiteral(" AND TrangThai = ?");
        q.params << 1;
        break;
    case NodeState::Approved:
        q.sql += QStringLiteral(" AND TrangThai = ?");
        q.params << 2;
        break;
    default:
        break;
    }
    q.sql += QStringLiteral(" ORDER BY KB%1ID").arg(kind);
    return q;
}

QString ClsQuanLyToKhaiForm::declarationStateText(const QString &tttk, const QString &waiting,
                                                  const QString &references)
{
    if (tttk == QLatin1String("N")) {
        if (waiting.isEmpty() || waiting == QLatin1String("No")) {
            return QStringLiteral("NhËp míi");
        }
        if (waiting == QLatin1String("Yes") && !references.isEmpty()) {
            return QStringLiteral("§· khai b¸o,ch\u00ada cã ph¶n håi");
        }
        return {};
    }
    static const QHash<QString, QString> texts{
        {QStringLiteral("E"), QStringLiteral("§· khai ®iÖn tö")},
        {QStringLiteral("D"), QStringLiteral("§· ®¨ng ký ")},
        {QStringLiteral("K"), QStringLiteral("§· kiÓm ho¸")},
        {QStringLiteral("H"), QStringLiteral("§· ®\u00adîc hñy")},
    };
    return texts.value(tttk);
}

QString ClsQuanLyToKhaiForm::catalogueStateText(const QVariant &state, const QString &waiting,
                                                const QString &references)
{
    if (state.isNull() || text(state).isEmpty()) {
        return {};
    }
    switch (state.toInt()) {
    case 0:
        if (waiting.isEmpty() || waiting == QLatin1String("No")) {
            return QStringLiteral("NhËp míi");
        }
        if (waiting == QLatin1String("Yes") && !references.isEmpty()) {
            return QStringLiteral("§· khai b¸o, ch\u00ada cã ph¶n håi");
        }
        return {};
    case 1:
        return QStringLiteral("§· khai b¸o");
    case 2:
        return QStringLiteral("§· ®\u00adîc duyÖt");
    case 3:
        return QStringLiteral("§· ®\u00adîc hñy");
    default:
        return {};
    }
}

QString ClsQuanLyToKhaiForm::TenTrangThai(qint32 state)
{
    switch (state) {
    case 0:
        return QStringLiteral("Ch\u00ada khai b¸o");
    case 1:
        return QStringLiteral("§· khai b¸o");
    case 2:
        return QStringLiteral("§· duyÖt");
    default:
        return {};
    }
}

void ClsQuanLyToKhaiForm::LoadTree()
{
    guarded(location("Sub", "LoadTree()"), [&] {
        QTreeWidget *tree = window()->tvLoaiToKhai();
        tree->clear();
        QHash<QString, QTreeWidgetItem *> added;
        for (const TreeNode &n : treeNodes()) {
            QTreeWidgetItem *item
                = n.parent.isEmpty() ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(added.value(n.parent));
            item->setText(0, VnText::toScreen(n.caption));
            item->setData(0, Qt::UserRole, n.key);
            item->setIcon(0, imageOf(n.image));
            added.insert(n.key, item);
        }
        // The root and the five groups open: every node is in view.
        tree->expandAll();
    });
}

void ClsQuanLyToKhaiForm::LoadData()
{
    guarded(location("Sub", "LoadData()"), [&] {
        frmQuanLyToKhai *w = window();
        m_list.reset();
        m_direction.clear();
        isToKhai = isNPL = isSP = isDinhMuc = false;
        isStop = false;
        isNSD.clear();
        w->TDBGridListTK()->setColumns(declarationColumns());
        w->grdNSD()->setColumns(catalogueColumns());
        LoadTree();
        autoPolling().loadWindow();
        ShowFraNSD(false);
        ShowFraToKhai(true);
        w->cmdChiTiet()->setEnabled(false);
        w->cmdLayPhanHoiToKhai()->setEnabled(false);
        w->cmdLayPhanHoi()->setEnabled(false);
        w->cmdKhaiBaoDanhSachToKhai()->setEnabled(false);
        w->cmdThietLapTuDong()->setEnabled(bool(passes().automaticSettings));
        w->fraDung()->hide();
        autoPollingNSD().loadWindow();
        w->fraDungNSD()->hide();
        enablePass(w->cmdThietLapTuDongNSD(), true, bool(passes().automaticSettings));
        enablePass(w->cmdChuyenTrangThai_NSD(), true,
                   WindowCatalog::contains(QStringLiteral("frmSuaDoiTrangThaiBK")));
        enablePass(w->cmdChiTiet_NSD(), true, bool(QuanLyToKhaiCatalogueLinks::instance().openList));
        w->cmdLayPhanHoi_NSD()->setEnabled(false);
        w->chkAutoNSD()->setEnabled(false);
        VnText::setText(w->lblSoToKhai(), QStringLiteral("Tæng sè tê khai:"));
        // The declaration grid's one switched-on option: its tick column can be edited.
        w->TDBGridListTK()->setAllowUpdate(true);
        w->grdNSD()->setAllowUpdate(true);
    });
}

void ClsQuanLyToKhaiForm::CloseForm()
{
    guarded(location("Function", "CloseForm()"), [&] { window()->close(); });
}

void ClsQuanLyToKhaiForm::Reresh(int state)
{
    guarded(location("Sub", "Reresh()"), [&] {
        if (!m_list) {
            throw Error(ErrorNumber::NoCurrentRecord, cls(),
                        QStringLiteral("Ch\u00ada cã danh s¸ch khai b¸o"));
        }
        if (m_list->recordCount() > 0) {
            for (m_list->moveFirst(); !m_list->eof(); m_list->moveNext()) {
                if (text(m_list->value(QStringLiteral("KDT_LASTINFO"))) != QLatin1String("0")) {
                    m_list->setValue(QStringLiteral("TrangThai"), state);
                    m_list->setValue(QStringLiteral("KDT_LASTINFO"), QStringLiteral("0"));
                }
            }
        }
        window()->chkChonAll()->setChecked(false);
    });
}

void ClsQuanLyToKhaiForm::ShowFraToKhai(bool show)
{
    frmQuanLyToKhai *w = window();
    for (QWidget *frame : {w->fraDanhSachToKhai(), w->fraTinhNang(), w->fraButon(), w->fraLabel()}) {
        frame->setVisible(show);
    }
    w->chkChonAll()->setVisible(show);
}

void ClsQuanLyToKhaiForm::ShowFraNSD(bool show)
{
    frmQuanLyToKhai *w = window();
    for (QWidget *frame : {w->fraDanhSachNSD(), w->fraTinhNangNSD(), w->fraButton_NSD(), w->frmLabel_NSD()}) {
        frame->setVisible(show);
    }
    w->chkChonAllNSD()->setVisible(show);
}

void ClsQuanLyToKhaiForm::enablePass(QWidget *control, bool on, bool hasPass)
{
    if (!PARV_CHECK(control)) {
        return;
    }
    control->setEnabled(on && hasPass);
}

void ClsQuanLyToKhaiForm::bindList()
{
    frmQuanLyToKhai *w = window();
    if (isToKhai) {
        w->grdNSD()->setRecordset(nullptr);
        w->TDBGridListTK()->setRecordset(m_list);
    } else {
        w->TDBGridListTK()->setRecordset(nullptr);
        w->grdNSD()->setRecordset(m_list);
    }
}

void ClsQuanLyToKhaiForm::tvLoaiToKhaiClick(const QString &nodeKey)
{
    if (nodeKey.isEmpty() || nodeKey == kRoot) {
        return;
    }
    guarded(location("Sub", "tvLoaiToKhaiClick()"), [&] {
        frmQuanLyToKhai *w = window();
        isToKhai = isNPL = isSP = isDinhMuc = false;
        isNSD.clear();
        ShowFraToKhai(true);
        ShowFraNSD(false);
        m_direction.clear();
        const Filter filter{w->txtTu_ngay()->date(), w->txtDen_ngay()->date(), VnText::text(w->txtSoHSTK())};
        const ListQuery q = listQuery(nodeKey, filter);
        if (q.sql.isEmpty()) {
            return;
        }
        m_sql = q.sql;
        const NodeState state = stateOf(nodeKey);
        if (q.declarations) {
            isToKhai = true;
            m_direction
                = nodeKey.contains(QLatin1String("ToKhaiNhap")) ? QStringLiteral("N") : QStringLiteral("X");
            GridColumn country = w->TDBGridListTK()->column(kCountryColumn);
            country.caption = m_direction == QLatin1String("N") ? QStringLiteral("N\u00adíc XK")
                                                                : QStringLiteral("N\u00adíc NK");
            w->TDBGridListTK()->setColumn(kCountryColumn, country);
            if (state != NodeState::None) {
                enablePass(w->cmdKhaiBaoDanhSachToKhai(), state == NodeState::New,
                           bool(passes().declareList));
            }
        } else {
            isNPL = nodeKey.contains(QLatin1String("NPL"));
            isSP = !isNPL && nodeKey.contains(QLatin1String("SP"));
            isDinhMuc = !isNPL && !isSP;
            isNSD = isNPL ? QStringLiteral("NPL") : isSP ? QStringLiteral("SP") : QStringLiteral("DM");
            ShowFraToKhai(false);
            ShowFraNSD(true);
        }
        m_list = OpenRs(q.sql, q.params);
        bindList();
        if (!m_list) {
            return;
        }
        const int rows = m_list->recordCount();
        if (isToKhai) {
            VnText::setText(w->lblSoToKhai(), QStringLiteral("Tæng sè tê khai: ") + QString::number(rows));
            w->cmdChiTiet()->setEnabled(rows > 0);
            const bool replies
                = rows > 0 && (state == NodeState::WaitingReply || state == NodeState::Declared);
            const Passes &p = passes();
            enablePass(w->cmdLayPhanHoi(), replies, bool(directModel() ? p.directPollList : p.queuePollList));
            enablePass(w->cmdLayPhanHoiToKhai(), replies,
                       bool(directModel() ? p.directPollOne : p.queuePollOne));
            enablePass(w->chkAuto(), replies, bool(p.automatic));
        } else {
            // Every list starts unmarked.
            if (rows > 0) {
                for (m_list->moveFirst(); !m_list->eof(); m_list->moveNext()) {
                    m_list->setValue(QStringLiteral("KDT_LASTINFO"), QStringLiteral("0"));
                }
                m_list->moveFirst();
            }
            VnText::setText(w->lblSOLUONG(), QStringLiteral("Tæng sè ") + isNSD + QStringLiteral(": ")
                                                 + QString::number(rows));
            // Only declared lists are asked about; the details button keeps its state.
            const bool replies = rows > 0 && state == NodeState::Declared;
            enablePass(w->cmdLayPhanHoi_NSD(), replies, bool(passes().listPoll));
            enablePass(w->chkAutoNSD(), replies, bool(passes().listAutomatic));
        }
    });
}

void ClsQuanLyToKhaiForm::ChosedTK()
{
    try {
        if (!hasCurrentRow(m_list) || !isToKhai) {
            return;
        }
        const qint32 key = m_list->value(QStringLiteral("_DToKhaiMDID")).toInt();
        m_direction = text(m_list->value(QStringLiteral("_XorN")));
        SetMouseWait();
        UpdateKhongCoDuLieuTuHaiQuan(key, QString());
        // Import for "N", export for any other letter.
        DeclarationOpeners::open(m_direction == QLatin1String("N") ? QChar(u'N') : QChar(u'X'), key);
        SetMouseDefault();
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("Sub", "ChosedTK()"));
    }
}

void ClsQuanLyToKhaiForm::FetchRowStyle(int bookmark, RowStyle &style)
{
    guarded(location("Sub", "FetchRowStyle()"), [&] {
        if (!m_list || m_list->recordCount() == 0 || !m_list->hasBookmark(bookmark)) {
            return;
        }
        const QVariant isNew
            = m_list->valueAt(bookmark, m_list->fieldIndex(QStringLiteral("IsNewInfomation")));
        style.bold = !isNew.isNull() && text(isNew).toInt() == 1;
        if (bookmark % 2 == 0) {
            style.background = QColor(0xEE, 0xEE, 0xEE);
        }
    });
}

QVariant ClsQuanLyToKhaiForm::UbcFetch_TK(int bookmark, int column)
{
    try {
        if (!m_list || m_list->recordCount() == 0 || !m_list->hasBookmark(bookmark)) {
            return {};
        }
        const auto field = [this, bookmark](const char *name) {
            return m_list->valueAt(bookmark, m_list->fieldIndex(QLatin1String(name)));
        };
        if (isToKhai && column == kStateColumn) {
            return declarationStateText(text(field("TTTK")), text(field("KDT_WAITING")),
                                        text(field("KDT_REFERENCES")));
        }
        if (!isToKhai && column == kListStateColumn) {
            return catalogueStateText(field("TrangThai"), text(field("KDT_WAITING")),
                                      text(field("KDT_REFERENCES")));
        }
    } catch (...) {
        ReportCurrentError(location("Sub", "UbcFetch_TK()"));
    }
    return {};
}

void ClsQuanLyToKhaiForm::ChonALL(bool pr)
{
    guarded(location("Sub", "ChonALL()"), [&] {
        if (m_list && m_list->recordCount() > 0) {
            for (m_list->moveFirst(); !m_list->eof(); m_list->moveNext()) {
                m_list->setValue(QStringLiteral("Chon"), pr ? -1 : 0);
            }
        }
    });
    SetMouseDefault();
}

void ClsQuanLyToKhaiForm::lockUnlockAll(bool unlock)
{
    frmQuanLyToKhai *w = window();
    const Passes &p = passes();
    w->tvLoaiToKhai()->setEnabled(unlock);
    enablePass(w->cmdLayPhanHoi(), unlock, bool(directModel() ? p.directPollList : p.queuePollList));
    enablePass(w->cmdThietLapTuDong(), unlock, bool(p.automaticSettings));
    w->cmdChiTiet()->setEnabled(unlock);
    w->TDBGridListTK()->setEnabled(unlock);
    w->fraTinhNang()->setEnabled(unlock);
    enablePass(w->cmdLayPhanHoiToKhai(), unlock, bool(directModel() ? p.directPollOne : p.queuePollOne));
    w->fraDung()->setVisible(!unlock);
}

void ClsQuanLyToKhaiForm::UpdateCoDuLieuTuHaiQuan(qint32 key, const QString &state, const QString &text)
{
    guarded(location("Sub", "UpdateCoDuLieuTuHaiQuan()"), [&] {
        m_sql = QStringLiteral("UPDATE DTOKHAIMD SET IsNewInfomation = 1, ThongTinPhanHoi = ? WHERE "
                               "_DToKhaiMDID = ? AND MA_DV = ?");
        if (!ExecuteSQL(m_sql, {text, key, Global::state().Key_MADNCurr.trimmed()})) {
            return;
        }
        if (hasCurrentRow(m_list)) {
            m_list->setValue(QStringLiteral("IsNewInfomation"), 1);
            m_list->setValue(QStringLiteral("ThongTinPhanHoi"), text);
            if (!state.isEmpty()) {
                m_list->setValue(QStringLiteral("TTTK"), state);
            }
        }
    });
}

void ClsQuanLyToKhaiForm::UpdateKhongCoDuLieuTuHaiQuan(qint32 key, const QString &state)
{
    guarded(location("Sub", "UpdateKhongCoDuLieuTuHaiQuan()"), [&] {
        m_sql
            = QStringLiteral("UPDATE DTOKHAIMD SET IsNewInfomation = 0 WHERE _DToKhaiMDID = ? AND MA_DV = ?");
        if (!ExecuteSQL(m_sql, {key, Global::state().Key_MADNCurr.trimmed()})) {
            return;
        }
        if (hasCurrentRow(m_list)) {
            m_list->setValue(QStringLiteral("IsNewInfomation"), 0);
            if (!state.isEmpty()) {
                m_list->setValue(QStringLiteral("TTTK"), state);
            }
        }
    });
}

void ClsQuanLyToKhaiForm::RemoveTK()
{
    guarded(location("Sub", "RemoveTK()"), [&] {
        if (!m_list) {
            throw Error(ErrorNumber::NoCurrentRecord, cls(), QStringLiteral("Ch\u00ada cã danh s¸ch"));
        }
        const int count = m_list->recordCount();
        if (count == 0) {
            return;
        }
        if (m_list->eof() || m_list->bof()) {
            throw Error(ErrorNumber::NoCurrentRecord, cls(), QStringLiteral("Ch\u00ada chän dßng nµo"));
        }
        const int position = m_list->absolutePosition();
        // Off the shown list only: the list is never written back, so the row stays stored.
        m_list->deleteCurrent();
        if (position >= count) {
            m_list->moveLast();
        } else {
            m_list->setAbsolutePosition(position);
        }
    });
}

void ClsQuanLyToKhaiForm::InSoTN()
{
    const QString where = location("Sub", "InSoTN()");
    if (!m_list || !isToKhai) {
        ReportError(
            Error(ErrorNumber::NoCurrentRecord, cls(), QStringLiteral("Ch\u00ada cã danh s¸ch tê khai")),
            where);
        return;
    }
    QuanLyToKhaiPrint::print(
        *m_list,
        [this](QuanLyToKhaiPrint::CatalogueKind kind, qint32 key) {
            switch (kind) {
            case QuanLyToKhaiPrint::CatalogueKind::RawMaterials:
                return ToKhaiSoTN_NPL(key);
            case QuanLyToKhaiPrint::CatalogueKind::Products:
                return ToKhaiSoTN_SP(key);
            case QuanLyToKhaiPrint::CatalogueKind::Norms:
                break;
            }
            return ToKhaiSoTN_DM(key);
        },
        where);
}

QString ClsQuanLyToKhaiForm::ToKhaiSoTN_NPL(qint32 key)
{
    try {
        return QuanLyToKhaiPrint::catalogueLists(QuanLyToKhaiPrint::CatalogueKind::RawMaterials, key);
    } catch (...) {
        ReportCurrentError(location("Function", "ToKhaiSoTN_NPL()"));
    }
    return {};
}

QString ClsQuanLyToKhaiForm::ToKhaiSoTN_SP(qint32 key)
{
    try {
        return QuanLyToKhaiPrint::catalogueLists(QuanLyToKhaiPrint::CatalogueKind::Products, key);
    } catch (...) {
        ReportCurrentError(location("Function", "ToKhaiSoTN_SP()"));
    }
    return {};
}

QString ClsQuanLyToKhaiForm::ToKhaiSoTN_DM(qint32 key)
{
    try {
        return QuanLyToKhaiPrint::catalogueLists(QuanLyToKhaiPrint::CatalogueKind::Norms, key);
    } catch (...) {
        ReportCurrentError(location("Function", "ToKhaiSoTN_DM()"));
    }
    return {};
}

void ClsQuanLyToKhaiForm::KhaiBaoDanhSachToKhai()
{
    if (directModel()) {
        Dialogs::messageBox(QStringLiteral("Ch\u00ad¬ng tr×nh kh«ng hç trî m« h×nh khai trùc tiÕp"),
                            MsgStyle::Information, StandardMessages::noticeTitle());
        return;
    }
    if (passes().declareList) {
        passes().declareList(*this);
    }
}

void ClsQuanLyToKhaiForm::LayPhanHoi()
{
    const auto &pass = directModel() ? passes().directPollList : passes().queuePollList;
    if (pass) {
        pass(*this);
    }
}

void ClsQuanLyToKhaiForm::LayPhanHoiToKhai()
{
    const auto &pass = directModel() ? passes().directPollOne : passes().queuePollOne;
    if (pass) {
        pass(*this);
    }
}

void ClsQuanLyToKhaiForm::Dung()
{
    isStop = true;
    if (m_exchange) {
        m_exchange->stop();
    }
    lockUnlockAll(true);
}

void ClsQuanLyToKhaiForm::Auto(bool on)
{
    if (passes().automatic) {
        passes().automatic(*this, on);
    } else {
        window()->chkAuto()->setChecked(false);
    }
}

void ClsQuanLyToKhaiForm::ThietLapTuDong()
{
    if (passes().automaticSettings) {
        passes().automaticSettings();
    }
}

bool ClsQuanLyToKhaiForm::autoIsOn() const
{
    const frmQuanLyToKhai *w = Forms::existing<frmQuanLyToKhai>();
    return w && (w->chkAuto()->isChecked() || w->chkAutoNSD()->isChecked());
}

void ClsQuanLyToKhaiForm::setProgressMaximum(int maximum)
{
    window()->PrgBar()->setMaximum(maximum);
}

int ClsQuanLyToKhaiForm::progressMaximum() const
{
    return window()->PrgBar()->maximum();
}

void ClsQuanLyToKhaiForm::setProgressValue(int value)
{
    window()->PrgBar()->setValue(value);
}

void ClsQuanLyToKhaiForm::setResultCount(const QString &text)
{
    VnText::setText(window()->lblResultToKhai(), text);
}

void ClsQuanLyToKhaiForm::showInHand(const QString &key, const QString &soTK)
{
    frmQuanLyToKhai *w = window();
    VnText::setText(w->lblSTT(), key);
    VnText::setText(w->lblSoTK(), soTK);
    w->fraDung()->repaint();
}

void ClsQuanLyToKhaiForm::rowChanged()
{
    window()->TDBGridListTK()->viewport()->update();
}

// --- the catalogue-list panel ---

void ClsQuanLyToKhaiForm::DanhDau_Click(qint16 value)
{
    guarded(location("Sub", "DanhDau_Click()"), [&] {
        if (!m_list) {
            throw Error(ErrorNumber::NoCurrentRecord, cls(),
                        QStringLiteral("Ch\u00ada cã danh s¸ch khai b¸o"));
        }
        if (m_list->recordCount() > 0) {
            for (m_list->moveFirst(); !m_list->eof(); m_list->moveNext()) {
                m_list->setValue(QStringLiteral("KDT_LASTINFO"), QString::number(value));
            }
        }
        window()->grdNSD()->viewport()->update();
    });
}

QString ClsQuanLyToKhaiForm::LayListBK()
{
    QStringList keys;
    guarded(location("Function", "LayListBK()"), [&] {
        if (!m_list) {
            throw Error(ErrorNumber::NoCurrentRecord, cls(),
                        QStringLiteral("Ch\u00ada cã danh s¸ch khai b¸o"));
        }
        if (isToKhai || isNSD.isEmpty() || m_list->recordCount() == 0) {
            return;
        }
        for (m_list->moveFirst(); !m_list->eof(); m_list->moveNext()) {
            if (text(m_list->value(QStringLiteral("KDT_LASTINFO"))).toInt() != 0) {
                keys << QString::number(m_list->value(QStringLiteral("KBNPLID")).toLongLong());
            }
        }
    });
    return keys.join(QLatin1Char(','));
}

void ClsQuanLyToKhaiForm::lockUnlockAllNSD(bool enable)
{
    frmQuanLyToKhai *w = window();
    w->tvLoaiToKhai()->setEnabled(enable);
    enablePass(w->cmdLayPhanHoi_NSD(), enable, bool(passes().listPoll));
    enablePass(w->cmdChiTiet_NSD(), enable, bool(QuanLyToKhaiCatalogueLinks::instance().openList));
    w->grdNSD()->setEnabled(enable);
    w->fraTinhNangNSD()->setEnabled(enable);
    w->fraDungNSD()->setVisible(!enable);
}

void ClsQuanLyToKhaiForm::ChosedNSD()
{
    guarded(location("Sub", "ChosedNSD()"), [&] {
        if (!m_list) {
            throw Error(ErrorNumber::NoCurrentRecord, cls(),
                        QStringLiteral("Ch\u00ada cã danh s¸ch khai b¸o"));
        }
        if (isToKhai || !hasCurrentRow(m_list)) {
            return;
        }
        const QVariant key = m_list->value(QStringLiteral("KBNPLID"));
        const auto &open = QuanLyToKhaiCatalogueLinks::instance().openList;
        if (key.isNull() || !open) {
            return;
        }
        const CatalogueList list = isNPL  ? CatalogueList::RawMaterials
                                   : isSP ? CatalogueList::Products
                                          : CatalogueList::Norms;
        if (isNPL || isSP || isDinhMuc) {
            open(list, key.toInt());
        }
    });
}

void ClsQuanLyToKhaiForm::LayPhanHoi_NSD()
{
    if (passes().listPoll) {
        passes().listPoll(*this);
    }
}

void ClsQuanLyToKhaiForm::DungNSD()
{
    isStop = true;
    if (m_exchange) {
        m_exchange->stop();
    }
    lockUnlockAllNSD(true);
}

void ClsQuanLyToKhaiForm::AutoNSD(bool on)
{
    if (passes().listAutomatic) {
        passes().listAutomatic(*this, on);
    } else {
        window()->chkAutoNSD()->setChecked(false);
    }
}

void ClsQuanLyToKhaiForm::ChuyenTrangThai_NSD()
{
    if (auto *form
        = qobject_cast<FormBase *>(WindowCatalog::create(QStringLiteral("frmSuaDoiTrangThaiBK")))) {
        form->showForm();
    }
}

void ClsQuanLyToKhaiForm::setListProgressMaximum(int maximum)
{
    window()->progressNSD()->setMaximum(maximum);
}

int ClsQuanLyToKhaiForm::listProgressMaximum() const
{
    return window()->progressNSD()->maximum();
}

void ClsQuanLyToKhaiForm::setListProgressValue(int value)
{
    window()->progressNSD()->setValue(value);
}

void ClsQuanLyToKhaiForm::setListResultCount(const QString &text)
{
    VnText::setText(window()->lblResultNSD(), text);
}

void ClsQuanLyToKhaiForm::showListInHand(const QString &key, const QString &soTN)
{
    frmQuanLyToKhai *w = window();
    VnText::setText(w->lblSoKB(), key);
    VnText::setText(w->lblSoTN(), soTN);
    w->fraDungNSD()->repaint();
}

void ClsQuanLyToKhaiForm::clearTickAll()
{
    frmQuanLyToKhai *w = window();
    w->chkChonAll()->setChecked(false);
    w->chkChonAllNSD()->setChecked(false);
}

void ClsQuanLyToKhaiForm::listRowChanged()
{
    window()->grdNSD()->viewport()->update();
}
