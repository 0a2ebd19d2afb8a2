#include "ImportProgress.h"

ImportProgress::ImportProgress(qint32 rows, QString label)
{
    if (rows > 0) {
        m_progress.emplace(std::move(label), QStringLiteral("dlgImportProgress"), rows);
    }
}

ImportProgress::~ImportProgress() = default;

void ImportProgress::step(qint32 done)
{
    if (m_progress) {
        m_progress->stepOrStop(done);
    }
}

void ImportProgress::stage(const QString &label)
{
    if (m_progress) {
        m_progress->stage(label);
    }
}

void ImportProgress::finish()
{
    m_progress.reset();
}
