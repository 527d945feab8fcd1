/*
 * Holds the literal texts that choice fields store and that other code compares against, grouped
 * by the setting they serve. These include switches and address modes, subnet protocols, parities,
 * output and frame modes, node and scan words, word mapping and swaps, timeout actions, bus types
 * and the not-filled marker. A field holds one of these texts exactly as written, so changing a
 * constant's spelling changes what existing files and every comparison match.
 */
#pragma once

#include <array>

// The option words that choice fields hold literally (UTF-8 inside the
// program; the file boundary converts them to GBK).
namespace tarvex::words {

// The pair used by the on/off choices.
inline constexpr const char* On = "开启";
inline constexpr const char* Off = "关闭";
inline constexpr const char* AutoDetect = "自动侦听";
// The three ways an IP address can be obtained.
inline constexpr const char* IpStatic = "静态配置";
inline constexpr const char* IpDhcp = "DHCP";
inline constexpr const char* IpBootp = "BOOTP";
inline constexpr const char* ByByteCount = "使用字节数选择";
inline constexpr const char* ByConfigData = "输入配置数据";

// The protocols a subnet can run.
inline constexpr const char* ModbusMaster = "Modbus主站";
inline constexpr const char* ModbusSlave = "Modbus从站";
inline constexpr const char* Generic = "通用模式";
inline constexpr const char* Custom = "自定义协议";

// The parity texts; Parities below fixes their order.
inline constexpr const char* ParityNone = "无";
inline constexpr const char* ParityOdd = "奇校验";
inline constexpr const char* ParityEven = "偶校验";
inline constexpr const char* ParityMark = "标记";
inline constexpr const char* ParitySpace = "空格";
// The parities in the order of their code on the wire, serial and Ethernet alike.
inline constexpr std::array<const char*, 5> Parities = {ParityNone, ParityOdd, ParityEven, ParityMark,
                                                        ParitySpace};

inline constexpr const char* OutputContinuous = "连续输出";
inline constexpr const char* OutputDisabled = "禁止输出";
inline constexpr const char* OutputOnChange = "逢变输出";
inline constexpr const char* OutputPulse = "脉冲输出";

inline constexpr const char* FrameByTimeout = "字符超时";
inline constexpr const char* FrameByCount = "字符个数";
inline constexpr const char* FrameByDelimiter = "分隔符";

// NodeEntry::Name in Records.h defaults to this same text.
inline constexpr const char* NewNode = "新节点";
inline constexpr const char* ScanFast = "快速扫描";
inline constexpr const char* ScanSlow = "慢速扫描";

// WordFull, WordHighByte and WordLowByte are the word/byte mapping choices; the Swap texts are the
// byte-swap choices, which Configuration::usesWordMapping decides between.
inline constexpr const char* WordFull = "全字";
inline constexpr const char* WordHighByte = "高字节";
inline constexpr const char* WordLowByte = "低字节";
inline constexpr const char* SwapNone = "不交换";
inline constexpr const char* Swap = "交换";
inline constexpr const char* SwapFourBytes = "四字节交换";

inline constexpr const char* TimeoutClear = "超时清零";
inline constexpr const char* TimeoutHold = "保持";

inline constexpr const char* SetByRotarySwitch = "通过旋码开关设置";
inline constexpr const char* Adaptive = "自适应";

inline constexpr const char* BusDeviceNet = "DeviceNet";
inline constexpr const char* BusProfibus = "Profibus";
inline constexpr const char* BusEthernetIp = "EtherNet/IP";

// This is the same "-1" that FIELDBUS treats as not filled and that NodeEntry::Address starts
// with.
inline constexpr const char* NotFilled = "-1";

}  // namespace tarvex::words
