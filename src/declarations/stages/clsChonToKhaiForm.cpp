#include "clsChonToKhaiForm.h"

#include "common/CodeLists.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "frmChonToKhai.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StandardMessages.h"
#include "platform/widgets/VnText.h"
#include "shell/CodeChoiceList.h"

#include <QDate>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <cmath>
#include <limits>
#include <optional>

namespace {

QString where(const char *cls, const char *member)
{
    return QStringLiteral("Class:") + QLatin1String(cls) + QStringLiteral("\\Sub:") + QLatin1String(member)
           + QStringLiteral("()\\");
}

QHash<QString, clsChonToKhaiForm::Opener> &openers()
{
    static QHash<QString, clsChonToKhaiForm::Opener> table;
    return table;
}

// A whole number that fits the 32-bit column; anything else names no declaration.
std::optional<qint32> wholeNumber(double value)
{
    if (!std::isfinite(value) || value != std::floor(value) || value < std::numeric_limits<qint32>::min()
        || value > std::numeric_limits<qint32>::max()) {
        return std::nullopt;
    }
    return static_cast<qint32>(value);
}

std::optional<double> number(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

clsChonToKhaiForm::Verdict clsChonToKhaiForm::stateTest(const QString &state, const QString &purpose)
{
    const auto refused = [](const QString &message, const QString &status = {}) {
        return Verdict{false, message, status.isEmpty() ? message : status};
    };
    const Verdict admitted{true, {}, {}};
    const int column
        = QStringList{QStringLiteral("K"), QStringLiteral("S"), QStringLiteral("C"), QStringLiteral("H")}
              .indexOf(purpose);
    if (column < 0) {
        return Verdict{};
    }
    if (state == QLatin1String("N") || state == QLatin1String("E")) {
        switch (column) {
        case 0:
            return refused(QStringLiteral("Tê khai ch\u00ada ®¨ng ký kh«ng thÓ kiÓm ho¸"));
        case 1:
            return refused(QStringLiteral("Tê khai ch\u00ada ®¨ng ký kh«ng tÝnh thuÕ"),
                           QStringLiteral("Tê khai ch\u00ada ®¨ng ký kh«ng thÓ tÝnh thuÕ"));
        case 2:
            return refused(QStringLiteral("Tê khai ch\u00ada ®¨ng ký kh«ng ®\u00adîc ®iÒu chØnh thuÕ"));
        default:
            return refused(QStringLiteral("Tê khai ch\u00ada ®¨ng ký"));
        }
    }
    if (state == QLatin1String("D")) {
        switch (column) {
        case 1:
            return refused(QStringLiteral("Tê khai ch\u00ada kiÓm ho¸ kh«ng tÝnh thuÕ"),
                           QStringLiteral("Tê khai ch\u00ada kiÓm ho¸ kh«ng thÓ tÝnh thuÕ"));
        case 2:
            return refused(QStringLiteral("Tê khai ch\u00ada tÝnh thuÕ kh«ng ®\u00adîc ®iÒu chØnh"));
        default:
            return admitted;
        }
    }
    if (state == QLatin1String("K")) {
        switch (column) {
        case 2:
            return refused(QStringLiteral("Tê khai ch\u00ada tÝnh thuÕ kh«ng ®\u00adîc ®iÒu chØnh"));
        case 3:
            return refused(QStringLiteral("Tê khai ®· kiÓm ho¸ kh«ng thÓ huû"));
        default:
            return admitted;
        }
    }
    if (state == QLatin1String("S")) {
        switch (column) {
        case 0:
            return refused(QStringLiteral("Tê khai ®· tÝnh thuÕ kh«ng thÓ kiÓm ho¸"));
        case 3:
            return refused(QStringLiteral("Tê khai ®· tÝnh thuÕ kh«ng thÓ huû"));
        default:
            return admitted;
        }
    }
    if (state == QLatin1String("C")) {
        switch (column) {
        case 0:
            return refused(QStringLiteral("Tê khai ®· ®iÒu chØnh thuÕ kh«ng thÓ kiÓm ho¸"));
        case 1:
            return refused(QStringLiteral("Tê khai ®· ®iÒu chØnh thuÕ kh«ng thÓ tÝnh thuÕ"));
        case 3:
            return refused(QStringLiteral("Tê khai ®· tÝnh thuÕ kh«ng thÓ huû"));
        default:
            return admitted;
        }
    }
    if (state == QLatin1String("H")) {
        return refused(QStringLiteral("Tê khai ®· huû"));
    }
    return admitted;
}

QString clsChonToKhaiForm::captionOf(const QString &purpose)
{
    if (purpose == QLatin1String("K")) {
        return QStringLiteral("Chän tê khai ®Ó kiÓm ho¸");
    }
    if (purpose == QLatin1String("S")) {
        return QStringLiteral("Chän tê khai ®Ó tÝnh thuÕ");
    }
    if (purpose == QLatin1String("C")) {
        return QStringLiteral("Chän tê khai ®Ó ®iÒu chØnh thuÕ");
    }
    if (purpose == QLatin1String("H")) {
        return QStringLiteral("Chän tê khai ®Ó huû");
    }
    return {};
}

clsChonToKhaiForm::Opener clsChonToKhaiForm::opener(const QString &purpose)
{
    return openers().value(purpose);
}

void clsChonToKhaiForm::setOpener(const QString &purpose, Opener opener)
{
    if (opener) {
        openers().insert(purpose, std::move(opener));
    } else {
        openers().remove(purpose);
    }
}

bool clsChonToKhaiForm::hasOpener(const QString &purpose)
{
    return openers().contains(purpose);
}

clsChonToKhaiForm::clsChonToKhaiForm() = default;
clsChonToKhaiForm::~clsChonToKhaiForm() = default;

frmChonToKhai *clsChonToKhaiForm::window() const
{
    return Forms::instance<frmChonToKhai>();
}

RecordsetPtr clsChonToKhaiForm::officeList() const
{
    return m_offices ? m_offices->rows() : nullptr;
}

RecordsetPtr clsChonToKhaiForm::typeList() const
{
    return m_types ? m_types->rows() : nullptr;
}

void clsChonToKhaiForm::LoadForm()
{
    guarded(QStringLiteral("Class:clsChonToKhaiForm\\Sub:LoadForm()"), [&] {
        frmChonToKhai *w = window();
        if (!m_offices) {
            m_offices = std::make_unique<CodeChoiceList>(w->cmbChiCucHQ(), w->txtMa_HQ(),
                                                         QStringLiteral("Ma_HQ"), QStringLiteral("Ten_HQ"));
            m_types = std::make_unique<CodeChoiceList>(w->cmbLHINHMD(), w->txtMA_LH(),
                                                       QStringLiteral("Ma_LH"), QStringLiteral("Ten_LH"));
            // A type code shows as the catalogue stores it, not in upper case.
            m_types->rowShown = [box = w->txtMA_LH()](const QString &code) { VnText::setText(box, code); };
        }
        m_initialised = false;
        LoadDanhMuc();
    });
}

void clsChonToKhaiForm::LoadDanhMuc()
{
    guarded(where("clsChonToKhaiForm", "LoadDanhMuc"), [&] {
        m_offices->setRows(nullptr);
        m_types->setRows(nullptr);
        m_offices->setRows(CodeLists::openRs(CodeLists::List::ShownOffices));
        m_types->setRows(CodeLists::openRs(CodeLists::List::DeclarationTypes));
    });
}

void clsChonToKhaiForm::InitForm()
{
    if (m_initialised) {
        return;
    }
    guarded(where("clsChonToKhaiForm", "InitForm"), [&] {
        SetMouseDefault();
        frmChonToKhai *w = window();
        MA_HQ_Init(Global::state().MaHQ.trimmed());
        MA_LH_Init(Key_XorN == QLatin1String("N") ? QStringLiteral("NSX01") : QStringLiteral("XSX01"));
        w->txtNamDK()->setText(QString::number(QDate::currentDate().year()));
        m_initialised = true;
        VnText::setText(w->LabTT(), QStringLiteral("H·y nhËp sè tê khai"));
        const QString caption = captionOf(Key_For);
        if (!caption.isEmpty()) {
            VnText::setWindowTitle(w, caption);
        }
    });
}

void clsChonToKhaiForm::MA_HQ_Init(const QString &code)
{
    guarded(where("clsChonToKhaiForm", "MA_HQ_Init"), [&] { m_offices->showCode(code); });
}

void clsChonToKhaiForm::MA_LH_Init(const QString &code)
{
    guarded(where("clsChonToKhaiForm", "MA_LH_Init"), [&] { m_types->showCode(code); });
}

void clsChonToKhaiForm::MA_HQ_LostFocus()
{
    guarded(where("clsChonToKhaiForm", "MA_HQ_LostFocus"), [&] {
        if (m_offices) {
            m_offices->followTypedCode();
        }
    });
}

void clsChonToKhaiForm::MA_LH_LostFocus()
{
    guarded(where("clsChonToKhaiForm", "MA_LH_LostFocus"), [&] {
        if (m_types) {
            m_types->followTypedCode();
        }
    });
}

void clsChonToKhaiForm::CmbSHAIQUAN_Close()
{
    guarded(where("clsChontoKhaiForm", "CmbSHAIQUAN_Close"), [&] {
        if (m_offices) {
            m_offices->followPick();
        }
    });
}

void clsChonToKhaiForm::CmbSLHINHMD_Close()
{
    guarded(where("clsChontoKhaiForm", "CmbSLHINHMD_Close"), [&] {
        if (m_types) {
            m_types->followPick();
        }
    });
}

void clsChonToKhaiForm::refuse(const QString &message, const QString &status)
{
    StandardMessages::notice(message);
    VnText::setText(window()->LabTT(), status);
}

bool clsChonToKhaiForm::GetToKhaiIDByKey()
{
    try {
        frmChonToKhai *w = window();
        const std::optional<double> soTK = number(w->txtSoTK()->text());
        if (!soTK) {
            StandardMessages::notice(QStringLiteral("Sè tê khai ph¶i nhËp lµ ch÷ sè"));
            w->txtSoTK()->setFocus();
            return false;
        }
        const std::optional<double> namDK = number(w->txtNamDK()->text());
        if (!namDK) {
            StandardMessages::notice(QStringLiteral("N¨m ®¨ng ký khai ph¶i nhËp lµ ch÷ sè"));
            w->txtNamDK()->setFocus();
            return false;
        }
        const QString notFound = QStringLiteral("Kh«ng cã tê khai nµy");
        const std::optional<qint32> soTKValue = wholeNumber(*soTK);
        const std::optional<qint32> namDKValue = wholeNumber(*namDK);
        if (!soTKValue || !namDKValue) {
            refuse(notFound, notFound);
            return false;
        }
        // The current enterprise's declaration at the office chosen in the box.
        m_sql = QStringLiteral("SELECT _DToKhaiMDID, TTTK FROM DTOKHAIMD WHERE SOTK = ? AND MA_LH = ? "
                               "AND NAMDK = ? AND MA_HQ = ? AND MA_DV = ? ORDER BY _DToKhaiMDID");
        m_params = {*soTKValue, VnText::text(w->txtMA_LH()).trimmed(), *namDKValue,
                    VnText::text(w->txtMa_HQ()).trimmed(), Global::state().Key_MADNCurr.trimmed()};
        const RecordsetPtr rs = OpenRs(m_sql, m_params);
        if (!rs) {
            return false;
        }
        if (rs->recordCount() == 0) {
            refuse(notFound, notFound);
            return false;
        }
        rs->moveFirst();
        TokhaiID = rs->value(QStringLiteral("_DToKhaiMDID")).toInt();
        m_tttk = rs->value(QStringLiteral("TTTK")).toString().trimmed();
        const Verdict verdict = stateTest(m_tttk, Key_For);
        if (!verdict.admitted) {
            if (!verdict.message.isEmpty()) {
                refuse(verdict.message, verdict.status);
            }
            return false;
        }
        return true;
    } catch (...) {
        ReportCurrentError(where("clsChontoKhaiForm", "GetToKhaiIDByKey"));
        return false;
    }
}

void clsChonToKhaiForm::ThucHien()
{
    if (!GetToKhaiIDByKey()) {
        return;
    }
    window()->close();
    SetMouseWait();
    if (Key_For == QLatin1String("H")) {
        // What a confirmed cancellation should do is not decided: the question is all there is.
        SetMouseDefault();
        Dialogs::messageBox(QStringLiteral("B¹n cã ch¾c ch¾n muèn huû tê khai nµy kh«ng"),
                            MsgStyle::YesNo + MsgStyle::Question, QStringLiteral("Hái"));
        return;
    }
    const Opener opener = openers().value(Key_For);
    if (opener) {
        opener(Key_XorN, TokhaiID, QStringLiteral("CHONTK"));
    }
    SetMouseDefault();
}
