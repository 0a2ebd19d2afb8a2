#include "CatalogueListPickers.h"

#include "GoodsFindBox.h"
#include "common/Global.h"
#include "common/core/GlobalState.h"

#include <vector>

namespace {

QString enterprise()
{
    return Global::state().Key_MADNCurr.trimmed();
}

QString office()
{
    return Global::state().MaHQ;
}

const std::vector<CatalogueListPickerKind> &table()
{
    static const std::vector<CatalogueListPickerKind> all{
        // NPLID only orders the list: NPLIDTempt holds other windows' marks and is not read here.
        {.list = CatalogueList::RawMaterials,
         .className = QStringLiteral("clsChonNPLKBForm"),
         .look = {.rawMaterials = true,
                  .windowName = QStringLiteral("frmChonNPLKB"),
                  .caption = QStringLiteral("Chän danh s¸ch NPL "),
                  .notChosenNameCaption = QStringLiteral("Tªn NPL "),
                  .notChosenKey = QStringLiteral("NPLChuaChonKB"),
                  .chosenKey = QStringLiteral("NPLDaChonKB")},
         .notChosenSql = QStringLiteral("SELECT NPLID, MA_NPL, Ten_NPL, MA_DVT FROM SNPL "
                                        "WHERE MA_DV = ? AND Ma_HQ = ? AND (KBNPLID IS NULL OR KBNPLID = ?) "
                                        "ORDER BY NPLID ASC"),
         .notChosenParams =
             [](qint32 key) {
                 return QVariantList{enterprise(), office(), key};
             },
         .chosenSql = QStringLiteral("SELECT MA_NPL, Ten_NPL, Ma_DVT FROM SNPL WHERE 1=0"),
         .fillOnActivation = false},
        {.list = CatalogueList::Products,
         .className = QStringLiteral("clsChonSPKBForm"),
         .look = {.rawMaterials = false,
                  .windowName = QStringLiteral("frmChonSPKB"),
                  .caption = QStringLiteral("Chän danh s¸ch SP "),
                  .notChosenKey = QStringLiteral("SPChuaChonSPKB"),
                  .chosenKey = QStringLiteral("SPDaChonSPKB")},
         .notChosenSql = QStringLiteral("SELECT MA_SP, Ten_SP, MA_DVT FROM SSP "
                                        "WHERE MA_DV = ? AND Ma_HQ = ? AND (KBSPID IS NULL OR KBSPID = ?) "
                                        "ORDER BY SPID ASC"),
         .notChosenParams =
             [](qint32 key) {
                 return QVariantList{enterprise(), office(), key};
             },
         .chosenSql = QStringLiteral("SELECT Ma_SP, Ten_SP, MA_DVT FROM SSP WHERE 1=0"),
         .fillOnActivation = true},
        // A norm list not saved yet takes the products in no norm list (empty or 0).
        {.list = CatalogueList::Norms,
         .className = QStringLiteral("clsChonSPForm"),
         .look = {.rawMaterials = false,
                  .windowName = QStringLiteral("frmChonSP"),
                  .caption = QStringLiteral("Chän danh s¸ch SP khai b¸o ®Þnh møc"),
                  .notChosenKey = QStringLiteral("SPChuaChonChoKBSP"),
                  .chosenKey = QStringLiteral("SPDaChonChoKBSP")},
         .notChosenSql
         = QStringLiteral("SELECT Ma_SP, Ten_SP FROM SSP WHERE MA_DV = ? AND MA_HQ = ? "
                          "AND MA_SP IN (SELECT MA_SP FROM DDINHMUC WHERE MA_DV = ? AND MA_HQ = ?) "
                          "AND (KBDMID IS NULL OR KBDMID = ?) ORDER BY Ma_SP ASC"),
         .notChosenParams =
             [](qint32 key) {
                 return QVariantList{enterprise(), office(), enterprise(), office(), key > 0 ? key : 0};
             },
         .chosenSql = QStringLiteral("SELECT Ma_SP, Ten_SP FROM SSP WHERE 1=0"),
         .fillOnActivation = true},
    };
    return all;
}

/// The picker's half of the list link, and its two find-box keys.
template<class Window>
void registerPicker(CatalogueList list)
{
    const CatalogueListPickerKind &kind = CatalogueListPickers::kindOf(list);
    CatalogueListLinks::setPicker(list, {
                                            .open =
                                                [](qint32 listKey) {
                                                    Window *w = Forms::instance<Window>();
                                                    w->objForm->setListKey(listKey);
                                                    w->showModal();
                                                },
                                            .chosen = []() -> RecordsetPtr {
                                                Window *w = Forms::existing<Window>();
                                                const RecordsetPtr chosen
                                                    = w ? w->picker()->chosen() : nullptr;
                                                return chosen && chosen->isOpen() ? chosen->clone() : nullptr;
                                            },
                                        });
    const bool raw = kind.look.rawMaterials;
    const auto box = raw ? GoodsFindBox::Kind::RawMaterials : GoodsFindBox::Kind::Products;
    GoodsFindBox::registerRequest(
        box, kind.look.notChosenKey, [raw](const QString &code, const QString &name) {
            Forms::instance<Window>()->picker()->findIn(TwoListPicker::Side::NotChosen, code, name,
                                                        raw ? "FinSNPLChuaChon()" : "FinSSPChuaChon()");
        });
    GoodsFindBox::registerRequest(box, kind.look.chosenKey, [raw](const QString &code, const QString &name) {
        Forms::instance<Window>()->picker()->findIn(TwoListPicker::Side::Chosen, code, name,
                                                    raw ? "FinSNPLCHon()" : "FinSSPCHon()");
    });
}

template<class Window>
TwoListPickerWindow *windowOf()
{
    return Forms::instance<Window>();
}

} // namespace

namespace CatalogueListPickers {

const QList<const CatalogueListPickerKind *> &kinds()
{
    static const QList<const CatalogueListPickerKind *> all = [] {
        QList<const CatalogueListPickerKind *> pointers;
        for (const CatalogueListPickerKind &kind : table()) {
            pointers << &kind;
        }
        return pointers;
    }();
    return all;
}

const CatalogueListPickerKind &kindOf(CatalogueList list)
{
    for (const CatalogueListPickerKind &kind : table()) {
        if (kind.list == list) {
            return kind;
        }
    }
    return table().front();
}

} // namespace CatalogueListPickers

clsChonNPLKBForm::clsChonNPLKBForm()
    : MaterialListsOf<CatalogueListPicker>(CatalogueListPickers::kindOf(CatalogueList::RawMaterials),
                                           windowOf<frmChonNPLKB>)
{}

clsChonSPKBForm::clsChonSPKBForm()
    : CatalogueListProductPicker(CatalogueListPickers::kindOf(CatalogueList::Products), windowOf<frmChonSPKB>)
{}

clsChonSPForm::clsChonSPForm()
    : CatalogueListProductPicker(CatalogueListPickers::kindOf(CatalogueList::Norms), windowOf<frmChonSP>)
{}

frmChonNPLKB::frmChonNPLKB(QWidget *parent)
    : CatalogueListPickerWindow(CatalogueListPickers::kindOf(CatalogueList::RawMaterials), parent)
{}

frmChonNPLKB::~frmChonNPLKB() = default;

frmChonSPKB::frmChonSPKB(QWidget *parent)
    : CatalogueListPickerWindow(CatalogueListPickers::kindOf(CatalogueList::Products), parent)
{}

frmChonSPKB::~frmChonSPKB() = default;

frmChonSP::frmChonSP(QWidget *parent)
    : CatalogueListPickerWindow(CatalogueListPickers::kindOf(CatalogueList::Norms), parent)
{}

frmChonSP::~frmChonSP() = default;

void CatalogueListPickers::install()
{
    registerPicker<frmChonNPLKB>(CatalogueList::RawMaterials);
    registerPicker<frmChonSPKB>(CatalogueList::Products);
    registerPicker<frmChonSP>(CatalogueList::Norms);
}
