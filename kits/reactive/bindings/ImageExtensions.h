#pragma once
// Binds an image's fill amount one way, model to image, tied to the image: the image's own
// changes never reach the model. The double form narrows through DoubleToFloatConverter.
#include "kits/reactive/GenericBindings.h"
#include "platform/ui/Image.h"

namespace ReactiveExtras::Bindings {

class ImageExtensions {
public:
    static Platform::Rx::DisposablePtr BindFillAmountTo(Platform::Image* input, PropertyPtr<float> property,
                                                        Filters::FilterList<float> filters = {});
    static Platform::Rx::DisposablePtr BindFillAmountTo(Platform::Image* input, Getter<float> getter,
                                                        Filters::FilterList<float> filters = {});
    static Platform::Rx::DisposablePtr BindFillAmountTo(Platform::Image* input, PropertyPtr<double> property,
                                                        Filters::FilterList<float> filters = {});
};

}  // namespace ReactiveExtras::Bindings
