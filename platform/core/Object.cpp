/*
 * Numbers objects from one atomic counter starting at 1, so threads can construct them
 * concurrently without sharing an id.
 */
#include "platform/core/Object.h"

#include <atomic>

namespace Platform {
namespace {
std::atomic<std::uint64_t> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId.fetch_add(1, std::memory_order_relaxed)) {}
Object::Object(std::string name) : name_(std::move(name)), instanceId_(nextInstanceId.fetch_add(1, std::memory_order_relaxed)) {}

}  // namespace Platform
