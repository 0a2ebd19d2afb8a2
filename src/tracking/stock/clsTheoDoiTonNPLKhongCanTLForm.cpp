#include "clsTheoDoiTonNPLKhongCanTLForm.h"

#include "StockMarks.h"

clsTheoDoiTonNPLKhongCanTLForm::clsTheoDoiTonNPLKhongCanTLForm(StockViewWindow &form)
    : StockViewController(kind(), form)
{}

const StockViewKind &clsTheoDoiTonNPLKhongCanTLForm::kind()
{
    const auto quantity = &StockViewKind::quantity;
    static const StockViewKind kind{
        .caption = QStringLiteral("Xem tån nguyªn phô liÖu kh«ng cÇn thanh lý"),
        .marks = StockMarks::withoutSettlement(),
        .withoutSettlement = true,
        .quantities = {quantity(QStringLiteral("L\u00adîng tån sau Thanh lý"), "TON"),
                       quantity(QStringLiteral("Sè l\u00adîng nhËp"), "Luong_Nhap"),
                       quantity(QStringLiteral("Sè l\u00adîng xuÊt"), "Luong_Xuat"),
                       quantity(QStringLiteral("Sè l\u00adîng t¸i xuÊt"), "Luong_TXuat"),
                       quantity(QStringLiteral("Sè l\u00adîng tån"), "Luong_Ton"),
                       quantity(QStringLiteral("L\u00adîng sÏ nhËp"), "Luong_SeNhap"),
                       quantity(QStringLiteral("L\u00adîng sÏ xuÊt"), "Luong_SeXuat"),
                       quantity(QStringLiteral("L\u00adîng sÏ tån"), "Luong_SeTon")},
        .controller = QStringLiteral("clsTheoDoiTonNPLKhongCanTLForm"),
    };
    return kind;
}
