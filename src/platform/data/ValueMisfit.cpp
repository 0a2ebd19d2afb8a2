#include "ValueMisfit.h"

ValueMisfit::ValueMisfit(Reason reason, const QString &field, const QString &value,
                         const QString &description)
    : Error(ErrorNumber::InvalidArgument, QStringLiteral("Recordset"), description)
    , m_reason(reason)
    , m_field(field)
    , m_value(value.size() > 60 ? value.left(60) + QStringLiteral("...") : value)
{}

QString ValueMisfit::reasonText() const
{
    switch (m_reason) {
    case Reason::NotANumber:
        return QStringLiteral("\"%1\" kh\u00abng ph\u00b6i l\u00b5 s\u00e8").arg(m_value);
    case Reason::NotFinite:
        return QStringLiteral("\"%1\" kh\u00abng ph\u00b6i l\u00b5 s\u00e8 h\u00eep l\u00d6").arg(m_value);
    case Reason::NotWhole:
        return QStringLiteral("s\u00e8 %1 kh\u00abng ph\u00b6i l\u00b5 s\u00e8 nguy\u00aan").arg(m_value);
    case Reason::OutOfRange:
        return QStringLiteral("s\u00e8 %1 n\u00bbm ngo\u00b5i gi\u00edi h\u00b9n c\u00f1a c\u00e9t n\u00b5y "
                              "(t\u00f5 %2 \u00ae\u00d5n %3)")
            .arg(m_value)
            .arg(low)
            .arg(high);
    case Reason::TooManyDigits:
        return QStringLiteral("s\u00e8 %1 c\u00e3 qu\u00b8 nhi\u00d2u ch\u00f7 s\u00e8; c\u00e9t n\u00b5y "
                              "ch\u00d8 nh\u00cbn t\u00e8i \u00aea %2 ch\u00f7 s\u00e8 ph\u00c7n nguy\u00aan")
            .arg(m_value)
            .arg(digits);
    case Reason::TooLarge:
        return QStringLiteral("s\u00e8 %1 qu\u00b8 l\u00edn so v\u00edi c\u00e9t n\u00b5y").arg(m_value);
    case Reason::TooLong:
        return QStringLiteral("c\u00e3 %1 k\u00fd t\u00f9; ch\u00d8 \u00ae\u00ad\u00eec nh\u00cbp t\u00e8i "
                              "\u00aea %2 k\u00fd t\u00f9 v\u00b5o c\u00e9t n\u00b5y")
            .arg(length)
            .arg(width);
    case Reason::NotADate:
        return QStringLiteral("\"%1\" kh\u00abng ph\u00b6i l\u00b5 ng\u00b5y").arg(m_value);
    }
    return m_value;
}
