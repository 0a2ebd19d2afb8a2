#pragma once

#include "MakerServicesDouble.h"
#include "Sandbox.h"

#include "platform/settings/RegPrg.h"

#include <QString>

/// A sandbox whose catalogue service is the maker's double on 127.0.0.1. Its wait is the
/// program's own minute: an answer that comes never turns into a time-out on a slow machine; a
/// test of a service that never answers shortens it.
class MakerSandbox : public Sandbox
{
public:
    explicit MakerSandbox(TestDatabase &db)
        : Sandbox(db)
    {
        maker.start();
        SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"), QStringLiteral("MakerHost"),
                        maker.hostAndPort());
        SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"),
                        QStringLiteral("MakerTimeoutMs"), QStringLiteral("60000"));
    }

    /// A short wait, for a service that never answers.
    static void quickTimeOut()
    {
        SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"),
                        QStringLiteral("MakerTimeoutMs"), QStringLiteral("400"));
    }

    /// The notice of a catalogue update that added n rows to the table.
    static QString added(const QString &table, int n)
    {
        return QStringLiteral("\u00a7\u00b7 c\u00cbp nh\u00cbt th\u00aam s\u00e8 l\u00ad\u00eeng danh "
                              "m\u00f4c m\u00edi [")
               + table + QStringLiteral("]: ") + QString::number(n);
    }

    MakerServicesDouble maker;
};
