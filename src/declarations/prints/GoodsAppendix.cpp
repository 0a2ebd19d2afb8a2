#include "GoodsAppendix.h"
