#include "ScheduleLinks.h"

#include <map>

namespace {

struct Link
{
    ScheduleListOwner owner;
    ScheduleListOwner defaultOwner;
    ScheduleListPicker picker;
};

std::map<ScheduleList, Link> &links()
{
    static std::map<ScheduleList, Link> all;
    return all;
}

std::map<int, AutoFillTaker> &takers()
{
    static std::map<int, AutoFillTaker> all;
    return all;
}

std::map<int, std::function<void(qint32, qint32)>> &openers()
{
    static std::map<int, std::function<void(qint32, qint32)>> all;
    return all;
}

} // namespace

namespace ScheduleLinks {

void setOwner(ScheduleList list, ScheduleListOwner owner)
{
    links()[list].owner = std::move(owner);
}

void setPicker(ScheduleList list, ScheduleListPicker picker)
{
    links()[list].picker = std::move(picker);
}

void setDefaultOwner(ScheduleList list, ScheduleListOwner owner)
{
    Link &link = links()[list];
    link.defaultOwner = owner;
    link.owner = std::move(owner);
}

void clearOwners()
{
    for (auto &[list, link] : links()) {
        link.owner = link.defaultOwner;
    }
}

ScheduleListPicker picker(ScheduleList list)
{
    const auto it = links().find(list);
    return it == links().end() ? ScheduleListPicker{} : it->second.picker;
}

RecordsetPtr ownerClone(ScheduleList list)
{
    const auto it = links().find(list);
    return it != links().end() && it->second.owner.clone ? it->second.owner.clone() : nullptr;
}

void ownerTake(ScheduleList list)
{
    const auto it = links().find(list);
    if (it != links().end() && it->second.owner.take) {
        it->second.owner.take();
    }
}

bool openPicker(ScheduleList list, const PickerKeys &keys)
{
    const auto it = links().find(list);
    if (it == links().end() || !it->second.picker.open) {
        return false;
    }
    it->second.picker.open(keys);
    return true;
}

RecordsetPtr pickerChosen(ScheduleList list)
{
    const auto it = links().find(list);
    return it != links().end() && it->second.picker.chosen ? it->second.picker.chosen() : nullptr;
}

} // namespace ScheduleLinks

namespace AutoFillLinks {

void setTaker(int schedule, AutoFillTaker taker)
{
    takers()[schedule] = std::move(taker);
}

const AutoFillTaker *taker(int schedule)
{
    const auto it = takers().find(schedule);
    return it == takers().end() ? nullptr : &it->second;
}

void setOpener(int schedule, std::function<void(qint32, qint32)> opener)
{
    openers()[schedule] = std::move(opener);
}

bool hasOpener(int schedule)
{
    const auto it = openers().find(schedule);
    return it != openers().end() && it->second;
}

bool open(int schedule, qint32 batchNumber, qint32 batchKey)
{
    const auto it = openers().find(schedule);
    if (it == openers().end() || !it->second) {
        return false;
    }
    it->second(batchNumber, batchKey);
    return true;
}

} // namespace AutoFillLinks
