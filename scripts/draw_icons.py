#!/usr/bin/env python3
"""Draws the toolbar and window icons of the desktop tool.

Every icon is a few flat shapes on a 16 x 16 grid with one palette, drawn
with 8 x 8 supersampling and written as 16 x 16 and 32 x 32 PNGs into
resources/icons. Run it after changing a shape; the PNGs are committed.
"""
import math
import os
import struct
import zlib

SS = 8  # subsamples per pixel and axis

INK = (43, 58, 74)
PAPER = (255, 255, 255)
BLUE = (47, 111, 181)
LIGHT_BLUE = (160, 196, 235)
GREEN = (46, 157, 58)
RED = (208, 52, 44)
YELLOW = (232, 184, 74)
DARK_YELLOW = (190, 140, 40)
GREY = (138, 150, 163)
SCREEN = (30, 40, 50)
WAVE = (90, 230, 110)


class Canvas:
    def __init__(self, size):
        self.size = size
        self.scale = size / 16.0
        n = size * SS
        self.n = n
        self.px = [[None] * n for _ in range(n)]

    def _fill(self, test, bbox, color):
        x0, y0, x1, y1 = bbox
        f = self.scale * SS
        for j in range(max(0, int(y0 * f)), min(self.n, int(math.ceil(y1 * f)))):
            y = (j + 0.5) / f
            row = self.px[j]
            for i in range(max(0, int(x0 * f)), min(self.n, int(math.ceil(x1 * f)))):
                if test((i + 0.5) / f, y):
                    row[i] = color

    def rect(self, x0, y0, x1, y1, color):
        self._fill(lambda x, y: x0 <= x < x1 and y0 <= y < y1, (x0, y0, x1, y1), color)

    def framed(self, x0, y0, x1, y1, fill, line=INK, w=1.0):
        self.rect(x0, y0, x1, y1, line)
        self.rect(x0 + w, y0 + w, x1 - w, y1 - w, fill)

    def poly(self, pts, color):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]

        def inside(x, y):
            c = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c

        self._fill(inside, (min(xs), min(ys), max(xs), max(ys)), color)

    def line(self, a, b, w, color):
        ax, ay = a
        bx, by = b
        dx, dy = bx - ax, by - ay
        ll = dx * dx + dy * dy or 1e-9

        def near(x, y):
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ll))
            px, py = ax + t * dx - x, ay + t * dy - y
            return px * px + py * py <= (w / 2) ** 2

        r = w / 2
        self._fill(near, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r), color)

    def polyline(self, pts, w, color):
        for a, b in zip(pts, pts[1:]):
            self.line(a, b, w, color)

    def circle(self, cx, cy, r, color):
        self._fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, (cx - r, cy - r, cx + r, cy + r), color)

    def png(self):
        out = bytearray()
        for y in range(self.size):
            out.append(0)
            for x in range(self.size):
                r = g = b = a = 0
                for j in range(y * SS, y * SS + SS):
                    for i in range(x * SS, x * SS + SS):
                        c = self.px[j][i]
                        if c is not None:
                            r += c[0]; g += c[1]; b += c[2]; a += 1
                if a:
                    out += bytes((r // a, g // a, b // a, a * 255 // (SS * SS)))
                else:
                    out += bytes(4)

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

        ihdr = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(out), 9)) + chunk(b"IEND", b"")


# Small marks in the lower right corner: add, delete.
def plus(c):
    c.circle(12, 12, 4, PAPER)
    c.circle(12, 12, 3.5, GREEN)
    c.rect(11.2, 9.8, 12.8, 14.2, PAPER)
    c.rect(9.8, 11.2, 14.2, 12.8, PAPER)


def cross(c):
    c.circle(12, 12, 4, PAPER)
    c.circle(12, 12, 3.5, RED)
    c.line((10.3, 10.3), (13.7, 13.7), 1.5, PAPER)
    c.line((13.7, 10.3), (10.3, 13.7), 1.5, PAPER)


def minus(c):
    c.circle(12, 12, 4, PAPER)
    c.circle(12, 12, 3.5, RED)
    c.rect(9.8, 11.2, 14.2, 12.8, PAPER)


def page(c, x0=2.5, x1=12.5):
    c.poly([(x0, 1), (x1 - 3.5, 1), (x1, 4.5), (x1, 15), (x0, 15)], INK)
    c.poly([(x0 + 1, 2), (x1 - 4, 2), (x1 - 1, 5), (x1 - 1, 14), (x0 + 1, 14)], PAPER)
    c.poly([(x1 - 4, 1.5), (x1 - 4, 5), (x1 - 0.5, 5)], INK)


def node(c):
    # A field device: a box with a small display and two terminals.
    c.framed(1, 2, 11, 11, LIGHT_BLUE)
    c.rect(3, 4, 9, 6.5, BLUE)
    c.circle(4, 8.8, 0.9, INK)
    c.circle(8, 8.8, 0.9, INK)


def command_list(c):
    c.framed(1, 1, 11, 13, PAPER)
    for y in (3.5, 6.5, 9.5):
        c.rect(3, y, 9, y + 1.2, BLUE)


def gateway(c):
    c.framed(1, 10, 15, 15, GREY)
    for x in (3.5, 6.5, 9.5):
        c.rect(x, 12, x + 1.5, 13, INK)
    c.circle(12.8, 12.5, 0.8, GREEN)


def icon_new(c):
    page(c, 3, 13)
    c.rect(5, 7, 11, 8, LIGHT_BLUE)
    c.rect(5, 10, 11, 11, LIGHT_BLUE)


def icon_open(c):
    c.poly([(1, 3), (6, 3), (7.5, 4.5), (13, 4.5), (13, 14), (1, 14)], DARK_YELLOW)
    c.poly([(2, 4), (5.6, 4), (7.1, 5.5), (12, 5.5), (12, 13), (2, 13)], YELLOW)
    c.poly([(3.5, 8), (15.5, 8), (13, 14), (1, 14)], DARK_YELLOW)
    c.poly([(4.2, 9), (14.1, 9), (12.3, 13), (2.5, 13)], (245, 210, 120))


def icon_save(c):
    c.poly([(1, 1), (13, 1), (15, 3), (15, 15), (1, 15)], INK)
    c.poly([(2, 2), (12.6, 2), (14, 3.4), (14, 14), (2, 14)], BLUE)
    c.rect(4, 2, 12, 7, PAPER)
    c.rect(5, 3.2, 11, 4, LIGHT_BLUE)
    c.rect(5, 5, 11, 5.8, LIGHT_BLUE)
    c.rect(4.5, 9.5, 11.5, 14, INK)
    c.rect(9, 10.5, 10.5, 13, GREY)


def icon_add_node(c):
    node(c)
    plus(c)


def icon_delete_node(c):
    node(c)
    cross(c)


def icon_add_command(c):
    command_list(c)
    plus(c)


def icon_delete_command(c):
    command_list(c)
    minus(c)


def arrow(c, up, color):
    if up:
        c.poly([(8, 0.5), (13, 5.5), (10, 5.5), (10, 9), (6, 9), (6, 5.5), (3, 5.5)], color)
    else:
        c.poly([(6, 0.5), (10, 0.5), (10, 4), (13, 4), (8, 9), (3, 4), (6, 4)], color)


def icon_upload(c):
    gateway(c)
    arrow(c, True, BLUE)


def icon_download(c):
    gateway(c)
    arrow(c, False, GREEN)


def icon_conflict(c):
    c.framed(1, 1, 10, 10, LIGHT_BLUE)
    c.framed(6, 6, 15, 15, (170, 225, 170))
    c.rect(6, 6, 10, 10, INK)
    c.rect(7, 7, 9, 9, RED)
    c.rect(6, 9, 7, 10, INK)


def icon_auto_map(c):
    c.framed(1, 1, 15, 15, PAPER)
    for x in (5.5, 10):
        c.rect(x, 2, x + 0.6, 14, GREY)
    for y in (5.5, 10):
        c.rect(2, y, 14, y + 0.6, GREY)
    c.rect(2, 2, 5.5, 5.5, BLUE)
    c.rect(6.1, 2, 10, 5.5, BLUE)
    c.rect(2, 6.1, 5.5, 10, GREEN)
    # The spark of "automatic".
    c.poly([(11.5, 6.5), (14.5, 6.5), (12.8, 10), (14.8, 10), (10.5, 15.5), (11.6, 11.5), (9.8, 11.5)], YELLOW)
    c.polyline([(11.5, 6.5), (14.5, 6.5), (12.8, 10), (14.8, 10), (10.5, 15.5), (11.6, 11.5), (9.8, 11.5), (11.5, 6.5)], 0.6, DARK_YELLOW)


def icon_export(c):
    c.framed(1, 1, 12, 15, PAPER)
    c.rect(2, 2, 11, 4.5, GREEN)
    for y in (7, 9.5, 12):
        c.rect(2, y, 11, y + 0.6, GREY)
    c.rect(6, 4.5, 6.6, 14, GREY)
    c.poly([(8, 9), (11.5, 9), (11.5, 6.5), (15.5, 10.5), (11.5, 14.5), (11.5, 12), (8, 12)], BLUE)


def icon_debug(c):
    c.framed(1, 2, 15, 13, SCREEN, INK)
    c.polyline([(2.5, 9), (4.5, 9), (5.5, 5), (7, 11), (8.5, 4.5), (10, 9), (13.5, 9)], 1.1, WAVE)
    c.rect(5, 13, 11, 14.5, INK)


def icon_app(c):
    # A gateway: two sides joined through one box.
    c.framed(3.5, 3.5, 12.5, 12.5, BLUE)
    c.rect(5.5, 5.5, 10.5, 7, PAPER)
    c.circle(6.3, 10, 0.9, GREEN)
    c.circle(9.7, 10, 0.9, YELLOW)
    for y in (5, 8, 11):
        c.rect(0.5, y - 0.5, 3.5, y + 0.5, INK)
    c.rect(12.5, 7.5, 15.5, 8.5, INK)


TOOLBAR = {
    "new": icon_new, "open": icon_open, "save": icon_save,
    "add-node": icon_add_node, "delete-node": icon_delete_node,
    "add-command": icon_add_command, "delete-command": icon_delete_command,
    "upload": icon_upload, "download": icon_download,
    "conflict": icon_conflict, "auto-map": icon_auto_map,
    "export": icon_export, "debug": icon_debug,
}


def write(path, draw, size):
    c = Canvas(size)
    draw(c)
    with open(path, "wb") as f:
        f.write(c.png())


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "icons")
    os.makedirs(os.path.join(root, "toolbar"), exist_ok=True)
    os.makedirs(os.path.join(root, "app"), exist_ok=True)
    files = []
    for name, draw in TOOLBAR.items():
        write(os.path.join(root, "toolbar", name + ".png"), draw, 16)
        write(os.path.join(root, "toolbar", name + "@2x.png"), draw, 32)
        files += ["toolbar/%s.png" % name, "toolbar/%s@2x.png" % name]
    for size in (16, 32, 64):
        write(os.path.join(root, "app", "tarvex-%d.png" % size), icon_app, size)
        files.append("app/tarvex-%d.png" % size)
    with open(os.path.join(root, "icons.qrc"), "w") as f:
        f.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n  <qresource prefix="/icons">\n')
        for name in files:
            f.write("    <file>%s</file>\n" % name)
        f.write("  </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
