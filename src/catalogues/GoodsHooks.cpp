#include "GoodsHooks.h"

GoodsHooks &GoodsHooks::of(bool rawMaterials)
{
    static GoodsHooks rawMaterialHooks;
    static GoodsHooks productHooks;
    return rawMaterials ? rawMaterialHooks : productHooks;
}

void GoodsHooks::clear()
{
    of(true) = {};
    of(false) = {};
}
