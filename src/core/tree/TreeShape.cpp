#include "TreeShape.h"

namespace tarvex {

int subnetOfLabel(std::string_view label) {
  if (label == "子网" || label == "子网1" || label == "子网Ⅰ") return 1;
  if (label == "子网2" || label == "子网Ⅱ") return 2;
  if (label == "子网3") return 3;
  if (label == "子网4") return 4;
  return 0;
}

std::vector<std::string> topLevelLabels(const Configuration& cfg) {
  switch (cfg.DeviceType) {
    case 2: return {"子网1", "子网2", "子网3", "子网4"};
    case 4:
      if (cfg.FeatureV312) return {"以太网", "子网Ⅰ"};
      return {"以太网", "子网Ⅰ", "子网Ⅱ"};
    default: return {"现场总线", "子网"};
  }
}

std::string_view commandLabel(std::string_view fc) {
  if (fc == "1") return "读线圈状态";
  if (fc == "2") return "读输入状态";
  if (fc == "3") return "读保持寄存器";
  if (fc == "4") return "读输入寄存器";
  if (fc == "5") return "写单个线圈";
  if (fc == "6") return "预置单个寄存器";
  if (fc == "15") return "写多个线圈";
  if (fc == "16") return "预置多个寄存器";
  return {};
}

const std::array<CommandChoice, 14> kCommandChoices{{
    {"01 ", "读线圈状态", 1, true},
    {"02 ", "读输入状态", 2, true},
    {"03 ", "读保持寄存器", 3, true},
    {"04 ", "读输入寄存器", 4, true},
    {"05 ", "写单个线圈", 5, true},
    {"06 ", "预置单个寄存器", 6, true},
    {"07 ", "读不正常状态", 7, false},
    {"08 ", "诊断", 8, false},
    {"11 ", "通讯事件控制", 11, false},
    {"12 ", "通讯事件记录", 12, false},
    {"13 ", "程序控制器", 13, false},
    {"14 ", "查询控制器", 14, false},
    {"15 ", "写多个线圈", 15, true},
    {"16 ", "预置多个寄存器", 16, true},
}};

}  // namespace tarvex
