#include "frmInBCTKPgToPg.h"

#include "common/Function.h"
#include "common/core/constants.h"
#include "platform/core/Rounding.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/widgets/VnText.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// The window was laid out in twips, 15 to a pixel.
constexpr int pixels(int twips)
{
    return twips / 15;
}

QRect twips(int left, int top, int width, int height)
{
    return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

// A label before its box, ending just before it and level with it: the twips' label sizes clip
// their texts in the fonts of these desktops.
void beside(QLabel *label, const QWidget *box)
{
    const QSize text = label->sizeHint();
    const int right = box->x() - 4;
    const int left = std::max(2, right - text.width());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(left, box->y(), right - left, box->height());
}

// A group number as typed: what the program reads as a number elsewhere (blanks around it, a
// sign, "." or the regional decimals); the empty text is none, and so is a number whose rounding
// leaves the 32 bits the report counts in.
struct Typed
{
    std::optional<double> value;
    qint32 rounded = 0;
};

Typed typed(const QString &text)
{
    if (text.trimmed().isEmpty()) {
        return {};
    }
    bool ok = false;
    const double value = checkNumber(text, &ok);
    if (!ok || !std::isfinite(value)) {
        return {};
    }
    const double rounded = Rounding::round(value, 0, Rounding::Mode::HalfToEven);
    if (rounded < double(std::numeric_limits<qint32>::min())
        || rounded > double(std::numeric_limits<qint32>::max())) {
        return {};
    }
    return {value, qint32(rounded)};
}

using Focus = frmInBCTKPgToPg::Focus;

struct Check
{
    // Refused when true, given the from, to and total as typed.
    bool (*refused)(const Typed &from, const Typed &to, double total);
    const char16_t *message;
    Focus focus;
};

// In order; the first refusal answers. Checks 3 and 4 compare the numbers before rounding.
const Check kChecks[] = {
    {[](const Typed &from, const Typed &, double) { return !from.value; },
     u"Ph\u00b6i nh\u00cbp t\u00f5 t\u00ea s\u00e8 l\u00b5 m\u00e9t s\u00e8", Focus::FromPage},
    {[](const Typed &, const Typed &to, double) { return !to.value; },
     u"Ph\u00b6i nh\u00cbp \u00ae\u00d5n t\u00ea s\u00e8 l\u00b5 m\u00e9t s\u00e8", Focus::ToPage},
    {[](const Typed &from, const Typed &to, double) { return *from.value > *to.value; },
     u"Ph\u00b6i nh\u00cbp \u00ae\u00d5n t\u00ea s\u00e8 l\u00edn h\u00acn t\u00f5 t\u00ea s\u00e8",
     Focus::ToPage},
    {[](const Typed &, const Typed &to, double total) { return *to.value > total; },
     u"Kh\u00abng \u00ae\u00ad\u00eec nh\u00cbp qu\u00b8 t\u00e6ng s\u00e8 t\u00ea", Focus::ToPage},
};

} // namespace

frmInBCTKPgToPg::frmInBCTKPgToPg(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmInBCTKPgToPg"));
    // A fixed dialog border without minimise or maximise box, kept off the task bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    VnText::setWindowTitle(this, QStringLiteral("In b\u00b8o c\u00b8o thanh kho\u00b6n"));
    setFixedSize(pixels(5550), pixels(2205));

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setGeometry(twips(60, 120, 5415, 1575));
    QLabel *total
        = Controls::label(frame, QStringLiteral("T\u00e6ng s\u00e8 NPL:"), QStringLiteral("Label1"));
    m_txtTongSoTo = Controls::lineEdit(frame, QStringLiteral("txtTongSoTo"));
    m_txtTongSoTo->setGeometry(twips(1260, 270, 1245, 315));
    beside(total, m_txtTongSoTo);
    m_txtTongSoTo->setReadOnly(true);
    QFont bold = m_txtTongSoTo->font();
    bold.setBold(true);
    m_txtTongSoTo->setFont(bold);
    m_txtTongSoTo->setStyleSheet(QStringLiteral("color: red; background-color: rgb(224, 224, 224);"));
    QLabel *from = Controls::label(frame, QStringLiteral("In t\u00f5 s\u00e8:"), QStringLiteral("Label2"));
    m_txtFromPage = Controls::lineEdit(frame, QStringLiteral("txtFromPage"));
    m_txtFromPage->setGeometry(twips(1260, 750, 1245, 315));
    beside(from, m_txtFromPage);
    QLabel *to = Controls::label(frame, QStringLiteral("\u00a7\u00d5n s\u00e8:"), QStringLiteral("Label3"));
    m_txtToPage = Controls::lineEdit(frame, QStringLiteral("txtToPage"));
    m_txtToPage->setGeometry(twips(3600, 750, 1245, 315));
    beside(to, m_txtToPage);

    m_cmdIn = Controls::button(this, QStringLiteral("cmdIn"), QStringLiteral("Xem b\u00b8o c\u00b8o"));
    m_cmdIn->setGeometry(twips(2760, 1770, 1305, 375));
    m_cmDDong = Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("\u00a7\u00e3ng"));
    m_cmDDong->setGeometry(twips(4170, 1770, 1305, 375));
    // Enter and Esc press neither button.
    for (QPushButton *button : {m_cmdIn, m_cmDDong}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(m_txtTongSoTo, m_txtFromPage);
    setTabOrder(m_txtFromPage, m_txtToPage);
    setTabOrder(m_txtToPage, m_cmDDong);
    setTabOrder(m_cmDDong, m_cmdIn);

    connect(m_cmdIn, &QPushButton::clicked, this, &frmInBCTKPgToPg::confirm);
    connect(m_cmDDong, &QPushButton::clicked, this, [this] {
        isSelect = false;
        close();
    });
}

frmInBCTKPgToPg::~frmInBCTKPgToPg() = default;

frmInBCTKPgToPg::RangeCheck frmInBCTKPgToPg::checkRange(const QString &from, const QString &to,
                                                        const QString &total)
{
    const Typed f = typed(from);
    const Typed t = typed(to);
    // The report writes the total as digits; anything else counts 0.
    bool ok = false;
    const double all = total.trimmed().isEmpty() ? 0 : checkNumber(total, &ok);
    RangeCheck result;
    for (int i = 0; i < int(std::size(kChecks)); ++i) {
        if (kChecks[i].refused(f, t, ok ? all : 0)) {
            result.failed = i + 1;
            result.message = QString::fromUtf16(kChecks[i].message);
            result.focus = kChecks[i].focus;
            return result;
        }
    }
    result.from = f.rounded;
    result.to = t.rounded;
    return result;
}

ReportRange::Choice frmInBCTKPgToPg::ask(int total)
{
    m_txtTongSoTo->setText(QString::number(total));
    showModal();
    return {isSelect, fromPage, toPage};
}

void frmInBCTKPgToPg::install()
{
    PARV_ADD_WINDOW(frmInBCTKPgToPg);
    ReportRange::setAsker([](int total) { return Forms::instance<frmInBCTKPgToPg>()->ask(total); });
}

void frmInBCTKPgToPg::loadForm()
{
    FormIcons::setProgramIcon(this);
    isSelect = false;
    m_txtFromPage->clear();
    m_txtToPage->clear();
    m_txtTongSoTo->setFocus();
}

bool frmInBCTKPgToPg::IsValidRange()
{
    const RangeCheck check = checkRange(m_txtFromPage->text(), m_txtToPage->text(), m_txtTongSoTo->text());
    if (check.failed == 0) {
        return true;
    }
    Dialogs::messageBox(check.message, MsgStyle::Information, CommonText::notice);
    (check.focus == Focus::FromPage ? m_txtFromPage : m_txtToPage)->setFocus();
    return false;
}

void frmInBCTKPgToPg::confirm()
{
    if (!IsValidRange()) {
        return;
    }
    const RangeCheck check = checkRange(m_txtFromPage->text(), m_txtToPage->text(), m_txtTongSoTo->text());
    isSelect = true;
    fromPage = check.from;
    toPage = check.to;
    close();
}
