#pragma once

#include <QString>
#include <functional>

/// Guards beside the exchange with customs and the support actions of the main menu.

/// DTokhaiMD.IsTQDT of a declaration (Null and a missing row read 0; a failure is reported and
/// gives 0).
qint32 IsTK_TQDT(const QString &toKhaiMDID);
/// True (after telling the user) when the declaration belongs to the electronic-clearance
/// program and must not be exchanged here.
bool checkTK_TQDT(const QString &toKhaiMDID);
/// False (after telling the user) when the registered enterprise is the restricted one
/// (UserInfo\Key_MADNHanCheKetNoi) and the user's level is C2.
bool CheckQuyenKetNoiHQ();
/// Replaces Tempts\MsgError.xml with the text and a line end (bytes as TCVN3/Latin-1).
/// Raises Error when the file cannot be written.
void WriteMsgErrorXML(const QString &text);

/// Updates a reference catalogue from the maker's catalogue service, shows the importer's text,
/// then makes the catalogue window read its list again (isActived = false, InitForm()). The code
/// lists read from the table are read again at their next use.
void importDanhMucOnlineText(const QString &table, const QString &keyColumn,
                             const std::function<void()> &reload);
template<class Controller>
void importDanhMucOnline(Controller &controller, const QString &table, const QString &keyColumn)
{
    importDanhMucOnlineText(table, keyColumn, [&controller] {
        controller.isActived = false;
        controller.InitForm();
    });
}

/// Starts the remote-help tool from the "Update" folder when it is there and checks out
/// (CommonHooks::verifyDownloadedTool), else opens its download window.
void TroGiupTeamView();
/// Path of the remote-help tool in the "Update" folder.
QString TeamViewerPath();
