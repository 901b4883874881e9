"""Review sheets of the lettered pictures: every frame of the sprites a
pattern names, drawn at one to one with their words set as the builder sets
them, on a dark ground.

    python3 -m art.proof CONTENT_DIR OUT.png PATTERN [COLUMNS]
"""
import sys

from . import draw, load, typeset
from .canvas import over_ground, png
from .preview import catalogue_sprites


def sheet(sprites, cols=4, back=(40, 38, 46, 255)):
    frames = []
    for s in sprites:
        for f in draw(s) or []:
            px = bytearray(f.px)
            for step in getattr(f, "words", []):
                typeset.render(px, f.w, f.h, step)
            frames.append((f.w, f.h, px))
    if not frames:
        return None
    cols = min(cols, len(frames))
    cw = max(w for w, _, _ in frames) + 8
    ch = max(h for _, h, _ in frames) + 8
    W, H = cw * cols, ch * ((len(frames) + cols - 1) // cols)
    out = bytearray(bytes(back) * (W * H))
    for k, (w, h, px) in enumerate(frames):
        gx, gy = (k % cols) * cw + 4, (k // cols) * ch + 4
        for y in range(h):
            for x in range(w):
                o = (y * w + x) * 4
                if px[o + 3]:
                    p = ((gy + y) * W + gx + x) * 4
                    out[p:p + 3] = over_ground(px, o, back)
    return png(W, H, bytes(out))


if __name__ == "__main__":
    load()
    content, target, pattern = sys.argv[1:4]
    cols = int(sys.argv[4]) if len(sys.argv) > 4 else 4
    data = sheet(catalogue_sprites(content, pattern), cols)
    if data:
        open(target, "wb").write(data)
    else:
        print("nothing drawn")
