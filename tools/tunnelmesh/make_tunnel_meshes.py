#!/usr/bin/env python3
"""Writes the sample tunnel's segment meshes (glTF binary): cross-sections extruded one model unit
along +z, centred on the origin, u running along the tunnel. Usage: make_tunnel_meshes.py OUTDIR"""
import json, math, struct, sys

def arch(r, cy, steps=16, y0=None):
    pts = [(r * math.cos(math.pi * i / steps), cy + r * math.sin(math.pi * i / steps)) for i in range(steps + 1)]
    return pts

def rect(x0, x1, y0, y1):
    return [(x1, y0), (x1, y1), (x0, y1), (x0, y0)]

def ring(r0, r1, cy, steps=16):
    outer = arch(r1, cy, steps)
    inner = list(reversed(arch(r0, cy, steps)))
    return outer + inner

def extrude(poly, convex=True, band=None):
    """Triangles of a closed cross-section polygon swept from z=-0.5 to 0.5."""
    tris = []
    n = len(poly)
    # caps
    if band is None:
        for i in range(1, n - 1):
            a, b, c = poly[0], poly[i], poly[i + 1]
            tris.append(((a, -0.5), (c, -0.5), (b, -0.5), (0, 0, -1)))
            tris.append(((a, 0.5), (b, 0.5), (c, 0.5), (0, 0, 1)))
    else:
        # a ring: quads between the outer point i and the matching inner point
        half = n // 2
        for i in range(half - 1):
            o0, o1 = poly[i], poly[i + 1]
            i0, i1 = poly[n - 1 - i], poly[n - 2 - i]
            for z, nz in ((-0.5, -1), (0.5, 1)):
                if nz < 0:
                    tris.append(((o0, z), (i1, z), (o1, z), (0, 0, nz)))
                    tris.append(((o0, z), (i0, z), (i1, z), (0, 0, nz)))
                else:
                    tris.append(((o0, z), (o1, z), (i1, z), (0, 0, nz)))
                    tris.append(((o0, z), (i1, z), (i0, z), (0, 0, nz)))
    # sides
    for i in range(n):
        p, q = poly[i], poly[(i + 1) % n]
        dx, dy = q[0] - p[0], q[1] - p[1]
        length = math.hypot(dx, dy) or 1.0
        nrm = (dy / length, -dx / length, 0.0)
        tris.append(((p, -0.5), (q, -0.5), (q, 0.5), nrm))
        tris.append(((p, -0.5), (q, 0.5), (p, 0.5), nrm))
    return tris

def orient(tris):
    # keep every triangle's winding consistent with its normal for a left-handed, clockwise-front space
    out = []
    for a, b, c, nrm in tris:
        pa = (a[0][0], a[0][1], a[1]); pb = (b[0][0], b[0][1], b[1]); pc = (c[0][0], c[0][1], c[1])
        u = [pb[i] - pa[i] for i in range(3)]; v = [pc[i] - pa[i] for i in range(3)]
        cr = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
        dot = sum(cr[i] * nrm[i] for i in range(3))
        # clockwise seen from the normal's side in a left-handed space: cross product along the normal
        out.append((pa, pb, pc, nrm) if dot >= 0 else (pa, pc, pb, nrm))
    return out

def write_glb(path, tris):
    pos, nor, uv, idx = [], [], [], []
    for tri in orient(tris):
        for p in tri[:3]:
            idx.append(len(pos))
            pos.append(p)
            nor.append(tri[3])
            uv.append((p[2] + 0.5, (p[1] + p[0]) * 0.1))
    bpos = b"".join(struct.pack("<3f", *p) for p in pos)
    bnor = b"".join(struct.pack("<3f", *n) for n in nor)
    buv = b"".join(struct.pack("<2f", *t) for t in uv)
    bidx = b"".join(struct.pack("<I", i) for i in idx)
    binary = bpos + bnor + buv + bidx
    offs = [0, len(bpos), len(bpos) + len(bnor), len(bpos) + len(bnor) + len(buv)]
    mins = [min(p[i] for p in pos) for i in range(3)]
    maxs = [max(p[i] for p in pos) for i in range(3)]
    gltf = {
        "asset": {"version": "2.0", "generator": "make_tunnel_meshes.py"},
        "buffers": [{"byteLength": len(binary)}],
        "bufferViews": [
            {"buffer": 0, "byteOffset": offs[0], "byteLength": len(bpos), "target": 34962},
            {"buffer": 0, "byteOffset": offs[1], "byteLength": len(bnor), "target": 34962},
            {"buffer": 0, "byteOffset": offs[2], "byteLength": len(buv), "target": 34962},
            {"buffer": 0, "byteOffset": offs[3], "byteLength": len(bidx), "target": 34963},
        ],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": len(pos), "type": "VEC3", "min": mins, "max": maxs},
            {"bufferView": 1, "componentType": 5126, "count": len(nor), "type": "VEC3"},
            {"bufferView": 2, "componentType": 5126, "count": len(uv), "type": "VEC2"},
            {"bufferView": 3, "componentType": 5125, "count": len(idx), "type": "SCALAR"},
        ],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2}, "indices": 3}]}],
        "nodes": [{"mesh": 0}],
        "scenes": [{"nodes": [0]}],
        "scene": 0,
    }
    js = json.dumps(gltf, separators=(",", ":")).encode()
    js += b" " * ((4 - len(js) % 4) % 4)
    binary += b"\0" * ((4 - len(binary) % 4) % 4)
    total = 12 + 8 + len(js) + 8 + len(binary)
    with open(path, "wb") as f:
        f.write(struct.pack("<III", 0x46546C67, 2, total))
        f.write(struct.pack("<II", len(js), 0x4E4F534A) + js)
        f.write(struct.pack("<II", len(binary), 0x004E4942) + binary)

def main(out):
    shapes = {
        "upper_bench": extrude(arch(6.0, 4.0)),
        "lower_bench": extrude(rect(-6.0, 6.0, 0.8, 4.0)),
        "lining_arch": extrude(ring(6.0, 6.6, 4.0), band=True),
        "invert": extrude(rect(-6.6, 6.6, 0.0, 0.8)),
        "invert_fill": extrude(rect(-6.0, 6.0, 0.8, 1.4)),
        "rock_upper": extrude(arch(6.2, 4.0)),
        "rock_lower": extrude(rect(-6.2, 6.2, 0.8, 4.0)),
    }
    for name, tris in shapes.items():
        write_glb(f"{out}/{name}.glb", tris)

if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
