#include "TestRegistry.h"
#include "declarations/officialforms/AnnexLayout.h"

#include <QSet>
#include <QTest>

using namespace AnnexLayout;

namespace {

Form formNamed(const QString &name)
{
    if (name == QLatin1StringView("import-50")) {
        return Form::ImportFifty;
    }
    if (name == QLatin1StringView("export-50")) {
        return Form::ExportFifty;
    }
    if (name == QLatin1StringView("import-60")) {
        return Form::ImportSixty;
    }
    return Form::ExportSixty;
}

const QList<Form> kForms{Form::ImportFifty, Form::ExportFifty, Form::ImportSixty, Form::ExportSixty};

QString valueName(HeaderValue value)
{
    switch (value) {
    case HeaderValue::CurrentOffice:
        return QStringLiteral("cur");
    case HeaderValue::Office:
        return QStringLiteral("off");
    case HeaderValue::EntryOffice:
        return QStringLiteral("entry");
    case HeaderValue::BorderGate:
        return QStringLiteral("gate");
    case HeaderValue::PageNumber:
        return QStringLiteral("page");
    case HeaderValue::RegisteredAt:
        return QStringLiteral("reg");
    case HeaderValue::DeclarationNumber:
        return QStringLiteral("no");
    case HeaderValue::TypeCode:
        return QStringLiteral("type");
    case HeaderValue::TypeCodeUnicode:
        return QStringLiteral("typeU");
    case HeaderValue::PrintDate:
        return QStringLiteral("date");
    case HeaderValue::EnterpriseName:
        return QStringLiteral("ename");
    case HeaderValue::EnterpriseCode:
        return QStringLiteral("ecode");
    }
    return QStringLiteral("?");
}

QString sumName(PageSum sum)
{
    switch (sum) {
    case PageSum::DeclaredValue:
        return QStringLiteral("value");
    case PageSum::ExportDuty:
        return QStringLiteral("duty");
    case PageSum::OtherCharges:
        return QStringLiteral("other");
    case PageSum::ContainerQuantity:
        return QStringLiteral("qty");
    case PageSum::ContainerWeights:
        return QStringLiteral("weights");
    }
    return QStringLiteral("?");
}

QString numbers(const QList<qint32> &values)
{
    QStringList texts;
    for (qint32 value : values) {
        texts.append(QString::number(value));
    }
    return texts.join(QLatin1Char(','));
}

// "page:row:tax:total" (page 0 is the first sheet).
QString goodsText(const GoodsPlace &place)
{
    return QStringLiteral("%1:%2:%3:%4").arg(place.page).arg(place.row).arg(place.taxRow).arg(place.totalRow);
}

// "S36" on the first sheet, else "page:row" of the annex and " L page:row" of the list.
QString containerText(const ContainerPlace &place)
{
    if (place.firstSheetRow > 0) {
        return QStringLiteral("S%1").arg(place.firstSheetRow);
    }
    QString text = QStringLiteral("%1:%2").arg(place.annexPage).arg(place.annexRow);
    if (place.listPage > 0) {
        text += QStringLiteral(" L%1:%2").arg(place.listPage).arg(place.listRow);
    }
    return text;
}

QString copiesText(const Arrangement &a)
{
    QStringList texts;
    for (const PageCopy &copy : a.copies) {
        texts.append(QStringLiteral("%1>%2:%3").arg(copy.rows).arg(copy.toSheet).arg(copy.at.address()));
    }
    return texts.join(QLatin1Char(' '));
}

QString breaksText(const Arrangement &a)
{
    QStringList texts;
    for (const PageBreak &pageBreak : a.breaks) {
        texts.append((pageBreak.horizontal ? QStringLiteral("H") : QStringLiteral("V"))
                     + pageBreak.before.address());
    }
    return texts.join(QLatin1Char(' '));
}

const PageHeader *headerOf(const Arrangement &a, qint32 sheet, qint32 page)
{
    for (const PageHeader &header : a.headers) {
        if (header.sheet == sheet && header.page == page) {
            return &header;
        }
    }
    return nullptr;
}

QString headerText(const PageHeader &header)
{
    QStringList texts;
    for (const HeaderCell &cell : header.cells) {
        texts.append(cell.cell.address() + QLatin1Char('=') + valueName(cell.value));
    }
    return texts.join(QLatin1Char(' '));
}

// "page g|c first+count cells..." a page, "; " between pages.
QString totalsText(const Arrangement &a)
{
    QStringList pages;
    for (const PageTotal &total : a.totals) {
        QStringList texts{QStringLiteral("%1%2 %3+%4")
                              .arg(total.containers ? QLatin1Char('c') : QLatin1Char('g'))
                              .arg(total.page)
                              .arg(total.first)
                              .arg(total.count)};
        for (const TotalCell &cell : total.cells) {
            texts.append(cell.cell.address() + QLatin1Char('=') + sumName(cell.sum));
        }
        pages.append(texts.join(QLatin1Char(' ')));
    }
    return pages.join(QStringLiteral("; "));
}

} // namespace

/// The pages goods lines and containers share on the four forms: the annex count of the first
/// sheet, where every line and container lands, the pages copied, headed and totalled, the sheets
/// hidden and the page breaks, over a grid of goods lines by containers.
class AnnexLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void annexCount_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("goods");
        QTest::addColumn<int>("containers");
        QTest::addColumn<int>("count");
        // Layout 50 counts the goods pages only.
        QTest::newRow("import-50 0 lines") << "import-50" << 0 << 0 << 0;
        QTest::newRow("import-50 1 line") << "import-50" << 1 << 0 << 0;
        QTest::newRow("import-50 2 lines") << "import-50" << 2 << 0 << 1;
        QTest::newRow("import-50 3 lines") << "import-50" << 3 << 0 << 1;
        QTest::newRow("import-50 4 lines") << "import-50" << 4 << 0 << 2;
        QTest::newRow("import-50 6 lines") << "import-50" << 6 << 0 << 2;
        QTest::newRow("import-50 7 lines") << "import-50" << 7 << 0 << 3;
        QTest::newRow("import-50 1 line 9 containers") << "import-50" << 1 << 9 << 0;
        QTest::newRow("export-50 0 lines") << "export-50" << 0 << 0 << 0;
        QTest::newRow("export-50 3 lines") << "export-50" << 3 << 0 << 0;
        QTest::newRow("export-50 4 lines") << "export-50" << 4 << 0 << 1;
        QTest::newRow("export-50 7 lines") << "export-50" << 7 << 0 << 1;
        QTest::newRow("export-50 8 lines") << "export-50" << 8 << 0 << 2;
        QTest::newRow("export-50 14 lines") << "export-50" << 14 << 0 << 2;
        QTest::newRow("export-50 15 lines") << "export-50" << 15 << 0 << 3;
        QTest::newRow("export-50 3 lines 20 containers") << "export-50" << 3 << 20 << 0;
        // Layout 60 counts the container pages too, from five containers on.
        QTest::newRow("import-60 1 line") << "import-60" << 1 << 0 << 0;
        QTest::newRow("import-60 2 lines") << "import-60" << 2 << 0 << 1;
        QTest::newRow("import-60 4 lines 4 containers") << "import-60" << 4 << 4 << 2;
        QTest::newRow("import-60 1 line 4 containers") << "import-60" << 1 << 4 << 0;
        QTest::newRow("import-60 0 lines 5 containers") << "import-60" << 0 << 5 << 2;
        QTest::newRow("import-60 1 line 9 containers") << "import-60" << 1 << 9 << 3;
        QTest::newRow("import-60 7 lines 9 containers") << "import-60" << 7 << 9 << 3;
        QTest::newRow("import-60 7 lines 12 containers") << "import-60" << 7 << 12 << 3;
        QTest::newRow("import-60 7 lines 13 containers") << "import-60" << 7 << 13 << 4;
        QTest::newRow("export-60 3 lines 4 containers") << "export-60" << 3 << 4 << 0;
        QTest::newRow("export-60 4 lines") << "export-60" << 4 << 0 << 1;
        QTest::newRow("export-60 8 lines") << "export-60" << 8 << 0 << 2;
        QTest::newRow("export-60 0 lines 5 containers") << "export-60" << 0 << 5 << 1;
        QTest::newRow("export-60 3 lines 7 containers") << "export-60" << 3 << 7 << 1;
        QTest::newRow("export-60 3 lines 8 containers") << "export-60" << 3 << 8 << 2;
        QTest::newRow("export-60 14 lines 8 containers") << "export-60" << 14 << 8 << 2;
        QTest::newRow("export-60 8 lines 20 containers") << "export-60" << 8 << 20 << 3;
        QTest::newRow("export-60 22 lines 20 containers") << "export-60" << 22 << 20 << 4;
    }
    void annexCount()
    {
        QFETCH(QString, form);
        QFETCH(int, goods);
        QFETCH(int, containers);
        QFETCH(int, count);
        QCOMPARE(AnnexLayout::annexCount(formNamed(form), goods, containers), count);
        QCOMPARE(arrange(formNamed(form), goods, containers).annexCount, count);
    }

    // The pages, their copies, the hidden sheets and the page breaks.
    void pages_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("goods");
        QTest::addColumn<int>("containers");
        QTest::addColumn<int>("annexPages");
        QTest::addColumn<int>("listPages");
        QTest::addColumn<QString>("copies");
        QTest::addColumn<QString>("hidden");
        QTest::addColumn<QString>("breaks");
        QTest::newRow("import-50 nothing") << "import-50" << 0 << 0 << 0 << 0 << ""
                                           << "2,3"
                                           << "";
        QTest::newRow("import-50 1 line 4 containers") << "import-50" << 1 << 4 << 0 << 0 << ""
                                                       << "2,3"
                                                       << "";
        QTest::newRow("import-50 2 lines") << "import-50" << 2 << 0 << 1 << 0 << ""
                                           << "3"
                                           << "";
        QTest::newRow("import-50 3 lines 4 containers") << "import-50" << 3 << 4 << 1 << 0 << ""
                                                        << "3"
                                                        << "";
        QTest::newRow("import-50 4 lines") << "import-50" << 4 << 0 << 2 << 0 << "1:51>2:A52"
                                           << "3"
                                           << "HA52 VAH52";
        QTest::newRow("import-50 1 line 5 containers") << "import-50" << 1 << 5 << 2 << 0 << "1:51>2:A52"
                                                       << "3"
                                                       << "HA52 VAH52";
        QTest::newRow("import-50 4 lines 6 containers") << "import-50" << 4 << 6 << 2 << 0 << "1:51>2:A52"
                                                        << "3"
                                                        << "HA52 VAH52";
        QTest::newRow("import-50 7 lines 13 containers")
            << "import-50" << 7 << 13 << 4 << 0 << "1:51>2:A52 1:51>2:A103 1:51>2:A154"
            << "3"
            << "HA52 HA103 HA154 VAH52";
        QTest::newRow("export-50 nothing") << "export-50" << 0 << 0 << 0 << 0 << ""
                                           << "2,3"
                                           << "";
        QTest::newRow("export-50 3 lines 4 containers") << "export-50" << 3 << 4 << 0 << 0 << ""
                                                        << "2,3"
                                                        << "";
        QTest::newRow("export-50 4 lines") << "export-50" << 4 << 4 << 1 << 0 << ""
                                           << "3"
                                           << "";
        QTest::newRow("export-50 7 lines") << "export-50" << 7 << 0 << 1 << 0 << ""
                                           << "3"
                                           << "";
        QTest::newRow("export-50 8 lines") << "export-50" << 8 << 0 << 2 << 0 << "1:53>2:A54"
                                           << "3"
                                           << "HA54 VAI54";
        QTest::newRow("export-50 14 lines") << "export-50" << 14 << 0 << 2 << 0 << "1:53>2:A54"
                                            << "3"
                                            << "HA54 VAI54";
        QTest::newRow("export-50 21 lines") << "export-50" << 21 << 0 << 3 << 0 << "1:53>2:A54 1:53>2:A107"
                                            << "3"
                                            << "HA54 HA107 VAI54";
        QTest::newRow("export-50 3 lines 5 containers") << "export-50" << 3 << 5 << 1 << 0 << ""
                                                        << "3"
                                                        << "";
        QTest::newRow("export-50 4 lines 8 containers") << "export-50" << 4 << 8 << 2 << 0 << "1:53>2:A54"
                                                        << "3"
                                                        << "HA54 VAI54";
        QTest::newRow("export-50 16 lines 10 containers")
            << "export-50" << 16 << 10 << 3 << 0 << "1:53>2:A54 1:53>2:A107"
            << "3"
            << "HA54 HA107 VAI54";
        QTest::newRow("import-60 nothing") << "import-60" << 0 << 0 << 0 << 0 << ""
                                           << "2,3,4,5"
                                           << "";
        QTest::newRow("import-60 1 line 4 containers") << "import-60" << 1 << 4 << 0 << 0 << ""
                                                       << "2,3,4,5"
                                                       << "";
        QTest::newRow("import-60 2 lines 2 containers") << "import-60" << 2 << 2 << 1 << 0 << ""
                                                        << "3,4,5"
                                                        << "";
        QTest::newRow("import-60 3 lines") << "import-60" << 3 << 0 << 1 << 0 << ""
                                           << "3,4,5"
                                           << "";
        QTest::newRow("import-60 4 lines") << "import-60" << 4 << 0 << 2 << 0 << "1:52>2:A53"
                                           << "3,4,5"
                                           << "HA53 VAH53";
        QTest::newRow("import-60 0 lines 5 containers") << "import-60" << 0 << 5 << 2 << 1 << "1:52>2:A53"
                                                        << "3,5"
                                                        << "HA53 VAH53";
        QTest::newRow("import-60 0 lines 8 containers") << "import-60" << 0 << 8 << 2 << 1 << "1:52>2:A53"
                                                        << "3,5"
                                                        << "HA53 VAH53";
        QTest::newRow("import-60 7 lines 5 containers")
            << "import-60" << 7 << 5 << 3 << 1 << "1:52>2:A53 1:52>2:A105"
            << "3,5"
            << "HA53 HA105 VAH53";
        QTest::newRow("import-60 1 line 26 containers")
            << "import-60" << 1 << 26 << 7 << 2
            << "1:52>2:A53 1:52>2:A105 1:52>2:A157 1:52>2:A209 1:52>2:A261 1:52>2:A313 1:39>4:A40"
            << "3,5"
            << "HA53 HA105 HA157 HA209 HA261 HA313 VAH53";
        QTest::newRow("export-60 nothing") << "export-60" << 0 << 0 << 0 << 0 << ""
                                           << "2,3,4,5"
                                           << "";
        QTest::newRow("export-60 3 lines 4 containers") << "export-60" << 3 << 4 << 0 << 0 << ""
                                                        << "2,3,4,5"
                                                        << "";
        QTest::newRow("export-60 4 lines") << "export-60" << 4 << 0 << 1 << 0 << ""
                                           << "3,4,5"
                                           << "";
        QTest::newRow("export-60 7 lines 7 containers") << "export-60" << 7 << 7 << 1 << 1 << ""
                                                        << "3,5"
                                                        << "";
        QTest::newRow("export-60 8 lines") << "export-60" << 8 << 0 << 2 << 0 << "1:53>2:A54"
                                           << "3,4,5"
                                           << "HA54 VAI54";
        QTest::newRow("export-60 0 lines 5 containers") << "export-60" << 0 << 5 << 1 << 1 << ""
                                                        << "3,5"
                                                        << "";
        QTest::newRow("export-60 8 lines 5 containers") << "export-60" << 8 << 5 << 2 << 1 << "1:53>2:A54"
                                                        << "3,5"
                                                        << "HA54 VAI54";
        QTest::newRow("export-60 8 lines 20 containers")
            << "export-60" << 8 << 20 << 3 << 1 << "1:53>2:A54 1:53>2:A107"
            << "3,5"
            << "HA54 HA107 VAI54";
        QTest::newRow("export-60 3 lines 26 containers")
            << "export-60" << 3 << 26 << 4 << 2 << "1:53>2:A54 1:53>2:A107 1:53>2:A160 1:39>4:A40"
            << "3,5"
            << "HA54 HA107 HA160 VAI54";
        QTest::newRow("export-60 negative counts") << "export-60" << -1 << -3 << 0 << 0 << ""
                                                   << "2,3,4,5"
                                                   << "";
    }
    void pages()
    {
        QFETCH(QString, form);
        QFETCH(int, goods);
        QFETCH(int, containers);
        QFETCH(int, annexPages);
        QFETCH(int, listPages);
        QFETCH(QString, copies);
        QFETCH(QString, hidden);
        QFETCH(QString, breaks);
        const Arrangement a = arrange(formNamed(form), goods, containers);
        QCOMPARE(a.annexPages, annexPages);
        QCOMPARE(a.listPages, listPages);
        QCOMPARE(copiesText(a), copies);
        QCOMPARE(numbers(a.hiddenSheets), hidden);
        QCOMPARE(breaksText(a), breaks);
    }

    // Where one goods line goes: "page:row:tax:total", page 0 the first sheet.
    void goodsPlace_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("goods");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("place");
        QTest::newRow("import-50 single line") << "import-50" << 1 << 1 << "0:24:27:0";
        QTest::newRow("import-50 2 lines, 1st") << "import-50" << 2 << 1 << "1:9:12:16";
        QTest::newRow("import-50 3 lines, 3rd") << "import-50" << 3 << 3 << "1:29:32:36";
        QTest::newRow("import-50 4 lines, 4th") << "import-50" << 4 << 4 << "2:60:63:67";
        QTest::newRow("export-50 3 lines, 1st") << "export-50" << 3 << 1 << "0:24:33:0";
        QTest::newRow("export-50 3 lines, 3rd") << "export-50" << 3 << 3 << "0:28:35:0";
        QTest::newRow("export-50 4 lines, 1st") << "export-50" << 4 << 1 << "1:10:27:0";
        QTest::newRow("export-50 4 lines, 4th") << "export-50" << 4 << 4 << "1:16:30:0";
        QTest::newRow("export-50 8 lines, 7th") << "export-50" << 8 << 7 << "1:22:33:0";
        QTest::newRow("export-50 8 lines, 8th") << "export-50" << 8 << 8 << "2:63:80:0";
        QTest::newRow("import-60 single line") << "import-60" << 1 << 1 << "0:24:28:0";
        QTest::newRow("import-60 2 lines, 2nd") << "import-60" << 2 << 2 << "1:20:23:27";
        QTest::newRow("import-60 4 lines, 4th") << "import-60" << 4 << 4 << "2:62:65:69";
        QTest::newRow("import-60 7 lines, 7th") << "import-60" << 7 << 7 << "3:114:117:121";
        QTest::newRow("export-60 3 lines, 2nd") << "export-60" << 3 << 2 << "0:26:34:0";
        QTest::newRow("export-60 4 lines, 4th") << "export-60" << 4 << 4 << "1:17:31:0";
        QTest::newRow("export-60 8 lines, 8th") << "export-60" << 8 << 8 << "2:64:81:0";
        // A page past what 16-bit rows could address.
        QTest::newRow("import-50 1927 lines, last") << "import-50" << 1927 << 1927 << "643:32751:32754:32758";
        QTest::newRow("export-60 1000 lines, last") << "export-60" << 1000 << 1000 << "143:7547:7559:0";
    }
    void goodsPlace()
    {
        QFETCH(QString, form);
        QFETCH(int, goods);
        QFETCH(int, line);
        QFETCH(QString, place);
        const Arrangement a = arrange(formNamed(form), goods, 0);
        QCOMPARE(a.goods.size(), goods);
        QCOMPARE(a.goods.at(line - 1).line, line);
        QCOMPARE(goodsText(a.goods.at(line - 1)), place);
    }

    // Where containers go: "S36" on the first sheet, else annex "page:row" and list "Lpage:row".
    void containerPlace_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("goods");
        QTest::addColumn<int>("containers");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("places"); // "|" between containers
        QTest::newRow("import-50 4 on the first sheet")
            << "import-50" << 1 << 4 << QList<int>{1, 4} << "S35|S38";
        QTest::newRow("import-50 1 line 5 containers")
            << "import-50" << 1 << 5 << QList<int>{1, 4, 5} << "1:39|1:42|2:90";
        QTest::newRow("import-50 4 lines 6 containers")
            << "import-50" << 4 << 6 << QList<int>{5, 6} << "2:90|2:91";
        QTest::newRow("import-50 2569 containers, last")
            << "import-50" << 0 << 2569 << QList<int>{2568, 2569} << "642:32733|643:32781";
        QTest::newRow("export-50 4 on the first sheet")
            << "export-50" << 0 << 4 << QList<int>{1, 4} << "S41|S44";
        QTest::newRow("export-50 3 lines 5 containers")
            << "export-50" << 3 << 5 << QList<int>{1, 5} << "1:37|1:41";
        QTest::newRow("export-50 4 lines 8 containers")
            << "export-50" << 4 << 8 << QList<int>{7, 8} << "1:43|2:90";
        QTest::newRow("export-50 16 lines 10 containers")
            << "export-50" << 16 << 10 << QList<int>{8, 10} << "2:90|2:92";
        QTest::newRow("import-60 4 on the first sheet")
            << "import-60" << 1 << 4 << QList<int>{1, 4} << "S36|S39";
        QTest::newRow("import-60 0 lines 5 containers")
            << "import-60" << 0 << 5 << QList<int>{1, 4, 5} << "1:40 L1:8|1:43 L1:11|2:92 L1:12";
        QTest::newRow("import-60 7 lines 5 containers")
            << "import-60" << 7 << 5 << QList<int>{4, 5} << "1:43 L1:11|2:92 L1:12";
        QTest::newRow("import-60 26 containers")
            << "import-60" << 0 << 26 << QList<int>{25, 26} << "7:352 L1:32|7:353 L2:47";
        QTest::newRow("export-60 4 on the first sheet")
            << "export-60" << 8 << 4 << QList<int>{1, 4} << "S41|S44";
        QTest::newRow("export-60 8 lines 5 containers")
            << "export-60" << 8 << 5 << QList<int>{1, 5} << "1:38 L1:8|1:42 L1:12";
        QTest::newRow("export-60 8 lines 20 containers")
            << "export-60" << 8 << 20 << QList<int>{1, 7, 8, 14, 15, 20}
            << "1:38 L1:8|1:44 L1:14|2:91 L1:15|2:97 L1:21|3:144 L1:22|3:149 L1:27";
        QTest::newRow("export-60 26 containers")
            << "export-60" << 0 << 26 << QList<int>{25, 26} << "4:200 L1:32|4:201 L2:47";
        QTest::newRow("export-60 200 containers, last")
            << "export-60" << 1000 << 200 << QList<int>{200} << "29:1525 L8:305";
    }
    void containerPlace()
    {
        QFETCH(QString, form);
        QFETCH(int, goods);
        QFETCH(int, containers);
        QFETCH(QList<int>, numbers);
        QFETCH(QString, places);
        const Arrangement a = arrange(formNamed(form), goods, containers);
        QCOMPARE(a.containers.size(), containers);
        QStringList found;
        for (int number : numbers) {
            QCOMPARE(a.containers.at(number - 1).number, number);
            found.append(containerText(a.containers.at(number - 1)));
        }
        QCOMPARE(found.join(QLatin1Char('|')), places);
    }

    // The header cells of one page, in the order they are written.
    void header_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("goods");
        QTest::addColumn<int>("containers");
        QTest::addColumn<int>("sheet");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("cells");
        QTest::newRow("import-50 goods page 1")
            << "import-50" << 2 << 0 << 2 << 1 << "B4=cur B6=entry W3=page V5=reg AD3=no AD5=type W47=date";
        QTest::newRow("import-50 container page 1")
            << "import-50" << 1 << 5 << 2 << 1 << "K3=cur K4=entry W3=page V5=reg AD3=no AD5=type W47=date";
        QTest::newRow("import-50 shared page 1")
            << "import-50" << 4 << 6 << 2 << 1
            << "B4=cur B6=entry W3=page V5=reg AD3=no AD5=type W47=date K3=cur K4=entry";
        QTest::newRow("import-50 container page 2")
            << "import-50" << 1 << 5 << 2 << 2
            << "B55=cur B57=entry W54=page V56=reg AD54=no AD56=type W98=date";
        QTest::newRow("import-50 page 643")
            << "import-50" << 1927 << 0 << 2 << 643
            << "B32746=cur B32748=entry W32745=page V32747=reg AD32745=no AD32747=type W32789=date";
        QTest::newRow("export-50 goods page 1")
            << "export-50" << 4 << 0 << 2 << 1 << "B5=off B7=entry V4=page V6=reg AD4=no AD6=typeU W47=date";
        QTest::newRow("export-50 container page 1")
            << "export-50" << 3 << 5 << 2 << 1 << "B5=off B7=entry V4=page V6=reg AD4=no AD6=typeU W47=date";
        QTest::newRow("export-50 goods page 2")
            << "export-50" << 8 << 0 << 2 << 2
            << "B58=off B60=entry V57=page V59=reg AD57=no AD59=type W100=date";
        QTest::newRow("export-50 container page 2")
            << "export-50" << 4 << 8 << 2 << 2
            << "B58=off B60=entry V57=page V59=reg AD57=no AD59=type W100=date";
        QTest::newRow("import-60 goods page 1")
            << "import-60" << 2 << 0 << 2 << 1 << "B5=off B7=gate W4=page V6=reg AD4=no AD6=type U48=date";
        QTest::newRow("import-60 goods page 2")
            << "import-60" << 4 << 0 << 2 << 2
            << "B57=off B59=entry W56=page V58=reg AD56=no AD58=type U100=date";
        QTest::newRow("import-60 container page 1")
            << "import-60" << 0 << 5 << 2 << 1 << "K5=off K6=entry W4=page V7=reg AD5=no AD7=type W48=date";
        QTest::newRow("import-60 shared page 1") << "import-60" << 2 << 5 << 2 << 1
                                                 << "B5=off B7=gate W4=page V6=reg AD4=no AD6=type U48=date "
                                                    "K5=off K6=entry V7=reg AD5=no AD7=type "
                                                    "W48=date";
        QTest::newRow("import-60 container page 2")
            << "import-60" << 0 << 5 << 2 << 2
            << "B57=off B59=entry W56=page V58=reg AD56=no AD58=type W100=date";
        QTest::newRow("import-60 goods page 2 shared")
            << "import-60" << 4 << 5 << 2 << 2
            << "B57=off B59=entry W56=page V58=reg AD56=no AD58=type U100=date";
        QTest::newRow("import-60 list page 1")
            << "import-60" << 0 << 5 << 4 << 1 << "J3=ename G4=ecode W5=reg G5=no";
        QTest::newRow("import-60 list page 2")
            << "import-60" << 0 << 26 << 4 << 2 << "J42=ename G43=ecode W44=reg G44=no";
        QTest::newRow("export-60 goods page 1")
            << "export-60" << 4 << 0 << 2 << 1 << "B6=off B8=gate V5=page V7=reg AD5=no AD7=typeU W48=date";
        QTest::newRow("export-60 container page 1 without goods")
            << "export-60" << 3 << 5 << 2 << 1 << "B6=off B8=gate V5=page V7=reg AD5=no AD7=typeU W48=date";
        QTest::newRow("export-60 goods page 2")
            << "export-60" << 8 << 0 << 2 << 2
            << "B59=off B61=gate V58=page V60=reg AD58=no AD60=type W101=date";
        QTest::newRow("export-60 container page 3")
            << "export-60" << 8 << 20 << 2 << 3
            << "B112=off B114=gate V111=page V113=reg AD111=no AD113=type W154=date";
        QTest::newRow("export-60 list page 2")
            << "export-60" << 3 << 26 << 4 << 2 << "J42=ename G43=ecode W44=reg G44=no";
    }
    void header()
    {
        QFETCH(QString, form);
        QFETCH(int, goods);
        QFETCH(int, containers);
        QFETCH(int, sheet);
        QFETCH(int, page);
        QFETCH(QString, cells);
        const Arrangement a = arrange(formNamed(form), goods, containers);
        const PageHeader *header = headerOf(a, sheet, page);
        QVERIFY(header);
        QCOMPARE(headerText(*header), cells);
    }

    void totals_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("goods");
        QTest::addColumn<int>("containers");
        QTest::addColumn<QString>("totals");
        QTest::newRow("import-50 no page totals") << "import-50" << 7 << 13 << "";
        QTest::newRow("export-50 4 lines")
            << "export-50" << 4 << 0 << "g1 0+4 AC24=value N34=duty AB34=other";
        QTest::newRow("export-50 8 lines")
            << "export-50" << 8 << 0
            << "g1 0+7 AC24=value N34=duty AB34=other; g2 7+1 AC77=value N87=duty AB87=other";
        QTest::newRow("export-50 containers only") << "export-50" << 3 << 5 << "";
        QTest::newRow("import-60 5 containers")
            << "import-60" << 0 << 5 << "c1 0+4 V44=weights N44=qty; c2 4+1 V96=weights N96=qty";
        QTest::newRow("import-60 8 containers")
            << "import-60" << 2 << 8 << "c1 0+4 V44=weights N44=qty; c2 4+4 V96=weights N96=qty";
        QTest::newRow("import-60 goods only") << "import-60" << 7 << 4 << "";
        QTest::newRow("export-60 7 lines")
            << "export-60" << 7 << 0 << "g1 0+7 AB25=value N35=duty AB35=other";
        QTest::newRow("export-60 8 lines 20 containers")
            << "export-60" << 8 << 20
            << "g1 0+7 AB25=value N35=duty AB35=other; g2 7+1 AB78=value N88=duty AB88=other; "
               "c1 0+7 U45=weights L45=qty; c2 7+7 U98=weights L98=qty; c3 14+6 U151=weights L151=qty";
    }
    void totals()
    {
        QFETCH(QString, form);
        QFETCH(int, goods);
        QFETCH(int, containers);
        QFETCH(QString, totals);
        QCOMPARE(totalsText(arrange(formNamed(form), goods, containers)), totals);
    }

    // What holds for every count: each line and container lands once, on a page that is printed,
    // inside it and clear of its header and of each other; each further page is copied and
    // headed once; sheets are hidden exactly when they stay empty.
    void everyCount()
    {
        for (Form form : kForms) {
            const qint32 rows = annexPageRows(form);
            for (qint32 n = 0; n <= 24; ++n) {
                for (qint32 c = 0; c <= 60; ++c) {
                    const QByteArray where = QStringLiteral("form %1, %2 lines, %3 containers")
                                                 .arg(int(form))
                                                 .arg(n)
                                                 .arg(c)
                                                 .toLatin1();
                    const Arrangement a = arrange(form, n, c);
                    QVERIFY2(a.goods.size() == n && a.containers.size() == c, where.constData());

                    QSet<qint32> used; // rows of the annex sheet
                    QSet<qint32> firstSheet;
                    const auto take = [&](QSet<qint32> &set, qint32 row) {
                        if (set.contains(row)) {
                            return false;
                        }
                        set.insert(row);
                        return true;
                    };
                    for (const GoodsPlace &g : a.goods) {
                        if (g.page == 0) {
                            QVERIFY2(!a.goodsOnAnnex, where.constData());
                            QVERIFY2(take(firstSheet, g.row), where.constData());
                            continue;
                        }
                        QVERIFY2(g.page >= 1 && g.page <= a.annexPages, where.constData());
                        const qint32 base = rows * (g.page - 1);
                        for (qint32 row : {g.row, g.taxRow}) {
                            QVERIFY2(row > base && row <= base + rows, where.constData());
                        }
                        QVERIFY2(take(used, g.row) && take(used, g.taxRow), where.constData());
                        if (g.totalRow > 0) {
                            QVERIFY2(take(used, g.totalRow) && g.totalRow <= base + rows, where.constData());
                        }
                    }
                    for (const ContainerPlace &k : a.containers) {
                        if (k.firstSheetRow > 0) {
                            QVERIFY2(!a.containersOnAnnex && take(firstSheet, k.firstSheetRow),
                                     where.constData());
                            continue;
                        }
                        const qint32 base = rows * (k.annexPage - 1);
                        QVERIFY2(k.annexPage >= 1 && k.annexPage <= a.annexPages, where.constData());
                        QVERIFY2(k.annexRow > base && k.annexRow <= base + rows, where.constData());
                        QVERIFY2(take(used, k.annexRow), where.constData());
                        QVERIFY2((k.listPage > 0) == (sheetCount(form) == 5), where.constData());
                    }

                    // One header a printed page, clear of the items.
                    qint32 annexHeaders = 0;
                    for (const PageHeader &h : a.headers) {
                        if (h.sheet != kAnnexSheet) {
                            continue;
                        }
                        ++annexHeaders;
                        QVERIFY2(h.page == annexHeaders && !h.cells.isEmpty(), where.constData());
                        for (const HeaderCell &cell : h.cells) {
                            QVERIFY2(!used.contains(cell.cell.row), where.constData());
                            QVERIFY2(cell.cell.row > rows * (h.page - 1) && cell.cell.row <= rows * h.page,
                                     where.constData());
                        }
                    }
                    QVERIFY2(annexHeaders == a.annexPages, where.constData());

                    qint32 annexCopies = 0;
                    for (const PageCopy &copy : a.copies) {
                        if (copy.toSheet == kAnnexSheet) {
                            ++annexCopies;
                            QVERIFY2(copy.page == annexCopies + 1 && copy.fromSheet == kBlankAnnexPage,
                                     where.constData());
                            QVERIFY2(copy.at.row == rows * (copy.page - 1) + 1, where.constData());
                        } else {
                            QVERIFY2(copy.fromSheet == kBlankListPage && copy.toSheet == kListSheet,
                                     where.constData());
                        }
                    }
                    QVERIFY2(annexCopies == std::max(a.annexPages - 1, 0), where.constData());

                    QVERIFY2(a.hiddenSheets.contains(kAnnexSheet) == (a.annexPages == 0), where.constData());
                    QVERIFY2(a.hiddenSheets.contains(kBlankAnnexPage), where.constData());
                    QVERIFY2(a.breaks.size() == (a.annexPages > 1 ? a.annexPages : 0), where.constData());

                    // The goods totals cover every line once.
                    qint32 counted = 0;
                    for (const PageTotal &t : a.totals) {
                        if (!t.containers) {
                            QVERIFY2(t.first == counted, where.constData());
                            counted += t.count;
                        }
                    }
                    QVERIFY2(counted == 0 || counted == n, where.constData());

                    // Layout 60 shows on the first sheet the pages it prints.
                    if (sheetCount(form) == 5) {
                        QVERIFY2(a.annexCount == a.annexPages, where.constData());
                    }
                }
            }
        }
    }
};

PARV_TEST(AnnexLayoutTest)

#include "tst_annexlayout.moc"
