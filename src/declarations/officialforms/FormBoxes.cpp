#include "FormBoxes.h"

#include "OfficialFormFrame.h"
#include "OfficialFormSteps.h"

#include "common/Convert2Unicode.h"
#include "common/Function.h"
#include "common/GetDetailByKeyPro.h"
#include "common/core/GlobalState.h"
#include "platform/data/Recordset.h"

namespace FormBoxes {

using namespace FormTexts;

QVariant value(const Box &box, const Context &context)
{
    const auto column = [&](int k) { return context.row.value(QLatin1String(box.columns[k])); };
    switch (box.shows) {
    case Shows::Nothing:
        return QString();
    case Shows::Stored:
        return column(0);
    case Shows::Text:
        return text(column(0));
    case Shows::Plain:
        return plain(column(0));
    case Shows::AsReturned:
        return asReturned(plain(column(0)));
    case Shows::Name:
        return name(column(0));
    case Shows::Date:
        return date(column(0));
    case Shows::DateTime:
        return dateTime(column(0));
    case Shows::Number:
        return number(column(0));
    case Shows::Rate:
        return number(column(0), 4);
    case Shows::Boxed:
        return OfficialFormFrame::boxed(text(column(0)));
    case Shows::Office:
        return context.names.name(Catalogue::Offices, column(0));
    case Shows::DeclarationType:
        return context.names.name(Catalogue::DeclarationTypes, column(0));
    case Shows::Country:
        return context.names.name(Catalogue::Countries, column(0));
    case Shows::BorderGate:
        return context.names.name(Catalogue::BorderGates, column(0));
    case Shows::TransportMode:
        return context.names.name(Catalogue::TransportModes, column(0));
    case Shows::Department:
        return text(GetTenCucHQ(plain(column(0))));
    case Shows::DepartmentTrim:
        return TCVN3ToUnicodeTrim(GetTenCucHQ(plain(column(0))));
    case Shows::LongNote:
        return longNote(column(0));
    case Shows::Partner:
        return partnerText(context.programCode, column(0), column(1));
    case Shows::Channel:
        return channelText(column(0), column(1));
    case Shows::Guidance:
        return guidanceText(column(0));
    case Shows::InsuranceFreight:
        return insuranceFreightText(column(0), column(1));
    case Shows::Weights:
        return weightText(column(0), column(1));
    case Shows::PackagesAndWeights:
        return packagesAndWeights(column(0), column(1), column(2));
    case Shows::ContainerSizes:
        return containerSizesText(column(0), column(1), column(2));
    case Shows::DateLine:
        return dateLine(context.today);
    case Shows::Enterprise:
        return OfficialFormFrame::boxed(Global::state().Key_MADNCurr);
    case Shows::LoggedOnOffice:
        return TCVN3ToUnicodeTrim(Global::state().TenHQ);
    case Shows::Transport:
        return transportText(context.transport, column(0),
                             context.names.stored(Catalogue::BillsOfLading, qint64(checkNumber(column(1)))));
    }
    return {};
}

void put(WorkbookSheet &sheet, std::span<const Box> boxes, const Context &context)
{
    for (const Box &box : boxes) {
        OfficialFormSteps::put(sheet, QLatin1String(box.cell), value(box, context));
    }
}

void put(WorkbookSheet &sheet, const Header &header, const Context &context)
{
    const GlobalState &state = Global::state();
    const auto column = [&](const char *name) { return context.row.value(QLatin1String(name)); };
    put(sheet, header.boxes, context);
    const Parties who = parties(header.partyRule, {state.Key_MADNCurr, state.Key_MADN, state.LaDaiLy},
                                column("MA_DVUT"), column("MA_DVKT"));
    if (who.entrusting) {
        put(sheet, header.entrusting, context);
    }
    if (who.agent) {
        put(sheet, header.agent, context);
    }
    if (context.programCode == QLatin1String("CT")) {
        OfficialFormSteps::put(
            sheet, QLatin1String(header.contractCell),
            contractText(header.contract, column("SO_HD_CT"), column("NGAY_HD_CT"), column("NGAY_HHHD_CT")));
        OfficialFormSteps::put(sheet, QLatin1String(header.deliveryCell),
                               deliveryText(column("MA_NGUOI_CHI_DINH_CT"), column("TEN_NGUOI_CHI_DINH_CT"),
                                            column("DIA_DIEM_GIAO_HANG"), column("NGAY_GIAO_HANG"),
                                            column("DeXuatKhac")));
    }
}

} // namespace FormBoxes
