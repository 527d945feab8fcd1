#!/usr/bin/python3
"""Writes the template workbooks of the document export into resources/templates.

Each template has the sheets 现场总线, 子网 and 命令列表 with captions in row 1;
the export fills the rows below. Edit the captions here and run the script again
(needs python3-openpyxl); a user may also replace a template with their own.
"""
import datetime
import os
import sys

from openpyxl import Workbook
from openpyxl.styles import Alignment, Border, Font, PatternFill, Side
from openpyxl.utils import get_column_letter

FIELDBUS_KL340 = ["总线类型", "站地址", "波特率", "输入字节数", "输出字节数",
                  "输入有效数据长度/超时处理", "超时次数"]
COMMANDS_KL340 = ["序号", "从站地址", "功能码", "寄存器起始地址", "数据个数", "字节个数",
                  "内存映射起始地址", "位偏移量", "字/字节映射", "扫描方式"]

TEMPLATES = {
    "PZ.xlsx": {
        "现场总线": ["总线类型", "站地址", "波特率", "输入字节数", "输出字节数",
                 "Profibus配置方式", "Profibus配置数据"],
        "子网": ["子网号", "协议类型", "波特率", "数据位", "奇偶校验", "停止位", "从站地址",
               "传输模式", "响应等待时间(ms)", "轮循延时时间(ms)", "输出命令轮循模式",
               "脉冲输出时间(ms)", "扫描比率"],
        "命令列表": ["序号", "从站地址", "功能码", "寄存器起始地址", "数据个数", "字节个数",
                 "内存映射起始地址", "位偏移量", "字/字节映射", "校验类型", "扫描方式"],
    },
    "KL-340_Modbus_Master格式.xlsx": {
        "现场总线": FIELDBUS_KL340,
        "子网": ["协议类型", "波特率", "数据位", "奇偶校验", "停止位", "传输模式",
               "响应等待时间(ms)", "轮循延时时间(ms)", "输出命令轮循模式", "扫描比率",
               "Modbus命令状态", "通信接口"],
        "命令列表": COMMANDS_KL340,
    },
    "KL-340_Modbus_Slave格式.xlsx": {
        "现场总线": FIELDBUS_KL340,
        "子网": ["协议类型", "波特率", "数据位", "奇偶校验", "停止位", "从站地址", "传输模式",
               "通信接口"],
        "命令列表": COMMANDS_KL340,
    },
    "KL-340_通用模式格式.xlsx": {
        "现场总线": FIELDBUS_KL340,
        "子网": ["协议类型", "波特率", "数据位", "奇偶校验", "停止位", "控制方式",
               "字符超时时间(ms)", "字符个数", "自动发送", "自动发送周期(ms)", "使用CRC校验",
               "通信接口"],
        "命令列表": COMMANDS_KL340,
    },
}

# Columns the export may fill beyond the captions above (interfaces, Ethernet).
EXTRA_COLUMNS = 2


def width(text):
    # CJK characters take about two character widths.
    return sum(2 if ord(ch) > 0x2E80 else 1 for ch in text) + 4


def make(path, sheets):
    wb = Workbook()
    wb.remove(wb.active)
    header_font = Font(bold=True)
    header_fill = PatternFill("solid", fgColor="DDEBF7")
    thin = Side(style="thin", color="808080")
    for name, captions in sheets.items():
        ws = wb.create_sheet(name)
        for col, caption in enumerate(captions, start=1):
            cell = ws.cell(row=1, column=col, value=caption)
            cell.font = header_font
            cell.fill = header_fill
            cell.border = Border(bottom=thin)
            cell.alignment = Alignment(horizontal="center", vertical="center")
        for col in range(1, len(captions) + EXTRA_COLUMNS + 1):
            caption = captions[col - 1] if col <= len(captions) else ""
            ws.column_dimensions[get_column_letter(col)].width = max(12, width(caption))
        ws.freeze_panes = "A2"
    stamp = datetime.datetime(2024, 1, 1)
    wb.properties.created = stamp
    wb.properties.modified = stamp
    wb.properties.creator = "Tarvex"
    wb.save(path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "resources", "templates")
    os.makedirs(out, exist_ok=True)
    for name, sheets in TEMPLATES.items():
        make(os.path.join(out, name), sheets)
        print(os.path.join(out, name))


if __name__ == "__main__":
    main()
