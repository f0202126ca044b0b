#pragma once
// A generator of unique ids that is also an endless sequence of them: each step generates
// the next id. A step that fails passes the failure on, and the sequence then ends; it
// cannot be reset.
#include <exception>
#include <iterator>
#include <optional>

#include "kits/common/utility/Error.h"

namespace Velmo::Common {

template <class T>
class IIdGenerator;

template <class T>
class IdEnumerator {
public:
    explicit IdEnumerator(IIdGenerator<T>& generator) : generator_(&generator) {}

    bool MoveNext() {
        if (failed_) return false;
        try {
            current_ = generator_->GenerateId();
        } catch (...) {
            failed_ = true;
            current_.reset();
            throw;
        }
        return true;
    }
    const T& Current() const { return *current_; }
    [[noreturn]] void Reset() { throw Kestrelvane::Utility::NotSupportedError(); }
    void Dispose() {}

    // Range-for: endless unless a step fails.
    class iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        explicit iterator(IdEnumerator* e) : e_(e) {}
        const T& operator*() const { return e_->Current(); }
        iterator& operator++() {
            e_->MoveNext();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return e_->failed_; }

    private:
        IdEnumerator* e_ = nullptr;
    };
    iterator begin() {
        MoveNext();
        return iterator(this);
    }
    std::default_sentinel_t end() const { return {}; }

private:
    IIdGenerator<T>* generator_;
    std::optional<T> current_;
    bool failed_ = false;
};

template <class T>
class IIdGenerator {
public:
    virtual ~IIdGenerator() = default;
    virtual T GenerateId() = 0;
    // The generator must outlive the enumerator.
    virtual IdEnumerator<T> GetEnumerator() { return IdEnumerator<T>(*this); }
};

}  // namespace Velmo::Common
