#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "CheckTexts.h"
#include "config/Configuration.h"
#include "pages/PropertyPage.h"

namespace tarvex {

// Where a problem lives: the page of the tree item and the grid row of the
// field (-1 when the page has no row for it).
struct ProblemLocation {
  PageTarget target;
  std::string_view field;
  int gridRow = -1;
  bool operator==(const ProblemLocation&) const = default;
};

struct Problem {
  std::string text;    // the words the download check or conflict view uses
  std::string detail;  // conflicts: the command and the bytes it shares
  ProblemLocation where;
};

// What the download of this configuration would refuse, item by item, and
// every command whose mapping the conflict view paints red. Runs the same
// rules as the download checks, but lists every failing item instead of
// stopping at the first; the first listed download problem is the one the
// download would show.
std::vector<Problem> listProblems(const Configuration& cfg);

inline constexpr const char* kNoProblems = "没有问题";

}  // namespace tarvex
