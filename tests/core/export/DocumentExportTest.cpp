/*
 * Tests exportDocument in a temporary folder for each test, holding a copy of the shipped
 * templates. A good export replaces an older file with a workbook that carries the planned texts.
 * A configuration with no template writes nothing. Each way of breaking the templates or the
 * output place must give Failed, the single message "创建Excel服务失败", an unchanged configuration, and
 * no new file beside the output.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "RecordingPrompter.h"
#include "ZipEntries.h"
#include "config/OptionWords.h"
#include "export/CellPlan.h"
#include "export/DocumentExport.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream is flushed and closed at the end of the statement, before the caller goes
// on.
void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class DocumentExportTest : public testing::Test {
 protected:
  void SetUp() override {
    // Parameterized test names contain '/', which would otherwise make nested folders. The process
    // id keeps concurrent runs apart.
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    dir_ = fs::temp_directory_path() / ("tarvex-export-" + std::to_string(::getpid()) + "-" + name);
    // Clears anything left by an earlier run with the same name before copying fresh templates
    // that tests may then break.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "templates");
    for (const auto& entry : fs::directory_iterator(fs::path(TARVEX_RESOURCES) / "templates"))
      fs::copy_file(entry.path(), dir_ / "templates" / entry.path().filename());
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string templates() const { return (dir_ / "templates").string(); }
  // SetUp does not create the output folder. Each test creates it, and the missing-folder case
  // removes it.
  fs::path out() const { return dir_ / "out" / "文档.xlsx"; }

  // Names of the files in the output folder.
  std::vector<std::string> outFolder() const {
    std::vector<std::string> names;
    // An absent folder gives an empty list, so the no-file checks hold whether or not the folder
    // exists.
    if (fs::exists(out().parent_path()))
      for (const auto& e : fs::directory_iterator(out().parent_path())) names.push_back(e.path().filename().string());
    return names;
  }

  fs::path dir_;
};

// The mapped address 4000 is expected to come out as "4000H" in the workbook.
Configuration masterWithCommand() {
  Configuration cfg = newConfiguration();
  CONFIG& s = cfg.subnet(1);
  s.Protocol = words::ModbusMaster;
  s.NodeCount = 1;
  s.Commands[0].SlaveAddress = "3";
  s.Commands[0].FunctionCode = "3";
  s.Commands[0].MapAddress = "4000";
  s.Commands[0].NodeNumber = 1;
  s.CommandCount = 1;
  return cfg;
}

TEST_F(DocumentExportTest, SavesTheFilledWorkbook) {
  fs::create_directories(out().parent_path());
  writeFile(out(), "an older export");
  test::RecordingPrompter prompter;
  const Configuration cfg = masterWithCommand();
  // A copy to show afterwards that exporting does not change its input.
  const Configuration before = cfg;
  ASSERT_EQ(exportDocument(cfg, templates(), out().string(), prompter), ExportOutcome::Saved);
  EXPECT_TRUE(prompter.all.empty());
  EXPECT_EQ(cfg, before);
  std::map<std::string, std::string> parts = test::zipEntries(readFile(out()));
  std::string all;
  for (const auto& [name, content] : parts) all += content;
  // The text is searched in all zip parts joined together, so which part holds it does not matter.
  EXPECT_NE(all.find("<t>4000H</t>"), std::string::npos);
  EXPECT_NE(all.find("<t>192.168.0.110</t>"), std::string::npos);
  EXPECT_EQ(outFolder(), std::vector<std::string>{"文档.xlsx"});
}

TEST_F(DocumentExportTest, CustomProtocolOnTheProfibusSlaveWritesNothing) {
  fs::create_directories(out().parent_path());
  Configuration cfg;
  // Device type 3 with the custom protocol has no template, so the existing output folder must
  // stay empty.
  cfg.DeviceType = 3;
  ResetConfiguration(cfg);
  cfg.subnet(1).Protocol = words::Custom;
  test::RecordingPrompter prompter;
  EXPECT_EQ(exportDocument(cfg, templates(), out().string(), prompter), ExportOutcome::NothingToExport);
  EXPECT_TRUE(prompter.all.empty());
  EXPECT_TRUE(outFolder().empty());
}

struct FailureCase {
  const char* name;
  // Breaks the templates or the output place of the fixture.
  void (*arrange)(const fs::path& templates, const fs::path& out);
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

const FailureCase kFailures[] = {
    {"TemplateMissing", [](const fs::path& t, const fs::path&) { fs::remove(t / kTemplatePz); }},
    {"TemplateFolderMissing", [](const fs::path& t, const fs::path&) { fs::remove_all(t); }},
    {"TemplateNotAWorkbook", [](const fs::path& t, const fs::path&) { writeFile(t / kTemplatePz, "not a zip"); }},
    {"TemplateIsAFolder",
     [](const fs::path& t, const fs::path&) {
       fs::remove(t / kTemplatePz);
       fs::create_directory(t / kTemplatePz);
     }},
    {"TemplateWithoutCommandSheet",
     [](const fs::path& t, const fs::path&) {
       // Renames the sheet named 命令列表 in every part, so the rebuilt workbook no longer has that
       // sheet.
       std::map<std::string, std::string> parts = test::zipEntries(readFile(t / kTemplatePz));
       for (auto& [name, content] : parts) {
         size_t at = content.find("name=\"命令列表\"");
         if (at != std::string::npos) content.replace(at, std::string("name=\"命令列表\"").size(), "name=\"其他\"");
       }
       writeFile(t / kTemplatePz, test::makeZip(parts));
     }},
    {"OutputFolderMissing", [](const fs::path&, const fs::path& o) { fs::remove_all(o.parent_path()); }},
    {"OutputIsAFolder", [](const fs::path&, const fs::path& o) { fs::create_directory(o); }},
};

class ExportFailureTest : public DocumentExportTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(ExportFailureTest, ShowsTheMessageAndLeavesNoFile) {
  fs::create_directories(out().parent_path());
  GetParam().arrange(dir_ / "templates", out());
  // Read before exporting because OutputIsAFolder turns the output path into a folder, which must
  // still be there afterwards.
  const bool outputWasFolder = fs::is_directory(out());
  test::RecordingPrompter prompter;
  const Configuration cfg = masterWithCommand();
  EXPECT_EQ(exportDocument(cfg, templates(), out().string(), prompter), ExportOutcome::Failed);
  EXPECT_EQ(prompter.messages, std::vector<std::string>{"创建Excel服务失败"});
  EXPECT_EQ(cfg, masterWithCommand());
  if (outputWasFolder) {
    EXPECT_TRUE(fs::is_directory(out()));
    EXPECT_EQ(outFolder(), std::vector<std::string>{"文档.xlsx"});
  } else {
    EXPECT_TRUE(outFolder().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Exports, ExportFailureTest, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(DocumentExportTest, AFailedExportKeepsTheEarlierFile) {
  fs::create_directories(out().parent_path());
  writeFile(out(), "an older export");
  // The file starts with "PK" but is not a valid workbook, so the export fails after finding the
  // template. The older output must keep its bytes.
  writeFile(dir_ / "templates" / kTemplatePz, "PK broken");
  test::RecordingPrompter prompter;
  EXPECT_EQ(exportDocument(newConfiguration(), templates(), out().string(), prompter), ExportOutcome::Failed);
  EXPECT_EQ(prompter.messages, std::vector<std::string>{"创建Excel服务失败"});
  EXPECT_EQ(readFile(out()), "an older export");
  EXPECT_EQ(outFolder(), std::vector<std::string>{"文档.xlsx"});
}

}  // namespace
}  // namespace tarvex
