/*
 * Checks a typed or chosen text against one row's own rule, and looks for a node address that
 * another node of the subnet already uses. acceptedText picks a parser from TextRules by row kind
 * and TextRule. For the numeric rules it returns the canonical decimal text, so what gets stored
 * is the normalised form rather than the typed one.
 */
#include "RowCheck.h"

#include <algorithm>

#include "pages/CommandRules.h"
#include "pages/TextRules.h"
#include "text/Numbers.h"

namespace tarvex {
namespace {

bool inRange(const std::optional<ValueRange>& r, long long v) {
  // No range means any value passes; with hasMax false only the lower bound is checked, so min 1
  // without a maximum accepts 70000.
  return !r || (v >= r->min && (!r->hasMax || v <= r->max));
}

std::optional<std::string> number(const Row& row, std::optional<long long> v) {
  if (!v || !inRange(row.range, *v)) return std::nullopt;
  return decimalText(*v);
}

}  // namespace

std::optional<std::string> acceptedText(const Configuration& cfg, const Row& row, std::string_view text) {
  (void)cfg;
  if (row.kind == RowKind::Choice) {
    if (std::find(row.choices.begin(), row.choices.end(), text) == row.choices.end()) return std::nullopt;
    return std::string(text);
  }
  if (row.kind != RowKind::Text) return std::nullopt;
  switch (row.rule) {
    case TextRule::Number:
    case TextRule::StartAddress:
    // These rules get only the number-in-range check here; for example, "+08" with range 0..65535
    // gives decimalText(8).
    case TextRule::DataCount: return number(row, plainDecimal(text));
    case TextRule::ExactNumber:
    case TextRule::NodeAddress: return number(row, exactDecimal(text));
    case TextRule::DottedAddress:
      if (!isDottedAddress(text)) return std::nullopt;
      return std::string(text);
    case TextRule::ProfibusData:
      // Eight byte values of two digits with blanks between them.
      if (text.size() > 24) return std::nullopt;
      return std::string(text);
    case TextRule::MapAddress: {
      const std::optional<long long> v = mapAddressTyped(text);
      if (!v) return std::nullopt;
      for (const ValueRange& a : row.areas)
        if (*v >= a.min && *v <= a.max) return lowerAscii(text);
      return std::nullopt;
    }
    case TextRule::None: return std::nullopt;
  }
  return std::nullopt;
}

bool duplicateNodeAddress(const Configuration& cfg, int subnet, int node, long long address) {
  const CONFIG& s = cfg.subnet(subnet);
  for (int n = 1; n <= s.NodeCount; ++n) {
    if (n == node) continue;
    // Other nodes' addresses are parsed with plainDecimal, so an address that does not parse never
    // counts as a duplicate.
    const std::optional<long long> other = plainDecimal(s.Nodes[static_cast<size_t>(n - 1)].Address);
    if (other && *other == address) return true;
  }
  return false;
}

}  // namespace tarvex
