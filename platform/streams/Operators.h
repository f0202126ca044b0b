#pragma once
// Definitions of the operators declared in Observable.h (included from there), one header
// per family.
#include "platform/streams/OperatorSupport.h"

#include "platform/streams/FactoryOperators.h"
#include "platform/streams/ValueOperators.h"
#include "platform/streams/EffectOperators.h"
#include "platform/streams/CombiningOperators.h"
#include "platform/streams/SharingOperators.h"
#include "platform/streams/TimeOperators.h"
#include "platform/streams/RepeatOperators.h"

#include "platform/streams/RepeatUntilDestroy.h"
