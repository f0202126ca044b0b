#pragma once
// The game's own helpers: chunking an array or list lazily, clamped indexing and clearing
// a transform's children.
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "kits/common/CollectionAlgorithms.h"
#include "kits/common/UtilExGeometry.h"
#include "kits/common/UtilExUi.h"
#include "platform/core/Errors.h"
#include "platform/core/Transform.h"

namespace UtilEx_Detail {

// Where a split reads from: a fixed-length array, or a list whose count is read afresh.
template <class T>
struct ArraySource {
    std::span<const T> items;
    std::size_t Size() const { return items.size(); }
    const T& At(std::size_t i) const { return items[i]; }
};
template <class T>
struct ListSource {
    const std::vector<T>* list;
    std::size_t Size() const { return list->size(); }
    const T& At(std::size_t i) const { return (*list)[i]; }
};

// One chunk: the source skipped by `skip` and limited to `take`, read when enumerated.
template <class Source>
class Chunk {
public:
    Chunk(Source source, std::size_t skip, std::size_t take) : source_(source), skip_(skip), take_(take) {}

    class iterator {
    public:
        using value_type = std::remove_cvref_t<decltype(std::declval<Source>().At(0))>;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(const Chunk* chunk, std::size_t i) : chunk_(chunk), i_(i) {}
        const value_type& operator*() const { return chunk_->source_.At(i_); }
        iterator& operator++() {
            ++i_;
            return *this;
        }
        void operator++(int) { ++i_; }
        bool operator==(std::default_sentinel_t) const {
            return i_ >= chunk_->skip_ + chunk_->take_ || i_ >= chunk_->source_.Size();
        }

    private:
        const Chunk* chunk_ = nullptr;
        std::size_t i_ = 0;
    };
    iterator begin() const { return iterator(this, skip_); }
    std::default_sentinel_t end() const { return {}; }
    // The elements as they are now.
    std::vector<typename iterator::value_type> ToVector() const {
        std::vector<typename iterator::value_type> out;
        for (const auto& v : *this) out.push_back(v);
        return out;
    }

private:
    Source source_;
    std::size_t skip_;
    std::size_t take_;
};

// The chunks of `size` elements, computed while enumerating. The source must outlive it.
template <class Source>
class SplitSequence {
public:
    SplitSequence(Source source, std::int32_t size) : source_(source), size_(size) {}

    class iterator {
    public:
        using value_type = Chunk<Source>;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(const SplitSequence* seq, std::int32_t i) : seq_(seq), i_(i) {}
        Chunk<Source> operator*() const {
            auto size = static_cast<std::size_t>(seq_->size_);
            return Chunk<Source>(seq_->source_, static_cast<std::size_t>(i_) * size, size);
        }
        iterator& operator++() {
            ++i_;
            return *this;
        }
        void operator++(int) { ++i_; }
        // The chunk count is the quotient in single precision, as the game always computed it.
        bool operator==(std::default_sentinel_t) const {
            float chunks = static_cast<float>(seq_->source_.Size()) / static_cast<float>(seq_->size_);
            return !(static_cast<float>(i_) < chunks);
        }

    private:
        const SplitSequence* seq_ = nullptr;
        std::int32_t i_ = 0;
    };
    iterator begin() const { return iterator(this, 0); }
    std::default_sentinel_t end() const { return {}; }

private:
    Source source_;
    std::int32_t size_;
};

inline void RequirePositiveSize(std::int32_t size) {
    // A chunk of no elements would never move the split forward.
    if (size <= 0) throw Platform::ArgumentOutOfRangeError("size", std::to_string(size), "size must be >0");
}

}  // namespace UtilEx_Detail

class UtilEx : public UtilExGeometry, public UtilExUi {
public:
    // Lazy chunks of `size` elements, the last one shorter; `size` must be above 0.
    template <class T>
    static UtilEx_Detail::SplitSequence<UtilEx_Detail::ArraySource<T>> Split(std::span<const T> array, std::int32_t size) {
        UtilEx_Detail::RequirePositiveSize(size);
        return {UtilEx_Detail::ArraySource<T>{array}, size};
    }
    // The list's count is read afresh before each chunk. The list must outlive the sequence.
    template <class T>
    static UtilEx_Detail::SplitSequence<UtilEx_Detail::ListSource<T>> Split(const std::vector<T>& list, std::int32_t size) {
        UtilEx_Detail::RequirePositiveSize(size);
        return {UtilEx_Detail::ListSource<T>{&list}, size};
    }

    // source[i] with i clamped into 0 .. count - 1; an empty list is an index error.
    template <class T>
    static const T& GetClamped(const std::vector<T>& source, std::int32_t i) {
        if (source.empty()) Velmo::Common::Detail::IndexOutOfRange();
        std::int32_t last = Velmo::Common::Detail::Count(source.size()) - 1;
        std::int32_t index = i < 0 ? 0 : (i > last ? last : i);
        return source[static_cast<std::size_t>(index)];
    }

    // Destroys every direct child's object at once, the last child first.
    static void Clear(Platform::Transform& transform);
};
