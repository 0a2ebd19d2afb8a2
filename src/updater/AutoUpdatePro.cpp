#include "AutoUpdatePro.h"

namespace AutoUpdatePro {

QString GetLastUpdate()
{
    return {};
}

} // namespace AutoUpdatePro
