#pragma once
// IAffect stands with IUniDynamic.
#include "kits/uniui/IUniDynamic.h"
