#pragma once

namespace tarvex {

// The kind of gateway a configuration is for, as DeviceType holds it (0..7).
// The gateway reports its kind as a type code, DeviceType + 1. The Profibus
// kinds differ in small ways and are known by their number.
class GatewayKind {
 public:
  enum Value : int {
    DeviceNet = 0,
    Profibus1 = 1,
    FourSubnet = 2,  // four subnets, no fieldbus item
    Profibus3 = 3,
    Ethernet = 4,
    Profibus5 = 5,
    Profibus6 = 6,
    Profibus7 = 7,
  };

  constexpr explicit GatewayKind(int deviceType) : type_(deviceType) {}
  static constexpr GatewayKind fromTypeCode(int typeCode) { return GatewayKind(typeCode - 1); }
  static constexpr bool isValidDeviceType(long long t) { return t >= DeviceNet && t <= Profibus7; }

  constexpr int deviceType() const { return type_; }
  constexpr int typeCode() const { return type_ + 1; }
  constexpr bool is(Value v) const { return type_ == v; }

  constexpr bool isDeviceNet() const { return type_ == DeviceNet; }
  constexpr bool isFourSubnet() const { return type_ == FourSubnet; }
  constexpr bool isEthernet() const { return type_ == Ethernet; }
  // Profibus on the fieldbus side.
  constexpr bool isProfibus() const {
    return is(Profibus1) || is(Profibus3) || is(Profibus5) || is(Profibus6) || is(Profibus7);
  }
  // The tree's first item is "现场总线" with the fieldbus page.
  constexpr bool hasFieldbusPage() const { return !isFourSubnet() && !isEthernet(); }
  // The tree's first item opens a page of its own: "现场总线" or "以太网".
  constexpr bool hasBusPage() const { return !isFourSubnet(); }
  // The subnet page captions its line settings as a serial port's.
  constexpr bool hasSerialCaptions() const { return isEthernet() || is(Profibus3) || is(Profibus6); }
  // The serial download writes a Profibus parameter block (kind 5 gets its
  // sizes from the master's tool).
  constexpr bool hasProfibusBlock() const { return is(Profibus1) || is(Profibus3) || is(Profibus6) || is(Profibus7); }
  // Profibus parameters carry the input length byte (block length 3, long reply form).
  constexpr bool hasLongProfibusBlock() const { return is(Profibus3) || is(Profibus6); }
  // The subnet block is the long one (length 23) whatever the feature flags say.
  constexpr bool hasLongSubnetBlock() const { return is(Profibus3) || is(Profibus5) || is(Profibus6); }
  // WordMapping holds a word/byte mapping whatever the feature flags say.
  constexpr bool hasWordMapping() const { return is(Profibus3); }
  // The debug monitor runs over the serial debug interface whatever the feature flags say.
  constexpr bool hasSerialDebug() const { return is(Profibus3); }
  // Subnet 1 of a new configuration is a Modbus slave / in generic mode.
  constexpr bool startsAsModbusSlave() const { return is(Profibus5); }
  constexpr bool startsInGenericMode() const { return is(Profibus6); }
  // Command entries a ReadCommandPacket reply carries.
  constexpr int commandsPerPacket() const { return isFourSubnet() ? 20 : 6; }
  // Fieldbus byte counts of a new configuration.
  constexpr const char* defaultFieldbusBytes() const {
    if (isDeviceNet()) return "64";
    if (isProfibus()) return "112";
    return "8";
  }

  constexpr bool operator==(const GatewayKind&) const = default;

 private:
  int type_;
};

}  // namespace tarvex
