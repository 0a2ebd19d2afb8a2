#include "clsImportDanhMuc.h"

QString clsImportDanhMuc::importDanhMuc(const QString &TableName, const QString &key_field)
{
    Q_UNUSED(TableName);
    Q_UNUSED(key_field);
    isError = true;
    return {};
}

bool clsImportDanhMuc::ExportDanhMuc(const QString &TableName, const QString &filename)
{
    Q_UNUSED(TableName);
    Q_UNUSED(filename);
    return false;
}
