#include "clsTheoDoiTonNPL.h"

#include "StockMarks.h"

clsTheoDoiTonNPL::clsTheoDoiTonNPL(StockViewWindow &form)
    : StockViewController(kind(), form)
{}

const StockViewKind &clsTheoDoiTonNPL::kind()
{
    static const StockViewKind kind{
        .caption = QStringLiteral("Xem Tån Nguyªn liÖu kh«ng cÇn thanh lý"),
        .marks = StockMarks::settled(),
        .withoutSettlement = false,
        .quantities = {StockViewKind::quantity(QStringLiteral("Sè l\u00adîng nhËp"), "Luong_Nhap"),
                       StockViewKind::quantity(QStringLiteral("Sè l\u00adîng xuÊt"), "Luong_Xuat"),
                       StockViewKind::quantity(QStringLiteral("Sè l\u00adîng tån"), "Luong_Ton")},
        .controller = QStringLiteral("clsTheoDoiTonNPL"),
        .maximised = true,
    };
    return kind;
}
