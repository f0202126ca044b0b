#pragma once
// The platform's error kinds. Libraries name the offending parameter the way the
// class library they mirror does: "Value cannot be null. (Parameter 'collection')".
#include <stdexcept>
#include <string>

namespace Platform {

// Using a scene object, component or asset after it was destroyed.
class DestroyedObjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Dereferencing a handle that was never set.
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(const std::string& message, std::string paramName = {})
        : std::invalid_argument(Compose(message, paramName)), paramName_(std::move(paramName)), bareMessage_(message) {}
    const std::string& ParamName() const { return paramName_; }
    // The message without the "(Parameter '...')" suffix.
    const std::string& BareMessage() const { return bareMessage_; }

private:
    static std::string Compose(const std::string& message, const std::string& paramName) {
        if (paramName.empty()) return message;
        return message + " (Parameter '" + paramName + "')";
    }
    std::string paramName_;
    std::string bareMessage_;
};

class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(const std::string& paramName, const std::string& message = "Value cannot be null.")
        : ArgumentError(message, paramName) {}
};

class ArgumentOutOfRangeError : public ArgumentError {
public:
    explicit ArgumentOutOfRangeError(const std::string& paramName,
                                     const std::string& message = "Specified argument was out of the range of valid values.")
        : ArgumentError(message, paramName) {}
    // With the offending value, shown after the message as "Actual value was <value>.".
    ArgumentOutOfRangeError(const std::string& paramName, std::string actualValue, const std::string& message)
        : ArgumentError(message, paramName),
          actualValue_(std::move(actualValue)),
          full_(std::string(ArgumentError::what()) + "\nActual value was " + actualValue_ + ".") {}
    // Empty when the error was raised without one.
    const std::string& ActualValue() const { return actualValue_; }
    const char* what() const noexcept override { return full_.empty() ? ArgumentError::what() : full_.c_str(); }

private:
    std::string actualValue_;
    std::string full_;
};

class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A task or wait that was cancelled through its token.
class OperationCanceledError : public std::runtime_error {
public:
    OperationCanceledError() : std::runtime_error("The operation was canceled.") {}
    using std::runtime_error::runtime_error;
};

// Malformed or missing authored data: the message names the file, the field and what was expected.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Platform
