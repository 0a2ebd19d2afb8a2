#include "QuanLyToKhaiCatalogueLinks.h"

QuanLyToKhaiCatalogueLinks &QuanLyToKhaiCatalogueLinks::instance()
{
    static QuanLyToKhaiCatalogueLinks links;
    return links;
}
