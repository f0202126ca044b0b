#pragma once
// IButton and IAffect stand with IUniDynamic.
#include "kits/uniui/IUniDynamic.h"
