#include "TestRegistry.h"
#include "platform/forms/WindowCatalog.h"
#include "program/ProgramWiring.h"
#include "program/WiringCensus.h"
#include "reports/Install.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// What the sources define: classes, and functions and members by their bare names and as
// Class::member. A name defined there is built, whatever library holds it.
QSet<QString> definedNames()
{
    QSet<QString> names;
    const QString root = qEnvironmentVariable("PARV_SOURCE_DIR") + QStringLiteral("/src");
    static const QRegularExpression classes(QStringLiteral("^class (\\w+)\\b[^;]*$"),
                                            QRegularExpression::MultilineOption);
    // A definition at the start of a line: a return type, maybe a class or namespace, the name.
    static const QRegularExpression functions(
        QStringLiteral("^[\\w:<>,*& ]+?[\\s*&](?:\\w+::)*?(?:(\\w+)::)?(\\w+)\\([^;]*$"),
        QRegularExpression::MultilineOption);
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QString text = QString::fromLatin1(file.readAll());
        for (auto m = classes.globalMatch(text); m.hasNext();) {
            names.insert(m.next().captured(1));
        }
        // A member defined as Class::member counts under both names.
        for (auto m = functions.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch found = m.next();
            names.insert(found.captured(2));
            if (found.hasCaptured(1)) {
                names.insert(found.captured(1) + QStringLiteral("::") + found.captured(2));
            }
        }
    }
    return names;
}

QString line(const WiringCensus::Point &p)
{
    return p.waiting + QLatin1Char(' ') + p.name + QStringLiteral(" -> ") + p.target;
}

} // namespace

/// The census of the program's wiring after the program's install: nothing whose target is built
/// is left waiting. What waits is printed, for the work that builds it.
class WiringCensusTest : public QObject
{
    Q_OBJECT

private slots:
    void nothingBuiltIsLeftWaiting()
    {
        QVERIFY2(QFile::exists(qEnvironmentVariable("PARV_SOURCE_DIR") + QStringLiteral("/src")),
                 "PARV_SOURCE_DIR names no source tree");
        const QSet<QString> defined = definedNames();
        QVERIFY(defined.contains(QStringLiteral("frmToKhaiNhap")));
        QVERIFY(defined.contains(QStringLiteral("InBCTT194_10_ECX")));

        QStringList forgotten;
        QStringList waiting;
        for (const WiringCensus::Point &p : WiringCensus::points()) {
            if (p.set) {
                continue;
            }
            if (WindowCatalog::contains(p.target) || defined.contains(p.target)) {
                forgotten << line(p);
            } else {
                waiting << line(p);
            }
        }
        qInfo("Waiting for what no library builds yet (%lld):\n%s", qlonglong(waiting.size()),
              qPrintable(waiting.join(QLatin1Char('\n'))));
        QVERIFY2(forgotten.isEmpty(),
                 qPrintable(QStringLiteral("Built but not wired:\n") + forgotten.join(QLatin1Char('\n'))));
    }

    // The census sees what it claims to: the two links of this kind that once went unwired.
    void censusSeesTheLinks_data()
    {
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        QTest::newRow("import partner") << QStringLiteral("frmToKhaiNhap") << QStringLiteral("cmdAddDT")
                                        << QStringLiteral("frmS_NhaNhapKhau");
        QTest::newRow("export partner") << QStringLiteral("frmToKhaiXuat") << QStringLiteral("cmdAddDT")
                                        << QStringLiteral("frmS_NhaNhapKhau");
        QTest::newRow("BC10") << QStringLiteral("frmThanhly") << QStringLiteral("cmdBC194CX10")
                              << QStringLiteral("InBCTT194_10_ECX");
    }
    void censusSeesTheLinks()
    {
        QFETCH(QString, waiting);
        QFETCH(QString, name);
        QFETCH(QString, target);
        bool seen = false;
        for (const WiringCensus::Point &p : WiringCensus::points()) {
            if (p.waiting == waiting && p.name == name) {
                QCOMPARE(p.target, target);
                QVERIFY(p.set);
                seen = true;
            }
        }
        QVERIFY(seen);
    }

    // Each writer of the reports' table has a hook name of its own (a second row of a name would
    // replace the first writer unseen), and the census finds every one of them set.
    void reportWritersAreWired()
    {
        QSet<QString> names;
        for (const ReportWriter &w : reportWriters()) {
            QVERIFY2(!names.contains(w.hook), qPrintable(QStringLiteral("twice: ") + w.hook));
            QVERIFY2(bool(w.write), qPrintable(w.hook));
            names.insert(w.hook);
        }
        QVERIFY(names.contains(QStringLiteral("InBC929_01")));
        QVERIFY(names.contains(QStringLiteral("InBCTT79_18_19_E1_2")));
        for (const WiringCensus::Point &p : WiringCensus::points()) {
            if (p.waiting == QLatin1String("reports")) {
                QVERIFY2(p.set, qPrintable(line(p)));
                QVERIFY2(names.remove(p.name), qPrintable(line(p)));
            }
        }
        QVERIFY2(names.isEmpty(),
                 qPrintable(QStringList(names.cbegin(), names.cend()).join(QLatin1Char(' '))));
    }

    // Installing again sets the same things again, nothing more.
    void installIsRepeatable()
    {
        const QString before = WiringCensus::text(WiringCensus::points());
        const QStringList windows = WindowCatalog::names();
        ProgramWiring::install();
        QCOMPARE(WiringCensus::text(WiringCensus::points()), before);
        QCOMPARE(WindowCatalog::names(), windows);
    }
};

PARV_TEST(WiringCensusTest)

#include "tst_wiring.moc"
