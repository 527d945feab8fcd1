#!/usr/bin/python3
"""Keyboard and screen-reader walk through every dialog of the desktop tool.

Run under a display with an accessibility bus and xdotool, e.g.
  dbus-run-session -- xvfb-run -a env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
      python3 tests/gui/frame/a11y_dialogs_probe.py build
Starts simulated gateways on loopback, then the program twice (a serial kind
and the Ethernet kind). Every dialog is opened with menu keys only, its
accessible tree is walked for shown controls without a name, and it is
answered with keys only (Esc unless a step says otherwise); a dialog that Esc
does not close is a finding. Exit 1 on any finding.
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from a11y_probe import find_app, report, walk  # noqa: E402

findings = []
# Qt's own file chooser: walked and listed, but its insides are not ours to name.
QT_OWN = {"打开", "保存", "另存为"}


def keys(*seq):
    for k in seq:
        subprocess.run(["xdotool", "key", "--clearmodifiers", k], check=False)
        time.sleep(0.35)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=False)
    time.sleep(0.3)


def dialogs(app):
    """Shown top-level windows of the program other than the main window, newest last."""
    out = []
    try:
        count = app.childCount
    except Exception:
        return out
    for i in range(count):
        try:
            w = app.getChildAtIndex(i)
            if w is None or w.getRole() == pyatspi.ROLE_FRAME:
                continue
            if not w.getState().contains(pyatspi.STATE_SHOWING):
                continue
            out.append(w)
        except Exception:
            continue
    return out


def handle(app, answers, label):
    """Probes and answers every dialog that comes up after a command.

    answers maps a dialog's name to the keys that answer it (once each);
    everything else gets Esc and must close."""
    seen = []
    for _ in range(12):
        time.sleep(1.2)
        shown = dialogs(app)
        if not shown:
            break
        top = shown[-1]
        name = top.name or ""
        seen.append(name)
        missing = report(f"{label}: {name}", walk(top))
        if top.getRole() == pyatspi.ROLE_ALERT:
            missing = [m for m in missing if m[0] != "image"]  # the message box's decorative icon
        if name not in QT_OWN:
            findings.extend((label + " / " + name, r, d) for r, d in missing)
        if name in answers and answers[name]:
            step = answers[name].pop(0)
            if callable(step):
                step()
            else:
                keys(*step)
            continue
        before = len(shown)
        keys("Escape")
        time.sleep(0.8)
        after = dialogs(app)
        # Still there with nothing new on top: Esc did not close it.
        if len(after) == before and after and after[-1].name == name:
            findings.append((label + " / " + name, "Esc does not close", 0))
            break
    print(f"-- {label}: dialogs {seen}")
    if not seen:
        findings.append((label, "no dialog came up", 0))
    return seen


def run(program, args, env, steps):
    proc = subprocess.Popen([program] + args, env=env)
    try:
        app = find_app("tarvex")
        if app is None:
            findings.append(("start", "not on the accessibility bus", 0))
            return
        time.sleep(1.5)
        for label, trigger, answers in steps:
            # No window manager gives the focus back once a dialog closes.
            subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "tarvex", "windowfocus"],
                           check=False, timeout=10)
            time.sleep(0.3)
            keys(*trigger)
            handle(app, answers, label)
        if proc.poll() is not None:
            findings.append((steps[-1][0], "the program ended; Esc must keep it open", 0))
    finally:
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()


def start_sim(sim, args, prefix, out):
    f = open(out, "w")
    p = subprocess.Popen([sim] + args, stdout=f, stderr=subprocess.STDOUT)
    for _ in range(50):
        with open(out) as r:
            for line in r:
                if line.startswith(prefix):
                    return p, line[len(prefix):].strip()
        time.sleep(0.1)
    return p, ""


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    program = os.path.join(build, "src/gui/tarvex")
    sim = os.path.join(build, "src/sim/tarvex-gateway-sim")
    cli = os.path.join(build, "src/cli/tarvex-cli")
    tmp = tempfile.mkdtemp()
    sims = []
    try:
        p, eth = start_sim(sim, ["--ethernet", "--debug", "--bind", "127.0.0.1", "--type-code", "5"], "ethernet: ",
                           os.path.join(tmp, "eth.txt"))
        sims.append(p)
        p, pty = start_sim(sim, ["--serial", "--debug", "--type-code", "2"], "serial: ", os.path.join(tmp, "ser.txt"))
        sims.append(p)
        print("simulators:", eth, pty)
        serial_cfg = os.path.join(tmp, "serial.chg")
        subprocess.run([cli, "new", "--kind", "3", "--out", serial_cfg], check=True)
        env = dict(os.environ, TARVEX_BROADCAST="127.0.0.1", TARVEX_EXTRA_PORTS=pty, QT_ACCESSIBILITY="1",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", HOME=tmp)

        enter = [("Return",)]
        run(program, [serial_cfg], env, [
            ("冲突检测", ("alt+t", "t"), {}),
            ("串口配置", ("alt+t", "p"), {}),
            # The settings come first once per run; Enter takes the simulator's port.
            ("串口下载", ("alt+t", "d"), {"串口配置": list(enter), "下载配置": list(enter)}),
            ("串口上载", ("alt+t", "u"), {"上载配置": list(enter)}),
            ("调试 (串口)", ("alt+t", "s"), {}),
            ("比较配置", ("alt+t", "Up", "Return"),
             {"打开": [lambda: (type_text(serial_cfg), keys("Return"))]}),
            ("关于", ("alt+h", "a"), {}),
            # Automatic mapping changes the document, so closing asks to save; Esc keeps it open.
            ("自动计算映射地址", ("ctrl+m",), {"Tarvex": [("Return",)]}),
            ("保存配置", ("alt+f", "x"), {}),
        ])
        pick = [("Down", "Return")]
        run(program, [], env, [
            ("以太网配置", ("alt+t", "e"), {}),
            ("TCP 下载", ("alt+t", "d"), {"搜索设备": list(pick), "下载配置": list(enter)}),
            ("TCP 上载", ("alt+t", "u"), {"搜索设备": list(pick)}),
        ])
    finally:
        for p in sims:
            p.terminate()
            p.wait(5)
    print("findings:", len(findings))
    for f in findings:
        print("  ", f)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
