#!/usr/bin/env python3
"""Draws the editor's embedded pictures: the Brenmark wordmark and line drawings of the Sorvik
Lumetra (eight channel strips and the control section) and of the Lumetra Side extender (eight
channel strips). Python 3 standard library only; running it again rewrites identical files.

Usage: resources/draw_images.py [output-folder]   (default: the folder of this script)
"""

import math
import os
import struct
import sys
import zlib

INK = (28, 28, 30)            # lines and lettering: dark on the editor's light grey panel
BODY = (236, 236, 234)        # the surface's top plate
SLOT = (70, 70, 74)           # fader slots
CAP = (52, 52, 56)            # fader caps and knob pointers
ACCENT = (178, 32, 36)        # record buttons and the wordmark's rule


# ---------------------------------------------------------------------------------------------
# Signed distances (negative inside); shapes are painted with one pixel of anti-aliasing.

def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def arc_distance(px, py, cx, cy, r, start, end):
    """Distance to the arc of a circle from angle start to end (degrees, y pointing down)."""
    angle = math.degrees(math.atan2(py - cy, px - cx))
    while angle < start:
        angle += 360.0
    if angle <= end:
        return abs(math.hypot(px - cx, py - cy) - r)
    ends = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in (start, end)]
    return min(math.hypot(px - x, py - y) for x, y in ends)


def round_box_distance(px, py, x, y, w, h, r):
    hx, hy = w / 2.0, h / 2.0
    qx = abs(px - (x + hx)) - hx + r
    qy = abs(py - (y + hy)) - hy + r
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


class Shape:
    """A signed distance function with the pixel rectangle it can touch."""

    def __init__(self, distance, left, top, right, bottom):
        self.distance = distance
        self.bounds = (left, top, right, bottom)


def line(ax, ay, bx, by, width):
    half = width / 2.0
    return Shape(lambda x, y: segment_distance(x, y, ax, ay, bx, by) - half,
                 min(ax, bx) - half, min(ay, by) - half, max(ax, bx) + half, max(ay, by) + half)


def arc(cx, cy, r, start, end, width):
    half = width / 2.0
    extent = r + half
    return Shape(lambda x, y: arc_distance(x, y, cx, cy, r, start, end) - half,
                 cx - extent, cy - extent, cx + extent, cy + extent)


def disc(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, cx - r, cy - r, cx + r, cy + r)


def ring(cx, cy, r, width):
    return arc(cx, cy, r, 0.0, 360.0, width)


def box(x, y, w, h, r):
    return Shape(lambda px, py: round_box_distance(px, py, x, y, w, h, r), x, y, x + w, y + h)


def box_outline(x, y, w, h, r, width):
    half = width / 2.0
    return Shape(lambda px, py: abs(round_box_distance(px, py, x, y, w, h, r)) - half,
                 x - half, y - half, x + w + half, y + h + half)


def triangle(points):
    """A filled triangle given as three corners."""
    edges = list(zip(points, points[1:] + points[:1]))
    area = sum(ax * by - bx * ay for (ax, ay), (bx, by) in edges)

    def distance(x, y):
        outside = any(((bx - ax) * (y - ay) - (by - ay) * (x - ax)) * area < 0 for (ax, ay), (bx, by) in edges)
        edge = min(segment_distance(x, y, ax, ay, bx, by) for (ax, ay), (bx, by) in edges)
        return edge if outside else -edge

    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return Shape(distance, min(xs), min(ys), max(xs), max(ys))


def union(shapes):
    shapes = list(shapes)
    return Shape(lambda x, y: min(s.distance(x, y) for s in shapes),
                 min(s.bounds[0] for s in shapes), min(s.bounds[1] for s in shapes),
                 max(s.bounds[2] for s in shapes), max(s.bounds[3] for s in shapes))


# ---------------------------------------------------------------------------------------------

class Canvas:
    """Straight (not premultiplied) RGBA pixels, transparent at start."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def paint(self, shape, colour, opacity=1.0):
        left, top, right, bottom = shape.bounds
        for y in range(max(0, int(top) - 1), min(self.height, int(math.ceil(bottom)) + 1)):
            for x in range(max(0, int(left) - 1), min(self.width, int(math.ceil(right)) + 1)):
                coverage = max(0.0, min(1.0, 0.5 - shape.distance(x + 0.5, y + 0.5)))
                if coverage > 0.0:
                    self.blend(self.pixels[y * self.width + x], colour, coverage * opacity)

    @staticmethod
    def blend(pixel, colour, alpha):
        under = pixel[3] * (1.0 - alpha)
        total = alpha + under
        for i in range(3):
            pixel[i] = (colour[i] * alpha + pixel[i] * under) / total
        pixel[3] = total

    def rgba_bytes(self):
        return [tuple(int(round(v * (255.0 if i == 3 else 1.0))) for i, v in enumerate(p)) for p in self.pixels]


# ---------------------------------------------------------------------------------------------
# PNG files

def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)


def png_file(width, height, colour_type, rows, extra_chunks=()):
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + b"".join(extra_chunks)
            + png_chunk(b"IDAT", zlib.compress(raw, 9)) + png_chunk(b"IEND", b""))


def rgba_png(canvas):
    pixels = canvas.rgba_bytes()
    rows = [[v for p in pixels[y * canvas.width:(y + 1) * canvas.width] for v in p] for y in range(canvas.height)]
    return png_file(canvas.width, canvas.height, 6, rows)


def quantise(pixel, bits):
    if pixel[3] == 0:
        return (0, 0, 0, 0)
    step = 256 >> bits
    return tuple(min(255, (v // step) * step + step // 2) if v < 255 else 255 for v in pixel)


def palette_png(canvas):
    """An 8-bit palette image with a tRNS chunk; colours are rounded until 256 entries suffice."""
    pixels = canvas.rgba_bytes()
    for bits in range(8, 0, -1):
        mapped = pixels if bits == 8 else [quantise(p, bits) for p in pixels]
        palette = sorted(set(mapped), key=lambda p: (p[3], p))
        if len(palette) <= 256:
            break
    index = {colour: i for i, colour in enumerate(palette)}
    rows = [[index[p] for p in mapped[y * canvas.width:(y + 1) * canvas.width]] for y in range(canvas.height)]
    alphas = bytes(p[3] for p in palette).rstrip(b"\xff")
    plte = png_chunk(b"PLTE", b"".join(bytes(p[:3]) for p in palette))
    return png_file(canvas.width, canvas.height, 3, rows, [plte, png_chunk(b"tRNS", alphas or b"\xff")])


# ---------------------------------------------------------------------------------------------
# The wordmark: geometric lettering built from strokes, in units of the x-height.

X_HEIGHT, CAP_HEIGHT, STROKE, LETTER_GAP = 1.0, 1.42, 0.22, 0.2


def letter_b(x):
    top, bottom, middle = 0.32, 0.39, -CAP_HEIGHT + 0.64
    return [line(x, 0, x, -CAP_HEIGHT, STROKE),
            line(x, -CAP_HEIGHT, x + 0.28, -CAP_HEIGHT, STROKE),
            arc(x + 0.28, -CAP_HEIGHT + top, top, -90, 90, STROKE),
            line(x, middle, x + 0.28, middle, STROKE),
            arc(x + 0.26, middle + bottom, bottom, -90, 90, STROKE),
            line(x, 0, x + 0.26, 0, STROKE)], 0.65


def letter_r(x):
    return [line(x, 0, x, -X_HEIGHT, STROKE),
            arc(x + 0.42, -X_HEIGHT + 0.42, 0.42, 180, 300, STROKE)], 0.63


def letter_e(x):
    return [line(x, -0.5, x + 1.0, -0.5, STROKE),
            arc(x + 0.5, -0.5, 0.5, 40, 360, STROKE)], 1.0


def arches(x, count, radius):
    shapes = [line(x, 0, x, -X_HEIGHT, STROKE)]
    for i in range(count):
        centre = x + (2 * i + 1) * radius
        shapes += [arc(centre, -X_HEIGHT + radius, radius, 180, 360, STROKE),
                   line(centre + radius, -X_HEIGHT + radius, centre + radius, 0, STROKE)]
    return shapes, 2 * count * radius


def letter_a(x):
    return [ring(x + 0.5, -0.5, 0.5, STROKE), line(x + 1.0, -X_HEIGHT, x + 1.0, 0, STROKE)], 1.0


def letter_k(x):
    return [line(x, 0, x, -CAP_HEIGHT, STROKE),
            line(x + 0.6, -X_HEIGHT, x, -0.36, STROKE),
            line(x + 0.2, -0.52, x + 0.64, 0, STROKE)], 0.64


LETTERS = {"B": letter_b, "r": letter_r, "e": letter_e, "n": lambda x: arches(x, 1, 0.4),
           "m": lambda x: arches(x, 2, 0.33), "a": letter_a, "k": letter_k}


def wordmark_strokes(text):
    """Centre-line strokes of the text from x = 0 on the baseline, and the width they span."""
    strokes, x = [], 0.0
    for ch in text:
        shapes, width = LETTERS[ch](x)
        strokes += shapes
        x += width + STROKE + LETTER_GAP
    return strokes, x - STROKE - LETTER_GAP


def draw_logo(width, height):
    canvas = Canvas(width, height)
    strokes, span = wordmark_strokes("Brenmark")
    scale = (width - 12.0) / (span + STROKE)
    rule_gap, rule_width = 0.36 * scale, 2.6
    text_height = (CAP_HEIGHT + STROKE) * scale
    baseline = (height - text_height - rule_gap - rule_width) / 2.0 + CAP_HEIGHT * scale + STROKE * scale / 2.0
    left = 6.0 + STROKE * scale / 2.0

    def placed(shape):
        distance = shape.distance
        l, t, r, b = shape.bounds
        return Shape(lambda x, y: distance((x - left) / scale, (y - baseline) / scale) * scale,
                     left + l * scale, baseline + t * scale, left + r * scale, baseline + b * scale)

    canvas.paint(union(placed(s) for s in strokes), INK)
    rule_y = baseline + STROKE * scale / 2.0 + rule_gap + rule_width / 2.0
    canvas.paint(line(left, rule_y, left + span * scale, rule_y, rule_width), ACCENT)
    return canvas


# ---------------------------------------------------------------------------------------------
# The surfaces, seen from above. Every size follows the plate's box, so one drawing serves the
# full-size pictures and the small ones.

class Surface:
    def __init__(self, canvas, x, y, w, h, filled):
        self.canvas, self.x, self.y, self.w, self.h = canvas, x, y, w, h
        self.filled = filled
        self.lw = max(1.2, h / 40.0)                    # main line width
        self.fine = max(1.0, self.lw * 0.7)             # small parts

    def plate(self):
        r = self.h * 0.08
        if self.filled:
            self.canvas.paint(box(self.x, self.y, self.w, self.h, r), BODY)
        self.canvas.paint(box_outline(self.x, self.y, self.w, self.h, r, self.lw * 1.25), INK)

    def fader(self, cx, top, bottom, position, cap_w):
        c, h = self.canvas, self.h
        c.paint(box(cx - self.fine * 0.9, top, self.fine * 1.8, bottom - top, self.fine * 0.9), SLOT)
        cap_h = h * 0.085
        cap_y = bottom - cap_h / 2.0 - position * (bottom - top - cap_h)
        c.paint(box(cx - cap_w / 2.0, cap_y - cap_h / 2.0, cap_w, cap_h, cap_h * 0.25), CAP)
        c.paint(line(cx - cap_w / 2.0 + 1.0, cap_y, cx + cap_w / 2.0 - 1.0, cap_y, max(0.8, self.fine * 0.6)), BODY)

    def knob(self, cx, cy, r, angle):
        c = self.canvas
        c.paint(ring(cx, cy, r, self.fine), INK)
        a = math.radians(angle)
        c.paint(line(cx, cy, cx + 0.75 * r * math.cos(a), cy + 0.75 * r * math.sin(a), self.fine), CAP)

    def button(self, x, y, w, h, colour=INK):
        self.canvas.paint(box_outline(x, y, w, h, min(w, h) * 0.25, self.fine), colour)

    def strips(self, left, width):
        """Eight channel strips: knob, REC / SOLO / MUTE / SEL buttons and a fader each."""
        h, top = self.h, self.y
        strip = width / 8.0
        for i in range(8):
            cx = left + (i + 0.5) * strip
            if i:
                self.canvas.paint(line(left + i * strip, top + h * 0.1, left + i * strip, top + h * 0.9,
                                       max(0.8, self.fine * 0.5)), INK, 0.35)
            self.knob(cx, top + h * 0.16, min(strip * 0.27, h * 0.095), 200 + 25 * ((i * 3) % 5))
            bw, bh = strip * 0.32, h * 0.075
            for row in range(2):
                for col in range(2):
                    bx = cx + (-bw - strip * 0.05 if col == 0 else strip * 0.05)
                    by = top + h * (0.31 + row * 0.12)
                    self.button(bx, by, bw, bh, ACCENT if row == 0 and col == 0 else INK)
            self.fader(cx, top + h * 0.58, top + h * 0.92, (0.15, 0.55, 0.75, 0.35, 0.6, 0.2, 0.45, 0.7)[i], strip * 0.5)

    def control_section(self, left, width):
        """Function buttons, transport buttons, master fader and jog wheel."""
        c, h, top = self.canvas, self.h, self.y
        self.fader(left + width * 0.07, top + h * 0.58, top + h * 0.92, 0.8, width * 0.09)
        c.paint(ring(left + width * 0.07, top + h * 0.16, min(width * 0.03, h * 0.05), self.fine), INK)
        grid_left, grid_w = left + width * 0.16, width * 0.5
        cols, rows = 6, 4
        bw, bh = grid_w / cols * 0.72, h * 0.075
        for row in range(rows):
            for col in range(cols):
                self.button(grid_left + col * grid_w / cols, top + h * (0.09 + row * 0.12), bw, bh)
        self.transport(grid_left, top + h * 0.66, grid_w, h * 0.2)
        jog_r = min(width * 0.15, h * 0.3)
        jx, jy = left + width * 0.83, top + h * 0.5
        c.paint(ring(jx, jy, jog_r, self.lw * 1.2), INK)
        c.paint(ring(jx, jy, jog_r * 0.72, self.fine), INK, 0.5)
        c.paint(disc(jx + jog_r * 0.45, jy - jog_r * 0.45, jog_r * 0.14), CAP)

    def transport(self, left, top, width, height):
        """Rewind, fast forward, stop, play and record, each with its symbol."""
        c = self.canvas
        step = width / 5.0
        bw, bh = step * 0.8, height
        for i in range(5):
            bx = left + i * step
            self.button(bx, top, bw, bh)
            cx, cy, s = bx + bw / 2.0, top + bh / 2.0, min(bw, bh) * 0.28
            if i == 0:
                for dx in (-s, 0.0):
                    c.paint(triangle([(cx + dx + s, cy - s), (cx + dx + s, cy + s), (cx + dx, cy)]), CAP)
            elif i == 1:
                for dx in (-s, 0.0):
                    c.paint(triangle([(cx + dx, cy - s), (cx + dx, cy + s), (cx + dx + s, cy)]), CAP)
            elif i == 2:
                c.paint(box(cx - s * 0.8, cy - s * 0.8, s * 1.6, s * 1.6, 0.5), CAP)
            elif i == 3:
                c.paint(triangle([(cx - s * 0.7, cy - s), (cx - s * 0.7, cy + s), (cx + s, cy)]), CAP)
            else:
                c.paint(disc(cx, cy, s * 0.9), ACCENT)


def draw_main_unit(width, height, filled=True):
    canvas = Canvas(width, height)
    margin = max(1.5, height / 40.0)
    surface = Surface(canvas, margin, margin, width - 2 * margin, height - 2 * margin, filled)
    surface.plate()
    inner = surface.h * 0.06
    strips_w = (surface.w - 2 * inner) * 0.6
    surface.strips(surface.x + inner, strips_w)
    surface.control_section(surface.x + inner + strips_w, surface.w - 2 * inner - strips_w)
    return canvas


def draw_extender(width, height, filled=True, plate_share=0.62):
    canvas = Canvas(width, height)
    margin = max(1.5, height / 40.0)
    plate_w = (width - 2 * margin) * plate_share
    surface = Surface(canvas, (width - plate_w) / 2.0, margin, plate_w, height - 2 * margin, filled)
    surface.plate()
    inner = surface.h * 0.06
    surface.strips(surface.x + inner, surface.w - 2 * inner)
    return canvas


IMAGES = [
    ("BrenmarkLogo.png", lambda: rgba_png(draw_logo(175, 51))),
    ("scvs.png", lambda: rgba_png(draw_extender(177, 58, plate_share=0.8))),
    ("slms.png", lambda: rgba_png(draw_extender(392, 84))),
    ("SorvikTarsel.png", lambda: palette_png(draw_main_unit(392, 84, filled=False))),
    ("SorvikTarselS.png", lambda: palette_png(draw_extender(392, 84, filled=False))),
    ("scv.png", lambda: rgba_png(draw_main_unit(165, 54))),
    ("slm.png", lambda: rgba_png(draw_main_unit(392, 84))),
]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, draw in IMAGES:
        with open(os.path.join(folder, name), "wb") as f:
            f.write(draw())


if __name__ == "__main__":
    main()
