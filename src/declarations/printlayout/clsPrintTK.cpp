#include "clsPrintTK.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/STRPro.h"
#include "common/core/ErrorText.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "platform/core/Error.h"
#include "platform/core/Rounding.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/printing/Printer.h"

#include <QLocale>
#include <cmath>
#include <optional>

namespace {

// Numbers of the run-time failures the layout can cause, as the error log lists them.
constexpr long kOverflow = 6;
constexpr long kTypeMismatch = 13;
constexpr long kObjectMissing = 91;
constexpr long kNullValue = 94;

const QString kObject = QStringLiteral("Class:  clsPrintTK");
const QString kFailureNumber = QStringLiteral("185");

[[noreturn]] void fail(long number, const QString &description)
{
    throw Error(number, QStringLiteral("clsPrintTK"), description);
}

} // namespace

QString clsPrintTK::trimSpaces(const QString &text)
{
    return trimBlanks(text);
}

namespace {

std::optional<QString> attributeOf(const XmlNode &element, const QString &name)
{
    if (!element.hasAttribute(name)) {
        return std::nullopt;
    }
    return element.attribute(name);
}

QString present(const std::optional<QString> &value)
{
    if (!value) {
        fail(kNullValue, QStringLiteral("Invalid use of Null"));
    }
    return *value;
}

bool toBoolean(const std::optional<QString> &value)
{
    const QString text = present(value).trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    bool ok = false;
    const double number = QLocale::c().toDouble(text, &ok);
    if (!ok) {
        fail(kTypeMismatch, QStringLiteral("Type mismatch"));
    }
    return number != 0;
}

QString booleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

qint32 roundedWidth(double millimetres)
{
    return qint32(Rounding::round(millimetres, 0, Rounding::Mode::HalfToEven));
}

QString lastStep(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

} // namespace

clsPrintTK::clsPrintTK() = default;
clsPrintTK::~clsPrintTK() = default;

void clsPrintTK::TypePrint(bool bValue)
{
    m_typePrint = bValue;
}

void clsPrintTK::SetupPrinter(bool bValue)
{
    m_setupPrinter = bValue;
}

void clsPrintTK::DOMConfigPrintTK(const XmlDocument &oValue)
{
    m_layout = oValue;
    m_lineNodes.clear();
}

qint32 clsPrintTK::wholeNumber(const QString &text, qint32 low, qint32 high)
{
    bool ok = false;
    const double number = QLocale::c().toDouble(trimSpaces(text), &ok);
    if (!ok || !std::isfinite(number)) {
        fail(kTypeMismatch, QStringLiteral("Type mismatch"));
    }
    const double whole = Rounding::round(number, 0, Rounding::Mode::HalfToEven);
    if (whole < low || whole > high) {
        fail(kOverflow, QStringLiteral("Overflow"));
    }
    return qint32(whole);
}

void clsPrintTK::reportFailure(const QString &object, const QString &procedure, const QString &number)
{
    long own = 0;
    QString description;
    try {
        throw;
    } catch (const Error &e) {
        own = e.number();
        description = e.description();
    } catch (const std::exception &e) {
        description = QString::fromLocal8Bit(e.what());
    } catch (...) {
        description = QStringLiteral("Unknown error");
    }
    const QString text = QString::number(own) + QStringLiteral(" - ") + description;
    BuildErrorLog(object, procedure, &gConn(), text);
    ReportError(number, QStringLiteral("Unknow"), QStringLiteral("Unknow Error: ") + text);
}

Printer &clsPrintTK::printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<Printer>();
    }
    return *m_printer;
}

XmlDocument clsPrintTK::CreatePrintDOM()
{
    XmlDocument list;
    list.appendChild(
        list.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\"")));
    list.setDocumentElement(list.createElement(QStringLiteral("root")));
    return list;
}

bool clsPrintTK::preparePrinter()
{
    Printer &p = printer();
    if (!p.hasPrinter()) {
        SetMouseDefault();
        const QString crLf = QStringLiteral("\r\n");
        Dialogs::messageBox(
            QStringLiteral("H\u00d6 th\u00e8ng ch\u00ada c\u00b5i \u00ae\u00c6t m\u00b8y in!") + crLf
                + QStringLiteral("B\u00b9n ph\u00b6i c\u00b5i \u00ae\u00c6t m\u00b8y in tr\u00ad\u00edc khi "
                                 "th\u00f9c hi\u00d6n thao t\u00b8c in.")
                + crLf + QString(85, QLatin1Char('-')) + crLf
                + QStringLiteral(
                    "Ch\u00f3 \u00fd: B\u00b9n ph\u00b6i ch\u00e4n PageSize = A4, Orientation = Portrait "),
            MsgStyle::Information, CommonText::notice);
        return false;
    }
    if (m_setupPrinter) {
        // The user's own paper and orientation; cancelling the settings prints nothing.
        return p.chooseSettings();
    }
    if (p.paperSize() != PaperSize::A4 || p.orientation() != PaperOrientation::Portrait) {
        p.setOrientation(PaperOrientation::Portrait);
        p.setPaperSize(PaperSize::A4);
    }
    return true;
}

QString clsPrintTK::GetDataNode(const QString &path, const QString &attributeName)
{
    try {
        const XmlNode element = m_root.isNull() ? XmlNode() : m_root.selectSingleNode(path);
        if (element.isNull()) {
            fail(kObjectMissing, QStringLiteral("Object variable or With block variable not set"));
        }
        if (attributeName.isEmpty()) {
            return element.text();
        }
        return present(attributeOf(element, attributeName));
    } catch (...) {
        reportFailure(kObject, QStringLiteral("Function: GetDataNode"), kFailureNumber);
        return {};
    }
}

XmlNode clsPrintTK::GetNodeToPrinter(const QString &path, qint32 n, bool fieldMode, const QString &text)
{
    try {
        XmlNode element;
        if (!m_root.isNull()) {
            if (!fieldMode && n > 1) {
                auto nodes = m_lineNodes.find(path);
                if (nodes == m_lineNodes.end()) {
                    nodes = m_lineNodes.insert(path, m_root.selectNodes(path));
                }
                element = nodes->value(n - 1);
            } else {
                element = m_root.selectSingleNode(path);
            }
        }
        if (element.isNull()) {
            fail(kObjectMissing, QStringLiteral("Object variable or With block variable not set"));
        }
        XmlNode item = XmlNode::create(XmlNode::Kind::Element, lastStep(path));
        // Lines 1 to 9 take the places of a page; line 10 starts the next page at place 1.
        const qint32 p = (!fieldMode && n >= 1) ? ((n - 1) % 9) + 1 : n;
        if (p == 0) {
            item.setAttribute(QStringLiteral("CurrentX"),
                              attributeOf(element, QStringLiteral("X")).value_or(QString()));
            item.setAttribute(QStringLiteral("CurrentY"),
                              attributeOf(element, QStringLiteral("Y")).value_or(QString()));
        } else if (fieldMode) {
            const qint32 x = wholeNumber(present(attributeOf(element, QStringLiteral("X"))));
            const qint32 space = wholeNumber(GetDataNode(path, QStringLiteral("Space")));
            const qint32 y = wholeNumber(present(attributeOf(element, QStringLiteral("Y"))));
            item.setAttribute(QStringLiteral("CurrentX"), QString::number(qint64(x) + qint64(p - 1) * space));
            item.setAttribute(QStringLiteral("CurrentY"), QString::number(y));
        } else {
            const qint32 x = wholeNumber(present(attributeOf(element, QStringLiteral("X"))));
            const qint32 y = wholeNumber(present(attributeOf(element, QStringLiteral("Y"))));
            const qint32 spaceH = wholeNumber(GetDataNode(path, QStringLiteral("SpaceH")), -32768, 32767);
            item.setAttribute(QStringLiteral("CurrentX"), QString::number(x));
            item.setAttribute(QStringLiteral("CurrentY"),
                              QString::number(qint64(y) + qint64(p - 1) * spaceH));
        }
        item.setAttribute(QStringLiteral("Width"),
                          attributeOf(element, QStringLiteral("CutWidth")).value_or(QString()));
        item.setAttribute(QStringLiteral("FontName"),
                          attributeOf(element, QStringLiteral("FontName")).value_or(QString()));
        item.setAttribute(QStringLiteral("FontSize"),
                          attributeOf(element, QStringLiteral("FontSize")).value_or(QString()));
        item.setAttribute(QStringLiteral("IsBold"),
                          booleanText(toBoolean(attributeOf(element, QStringLiteral("Bold")))));
        item.setAttribute(QStringLiteral("IsItalic"),
                          booleanText(toBoolean(attributeOf(element, QStringLiteral("Italic")))));
        if (!text.isEmpty()) {
            item.setText(text);
        } else if (fieldMode && n >= 1) {
            item.setText(trimSpaces(element.text()).mid(n - 1, 1));
        } else {
            item.setText(element.text());
        }
        return item;
    } catch (...) {
        reportFailure(kObject, QStringLiteral("Function: GetNodeToPrinter"), kFailureNumber);
        return {};
    }
}

void clsPrintTK::PrintNode(const XmlNode &item)
{
    try {
        const QList<XmlNode> attributes = item.attributes();
        const auto at = [&attributes](qsizetype i) {
            if (i >= attributes.size()) {
                fail(5, QStringLiteral("Invalid procedure call or argument"));
            }
            return attributes.at(i).text();
        };
        const QString T = item.text();
        const qint32 X = wholeNumber(at(0));
        const qint32 Y = wholeNumber(at(1));
        const qint32 W = wholeNumber(at(2));
        Printer &p = printer();
        p.setCurrentX(X);
        p.setCurrentY(Y);
        p.setFontName(at(3));
        p.setFontSize(wholeNumber(at(4)));
        p.setFontBold(toBoolean(at(5)));
        p.setFontItalic(toBoolean(at(6)));

        const double c = p.font().size / 6;
        const GlobalState &g = Global::state();
        const auto printLine = [&p, &g](const QString &line) {
            p.setCurrentX(p.currentX() + g.TangX);
            p.setCurrentY(p.currentY() + g.TangY);
            p.print(line);
        };
        const auto centre = [&p, c, W, X](const QString &line) {
            const qint32 P = roundedWidth(line.size() * c);
            p.setCurrentX((W / 2 + X) - (P / 2));
        };

        if (roundedWidth(T.size() * c) <= W) {
            printLine(T);
            return;
        }
        qsizetype consumed = 0;
        QString rest = T;
        // An empty rest ends the cutting even in a box narrower than nothing.
        while (!rest.isEmpty() && rest.size() * c > W) {
            QString piece = rest;
            while (piece.size() * c > W) {
                const qsizetype space = piece.lastIndexOf(QLatin1Char(' '));
                if (space <= 0) {
                    break;
                }
                piece = piece.left(space);
            }
            centre(piece);
            printLine(piece);
            consumed += piece.size();
            rest = T.right(T.size() - consumed);
        }
        centre(rest);
        p.setCurrentY(p.currentY() + 0.5);
        printLine(rest);
    } catch (...) {
        reportFailure(kObject, QStringLiteral("Sub: PrintNode"), kFailureNumber);
    }
}
