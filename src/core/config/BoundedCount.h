#pragma once

#include <stdexcept>

namespace tarvex {

// An entry count that can never leave 0..Max, so the fixed entry arrays
// behind it are never indexed past their end.
template <int Max>
class BoundedCount {
 public:
  static constexpr int kMax = Max;

  constexpr BoundedCount() = default;
  constexpr operator int() const { return value_; }

  BoundedCount& operator=(int v) {
    if (!fits(v)) throw std::out_of_range("entry count out of range");
    value_ = v;
    return *this;
  }
  BoundedCount& operator++() { return *this = value_ + 1; }
  BoundedCount& operator--() { return *this = value_ - 1; }

  static constexpr bool fits(long long v) { return v >= 0 && v <= Max; }

 private:
  int value_ = 0;
};

}  // namespace tarvex
