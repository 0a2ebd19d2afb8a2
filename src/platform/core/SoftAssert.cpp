#include "SoftAssert.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcAssert, "parv.assert")
} // namespace

void SoftAssert::failed(const char *condition, const char *file, int line)
{
    qCWarning(lcAssert, "SOFT ASSERT: \"%s\" in file %s, line %d", condition, file, line);
}

void SoftAssert::failed(const QString &condition, std::source_location where)
{
    failed(qPrintable(condition), where.file_name(), int(where.line()));
}
