#include "Install.h"

#include "ScheduleImportWindow.h"
#include "ScheduleImports.h"
#include "ScheduleWindow.h"
#include "ThanhLyPro.h"
#include "frmBK01.h"
#include "frmBK01_Auto.h"
#include "frmBK02.h"
#include "frmBK02_Auto.h"
#include "frmBK03.h"
#include "frmBK04.h"
#include "frmBK05.h"
#include "frmBK06.h"
#include "frmBK07.h"
#include "frmBK08.h"
#include "frmBK09.h"
#include "frmImportExcelToBK03.h"
#include "frmImportExcelToBK05.h"
#include "frmImportExcelToBK09.h"
#include "frmImportExcelToNPL.h"
#include "frmImportExcelToToKhai.h"
#include "platform/forms/WindowCatalog.h"
#include "settlement/pickers/ScheduleLinks.h"
#include "shell/MainMenu.h"

namespace {

// The schedule windows own the lists their pickers and automatic fillings change.
void addListOwners()
{
    ScheduleWindow::ownList<frmBK01>(ScheduleList::BK01Declarations, &clsBK01Form::GetoRsTKNFiFoClone,
                                     &clsBK01Form::TKSelectedPro);
    AutoFillLinks::setTaker(
        1, {.batchKey = [] { return Forms::instance<frmBK01>()->objForm->Key_LanThanhLyID; },
            .take =
                [](const RecordsetPtr &source, bool remove) {
                    Forms::instance<frmBK01>()->objForm->TKSelectedProTuChon(source, remove);
                },
            .dataChange = [] { Forms::instance<frmBK01>()->objForm->DataChange(); }});
    ScheduleWindow::ownList<frmBK02>(ScheduleList::BK02Declarations, &clsBK02Form::GetoRsTKXFiFoClone,
                                     &clsBK02Form::TKSelectedPro);
    AutoFillLinks::setTaker(
        2, {.batchKey = [] { return Forms::instance<frmBK02>()->objForm->Key_LanThanhLyID; },
            .take =
                [](const RecordsetPtr &source, bool remove) {
                    Forms::instance<frmBK02>()->objForm->TKSelectedProTuChon(source, remove);
                },
            .dataChange = [] { Forms::instance<frmBK02>()->objForm->DataChange(); }});
    ScheduleWindow::ownList<frmBK03>(ScheduleList::BK03Declarations, &clsBk03Form::GetoRsTKNListClone,
                                     &clsBk03Form::TKNSelectedPro);
    ScheduleWindow::ownList<frmBK03>(ScheduleList::BK03Materials, &clsBk03Form::GetoRsNPLListClone,
                                     &clsBk03Form::NPLSelectedPro);
    ScheduleWindow::ownList<frmBK04>(ScheduleList::BK04Declarations, &clsBK04Form::GetoRsTKNListClone,
                                     &clsBK04Form::TKNSelectedPro);
    ScheduleWindow::ownList<frmBK04>(ScheduleList::BK04Materials, &clsBK04Form::GetoRsNPLListClone,
                                     &clsBK04Form::NPLSelectedPro);
    ScheduleWindow::ownList<frmBK05>(ScheduleList::BK05Materials, &clsBk05Form::GetoRsNPLListClone,
                                     &clsBk05Form::NPLSelectedPro);
    ScheduleWindow::ownList<frmBK05>(ScheduleList::BK05Imports, &clsBk05Form::GetoRsTKNListClone,
                                     &clsBk05Form::TKNSelectedPro);
    ScheduleWindow::ownList<frmBK05>(ScheduleList::BK05Exports, &clsBk05Form::GetoRsTKXListClone,
                                     &clsBk05Form::TKXSelectedPro);
    ScheduleWindow::ownList<frmBK06>(ScheduleList::BK06Materials, &clsBK06Form::GetoRsNPLListClone,
                                     &clsBK06Form::NPLSelectedPro);
    ScheduleWindow::ownList<frmBK06>(ScheduleList::BK06Imports, &clsBK06Form::GetoRsTKNListClone,
                                     &clsBK06Form::TKNSelectedPro);
    ScheduleWindow::ownList<frmBK06>(ScheduleList::BK06Exports, &clsBK06Form::GetoRsTKXListClone,
                                     &clsBK06Form::TKXSelectedPro);
    ScheduleWindow::ownList<frmBK06>(ScheduleList::BK06Products, &clsBK06Form::GetoRsSPListClone,
                                     &clsBK06Form::SPSelectedPro);
    ScheduleWindow::ownList<frmBK07>(ScheduleList::BK07Declarations, &clsBK07Form::GetoRsTKNListClone,
                                     &clsBK07Form::TKNSelectedPro);
    ScheduleWindow::ownList<frmBK07>(ScheduleList::BK07Materials, &clsBK07Form::GetoRsNPLListClone,
                                     &clsBK07Form::NPLSelectedPro);
    ScheduleWindow::ownList<frmBK08>(ScheduleList::BK08Materials, &clsBK08Form::GetoRsNPLListClone,
                                     &clsBK08Form::NPLSelectedPro);
    ScheduleWindow::ownList<frmBK08>(ScheduleList::BK08Imports, &clsBK08Form::GetoRsTKNListClone,
                                     &clsBK08Form::TKNSelectedPro);
    ScheduleWindow::ownList<frmBK08>(ScheduleList::BK08Exports, &clsBK08Form::GetoRsTKXListClone,
                                     &clsBK08Form::TKXSelectedPro);
    ScheduleWindow::ownList<frmBK09>(ScheduleList::BK09Declarations, &clsBK09Form::GetoRsTKNListClone,
                                     &clsBK09Form::TKNSelectedPro);
    ScheduleWindow::ownList<frmBK09>(ScheduleList::BK09Materials, &clsBK09Form::GetoRsNPLListClone,
                                     &clsBK09Form::NPLSelectedPro);
}

} // namespace

void installSettlementSchedules()
{
    PARV_ADD_WINDOW(frmBK01);
    PARV_ADD_WINDOW(frmBK01_Auto);
    PARV_ADD_WINDOW(frmBK02);
    PARV_ADD_WINDOW(frmBK02_Auto);
    PARV_ADD_WINDOW(frmBK03);
    PARV_ADD_WINDOW(frmBK04);
    PARV_ADD_WINDOW(frmBK05);
    PARV_ADD_WINDOW(frmBK06);
    PARV_ADD_WINDOW(frmBK07);
    PARV_ADD_WINDOW(frmBK08);
    PARV_ADD_WINDOW(frmBK09);
    PARV_ADD_WINDOW(frmImportExcelToBK03);
    PARV_ADD_WINDOW(frmImportExcelToBK05);
    PARV_ADD_WINDOW(frmImportExcelToBK09);
    PARV_ADD_WINDOW(frmImportExcelToNPL);
    PARV_ADD_WINDOW(frmImportExcelToToKhai);

    addListOwners();
    // The BK01 and BK02 windows open their automatic fillings through the links, so neither
    // includes the other; BK02's proposal needs no batch key.
    AutoFillLinks::setOpener(1, [](qint32 batchNumber, qint32 batchKey) {
        frmBK01_Auto *form = Forms::instance<frmBK01_Auto>();
        form->objForm->Key_LAN_TL = batchNumber;
        form->objForm->DLanThanhLyID = batchKey;
        form->showModal();
    });
    AutoFillLinks::setOpener(2, [](qint32 batchNumber, qint32) {
        frmBK02_Auto *form = Forms::instance<frmBK02_Auto>();
        form->objForm->Key_LAN_TL = batchNumber;
        form->showModal();
    });
    // The schedules' workbook import windows, by the route of the import.
    ScheduleImports::setWindowOpener(ImportRoute::Declarations, &openImportWindow<frmImportExcelToToKhai>);
    ScheduleImports::setWindowOpener(ImportRoute::Materials, &openImportWindow<frmImportExcelToNPL>);
    ScheduleImports::setWindowOpener(ImportRoute::Second, ImportList::Materials,
                                     &openImportWindow<frmImportExcelToBK03>);
    ScheduleImports::setWindowOpener(ImportRoute::Second, ImportList::Exports,
                                     &openImportWindow<frmImportExcelToBK05>);
    ScheduleImports::setWindowOpener(ImportRoute::PaidTaxes, &openImportWindow<frmImportExcelToBK09>);
    MenuCommands::set(QStringLiteral("mnuResetTTTK_TL"), [](const MenuCommands::Call &) { ReSetTTTK(); });
}
