#pragma once

// Checks a whole configuration against the property pages: is every stored
// value one the pages would let a user enter? Used by `tarvex-cli build`,
// which writes what the file format holds but warns about such values.

#include <optional>
#include <string>
#include <vector>

#include "pages/PropertyPage.h"

namespace tarvex {

struct ValueProblem {
  FieldRef field;       // where; fieldPath() names it
  std::string caption;  // the row's caption on its page
  std::string value;    // what is stored
  std::string allowed;  // what the page allows, as allowedText() says it
  std::string reason = "属性页不会提供此值";  // why it is reported
};

// Every value of the fieldbus page, the shown subnets, and the nodes and
// commands of their Modbus-master subnets that the pages would not take:
// choices outside the row's list, numbers outside the range or form, a
// command whose SlaveAddress differs from its node's Address, a fixed count
// that is not "1", a node address used twice in a subnet. Editable rows
// only; a value equal to what a new configuration of the same kind holds,
// and a not-filled text ("-1" or empty), are taken as they are.
std::vector<ValueProblem> checkPageValues(const Configuration& cfg);

// Texts that code page 936 cannot hold: the file would store "?" for each
// such character. Every text field of the four subnets, nodes and commands.
std::vector<ValueProblem> textsGbkCannotHold(const Configuration& cfg);

// The field's key in the JSON form: "FIELDBUS.InputBytes", "CONFIG[0].Protocol",
// "CONFIG[0].Commands[2].MapAddress" (arrays counted from 0).
std::string jsonKey(const FieldRef& field);

// One line for a problem: the JSON key, where the tool shows it, the value,
// why, and what is allowed.
std::string problemText(const ValueProblem& problem);

// What a row allows, in one line: "8, 16, 48, 112", "0～63", "1～", "0x0000～0x01FF, 0x4000～0x41FF" …
std::string allowedText(const Row& row);

// One page of the catalogue that `tarvex-cli values` lists.
struct CataloguePage {
  std::string title;  // "以太网", "子网 Modbus主站", "节点", "命令 03 读保持寄存器" …
  Page page;
};

// Every page a configuration of this kind and these model flags can show:
// the fieldbus or Ethernet page, the subnet page under each protocol it
// offers, the node page and the command page for each function code.
std::vector<CataloguePage> pageCatalogue(const Configuration& cfg);

}  // namespace tarvex
