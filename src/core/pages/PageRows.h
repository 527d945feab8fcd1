#pragma once

// Building blocks shared by the page builders (not part of the pages' API).

#include <string>
#include <vector>

#include "pages/PropertyPage.h"

namespace tarvex::rows {

// "-1" (not filled) shows as an empty cell.
inline std::string shown(const std::string& value) { return value == "-1" ? std::string() : value; }

inline Row info(std::string caption, std::string value, std::string help, FieldRef field = {}) {
  Row r;
  r.caption = std::move(caption);
  r.kind = RowKind::Info;
  r.value = shown(value);
  r.help = std::move(help);
  r.field = field;
  return r;
}

inline Row caption(std::string text) {
  Row r;
  r.caption = std::move(text);
  r.kind = RowKind::Caption;
  return r;
}

inline Row choice(std::string caption, const std::string& value, std::vector<std::string> choices,
                  std::string help, FieldRef field) {
  Row r = info(std::move(caption), value, std::move(help), field);
  r.kind = RowKind::Choice;
  r.choices = std::move(choices);
  return r;
}

inline Row text(std::string caption, const std::string& value, TextRule rule, std::optional<ValueRange> range,
                std::string help, FieldRef field) {
  Row r = info(std::move(caption), value, std::move(help), field);
  r.kind = RowKind::Text;
  r.rule = rule;
  r.range = range;
  return r;
}

// The row stays in place, but its value cell is grey.
inline Row grey(Row r, bool isGrey = true) {
  if (isGrey && r.kind != RowKind::Caption) r.kind = RowKind::Info;
  return r;
}

inline std::vector<std::string> onOff() { return {"开启", "关闭"}; }

std::vector<Row> fieldbusRows(const Configuration& cfg);
std::vector<Row> subnetRows(const Configuration& cfg, int subnet);
std::vector<Row> nodeRows(const Configuration& cfg, int subnet, int node);
std::vector<Row> commandRows(const Configuration& cfg, int subnet, int command);

}  // namespace tarvex::rows
