#include "SchedulePickers.h"

#include "catalogues/GoodsFindBox.h"
#include "platform/forms/WindowCatalog.h"

#include <vector>

namespace {

using Offer = SchedulePickerKind::Offer;

const std::vector<SchedulePickerKind> &table()
{
    // The not-chosen grid's name caption keeps the trailing blank these windows always had.
    const QString nameWithBlank = QStringLiteral("Tªn NPL ");
    static const std::vector<SchedulePickerKind> all{
        {.rawMaterials = true,
         .windowName = QStringLiteral("frmChonNPLChoBK03"),
         .className = QStringLiteral("clsChonNPLChoBK03Form"),
         .caption = QStringLiteral("Chän danh s¸ch NPL ch\u00ada thanh lý"),
         .list = ScheduleList::BK03Materials,
         .offer = Offer::OneDeclaration,
         .notChosenNameCaption = nameWithBlank,
         .notChosenKey = QStringLiteral("NPLChuaChonBK03"),
         .chosenKey = QStringLiteral("NPLDaChonBK03")},
        {.rawMaterials = true,
         .windowName = QStringLiteral("frmChonNPLChoBK04"),
         .className = QStringLiteral("clsChonNPLChoBK04Form"),
         .caption = QStringLiteral("BK04: Chän danh s¸ch NPL huû, biÕu tÆng"),
         .list = ScheduleList::BK04Materials,
         .offer = Offer::OneDeclaration,
         .notChosenNameCaption = nameWithBlank,
         .notChosenKey = QStringLiteral("NPLChuaChonBK04"),
         .chosenKey = QStringLiteral("NPLDaChonBK04")},
        {.rawMaterials = true,
         .windowName = QStringLiteral("frmChonNPLChoBK05"),
         .className = QStringLiteral("clsChonNPLChoBK05Form"),
         .caption = QStringLiteral("BK05: Chän danh s¸ch NPL t¸i xuÊt"),
         .list = ScheduleList::BK05Materials,
         .offer = Offer::BatchImports,
         .typePrefix = QStringLiteral("N"),
         .byCode = true,
         .notChosenNameCaption = nameWithBlank,
         .notChosenKey = QStringLiteral("NPLChuaChonBK05"),
         .chosenKey = QStringLiteral("NPLDaChonBK05")},
        {.rawMaterials = true,
         .windowName = QStringLiteral("frmChonNPLChoBK06"),
         .className = QStringLiteral("clsChonNPLChoBK06Form"),
         .caption = QStringLiteral("Chän danh s¸ch NPL nhËp khÈu thuéc tê khai kinh doanh trong BK01"),
         .list = ScheduleList::BK06Materials,
         .offer = Offer::BatchImports,
         .typePrefix = QStringLiteral("NKD"),
         .byCode = true,
         .notChosenNameCaption = nameWithBlank,
         .notChosenKey = QStringLiteral("NPLChuaChonBK06"),
         .chosenKey = QStringLiteral("NPLDaChonBK06")},
        {.rawMaterials = false,
         .windowName = QStringLiteral("frmChonSPChoBk06"),
         .className = QStringLiteral("clsChonSPChoBk06Form"),
         .caption = QStringLiteral("Chän danh s¸ch SP xuÊt khÈu"),
         .list = ScheduleList::BK06Products,
         .offer = Offer::OneDeclaration,
         .byCode = true,
         .notChosenKey = QStringLiteral("SPChuaChonBK06"),
         .chosenKey = QStringLiteral("SPDaChonBK06")},
        {.rawMaterials = true,
         .windowName = QStringLiteral("frmChonNPLChoBK07"),
         .className = QStringLiteral("clsChonNPLChoBK07Form"),
         .caption = QStringLiteral("BK07:Chän danh s¸ch NPL nép thuÕ"),
         .list = ScheduleList::BK07Materials,
         .offer = Offer::OneDeclaration,
         .notChosenNameCaption = nameWithBlank,
         .notChosenKey = QStringLiteral("NPLChuaChonBK07"),
         .chosenKey = QStringLiteral("NPLDaChonBK07")},
        {.rawMaterials = true,
         .windowName = QStringLiteral("frmChonNPLChoBK08"),
         .className = QStringLiteral("clsChonNPLChoBK08Form"),
         .caption = QStringLiteral("BK08: Chän danh s¸ch NPL xuÊt theo lo¹i h×nh gia c«ng"),
         .list = ScheduleList::BK08Materials,
         .offer = Offer::BatchImports,
         .typePrefix = QStringLiteral("N"),
         .byCode = true,
         .notChosenKey = QStringLiteral("NPLChuaChonBK08"),
         .chosenKey = QStringLiteral("NPLDaChonBK08")},
        {.rawMaterials = true,
         .windowName = QStringLiteral("frmChonNPLChoBK09"),
         .className = QStringLiteral("clsChonNPLChoBK09Form"),
         .caption = QStringLiteral("BK09:Chän danh s¸ch NPL nép thuÕ"),
         .list = ScheduleList::BK09Materials,
         .offer = Offer::OneDeclaration,
         .notChosenKey = QStringLiteral("NPLChuaChonBK09"),
         .chosenKey = QStringLiteral("NPLDaChonBK09")},
    };
    return all;
}

const SchedulePickerKind &entry(ScheduleList list)
{
    return *SchedulePickers::kindOf(list);
}

/// The picker's half of the schedule link, and its two find-box keys.
template<class Window>
void registerPicker(ScheduleList list)
{
    const SchedulePickerKind &kind = entry(list);
    ScheduleLinks::setPicker(list, {
                                       .open =
                                           [](const PickerKeys &keys) {
                                               Window *w = Forms::instance<Window>();
                                               w->objForm->Key_LanThanhLyID = keys.batchKey;
                                               w->objForm->Key_DTOKHAIMDID = keys.declarationKey;
                                               w->showModal();
                                           },
                                       .chosen = []() -> RecordsetPtr {
                                           Window *w = Forms::existing<Window>();
                                           const RecordsetPtr chosen = w ? w->picker()->chosen() : nullptr;
                                           return chosen && chosen->isOpen() ? chosen->clone() : nullptr;
                                       },
                                   });
    const bool raw = kind.rawMaterials;
    const auto box = raw ? GoodsFindBox::Kind::RawMaterials : GoodsFindBox::Kind::Products;
    GoodsFindBox::registerRequest(box, kind.notChosenKey, [raw](const QString &code, const QString &name) {
        Forms::instance<Window>()->picker()->findIn(TwoListPicker::Side::NotChosen, code, name,
                                                    raw ? "FinSNPLChuaChon()" : "FinSSPChuaChon()");
    });
    GoodsFindBox::registerRequest(box, kind.chosenKey, [raw](const QString &code, const QString &name) {
        Forms::instance<Window>()->picker()->findIn(TwoListPicker::Side::Chosen, code, name,
                                                    raw ? "FinSNPLCHon()" : "FinSSPCHon()");
    });
    PARV_ADD_WINDOW(Window);
}

} // namespace

namespace SchedulePickers {

const QList<const SchedulePickerKind *> &kinds()
{
    static const QList<const SchedulePickerKind *> all = [] {
        QList<const SchedulePickerKind *> pointers;
        for (const SchedulePickerKind &kind : table()) {
            pointers << &kind;
        }
        return pointers;
    }();
    return all;
}

const SchedulePickerKind *kindOf(ScheduleList list)
{
    for (const SchedulePickerKind &kind : table()) {
        if (kind.list == list) {
            return &kind;
        }
    }
    return nullptr;
}

} // namespace SchedulePickers

// --- Instances ------------------------------------------------------------------------------

#define PARV_SCHEDULE_PICKER(Window, Controller, Base, List)                                                 \
    Controller::Controller()                                                                                 \
        : Base(entry(ScheduleList::List),                                                                    \
               [] { return static_cast<TwoListPickerWindow *>(Forms::instance<Window>()); })                 \
    {}                                                                                                       \
    Window::Window(QWidget *parent)                                                                          \
        : SchedulePickerWindow(entry(ScheduleList::List), parent)                                            \
    {}                                                                                                       \
    Window::~Window() = default;

PARV_SCHEDULE_PICKER(frmChonNPLChoBK03, clsChonNPLChoBK03Form, ScheduleMaterialPicker, BK03Materials)
PARV_SCHEDULE_PICKER(frmChonNPLChoBK04, clsChonNPLChoBK04Form, ScheduleMaterialPicker, BK04Materials)
PARV_SCHEDULE_PICKER(frmChonNPLChoBK05, clsChonNPLChoBK05Form, ScheduleMaterialPicker, BK05Materials)
PARV_SCHEDULE_PICKER(frmChonNPLChoBK06, clsChonNPLChoBK06Form, ScheduleMaterialPicker, BK06Materials)
PARV_SCHEDULE_PICKER(frmChonSPChoBk06, clsChonSPChoBk06Form, ScheduleProductPicker, BK06Products)
PARV_SCHEDULE_PICKER(frmChonNPLChoBK07, clsChonNPLChoBK07Form, ScheduleMaterialPicker, BK07Materials)
PARV_SCHEDULE_PICKER(frmChonNPLChoBK08, clsChonNPLChoBK08Form, ScheduleMaterialPicker, BK08Materials)
PARV_SCHEDULE_PICKER(frmChonNPLChoBK09, clsChonNPLChoBK09Form, ScheduleMaterialPicker, BK09Materials)

void SchedulePickers::install()
{
    registerPicker<frmChonNPLChoBK03>(ScheduleList::BK03Materials);
    registerPicker<frmChonNPLChoBK04>(ScheduleList::BK04Materials);
    registerPicker<frmChonNPLChoBK05>(ScheduleList::BK05Materials);
    registerPicker<frmChonNPLChoBK06>(ScheduleList::BK06Materials);
    registerPicker<frmChonSPChoBk06>(ScheduleList::BK06Products);
    registerPicker<frmChonNPLChoBK07>(ScheduleList::BK07Materials);
    registerPicker<frmChonNPLChoBK08>(ScheduleList::BK08Materials);
    registerPicker<frmChonNPLChoBK09>(ScheduleList::BK09Materials);
}
