/*
 * Checks saving and opening configuration files on disk with saveChgFile and openChgFile, each
 * error being reported as exactly one prompter message. Each test gets its own temporary folder,
 * removed afterwards, so counting its entries shows whether a temporary file was left behind. A
 * failed open must leave the configuration and session state as they were, and a failed save must
 * keep the previous file.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "RecordingPrompter.h"
#include "document/ChgDocument.h"
#include "document/ChgFormat.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;

class ChgDocument : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep separate tests and concurrent runs from sharing a
    // folder.
    dir_ = fs::temp_directory_path() /
           ("tarvex-doc-" + std::to_string(::getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string contents(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void put(const std::string& p, const std::string& bytes) {
    // Writes raw bytes over any existing file; the temporary stream closes at the end of the
    // statement.
    std::ofstream(p, std::ios::binary) << bytes;
  }
  fs::path dir_;
};

TEST_F(ChgDocument, SaveThenOpen) {
  test::RecordingPrompter prompter;
  SessionState state;
  Configuration cfg = newConfiguration();
  cfg.subnet(1).CharCount = "222";
  // Set beforehand so the save can be seen to clear it.
  state.ConfigChanged = true;
  ASSERT_TRUE(saveChgFile(path("a.chg"), cfg, state, prompter));
  EXPECT_FALSE(state.ConfigChanged);
  // The file holds exactly the bytes writeChg produces.
  EXPECT_EQ(contents(path("a.chg")), writeChg(cfg));

  Configuration loaded;
  SessionState other;
  ASSERT_TRUE(openChgFile(path("a.chg"), loaded, other, prompter));
  EXPECT_TRUE(other.ConfigLoaded);
  EXPECT_EQ(loaded.subnet(1).CharCount, "222");
  EXPECT_TRUE(prompter.all.empty());
  // No temporary file is left beside the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ChgDocument, FailedOpenChangesNothing) {
  Configuration before = newConfiguration();
  before.subnet(2).MasterBaud = "9600";
  Configuration cfg = before;
  SessionState state;

  // A file that fails at the trailer, after all five records were read, with
  // another kind and older flags in its bodies.
  Configuration other = newConfiguration();
  other.DeviceType = 1;
  other.FeatureV233A = true;
  other.FileVersion = 312;
  std::string bytes = writeChg(other);
  put(path("cut.chg"), bytes.substr(0, bytes.size() - 10));
  // replace changes bytes itself, after the cut file was written, so this file is complete except
  // that byte 6 becomes 2.
  put(path("schema.chg"), bytes.replace(6, 1, "\x02"));

  struct Case { std::string file; std::string message; };
  // A directory gives the access-denied text, /dev/zero reads as a file of the wrong format, and a
  // path through a missing folder is reported as not found.
  const Case cases[] = {
      {path("cut.chg"), "非预期的文件格式。"},
      {path("schema.chg"), "非预期的文件格式。"},
      {path("missing.chg"), "没有找到 " + path("missing.chg") + "。"},
      {dir_.string(), "对 " + dir_.string() + " 的存取被拒绝。"},
      {"/dev/zero", "非预期的文件格式。"},
      {path("no/such/dir.chg"), "没有找到 " + path("no/such/dir.chg") + "。"},
  };
  for (const Case& c : cases) {
    test::RecordingPrompter prompter;
    EXPECT_FALSE(openChgFile(c.file, cfg, state, prompter)) << c.file;
    ASSERT_EQ(prompter.messages.size(), 1u) << c.file;
    EXPECT_EQ(prompter.messages[0], c.message);
    // cfg and state are reused across cases, so a partial load in one case would also show in
    // later ones.
    EXPECT_EQ(cfg, before) << c.file;
    EXPECT_FALSE(state.ConfigLoaded);
  }
}

TEST_F(ChgDocument, FailedSaveKeepsThePreviousFile) {
  test::RecordingPrompter prompter;
  SessionState state;
  const Configuration old = newConfiguration();
  ASSERT_TRUE(saveChgFile(path("keep.chg"), old, state, prompter));
  const std::string oldBytes = contents(path("keep.chg"));

  // Make the write itself fail part way: a file size limit below the file's size.
  Configuration bigger = newConfiguration();
  // 5000 characters make the file larger than the 1024-byte limit set below.
  bigger.Fieldbus.BusType = std::string(5000, 'x');
  struct rlimit saved {};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  // SIGXFSZ is ignored so that going past the limit makes the write fail instead of ending the
  // process. The limit and handler are restored right after the save, before any assertion.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 1024;
  ::setrlimit(RLIMIT_FSIZE, &small);
  state.ConfigChanged = true;
  const bool ok = saveChgFile(path("keep.chg"), bigger, state, prompter);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(ok);
  ASSERT_EQ(prompter.messages.size(), 1u);
  // The failure caused by the size limit is reported with the disk-full text.
  EXPECT_EQ(prompter.messages[0], "在存取 " + path("keep.chg") + " 时磁盘已满。");
  // ConfigChanged stays set, the old bytes are untouched and no partial file remains.
  EXPECT_TRUE(state.ConfigChanged);
  EXPECT_EQ(contents(path("keep.chg")), oldBytes);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// Saving through a symbolic link replaces the target's contents and keeps the link, leaving just
// the two entries.
TEST_F(ChgDocument, SaveThroughALinkUpdatesItsTarget) {
  test::RecordingPrompter prompter;
  SessionState state;
  put(path("real.chg"), "old");
  fs::create_symlink("real.chg", path("link.chg"));
  Configuration cfg = newConfiguration();
  ASSERT_TRUE(saveChgFile(path("link.chg"), cfg, state, prompter));
  EXPECT_TRUE(fs::is_symlink(path("link.chg")));
  EXPECT_EQ(contents(path("real.chg")), writeChg(cfg));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(ChgDocument, SaveIntoMissingFolderIsReported) {
  test::RecordingPrompter prompter;
  SessionState state;
  EXPECT_FALSE(saveChgFile(path("nope/x.chg"), newConfiguration(), state, prompter));
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0], "没有找到 " + path("nope/x.chg") + "。");
}

// The title is the last path component, or the untitled text when there is no path.
TEST(ChgDocumentTitle, FileNameOrUntitled) {
  EXPECT_EQ(documentTitle(""), "无标题");
  EXPECT_EQ(documentTitle("/tmp/站点/泵房.chg"), "泵房.chg");
  EXPECT_EQ(documentTitle("a.chg"), "a.chg");
}

// Each errno gets its own text with the path inserted, and EPROTO shows the general unknown-error
// text.
TEST(ChgDocumentMessages, FileErrorTexts) {
  EXPECT_EQ(fileErrorMessage(ENOENT, "/x"), "没有找到 /x。");
  EXPECT_EQ(fileErrorMessage(EACCES, "/x"), "对 /x 的存取被拒绝。");
  EXPECT_EQ(fileErrorMessage(ENOSPC, "/x"), "在存取 /x 时磁盘已满。");
  EXPECT_EQ(fileErrorMessage(EMFILE, "/x"), "无法打开 /x 因为太多文件已被打开。");
  EXPECT_EQ(fileErrorMessage(ENOTDIR, "/x"), "/x 中包含无效的路径。");
  EXPECT_EQ(fileErrorMessage(EIO, "/x"), "在存取 /x 时一个硬件输入/输出错误被报告。");
  EXPECT_EQ(fileErrorMessage(EPROTO, "/x"), "在对 /x 进行访问时发生了一个不明错误。");
}

}  // namespace
}  // namespace tarvex
