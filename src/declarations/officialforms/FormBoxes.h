#pragma once

#include "FormTexts.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <span>

class Recordset;
class WorkbookSheet;

/// The header boxes of the layout-50 and layout-60 forms as data: a form lists its boxes, each
/// a cell, what it shows and the declaration columns it shows it from.
namespace FormBoxes {

/// What a box shows of its columns.
enum class Shows {
    Nothing,            ///< an empty text
    Stored,             ///< the column's value as read
    Text,               ///< text()
    Plain,              ///< plain()
    AsReturned,         ///< asReturned() of plain()
    Name,               ///< name()
    Date,               ///< date()
    DateTime,           ///< dateTime()
    Number,             ///< number()
    Rate,               ///< number() to 4 places
    Boxed,              ///< the text() spaced out over the box
    Office,             ///< the name of the customs office
    DeclarationType,    ///< the name of the declaration type
    Country,            ///< the name of the country
    BorderGate,         ///< the name of the border gate
    TransportMode,      ///< the name of the means of transport
    Department,         ///< text() of the customs department above the office
    DepartmentTrim,     ///< the same, converted and trimmed
    LongNote,           ///< longNote()
    Partner,            ///< partnerText() of the program code, DV_DT and MA_MID
    Channel,            ///< channelText() of PLUONG and HuongDanPL
    Guidance,           ///< guidanceText()
    InsuranceFreight,   ///< insuranceFreightText() of two columns
    Weights,            ///< weightText() of two columns
    PackagesAndWeights, ///< packagesAndWeights() of three columns
    ContainerSizes,     ///< containerSizesText() of three columns
    DateLine,           ///< dateLine() of the print's day
    Enterprise,         ///< the current enterprise's code spaced out over the box
    LoggedOnOffice,     ///< the office the user logged on to, converted and trimmed
    Transport,          ///< transportText() of TEN_PTVT and the vehicle of the bill of lading
};

struct Box
{
    const char *cell;
    Shows shows;
    const char *columns[3] = {};
};

/// What a box's value is read from besides the declaration row.
struct Context
{
    const Recordset &row;
    FormTexts::CatalogueNames &names;
    QString programCode;
    QDate today;
    FormTexts::TransportRule transport = FormTexts::TransportRule::LayoutFifty;
};

/// A form's first-sheet header: its boxes, those of the entrusting enterprise and of the agent
/// where the rule prints them, and the contract and delivery boxes of the "CT" program code.
struct Header
{
    std::span<const Box> boxes, entrusting, agent;
    FormTexts::PartyRule partyRule;
    FormTexts::ContractKind contract;
    const char *contractCell;
    const char *deliveryCell;
};

/// The value `box` shows.
QVariant value(const Box &box, const Context &context);
/// Types the boxes' values into their cells of `sheet`.
void put(WorkbookSheet &sheet, std::span<const Box> boxes, const Context &context);
/// Types the header's boxes into `sheet`.
void put(WorkbookSheet &sheet, const Header &header, const Context &context);

} // namespace FormBoxes
