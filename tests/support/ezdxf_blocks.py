#!/usr/bin/python3
# Writes the fixtures of block input made by another DXF program: ezdxf_blocks.dxf, a drawing of two
# blocks (an anchor head with its base point off the origin, and a pair of anchor heads inserted into a
# second block) inserted plain, mirrored, turned and scaled, and as a turned array; and
# ezdxf_blocks_expected.txt, where ezdxf's own explode of every insert (nested ones included) puts the
# lines and circles, in drawing units, one entity a line, sorted:
#   LINE x0 y0 x1 y1        (the two end points in ascending order)
#   CIRCLE x y radius
# The blocks carry block flags 64, the only ones the block reader reads.
# Usage: ezdxf_blocks.py FIXTURE_FOLDER   (tests/fixtures/dxf)
import math
import os
import sys

import ezdxf


def make_drawing():
    doc = ezdxf.new("R2000")
    anchor = doc.blocks.new("ANCHOR", base_point=(1.0, 0.5))
    anchor.block.dxf.flags = 64
    anchor.add_circle((1.0, 0.5), 0.4)
    anchor.add_line((0.4, 0.5), (1.6, 0.5))
    anchor.add_line((1.0, -0.1), (1.0, 1.1))
    anchor.add_line((1.0, 0.5), (1.8, 1.0))

    pair = doc.blocks.new("PAIR", base_point=(0.0, 0.0))
    pair.block.dxf.flags = 64
    pair.add_blockref("ANCHOR", (0.0, 0.0))
    pair.add_blockref("ANCHOR", (3.0, 0.0), dxfattribs={"rotation": 90.0})
    pair.add_line((0.0, -1.0), (3.0, -1.0))

    msp = doc.modelspace()
    msp.add_blockref("ANCHOR", (10.0, 5.0))
    msp.add_blockref("ANCHOR", (20.0, 5.0), dxfattribs={"xscale": -1.0})
    msp.add_blockref("ANCHOR", (30.0, 10.0), dxfattribs={"rotation": 30.0, "xscale": 2.0, "yscale": 2.0})
    array = msp.add_blockref("ANCHOR", (40.0, 0.0), dxfattribs={"rotation": 45.0})
    array.dxf.column_count = 3
    array.dxf.row_count = 2
    array.dxf.column_spacing = 4.0
    array.dxf.row_spacing = 2.5
    msp.add_blockref("PAIR", (10.0, 20.0), dxfattribs={"yscale": -1.0, "rotation": 10.0})
    return doc


def exploded(insert):
    """The lines and circles ezdxf's explode makes of an insert, inserts within it exploded in turn."""
    parts = insert.multi_insert() if insert.mcount > 1 else [insert]
    for part in parts:
        for entity in part.virtual_entities():
            if entity.dxftype() == "INSERT":
                yield from exploded(entity)
            else:
                yield entity


def number(value):
    text = "%.9f" % value
    return "0.000000000" if text == "-0.000000000" else text


def describe(entity):
    kind = entity.dxftype()
    if kind == "LINE":
        ends = sorted([(entity.dxf.start.x, entity.dxf.start.y), (entity.dxf.end.x, entity.dxf.end.y)])
        return "LINE " + " ".join(number(v) for point in ends for v in point)
    if kind == "CIRCLE":
        centre = entity.ocs().to_wcs(entity.dxf.center)
        return "CIRCLE %s %s %s" % (number(centre.x), number(centre.y), number(entity.dxf.radius))
    raise ValueError("no expectation for " + kind)


def main():
    folder = sys.argv[1]
    doc = make_drawing()
    doc.saveas(os.path.join(folder, "ezdxf_blocks.dxf"))
    lines = sorted(describe(e) for insert in doc.modelspace().query("INSERT") for e in exploded(insert))
    with open(os.path.join(folder, "ezdxf_blocks_expected.txt"), "w", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
