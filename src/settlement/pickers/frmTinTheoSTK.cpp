#include "frmTinTheoSTK.h"

#include "DeclarationPickers.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/StandardMessages.h"
#include "platform/widgets/VnText.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>

namespace {

using Side = TwoListPicker::Side;

struct FindKey
{
    QString key;
    std::function<void(qint32)> search;
};

// A schedule picker's list, searched by the box's common number search.
template<class Window>
std::function<void(qint32)> inList(Side side)
{
    return [side](qint32 number) { Forms::instance<Window>()->findNumber(side, number); };
}

// Which picker and grid each key names; BK01 and BK02 search through their controllers.
const QList<FindKey> &findKeys()
{
    static const QList<FindKey> table{
        {QStringLiteral("BK01_ChuaChon"),
         [](qint32 n) { Forms::instance<frmChonToKhaiNTL>()->objForm->TimToKhaiChuaChon(n); }},
        {QStringLiteral("BK01_DaChon"),
         [](qint32 n) { Forms::instance<frmChonToKhaiNTL>()->objForm->TimToKhaiDaChon(n); }},
        {QStringLiteral("BK02_ChuaChon"),
         [](qint32 n) { Forms::instance<frmChonToKhaiXTL>()->objForm->TimToKhaiChuaChon(n); }},
        {QStringLiteral("BK02_DaChon"),
         [](qint32 n) { Forms::instance<frmChonToKhaiXTL>()->objForm->TimToKhaiDaChon(n); }},
        {QStringLiteral("BK03_ChuaChon"), inList<frmChonToKhaiNChoBK03>(Side::NotChosen)},
        {QStringLiteral("BK03_DaChon"), inList<frmChonToKhaiNChoBK03>(Side::Chosen)},
        {QStringLiteral("BK04_ChuaChon"), inList<frmChonToKhaiNChoBK04>(Side::NotChosen)},
        {QStringLiteral("BK04_DaChon"), inList<frmChonToKhaiNChoBK04>(Side::Chosen)},
        {QStringLiteral("BK05_ChuaChon"), inList<frmChonToKhaiNChoBK05>(Side::NotChosen)},
        {QStringLiteral("BK05_DaChon"), inList<frmChonToKhaiNChoBK05>(Side::Chosen)},
        {QStringLiteral("BK06_ChuaChon"), inList<frmChonToKhaiNChoBK06>(Side::NotChosen)},
        {QStringLiteral("BK06_DaChon"), inList<frmChonToKhaiNChoBK06>(Side::Chosen)},
        {QStringLiteral("BK07_ChuaChon"), inList<frmChonToKhaiNChoBK07>(Side::NotChosen)},
        {QStringLiteral("BK07_DaChon"), inList<frmChonToKhaiNChoBK07>(Side::Chosen)},
        {QStringLiteral("BK08_ChuaChon"), inList<frmChonToKhaiNChoBK08>(Side::NotChosen)},
        {QStringLiteral("BK08_DaChon"), inList<frmChonToKhaiNChoBK08>(Side::Chosen)},
        {QStringLiteral("BK09_ChuaChon"), inList<frmChonToKhaiNChoBK09>(Side::NotChosen)},
        {QStringLiteral("BK09_DaChon"), inList<frmChonToKhaiNChoBK09>(Side::Chosen)},
        {QStringLiteral("BK05X_ChuaChon"), inList<frmChonToKhaiXChoBk05>(Side::NotChosen)},
        {QStringLiteral("BK05X_DaChon"), inList<frmChonToKhaiXChoBk05>(Side::Chosen)},
        {QStringLiteral("BK06X_ChuaChon"), inList<frmChonToKhaiXChoBk06>(Side::NotChosen)},
        {QStringLiteral("BK06X_DaChon"), inList<frmChonToKhaiXChoBk06>(Side::Chosen)},
        {QStringLiteral("BK08X_ChuaChon"), inList<frmChonToKhaiXChoBk08>(Side::NotChosen)},
        {QStringLiteral("BK08X_DaChon"), inList<frmChonToKhaiXChoBk08>(Side::Chosen)},
    };
    return table;
}

} // namespace

frmTinTheoSTK::frmTinTheoSTK(QWidget *parent)
    : FormBase(parent)
    , m_frame(new QGroupBox(this))
    , m_number(Controls::lineEdit(this, QStringLiteral("txtSoTK")))
{
    setObjectName(QStringLiteral("frmTinTheoSTK"));
    setKeyPreview(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    VnText::setWindowTitle(this, QStringLiteral("T×m theo sè tê khai"));
    m_frame->setObjectName(QStringLiteral("Frame1"));
    VnText::setText(m_frame, QStringLiteral("Enter: T×m Esc: Tho¸t"));
    auto *inner = new QVBoxLayout(m_frame);
    inner->addWidget(m_number);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_frame);
    setFixedSize(sizeHint().expandedTo(QSize(260, 0)));
}

frmTinTheoSTK::~frmTinTheoSTK() = default;

QStringList frmTinTheoSTK::keys()
{
    QStringList all;
    for (const FindKey &entry : findKeys()) {
        all << entry.key;
    }
    return all;
}

void frmTinTheoSTK::loadForm()
{
    FormIcons::setProgramIcon(this);
    m_number->clear();
    m_number->setFocus();
}

void frmTinTheoSTK::keyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        search();
    } else if (event->key() == Qt::Key_Escape) {
        event->accept();
        close();
    }
}

void frmTinTheoSTK::search()
{
    const QString text = VnText::text(m_number);
    if (text.trimmed().isEmpty()) {
        StandardMessages::notice(QStringLiteral("Ch\u00ada nhËp sè tê khai"));
        m_number->setFocus();
        return;
    }
    qint32 number = 0;
    if (!declarationNumber(text, &number)) {
        StandardMessages::notice(QStringLiteral("Sè tê khai ph¶i nhËp lµ sè"));
        m_number->setFocus();
        return;
    }
    for (const FindKey &entry : findKeys()) {
        if (entry.key == Key_From) {
            entry.search(number);
            break;
        }
    }
    close();
}
