/*
 * Holds the Chinese captions, help texts and prompts of the property pages as inline constexpr C
 * strings, grouped by page. The row builders pass them as caption and help arguments. Because they
 * are inline, each name is a single entity across every translation unit that includes this
 * header. Several captions and help texts quote an accepted range that the builders also pass as a
 * ValueRange, so a range change must be made in both places.
 */
#pragma once

// Captions, help texts and messages of the property pages, as the user sees them.
namespace tarvex::pagetext {

// Fieldbus and Ethernet page
inline constexpr const char* BusType = "总线类型";
// Used as the help text of the read-only bus type row on every fieldbus-type page.
inline constexpr const char* BusTypeHelp = "连接到网关的现场总线类型";
// The "0～63" in this caption matches ValueRange{0, 63} in deviceNetRows.
inline constexpr const char* DeviceNetAddress = "DeviceNet地址(0～63)";
inline constexpr const char* DeviceNetAddressHelp = "DeviceNet地址";
// There is no separate help text: deviceNetRows passes this caption as the baud row's help as
// well.
inline constexpr const char* DeviceNetBaud = "DeviceNet通讯波特率";
inline constexpr const char* DeviceNetInput = "DeviceNet输入字节数";
// The maxima quoted here, 160 input and 112 output bytes, equal the largest choices deviceNetRows
// offers when FeatureV245 is off.
inline constexpr const char* DeviceNetInputHelp =
    "DeviceNet输入字节数，TX-14、TX-140 输入字节数最大160，输入 ＋ 输出 ＜ 240 字节";
inline constexpr const char* DeviceNetOutput = "DeviceNet输出字节数";
inline constexpr const char* DeviceNetOutputHelp =
    "DeviceNet输出字节数，TX-14、TX-140 输出字节数最大112，输入 ＋ 输出 ＜ 240 字节";

inline constexpr const char* IpMode = "IP设定方式";
inline constexpr const char* IpAddress = "IP地址";
inline constexpr const char* SubnetMask = "子网掩码";
inline constexpr const char* GatewayAddress = "网关地址";
inline constexpr const char* Dns1 = "DNS1";
inline constexpr const char* Dns2 = "DNS2";
inline constexpr const char* EthernetLengthByte = "输入有效数据长度";
// The two options named in this text are the same words onOff() returns, so rename them together.
inline constexpr const char* EthernetLengthByteHelp =
    "当子网协议类型选择为“通用模式”后，输入有效数据长度功能有效，选项：\n\n"
    "开启：以太网输入数据中第一个字节用来表示串口接收数据帧的长度；\n\n"
    "关闭：以太网输入数据中无用来表示数据长度的字节";
inline constexpr const char* Transaction = "事务序号";
// Like the length-byte help, this names the onOff() words as its options.
inline constexpr const char* TransactionHelp =
    "当子网协议类型选择为“通用模式”后，事务序号功能有效，选项：\n\n开启：使用事务序号；\n\n关闭：不使用事务序号";

inline constexpr const char* ProfibusInput = "Profibus输入字节数";
inline constexpr const char* ProfibusOutput = "Profibus输出字节数";
// Used as a displayed value, not a caption: profibusRows writes it into the greyed size rows.
inline constexpr const char* SetByProfibusMaster = "通过Profibus主站的组态软件设置";
inline constexpr const char* ProfibusLengthByte = "Profibus输入有效数据长度";
inline constexpr const char* ProfibusLengthByteHelp =
    "当子网协议类型选择为\\\"通用模式\\\"时，Profibus输入有效数据长度功能为有效。\n"
    "开启：Profibus输入数据中第一个字节用来表示串口接收数据帧的长度；\n"
    "关闭：Profibus输入数据中无用来表示数据长度的字节。";
inline constexpr const char* DoubleErrorClear = "输入数据双误清零";
inline constexpr const char* DoubleErrorClearHelp =
    "当某条Modbus读命令连续两次未收到正确响应时，设置此条读命令对应的Profibus输入数据到零。\n"
    "选择\\\"开启\\\"，此功能生效；\n选择\\\"关闭\\\"，此功能不使用。\n";
// Names the two timeout actions that profibusRows offers as choices.
inline constexpr const char* TimeoutAction = "输入数据超时清零/保持";
inline constexpr const char* TimeoutActionHelp =
    "输入数据超时清零/保持：\n"
    "    当Modbus命令超时达到设置的次数，对应的Profibus输入数据是否被清零。\n"
    "    选择“超时清零”，Modbus命令超时达到设置次数，Profibus输入数据清零；\n"
    "    选择“保持”，Modbus命令超时或错误，Profibus输入数据保持最后一次接收到的正确数据。";
inline constexpr const char* TimeoutCount = "超时次数";
// The 2～254 range quoted here matches the ValueRange{2, 254} on the timeout count row.
inline constexpr const char* TimeoutCountHelp =
    "超时次数：\n    当“输入数据超时清零/保持”选中“超时清零”后有效。\n    输入范围2 ～ 254， 默认值3。";
inline constexpr const char* CommandStatus = "Modbus命令状态";
// The six-byte limit stated here matches the choices in profibusRows: off, then 1 to 6 bytes.
inline constexpr const char* CommandStatusHelp =
    "Modbus命令状态：\n"
    "    在Profibus输入数据中插入Modbus命令状态字节，位于Profibus输入数据的最前端。\n"
    "    状态字节的每个位对应一条Modbus命令，第0个字节第0位对应第1条Modbus命令，"
    "第0个字节第1位对应第2条Modbus命令，......\n"
    "    最多可配置的Modbus命令条数是48条，因此命令状态最多占6个字节。\n"
    "    若不使用可选择“关闭”。";
inline constexpr const char* ProfibusConfigMode = "Profibus配置方式";
inline constexpr const char* ProfibusConfigModeHelp = "Profibus配置方式有两种：使用字节数选择，输入配置数据";
// The eight-byte cap appears in both this caption and the help text below, so keep the two in
// step.
inline constexpr const char* ProfibusConfigData = "Profibus配置数据（最多8个字节）";
inline constexpr const char* ProfibusConfigDataHelp = "格式如：D1 E1\n上述例子有2个字节，最多可以有8个字节";

// Subnet page
inline constexpr const char* Protocol = "协议类型选择";
inline constexpr const char* SerialBaud = "串口通讯波特率";
inline constexpr const char* ModbusBaud = "Modbus通讯波特率";
inline constexpr const char* DataBits = "数据位";
inline constexpr const char* Parity = "奇偶校验方式";
inline constexpr const char* StopBits = "停止位";
inline constexpr const char* SlaveAddress = "从站地址";
inline constexpr const char* Transmission = "通讯传输模式";
// These captions carry their ranges in parentheses and are shown as is.
inline constexpr const char* ResponseTimeout = "响应等待时间(5～60000ms)";
inline constexpr const char* PollDelay = "轮循延时时间(0～2500ms)";
inline constexpr const char* OutputMode = "输出命令轮循模式";
inline constexpr const char* PulseTime = "脉冲输出时间(200～2500ms)";
inline constexpr const char* ScanRatio = "扫描比率(1～255)";
inline constexpr const char* FrameControl = "控制方式";
inline constexpr const char* CharTimeout = "字符超时时间";
inline constexpr const char* CharCount = "字符个数";
inline constexpr const char* StartChar = "起始符";
inline constexpr const char* EndChar = "结束符";
inline constexpr const char* AutoSend = "自动发送";
inline constexpr const char* AutoSendPeriod = "自动发送周期";
inline constexpr const char* UseCrc = "使用CRC校验";
inline constexpr const char* CommInterface = "通信接口";
inline constexpr const char* DebugInterface = "调试接口";

// One of two protocol help variants: this one lists two protocols and the next lists three.
inline constexpr const char* ProtocolHelpEthernet = "子网协议类型有两种：Modbus主站，通用模式";
inline constexpr const char* ProtocolHelp = "子网协议类型有三种：Modbus主站，Modbus从站，通用模式";
inline constexpr const char* BaudHelp = "Modbus端口的通讯波特率";
inline constexpr const char* BaudHelpSerial = "串口的通讯波特率";
inline constexpr const char* DataBitsHelp = "每个字节的数据位个数";
inline constexpr const char* ParityHelp = "奇偶校验方式";
inline constexpr const char* StopBitsHelp = "停止位个数";
inline constexpr const char* SlaveAddressHelp = "若协议类型为Modbus从站，则为该从站的地址，范围是0～247";
inline constexpr const char* TransmissionHelp = "数据符合MODBUS协议时，有两种通讯传输模式：RTU和ASCII";
inline constexpr const char* ResponseTimeoutHelp =
    "当Modbus主站发送命令后，等待从站响应的时间。从主站开始第一个请求字节开始计时，包含Modbus主站请求帧的发送时间。"
    "也就是说，整个请求/响应的过程不能长于这里设定的时间值。超过这个时间值没有收到响应，网关即判断为从站响应故障。";
inline constexpr const char* PollDelayHelp =
    "一条Modbus命令发完并收到正确响应或响应超时之后，发送下一条Modbus命令之前，延迟的时间";
inline constexpr const char* OutputModeHelp =
    "Modbus写命令（输出命令）有三种输出模式：连续输出，禁止输出，逢变输出\n"
    "连续输出：与Modbus读命令输出方式相同，根据扫描比率进行扫描输出\n"
    "禁止输出：禁止输出Modbus写命令\n"
    "逢变输出：输出数据有变化时，输出写命令，并在接收到正确响应后停止输出";
inline constexpr const char* PulseTimeHelp = "当输出命令轮循模式是脉冲输出时，输出命令的时间间隔";
inline constexpr const char* ScanRatioHelp =
    "慢速扫描周期与快速扫描周期的比值，如果该值设为10，那么快速扫描命令发出10次，慢速扫描命令发出1次";
// The three-method variant, which includes the delimiter method; the start and end character help
// texts apply only under that method.
inline constexpr const char* FrameControlHelpEthernet =
    "在通用模式下，串口接收数据可以通过三种方式来判断一个完整的数据包的结束：字符超时、字符个数和分隔符。\n"
    "字符超时：通过判断字符与字符之间的时间间隔来确定一帧串口数据的结束；\n"
    "字符个数：通过判断字符的个数来确定一帧串口数据的结束。\n"
    "分隔符：通过设定一帧数据的起始字符和结束字符来判断。";
// The two-method variant, without the delimiter method.
inline constexpr const char* FrameControlHelp =
    "在通用模式下，串口接收数据有两种控制方式：字符超时和字符个数。\n"
    "字符超时：通过判断字符与字符之间的时间间隔来确定一帧串口数据的结束；\n"
    "字符个数：通过判断字符的个数来确定一帧串口数据的结束。";
inline constexpr const char* CharTimeoutHelp = "通用模式下字符与字符之间允许的最大时间间隔。范围：10-60000ms。";
inline constexpr const char* CharCountHelp = "通用模式下，串口接收数据帧字符的个数。\n仅当控制方式为字符个数时有效。";
inline constexpr const char* StartCharHelp =
    "请以十进制数格式输入串口帧起始字符编码，合法输入范围0-255\nASCII编码字符请输入十进制编码值\n"
    "仅当控制方式为分隔符方式下有效";
inline constexpr const char* EndCharHelp =
    "请以十进制数格式输入串口帧结束字符编码，合法输入范围0-255\nASCII编码字符请输入十进制编码值\n"
    "仅当控制方式为分隔符方式下有效";
inline constexpr const char* AutoSendHelp =
    "开启自动发送功能：要发送的串口数据无变化时，按照自动发送周期发送串口数据；要发送的串口数据有变化时，"
    "及时发送新串口数据，然后继续按照自动发送周期发送新串口数据。\n"
    "关闭自动发送功能：只有要发送的数据有变化时才发送串口数据。";
inline constexpr const char* AutoSendPeriodHelp = "串口自动发送数据的周期。\n仅当自动发送开启时有效。\n取值范围从10ms~60000ms";
inline constexpr const char* UseCrcHelp =
    "通用模式下，串口发送数据可以自动增加两个字节的CRC校验码；串口接收数据可以自动判断CRC校验码是否正确。"
    "开启后，在输入数据中也会自动移除两个字节的CRC校验码。";
inline constexpr const char* CommInterfaceHelp = "用于选择哪个接口作为通信接口。";
inline constexpr const char* DebugInterfaceHelp = "在调试模式下用于输出调试信息的接口。";

// Confirmation questions for protocol and mode changes on the subnet page.
inline constexpr const char* LeaveMasterQuestion = "继续将会删除所有主站模式下的节点和命令配置，是否确定";
inline constexpr const char* ChangeModeQuestion = "重要更改：继续将会从转到其它串口模式，是否确定";

// Node and command pages
inline constexpr const char* NodeAddress = "从地址(0～247)";
// NodeAddress above quotes 0～247, matching ValueRange{0, 247} in nodeRows. commandRows reuses both
// strings for its slave address row.
inline constexpr const char* NodeAddressHelp = "Modbus从站地址";
inline constexpr const char* FunctionCode = "功能码";
inline constexpr const char* FunctionCodeHelp = "Modbus功能码";
inline constexpr const char* StartAddress = "Modbus寄存器起始地址";
// The 0～65535 quoted here matches the ValueRange on the start address row.
inline constexpr const char* StartAddressHelp = "Modbus从站设备中寄存器/开关量/线圈等起始地址：0～65535";
inline constexpr const char* DataCount = "数据个数";
// dataCountHelp chooses among these four variants: V244 first, then DeviceNet, Profibus and
// four-subnet by device type.
inline constexpr const char* DataCountHelpV244 = "数据个数：1～84（Modbus功能码 3，4，16）；1～400（Modbus功能码 1，2，15）";
inline constexpr const char* DataCountHelpDeviceNet =
    "数据个数：\n  Modbus功能码（3、4、16）：寄存器个数 1～36\n  Modbus功能码（ 1，2，15）：开关量或线圈个数 1 ～ 400";
inline constexpr const char* DataCountHelpProfibus = "数据个数：1～56（Modbus功能码 3，4，16）；1～400（Modbus功能码 1，2，15）";
inline constexpr const char* DataCountHelpFourSubnet =
    "数据个数：1～127（Modbus功能码 3，4，16）；1～2000（Modbus功能码 1，2，15）";
inline constexpr const char* MapAddress = "内存映射起始地址(十六进制)";
// commandRows shows this text when FeatureV244 is set and the next one otherwise.
inline constexpr const char* MapAddressHelpV244 =
    "数据在模块内存中映射的地址范围\nKL305范围：\n  读命令：0x0000～0x00A7\n  写命令：0x4000～0x40A7\n"
    "用户也可以点击“自动计算映射地址”来让软件计算";
inline constexpr const char* MapAddressHelp =
    "数据在模块内存中映射的地址范围\nTX14(TX140)范围：读命令：0x0002～0x009F\n  写命令：0x4000～0x406F\n"
    "  输入映射地址0表示Modbus命令状态,如果N号命令没有响应，该字节为N\n"
    "  输入映射地址1表示Modbus节点状态,M号节点没有响应，该字节即为M\n"
    "  写命令作为本地数据交换也可使用区域：0x0000～0x009F\n"
    "KL300(KL340)范围：读命令：0x0000～0x006F\n  写命令：0x4000～0x406F\n"
    "  写命令作为本地数据交换也可使用区域：0x0000～0x006F\n"
    "VB610范围：读命令：0x0000～0x0BFF\n  写命令：0x4000～0x4BFF\n"
    "  写命令作为本地数据交换也可使用区域：0x0000～0x0BFF\n"
    "用户也可以点击“自动计算映射地址”来让软件计算";
// The 0～7 in this caption matches ValueRange{0, 7} on the bit offset row.
inline constexpr const char* BitOffset = "内存映射位偏移量(0～7)";
inline constexpr const char* BitOffsetHelp =
    "在一些Modbus功能码中，数据的长度是以位为计量的，偏移量指从映射地址字节的特定位开始，范围：0～7";
inline constexpr const char* ByteCount = "字节个数";
// The mapping row uses this caption when the configuration uses word mapping and ByteSwap
// otherwise.
inline constexpr const char* WordMapping = "字/字节映射";
inline constexpr const char* ByteSwap = "字节交换";
// This text and the next differ only by a final newline. wordMappingHelp picks this one for the
// Profibus3 kind and the next for FeatureV233A.
inline constexpr const char* WordMappingHelpKind3 =
    "有三种类型：全字，高字节，低字节。\n每个寄存器有2个字节。\n"
    "全字映射 是将寄存器的2个字节全部放入网关内存缓冲区中；\n"
    "高字节映射 是只将寄存器的高字节放入网关内存缓冲区中；\n"
    "低字节映射 是只将寄存器的低字节放入网关内存缓冲区中。\n";
inline constexpr const char* WordMappingHelpV233A =
    "有三种类型：全字，高字节，低字节。\n每个寄存器有2个字节。\n"
    "全字映射 是将寄存器的2个字节全部放入网关内存缓冲区中；\n"
    "高字节映射 是只将寄存器的高字节放入网关内存缓冲区中；\n"
    "低字节映射 是只将寄存器的低字节放入网关内存缓冲区中。";
// The help used when neither word-mapping variant applies.
inline constexpr const char* ByteSwapHelp = "有两种类型：不交换，交换";
inline constexpr const char* CheckType = "校验类型";
inline constexpr const char* ScanMode = "扫描方式";
// Refers to the scan ratio, which is set on the subnet page.
inline constexpr const char* ScanModeHelp =
    "有两种扫描方式：快速扫描，慢速扫描\n适应用户对不同的命令的快速扫描或慢速扫描的要求\n"
    "慢速扫描等于快速扫描乘以扫描比率（在“子网”设置界面中设置）";

// User messages about node addresses.
inline constexpr const char* DuplicateNodeAddress = "节点名不能有重复!";
inline constexpr const char* PlcAddressQuestion = "您输入的地址可能是PLC地址，将被转换为协议地址!";
// Node names once an address is entered: this prefix and the address.
inline constexpr const char* NodeNamePrefix = "节点-";

}  // namespace tarvex::pagetext
