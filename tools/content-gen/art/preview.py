"""Contact sheets of generated sprites for review: every frame of each
sprite at a scale, on a dark ground, with the origin marked and a floor line.

    python3 -m art.preview CONTENT_DIR OUT.png PATTERN [SCALE]
"""
import re
import sys

from . import Sprite, draw, load
from .canvas import over_ground, png


def sheet(sprites, scale=2, back=(34, 32, 40, 255), cols=None):
    rows = []
    for s in sprites:
        frames = draw(s)
        if frames:
            rows.append((s, frames))
    if not rows:
        return None
    cols = cols or max(len(f) for _, f in rows)
    cw = max(s.w for s, _ in rows) + 4
    widths = [min(len(f), cols) for _, f in rows]
    W = (max(s.w for s, _ in rows) + 4) * min(cols, max(widths)) * scale
    heights = [((len(f) + cols - 1) // cols) * (s.h + 4) * scale for s, f in rows]
    H = sum(heights)
    out = bytearray(bytes(back) * (W * H))
    y0 = 0
    for (s, frames), hh in zip(rows, heights):
        for k, f in enumerate(frames):
            gx = (k % cols) * cw * scale
            gy = y0 + (k // cols) * (s.h + 4) * scale
            for y in range(f.h):
                for x in range(f.w):
                    o = (y * f.w + x) * 4
                    a = f.px[o + 3]
                    if (x == s.ox or y == s.oy) and a == 0 and (x + y) % 2 == 0:
                        c = (70, 66, 80)
                    elif a == 0:
                        continue
                    else:
                        c = over_ground(f.px, o, back)
                    for dy in range(scale):
                        row = (gy + y * scale + dy) * W
                        for dx in range(scale):
                            p = (row + gx + x * scale + dx) * 4
                            out[p:p + 3] = bytes(c)
        y0 += hh
    return png(W, H, bytes(out))


def catalogue_sprites(content, pattern):
    sys.path.insert(0, __file__.rsplit("/art/", 1)[0])
    import generate
    rx = re.compile(pattern)
    out = []
    for row in generate.read_tsv(content + "/catalogue/sprites.tsv"):
        name = row["name"]
        if not rx.search(name):
            continue
        fam = generate.family_of(name)
        size = generate.pair(row["size"]) or fam[4]
        origin = generate.pair(row["origin"])
        if not origin:
            origin = (0, 0) if fam[5] == "corner" else (min(size[0] // 5, 12), size[1] // 2) if fam[5] == "grip" \
                else (size[0] // 2, size[1] // 2)
        n = int(row["frames"]) if row["frames"] else 1
        pal = tuple(generate.tint(c, name) for c in fam[2])
        from . import legacy
        # The box the generator gives the painter: the stated one, the low
        # posture's, or the stepped figure's.
        box = tuple(int(v) for v in row["bbox"].split(",")) if row["bbox"] else generate.posture_box(name) or \
            legacy.box([generate.silhouette(fam[3], size[0], size[1], f, n, pal, name) for f in range(n)], size[0],
                       size[1])
        out.append(Sprite(name, size[0], size[1], origin[0], origin[1], int(row["frames"]) if row["frames"] else None,
                          fam[0], box))
    return out


if __name__ == "__main__":
    load()
    content, target, pattern = sys.argv[1:4]
    scale = int(sys.argv[4]) if len(sys.argv) > 4 else 2
    data = sheet(catalogue_sprites(content, pattern), scale)
    if data:
        open(target, "wb").write(data)
    else:
        print("nothing drawn")
