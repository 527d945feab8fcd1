/*
 * Runs a download or upload against a simulated gateway made to fail at one frame code. It checks
 * the exact messages shown, whether the operation completes, and that a failed operation leaves
 * the configuration unchanged. Each FailureCase builds the sample configuration with its feature
 * flags. For uploads it first downloads that configuration so the gateway holds data, and only
 * then sets the fault. Two further tests cover a type mismatch across repeated upload presses and
 * the naming of reported type codes.
 */
#include <gtest/gtest.h>

#include "SequenceFixture.h"
#include "serial/Frame.h"
#include "serial/SerialTexts.h"

namespace tarvex::serial {
namespace {

using test::SerialBench;
using test::sampleConfiguration;

enum class Op { Download, Upload };
// Each Fault selects which GatewayFaults code set the row's code goes into.
enum class Fault { Silent, WrongSum, Refused };

// typeCode may differ from deviceType + 1 to provoke a mismatch. code is the frame code given the
// fault. messages must equal the prompter's messages exactly and in order.
struct FailureCase {
  Op op;
  int deviceType;
  int typeCode;  // what the gateway reports
  int flags;     // 1: FeatureV300, 2: FeatureV244, 4: FeatureV233A
  uint8_t code;
  Fault fault;
  int refusedIndex;  // AddCommand position refused with E1 below, or -1
  int e1;
  std::vector<std::string> messages;
  bool completes;
};

class Failures : public testing::TestWithParam<FailureCase> {};

TEST_P(Failures, ShowTheirMessage) {
  const FailureCase& c = GetParam();
  Configuration cfg = sampleConfiguration(c.deviceType, [&](Configuration& f) {
    f.FeatureV300 = c.flags & 1;
    f.FeatureV244 = c.flags & 2;
    f.FeatureV233A = c.flags & 4;
  });
  SerialBench bench(c.typeCode, 4, 0);
  if (c.op == Op::Upload) {
    Configuration sent = cfg;
    ASSERT_TRUE(bench.download(sent)) << testing::PrintToString(bench.prompter.all);
  }
  GatewayFaults& f = bench.device.faults;
  // refusedIndex takes precedence over fault, so those rows refuse one AddCommand by position with
  // the given E1 and ignore fault.
  if (c.refusedIndex >= 0) {
    f.refusedCommandIndex = c.refusedIndex;
    f.refusalE1 = static_cast<uint8_t>(c.e1);
  } else if (c.fault == Fault::Silent) {
    f.silentCodes.insert(c.code);
  } else if (c.fault == Fault::WrongSum) {
    f.wrongSumCodes.insert(c.code);
  } else {
    f.refusedCodes.insert(c.code);
  }
  // Copied before the operation, to check that a failed download or upload leaves cfg untouched.
  const Configuration before = cfg;
  const bool done = c.op == Op::Download ? bench.download(cfg) : bench.upload(cfg);
  EXPECT_EQ(done, c.completes);
  EXPECT_EQ(bench.prompter.messages, c.messages);
  if (!c.completes) {
    EXPECT_EQ(cfg, before);
  }
}

// Shared by rows whose failure is reported as a type-read timeout, including a silent
// clear-commands code.
const char* kTypeTimeout = "读网关设备类型超时，请检查串口设置等";

// A refused clear-commands on device type 1 still completes after showing its message, while on
// device type 2 it fails. An AddCommand refused with E1 3 gives the one-slave message, and E1 4
// gives the message with the command position. Type code 4 against DeviceType 1 reports a
// mismatch.
INSTANTIATE_TEST_SUITE_P(
    Download, Failures,
    testing::Values(
        FailureCase{Op::Download, 1, 2, 0, 0x01, Fault::Silent, -1, 0, {kTypeTimeout}, false},
        FailureCase{Op::Download, 1, 2, 0, 0x01, Fault::WrongSum, -1, 0,
                    {"下载出错。请检查串口选择和配置、设备是否上电、是否处于配置模式等"}, false},
        FailureCase{Op::Download, 1, 4, 0, 0x00, Fault::Silent, -1, 0, {"设备类型不匹配!"}, false},
        FailureCase{Op::Download, 0, 1, 0, 0x21, Fault::Silent, -1, 0, {"DeviceNet或Profibus配置参数超时"}, false},
        FailureCase{Op::Download, 1, 2, 0, 0x30, Fault::Refused, -1, 0, {"DeviceNet或Profibus参数配置下载出错"}, false},
        FailureCase{Op::Download, 1, 2, 0, 0x03, Fault::Silent, -1, 0, {"Modbus配置参数超时"}, false},
        FailureCase{Op::Download, 1, 2, 0, 0x03, Fault::WrongSum, -1, 0, {"子网1Modbus参数配置下载出错"}, false},
        FailureCase{Op::Download, 2, 3, 0, 0x03, Fault::Refused, -1, 0, {"子网1Modbus参数配置下载出错"}, false},
        FailureCase{Op::Download, 1, 2, 0, 0x14, Fault::Refused, -1, 0, {"清除命令出错"}, true},
        FailureCase{Op::Download, 2, 3, 0, 0x14, Fault::Refused, -1, 0, {"清除子网1命令出错"}, false},
        FailureCase{Op::Download, 1, 2, 0, 0x14, Fault::Silent, -1, 0, {kTypeTimeout}, false},
        FailureCase{Op::Download, 1, 2, 0, 0x10, Fault::Silent, -1, 0, {"添加Modbus命令超时"}, false},
        FailureCase{Op::Download, 1, 2, 0, 0x10, Fault::Refused, 2, 3, {"不支持配置超过一个Modbus从站"}, false},
        FailureCase{Op::Download, 1, 2, 0, 0x10, Fault::Refused, 2, 4, {"子网1Modbus命令配置2下载出错"}, false},
        FailureCase{Op::Download, 2, 3, 0, 0x10, Fault::Refused, 1, 3, {"子网1Modbus参数配置1下载出错"}, false},
        FailureCase{Op::Download, 1, 2, 1, 0x32, Fault::Silent, -1, 0, {"下载配置参数超时"}, false},
        FailureCase{Op::Download, 1, 2, 2, 0x32, Fault::Refused, -1, 0, {"下载配置参数出错"}, false},
        FailureCase{Op::Download, 1, 2, 4, 0x34, Fault::Silent, -1, 0, {"下载Profibus配置数据失败"}, false},
        FailureCase{Op::Download, 1, 2, 4, 0x34, Fault::Refused, -1, 0, {"下载Profibus配置数据失败"}, false}));

// The upload messages name subnet 1 only for device type 2. The silent code 00 row on device type
// 4 gives the general upload error. Code 33 rows show download-parameter texts.
INSTANTIATE_TEST_SUITE_P(
    Upload, Failures,
    testing::Values(
        FailureCase{Op::Upload, 1, 2, 0, 0x01, Fault::Silent, -1, 0, {kTypeTimeout}, false},
        FailureCase{Op::Upload, 1, 2, 0, 0x01, Fault::WrongSum, -1, 0,
                    {"上载出错。请检查串口选择和配置、设备是否上电、是否处于配置模式等"}, false},
        FailureCase{Op::Upload, 4, 5, 0, 0x00, Fault::Silent, -1, 0,
                    {"上载出错。请检查串口选择和配置、设备是否上电、是否处于配置模式等"}, false},
        FailureCase{Op::Upload, 0, 1, 0, 0x22, Fault::Silent, -1, 0, {"读DeviceNet/Profibus配置超时"}, false},
        FailureCase{Op::Upload, 1, 2, 0, 0x31, Fault::WrongSum, -1, 0, {"读DeviceNet/Profibus配置出错"}, false},
        FailureCase{Op::Upload, 1, 2, 0, 0x04, Fault::Silent, -1, 0, {"读Modbus配置超时"}, false},
        FailureCase{Op::Upload, 1, 2, 0, 0x04, Fault::WrongSum, -1, 0, {"读Modbus配置出错"}, false},
        FailureCase{Op::Upload, 2, 3, 0, 0x04, Fault::Refused, -1, 0, {"读子网1Modbus配置出错"}, false},
        FailureCase{Op::Upload, 1, 2, 0, 0x15, Fault::Silent, -1, 0, {"读Modbus命令数超时"}, false},
        FailureCase{Op::Upload, 1, 2, 0, 0x15, Fault::Refused, -1, 0, {"读Modbus命令数出错"}, false},
        FailureCase{Op::Upload, 2, 3, 0, 0x15, Fault::WrongSum, -1, 0, {"读子网1Modbus命令数出错"}, false},
        FailureCase{Op::Upload, 1, 2, 0, 0x16, Fault::Silent, -1, 0, {"读Modbus命令列表超时"}, false},
        FailureCase{Op::Upload, 1, 2, 0, 0x16, Fault::WrongSum, -1, 0, {"读Modbus命令列表包0出错"}, false},
        FailureCase{Op::Upload, 2, 3, 0, 0x16, Fault::Refused, -1, 0, {"读子网1Modbus命令列表包0出错"}, false},
        FailureCase{Op::Upload, 1, 2, 1, 0x33, Fault::Silent, -1, 0, {"下载配置参数超时"}, false},
        FailureCase{Op::Upload, 1, 2, 1, 0x33, Fault::Refused, -1, 0, {"下载配置参数出错"}, false},
        FailureCase{Op::Upload, 1, 2, 4, 0x35, Fault::Silent, -1, 0, {"上载Profibus配置数据失败"}, false},
        FailureCase{Op::Upload, 1, 2, 4, 0x35, Fault::Refused, -1, 0, {"上载Profibus配置数据失败"}, false}));

// The mismatch is remembered. The second press writes nothing, so the port sees only the first
// request, and canUpload stays false. The status line names the type code, kind and DeviceType on
// both sides.
TEST(SerialUpload, TypeMismatchRefusesTheSecondPress) {
  Configuration cfg = sampleConfiguration(1);
  SerialBench bench(3);
  SerialUpload dialog(cfg, bench.state, bench.link, bench.prompter, bench.progress);
  ASSERT_TRUE(dialog.open());
  EXPECT_FALSE(dialog.upload());
  EXPECT_FALSE(dialog.upload());
  EXPECT_EQ(bench.prompter.messages, std::vector<std::string>{"设备类型不匹配!"});
  EXPECT_EQ(bench.progress.lines.back(),
            "status1:配置文件: 类型码2 Profibus网关 (DeviceType 1); 网关: 类型码3 四子网网关 (DeviceType 2)");
  EXPECT_EQ(bench.port.written.size(), 1u);
  EXPECT_FALSE(dialog.canUpload());
}

// Every byte gets a text: 5 names its kind and DeviceType 4, while 0 and 255 fall back to the
// unknown-type text.
TEST(SerialTexts, AnyReportedByteIsNamed) {
  EXPECT_EQ(texts::gatewayKindText(5), "类型码5 以太网网关 (DeviceType 4)");
  EXPECT_EQ(texts::gatewayKindText(0), "类型码0 未知类型");
  EXPECT_EQ(texts::gatewayKindText(255), "类型码255 未知类型");
}

}  // namespace
}  // namespace tarvex::serial
