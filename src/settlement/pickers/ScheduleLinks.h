#pragma once

#include "platform/data/Recordset.h"

#include <QString>
#include <functional>

/// Every list of a settlement schedule that a picker edits, and the catalogue declaration lists
/// that the catalogue-list pickers edit. A schedule window (the owner) and its picker never include
/// each other: each registers its half here, and the other reaches it through these links.
enum class ScheduleList {
    BK01Declarations, ///< frmBK01's import declarations; picker frmChonToKhaiNTL
    BK02Declarations, ///< frmBK02's export declarations; picker frmChonToKhaiXTL
    BK03Declarations, ///< frmBK03's import declarations; picker frmChonToKhaiNChoBK03
    BK03Materials,    ///< frmBK03's raw materials of the current declaration; frmChonNPLChoBK03
    BK04Declarations, ///< frmChonToKhaiNChoBK04
    BK04Materials,    ///< frmChonNPLChoBK04
    BK05Imports,      ///< frmChonToKhaiNChoBK05
    BK05Exports,      ///< frmChonToKhaiXChoBk05
    BK05Materials,    ///< frmChonNPLChoBK05
    BK06Imports,      ///< frmChonToKhaiNChoBK06
    BK06Exports,      ///< frmChonToKhaiXChoBk06
    BK06Materials,    ///< frmChonNPLChoBK06
    BK06Products,     ///< frmChonSPChoBk06
    BK07Declarations, ///< frmChonToKhaiNChoBK07
    BK07Materials,    ///< frmChonNPLChoBK07
    BK08Imports,      ///< frmChonToKhaiNChoBK08
    BK08Exports,      ///< frmChonToKhaiXChoBk08
    BK08Materials,    ///< frmChonNPLChoBK08
    BK09Declarations, ///< frmChonToKhaiNChoBK09
    BK09Materials,    ///< frmChonNPLChoBK09
};

/// The keys an owner hands its picker before showing it (0 when the picker takes none).
struct PickerKeys
{
    qint32 batchKey = 0;       ///< Key_LanThanhLyID
    qint32 declarationKey = 0; ///< Key_DTOKHAIMDID
};

/// The owner's half: a second cursor on its current list (nullptr after a reported failure) and
/// the take-over that reads the picker's chosen list (ScheduleLinks::chosen) and brings the
/// owner's list in line with it.
struct ScheduleListOwner
{
    std::function<RecordsetPtr()> clone;
    std::function<void()> take;
};

/// The picker's half: shows the picker modally with the owner's keys (the owner has set the
/// hourglass) and gives its chosen list while it is loaded.
struct ScheduleListPicker
{
    std::function<void(const PickerKeys &)> open;
    std::function<RecordsetPtr()> chosen;
};

namespace ScheduleLinks {

/// Registers (or replaces) one half of a list's link.
void setOwner(ScheduleList list, ScheduleListOwner owner);
void setPicker(ScheduleList list, ScheduleListPicker picker);
/// The owner a schedule window registers when the program starts; clearOwners() goes back to it.
void setDefaultOwner(ScheduleList list, ScheduleListOwner owner);
/// Drops the owners set since (tests that register their own) and restores the defaults.
void clearOwners();
/// The picker's half as registered (tests put it back after replacing it).
ScheduleListPicker picker(ScheduleList list);

/// The owner's clone; nullptr when no owner is registered or it failed.
RecordsetPtr ownerClone(ScheduleList list);
/// Runs the owner's take-over; nothing when no owner is registered.
void ownerTake(ScheduleList list);
/// Shows the picker of the list; false when no picker is registered.
bool openPicker(ScheduleList list, const PickerKeys &keys = {});
/// The picker's chosen list; nullptr when no picker is registered or it has none.
RecordsetPtr pickerChosen(ScheduleList list);

} // namespace ScheduleLinks

/// The automatic filling of BK01 and BK02 (frmBK01_Auto, frmBK02_Auto) and the schedule window
/// that opened it. The window registers itself as the taker; the dialog registers its opener.
struct AutoFillTaker
{
    std::function<qint32()> batchKey;
    /// TKSelectedProTuChon: BK01 honours `remove`, BK02 always removes.
    std::function<void(const RecordsetPtr &, bool remove)> take;
    std::function<void()> dataChange;
};

namespace AutoFillLinks {

/// schedule is 1 (BK01) or 2 (BK02).
void setTaker(int schedule, AutoFillTaker taker);
const AutoFillTaker *taker(int schedule);
/// Shows the dialog of the schedule modally for the batch; false when none is registered.
void setOpener(int schedule, std::function<void(qint32 batchNumber, qint32 batchKey)> opener);
bool hasOpener(int schedule);
bool open(int schedule, qint32 batchNumber, qint32 batchKey);

} // namespace AutoFillLinks
