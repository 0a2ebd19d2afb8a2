#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "TestWait.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/ToolkitTexts.h"
#include "platform/settings/Registry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <optional>

using Buttons = QList<QMessageBox::StandardButton>;
Q_DECLARE_METATYPE(Buttons)
Q_DECLARE_METATYPE(Dialogs::FileChoice)

namespace {

const QString notice = QStringLiteral("Th«ng b¸o");
// The standard question about unsaved changes.
const QString question
    = QStringLiteral("D÷ liÖu ®· thay ®æi, b¹n cã muèn ghi l¹i hay kh«ng ?\rChän [Yes] ®Ó ghi.");

// The box's buttons, in the order of their values.
Buttons buttonsOf(const QMessageBox &box)
{
    Buttons buttons;
    for (const auto b : {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Abort,
                         QMessageBox::Retry, QMessageBox::Ignore, QMessageBox::Cancel}) {
        if (box.button(b)) {
            buttons.append(b);
        }
    }
    return buttons;
}

/// Runs action on the next modal widget once the event loop shows it. It looks again at every
/// pass of the loop until one is there: acting on none would leave the box waiting for ever. The
/// look ends with the test that keeps it.
[[nodiscard]] std::unique_ptr<QTimer> whenModal(std::function<void(QWidget *)> action)
{
    auto look = std::make_unique<QTimer>();
    look->setInterval(0);
    QObject::connect(look.get(), &QTimer::timeout, look.get(), [timer = look.get(), action] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            action(modal);
        }
    });
    look->start();
    return look;
}

} // namespace

/// The program's own dialog service, shown offscreen and answered by the test.
class DialogsTest : public QObject
{
    Q_OBJECT

    std::optional<ProgramDialogs> m_programDialogs;

private slots:
    void init() { m_programDialogs.emplace(); }
    void cleanup() { m_programDialogs.reset(); }

    void messageBoxStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::addColumn<QMessageBox::StandardButton>("defaultButton");
        QTest::addColumn<QMessageBox::StandardButton>("escapeButton");
        using B = QMessageBox;
        QTest::newRow("OK only") << 0 << Buttons{B::Ok} << B::NoIcon << B::Ok << B::Ok;
        QTest::newRow("OK/Cancel, information")
            << 1 + 64 << Buttons{B::Ok, B::Cancel} << B::Information << B::Ok << B::Cancel;
        QTest::newRow("Abort/Retry/Ignore, exclamation")
            << 2 + 48 << Buttons{B::Abort, B::Retry, B::Ignore} << B::Warning << B::Abort << B::NoButton;
        QTest::newRow("Yes/No/Cancel, question, second default")
            << 3 + 32 + 256 << Buttons{B::Yes, B::No, B::Cancel} << B::Question << B::No << B::Cancel;
        QTest::newRow("Yes/No/Cancel, third default")
            << 3 + 512 << Buttons{B::Yes, B::No, B::Cancel} << B::NoIcon << B::Cancel << B::Cancel;
        QTest::newRow("Yes/No, critical, second default")
            << 4 + 16 + 256 << Buttons{B::Yes, B::No} << B::Critical << B::No << B::NoButton;
        QTest::newRow("Yes/No, third default falls back to the first")
            << 4 + 512 << Buttons{B::Yes, B::No} << B::NoIcon << B::Yes << B::NoButton;
        QTest::newRow("Retry/Cancel")
            << 5 << Buttons{B::Retry, B::Cancel} << B::NoIcon << B::Retry << B::Cancel;
    }
    void messageBoxStyle()
    {
        QFETCH(int, style);
        QFETCH(Buttons, buttons);
        QFETCH(QMessageBox::Icon, icon);
        QFETCH(QMessageBox::StandardButton, defaultButton);
        QFETCH(QMessageBox::StandardButton, escapeButton);
        const auto box = Dialogs::buildMessageBox(notice, style, notice);
        std::sort(buttons.begin(), buttons.end());
        QCOMPARE(buttonsOf(*box), buttons);
        QCOMPARE(box->icon(), icon);
        QCOMPARE(box->standardButton(box->defaultButton()), defaultButton);
        QCOMPARE(box->escapeButton() ? box->standardButton(box->escapeButton()) : QMessageBox::NoButton,
                 escapeButton);
    }

    void messageBoxTexts()
    {
        const auto box
            = Dialogs::buildMessageBox(question + QStringLiteral(" <b>"), 3 + 32, QStringLiteral("Chó ý"));
        QCOMPARE(
            box->text(),
            QStringLiteral("Dữ liệu đã thay đổi, bạn có muốn ghi lại hay không ?\nChọn [Có] để ghi. <b>"));
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->windowTitle(), QStringLiteral("Chú ý"));
    }

    // A question names its answers by the words on its buttons.
    void questionsNameTheirButtons_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("yes and no") << QStringLiteral("Chän [Yes] §Ó xo¸\rChän [No] Kh«ng xo¸.")
                                    << QStringLiteral("Chọn [Có] Để xoá\nChọn [Không] Không xoá.");
        QTest::newRow("cancel") << QStringLiteral("Chän [Cancel] nÕu muèn quay l¹i.")
                                << QStringLiteral("Chọn [Huỷ bỏ] nếu muốn quay lại.");
        QTest::newRow("other brackets stay")
            << QStringLiteral("C¬ së d÷ liÖu [PARV]") << QStringLiteral("Cơ sở dữ liệu [PARV]");
    }
    void questionsNameTheirButtons()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        const auto box = Dialogs::buildMessageBox(text, MsgStyle::YesNoCancel, notice);
        QCOMPARE(box->text(), shown);
    }

    // The file choosers read Vietnamese: their labels, buttons, tips and list headings.
    void fileChooserWords_data()
    {
        QTest::addColumn<Dialogs::FileChoice>("choice");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("words");
        using C = Dialogs::FileChoice;
        QTest::newRow("look in") << C::Open << QStringLiteral("lookInLabel") << QStringLiteral("Tìm trong:");
        QTest::newRow("file name") << C::Open << QStringLiteral("fileNameLabel")
                                   << QStringLiteral("&Tên tệp:");
        QTest::newRow("file type") << C::Open << QStringLiteral("fileTypeLabel")
                                   << QStringLiteral("Loại tệp:");
        QTest::newRow("folder name") << C::Folder << QStringLiteral("fileNameLabel")
                                     << QStringLiteral("Thư mục:");
        QTest::newRow("open") << C::Open << QStringLiteral("accept") << QStringLiteral("&Mở");
        QTest::newRow("save") << C::Save << QStringLiteral("accept") << QStringLiteral("&Ghi");
        QTest::newRow("choose folder") << C::Folder << QStringLiteral("accept") << QStringLiteral("&Chọn");
        QTest::newRow("cancel") << C::Save << QStringLiteral("reject") << QStringLiteral("Huỷ bỏ");
        QTest::newRow("back tip") << C::Open << QStringLiteral("backButton") << QStringLiteral("Lùi lại");
        QTest::newRow("new folder tip")
            << C::Save << QStringLiteral("newFolderButton") << QStringLiteral("Tạo thư mục mới");
        QTest::newRow("detail view tip")
            << C::Open << QStringLiteral("detailModeButton") << QStringLiteral("Dạng chi tiết");
        QTest::newRow("headings") << C::Open << QStringLiteral("treeView")
                                  << QStringLiteral("Tên|Cỡ|Loại|Ngày sửa");
    }
    void fileChooserWords()
    {
        QFETCH(Dialogs::FileChoice, choice);
        QFETCH(QString, widget);
        QFETCH(QString, words);
        const auto dialog
            = Dialogs::buildFileDialog(choice, QStringLiteral("Chän tÖp"), QDir::tempPath(), QString());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Chọn tệp"));
        QString shown;
        if (widget == QLatin1String("accept") || widget == QLatin1String("reject")) {
            auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
            QVERIFY(box);
            shown = box->button(widget == QLatin1String("accept")
                                    ? (choice == Dialogs::FileChoice::Save ? QDialogButtonBox::Save
                                                                           : QDialogButtonBox::Open)
                                    : QDialogButtonBox::Cancel)
                        ->text();
        } else if (auto *label = dialog->findChild<QLabel *>(widget)) {
            shown = label->text();
        } else if (auto *button = dialog->findChild<QToolButton *>(widget)) {
            shown = button->toolTip();
        } else if (auto *tree = dialog->findChild<QTreeView *>(widget)) {
            QStringList headings;
            for (int c = 0; c < tree->model()->columnCount(); ++c) {
                headings << tree->model()->headerData(c, Qt::Horizontal).toString();
            }
            shown = headings.join(QLatin1Char('|'));
        } else {
            QFAIL(qPrintable(QStringLiteral("no widget ") + widget));
        }
        QCOMPARE(shown, words);
    }

    // Whatever the shown choosers ask the toolkit's translation for, the program's table has.
    void fileChoosersLeaveNoEnglish()
    {
        // Asked before the table (installed last), so it sees every text the dialogs take.
        class Missing : public QTranslator
        {
        public:
            QStringList texts;
            bool isEmpty() const override { return false; }
            QString translate(const char *context, const char *source, const char *, int) const override
            {
                const QLatin1String c(context);
                // Shortcuts ("Alt+Left") and the key names they are made of stay as they are.
                const QString text = QString::fromUtf8(source);
                const bool shortcut
                    = text.startsWith(QLatin1String("Alt+")) || c == QLatin1String("QShortcut");
                if (!shortcut && c != QLatin1String("QGuiApplication")
                    && ToolkitTexts::text(context, source).isEmpty()) {
                    const_cast<Missing *>(this)->texts
                        << c + QStringLiteral(": ") + QString::fromUtf8(source);
                }
                return {};
            }
        };
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
        QFile file(folder.filePath(QStringLiteral("a.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        Missing missing;
        Dialogs::buildFileDialog(Dialogs::FileChoice::Open, {}, folder.path(), {}).reset();
        QCoreApplication::installTranslator(&missing);
        for (const auto choice :
             {Dialogs::FileChoice::Open, Dialogs::FileChoice::Save, Dialogs::FileChoice::Folder}) {
            const auto dialog = Dialogs::buildFileDialog(choice, {}, folder.path(), QStringLiteral("*.txt"));
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            dialog->setViewMode(QFileDialog::Detail);
            auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
            QVERIFY(tree);
            PARV_TRY_VERIFY(tree->model()->rowCount(tree->rootIndex()) > 0);
            dialog->close();
        }
        QCoreApplication::removeTranslator(&missing);
        QVERIFY2(missing.texts.isEmpty(), qPrintable(missing.texts.join(QStringLiteral(" | "))));
    }

    // The chooser's list reads Vietnamese and whole: sizes, kinds of file and days as the program
    // writes them ("486.3 MB", not "486.3 MiB" cut to "486\u2026MiB"), every column as wide as its texts.
    void fileChooserList()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Cu")));
        const QDateTime modified(QDate(2026, 12, 30), QTime(14, 58, 6));
        const auto made = [&](const QString &name, qint64 size) {
            QFile file(folder.filePath(name));
            return file.open(QIODevice::WriteOnly) && file.resize(size)
                   && file.setFileTime(modified, QFileDevice::FileModificationTime);
        };
        QVERIFY(made(QStringLiteral("BaoCaoQuyetToan.xlsx"), 509'900'000));
        QVERIFY(made(QStringLiteral("ghichu.txt"), 700));
        QVERIFY(made(QStringLiteral("TOKHAI.XLS"), 40'000));
        const auto dialog = Dialogs::buildFileDialog(Dialogs::FileChoice::Open, {}, folder.path(), {});
        dialog->setViewMode(QFileDialog::Detail);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(tree);
        PARV_TRY_VERIFY(tree->model()->rowCount(tree->rootIndex()) == 4);
        const auto rowText = [&](int row) {
            QStringList cells;
            for (int c = 0; c < 4; ++c) {
                cells << tree->model()->index(row, c, tree->rootIndex()).data().toString();
            }
            return cells.join(QLatin1Char('|'));
        };
        QStringList rows;
        for (int row = 0; row < 4; ++row) {
            rows << rowText(row);
        }
        rows.sort();
        QCOMPARE(
            rows,
            (QStringList{QStringLiteral("BaoCaoQuyetToan.xlsx|486.3 MB|T\u1ec7p Excel|30/12/2026 14:58"),
                         QStringLiteral("Cu||Th\u01b0 m\u1ee5c|")
                             + QFileInfo(folder.filePath(QStringLiteral("Cu")))
                                   .lastModified()
                                   .toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                         QStringLiteral("TOKHAI.XLS|39.1 KB|T\u1ec7p Excel|30/12/2026 14:58"),
                         QStringLiteral("ghichu.txt|700 byte|T\u1ec7p v\u0103n b\u1ea3n|30/12/2026 14:58")}));
        // Whole, at the size the chooser opens with: the view leaves a margin each side of a text.
        const int margins = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
        const auto cut = [&] {
            QStringList cuts;
            for (int row = 0; row < 4; ++row) {
                for (int c = 1; c < 4; ++c) {
                    const QString text = tree->model()->index(row, c, tree->rootIndex()).data().toString();
                    if (tree->fontMetrics().horizontalAdvance(text) + margins > tree->columnWidth(c)) {
                        cuts << text;
                    }
                }
            }
            return cuts;
        };
        PARV_TRY_VERIFY(cut().isEmpty());
        QVERIFY(tree->header()->sectionSize(0)
                >= tree->fontMetrics().horizontalAdvance(QStringLiteral("BaoCaoQuyetToan.xlsx")));
    }

    // A workbook chooser shows workbooks first, whatever the letter case of their ending.
    void workbookChooserFilter()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        for (const char *name : {"a.xlsx", "B.XLS", "c.txt"}) {
            QFile file(folder.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const auto dialog = Dialogs::buildFileDialog(Dialogs::FileChoice::Open, {}, folder.path(),
                                                     Dialogs::workbookFilter());
        QCOMPARE(dialog->nameFilters(), (QStringList{QStringLiteral("T\u1ec7p Excel (*.xlsx *.xls)"),
                                                     QStringLiteral("M\u1ecdi t\u1ec7p (*)")}));
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("T\u1ec7p Excel (*.xlsx *.xls)"));
        dialog->setViewMode(QFileDialog::Detail);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(tree);
        const auto shown = [&] {
            QStringList names;
            for (int row = 0; row < tree->model()->rowCount(tree->rootIndex()); ++row) {
                if (!tree->isRowHidden(row, tree->rootIndex())) {
                    names << tree->model()->index(row, 0, tree->rootIndex()).data().toString();
                }
            }
            names.sort();
            return names;
        };
        PARV_TRY_COMPARE(shown(), (QStringList{QStringLiteral("B.XLS"), QStringLiteral("a.xlsx")}));
    }

    // A folder typed into the name box and Enter opens it and empties the box; the box's list of
    // completions goes with it instead of staying open over the file type. No wait on the file
    // list's own reading: the list is shown by hand, and a box the chooser might raise is closed.
    void typedFolderClosesTheCompletions()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Template")));
        const auto dialog = Dialogs::buildFileDialog(Dialogs::FileChoice::Open, {}, folder.path(),
                                                     Dialogs::workbookFilter());
        dialog->show();
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name && name->completer() && name->completer()->popup());
        QAbstractItemView *list = name->completer()->popup();
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                box->close();
            }
        });
        guard.start(2000);
        name->setText(QStringLiteral("Template"));
        list->show();
        QVERIFY(list->isVisible());
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(QDir(dialog->directory()), QDir(folder.filePath(QStringLiteral("Template"))));
        QVERIFY(name->text().isEmpty());
        QVERIFY(!list->isVisible());
        QVERIFY(dialog->isVisible());
    }

    // A chooser opened without a folder starts where the user last chose, kept in the settings;
    // never in the program's own folder. A folder the caller names still comes first.
    void fileChooserStartsInLastFolder()
    {
        QTemporaryDir settings;
        QTemporaryDir chosen;
        QVERIFY(settings.isValid() && chosen.isValid());
        Registry::setStorageFolder(settings.path());
        const auto restore = qScopeGuard([] { Registry::setStorageFolder({}); });
        QVERIFY(Dialogs::buildFileDialog(Dialogs::FileChoice::Open, {}, {}, {})->directory()
                != QDir(QDir::currentPath()));

        const QString path = chosen.filePath(QStringLiteral("in.xlsx"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const auto look = whenModal([&](QWidget *modal) {
            if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                dialog->selectFile(path);
                static_cast<QDialog *>(dialog)->accept();
            }
        });
        QCOMPARE(QFileInfo(Dialogs::openFileName(QString())), QFileInfo(path));
        QCOMPARE(Dialogs::buildFileDialog(Dialogs::FileChoice::Open, {}, {}, {})->directory(),
                 QDir(chosen.path()));
        QCOMPARE(Dialogs::buildFileDialog(Dialogs::FileChoice::Save, {}, {}, {})->directory(),
                 QDir(chosen.path()));
        QCOMPARE(Dialogs::buildFileDialog(Dialogs::FileChoice::Open, {}, QDir::tempPath(), {})->directory(),
                 QDir(QDir::tempPath()));
    }

    // The printer chooser reads Vietnamese: its buttons, group and option texts.
    void printChooserWords_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("words");
        QTest::newRow("title") << QStringLiteral("window") << QString() << QStringLiteral("In");
        QTest::newRow("print") << QStringLiteral("button") << QStringLiteral("&Print")
                               << QStringLiteral("&In");
        QTest::newRow("options") << QStringLiteral("button") << QStringLiteral("&Options >>")
                                 << QStringLiteral("&Tuỳ chọn >>");
        QTest::newRow("properties") << QStringLiteral("button") << QStringLiteral("P&roperties")
                                    << QStringLiteral("&Thuộc tính");
        QTest::newRow("cancel") << QStringLiteral("button") << QStringLiteral("Cancel")
                                << QStringLiteral("Huỷ bỏ");
        QTest::newRow("printer") << QStringLiteral("group") << QStringLiteral("Printer")
                                 << QStringLiteral("Máy in");
        QTest::newRow("print range") << QStringLiteral("group") << QStringLiteral("Print range")
                                     << QStringLiteral("Phạm vi in");
        QTest::newRow("copies") << QStringLiteral("label") << QStringLiteral("Copies:")
                                << QStringLiteral("Số bản:");
        QTest::newRow("all pages") << QStringLiteral("radio") << QStringLiteral("Print all")
                                   << QStringLiteral("In tất cả");
    }
    void printChooserWords()
    {
        QFETCH(QString, kind);
        QFETCH(QString, english);
        QFETCH(QString, words);
        QPrinter printer;
        const auto dialog = Dialogs::buildPrintDialog(&printer);
        QString shown;
        const auto find = [&]<class W>(W *, auto text) {
            QStringList all;
            for (W *w : dialog->findChildren<W *>()) {
                all << text(w);
            }
            return all;
        };
        QStringList texts;
        if (kind == QLatin1String("window")) {
            texts << dialog->windowTitle();
        } else if (kind == QLatin1String("button")) {
            texts = find(static_cast<QPushButton *>(nullptr), [](QPushButton *w) { return w->text(); });
        } else if (kind == QLatin1String("group")) {
            texts = find(static_cast<QGroupBox *>(nullptr), [](QGroupBox *w) { return w->title(); });
        } else if (kind == QLatin1String("label")) {
            texts = find(static_cast<QLabel *>(nullptr), [](QLabel *w) { return w->text(); });
        } else {
            texts = find(static_cast<QRadioButton *>(nullptr), [](QRadioButton *w) { return w->text(); });
        }
        QVERIFY2(texts.contains(words), qPrintable(texts.join(QStringLiteral(" | "))));
        if (!english.isEmpty()) {
            QVERIFY2(!texts.contains(english), qPrintable(english));
        }
    }

    // Whatever the printer chooser, its options and the printer's properties ask the toolkit's
    // translation for, the program's table has; paper sizes keep their names.
    void printChooserLeavesNoEnglish()
    {
        class Missing : public QTranslator
        {
        public:
            QStringList texts;
            bool isEmpty() const override { return false; }
            QString translate(const char *context, const char *source, const char *, int) const override
            {
                const QLatin1String c(context);
                if (c != QLatin1String("QGuiApplication") && c != QLatin1String("QPageSize")
                    && ToolkitTexts::text(context, source).isEmpty()) {
                    const_cast<Missing *>(this)->texts
                        << c + QStringLiteral(": ") + QString::fromUtf8(source);
                }
                return {};
            }
        };
        QPrinter printer;
        Dialogs::buildPrintDialog(&printer).reset(); // the table goes in first
        Missing missing;
        QCoreApplication::installTranslator(&missing);
        {
            const auto dialog = Dialogs::buildPrintDialog(&printer);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            const auto button = [&dialog](const QString &text) {
                for (QPushButton *b : dialog->findChildren<QPushButton *>()) {
                    if (b->text() == text) {
                        return b;
                    }
                }
                return static_cast<QPushButton *>(nullptr);
            };
            QPushButton *options = button(QStringLiteral("&Tuỳ chọn >>"));
            QVERIFY(options);
            QTest::mouseClick(options, Qt::LeftButton);
            QVERIFY(button(QStringLiteral("&Tuỳ chọn <<")));
            QPushButton *properties = button(QStringLiteral("&Thuộc tính"));
            QVERIFY(properties);
            bool seen = false;
            QTimer::singleShot(0, [&seen] {
                if (QWidget *w = QApplication::activeModalWidget()) {
                    seen = w->windowTitle() == QStringLiteral("Thuộc tính máy in");
                    w->close();
                }
            });
            properties->click();
            QVERIFY(seen);
            dialog->close();
        }
        QCoreApplication::removeTranslator(&missing);
        QVERIFY2(missing.texts.isEmpty(), qPrintable(missing.texts.join(QStringLiteral(" | "))));
    }

    // A short message under a long title is wide enough for the whole title.
    void shortMessageKeepsItsTitleWhole()
    {
        const QString title = QStringLiteral("Th«ng b¸o vÒ viÖc ghi d÷ liÖu cña tê khai");
        const auto box = Dialogs::buildMessageBox(QStringLiteral("OK"), 64, title);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QFont bold = box->font();
        bold.setBold(true);
        QVERIFY2(box->width() >= QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 100,
                 qPrintable(QString::number(box->width())));
        box->close();
    }

    // The buttons speak the program's language.
    void buttonWords_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("button");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("words");
        QTest::newRow("OK") << QMessageBox::Ok << 1 << QStringLiteral("Đồng ý");
        QTest::newRow("Cancel") << QMessageBox::Cancel << 1 << QStringLiteral("Huỷ bỏ");
        QTest::newRow("Abort") << QMessageBox::Abort << 2 << QStringLiteral("Dừng");
        QTest::newRow("Retry") << QMessageBox::Retry << 2 << QStringLiteral("Thử lại");
        QTest::newRow("Ignore") << QMessageBox::Ignore << 2 << QStringLiteral("Bỏ qua");
        QTest::newRow("Yes") << QMessageBox::Yes << 3 << QStringLiteral("Có");
        QTest::newRow("No") << QMessageBox::No << 3 << QStringLiteral("Không");
    }
    void buttonWords()
    {
        QFETCH(QMessageBox::StandardButton, button);
        QFETCH(int, style);
        QFETCH(QString, words);
        const auto box = Dialogs::buildMessageBox(notice, style, notice);
        QCOMPARE(box->button(button)->text(), words);
    }

    void answers_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QMessageBox::StandardButton>("click");
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << 1 << QMessageBox::Ok << 1;
        QTest::newRow("Cancel") << 1 << QMessageBox::Cancel << 2;
        QTest::newRow("Abort") << 2 << QMessageBox::Abort << 3;
        QTest::newRow("Retry") << 2 << QMessageBox::Retry << 4;
        QTest::newRow("Ignore") << 2 << QMessageBox::Ignore << 5;
        QTest::newRow("Yes") << 3 << QMessageBox::Yes << 6;
        QTest::newRow("No") << 3 << QMessageBox::No << 7;
    }
    void answers()
    {
        QFETCH(int, style);
        QFETCH(QMessageBox::StandardButton, click);
        QFETCH(int, answer);
        const auto box = Dialogs::buildMessageBox(notice, style, notice);
        box->button(click)->click();
        QCOMPARE(Dialogs::messageBoxAnswer(*box), answer);
    }

    // Through the default service: the box is shown modally and answered by the keyboard.
    void keysOnTheShownBox_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        QTest::newRow("Enter, second default") << 3 + 256 << int(Qt::Key_Return) << MsgResult::No;
        QTest::newRow("Enter, first default") << 4 << int(Qt::Key_Return) << MsgResult::Yes;
        QTest::newRow("Escape, Yes/No/Cancel") << 3 << int(Qt::Key_Escape) << MsgResult::Cancel;
        QTest::newRow("Escape, OK/Cancel") << 1 << int(Qt::Key_Escape) << MsgResult::Cancel;
        QTest::newRow("Escape, Retry/Cancel") << 5 << int(Qt::Key_Escape) << MsgResult::Cancel;
        QTest::newRow("Escape, OK only") << 0 << int(Qt::Key_Escape) << MsgResult::Ok;
    }
    void keysOnTheShownBox()
    {
        QFETCH(int, style);
        QFETCH(int, key);
        QFETCH(int, answer);
        QString shownText;
        const auto look = whenModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box) {
                return;
            }
            shownText = box->text();
            QTest::keyClick(box, Qt::Key(key));
        });
        QCOMPARE(Dialogs::messageBox(notice, style, notice), answer);
        QCOMPARE(shownText, QStringLiteral("Thông báo"));
    }

    void inputBox_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("accepted") << true << QStringLiteral("Đà Nẵng") << QStringLiteral("§µ N½ng");
        QTest::newRow("accepted, decomposed")
            << true << QStringLiteral("Đà Nẵng").normalized(QString::NormalizationForm_D)
            << QStringLiteral("§µ N½ng");
        QTest::newRow("cancelled") << false << QStringLiteral("Đà Nẵng") << QString();
    }
    void inputBox()
    {
        QFETCH(bool, accept);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        QString prompt;
        QString shownDefault;
        const auto look = whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            if (!dialog) {
                return;
            }
            prompt = dialog->labelText();
            shownDefault = dialog->textValue();
            dialog->setTextValue(typed);
            accept ? dialog->accept() : dialog->reject();
        });
        QCOMPARE(Dialogs::inputBox(QStringLiteral("NhËp tªn:"), notice, QStringLiteral("Hµ Néi")), result);
        QCOMPARE(prompt, QStringLiteral("Nhập tên:"));
        QCOMPARE(shownDefault, QStringLiteral("Hà Nội"));
    }

    void showModalDialog()
    {
        QDialog dialog;
        const auto look = whenModal([](QWidget *modal) {
            if (auto *d = qobject_cast<QDialog *>(modal)) {
                d->done(5);
            }
        });
        QCOMPARE(Dialogs::showModal(&dialog), 5);
        QVERIFY(!dialog.isVisible());
    }

    // Any other window blocks the caller until it hides, and is modal meanwhile.
    void showModalWindow_data()
    {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("closed") << false;
        QTest::newRow("destroyed") << true;
    }
    void showModalWindow()
    {
        QFETCH(bool, destroy);
        QPointer<QWidget> window = new QLabel(QStringLiteral("x"));
        bool wasModal = false;
        bool wasVisible = false;
        QTimer::singleShot(0, qApp, [&] {
            wasVisible = window->isVisible();
            wasModal = window->isModal();
            destroy ? window->deleteLater() : void(window->close());
        });
        QCOMPARE(Dialogs::showModal(window), 0);
        QVERIFY(wasVisible);
        QVERIFY(wasModal);
        QCOMPARE(window.isNull(), destroy);
        if (window) {
            QVERIFY(!window->isVisible());
            QCOMPARE(window->windowModality(), Qt::NonModal);
            delete window;
        }
    }

    void installReturnsThePreviousService()
    {
        DialogService *original = &Dialogs::service();
        {
            ScriptedDialogs script;
            QVERIFY(&Dialogs::service() != original);
        }
        QCOMPARE(&Dialogs::service(), original);
    }
};

class ScriptedDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void answersInOrder()
    {
        ScriptedDialogs script;
        QWidget *handled = nullptr;
        bool shownWhenHandled = false;
        script.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::Cancel)
            .expectInput(QStringLiteral("§µ N½ng"), QStringLiteral("NhËp"))
            .expectOpenFile(QStringLiteral("/tmp/in.xlsx"))
            .expectSaveFile(QStringLiteral("/tmp/out.xlsx"))
            .expectFolder(QStringLiteral("/tmp"))
            .expectModal(
                [&](QWidget *w) {
                    handled = w;
                    shownWhenHandled = w->isVisible();
                    return 3;
                },
                QStringLiteral("frmUserDetail"))
            .expectMessage({}, MsgResult::Ok);

        QCOMPARE(Dialogs::messageBox(question, 3 + 32, notice), MsgResult::Cancel);
        QCOMPARE(Dialogs::inputBox(QStringLiteral("NhËp tªn"), notice), QStringLiteral("§µ N½ng"));
        QCOMPARE(Dialogs::openFileName(QStringLiteral("Chän tÖp"), {}, QStringLiteral("Excel (*.xlsx)")),
                 QStringLiteral("/tmp/in.xlsx"));
        QCOMPARE(Dialogs::saveFileName(QStringLiteral("Ghi tÖp")), QStringLiteral("/tmp/out.xlsx"));
        QCOMPARE(Dialogs::folderName(QStringLiteral("Th m?c")), QStringLiteral("/tmp"));
        QWidget window;
        window.setObjectName(QStringLiteral("frmUserDetail"));
        QCOMPARE(Dialogs::showModal(&window), 3);
        QCOMPARE(handled, &window);
        QVERIFY(shownWhenHandled);
        QVERIFY(!window.isVisible()); // closed when showModal returns
        QCOMPARE(Dialogs::messageBox(QStringLiteral("§· ghi xong")), MsgResult::Ok);

        QCOMPARE(script.pending(), 0);
        QCOMPARE(script.messages(), (QStringList{question, QStringLiteral("§· ghi xong")}));
        const auto &shown = script.shown();
        QCOMPARE(shown.size(), 7);
        QCOMPARE(shown.at(0).style, 3 + 32);
        QCOMPARE(shown.at(0).title, notice);
        QCOMPARE(shown.at(0).answer, QStringLiteral("2"));
        QCOMPARE(shown.at(2).filter, QStringLiteral("Excel (*.xlsx)"));
        QCOMPARE(shown.at(5).kind, ScriptedDialogs::Kind::Modal);
        QCOMPARE(shown.at(5).text, QStringLiteral("frmUserDetail"));
    }

    // A modal window may open further dialogs, answered from the same script.
    void nestedDialogs()
    {
        ScriptedDialogs script;
        script
            .expectModal(
                [](QWidget *) { return Dialogs::messageBox(QStringLiteral("Xo¸ ?"), MsgStyle::YesNo); },
                QStringLiteral("QWidget"))
            .expectMessage(QStringLiteral("Xo¸"), MsgResult::Yes);
        QWidget window;
        QCOMPARE(Dialogs::showModal(&window), MsgResult::Yes);
    }

    void scriptsNest()
    {
        ScriptedDialogs outer;
        outer.expectMessage(QStringLiteral("outer"), MsgResult::Ok);
        {
            ScriptedDialogs inner;
            inner.expectMessage(QStringLiteral("inner"), MsgResult::Ok);
            Dialogs::messageBox(QStringLiteral("inner"));
        }
        Dialogs::messageBox(QStringLiteral("outer"));
        QCOMPARE(outer.messages(), QStringList{QStringLiteral("outer")});
    }

    // Each probe runs in a child process, where it must fail (or, for the control, pass).
    void failsTheTest_data()
    {
        QTest::addColumn<QString>("probe");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("says");
        QTest::newRow("script followed") << QStringLiteral("followed") << false << QString();
        QTest::newRow("unexpected dialog")
            << QStringLiteral("unexpected") << true << QStringLiteral("expects no more dialogs");
        QTest::newRow("other dialog than expected")
            << QStringLiteral("otherKind") << true << QStringLiteral("expects the input box");
        QTest::newRow("other text than expected")
            << QStringLiteral("otherText") << true << QStringLiteral("expects the message box");
        QTest::newRow("answer not offered")
            << QStringLiteral("notOffered") << true << QStringLiteral("does not offer");
        QTest::newRow("left unanswered")
            << QStringLiteral("unanswered") << true << QStringLiteral("never shown");
        QTest::newRow("modal window will not close")
            << QStringLiteral("staysOpen") << true << QStringLiteral("refused to close");
        // Without a script no real dialog waits for a user: it fails the test at once, by name.
        QTest::newRow("message box with no script")
            << QStringLiteral("unscriptedMessage") << true
            << QStringLiteral("Unexpected message box \"Ghi l\u1ea1i?\" titled \"Th\u00f4ng b\u00e1o\"");
        QTest::newRow("modal window with no script")
            << QStringLiteral("unscriptedModal") << true
            << QStringLiteral("Unexpected modal window \"frmProbe\" titled \"Ch\u1ecdn\"");
    }
    void failsTheTest()
    {
        QFETCH(QString, probe);
        QFETCH(bool, fails);
        QFETCH(QString, says);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PARV_SCRIPTED_DIALOGS_PROBE"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("ScriptedDialogsProbe"), probe});
        QVERIFY(child.waitForFinished(60000));
        const QString output = QString::fromUtf8(child.readAll());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2((child.exitCode() != 0) == fails, qPrintable(output));
        QVERIFY2(output.contains(says), qPrintable(output));
    }
};

/// Test functions that misuse the double on purpose; they run only as the child process of
/// ScriptedDialogsTest::failsTheTest (and skip otherwise).
class ScriptedDialogsProbe : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        if (qEnvironmentVariableIsEmpty("PARV_SCRIPTED_DIALOGS_PROBE")) {
            QSKIP("runs only as a probe of ScriptedDialogsTest");
        }
    }
    void followed()
    {
        ScriptedDialogs script;
        script.expectMessage(QStringLiteral("a"), MsgResult::Ok);
        Dialogs::messageBox(QStringLiteral("a"));
    }
    void unexpected()
    {
        ScriptedDialogs script;
        // Unanswered, a box gives the answer that goes on least.
        QCOMPARE(Dialogs::messageBox(QStringLiteral("?"), MsgStyle::YesNo), MsgResult::No);
    }
    void otherKind()
    {
        ScriptedDialogs script;
        script.expectInput(QStringLiteral("x"));
        Dialogs::messageBox(QStringLiteral("a"));
    }
    void otherText()
    {
        ScriptedDialogs script;
        script.expectMessage(QStringLiteral("Xo¸"), MsgResult::Yes);
        Dialogs::messageBox(QStringLiteral("Ghi"), MsgStyle::YesNo);
    }
    void notOffered()
    {
        ScriptedDialogs script;
        script.expectMessage({}, MsgResult::Yes);
        Dialogs::messageBox(QStringLiteral("a"), MsgStyle::OkCancel);
    }
    void unanswered()
    {
        ScriptedDialogs script;
        script.expectMessage(QStringLiteral("a"), MsgResult::Ok);
    }
    void staysOpen()
    {
        class Stubborn : public QWidget
        {
        protected:
            void closeEvent(QCloseEvent *event) override { event->ignore(); }
        };
        ScriptedDialogs script;
        script.expectModal([](QWidget *) { return 0; });
        Stubborn window;
        Dialogs::showModal(&window);
    }
    void unscriptedMessage()
    {
        QCOMPARE(Dialogs::messageBox(QStringLiteral("Ghi l\u00b9i?"), MsgStyle::YesNo, notice),
                 MsgResult::No);
    }
    void unscriptedModal()
    {
        QDialog window;
        window.setObjectName(QStringLiteral("frmProbe"));
        window.setWindowTitle(QStringLiteral("Ch\u1ecdn"));
        QCOMPARE(Dialogs::showModal(&window), 0);
        QVERIFY(!window.isVisible());
    }
};

PARV_TEST(DialogsTest)
PARV_TEST(ScriptedDialogsTest)
PARV_TEST(ScriptedDialogsProbe)
#include "tst_dialogs.moc"
