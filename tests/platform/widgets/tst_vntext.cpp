#include "TestRegistry.h"
#include "platform/widgets/VnText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace {

const QString noticeTcvn = QStringLiteral("Th«ng b¸o");
const QString noticeUnicode = QStringLiteral("Thông báo");

QString shownText(const QWidget *w)
{
    if (auto *x = qobject_cast<const QLabel *>(w)) {
        return x->text();
    }
    if (auto *x = qobject_cast<const QAbstractButton *>(w)) {
        return x->text();
    }
    if (auto *x = qobject_cast<const QLineEdit *>(w)) {
        return x->text();
    }
    if (auto *x = qobject_cast<const QTextEdit *>(w)) {
        return x->toPlainText();
    }
    if (auto *x = qobject_cast<const QPlainTextEdit *>(w)) {
        return x->toPlainText();
    }
    if (auto *x = qobject_cast<const QGroupBox *>(w)) {
        return x->title();
    }
    if (auto *x = qobject_cast<const QComboBox *>(w)) {
        return x->currentText();
    }
    return {};
}

std::unique_ptr<QWidget> makeWidget(const QString &kind)
{
    if (kind == QLatin1String("label")) {
        return std::make_unique<QLabel>();
    }
    if (kind == QLatin1String("push button")) {
        return std::make_unique<QPushButton>();
    }
    if (kind == QLatin1String("check box")) {
        return std::make_unique<QCheckBox>();
    }
    if (kind == QLatin1String("line edit")) {
        return std::make_unique<QLineEdit>();
    }
    if (kind == QLatin1String("text edit")) {
        return std::make_unique<QTextEdit>();
    }
    if (kind == QLatin1String("plain text edit")) {
        return std::make_unique<QPlainTextEdit>();
    }
    if (kind == QLatin1String("group box")) {
        return std::make_unique<QGroupBox>();
    }
    auto combo = std::make_unique<QComboBox>();
    combo->setEditable(kind == QLatin1String("editable combo"));
    VnText::addItems(combo.get(), {QStringLiteral("Chó ý"), noticeTcvn});
    return combo;
}

/// A small window of every kind of text, each set through the helpers.
struct Window
{
    QMainWindow main;
    QLabel *label = nullptr;
    QPushButton *button = nullptr;
    QComboBox *combo = nullptr;
    QStandardItemModel *model = nullptr;
    QTableView *table = nullptr;
    QMenu *menu = nullptr;
    QMenu *submenu = nullptr;
    QAction *action = nullptr;
    QTabWidget *tabs = nullptr;
    QLabel *secondPageLabel = nullptr;

    Window()
    {
        auto *central = new QWidget(&main);
        auto *layout = new QVBoxLayout(central);
        main.setCentralWidget(central);
        VnText::setWindowTitle(&main, QStringLiteral("Danh môc"));
        label = new QLabel(central);
        VnText::setText(label, QStringLiteral("M· DN"));
        button = new QPushButton(central);
        VnText::setText(button, QStringLiteral("Ghi"));
        VnText::setToolTip(button, QStringLiteral("Ghi l¹i"));
        combo = new QComboBox(central);
        VnText::addItem(combo, QStringLiteral("Chó ý"));
        model = new QStandardItemModel(2, 2, central);
        VnText::setHorizontalHeaderLabels(model, {QStringLiteral("M· DN"), QStringLiteral("Tªn DN")});
        model->setData(model->index(0, 1), VnText::toScreen(QStringLiteral("C«ng ty")));
        model->setData(model->index(1, 0), 42);
        table = new QTableView(central);
        table->setModel(model);
        tabs = new QTabWidget(central);
        VnText::addTab(tabs, new QWidget, QStringLiteral("Chung"));
        auto *second = new QWidget;
        secondPageLabel = new QLabel(second);
        VnText::addTab(tabs, second, QStringLiteral("Chi tiÕt"));
        for (QWidget *w : std::initializer_list<QWidget *>{label, button, combo, table, tabs}) {
            layout->addWidget(w);
        }
        menu = VnText::addMenu(main.menuBar(), QStringLiteral("HÖ thèng"));
        action = VnText::addAction(menu, QStringLiteral("§¨ng nhËp"));
        submenu = VnText::addMenu(menu, QStringLiteral("Danh môc"));
        VnText::addAction(submenu, QStringLiteral("§¬n vÞ"));
        main.statusBar()->showMessage(VnText::toScreen(QStringLiteral("S½n sµng")));
    }
};

using Planter = std::function<void(Window &)>;

} // namespace

Q_DECLARE_METATYPE(Planter)

class VnTextTest : public QObject
{
    Q_OBJECT

private slots:
    void widgetText_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"label", "push button", "check box", "line edit", "text edit",
                                 "plain text edit", "group box", "editable combo", "list combo"}) {
            QTest::newRow(kind) << QString::fromLatin1(kind);
        }
    }
    void widgetText()
    {
        QFETCH(QString, kind);
        const auto widget = makeWidget(kind);
        VnText::setText(widget.get(), noticeTcvn);
        QCOMPARE(shownText(widget.get()), noticeUnicode);
        QCOMPARE(VnText::text(widget.get()), noticeTcvn);
    }

    // What the user types is Unicode, possibly decomposed; it comes back as TCVN3.
    void typedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("tcvn3");
        QTest::newRow("composed") << noticeUnicode << noticeTcvn;
        QTest::newRow("decomposed") << noticeUnicode.normalized(QString::NormalizationForm_D) << noticeTcvn;
        QTest::newRow("capitals with tones") << QStringLiteral("VIỆT NAM") << QStringLiteral("VIÖT NAM");
    }
    void typedText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, tcvn3);
        QLineEdit edit;
        // Vietnamese arrives from the input method as committed text.
        QInputMethodEvent commit;
        commit.setCommitString(typed);
        QCoreApplication::sendEvent(&edit, &commit);
        QCOMPARE(edit.text(), typed);
        QCOMPARE(VnText::text(&edit), tcvn3);
        QCOMPARE(VnText::fromScreen(typed), tcvn3);
        QCOMPARE(VnText::unheld(typed), QString());
    }

    // Text edits break lines at CR too: a stored CR LF must not show as an empty line.
    void multiLineText()
    {
        QPlainTextEdit edit;
        VnText::setText(&edit, QStringLiteral("Dßng 1\r\nDßng 2"));
        QCOMPARE(edit.document()->blockCount(), 2);
        QCOMPARE(VnText::text(&edit), QStringLiteral("Dßng 1\nDßng 2"));
    }

    void itemTexts()
    {
        Window w;
        QCOMPARE(w.main.windowTitle(), QStringLiteral("Danh mục"));
        QCOMPARE(VnText::windowTitle(&w.main), QStringLiteral("Danh môc"));
        QCOMPARE(VnText::toolTip(w.button), QStringLiteral("Ghi l¹i"));

        QCOMPARE(w.combo->itemText(0), QStringLiteral("Chú ý"));
        QCOMPARE(VnText::itemText(w.combo, 0), QStringLiteral("Chó ý"));
        QCOMPARE(VnText::findText(w.combo, QStringLiteral("Chó ý")), 0);
        VnText::setItemText(w.combo, 0, noticeTcvn);
        QCOMPARE(VnText::currentText(w.combo), noticeTcvn);

        QCOMPARE(w.tabs->tabText(1), QStringLiteral("Chi tiết"));
        QCOMPARE(VnText::tabText(w.tabs, 1), QStringLiteral("Chi tiÕt"));

        QCOMPARE(w.menu->title(), QStringLiteral("Hệ thống"));
        QCOMPARE(VnText::title(w.menu), QStringLiteral("HÖ thèng"));
        QCOMPARE(w.action->text(), QStringLiteral("Đăng nhập"));
        QCOMPARE(VnText::text(w.action), QStringLiteral("§¨ng nhËp"));

        QCOMPARE(w.model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Tên DN"));
        QCOMPARE(VnText::headerText(w.model, Qt::Horizontal, 1), QStringLiteral("Tªn DN"));
        QTableWidget tableWidget(1, 2);
        VnText::setHorizontalHeaderLabels(&tableWidget, {QStringLiteral("M· DN"), QStringLiteral("Tªn DN")});
        QCOMPARE(tableWidget.horizontalHeaderItem(0)->text(), QStringLiteral("Mã DN"));
    }

    void leftovers_data()
    {
        QTest::addColumn<Planter>("plant");
        QTest::addColumn<QStringList>("expected");
        const QString raw = QStringLiteral("Ch­a chän");
        const QStringList found{raw};
        QTest::newRow("none") << Planter([](Window &) {}) << QStringList();
        QTest::newRow("window title") << Planter([raw](Window &w) { w.main.setWindowTitle(raw); }) << found;
        QTest::newRow("label") << Planter([raw](Window &w) { w.label->setText(raw); }) << found;
        QTest::newRow("button") << Planter([raw](Window &w) { w.button->setText(raw); }) << found;
        QTest::newRow("tool tip") << Planter([raw](Window &w) { w.label->setToolTip(raw); }) << found;
        QTest::newRow("combo item") << Planter([raw](Window &w) { w.combo->addItem(raw); }) << found;
        QTest::newRow("table cell") << Planter([raw](Window &w) {
            w.model->setData(w.model->index(1, 1), raw);
        }) << found;
        QTest::newRow("table header")
            << Planter([raw](Window &w) { w.model->setHeaderData(0, Qt::Horizontal, raw); }) << found;
        QTest::newRow("menu action") << Planter([raw](Window &w) { w.action->setText(raw); }) << found;
        QTest::newRow("submenu item") << Planter([raw](Window &w) { w.submenu->addAction(raw); }) << found;
        QTest::newRow("tab text") << Planter([raw](Window &w) { w.tabs->setTabText(0, raw); }) << found;
        QTest::newRow("label on a tab not shown")
            << Planter([raw](Window &w) { w.secondPageLabel->setText(raw); }) << found;
        QTest::newRow("status-bar message")
            << Planter([raw](Window &w) { w.main.statusBar()->showMessage(raw); }) << found;
        QTest::newRow("label the program hid") << Planter([raw](Window &w) {
            w.label->setText(raw);
            w.label->hide();
        }) << QStringList();
        QTest::newRow("hidden table column") << Planter([raw](Window &w) {
            w.model->setData(w.model->index(0, 0), raw);
            w.model->setHeaderData(0, Qt::Horizontal, raw);
            w.table->setColumnHidden(0, true);
        }) << QStringList();
    }
    void leftovers()
    {
        QFETCH(Planter, plant);
        QFETCH(QStringList, expected);
        Window w;
        plant(w);
        QCOMPARE(VnText::tcvn3Leftovers(&w.main), expected);
        w.main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.main));
        QCOMPARE(VnText::tcvn3Leftovers(&w.main), expected);
    }
};

PARV_TEST(VnTextTest)
#include "tst_vntext.moc"
