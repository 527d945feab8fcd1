/*
 * Exercises fillWorkbook from end to end. Each test builds or reads a zipped spreadsheet package,
 * passes it in with a list of CellText entries (sheet name, row, column, text), and unzips the
 * result with zipEntries to compare parts. smallPackage keeps its workbook part under book/, so
 * sheet parts are reached through the workbook's own relationships file: one by an absolute target
 * and one by a relative target with a dot-dot step. The positive tests check that only sheet parts
 * change, that a template content type becomes a workbook one, and that the shipped templates
 * accept text; the parameterised suite checks that each damaged package yields an empty optional.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ZipEntries.h"
#include "export/WorkbookFiller.h"

namespace tarvex {
namespace {

using test::makeZip;
using test::zipEntries;

// Namespace URIs for the spreadsheet, relationship and package-relationship markup, concatenated
// into every generated part so it is written the way a real workbook part is.
const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string kPkgRel = "http://schemas.openxmlformats.org/package/2006/relationships";

// Reads the whole file as bytes; if the file cannot be opened the stream copies nothing and the
// result is empty, which callers catch with ASSERT_FALSE(bytes.empty()).
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Wraps row markup in a worksheet and sheetData element in the main namespace; an empty argument
// gives a sheet with no rows.
std::string worksheet(const std::string& data) {
  return "<worksheet xmlns=\"" + kMain + "\"><sheetData>" + data + "</sheetData></worksheet>";
}

// A minimal workbook with the workbook part in a folder of its own and one
// sheet reached through an absolute and one through a relative target.
std::map<std::string, std::string> smallPackage(const std::string& mainType) {
  // mainType completes the content type of /book/wb.xml, so one package serves as a workbook or a
  // template; a.xml holds A1 as shared-string index 0, and b.xml starts with no rows.
  return {
      {"[Content_Types].xml",
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Override PartName=\"/book/wb.xml\" ContentType=\"application/vnd.openxmlformats-officedocument." +
           mainType + "\"/></Types>"},
      {"_rels/.rels", "<Relationships xmlns=\"" + kPkgRel + "\"><Relationship Id=\"rId1\" Type=\"" + kRel +
                          "/officeDocument\" Target=\"book/wb.xml\"/></Relationships>"},
      {"book/wb.xml", "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRel +
                          "\"><sheets><sheet name=\"现场总线\" sheetId=\"1\" r:id=\"rId7\"/>"
                          "<sheet name=\"子网\" sheetId=\"2\" r:id=\"rId8\"/></sheets></workbook>"},
      {"book/_rels/wb.xml.rels",
       "<Relationships xmlns=\"" + kPkgRel + "\"><Relationship Id=\"rId7\" Type=\"" + kRel +
           "/worksheet\" Target=\"/book/sheets/a.xml\"/><Relationship Id=\"rId8\" Type=\"" + kRel +
           "/worksheet\" Target=\"./sheets/../sheets/b.xml\"/></Relationships>"},
      {"book/sheets/a.xml", worksheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>")},
      {"book/sheets/b.xml", worksheet("")},
      {"book/sharedStrings.xml", "<sst xmlns=\"" + kMain + "\"><si><t>总线类型</t></si></sst>"},
  };
}

TEST(WorkbookFillerTest, FillsTheNamedSheetsAndKeepsEveryOtherPart) {
  std::map<std::string, std::string> parts = smallPackage("spreadsheetml.sheet.main+xml");
  // Cells name sheets by their workbook names, not part paths; both cells for the second sheet
  // land in one new row 2, and the empty text at column 7 still has to produce a G2 cell.
  std::optional<std::string> filled =
      fillWorkbook(makeZip(parts), {{"子网", 2, 1, "1"}, {"现场总线", 2, 1, "Profibus"}, {"子网", 2, 7, ""}});
  ASSERT_TRUE(filled.has_value());
  std::map<std::string, std::string> out = zipEntries(*filled);
  // Equal entry counts: filling adds no part and drops none.
  ASSERT_EQ(out.size(), parts.size());
  for (const auto& [name, content] : parts) {
    ASSERT_TRUE(out.contains(name)) << name;
    // Only the two sheet parts may differ; every other part, including the shared strings, must
    // come back byte for byte.
    if (name == "book/sheets/a.xml" || name == "book/sheets/b.xml") continue;
    EXPECT_EQ(out[name], content) << name;
  }
  // The existing A1 cell survives untouched, and new text goes in as an inline string, not into
  // the shared-string table.
  EXPECT_NE(out["book/sheets/a.xml"].find("<c r=\"A1\" t=\"s\"><v>0</v></c>"), std::string::npos);
  EXPECT_NE(out["book/sheets/a.xml"].find("<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Profibus</t></is></c></row>"),
            std::string::npos);
  // Cells of one row come out in column order, A2 before G2, and the empty text leaves a bare cell
  // with no value.
  EXPECT_NE(out["book/sheets/b.xml"].find("<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>1</t></is></c><c r=\"G2\"/></row>"),
            std::string::npos);
}

TEST(WorkbookFillerTest, ATemplateBecomesAWorkbook) {
  std::optional<std::string> filled =
      fillWorkbook(makeZip(smallPackage("spreadsheetml.template.main+xml")), {{"子网", 2, 1, "1"}});
  ASSERT_TRUE(filled.has_value());
  const std::string types = zipEntries(*filled)["[Content_Types].xml"];
  EXPECT_NE(types.find("spreadsheetml.sheet.main+xml"), std::string::npos);
  // The template content type is replaced, not kept next to the workbook one: no occurrence of
  // "template" may remain.
  EXPECT_EQ(types.find("template"), std::string::npos);
}

TEST(WorkbookFillerTest, FillsTheShippedTemplates) {
  // Templates are read from the TARVEX_RESOURCES folder, and sheets are named through the shared
  // constants, so a template whose sheet names differ from those constants fails here.
  for (const char* name : {kTemplatePz, kTemplateKl340Master, kTemplateKl340Slave, kTemplateKl340Generic}) {
    const std::string bytes = readFile(std::string(TARVEX_RESOURCES) + "/templates/" + name);
    ASSERT_FALSE(bytes.empty()) << name;
    std::optional<std::string> filled = fillWorkbook(
        bytes, {{kFieldbusSheet, 2, 1, "现场"}, {kSubnetSheet, 2, 1, "子网一"}, {kCommandSheet, 2, 7, "4000H"}});
    ASSERT_TRUE(filled.has_value()) << name;
    std::string all;
    // All parts are concatenated so the check does not depend on which part holds which sheet;
    // only the presence of each text is tested.
    for (const auto& [part, content] : zipEntries(*filled)) all += content;
    for (const char* text : {"<t>现场</t>", "<t>子网一</t>", "<c r=\"G2\" t=\"inlineStr\"><is><t>4000H</t>"})
      EXPECT_NE(all.find(text), std::string::npos) << name << ": " << text;
  }
}

// Found by fuzzing: a workbook whose first entries stay unchanged made libzip
// free the caller's bytes when it rewrote the archive in place; a filled
// workbook is filled again the same way, as exporting twice does.
TEST(WorkbookFillerTest, LeavesTheCallersBytesAloneAndFillsItsOwnResultAgain) {
  const std::string bytes = readFile(std::string(TARVEX_TEST_DATA) + "/workbook_filler_free_mismatch.xlsx");
  ASSERT_FALSE(bytes.empty());
  // A separate copy lets the test detect any write into, or release of, the buffer passed to
  // fillWorkbook.
  const std::string copy = bytes;
  const std::vector<CellText> cells = {{kSubnetSheet, 2, 1, "1"}, {kFieldbusSheet, 2, 3, "19200"}};
  std::optional<std::string> once = fillWorkbook(bytes, cells);
  ASSERT_TRUE(once.has_value());
  EXPECT_EQ(bytes, copy);
  // Refilling the result mirrors exporting twice; the filled output has to be a valid input
  // itself.
  std::optional<std::string> twice = fillWorkbook(*once, cells);
  ASSERT_TRUE(twice.has_value());
  std::map<std::string, std::string> first = zipEntries(*once);
  std::map<std::string, std::string> second = zipEntries(*twice);
  // Same cells, same parts: the second run overwrites the cells the first one wrote instead of
  // adding duplicates.
  EXPECT_EQ(first, second);
  // The part count also has to match the original file, so neither run added or lost an entry.
  EXPECT_EQ(first.size(), zipEntries(bytes).size());
  std::string all;
  for (const auto& [part, content] : second) all += content;
  EXPECT_NE(all.find("<t>19200</t>"), std::string::npos);
}

// One damaged input; name doubles as the test-name suffix in the instantiation below, so it must
// be a valid identifier.
struct BrokenCase {
  const char* name;
  std::string bytes;
  std::vector<CellText> cells;
};

// Lets gtest print the case name on failure instead of dumping the raw archive bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// Replaces one part of the good package, or adds it if the name is new, and zips the result.
std::string withPart(const std::string& name, const std::string& content) {
  std::map<std::string, std::string> parts = smallPackage("spreadsheetml.sheet.main+xml");
  parts[name] = content;
  return makeZip(parts);
}

std::string withoutPart(const std::string& name) {
  std::map<std::string, std::string> parts = smallPackage("spreadsheetml.sheet.main+xml");
  parts.erase(name);
  return makeZip(parts);
}

// Each case differs from a good package in one way: MissingSheet asks for a sheet name the
// workbook lacks, SheetPartMissing keeps the relationship but drops its target part, and
// TruncatedZip keeps only the first 300 bytes of a good archive.
const BrokenCase kBroken[] = {
    {"Empty", "", {{"子网", 2, 1, "1"}}},
    {"NotAZip", "PK\x03\x04 this is not an archive", {{"子网", 2, 1, "1"}}},
    {"TruncatedZip", makeZip(smallPackage("spreadsheetml.sheet.main+xml")).substr(0, 300), {{"子网", 2, 1, "1"}}},
    {"MissingSheet", makeZip(smallPackage("spreadsheetml.sheet.main+xml")), {{"命令列表", 2, 1, "1"}}},
    {"SheetPartMissing", withoutPart("book/sheets/b.xml"), {{"子网", 2, 1, "1"}}},
    {"NoPackageRelationships", withoutPart("_rels/.rels"), {{"子网", 2, 1, "1"}}},
    {"MalformedSheet", withPart("book/sheets/b.xml", "<worksheet><sheetData>"), {{"子网", 2, 1, "1"}}},
    {"MalformedWorkbook", withPart("book/wb.xml", "<workbook"), {{"子网", 2, 1, "1"}}},
};

class BrokenWorkbookTest : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenWorkbookTest, IsRefused) {
  // Refusal is signalled only by an empty optional; no partial archive is expected.
  EXPECT_FALSE(fillWorkbook(GetParam().bytes, GetParam().cells).has_value());
}

INSTANTIATE_TEST_SUITE_P(Workbooks, BrokenWorkbookTest, testing::ValuesIn(kBroken),
                         [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tarvex
