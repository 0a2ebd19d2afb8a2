#include "ThongSoNgamDinhPro.h"

#include "common/ErrorReport.h"
#include "common/GetDetailByKeyPro.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "frmThietLapThongSoNganDinh.h"
#include "frmThietLapThongSoNganDinhX.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/StandardMessages.h"
#include "platform/settings/RegPrg.h"
#include "platform/settings/Registry.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QLineEdit>

namespace ThongSoNgamDinhPro {

namespace {

const QString App = QStringLiteral("PARV_SX");
const QString Section = QStringLiteral("NgamDinh");
const QString Location = QStringLiteral("Module:ThongSoNgamDinhPro\\Sub:%1()\\");

QString setting(const char *name)
{
    return GetSettingHKCU(App, Section, QString::fromLatin1(name));
}

// A catalogue of the second schema that cannot be read leaves its list empty; the rest loads.
void fill(ComboList *combo, const QString &sql, const char *textField, const char *dataField,
          const char *member)
{
    RecordsetPtr rs = OpenRs(sql);
    if (!rs) {
        combo->clearRows();
        return;
    }
    guarded(Location.arg(QString::fromLatin1(member)), [&] {
        FillComboFromRs(combo, *rs, QString::fromLatin1(textField), QString::fromLatin1(dataField));
    });
    CloseTable(rs);
}

void selectStored(ComboList *combo, const char *name)
{
    const QString stored = setting(name);
    if (!stored.isEmpty()) {
        SetComboItemData(combo, stored.trimmed().toInt());
    }
}

void fillCommon(ComboList *types, ComboList *transport, ComboList *gates, ComboList *terms,
                ComboList *currencies, ComboList *payments, const char *member)
{
    fill(types, QStringLiteral("Select S_LoaiHinhXNID,TenLHNK  From S_LoaiHinhXN"), "TenLHNK",
         "S_LoaiHinhXNID", member);
    fill(transport, QStringLiteral("Select S_PhuongTienVTID,TenPT From S_PhuongTienVT"), "TenPT",
         "S_PhuongTienVTID", member);
    fill(gates, QStringLiteral("Select S_CuaKhauID,TenHQCK  From S_CuaKhau"), "TenHQCK", "S_CuaKhauID",
         member);
    fill(terms, QStringLiteral("Select S_DieuKienGHID,MaDKGH  From S_DieuKienGH"), "MaDKGH", "S_DieuKienGHID",
         member);
    fill(currencies, QStringLiteral("Select S_NguyenTeID,TenNT  From S_NguyenTe"), "TenNT", "S_NguyenTeID",
         member);
    fill(payments, QStringLiteral("Select S_PTTTID,MaPTTT  From S_PTTT"), "MaPTTT", "S_PTTTID", member);
}

struct Value
{
    const char *name;
    QString text;
};

// Writes in order and stops at the first value the store refuses; says so only when all went in.
bool store(const QList<Value> &values, const char *member)
{
    const QString key = Registry::keyPath(App, Section);
    for (const Value &value : values) {
        if (!WriteRegValue(Registry::Hive::CurrentUser, key, QString::fromLatin1(value.name), value.text)) {
            ReportError(QStringLiteral("0"), App,
                        Location.arg(QString::fromLatin1(member)) + key + QLatin1Char('\\')
                            + QString::fromLatin1(value.name) + QStringLiteral(": ") + Registry::lastError());
            return false;
        }
    }
    StandardMessages::notice(QStringLiteral("§· ThiÕt lËp xong"));
    return true;
}

QString itemData(const ComboList *combo)
{
    return QString::number(GetComboItemData(combo));
}

} // namespace

static void LoadThongSoNgamDinhBody(frmThietLapThongSoNganDinh *form)
{
    fill(form->cmbDonViHQ(), QStringLiteral("Select S_DonViHQID,TenDVHQ From S_DonViHQ Order By TenDVHQ"),
         "TenDVHQ", "S_DonViHQID", "LoadThongSoNgamDinh");
    SetComboItemData(form->cmbDonViHQ(), GetIDHQByMa(setting("MADVHQ").trimmed()));
    form->chkTinhSoConDuocNX()->setChecked(setting("IsTinh") == QLatin1String("Yes"));
    fillCommon(form->cmbLoaiHinhNK(), form->cmbPhuongTienVT(), form->cmbCuaKhau(), form->cmbDieuKienGH(),
               form->cmbNguyenTe(), form->cmbPhuongThucTT(), "LoadThongSoNgamDinh");
    fill(form->cmbLoaiHinhXK(), QStringLiteral("Select S_LoaiHinhXNID,TenLHNK  From S_LoaiHinhXN"), "TenLHNK",
         "S_LoaiHinhXNID", "LoadThongSoNgamDinh");
    fill(form->cmbNuoc(), QStringLiteral("Select S_NuocID,TenNuoc  From S_Nuoc"), "TenNuoc", "S_NuocID",
         "LoadThongSoNgamDinh");
    VnText::setText(form->txtMaLoaiHinhNK(), setting("MaLoaiHinhNK"));
    VnText::setText(form->txtMaLoaiHinhXK(), setting("MaLoaiHinhXK"));
    selectStored(form->cmbPhuongTienVT(), "PTVTID");
    VnText::setText(form->txtMaNuoc(), setting("MaNuoc"));
    VnText::setText(form->txtMaCuaKhau(), setting("MaCK"));
    selectStored(form->cmbDieuKienGH(), "DKGHID");
    VnText::setText(form->txtMaNguyenTe(), setting("MaNT"));
    selectStored(form->cmbPhuongThucTT(), "PTTTID");
}

bool SaveThongSoNgamDinh(frmThietLapThongSoNganDinh *form)
{
    const auto text = [](const QLineEdit *box) { return VnText::text(box); };
    return store(
        {{"MADVHQ", GetMaDVHQByID(GetComboItemData(form->cmbDonViHQ()))},
         {"IsTinh", form->chkTinhSoConDuocNX()->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No")},
         {"MaLoaiHinhNK", text(form->txtMaLoaiHinhNK())},
         {"MaLoaiHinhXK", text(form->txtMaLoaiHinhXK())},
         {"PTVTID", itemData(form->cmbPhuongTienVT())},
         {"MaNuoc", text(form->txtMaNuoc())},
         {"MaCK", text(form->txtMaCuaKhau())},
         {"DKGHID", itemData(form->cmbDieuKienGH())},
         {"MaNT", text(form->txtMaNguyenTe())},
         {"PTTTID", itemData(form->cmbPhuongThucTT())}},
        "SaveThongSoNgamDinh");
}

static void LoadThongSoNgamDinhXBody(frmThietLapThongSoNganDinhX *form)
{
    fillCommon(form->cmbLoaiHinhXK(), form->cmbPhuongTienVT(), form->cmbCuaKhau(), form->cmbDieuKienGH(),
               form->cmbNguyenTe(), form->cmbPhuongThucTT(), "LoadThongSoNgamDinhX");
    VnText::setText(form->txtMaLoaiHinhXK(), setting("MaLoaiHinhXK"));
    selectStored(form->cmbPhuongTienVT(), "PTVTIDX");
    VnText::setText(form->txtMaCuaKhau(), setting("MaCKX"));
    selectStored(form->cmbDieuKienGH(), "DKGHIDX");
    VnText::setText(form->txtMaNguyenTe(), setting("MaNTX"));
    selectStored(form->cmbPhuongThucTT(), "PTTTIDX");
}

bool SaveThongSoNgamDinhX(frmThietLapThongSoNganDinhX *form)
{
    const auto text = [](const QLineEdit *box) { return VnText::text(box); };
    return store({{"MaLoaiHinhXK", text(form->txtMaLoaiHinhXK())},
                  {"PTVTIDX", itemData(form->cmbPhuongTienVT())},
                  {"MaCKX", text(form->txtMaCuaKhau())},
                  {"DKGHIDX", itemData(form->cmbDieuKienGH())},
                  {"MaNTX", text(form->txtMaNguyenTe())},
                  {"PTTTIDX", itemData(form->cmbPhuongThucTT())}},
                 "SaveThongSoNgamDinhX");
}

// A failure while loading is reported and leaves the rest of the window as it was; it never ends
// the program.
void LoadThongSoNgamDinh(frmThietLapThongSoNganDinh *form)
{
    guarded(Location.arg(QStringLiteral("LoadThongSoNgamDinh")), [&] { LoadThongSoNgamDinhBody(form); });
}

void LoadThongSoNgamDinhX(frmThietLapThongSoNganDinhX *form)
{
    guarded(Location.arg(QStringLiteral("LoadThongSoNgamDinhX")), [&] { LoadThongSoNgamDinhXBody(form); });
}

QString GetMaDVHQByID(qint32 id)
{
    RecordsetPtr rs = OpenRs(QStringLiteral("SELECT  MaDVHQ from S_DonViHQ Where S_DonViHQID=?"), {id});
    if (!rs) {
        return {};
    }
    const QString code = rs->eof() ? QString() : checkNull(rs->value(QStringLiteral("MaDVHQ")));
    CloseTable(rs);
    return code;
}

} // namespace ThongSoNgamDinhPro
