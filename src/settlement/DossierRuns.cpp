#include "DossierRuns.h"

// Placeholder bodies until the operations are built: nothing runs, nothing is written.
namespace DossierRuns {

bool ChayThanhLy(DossierRunHost &) { return false; }
bool ThanhLy(DossierRunHost &) { return false; }
void UpdateThanhLyTK(DossierRunHost &, qint16) {}
void ShowTT(DossierRunHost &host, const QString &caption, const QString &detail)
{
    host.setRunStateText(caption + QLatin1Char(':') + detail);
}
void XoaChayThanhLy(DossierRunHost &) {}
void XoaChayThanhLyV2(DossierRunHost &) {}
bool XoaThanhLy(DossierRunHost &) { return false; }
void ChayThanhLyV2(DossierRunHost &) {}
void ToKhaiTonNho(DossierRunHost &) {}
void InBC16(DossierRunHost &) {}
void SuaLanTL(DossierRunHost &) {}
void SuaLanTLV2(DossierRunHost &) {}
void ChaySuaLanTL(DossierRunHost &) {}
void ChaySuaLanTLV2(DossierRunHost &) {}
void MsgLogTL(DossierRunHost &) {}
void ErrShowTL(DossierRunHost &host, const QString &text) { host.setRunMessage(text); }

} // namespace DossierRuns
