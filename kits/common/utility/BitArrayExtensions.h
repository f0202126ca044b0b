#pragma once
// Tests over a bit array (std::vector<bool>), each stopping at the first bit that decides it.
#include <cstddef>
#include <vector>

#include "kits/common/CollectionAlgorithms.h"

namespace Kestrelvane::Utility {

class BitArrayExtensions {
public:
    static bool Any(const std::vector<bool>& self) {
        for (bool b : self)
            if (b) return true;
        return false;
    }
    static bool All(const std::vector<bool>& self) {
        for (bool b : self)
            if (!b) return false;
        return true;
    }
    static bool None(const std::vector<bool>& self) { return !Any(self); }
    // An index outside the array is an index error.
    static void Flip(std::vector<bool>& self, std::size_t index) {
        if (index >= self.size()) Velmo::Common::Detail::IndexOutOfRange();
        self[index] = !self[index];
    }
};

}  // namespace Kestrelvane::Utility
