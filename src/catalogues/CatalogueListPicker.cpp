#include "CatalogueListPicker.h"

#include "common/ErrorReport.h"
#include "common/TablePro.h"
#include "platform/core/Error.h"
#include "platform/forms/FormIcons.h"
#include "platform/grid/DataGrid.h"

#include <map>

namespace {

struct Link
{
    CatalogueListOwner owner;
    CatalogueListLinks::PickerHalf picker;
};

std::map<CatalogueList, Link> &links()
{
    static std::map<CatalogueList, Link> all;
    return all;
}

const Link *linkOf(CatalogueList list)
{
    const auto it = links().find(list);
    return it == links().end() ? nullptr : &it->second;
}

} // namespace

namespace CatalogueListLinks {

void setOwner(CatalogueList list, CatalogueListOwner owner)
{
    links()[list].owner = std::move(owner);
}

void clearOwners()
{
    for (auto &[list, link] : links()) {
        link.owner = {};
    }
}

bool hasOwner(CatalogueList list)
{
    const Link *link = linkOf(list);
    return link && link->owner.take;
}

RecordsetPtr ownerClone(CatalogueList list)
{
    const Link *link = linkOf(list);
    return link && link->owner.clone ? link->owner.clone() : nullptr;
}

bool ownerTake(CatalogueList list)
{
    const Link *link = linkOf(list);
    if (!link || !link->owner.take) {
        return false;
    }
    link->owner.take();
    return true;
}

RecordsetPtr pickerChosen(CatalogueList list)
{
    const Link *link = linkOf(list);
    return link && link->picker.chosen ? link->picker.chosen() : nullptr;
}

bool openPicker(CatalogueList list, qint32 listKey)
{
    const Link *link = linkOf(list);
    if (!link || !link->picker.open) {
        return false;
    }
    link->picker.open(listKey);
    return true;
}

bool hasPicker(CatalogueList list)
{
    const Link *link = linkOf(list);
    return link && link->picker.open;
}

void setPicker(CatalogueList list, PickerHalf picker)
{
    links()[list].picker = std::move(picker);
}

} // namespace CatalogueListLinks

// --- Controller -----------------------------------------------------------------------------

CatalogueListPicker::CatalogueListPicker(const CatalogueListPickerKind &kind,
                                         std::function<TwoListPickerWindow *()> window)
    : CataloguePicker(kind.className, kind.look.rawMaterials, std::move(window))
    , m_kind(kind)
{}

void CatalogueListPicker::LoadData()
{
    m_initialised = false;
    if (!m_kind.fillOnActivation) {
        fillLists();
    }
}

void CatalogueListPicker::InitForm()
{
    initOnce([this] {
        FormIcons::setProgramIcon(window());
        if (m_kind.fillOnActivation) {
            fillLists();
        }
    });
}

void CatalogueListPicker::fillLists()
{
    guarded(location("Sub", m_kind.fillOnActivation ? "InitForm()" : "LoadData()"), [&] {
        TwoListPickerWindow *w = pickerWindow();
        w->notChosenGrid()->setRecordset(nullptr);
        w->chosenGrid()->setRecordset(nullptr);
        m_sql = m_kind.notChosenSql;
        const RecordsetPtr notChosen = OpenRs(m_sql, m_kind.notChosenParams(listKey()));
        m_sql = m_kind.chosenSql;
        const RecordsetPtr chosen = OpenRs(m_sql);
        setLists(notChosen, chosen);
        if (!notChosen || !chosen) {
            return;
        }
        preloadFromOwner(CatalogueListLinks::ownerClone(m_kind.list), codeField());
        notChosen->moveFirst();
        chosen->moveFirst();
        w->notChosenGrid()->setRecordset(notChosen);
        w->chosenGrid()->setRecordset(chosen);
    });
}

void CatalogueListPicker::handBack()
{
    checkChosenOpen();
    if (!CatalogueListLinks::ownerTake(m_kind.list)) {
        throw Error(ErrorNumber::ObjectClosed, m_kind.className,
                    QStringLiteral("No list window takes the chosen rows"));
    }
}

CatalogueListPickerWindow::CatalogueListPickerWindow(const CatalogueListPickerKind &kind, QWidget *parent)
    : CataloguePickerWindow(kind.look, parent)
{}
