#pragma once

// The small year's dossier run by the first engine from the dossier window, as a clerk runs it,
// for test programs that link the settlement dossier windows and parv_sampledata: the run made
// once for all test programs of the build, as each test made it, and the dossier opened again in
// each test.

#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "SmallYear.h"
#include "common/core/ProgramConnections.h"
#include "platform/forms/Forms.h"
#include "settlement/dossier/clsThanhLyForm.h"
#include "settlement/dossier/frmThanhly.h"

#include <QPushButton>

namespace DossierWindowRun {

/// The year's last dossier of the enterprise.
inline qint32 dossierKey(Connection &connection)
{
    return connection
        .scalar(QStringLiteral("SELECT MAX(_DLanThanhLyID) FROM DLANTHANHLY WHERE MA_DV = ?"),
                {SampleYear::enterpriseCode()})
        .toInt();
}

/// A test database with the schema and the small year of seed 11, its last dossier run by the
/// first engine from the dossier window: the engine's version setting removed and the year
/// before's stock carried to the first engine first. A run that does not end in its done state,
/// or that shows a message, fails every test that asks for it.
inline TestDatabase::Template database()
{
    const TestDatabase::Template written = SmallYear::database(SmallYear::settings(11, true));
    const QString name = written.name + QStringLiteral(" run by engine 1 from the dossier window");
    return {
        name,
        [written](Connection &connection, QString *error) {
            if (!written.fill(connection, error)) {
                return false;
            }
            // In a sandbox of its own, logged on to the year, as the tests ran it.
            Sandbox box;
            Sandbox::copyTemplates();
            UseConnections(&connection, &connection);
            ScriptedDialogs dialogs;
            SmallYear::logOn();
            const QString columns = QStringLiteral(
                "MA_DV, _DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, TON, MA_NPL, MA_PHU, IS_CHUYEN_TON, LUONG, "
                "DGIA_TT, NGAY_DK, NGAY_THN_THX, PHU_THU, THUE_TTDB, THUE_VAT, THUE_XNK, TRIGIA_THUKHAC, "
                "TS_TTDB, TS_VAT, TS_XNK, TYGIA_VND, TYLE_THUKHAC");
            if (!connection.execute(QStringLiteral("DELETE FROM SYSPARA WHERE Code = 'THANH_LY_VER'"))
                || !connection.execute(QStringLiteral("INSERT INTO DNPLNHAP (") + columns
                                       + QStringLiteral(") SELECT ") + columns
                                       + QStringLiteral(" FROM ENPLNHAP WHERE IS_CHUYEN_TON = 1 "
                                                        "ORDER BY ENPLNHAPID"))) {
                *error = TestDatabase::errorsOf(connection);
                return false;
            }
            OpenThanhLyDossier(dossierKey(connection));
            frmThanhly *w = Forms::instance<frmThanhly>();
            w->button(QStringLiteral("cmdChayThanhLy"))->click();
            if (w->objForm->Key_TrangThaiTL != 1 || !dialogs.messages().isEmpty()) {
                *error = QStringLiteral("the run from the dossier window did not end done: %1")
                             .arg(dialogs.messages().join(QLatin1Char('\n')));
                return false;
            }
            return true;
        },
        name};
}

/// Opens the dossier window on the run dossier: its batch number, 0 when the dossier is not in
/// its done state. The window stays open.
inline int openDossier(Connection &connection)
{
    OpenThanhLyDossier(dossierKey(connection));
    frmThanhly *w = Forms::instance<frmThanhly>();
    return w->objForm->Key_TrangThaiTL == 1 ? int(w->objForm->LAN_TL) : 0;
}

} // namespace DossierWindowRun
