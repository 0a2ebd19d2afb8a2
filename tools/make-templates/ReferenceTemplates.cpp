#include "TemplateCatalog.h"

#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookSheet.h"

// The prints of the reference catalogues: a title in row 1, the column headings in row 4 (the
// print frames them together with the list it writes from row 5 down). Texts are kept here in
// TCVN3 and written in Unicode, in the program's text font.

namespace {

using Heading = TemplateHeading;

struct ReferencePrint
{
    QString fileName;
    QString title;
    QList<Heading> headings;
};

Heading number()
{
    return {QStringLiteral("STT"), 6};
}

Heading shown()
{
    return {QStringLiteral("Hi\u00d3n th\u00de trong danh s\u00b8ch ch\u00e4n"), 16};
}

QList<ReferencePrint> prints()
{
    const QString note = QStringLiteral("Ghi ch\u00f3");
    return {
        {QStringLiteral("DanhSachNuoc.xlsx"),
         QStringLiteral("Danh m\u00f4c c\u00b8c n\u00ad\u00edc"),
         {number(),
          {QStringLiteral("M\u00b7 n\u00ad\u00edc"), 10},
          {QStringLiteral("T\u00aan n\u00ad\u00edc"), 40},
          shown()}},
        {QStringLiteral("DanhSachDVT.xlsx"),
         QStringLiteral("Danh m\u00f4c \u00ae\u00acn v\u00de t\u00ddnh"),
         {number(), {QStringLiteral("M\u00b7 \u00a7VT"), 12}, {QStringLiteral("T\u00aan \u00a7VT"), 40}}},
        {QStringLiteral("DanhSachDonViHaiQuan.xlsx"),
         QStringLiteral("Danh m\u00f4c \u00ae\u00acn v\u00de H\u00b6i quan (C\u00b8c chi c\u00f4c)"),
         {number(),
          {QStringLiteral("M\u00b7 H\u00b6i quan"), 12},
          {QStringLiteral("T\u00aan H\u00b6i quan"), 40},
          shown()}},
        {QStringLiteral("DanhSachNGT.xlsx"),
         QStringLiteral("Danh m\u00f4c c\u00b8c nguy\u00aan t\u00d6"),
         {number(), {QStringLiteral("M\u00b7 NT"), 10}, {QStringLiteral("T\u00aan NT"), 40}}},
        {QStringLiteral("DanhSachPTVT.xlsx"),
         QStringLiteral("Danh m\u00f4c ph\u00ad\u00acng ti\u00d6n v\u00cbn t\u00b6i"),
         {number(), {QStringLiteral("M\u00b7 PTVT"), 10}, {QStringLiteral("T\u00aan PTVT"), 40}}},
        {QStringLiteral("DanhSachLoaiHinh.xlsx"),
         QStringLiteral("Danh m\u00f4c lo\u00b9i h\u00d7nh XNK"),
         {number(),
          {QStringLiteral("M\u00b7 LH"), 10},
          {QStringLiteral("T\u00aan LH"), 40},
          {QStringLiteral("T\u00aan vi\u00d5t t\u00bet"), 14}}},
        {QStringLiteral("DanhSachDKGH.xlsx"),
         QStringLiteral("Danh m\u00f4c \u00aei\u00d2u ki\u00d6n giao h\u00b5ng"),
         {number(), {QStringLiteral("M\u00b7 GH"), 10}, {note, 40}}},
        {QStringLiteral("DanhSachCucHaiQuan.xlsx"),
         QStringLiteral("Danh m\u00f4c c\u00f4c H\u00b6i quan"),
         {number(), {QStringLiteral("M\u00b7 c\u00f4c"), 10}, {QStringLiteral("T\u00aan c\u00f4c"), 40}}},
        {QStringLiteral("DanhSachCuaKhau.xlsx"),
         QStringLiteral("Danh m\u00f4c c\u00b6ng, c\u00f6a kh\u00c8u"),
         {number(),
          {QStringLiteral("M\u00b7 c\u00f6a kh\u00c8u"), 12},
          {QStringLiteral("T\u00aan c\u00f6a kh\u00c8u"), 40},
          shown()}},
        {QStringLiteral("DanhSachPTTT.xlsx"),
         QStringLiteral("Danh m\u00f4c ph\u00ad\u00acng th\u00f8c thanh to\u00b8n"),
         {number(), {QStringLiteral("M\u00b7 PTTT"), 10}, {note, 40}}},
    };
}

void build(const ReferencePrint &print, Workbook &book)
{
    writeListFrame(book.Worksheets(1), print.title, print.headings);
}

} // namespace

QList<TemplateEntry> referenceTemplates()
{
    QList<TemplateEntry> entries;
    for (const ReferencePrint &print : prints()) {
        entries.append(
            {print.fileName, [print](WorkbookApplication &, Workbook &book) { build(print, book); }});
    }
    return entries;
}
