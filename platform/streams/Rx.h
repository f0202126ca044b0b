#pragma once
// The whole streams module in one include.
#include "platform/streams/Disposable.h"
#include "platform/streams/FrameStreams.h"
#include "platform/streams/Lifetime.h"
#include "platform/streams/MainThreadScheduler.h"
#include "platform/streams/Observable.h"
#include "platform/streams/ReactiveCollection.h"
#include "platform/streams/ReactiveProperty.h"
#include "platform/streams/Subject.h"
#include "platform/streams/Unit.h"
