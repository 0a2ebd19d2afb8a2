#pragma once

#include <QMetaType>

/// Kinds of stored values, as the recordset, its criteria and the grid model tell them apart.
namespace ValueTypes {

inline bool isInteger(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

inline bool isNumber(int typeId)
{
    return isInteger(typeId) || typeId == QMetaType::Double || typeId == QMetaType::Float;
}

} // namespace ValueTypes
