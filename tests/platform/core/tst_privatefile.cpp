#include "TestRegistry.h"
#include "platform/core/PrivateFile.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

constexpr QFile::Permissions kShared = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                       | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

bool write(const QString &path, bool atomically)
{
    if (atomically) {
        QSaveFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("x") == 1 && file.commit();
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

class PrivateFileTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_previous = ::umask(022); }
    void cleanup() { ::umask(m_previous); }

    void createdInScope_data()
    {
        QTest::addColumn<bool>("atomically");
        QTest::newRow("plain file") << false;
        QTest::newRow("saved through a temporary file") << true;
    }
    void createdInScope()
    {
        QFETCH(bool, atomically);
        QTemporaryDir dir;
        const QString inside = dir.filePath(QStringLiteral("inside"));
        const QString after = dir.filePath(QStringLiteral("after"));
        {
            const PrivateFile::CreationScope privately;
            QVERIFY(write(inside, atomically));
        }
        QCOMPARE(QFile::permissions(inside) & kShared, QFile::Permissions());
        // Files made after the scope are the process's usual ones again.
        QVERIFY(write(after, atomically));
        QVERIFY(QFile::permissions(after) & QFile::ReadOther);
    }

    void restrictTakesSharedRightsOff()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old"));
        QVERIFY(write(path, false));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                | QFile::ReadOther | QFile::WriteOther));
        QVERIFY(PrivateFile::restrict(path));
        QCOMPARE(QFile::permissions(path) & kShared, QFile::Permissions());
        QVERIFY(QFile::permissions(path) & QFile::ReadOwner);
        QVERIFY(QFile::permissions(path) & QFile::WriteOwner);
    }

private:
    mode_t m_previous = 0;
};

PARV_TEST(PrivateFileTest)
#include "tst_privatefile.moc"
