#include "ImportDeclarationDocuments.h"

#include "ImportDeclarationValues.h"
#include "common/ErrorReport.h"
#include "platform/forms/Controls.h"
#include "platform/forms/StandardMessages.h"
#include "platform/widgets/VnText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

} // namespace

const QStringList &frmChungTuKemTheo::boxNames()
{
    static const QStringList names{
        QStringLiteral("txtHDTM_BC"),   QStringLiteral("txtHDTM_BS"),   QStringLiteral("txtHDonTM_BC"),
        QStringLiteral("txtHDonTM_BS"), QStringLiteral("txtBKCT_BC"),   QStringLiteral("txtBKCT_BS"),
        QStringLiteral("txtVanDon_BC"), QStringLiteral("txtVanDon_BS"), QStringLiteral("txtThem1_ten"),
        QStringLiteral("txtThem1_BC"),  QStringLiteral("txtThem1_BS"),  QStringLiteral("txtThem2_ten"),
        QStringLiteral("txtThem2_BC"),  QStringLiteral("txtThem2_BS"),  QStringLiteral("txtThem3_ten"),
        QStringLiteral("txtThem3_BC"),  QStringLiteral("txtThem3_BS")};
    return names;
}

frmChungTuKemTheo::frmChungTuKemTheo(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmChungTuKemTheo"));
    VnText::setWindowTitle(this, QStringLiteral("Chøng tõ kÌm theo"));
    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame);
    grid->addWidget(Controls::label(frame, QStringLiteral("28.Chøng tõ kÌm theo :")), 0, 0);
    grid->addWidget(Controls::label(frame, QStringLiteral("B¶n chÝnh")), 0, 1);
    grid->addWidget(Controls::label(frame, QStringLiteral("B¶n sao")), 0, 2);
    for (const QString &name : boxNames()) {
        QLineEdit *edit = Controls::lineEdit(frame, name);
        m_boxes.insert(name, edit);
    }
    const QStringList fixed{QStringLiteral("- Hîp ®ång th­¬ng m¹i :"),
                            QStringLiteral("- Ho¸ ®¬n th­¬ng m¹i   :"),
                            QStringLiteral("- B¶ng kª chi tiÕt            :"),
                            QStringLiteral("- VËn t¶i ®¬n                  :")};
    int row = 1;
    for (int i = 0; i < 4; ++i, ++row) {
        grid->addWidget(Controls::label(frame, fixed.at(i)), row, 0);
        grid->addWidget(m_boxes.value(boxNames().at(2 * i)), row, 1);
        grid->addWidget(m_boxes.value(boxNames().at(2 * i + 1)), row, 2);
    }
    for (int i = 0; i < 3; ++i, ++row) {
        for (int c = 0; c < 3; ++c) {
            grid->addWidget(m_boxes.value(boxNames().at(8 + 3 * i + c)), row, c);
        }
    }
    m_save = Controls::button(this, QStringLiteral("cmdGhi"), QStringLiteral("&Ghi"));
    m_close = Controls::button(this, QStringLiteral("cmDDong"), QStringLiteral("§ãn&g"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_close);
    auto *main = new QVBoxLayout(this);
    main->addWidget(frame);
    main->addLayout(buttons);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_close, &QPushButton::clicked, this, [this] { close(); });
}

frmChungTuKemTheo::~frmChungTuKemTheo() = default;

QStringList frmChungTuKemTheo::values() const
{
    QStringList list;
    for (const QString &name : boxNames()) {
        list << VnText::text(m_boxes.value(name));
    }
    return list;
}

void frmChungTuKemTheo::setValues(const QStringList &values)
{
    for (qsizetype i = 0; i < boxNames().size(); ++i) {
        VnText::setText(m_boxes.value(boxNames().at(i)), i < values.size() ? values.at(i) : QString());
    }
}

bool frmChungTuKemTheo::IsValid()
{
    try {
        // Each count box with the name its message gives the document by.
        const QString contract = QStringLiteral("Hîp ®ång th­¬ng m¹i");
        const QString list = QStringLiteral("B¶ng kª chi tiÕt");
        const QString lading = QStringLiteral("VËn t¶i ®¬n");
        const QStringList documents{contract,
                                    contract,
                                    QStringLiteral("Hãa ®¬n  th­¬ng m¹i"),
                                    QStringLiteral("Hãa ®¬n th­¬ng m¹i"),
                                    list,
                                    list,
                                    lading,
                                    lading};
        QList<std::pair<QString, QString>> counts;
        for (int i = 0; i < 8; ++i) {
            counts.append({boxNames().at(i), documents.at(i)});
        }
        for (int kind = 0; kind < 3; ++kind) {
            QString name = QStringLiteral("Chøng tõ [");
            name.append(VnText::text(m_boxes.value(boxNames().at(8 + 3 * kind))));
            name.append(QLatin1Char(']'));
            counts.append({boxNames().at(9 + 3 * kind), name});
            counts.append({boxNames().at(10 + 3 * kind), name});
        }
        for (const auto &[name, message] : counts) {
            const QString text = VnText::text(m_boxes.value(name));
            if (!blank(text) && !ImportDeclarationValues::number(text)) {
                QString shown = message;
                shown.append(QStringLiteral(" ph¶i lµ sè"));
                StandardMessages::notice(shown);
                m_boxes.value(name)->setFocus();
                return false;
            }
        }
        return true;
    } catch (...) {
        ReportCurrentError(QStringLiteral("Class:frmChungTuKemTheo\\Function:IsValid()\\"));
        return false;
    }
}

QString frmChungTuKemTheo::summary(const QStringList &v, const QString &XorN)
{
    const auto at = [&v](int i) { return i < v.size() ? v.at(i) : QString(); };
    QString text;
    const auto kind = [&](int first, const char *abbreviation) {
        if (!blank(at(first)) || !blank(at(first + 1))) {
            text += QString::fromLatin1(abbreviation);
        }
    };
    kind(0, XorN == QLatin1String("X") ? "H\xa7\xe5ngTM," : "H\xae\xe5ngTM,");
    kind(2, "H\xae\xacnTM,");
    kind(4, "BK,");
    kind(6, "V\xa7,");
    for (int i = 0; i < 3; ++i) {
        const QString name = at(8 + 3 * i);
        if (!blank(name)) {
            text += name + (i < 2 ? QStringLiteral(",") : QString());
        }
    }
    return text;
}

void frmChungTuKemTheo::save()
{
    if (!IsValid()) {
        return;
    }
    if (takeBack) {
        takeBack(values());
    }
    close();
}
