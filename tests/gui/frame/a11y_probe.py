#!/usr/bin/python3
"""Screen-reader-style probe of the desktop tool through AT-SPI.

Run under a display with an accessibility bus, e.g.
  dbus-run-session -- xvfb-run -a env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
      python3 tests/gui/frame/a11y_probe.py build/src/gui/tarvex
Starts the program, walks its accessible tree (the main window, then the
about box opened through the menu item's AT-SPI action) and lists every
control without a name. Exit 1 when one is found.
"""
import subprocess
import sys
import time

import pyatspi

# Roles that are pure containers or decoration; the rest must be named.
UNNAMED_OK = {
    pyatspi.ROLE_FILLER, pyatspi.ROLE_PANEL, pyatspi.ROLE_SEPARATOR, pyatspi.ROLE_SCROLL_PANE,
    pyatspi.ROLE_VIEWPORT, pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_REDUNDANT_OBJECT, pyatspi.ROLE_SCROLL_BAR,
    pyatspi.ROLE_MENU_BAR, pyatspi.ROLE_STATUS_BAR, pyatspi.ROLE_APPLICATION, pyatspi.ROLE_LAYERED_PANE,
    pyatspi.ROLE_SPLIT_PANE, pyatspi.ROLE_GROUPING,
}


def find_app(name, timeout=15):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name.lower() == name.lower():
                return app
        time.sleep(0.3)
    return None


def walk(node, depth=0, out=None):
    out = [] if out is None else out
    try:
        role = node.getRole()
        name = node.name or ""
    except Exception:
        return out
    try:
        showing = node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        showing = True  # item objects of views may not report states; count them as shown
    out.append((depth, role, node.getRoleName(), name, showing, node))
    try:
        count = node.childCount
    except Exception:
        count = 0
    for i in range(min(count, 400)):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        if child is not None:
            walk(child, depth + 1, out)
    return out


def report(title, nodes):
    missing = []
    print(f"== {title}: {len(nodes)} accessible objects")
    for depth, role, role_name, name, showing, _ in nodes:
        if depth <= 6 or not name:
            print(f"{'  ' * min(depth, 12)}{role_name}: {name!r}{'' if showing else ' (hidden)'}")
        if not name and role not in UNNAMED_OK and showing:
            missing.append((role_name, depth))
    return missing


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build/src/gui/tarvex"
    proc = subprocess.Popen([program])
    try:
        app = find_app("tarvex")
        if app is None:
            print("the program did not appear on the accessibility bus")
            return 2
        time.sleep(1.5)
        nodes = walk(app)
        missing = report("main window", nodes)
        # The tree's items and the grid's cells must reach the reader with their texts.
        # (Qt shows a tree's items as cells of the tree.)
        trees = [n for _, role, _, _, _, n in nodes if role == pyatspi.ROLE_TREE]
        items = [t[3] for tree in trees for t in walk(tree)[1:] if t[1] in (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TREE_ITEM)]
        tables = [n for _, role, _, _, _, n in nodes if role == pyatspi.ROLE_TABLE]
        cells = [t[3] for table in tables for t in walk(table) if t[1] == pyatspi.ROLE_TABLE_CELL and t[3]]
        print("tree items:", items)
        print("named grid cells:", len(cells), cells[:6])
        if "以太网" not in items:
            missing.append(("tree item 以太网", 0))
        if "IP地址" not in cells:
            missing.append(("grid cell IP地址", 0))
        about = [n for _, role, _, name, _, n in nodes if role == pyatspi.ROLE_MENU_ITEM and name.startswith("关于")]
        if about:
            try:
                about[0].queryAction().doAction(0)
            except Exception:
                pass  # the about box runs modally, so the action's reply comes late
            time.sleep(1.5)
            dialog_nodes = [t for t in walk(app) if t[1] == pyatspi.ROLE_DIALOG]
            if not dialog_nodes:
                print("the about box did not appear")
                missing.append(("dialog", 0))
            for d in dialog_nodes:
                missing += report("dialog " + d[3], walk(d[5]))
        else:
            print("no menu item 关于")
            missing.append(("menu item 关于", 0))
        print("unnamed controls:", missing if missing else "none")
        return 1 if missing else 0
    finally:
        proc.terminate()
        proc.wait(5)


if __name__ == "__main__":
    sys.exit(main())
