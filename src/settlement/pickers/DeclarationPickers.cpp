#include "DeclarationPickers.h"

#include "common/core/GlobalState.h"
#include "platform/forms/WindowCatalog.h"

#include <array>

namespace {

using Instance = DeclarationPickerInstance;
using TabOrder = DeclarationPickerKind::TabOrder;

// Schedule BK01 (import declarations) and BK02 (export declarations) of the batch.
const QString importSelect = QStringLiteral(
    "SELECT F._DToKhaiMDID AS _DToKhaiMDID, F.SOTK AS SoTK, F.NAMDK AS NamDK, F.MA_HQ AS Ma_HQ, "
    "F.MA_LH AS Ma_LH, S.Ten_VT AS Ten_VT FROM DDSTKNFIFO F, SLHINHMD S WHERE F.MA_LH = S.MA_LH");
const QString exportSelect = QStringLiteral(
    "SELECT F._DToKhaiMDID AS _DToKhaiMDID, F.SOTKX AS SoTKX, F.NAMDKX AS NamDKX, F.MA_HQX AS Ma_HQX, "
    "F.MA_LHX AS Ma_LHX, S.Ten_VT AS Ten_VT FROM DDSTKXFIFO F, SLHINHMD S WHERE F.MA_LHX = S.MA_LH");
const QString batchCondition = QStringLiteral(" AND F._DLanThanhLyID = ?");
const QString noRows = QStringLiteral(" AND 1 = 0");

// The declarations themselves, for BK01 and BK02: the key copy is the lists' key.
const QString settleImportColumns = QStringLiteral(
    "D.SOTK AS SoTK, S.Ten_VT AS Ten_VT, D.NGAY_DK AS Ngay_DK, D.NGAY_THN_THX AS NGAY_THN_THX "
    "FROM DTOKHAIMD D, SLHINHMD S WHERE D.MA_LH = S.MA_LH");
const QString settleExportColumns
    = QStringLiteral("D.SOTK AS SoTK, S.Ten_VT AS Ten_VT, D.NGAY_DK AS Ngay_DK FROM DTOKHAIMD D, SLHINHMD S "
                     "WHERE D.MA_LH = S.MA_LH");

QString enterprise()
{
    return Global::state().Key_MADNCurr.trimmed();
}

DeclarationPickerKind scheduleImports(const char *className, const char *windowName, const QString &caption,
                                      ScheduleList list, const char *keyPrefix,
                                      const QString &typePattern = {})
{
    const QString prefix = QString::fromLatin1(keyPrefix);
    DeclarationPickerKind kind{
        .className = QString::fromLatin1(className),
        .windowName = QString::fromLatin1(windowName),
        .caption = caption,
        .numberField = QStringLiteral("SoTK"),
        .yearField = QStringLiteral("NamDK"),
        .yearCaption = QStringLiteral("N¨m ®¨ng ký"),
        .yearFormat = {},
        .notChosenSql = importSelect + batchCondition
                        + (typePattern.isEmpty() ? QString() : QStringLiteral(" AND F.MA_LH LIKE ?")),
        .notChosenParams =
            [typePattern](qint32 batchKey) {
                QVariantList params{batchKey};
                if (!typePattern.isEmpty()) {
                    params << typePattern;
                }
                return params;
            },
        .dateField = {},
        .notChosenOrder = QStringLiteral(" ORDER BY L.SoTK ASC"),
        .chosenSql = importSelect + noRows,
        .ownerRowsSql = {},
        .list = list,
        .notChosenKey = prefix + QStringLiteral("_ChuaChon"),
        .chosenKey = prefix + QStringLiteral("_DaChon"),
        .tabOrder = TabOrder::A,
        .fromDateBox = {},
        .toDateBox = {},
    };
    return kind;
}

DeclarationPickerKind scheduleExports(const char *className, const char *windowName, const QString &caption,
                                      ScheduleList list, const char *keyPrefix, const QString &extra,
                                      const QVariantList &extraParams)
{
    const QString prefix = QString::fromLatin1(keyPrefix);
    return DeclarationPickerKind{
        .className = QString::fromLatin1(className),
        .windowName = QString::fromLatin1(windowName),
        .caption = caption,
        .numberField = QStringLiteral("SoTKX"),
        .yearField = QStringLiteral("NamDKX"),
        .yearCaption = QStringLiteral("N¨m ®¨ng ký"),
        .yearFormat = {},
        .notChosenSql = exportSelect + batchCondition + extra,
        .notChosenParams = [extraParams](qint32 batchKey) { return QVariantList{batchKey} + extraParams; },
        .dateField = {},
        .notChosenOrder = QStringLiteral(" ORDER BY L.SoTKX ASC"),
        .chosenSql = exportSelect + noRows,
        .ownerRowsSql = {},
        .list = list,
        .notChosenKey = prefix + QStringLiteral("_ChuaChon"),
        .chosenKey = prefix + QStringLiteral("_DaChon"),
        .tabOrder = TabOrder::B,
        .fromDateBox = {},
        .toDateBox = {},
    };
}

std::array<DeclarationPickerKind, 12> buildKinds()
{
    std::array<DeclarationPickerKind, 12> kinds;

    // Import declarations of the enterprise at the current office, actually imported and not fully
    // settled; a declaration without a settlement letter has never been settled.
    kinds[size_t(Instance::BK01)] = DeclarationPickerKind{
        .className = QStringLiteral("clsChonToKhaiNTLForm"),
        .windowName = QStringLiteral("frmChonToKhaiNTL"),
        .caption = QStringLiteral("Chän danh s¸ch tê khai nhËp thanh lý"),
        .numberField = QStringLiteral("SoTK"),
        .yearField = QStringLiteral("Ngay_DK"),
        .yearCaption = QStringLiteral("Ngµy ®¨ng ký"),
        .yearFormat = QStringLiteral("dd/mm/yyyy"),
        .notChosenSql = QStringLiteral("SELECT D._DToKhaiMDIDTempt AS _DToKhaiMDID, ") + settleImportColumns
                        + QStringLiteral(" AND D.MA_DV = ? AND COALESCE(D.THANH_LY, '') <> ? AND D._XorN = ? "
                                         "AND D.MA_HQ = ? AND D.NGAY_THN_THX IS NOT NULL"),
        .notChosenParams =
            [](qint32) {
                return QVariantList{enterprise(), QStringLiteral("H"), QStringLiteral("N"),
                                    Global::state().MaHQ};
            },
        .dateField = QStringLiteral("D.NGAY_DK"),
        .notChosenOrder = QStringLiteral(" ORDER BY L.SoTK ASC"),
        .chosenSql
        = QStringLiteral("SELECT D._DToKhaiMDIDTempt AS _DToKhaiMDID, ") + settleImportColumns + noRows,
        .ownerRowsSql = QStringLiteral("SELECT D._DToKhaiMDID AS _DToKhaiMDID, ") + settleImportColumns
                        + QStringLiteral(" AND D._DToKhaiMDID"),
        .list = ScheduleList::BK01Declarations,
        .refreshesKeyCopy = true,
        .notChosenKey = QStringLiteral("BK01_ChuaChon"),
        .chosenKey = QStringLiteral("BK01_DaChon"),
        .tabOrder = TabOrder::B,
        .fromDateBox = QStringLiteral("txtTU_NGAY"),
        .toDateBox = QStringLiteral("txtDEN_NGAY"),
    };
    // Export declarations of the enterprise at any office, actually exported and given no letter by
    // a run yet.
    kinds[size_t(Instance::BK02)] = DeclarationPickerKind{
        .className = QStringLiteral("clsChonToKhaiXTLForm"),
        .windowName = QStringLiteral("frmChonToKhaiXTL"),
        .caption = QStringLiteral("Chän danh s¸ch tê khai xuÊt thanh lý"),
        .numberField = QStringLiteral("SoTK"),
        .yearField = QStringLiteral("Ngay_DK"),
        .yearCaption = QStringLiteral("Ngµy ®¨ng ký"),
        .yearFormat = QStringLiteral("dd/mm/yyyy"),
        .notChosenSql = QStringLiteral("SELECT D._DToKhaiMDIDTempt AS _DToKhaiMDID, ") + settleExportColumns
                        + QStringLiteral(" AND D.MA_DV = ? AND COALESCE(D.THANH_LY, '') NOT IN (?, ?) "
                                         "AND D._XorN = ? AND D.NGAY_THN_THX IS NOT NULL"),
        .notChosenParams =
            [](qint32) {
                return QVariantList{enterprise(), QStringLiteral("H"), QStringLiteral("L"),
                                    QStringLiteral("X")};
            },
        .dateField = QStringLiteral("D.NGAY_DK"),
        .notChosenOrder = QStringLiteral(" ORDER BY L.SoTK ASC"),
        .chosenSql
        = QStringLiteral("SELECT D._DToKhaiMDIDTempt AS _DToKhaiMDID, ") + settleExportColumns + noRows,
        .ownerRowsSql = QStringLiteral("SELECT D._DToKhaiMDID AS _DToKhaiMDID, ") + settleExportColumns
                        + QStringLiteral(" AND D._DToKhaiMDID"),
        .list = ScheduleList::BK02Declarations,
        .refreshesKeyCopy = true,
        .notChosenKey = QStringLiteral("BK02_ChuaChon"),
        .chosenKey = QStringLiteral("BK02_DaChon"),
        .tabOrder = TabOrder::A,
        .fromDateBox = QStringLiteral("txtTu_ngay"),
        .toDateBox = QStringLiteral("txtDen_ngay"),
    };
    kinds[size_t(Instance::BK03)]
        = scheduleImports("clsChonToKhaiNChoBK03Form", "frmChonToKhaiNChoBK03",
                          QStringLiteral("Chän danh s¸ch tê khai nhËp cã NPL ch\u00ada thanh lý"),
                          ScheduleList::BK03Declarations, "BK03");
    kinds[size_t(Instance::BK04)]
        = scheduleImports("clsChonToKhaiNChoBK04Form", "frmChonToKhaiNChoBK04",
                          QStringLiteral("Chän danh s¸ch tê khai nhËp kinh cã NPL huû"),
                          ScheduleList::BK04Declarations, "BK04");
    kinds[size_t(Instance::BK05N)]
        = scheduleImports("clsChonToKhaiNChoBK05Form", "frmChonToKhaiNChoBK05",
                          QStringLiteral("BK05:Chän danh s¸ch tê khai nhËp cã NPL t¸i xuÊt "),
                          ScheduleList::BK05Imports, "BK05", QStringLiteral("N%"));
    // Re-exports of raw materials: BK02 declarations of an X type that carry raw materials.
    kinds[size_t(Instance::BK05X)] = scheduleExports(
        "clsChonToKhaiXChoBK05Form", "frmChonToKhaiXChoBk05",
        QStringLiteral("BK05:Chän danh s¸ch tê khai t¸i xuÊt NPL"), ScheduleList::BK05Exports, "BK05X",
        QStringLiteral(" AND F.MA_LHX LIKE ? AND F._DToKhaiMDID IN "
                       "(SELECT D._DToKhaiMDID FROM DTOKHAIMD D WHERE D.XUAT_NPL_SP = ?)"),
        {QStringLiteral("X%"), QStringLiteral("N")});
    kinds[size_t(Instance::BK06N)] = scheduleImports(
        "clsChonToKhaiNChoBK06Form", "frmChonToKhaiNChoBK06",
        QStringLiteral(
            "Chän danh s¸ch tê khai nhËp kinh doanh cã NPL sö dông thanh lý cho tê khai xuÊt SXXK"),
        ScheduleList::BK06Imports, "BK06", QStringLiteral("NKD%"));
    kinds[size_t(Instance::BK06X)] = scheduleExports("clsChonToKhaiXChoBK06Form", "frmChonToKhaiXChoBk06",
                                                     QStringLiteral("Chän danh s¸ch tê khai xuÊt"),
                                                     ScheduleList::BK06Exports, "BK06X", {}, {});
    kinds[size_t(Instance::BK07)]
        = scheduleImports("clsChonToKhaiNChoBK07Form", "frmChonToKhaiNChoBK07",
                          QStringLiteral("BK07:Chän danh s¸ch tê khai nhËp kinh cã NPL nép thuÕ"),
                          ScheduleList::BK07Declarations, "BK07");
    kinds[size_t(Instance::BK08N)] = scheduleImports(
        "clsChonToKhaiNChoBK08Form", "frmChonToKhaiNChoBK08",
        QStringLiteral("BK08:Chän danh s¸ch tê khai nhËp cã NPL xuÊt theo lo¹i h×nh Gia c«ng"),
        ScheduleList::BK08Imports, "BK08", QStringLiteral("N%"));
    kinds[size_t(Instance::BK08X)] = scheduleExports(
        "clsChonToKhaiXChoBK08Form", "frmChonToKhaiXChoBk08",
        QStringLiteral("BK08:Chän danh s¸ch tê khai xuÊt gia c«ng"), ScheduleList::BK08Exports, "BK08X",
        QStringLiteral(" AND F.MA_LHX LIKE ?"), {QStringLiteral("XGC%")});
    kinds[size_t(Instance::BK09)]
        = scheduleImports("clsChonToKhaiNChoBK09Form", "frmChonToKhaiNChoBK09",
                          QStringLiteral("BK09:Chän danh s¸ch tê khai nhËp cã NPL nép thuÕ"),
                          ScheduleList::BK09Declarations, "BK09");
    return kinds;
}

// Each window opens modally with the owner's batch key and gives its chosen list while loaded.
template<class Window>
void registerPicker()
{
    const DeclarationPickerKind &kind = declarationPickerKind(Window::instance);
    ScheduleLinks::setPicker(kind.list, ScheduleListPicker{
                                            .open =
                                                [](const PickerKeys &keys) {
                                                    Window *window = Forms::instance<Window>();
                                                    window->objForm->Key_LanThanhLyID = keys.batchKey;
                                                    window->showModal();
                                                },
                                            .chosen = []() -> RecordsetPtr {
                                                Window *window = Forms::existing<Window>();
                                                return window && window->isLoaded()
                                                           ? window->objForm->chosen()
                                                           : nullptr;
                                            },
                                        });
    PARV_ADD_WINDOW(Window);
}

} // namespace

const DeclarationPickerKind &declarationPickerKind(DeclarationPickerInstance instance)
{
    static const std::array<DeclarationPickerKind, 12> kinds = buildKinds();
    return kinds[size_t(instance)];
}

QList<DeclarationPickerInstance> declarationPickerInstances()
{
    return {Instance::BK01,  Instance::BK02,  Instance::BK03,  Instance::BK04,
            Instance::BK05N, Instance::BK05X, Instance::BK06N, Instance::BK06X,
            Instance::BK07,  Instance::BK08N, Instance::BK08X, Instance::BK09};
}

#define PARV_DECLARATION_PICKER(Window, Controller, Base)                                                    \
    Controller::Controller()                                                                                 \
        : Base(declarationPickerKind(Window::instance))                                                      \
    {}                                                                                                       \
    DeclarationPickerWindow *Controller::pickerWindow() const                                                \
    {                                                                                                        \
        return Forms::instance<Window>();                                                                    \
    }

PARV_DECLARATION_PICKER(frmChonToKhaiNTL, clsChonToKhaiNTLForm, ImportDeclarationPicker)
PARV_DECLARATION_PICKER(frmChonToKhaiXTL, clsChonToKhaiXTLForm, ExportDeclarationPicker)
PARV_DECLARATION_PICKER(frmChonToKhaiNChoBK03, clsChonToKhaiNChoBK03Form, ImportDeclarationPicker)
PARV_DECLARATION_PICKER(frmChonToKhaiNChoBK04, clsChonToKhaiNChoBK04Form, ImportDeclarationPicker)
PARV_DECLARATION_PICKER(frmChonToKhaiNChoBK05, clsChonToKhaiNChoBK05Form, ImportDeclarationPicker)
PARV_DECLARATION_PICKER(frmChonToKhaiXChoBk05, clsChonToKhaiXChoBK05Form, ExportDeclarationPicker)
PARV_DECLARATION_PICKER(frmChonToKhaiNChoBK06, clsChonToKhaiNChoBK06Form, ImportDeclarationPicker)
PARV_DECLARATION_PICKER(frmChonToKhaiXChoBk06, clsChonToKhaiXChoBK06Form, ExportDeclarationPicker)
PARV_DECLARATION_PICKER(frmChonToKhaiNChoBK07, clsChonToKhaiNChoBK07Form, ImportDeclarationPicker)
PARV_DECLARATION_PICKER(frmChonToKhaiNChoBK08, clsChonToKhaiNChoBK08Form, ImportDeclarationPicker)
PARV_DECLARATION_PICKER(frmChonToKhaiXChoBk08, clsChonToKhaiXChoBK08Form, ExportDeclarationPicker)
PARV_DECLARATION_PICKER(frmChonToKhaiNChoBK09, clsChonToKhaiNChoBK09Form, ImportDeclarationPicker)

DeclarationPickerWindow *declarationPickerWindow(DeclarationPickerInstance instance)
{
    switch (instance) {
    case Instance::BK01:
        return Forms::instance<frmChonToKhaiNTL>();
    case Instance::BK02:
        return Forms::instance<frmChonToKhaiXTL>();
    case Instance::BK03:
        return Forms::instance<frmChonToKhaiNChoBK03>();
    case Instance::BK04:
        return Forms::instance<frmChonToKhaiNChoBK04>();
    case Instance::BK05N:
        return Forms::instance<frmChonToKhaiNChoBK05>();
    case Instance::BK05X:
        return Forms::instance<frmChonToKhaiXChoBk05>();
    case Instance::BK06N:
        return Forms::instance<frmChonToKhaiNChoBK06>();
    case Instance::BK06X:
        return Forms::instance<frmChonToKhaiXChoBk06>();
    case Instance::BK07:
        return Forms::instance<frmChonToKhaiNChoBK07>();
    case Instance::BK08N:
        return Forms::instance<frmChonToKhaiNChoBK08>();
    case Instance::BK08X:
        return Forms::instance<frmChonToKhaiXChoBk08>();
    case Instance::BK09:
        return Forms::instance<frmChonToKhaiNChoBK09>();
    }
    return nullptr;
}

void DeclarationPickers::install()
{
    registerPicker<frmChonToKhaiNTL>();
    registerPicker<frmChonToKhaiXTL>();
    registerPicker<frmChonToKhaiNChoBK03>();
    registerPicker<frmChonToKhaiNChoBK04>();
    registerPicker<frmChonToKhaiNChoBK05>();
    registerPicker<frmChonToKhaiXChoBk05>();
    registerPicker<frmChonToKhaiNChoBK06>();
    registerPicker<frmChonToKhaiXChoBk06>();
    registerPicker<frmChonToKhaiNChoBK07>();
    registerPicker<frmChonToKhaiNChoBK08>();
    registerPicker<frmChonToKhaiXChoBk08>();
    registerPicker<frmChonToKhaiNChoBK09>();
}
