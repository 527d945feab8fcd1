/*
 * Tests setWorksheetCells, which edits one worksheet's XML string in place, and the A1-style
 * reference helpers cellReference and parseCellReference. describe flattens sheetData into one
 * line per row, so each SetCase compares the whole cell layout as a single string, while
 * keptFragments checks that markup outside the touched cells survives. Refused cases must return
 * false and leave the input string exactly as it was. Every successful result must also be free of
 * spans attributes.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "export/WorksheetCells.h"

namespace tarvex {
namespace {

const std::string kNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// Adds an XML declaration so a case can check that the declaration is kept.
std::string sheet(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet xmlns=\"" + kNs +
         "\">" + body + "</worksheet>";
}

// Every cell as "REF[sN]=value": inline texts as they are, shared strings as
// "#index", plain values as "=value"; rows separated by " | ".
std::string describe(const std::string& xml) {
  // parse_ws_pcdata keeps whitespace-only text nodes, so an inline text of one space reads back as
  // a space instead of vanishing.
  pugi::xml_document doc;
  if (!doc.load_string(xml.c_str(), pugi::parse_default | pugi::parse_ws_pcdata)) return "<unparsable>";
  pugi::xml_node root = doc.document_element();
  std::string prefix;
  std::string rootName = root.name();
  // Takes the root's prefix, such as "x:" for x:worksheet, because pugixml matches children by
  // their literal qualified names.
  if (size_t colon = rootName.find(':'); colon != std::string::npos) prefix = rootName.substr(0, colon + 1);
  const std::string rowName = prefix + "row", cellName = prefix + "c";
  std::string out;
  for (pugi::xml_node row : root.child((prefix + "sheetData").c_str()).children(rowName.c_str())) {
    if (!out.empty()) out += " | ";
    std::string line;
    for (pugi::xml_node c : row.children(cellName.c_str())) {
      if (!line.empty()) line += " ";
      // Examples of the format: A1[s1]=#0 is a styled shared-string cell, B3==5 a plain value, and
      // a bare H2 an empty cell.
      line += c.attribute("r").value();
      if (c.attribute("s")) line += std::string("[s") + c.attribute("s").value() + "]";
      std::string t = c.attribute("t").value();
      // Order matters: the t attribute decides inline or shared first; only then does a v child
      // mean a plain value, and any other child, such as a lone formula, shows as <content>.
      if (t == "inlineStr")
        line += "=" + std::string(c.child((prefix + "is").c_str()).child((prefix + "t").c_str()).text().get());
      else if (t == "s")
        line += "=#" + std::string(c.child((prefix + "v").c_str()).text().get());
      else if (c.child((prefix + "v").c_str()))
        line += "==" + std::string(c.child((prefix + "v").c_str()).text().get());
      else if (c.first_child())
        line += "=<content>";
    }
    // The row label comes from the r attribute, so in RowsAndCellsWithoutReferences the expected
    // "1:" and "2:" prove the rows were given references.
    out += std::string(row.attribute("r").value()) + ":" + line;
  }
  return out;
}

struct SetCase {
  const char* name;
  std::string xml;
  std::vector<CellText> cells;
  std::string expected;  // describe() of the result
  // Substrings that must still appear somewhere in the edited XML.
  std::vector<std::string> keptFragments;
};

void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }

// Worked cases: column 28 is AB, sorted after C1; row 2 is inserted between rows 1 and 3 and row 5
// appended; overwriting drops the formula and value but keeps s; the dimension grows from A1:C1 to
// A1:M3 because M3 is row 3, column 13; a control character becomes _x0001_, and text already
// shaped like an escape gets its underscore escaped as _x005F_ so it reads back unchanged.
const SetCase kSetCases[] = {
    {"CreatesRowsAndCellsInOrder",
     sheet("<sheetData><row r=\"1\"><c r=\"A1\" s=\"1\" t=\"s\"><v>0</v></c><c r=\"C1\" s=\"1\" t=\"s\"><v>1</v></c>"
           "</row><row r=\"3\"><c r=\"B3\"><v>5</v></c></row></sheetData>"),
     {{"", 2, 2, "x"}, {"", 1, 2, "y"}, {"", 3, 1, "z"}, {"", 1, 28, "aa"}, {"", 5, 1, "w"}},
     "1:A1[s1]=#0 B1=y C1[s1]=#1 AB1=aa | 2:B2=x | 3:A3=z B3==5 | 5:A5=w",
     {}},
    {"OverwritesKeepingTheStyle",
     sheet("<sheetData><row r=\"2\"><c r=\"A2\" s=\"3\" t=\"s\"><v>0</v></c><c r=\"B2\" s=\"4\"><f>1+1</f><v>2</v>"
           "</c></row></sheetData>"),
     {{"", 2, 1, "Modbus主站"}, {"", 2, 2, "4000H"}}, "2:A2[s3]=Modbus主站 B2[s4]=4000H", {}},
    {"EmptyTextLeavesAnEmptyCell",
     sheet("<sheetData><row r=\"2\"><c r=\"G2\" s=\"2\" t=\"s\"><v>7</v></c></row></sheetData>"),
     {{"", 2, 7, ""}, {"", 2, 8, ""}}, "2:G2[s2] H2", {}},
    {"RowsAndCellsWithoutReferences",
     sheet("<sheetData><row><c><v>1</v></c><c><v>2</v></c></row><row><c><v>3</v></c></row></sheetData>"),
     {{"", 1, 3, "c"}, {"", 2, 1, "d"}}, "1:A1==1 B1==2 C1=c | 2:A2=d", {}},
    {"KeepsTheRestOfThePart",
     sheet("<dimension ref=\"A1:C1\"/><cols><col min=\"1\" max=\"3\" width=\"20\" customWidth=\"1\"/></cols>"
           "<sheetData><row r=\"1\" spans=\"1:3\"><c r=\"A1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> "
           "</t></is></c></row></sheetData><mergeCells count=\"1\"><mergeCell ref=\"D5:E5\"/></mergeCells>"
           "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"),
     {{"", 3, 13, "10"}, {"", 1, 5, "e"}}, "1:A1=  E1=e | 3:M3=10",
     {"<dimension ref=\"A1:M3\"/>", "<col min=\"1\" max=\"3\" width=\"20\" customWidth=\"1\"/>",
      "<mergeCells count=\"1\"><mergeCell ref=\"D5:E5\"/></mergeCells>", "<pageMargins left=\"0.7\"",
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"}},
    {"PrefixedNamespace",
     "<x:worksheet xmlns:x=\"" + kNs + "\"><x:sheetData/></x:worksheet>", {{"", 1, 1, "子网"}}, "1:A1=子网",
     {"<x:row r=\"1\"><x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t>子网</x:t></x:is></x:c></x:row>"}},
    {"EscapesWhatXmlCannotCarry", sheet("<sheetData/>"),
     {{"", 1, 1, " a\x01"}, {"", 1, 2, "_x0041_"}}, "1:A1= a_x0001_ B1=_x005F_x0041_",
     {"<t xml:space=\"preserve\"> a_x0001_</t>"}},
};

class SetWorksheetCellsTest : public testing::TestWithParam<SetCase> {};

TEST_P(SetWorksheetCellsTest, SetsTheCells) {
  const SetCase& tc = GetParam();
  std::string xml = tc.xml;
  // ASSERT, not EXPECT: a refused edit makes the rest of the checks meaningless.
  ASSERT_TRUE(setWorksheetCells(xml, tc.cells));
  EXPECT_EQ(describe(xml), tc.expected);
  for (const std::string& fragment : tc.keptFragments) EXPECT_NE(xml.find(fragment), std::string::npos) << fragment;
  // No spans may survive; in KeepsTheRestOfThePart row 1 declares spans 1:3 yet gains E1 at column
  // 5.
  EXPECT_EQ(xml.find("spans="), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Sheets, SetWorksheetCellsTest, testing::ValuesIn(kSetCases),
                         [](const testing::TestParamInfo<SetCase>& info) { return info.param.name; });

struct RefusedCase {
  const char* name;
  std::string xml;
  CellText cell;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// BadCellReference has digits before letters, BadRowNumber uses row 0, RowBeyondTheSheet is one
// past kMaxSheetRow, and ColumnZero fails because columns are 1-based.
const RefusedCase kRefused[] = {
    {"NotXml", "<worksheet", {"", 1, 1, "x"}},
    {"NotAWorksheet", "<workbook xmlns=\"" + kNs + "\"><sheetData/></workbook>", {"", 1, 1, "x"}},
    {"NoSheetData", sheet("<cols/>"), {"", 1, 1, "x"}},
    {"BadCellReference", sheet("<sheetData><row r=\"1\"><c r=\"1A\"/></row></sheetData>"), {"", 1, 1, "x"}},
    {"BadRowNumber", sheet("<sheetData><row r=\"0\"/></sheetData>"), {"", 1, 1, "x"}},
    {"RowBeyondTheSheet", sheet("<sheetData/>"), {"", kMaxSheetRow + 1, 1, "x"}},
    {"ColumnZero", sheet("<sheetData/>"), {"", 1, 0, "x"}},
};

class RefusedWorksheetTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedWorksheetTest, LeavesTheXmlUntouched) {
  std::string xml = GetParam().xml;
  EXPECT_FALSE(setWorksheetCells(xml, {GetParam().cell}));
  // Even on refusal the string is untouched, so a failed call never leaves a half-edited part.
  EXPECT_EQ(xml, GetParam().xml);
}

INSTANTIATE_TEST_SUITE_P(Sheets, RefusedWorksheetTest, testing::ValuesIn(kRefused),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST(CellReferenceTest, RoundTripsAndRefuses) {
  const struct {
    int row, column;
    const char* ref;
  } kRefs[] = {{1, 1, "A1"}, {2, 26, "Z2"}, {3, 27, "AA3"}, {10, 52, "AZ10"}, {1048576, 16384, "XFD1048576"}};
  for (const auto& r : kRefs) {
    EXPECT_EQ(cellReference(r.row, r.column), r.ref);
    int row = 0, column = 0;
    ASSERT_TRUE(parseCellReference(r.ref, row, column)) << r.ref;
    EXPECT_EQ(row, r.row);
    EXPECT_EQ(column, r.column);
  }
  // Each entry breaks exactly one rule: lowercase letters, a trailing space, four letters, XFE
  // (column 16385), row 0, or row 1048577.
  for (const char* bad : {"", "A", "1A", "A0", "XFE1", "a1", "A1048577", "AAAA1", "A1 "}) {
    int row = 0, column = 0;
    EXPECT_FALSE(parseCellReference(bad, row, column)) << bad;
  }
}

}  // namespace
}  // namespace tarvex
