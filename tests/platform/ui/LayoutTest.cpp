#include "tests/platform/ui/UiFixture.h"
