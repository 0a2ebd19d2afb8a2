#include "GoodsFindBox.h"

#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QHash<QString, GoodsFindBox::FindMember> &members(GoodsFindBox::Kind kind)
{
    static QHash<QString, GoodsFindBox::FindMember> rawMaterials;
    static QHash<QString, GoodsFindBox::FindMember> products;
    return kind == GoodsFindBox::Kind::RawMaterials ? rawMaterials : products;
}

} // namespace

GoodsFindBox::GoodsFindBox(Kind kind, QWidget *parent)
    : FormBase(parent)
    , m_kind(kind)
{
    const bool raw = kind == Kind::RawMaterials;
    setKeyPreview(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    VnText::setWindowTitle(this, raw ? QStringLiteral("T×m NPL") : QStringLiteral("T×m SP"));
    auto *nameLabel = Controls::label(this, raw ? QStringLiteral("Tªn NPL") : QStringLiteral("Tªn SP"),
                                      QStringLiteral("Label1"));
    m_name = Controls::lineEdit(this, raw ? QStringLiteral("txtTenNPL") : QStringLiteral("txtTenSP"));
    auto *codeLabel = Controls::label(this, raw ? QStringLiteral("M· NPL") : QStringLiteral("M· SP"),
                                      QStringLiteral("Label2"));
    m_code = Controls::lineEdit(this, raw ? QStringLiteral("txtMaNPL") : QStringLiteral("txtMaSP"));
    m_find = Controls::button(this, QStringLiteral("cmdFind"), QStringLiteral("&T×m"));
    m_close = Controls::button(this, QStringLiteral("cmdClose"), QStringLiteral("§ã&ng"));
    m_find->setDefault(true);

    auto *layout = new QGridLayout(this);
    layout->addWidget(nameLabel, 0, 0);
    layout->addWidget(m_name, 0, 1);
    layout->addWidget(codeLabel, 1, 0);
    layout->addWidget(m_code, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_find);
    buttons->addWidget(m_close);
    layout->addLayout(buttons, 2, 0, 1, 2);
    setTabOrder(m_name, m_code);
    setTabOrder(m_code, m_find);
    setTabOrder(m_find, m_close);
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));

    connect(m_find, &QPushButton::clicked, this, [this] { findClicked(); });
    connect(m_close, &QPushButton::clicked, this, [this] { close(); });
}

GoodsFindBox::~GoodsFindBox() = default;

void GoodsFindBox::registerRequest(Kind kind, const QString &key, FindMember member)
{
    members(kind).insert(key, std::move(member));
}

bool GoodsFindBox::hasRequest(Kind kind, const QString &key)
{
    return members(kind).contains(key);
}

void GoodsFindBox::findClicked()
{
    const auto found = members(m_kind).constFind(Key_RequestType);
    if (found == members(m_kind).constEnd() || !*found) {
        return;
    }
    // Copied first: the member may close this box.
    const FindMember member = *found;
    member(VnText::text(m_code), VnText::text(m_name));
}

void GoodsFindBox::loadForm()
{
    FormIcons::setProgramIcon(this);
    m_code->clear();
    m_name->clear();
    m_name->setFocus();
}

void GoodsFindBox::keyDown(QKeyEvent *event)
{
    // Enter finds (Find is the default button); Escape is not bound to Close.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !m_close->hasFocus()) {
        event->accept();
        findClicked();
    } else if (event->key() == Qt::Key_Escape) {
        event->accept();
    }
}
