#include "GoodsList.h"
