#include "frmT_SQL.h"

#include "common/ErrorReport.h"
#include "common/Function.h"
#include "common/GridExport.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "platform/core/Error.h"
#include "platform/data/Command.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString rowCountText = QStringLiteral("Sè dßng: ");

// Only blanks make a statement empty: a text of line breaks or tabs is run as it is.
bool onlyBlanks(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == QLatin1Char(' '); });
}

} // namespace

frmT_SQL::frmT_SQL(QWidget *parent)
    : FormBase(parent)
    , m_txtSQL(new QPlainTextEdit(this))
    , m_cmdExecute(Controls::button(this, QStringLiteral("cmdExecute"), QStringLiteral("&Thùc hiÖn (F5)")))
    , m_cmdReset(Controls::button(this, QStringLiteral("cmdReset"), QStringLiteral("&Xo¸")))
    , m_cmdDong(Controls::button(this, QStringLiteral("cmdDong"), QStringLiteral("§ã&ng")))
    , m_grdData(new DataGrid(this))
    , m_cmdExportExcel(GridExport::exportButton(this, QStringLiteral("cmdExportExcel"), m_grdData))
    , m_lblSoDong(Controls::label(this, QStringLiteral("Sè dßng:"), QStringLiteral("lblSoDong")))
    , m_lblResult(Controls::label(this, QStringLiteral("KÕt qu¶:"), QStringLiteral("lblResult")))
    , m_txtAnswer(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("frmT_SQL"));
    VnText::setWindowTitle(this, QStringLiteral("Thùc hiÖn c©u lÖnh SQL"));
    setMdiChild(true);
    setKeyPreview(true);
    m_txtSQL->setObjectName(QStringLiteral("txtSQL"));
    m_txtSQL->setPlainText(QStringLiteral("SELECT * FROM "));
    m_grdData->setObjectName(QStringLiteral("grdData"));
    m_txtAnswer->setObjectName(QStringLiteral("txtAnswer"));
    m_txtAnswer->setReadOnly(true);
    m_txtAnswer->setMaximumHeight(110);
    // PostgreSQL points at the place of the fault with a caret under the statement's line.
    m_txtAnswer->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_txtAnswer->hide();
    // Nothing the console shows is written back: only the statement changes data.
    m_grdData->setAllowUpdate(false);
    m_grdData->setAllowAddNew(false);
    m_grdData->setAllowDelete(false);
    m_grdData->setFetchCallback([this](int bookmark, int column) { return fetch(bookmark, column); });
    m_grdData->setRowStyleCallback(
        [](int bookmark, int, RowStyle &style) { SetGridRowColor(bookmark, style); });
    m_grdData->setColumns({GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true},
                           GridColumn{.width = 100, .readOnly = true}});

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdExecute);
    buttons->addWidget(m_cmdReset);
    buttons->addStretch();
    buttons->addWidget(m_cmdDong);
    auto *status = new QHBoxLayout;
    status->addWidget(m_cmdExportExcel);
    status->addWidget(m_lblSoDong);
    status->addStretch();
    status->addWidget(m_lblResult);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_txtSQL);
    layout->addLayout(buttons);
    layout->addWidget(m_grdData, 1);
    layout->addWidget(m_txtAnswer);
    layout->addLayout(status);
    resize(720, 520);

    connect(m_cmdExecute, &QPushButton::clicked, this, [this] { Execute(); });
    connect(m_cmdReset, &QPushButton::clicked, this, [this] {
        m_txtSQL->clear();
        m_txtSQL->setFocus();
    });
    connect(m_cmdDong, &QPushButton::clicked, this, [this] { close(); });
}

frmT_SQL::~frmT_SQL() = default;

void frmT_SQL::loadForm()
{
    FormIcons::setProgramIcon(this);
}

void frmT_SQL::unloadForm()
{
    m_grdData->setRecordset(nullptr);
    m_result.reset();
}

void frmT_SQL::keyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5) {
        event->accept();
        Execute();
    }
}

void frmT_SQL::Execute()
{
    const QString text = VnText::fromScreen(m_txtSQL->toPlainText());
    bool ok = true;
    if (!onlyBlanks(text)) {
        QString selected = m_txtSQL->textCursor().selectedText();
        // The editor hands a selection over with paragraph separators for its line breaks.
        selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        ok = run(selected.isEmpty() ? text : VnText::fromScreen(selected));
        if (ok) {
            m_txtSQL->setFocus();
        }
    }
    VnText::setText(m_lblResult, ok ? QStringLiteral("K\u00d5t qu\u00b6: th\u00b5nh c\u00abng!")
                                    : QStringLiteral("K\u00d5t qu\u00b6: c\u00e3 l\u00e7i!"));
}

bool frmT_SQL::run(const QString &statement)
{
    Connection &connection = gConn();
    Global::state().gsLastSQL = statement;
    connection.setLastSql(statement);
    if (statement.trimmed().isEmpty()) {
        showRows(nullptr);
        showAnswer(VnText::toScreen(QStringLiteral(
            "C\u00a9u l\u00d6nh ch\u00d8 c\u00e3 d\u00cau xu\u00e8ng d\u00dfng ho\u00c6c d\u00cau tab, "
            "kh\u00abng c\u00e3 g\u00d7 \u00ae\u00d3 th\u00f9c hi\u00d6n.")));
        return false;
    }
    try {
        // A statement without placeholders runs as typed; one that gives rows comes back as
        // rows, any other with the number of rows it changed.
        Command command(connection, statement, false);
        int changed = -1;
        RecordsetPtr rows = command.execute(&changed);
        showRows(rows);
        showAnswer({});
        VnText::setText(m_lblSoDong,
                        rowCountText + QString::number(rows ? rows->recordCount() : qMax(changed, 0)));
        return true;
    } catch (const Error &error) {
        // A statement the database refuses is the console's result, not a fault of the program:
        // its answer is shown here, and nothing goes to the maker.
        showRows(nullptr);
        // The database's own words (no TCVN3 text), without the program's wording around them.
        QStringList answer;
        for (const ProviderError &provider : error.providerErrors()) {
            answer << provider.description.trimmed();
        }
        if (answer.isEmpty()) {
            answer << error.description().trimmed();
        }
        showAnswer(VnText::toScreen(QStringLiteral(
                       "C\u00ac s\u00eb d\u00f7 li\u00d6u kh\u00abng th\u00f9c hi\u00d6n \u00ae\u00ad\u00eec "
                       "c\u00a9u l\u00d6nh. C\u00ac s\u00eb d\u00f7 li\u00d6u tr\u00b6 l\u00eai:"))
                   + QLatin1Char('\n') + answer.join(QLatin1Char('\n')));
    } catch (...) {
        showRows(nullptr);
        ReportCurrentError(QStringLiteral("Class:frmT_SQL\\Sub:cmdExecute_Click\\"));
    }
    return false;
}

void frmT_SQL::showAnswer(const QString &screenText)
{
    m_txtAnswer->setPlainText(screenText);
    m_txtAnswer->setVisible(!screenText.isEmpty());
}

void frmT_SQL::showRows(RecordsetPtr rows)
{
    m_grdData->setRecordset(nullptr);
    m_result = std::move(rows);
    QList<GridColumn> columns = {GridColumn{.caption = QStringLiteral("STT"), .width = 40, .readOnly = true}};
    if (m_result) {
        for (int i = 0; i < m_result->fieldCount(); ++i) {
            const QString name = m_result->fieldName(i);
            columns.append(GridColumn{.caption = name, .dataField = name, .readOnly = true});
        }
    }
    m_grdData->setColumns(columns);
    m_grdData->setRecordset(m_result);
}

QVariant frmT_SQL::fetch(int bookmark, int column) const
{
    if (column != 0 || !m_result || !m_result->isOpen() || bookmark <= 0) {
        return {};
    }
    const int position = m_result->positionOf(bookmark);
    return position > 0 ? QVariant(position) : QVariant();
}
