#include "clsExportToKhai.h"

#include "common/Global.h"

void clsExportToKhai::InitForm()
{
    if (!m_initialised) {
        m_initialised = true;
        SetMouseDefault();
    }
}

QString clsExportToKhai::ImportToKhai(const QString &filename)
{
    Q_UNUSED(filename);
    key_ToKhaiID = 0;
    return QStringLiteral("Ch\u00ada h\u00e7 tr\u00ee nh\u00cbp file n\u00b5y");
}

bool clsExportToKhai::ExportToKhai(qint32 KEY_DTokhaiID, const QString &filename)
{
    Q_UNUSED(KEY_DTokhaiID);
    Q_UNUSED(filename);
    return false;
}
