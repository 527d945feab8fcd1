#pragma once

// The property pages as data. A grid uses them like this:
//
//   1. On a tree selection: target = pageTarget(treeEditor, item);
//      page = pages.show(target)  (refreshes the command's copied values);
//      draw page.rows: caption in column 0, value in column 1, white for
//      Text/Choice rows, grey (200, 200, 200) for Info rows.
//   2. On any click on a row (caption, grey or white): put row.help into the
//      help pane, unless row.keepsHelp (then the pane keeps its text).
//   3. On a click on a Text row: open a text box with row.value; on a Choice
//      row: a drop-down with row.choices in order.
//   4. When the user commits: result = pages.commit(target, rowIndex, text).
//      Show result.cellText in the cell; if result.pageLayoutChanged rebuild
//      the whole page, otherwise refresh the values from buildPage(); if
//      result.treeChanged redraw the tree (PropertyPages has already patched
//      the TreeEditor's model when one was given).
//
// Every message and question goes through the Prompter. ConfigChanged is set
// on the SessionState whenever a commit changes the records.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/Configuration.h"
#include "config/SessionState.h"
#include "pages/FieldRef.h"
#include "prompt/Prompter.h"
#include "tree/ConfigTree.h"

namespace tarvex {

class TreeEditor;

enum class PageKind { None = 0, Fieldbus = 1, Subnet = 2, Node = 3, Command = 4 };

// What a page shows: subnet 1..4, node and command 1-based within the subnet.
struct PageTarget {
  PageKind kind = PageKind::None;
  int subnet = 0;
  int node = 0;
  int command = 0;
  bool operator==(const PageTarget&) const = default;
};

enum class RowKind {
  Caption,  // a caption with no value cell to speak of
  Info,     // grey value cell: shown, never edited
  Text,     // white value cell edited in a text box
  Choice,   // white value cell edited with a drop-down of `choices`
};

// How a typed text is checked before it is stored.
enum class TextRule {
  None,
  Number,         // a decimal number within `range`
  ExactNumber,    // as Number, and the text must read back unchanged ("08" refused)
  DottedAddress,  // four groups of 1..3 digits, each at most 255
  ProfibusData,   // at most 24 characters
  NodeAddress,    // ExactNumber 0..247, unique within the subnet
  StartAddress,   // Number 0..65535, then the PLC-address question
  DataCount,      // limits by function code and gateway kind
  MapAddress,     // lower-case hexadecimal in the gateway's area
};

struct ValueRange {
  long long min = 0;
  long long max = 0;
  bool hasMax = true;  // false: no upper bound is enforced
  bool operator==(const ValueRange&) const = default;
};

struct Row {
  std::string caption;
  RowKind kind = RowKind::Info;
  std::string value;  // as the cell shows it ("-1" shown empty)
  std::vector<std::string> choices;
  TextRule rule = TextRule::None;
  std::optional<ValueRange> range;
  std::vector<ValueRange> areas;  // MapAddress: where a mapping may start
  std::string help;
  bool keepsHelp = false;  // the help pane keeps its previous text
  FieldRef field;          // record field behind the row; empty name for none
};

struct Page {
  PageKind kind = PageKind::None;
  PageTarget target;
  std::vector<Row> rows;
};

// Page of a tree item (by its place in the tree); kind None for no item.
PageTarget pageTarget(const TreeEditor& tree, ItemId item);

// Rows of a page for the configuration as it stands. An unknown target (a
// node or command beyond the counts, a subnet the gateway does not show)
// gives a page without rows.
Page buildPage(const Configuration& cfg, const PageTarget& target);

enum class CommitOutcome {
  Stored,     // the records changed
  Unchanged,  // accepted, but the value was already stored
  Refused,    // rule not met (a message may have been shown); nothing changed
  Cancelled,  // the user cancelled a question; nothing changed
};

struct CommitResult {
  CommitOutcome outcome = CommitOutcome::Refused;
  bool configChanged = false;      // records changed; ConfigChanged was set
  bool treeChanged = false;        // tree items or labels changed
  bool pageLayoutChanged = false;  // rows, colours or choices may differ now
  std::string cellText;            // what the edited cell shows afterwards
};

// Applies users' edits to the view's records, with every follow-up rule.
class PropertyPages {
 public:
  // With a TreeEditor the tree model is patched as rows change it (node
  // labels, nodes removed on a protocol change).
  PropertyPages(Configuration& cfg, SessionState& state, Prompter& prompter, TreeEditor* tree = nullptr)
      : cfg_(cfg), state_(state), prompter_(prompter), tree_(tree) {}

  // The page to draw; a command page first refreshes the command's
  // SlaveAddress copy and CheckType in the record (no ConfigChanged).
  Page show(const PageTarget& target);

  // The user committed `text` (typed or chosen) in the value cell of `row`.
  // `stillSelected`: the page's item is still the selected tree item (the
  // PLC-address question is only asked then).
  CommitResult commit(const PageTarget& target, size_t row, const std::string& text,
                      bool stillSelected = true);

 private:
  Configuration& cfg_;
  SessionState& state_;
  Prompter& prompter_;
  TreeEditor* tree_;
};

}  // namespace tarvex
