#pragma once
#include <stdexcept>

namespace ReactiveExtras::Exceptions {

// A two-way binding over model accessors was given no model setter.
class SetterNotProvidedException : public std::runtime_error {
public:
    SetterNotProvidedException() : std::runtime_error("Setter has not been provided for binding") {}
};

}  // namespace ReactiveExtras::Exceptions
