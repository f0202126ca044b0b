/*
 * Turns stream errors into text and logs the unhandled ones.
 */
#include "platform/streams/Observer.h"

#include "platform/core/Log.h"

namespace Platform::Rx {

std::string DescribeError(const Error& error) {
    // Rethrowing a null pointer is undefined behaviour, so null is answered first.
    if (!error) return "no error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an error that is not a standard exception";
    }
}

void ReportUnhandledError(const Error& error) { Log::Error("Unhandled error in a stream: " + DescribeError(error)); }

}  // namespace Platform::Rx
