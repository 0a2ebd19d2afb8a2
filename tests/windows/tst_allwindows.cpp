#include "Sandbox.h"
#include "SmallYear.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "common/frmShowError.h"
#include "declarations/stages/StageEditorWindow.h"
#include "declarations/stages/clsDieuChinhThueForm.h"
#include "declarations/stages/frmDieuChinhThue.h"
#include "declarations/stages/frmQuaTrinhDC.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/widgets/VnText.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <map>
#include <memory>
#include <optional>

namespace {

// Windows may ask things while they load; the sweep answers as a user who cancels, and lists
// what was asked so the log shows it.
class CancellingDialogs : public DialogService
{
public:
    int messageBox(const QString &text, int style, const QString &title) override
    {
        note(QStringLiteral("message box"), title + QStringLiteral(": ") + text);
        switch (style & 0x0F) {
        case MsgStyle::YesNo:
            return MsgResult::No;
        case MsgStyle::OkOnly:
            return MsgResult::Ok;
        case MsgStyle::AbortRetryIgnore:
            return MsgResult::Abort;
        default:
            return MsgResult::Cancel;
        }
    }
    QString inputBox(const QString &prompt, const QString &, const QString &) override
    {
        note(QStringLiteral("input box"), prompt);
        return {};
    }
    bool openDocument(const QString &pathOrUrl) override
    {
        note(QStringLiteral("open document"), pathOrUrl);
        return false;
    }
    bool choosePrinter(QPrinter *) override
    {
        note(QStringLiteral("printer chooser"), QString());
        return false;
    }
    QString openFileName(const QString &title, const QString &, const QString &) override
    {
        note(QStringLiteral("file chooser"), title);
        return {};
    }
    QString saveFileName(const QString &title, const QString &, const QString &) override
    {
        note(QStringLiteral("file chooser"), title);
        return {};
    }
    QString folderName(const QString &title, const QString &) override
    {
        note(QStringLiteral("folder chooser"), title);
        return {};
    }
    int showModal(QWidget *window) override
    {
        // Every window is swept on its own; one opened by another's load is not shown here.
        note(QStringLiteral("modal window"), window ? window->objectName() : QString());
        return 0;
    }

private:
    static void note(const QString &kind, const QString &text)
    {
        qInfo("%s asked: %s", qPrintable(kind), qPrintable(VnText::toScreen(text)));
    }
};

// Installs the cancelling dialogs for a scope.
class DialogsAnswered
{
public:
    DialogsAnswered()
        : m_previous(Dialogs::install(std::make_unique<CancellingDialogs>()))
    {}
    ~DialogsAnswered() { Dialogs::install(std::move(m_previous)); }

private:
    std::unique_ptr<DialogService> m_previous;
};

// Opens the window of that name as the user would see it (a modal window modeless) and gives
// every visible text that still holds TCVN3.
QStringList leftoversOf(const QString &name)
{
    const DialogsAnswered answered;
    QWidget *window = WindowCatalog::create(name);
    if (!window) {
        return {QStringLiteral("(no window registered as %1)").arg(name)};
    }
    if (auto *form = qobject_cast<FormBase *>(window)) {
        form->showForm();
    } else {
        window->show();
    }
    QCoreApplication::processEvents();
    return VnText::tcvn3Leftovers(window);
}

// Windows that prove the sweep: the same caption once left in TCVN3, once shown properly.
class RawCaptionProbe : public FormBase
{
public:
    RawCaptionProbe()
    {
        auto *layout = new QVBoxLayout(this);
        auto *label = new QLabel(this);
        label->setText(QStringLiteral("Th«ng b¸o"));
        layout->addWidget(label);
    }
};

class ShownCaptionProbe : public FormBase
{
public:
    ShownCaptionProbe()
    {
        auto *layout = new QVBoxLayout(this);
        auto *label = new QLabel(this);
        VnText::setText(label, QStringLiteral("Th«ng b¸o"));
        layout->addWidget(label);
    }
};

} // namespace

class AllWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        WindowCatalog::remove(QStringLiteral("RawCaptionProbe"));
        WindowCatalog::remove(QStringLiteral("ShownCaptionProbe"));
        Forms::reset();
    }

    // The program's wiring puts every library's windows in the catalogue; the main window stands
    // for them.
    void catalogHoldsTheLinkedWindows()
    {
        QVERIFY2(WindowCatalog::contains(QStringLiteral("MDIFrmPLOV")),
                 qPrintable(WindowCatalog::names().join(QStringLiteral(", "))));
    }

    void noWindowShowsTcvn3_data()
    {
        QTest::addColumn<QString>("name");
        if (WindowCatalog::names().isEmpty()) {
            QSKIP("no window is registered");
        }
        for (const QString &name : WindowCatalog::names()) {
            QTest::newRow(qPrintable(name)) << name;
        }
    }
    void noWindowShowsTcvn3()
    {
        QFETCH(QString, name);
        const QStringList left = leftoversOf(name);
        QVERIFY2(left.isEmpty(),
                 qPrintable(name + QStringLiteral(" shows TCVN3: ") + left.join(QStringLiteral(" | "))));
    }

    // Texts as the clerk reads them: the spaces they lacked, Vietnamese for English, no misspelling.
    void mendedTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("wrong");
        const auto row = [](const char *what, const char *name, const char *shown, const char *wrong) {
            QTest::newRow(what) << QString::fromLatin1(name) << QString::fromUtf8(shown)
                                << QString::fromUtf8(wrong);
        };
        row("SQL console caption", "frmT_SQL", "Thực hiện câu lệnh SQL", "SQL Execute");
        row("SQL console reset", "frmT_SQL", "&Xoá", "&Clear");
        row("SQL console result", "frmT_SQL", "Kết quả:", "Result:");
        row("export button tip", "frmT_SQL", "Xuất Excel", "Export Excel");
        row("customs account caption", "frmVanAcount", "Tài khoản dịch vụ web (Tài khoản để kết nối HQ)",
            "Webservice acount (Tài khoản để kết nối HQ)");
        row("dossier end date", "frmThanhly", "Ngày kết thúc TL:", "Ngày kết thúcTL:");
        row("correction dossier number", "frmSuaThanhLy", "Số HS thanh lý", "Số HSthanh lý");
        row("account menu entry", "MDIFrmPLOV", "10. Tài khoản kết nối với Hải quan",
            "10. Acount kết nối với Hải quan");
        row("tariff menu entry", "MDIFrmPLOV", "Biểu thuế nhập khẩu", "Biều thuế nhập khẩu");
        row("statistics enterprise column", "frmBaoCaoNhap", "Mã doanh nghiệp", "Mã doanh ngiệp");
        row("goods look-up English name", "frmBaoCaoNhapHangChiTiet", "Tên hàng (tiếng Anh)",
            "Tên hàng (english)");
        row("declaration defaults picker tip", "frmProfile", "Chọn đơn vị ủy thác từ danh mục doanh nghiệp",
            "Chon đơn vị ủy thac từ danh mục doanh nghiệp");
        row("norm history button", "frmDinhMuc", "&Quá trình khai báo ", "&Qúa trình khai báo ");
        row("norm history state", "frmQuaTrinhKBDM", "Đã khai báo,chưa duyệt", "Đã khai báo,chứa duyệt");
    }
    void mendedTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QFETCH(QString, wrong);
        const DialogsAnswered answered;
        QWidget *window = WindowCatalog::create(name);
        QVERIFY2(window, qPrintable(name));
        if (auto *form = qobject_cast<FormBase *>(window)) {
            form->showForm();
        } else {
            window->show();
        }
        QCoreApplication::processEvents();
        const QStringList texts = VnText::shownTexts(window);
        QVERIFY2(texts.contains(shown), qPrintable(texts.join(QStringLiteral(" | "))));
        QVERIFY(!texts.contains(wrong));
    }

    void sweepCatchesTcvn3Text_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("caught");
        QTest::newRow("text left in TCVN3")
            << QStringLiteral("RawCaptionProbe") << QStringList{QStringLiteral("Th«ng b¸o")};
        QTest::newRow("text shown through the helpers")
            << QStringLiteral("ShownCaptionProbe") << QStringList{};
    }
    void sweepCatchesTcvn3Text()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, caught);
        WindowCatalog::add(QStringLiteral("RawCaptionProbe"),
                           [] { return Forms::instance<RawCaptionProbe>(); });
        WindowCatalog::add(QStringLiteral("ShownCaptionProbe"),
                           [] { return Forms::instance<ShownCaptionProbe>(); });
        QCOMPARE(leftoversOf(name), caught);
    }
};

PARV_TEST(AllWindowsTest)

namespace {

// Answers as the cancelling user does, and keeps every error the program reported.
class ErrorsKept : public CancellingDialogs
{
public:
    QStringList errors;

    int showModal(QWidget *window) override
    {
        if (auto *error = qobject_cast<frmShowError *>(window)) {
            errors << VnText::toScreen(error->ErrorMessage) + QStringLiteral(" / ")
                          + VnText::toScreen(error->ErrorDescription);
        }
        return CancellingDialogs::showModal(window);
    }
};

} // namespace

/// Every window of the catalogue opened offscreen over a small synthetic year, logged on as its
/// enterprise at its office: its load and activation run on real data, and any error they report
/// (a failing statement, a control looked up under a wrong name) fails the window's row.
class WindowLoadTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>(DatabaseKind::SQLite, SmallYear::database(kYear));
        QVERIFY2(m_db->isOpen(), qPrintable(m_db->errorText()));
        // One data folder and settings for the whole sweep, as one run of the program has.
        m_sandbox.emplace(*m_db);
        m_declaration
            = m_db->connection()
                  .scalar(QStringLiteral("SELECT MIN(_DToKhaiMDID) FROM DTOKHAIMD WHERE _XorN = 'N' "
                                         "AND SOTK IS NOT NULL"))
                  .toInt();
        QVERIFY(m_declaration > 0);
    }
    void cleanupTestCase()
    {
        m_sandbox.reset();
        m_db.reset();
    }
    void init()
    {
        Global::reset();
        GlobalState &g = Global::state();
        g.Key_MADN = g.Key_MADNCurr = SampleYear::enterpriseCode();
        g.MaHQ = SampleYear::officeCode();
        g.LoggedOn = true;
        UseConnections(&m_db->connection(), &m_db->connection());
    }
    void cleanup() { Forms::reset(); }

    void everyWindowLoads_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : WindowCatalog::names()) {
            QTest::newRow(qPrintable(name)) << name;
        }
    }
    void everyWindowLoads()
    {
        QFETCH(QString, name);
        auto dialogs = std::make_unique<ErrorsKept>();
        ErrorsKept *kept = dialogs.get();
        std::unique_ptr<DialogService> previous = Dialogs::install(std::move(dialogs));
        QWidget *window = WindowCatalog::create(name);
        if (const auto opener = declarationOpeners().find(name); opener != declarationOpeners().end()) {
            // A window of one declaration opens as the declaration window opens it.
            opener->second(m_declaration);
        } else if (auto *form = qobject_cast<FormBase *>(window)) {
            form->showForm();
        } else if (window) {
            window->show();
        }
        QCoreApplication::processEvents();
        const QStringList errors = kept->errors;
        Forms::reset();
        Dialogs::install(std::move(previous));
        QVERIFY2(window, qPrintable(name + QStringLiteral(" is named in the catalogue but gives no window")));
        QVERIFY2(errors.isEmpty(),
                 qPrintable(name + QStringLiteral(" reported: ") + errors.join(QStringLiteral(" | "))));
    }

private:
    using Opener = std::function<void(qint32 key)>;
    // The windows of one declaration, opened on a registered import declaration of the year.
    static const std::map<QString, Opener> &declarationOpeners()
    {
        static const std::map<QString, Opener> openers{
            {QStringLiteral("frmKiemHoa"),
             [](qint32 key) { frmKiemHoa::open(QStringLiteral("N"), key, QStringLiteral("TK")); }},
            {QStringLiteral("frmTinhThue"),
             [](qint32 key) { frmTinhThue::open(QStringLiteral("N"), key, QStringLiteral("TK")); }},
            {QStringLiteral("frmXemTon"),
             [](qint32 key) { frmXemTon::open(QStringLiteral("N"), key, QStringLiteral("TK")); }},
            {QStringLiteral("frmQuaTrinhDC"),
             [](qint32 key) { frmQuaTrinhDC::open(key, QStringLiteral("N"), QStringLiteral("TK")); }},
            {QStringLiteral("frmDieuChinhThue"),
             [](qint32 key) {
                 frmDieuChinhThue *editor = Forms::instance<frmDieuChinhThue>();
                 clsDieuChinhThueForm &c = editor->objForm.get();
                 c.TT = QStringLiteral("New");
                 c.Key_XorN = QStringLiteral("N");
                 c.key_ToKhaiID = key;
                 editor->showForm();
             }},
        };
        return openers;
    }

    // Few rows of every kind, with a settlement dossier: every window finds something to load.
    static constexpr SampleSettings kYear{.seed = 7, .scale = 0.02, .settlement = true};

    std::unique_ptr<TestDatabase> m_db;
    std::optional<Sandbox> m_sandbox;
    qint32 m_declaration = 0;
};

PARV_TEST(WindowLoadTest)

#include "tst_allwindows.moc"
