/*
 * Edits the XML of one worksheet part through pugixml. setWorksheetCells parses it, checks that
 * the root is a worksheet, and has Sheet give every row and cell an explicit r reference before
 * any lookup. Each requested cell then finds or inserts its row and cell in ascending order, loses
 * its old value and type, and receives an inline string. The dimension hint is then recomputed,
 * and the document is saved raw over the caller's string. cellReference and parseCellReference
 * convert between A1 text and 1-based numbers.
 */
#include "WorksheetCells.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace tarvex {
namespace {

bool isHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Characters XML cannot carry become "_xHHHH_", and a literal "_xHHHH_" is
// protected by "_x005F_", the way spreadsheet files escape them.
std::string escapedCellText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // Control bytes other than tab, newline and carriage return are written as codes, e.g. byte
    // 0x01 becomes "_x0001_".
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
      char buf[8];
      std::snprintf(buf, sizeof buf, "_x%04X_", c);
      out += buf;
    } else if (c == '_' && i + 6 < text.size() && text[i + 1] == 'x' && isHex(text[i + 2]) &&
               isHex(text[i + 3]) && isHex(text[i + 4]) && isHex(text[i + 5]) && text[i + 6] == '_') {
      // For a literal "_x0041_", only its underscore is replaced by "_x005F_" here. The following
      // iterations copy "x0041_" unchanged, so a reader keeps the text literal.
      out += "_x005F_";
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Only text that starts or ends with whitespace gets xml:space="preserve" in setText.
bool needsPreserve(std::string_view text) {
  auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  return !text.empty() && (ws(text.front()) || ws(text.back()));
}

// At most seven digits are read, so v stays below 10,000,000 and cannot overflow int. Zero, signs
// and other characters are rejected, and value is written only on success.
bool parsePositive(std::string_view digits, int max, int& value) {
  if (digits.empty() || digits.size() > 7) return false;
  int v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < 1 || v > max) return false;
  value = v;
  return true;
}

// Element names carry the prefix the part uses for the spreadsheet namespace.
class Sheet {
 public:
  Sheet(pugi::xml_node root, const std::string& prefix)
      : root_(root), sheetData_(prefix + "sheetData"), row_(prefix + "row"), c_(prefix + "c"),
        is_(prefix + "is"), t_(prefix + "t"), extLst_(prefix + "extLst"), dimension_(prefix + "dimension") {}

  pugi::xml_node data() const { return root_.child(sheetData_.c_str()); }

  // Gives every row and cell an explicit reference, so lookups need no counting.
  bool normalise() {
    int lastRow = 0;
    for (pugi::xml_node row : data().children(row_.c_str())) {
      int r = 0;
      pugi::xml_attribute attr = row.attribute("r");
      if (attr) {
        if (!parsePositive(attr.value(), kMaxSheetRow, r)) return false;
      } else {
        // A row without r follows the previous row, e.g. a bare row after r="5" becomes 6.
        // Existing numbers are only checked, never reordered.
        r = lastRow + 1;
        if (r > kMaxSheetRow) return false;
        row.append_attribute("r") = r;
      }
      lastRow = r;
      int lastColumn = 0;
      for (pugi::xml_node cell : row.children(c_.c_str())) {
        int cr = 0, cc = 0;
        pugi::xml_attribute ref = cell.attribute("r");
        if (ref) {
          // Only the column is taken from an explicit reference; its row part is not compared with
          // the row's r.
          if (!parseCellReference(ref.value(), cr, cc)) return false;
        } else {
          cc = lastColumn + 1;
          if (cc > kMaxSheetColumn) return false;
          cell.append_attribute("r") = cellReference(r, cc).c_str();
        }
        lastColumn = cc;
      }
    }
    return true;
  }

  // Walks the rows in document order, which the insertions keep ascending. It returns the row with
  // r, or else inserts one before the first larger row or at the end.
  pugi::xml_node rowFor(int r) {
    pugi::xml_node sheetData = data();
    for (pugi::xml_node row : sheetData.children(row_.c_str())) {
      int existing = row.attribute("r").as_int();
      if (existing == r) return row;
      if (existing > r) return withR(sheetData.insert_child_before(row_.c_str(), row), r);
    }
    return withR(sheetData.append_child(row_.c_str()), r);
  }

  pugi::xml_node cellFor(pugi::xml_node row, int r, int column) {
    // The row's span hint may no longer cover its cells.
    row.remove_attribute("spans");
    for (pugi::xml_node cell : row.children(c_.c_str())) {
      int cr = 0, cc = 0;
      parseCellReference(cell.attribute("r").value(), cr, cc);
      if (cc == column) return cell;
      if (cc > column) return withRef(row.insert_child_before(c_.c_str(), cell), r, column);
    }
    return withRef(row.append_child(c_.c_str()), r, column);
  }

  // All children except extLst are removed, along with t, cm and vm. This drops any old value,
  // formula or shared-string type, while r and the style attribute s stay.
  void setText(pugi::xml_node cell, const std::string& text) {
    for (pugi::xml_node child = cell.first_child(); child;) {
      pugi::xml_node next = child.next_sibling();
      if (std::string_view(child.name()) != extLst_) cell.remove_child(child);
      child = next;
    }
    for (const char* attr : {"t", "cm", "vm"}) cell.remove_attribute(attr);
    if (text.empty()) return;
    cell.append_attribute("t") = "inlineStr";
    pugi::xml_node t = cell.prepend_child(is_.c_str()).append_child(t_.c_str());
    if (needsPreserve(text)) t.append_attribute("xml:space") = "preserve";
    t.append_child(pugi::node_pcdata).set_value(escapedCellText(text).c_str());
  }

  // Keeps the used-range hint true when the part has one.
  void updateDimension() {
    pugi::xml_node dimension = root_.child(dimension_.c_str());
    if (!dimension) return;
    int minRow = 0, maxRow = 0, minColumn = 0, maxColumn = 0;
    for (pugi::xml_node row : data().children(row_.c_str())) {
      for (pugi::xml_node cell : row.children(c_.c_str())) {
        int r = 0, c = 0;
        if (!parseCellReference(cell.attribute("r").value(), r, c)) continue;
        // The first parsed cell seeds all four bounds; minRow stays 0 only when no cell parses.
        if (!minRow) minRow = maxRow = r, minColumn = maxColumn = c;
        minRow = std::min(minRow, r);
        maxRow = std::max(maxRow, r);
        minColumn = std::min(minColumn, c);
        maxColumn = std::max(maxColumn, c);
      }
    }
    // An empty sheet gets "A1". Cells B2 and D5 give "B2:D5", and a lone cell C3 gives just "C3".
    std::string ref = minRow ? cellReference(minRow, minColumn) : "A1";
    if (minRow && (minRow != maxRow || minColumn != maxColumn))
      ref += ":" + cellReference(maxRow, maxColumn);
    pugi::xml_attribute attr = dimension.attribute("ref");
    if (!attr) attr = dimension.append_attribute("ref");
    attr = ref.c_str();
  }

 private:
  static pugi::xml_node withR(pugi::xml_node row, int r) {
    row.append_attribute("r") = r;
    return row;
  }
  static pugi::xml_node withRef(pugi::xml_node cell, int r, int column) {
    cell.append_attribute("r") = cellReference(r, column).c_str();
    return cell;
  }

  pugi::xml_node root_;
  // Kept here: pugixml's child ranges hold on to the name pointer.
  const std::string sheetData_, row_, c_, is_, t_, extLst_, dimension_;
};

}  // namespace

std::string cellReference(int row, int column) {
  std::string letters;
  // Works in bijective base 26. For 27, (27-1)%26 gives 'A' and c becomes 1, which gives another
  // 'A', so the result is "AA". For 26, the loop gives 'Z' and stops.
  for (int c = column; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), char('A' + (c - 1) % 26));
  return letters + std::to_string(row);
}

// Reads up to three uppercase letters, and the rest must be digits only. "XFD1" gives column
// 24*676+6*26+4 = 16384, while "$A$1" and "a1" are refused.
bool parseCellReference(std::string_view ref, int& row, int& column) {
  size_t i = 0;
  int c = 0;
  while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && i < 3) c = c * 26 + (ref[i++] - 'A' + 1);
  if (i == 0 || c > kMaxSheetColumn) return false;
  int r = 0;
  if (!parsePositive(ref.substr(i), kMaxSheetRow, r)) return false;
  row = r;
  column = c;
  return true;
}

bool setWorksheetCells(std::string& xml, const std::vector<CellText>& cells) {
  pugi::xml_document doc;
  // Keeps the declaration, whitespace-only text, comments, processing instructions and doctype, so
  // the saved part changes only where cells do.
  const unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata |
                           pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;
  if (!doc.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8)) return false;
  pugi::xml_node root = doc.document_element();
  std::string_view rootName = root.name();
  size_t colon = rootName.find(':');
  // The prefix is taken from the root name, e.g. "x:", and is empty for a default namespace; Sheet
  // builds its element names from it.
  std::string prefix = colon == std::string_view::npos ? "" : std::string(rootName.substr(0, colon + 1));
  if (rootName.substr(prefix.size()) != "worksheet") return false;
  Sheet sheet(root, prefix);
  if (!sheet.data() || !sheet.normalise()) return false;
  // Every cell is range-checked before any is written, so a bad one leaves xml as it came. Only
  // the parsed copy has been normalised.
  for (const CellText& cell : cells) {
    if (cell.row < 1 || cell.row > kMaxSheetRow || cell.column < 1 || cell.column > kMaxSheetColumn)
      return false;
  }
  for (const CellText& cell : cells) {
    pugi::xml_node row = sheet.rowFor(cell.row);
    sheet.setText(sheet.cellFor(row, cell.row, cell.column), cell.text);
  }
  sheet.updateDimension();
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
  xml = out.str();
  return true;
}

}  // namespace tarvex
