/*
 * Holds the static table of every menu, toolbar and pop-up command, and the rules that enable
 * them. The toolbar layout refers to commands by id, and findCommand maps an id back to its table
 * row. commandEnabled decides, for the configuration and the tree selection, whether a command can
 * be used.
 */
#include "CommandTable.h"

#include "tree/TreeEditor.h"

namespace tarvex::app {

// Twenty-five rows in menu order. separatorBefore puts a divider above Exit, Upload, ConflictView
// and CopyNode. AutoMap has no caption because it appears only on the toolbar.
const std::array<Command, 25> kCommands = {{
    {id::New, Menu::File, "新建(&N)", "Ctrl+N", "新建", "建立新的配置", false},
    {id::Open, Menu::File, "打开(&O)...", "Ctrl+O", "打开", "打开一个配置文件", false},
    {id::Save, Menu::File, "保存(&S)", "Ctrl+S", "保存", "保存当前配置", false},
    {id::SaveAs, Menu::File, "另存为(&A)...", "", "", "用新名称保存当前配置", false},
    {id::Exit, Menu::File, "退出(&X)", "", "", "退出程序；配置改变时提示保存", true},
    {id::AddNode, Menu::Edit, "增加节点(&N)", "", "增加节点", "在子网下增加一个Modbus节点", false},
    {id::DeleteNode, Menu::Edit, "删除节点(&D)", "", "删除节点", "删除所选节点及其命令", false},
    {id::AddCommand, Menu::Edit, "增加命令(&I)", "", "增加命令", "为所选节点增加一条Modbus命令", false},
    {id::DeleteCommand, Menu::Edit, "删除命令(&E)", "", "删除命令", "删除所选Modbus命令", false},
    {id::SerialSettings, Menu::Tools, "串口配置(&P)", "", "", "设置与网关连接的串口", false},
    {id::EthernetSettings, Menu::Tools, "以太网配置(&E)", "", "", "设置网关的以太网地址", false},
    {id::Upload, Menu::Tools, "上载配置(&U)", "", "上载配置", "从网关读取配置", true},
    {id::Download, Menu::Tools, "下载配置(&D)", "", "下载配置", "把配置写入网关", false},
    {id::ConflictView, Menu::Tools, "冲突检测(&T)", "", "冲突检测", "显示内存映射的输入、输出和冲突", true},
    {id::Export, Menu::Tools, "文挡输出(&O)", "", "文档输出", "把配置输出到Excel工作簿", false},
    {id::Debug, Menu::Tools, "通信调试(&S)", "", "调试", "查看网关的命令结果和内存数据", false},
    {id::HelpContents, Menu::Help, "内容(&C)", "", "", "打开软件说明书", false},
    {id::About, Menu::Help, "关于(&A)...", "", "", "显示程序名称和版本", false},
    // Toolbar-only, so its key is the keyboard's way to it.
    {id::AutoMap, Menu::ToolbarOnly, "", "Ctrl+M", "自动计算映射地址", "自动计算所有命令的内存映射地址", false},
    {id::PopupAddNode, Menu::Popup, "增加节点", "", "", "在子网下增加一个Modbus节点", false},
    {id::PopupDeleteNode, Menu::Popup, "删除节点", "", "", "删除所选节点及其命令", false},
    {id::PopupAddCommand, Menu::Popup, "增加命令", "", "", "为所选节点增加一条Modbus命令", false},
    {id::PopupDeleteCommand, Menu::Popup, "删除命令", "", "", "删除所选Modbus命令", false},
    {id::CopyNode, Menu::Popup, "复制节点", "", "", "复制所选节点及其命令", true},
    {id::PasteNode, Menu::Popup, "粘贴节点", "", "", "把复制的节点粘贴到所选节点的子网", false},
}};

// Thirteen buttons in five groups, split by four zero separators; every id used here has a
// non-empty toolTip in kCommands.
const std::array<int, 17> kToolbarLayout = {
    id::New,    id::Open,     id::Save,         0,           id::AddNode, id::DeleteNode,
    id::AddCommand, id::DeleteCommand, 0,          id::Upload,  id::Download, 0,
    id::ConflictView, id::AutoMap, 0,              id::Export,  id::Debug};

const char* menuTitle(Menu menu) {
  switch (menu) {
    case Menu::File: return "文件(&F)";
    case Menu::Edit: return "编辑(&E)";
    case Menu::Tools: return "工具(&T)";
    case Menu::Help: return "帮助(&H)";
    // ToolbarOnly and Popup commands have no menu-bar title, so they get an empty string.
    default: return "";
  }
}

const Command* findCommand(int commandId) {
  // Id 0 is the toolbar separator and never names a command.
  if (commandId == 0) return nullptr;
  for (const Command& c : kCommands)
    if (c.id == commandId) return &c;
  return nullptr;
}

bool commandEnabled(int commandId, const Configuration& cfg, const TreeEditor& tree) {
  switch (commandId) {
    case id::AddNode: case id::DeleteNode: case id::AddCommand: case id::DeleteCommand:
    case id::PopupAddNode: case id::PopupDeleteNode: case id::PopupAddCommand: case id::PopupDeleteCommand:
    case id::CopyNode: case id::PasteNode:
      // Node and command edits, in menu and pop-up form alike, are decided by the tree editor.
      return tree.enabled(commandId);
    // Serial settings are offered only for non-Ethernet gateways and Ethernet settings only for
    // Ethernet ones, so exactly one of the two is enabled.
    case id::SerialSettings: return !cfg.kind().isEthernet();
    case id::EthernetSettings: return cfg.kind().isEthernet();
    case id::ConflictView: return cfg.conflictViewAvailable();
    case id::Debug: return cfg.debugMonitorAvailable();
    case id::AutoMap: return cfg.automaticMappingAvailable();
    // Commands without a rule of their own are enabled when their id is in the table; an unknown
    // id is disabled.
    default: return findCommand(commandId) != nullptr;
  }
}

}  // namespace tarvex::app
