"""The bounding box that a sprite's drawing steps give, pixel for pixel as
the builder draws them. A sprite whose box the catalogue leaves open had
the box of its first, stepped figure; its collisions (and so the game's
play) depend on that box, so a redrawn sprite keeps it."""


def _alpha(colour):
    text = colour.lstrip("#")
    return int(text[6:8], 16) if len(text) == 8 else 255


def _covered(step, w, h):
    """The (x0, y0, x1, y1) box of the pixels one step covers, or None."""
    words = step.split()
    kind, v = words[0], words[1:]
    pts = []

    def clip(x0, y0, x1, y1):
        x0, y0, x1, y1 = max(x0, 0), max(y0, 0), min(x1, w - 1), min(y1, h - 1)
        return (x0, y0, x1, y1) if x0 <= x1 and y0 <= y1 else None

    if kind in ("rect", "outline"):
        x, y, rw, rh = (int(a) for a in v[:4])
        if _alpha(v[4]) == 0 or rw <= 0 or rh <= 0:
            return None
        return clip(x, y, x + rw - 1, y + rh - 1)
    if kind == "pixel":
        x, y = int(v[0]), int(v[1])
        return clip(x, y, x, y) if _alpha(v[2]) else None
    if kind == "circle":
        cx, cy, r = (int(a) for a in v[:3])
        if _alpha(v[3]) == 0:
            return None
        r = max(r, 0)
        for py in range(max(cy - r, 0), min(cy + r, h - 1) + 1):
            for px in range(max(cx - r, 0), min(cx + r, w - 1) + 1):
                if (px - cx) ** 2 + (py - cy) ** 2 <= r * r:
                    pts.append((px, py))
    elif kind == "ellipse":
        x, y, ew, eh = (int(a) for a in v[:4])
        if _alpha(v[4]) == 0 or ew <= 0 or eh <= 0:
            return None
        for py in range(max(y, 0), min(y + eh, h)):
            for px in range(max(x, 0), min(x + ew, w)):
                dx, dy = 2 * (px - x) + 1 - ew, 2 * (py - y) + 1 - eh
                if dx * dx * eh * eh + dy * dy * ew * ew <= ew * ew * eh * eh:
                    pts.append((px, py))
    elif kind == "line":
        x0, y0, x1, y1 = (int(a) for a in v[:4])
        if _alpha(v[4]) == 0:
            return None
        width = 1
        for o in v[5:]:
            if o.startswith("width="):
                width = int(o[6:])
        lead = (width - 1) // 2
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            for py in range(y0 - lead, y0 - lead + width):
                for px in range(x0 - lead, x0 - lead + width):
                    if 0 <= px < w and 0 <= py < h:
                        pts.append((px, py))
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy
    elif kind == "triangle":
        c = [int(a) for a in v[:6]]
        if _alpha(v[6]) == 0:
            return None
        ax, ay, bx, by, qx_, qy_ = (2 * k for k in c)

        def edge(x1, y1, x2, y2, px, py):
            return (x2 - x1) * (py - y1) - (y2 - y1) * (px - x1)
        for py in range(max(min(c[1], c[3], c[5]), 0), min(max(c[1], c[3], c[5]), h - 1) + 1):
            for px in range(max(min(c[0], c[2], c[4]), 0), min(max(c[0], c[2], c[4]), w - 1) + 1):
                qx, qy = 2 * px + 1, 2 * py + 1
                e0, e1, e2 = edge(ax, ay, bx, by, qx, qy), edge(bx, by, qx_, qy_, qx, qy), edge(qx_, qy_, ax, ay, qx, qy)
                if (e0 >= 0 and e1 >= 0 and e2 >= 0) or (e0 <= 0 and e1 <= 0 and e2 <= 0):
                    pts.append((px, py))
    else:
        raise ValueError("no box for the step " + step)
    if not pts:
        return None
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return (min(xs), min(ys), max(xs), max(ys))


def box(frames, w, h):
    """The builder's automatic box of frames of drawing steps: the union of
    the frames' covered pixels, as (left, top, right, bottom)."""
    u = [w - 1, h - 1, 0, 0]
    for steps in frames:
        for step in steps:
            b = _covered(step, w, h)
            if b:
                u = [min(u[0], b[0]), min(u[1], b[1]), max(u[2], b[2]), max(u[3], b[3])]
    return tuple(u)
