#pragma once

#include "platform/xml/XmlDocument.h"

#include <QString>
#include <QStringList>

// Layout documents of the printer form: every box of both sheets, with goods lines whose texts
// name themselves.
namespace PrintLayoutFixture {

const QString kAttributes
    = QStringLiteral(" X=\"10\" Y=\"10\" CutWidth=\"500\" FontName=\"Arial\" FontSize=\"10\" "
                     "Bold=\"False\" Italic=\"False\" Space=\"5\" SpaceH=\"6\"");

inline QString element(const QString &name, const QString &text)
{
    return QLatin1Char('<') + name + kAttributes + QLatin1Char('>') + text + QStringLiteral("</") + name
           + QLatin1Char('>');
}

const QStringList kBoxes
    = QStringLiteral("SoTT CucHQ ChiCucHQ TenCanBoDK TenNguoiKB TenNguoiNK DiaChiNguoiNK DTNguoiNK "
                     "TenNguoiXK DiaChiNguoiXK DTNguoiXK TenNguoiUT DiaChiNguoiUT DTNguoiUT TenDaiLy "
                     "DiaChiDaiLy DTDaiLy So_GP Ngay_GP NgayHetHan_GP So_HD Ngay_HD NgayHetHan_HD "
                     "DieuKienGH TyGiaTinhThue PThucTT TieuDeHang So_HDonTM Ngay_HDonTM Ten_PTVT "
                     "SoHieu_PTVT NgayDen So_VTD Ngay_VTD TenNuocXK Ten_DDXepHang Ten_DDDoHang "
                     "TongSoTien TongLuong GhiChu_HangTKChinh GhiChuBox CTKT TongTienThue_NK "
                     "TongTienThue_VAT TongSoTien_THUKHAC TongSoTienThue TSTThueChu SLHopDongTM "
                     "SLHopDongTM_BSao SLHoaDonTM SLHoaDonTM_BSao SLBanKeChiTiet SLBanKeChiTiet_BSao "
                     "SLVanTaiDon SLCTKT1 SLCTKT1_BSao SLCTKT2 SLCTKT2_BSao SLCTKT3 SLCTKT3_BSao "
                     "SLCTKT4 SLCTKT4_BSao SLCTKT5 SLCTKT5_BSao ChuThich TenNuocNK Ten_CKXuatHang")
          .split(QLatin1Char(' '));
const QStringList kCodes
    = QStringLiteral("MaNguoiNK MaNguoiXK MaNguoiUT MaDaiLy Ma_TienTT MaNuoc_XK Ma_DDXepHang "
                     "Ma_DDDoHang MaNuoc_NK Ma_CKXuatHang")
          .split(QLatin1Char(' '));
const QStringList kAppendixBoxes
    = QStringLiteral("TongSoTien GhiChu_HangPhuLuc TongTienThue_NK TongTienThue_VAT "
                     "TongSoTien_THUKHAC TenNguoiKB PhuLucSo TongTienThue_XK "
                     "TongSoTienThue TSTThueChu")
          .split(QLatin1Char(' '));
const QStringList kColumns = QStringLiteral("TenHang MSHang XuatXu Luong DVT DGNT TGNT TGTT_NK ThueSuat_NK "
                                            "TienThue_NK TGTT_VAT ThueSuat_VAT TienThue_VAT TyLe_THUKHAC "
                                            "SoTien_THUKHAC TGTT_XK ThueSuat_XK TienThue_XK")
                                 .split(QLatin1Char(' '));

// Goods lines whose column texts say the line ("H3.Luong"); none: a single empty line.
inline QString goodsLines(int count, const QString &mark)
{
    QString text = QStringLiteral("<Hangs>");
    if (count == 0) {
        text += QStringLiteral("<Hang/>");
    } else if (count < 0) {
        // One line whose columns are all blank counts as none.
        text += QStringLiteral("<Hang>");
        for (const QString &column : kColumns) {
            text += element(column, QStringLiteral("  "));
        }
        text += QStringLiteral("</Hang>");
    }
    for (int k = 1; k <= count; ++k) {
        text += QStringLiteral("<Hang>");
        for (const QString &column : kColumns) {
            text += element(column, mark + QString::number(k) + QLatin1Char('.') + column);
        }
        text += QStringLiteral("</Hang>");
    }
    return text + QStringLiteral("</Hangs>");
}

// A layout with every box of both sheets: a box's text is its name, a boxed code "AB", an
// appendix box "PL." and its name.
inline XmlDocument layout(int mainLines, int appendixLines, const QString &soPhuLuc = QStringLiteral("01"))
{
    QString text = QStringLiteral("<ROOT>");
    for (const QString &name : kBoxes) {
        text += element(name, name);
    }
    for (const QString &name : kCodes) {
        text += element(name, QStringLiteral("AB"));
    }
    text += element(QStringLiteral("SoPhuLuc"), soPhuLuc);
    text += goodsLines(mainLines, QStringLiteral("H"));
    text += QStringLiteral("<PhuLucs>");
    for (const QString &name : kAppendixBoxes) {
        text += element(name, QStringLiteral("PL.") + name);
    }
    text += goodsLines(appendixLines, QStringLiteral("P")) + QStringLiteral("</PhuLucs></ROOT>");
    XmlDocument doc;
    doc.loadXml(text);
    return doc;
}

} // namespace PrintLayoutFixture
