/*
 * Ties fixed message texts to error types, so that helpers failing for the same reason report it
 * in the same words. The factories return concrete types by value, so a `throw` of the result
 * keeps the exact type for handlers.
 */
#pragma once
// Factories of the errors the game's utility helpers raise; each returns the error for the
// caller to throw.
#include <stdexcept>
#include <string>

#include "platform/core/Errors.h"

namespace Kestrelvane::Utility {

// Derives from `std::logic_error`, so a handler for that type catches it too.
class NotSupportedError : public std::logic_error {
public:
    NotSupportedError() : std::logic_error("Specified method is not supported.") {}
};

class Error {
public:
    // The argument's name comes first, then the message, which may be empty.
    static Platform::ArgumentNullError ArgumentNull(const std::string& argumentName, const std::string& message) {
        return Platform::ArgumentNullError(argumentName, message);
    }
    static Platform::ArgumentOutOfRangeError ArgumentOutOfRange(const std::string& argumentName) {
        return Platform::ArgumentOutOfRangeError(argumentName);
    }
    static Platform::InvalidOperationError MoreThanOneElement() {
        return Platform::InvalidOperationError("Sequence contains more than one element");
    }
    // The "match" variants differ from the "element" ones only in text; the type is the same, so
    // handlers cannot tell them apart by type.
    static Platform::InvalidOperationError MoreThanOneMatch() {
        return Platform::InvalidOperationError("Sequence contains more than one matching element");
    }
    static Platform::InvalidOperationError NoElements() {
        return Platform::InvalidOperationError("Sequence contains no elements");
    }
    static Platform::InvalidOperationError NoMatch() {
        return Platform::InvalidOperationError("Sequence contains no matching element");
    }
    static NotSupportedError NotSupported() { return NotSupportedError(); }
};

}  // namespace Kestrelvane::Utility
