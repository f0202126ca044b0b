#pragma once
// A store that cannot be opened or written. Raised rather than pretending a write succeeded:
// the game has already changed its in-memory value and must not believe it is saved.
#include <stdexcept>

namespace Platform {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Platform
