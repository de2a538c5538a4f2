#!/usr/bin/python3
# Writes the fixtures of drawings as other CAD programs write them, and what ezdxf computes for each, into
# FIXTURE_FOLDER/other_programs:
#   layer_colours.dxf   entities of every kind read, on the layer RED (colour 1) without a colour of
#                       their own and on the layer BLUE (colour 5) with colour 3
#   mtext_embedded.dxf  an MTEXT followed by the groups of an embedded object (101), as later CAD programs
#                       write them (ezdxf writes none: they are put in after it)
#   utf8.dxf            release AC1027 (UTF-8) and
#   ansi_1252.dxf       release AC1015 in ANSI_1252: TEXTs "15°", "Ä" and "α" (ezdxf writes the last as
#                       \U+03B1 in ANSI_1252, which has no alpha)
#   bulges.dxf          LWPOLYLINEs and POLYLINEs with bulges: a half circle, a full circle of two
#                       vertices, a bulge both ways in one polyline, and a straight one
#   mirrored.dxf        an ARC, a CIRCLE, an ELLIPSE and a bulged LWPOLYLINE with extrusion (0, 0, -1)
#                       beside their twins with the default extrusion, and a CIRCLE and an ARC whose
#                       extrusion leaves the Z axis
#   mesh.dxf            a polyface mesh and a polygon mesh (POLYLINE flags 64 and 16) and one LINE
#   angles.dxf          two-line angle DIMENSIONs of 90, 126 and 36 degrees whose definition points lie
#                       as another CAD program wrote them (the lines' end points as drawn)
#   line_breaks.dxf     TEXTs and MTEXTs whose strings break their lines with LF, CR LF and CR alone in
#                       caret notation, and with MTEXT's paragraph break
#   mirrored_texts.dxf  a CIRCLE and a TEXT at x = 10 of the plane seen from below (extrusion (0, 0, -1)),
#                       TEXTs of several alignments and rotations in that plane, an aligned and a fit
#                       one among them, and one TEXT of the default extrusion
#   aligned_texts.dxf   TEXTs "aligned" (72 = 3) and "fit" (72 = 5) between two points, among them a long
#                       "aligned" one whose height its writer computed for a font wider than this system's
#   layouts.dxf         a LINE of the model space, a CIRCLE of the active layout (both in ENTITIES) and a
#                       CIRCLE and a TEXT of a second layout (in the block *Paper_Space0), and no block
#                       of its own
# and expected.txt, one item a line, in drawing units and degrees:
#   <file> ARC cx cy r sx sy ex ey mx my   (ezdxf's centre, radius, start, end and middle point in WCS)
#   <file> CIRCLE cx cy r
#   <file> ELLIPSE cx cy sx sy ex ey mx my (centre, start, end and middle point in WCS)
#   <file> POLYLINE n                      a polyline of n segments follows, each
#   <file> SEGMENT x0 y0 x1 y1 cx cy r     (r 0 for a straight segment; the bulge's arc otherwise)
#   <file> LINES a|b|c                     the lines of a text, as ezdxf decodes its string
#   <file> TEXT m px py dx dy ux uy f g    a TEXT by ezdxf's placement and object coordinates: m 1 when
#                                          its plane is seen from below (its letters show mirrored), its
#                                          placement point P in WCS, the WCS directions of its baseline
#                                          (d, the way its letters run) and of its up (u); the text's
#                                          baseline starts f of its length before P along d (0 left,
#                                          0.5 centred, 1 right) and lies g of its height below P along u
#                                          (0 baseline or bottom, 0.5 middle, 1 top)
#   <file> SPAN m kind x1 y1 x2 y2 ux uy h an aligned (kind 3) or fit (kind 5) TEXT: m as above, its two
#                                          placement points in WCS (its letters run from the first to the
#                                          second), the WCS direction of its up and its height (group 40)
# Usage: ezdxf_other_programs.py FIXTURE_FOLDER   (tests/fixtures/dxf)
import math
import os
import sys

import ezdxf
from ezdxf.enums import TextEntityAlignment
from ezdxf.math import Vec3, bulge_to_arc
from ezdxf.tools.text import caret_decode

KINDS_ON_LAYERS = ("LINE", "LWPOLYLINE", "POLYLINE", "CIRCLE", "ARC", "ELLIPSE", "SPLINE", "TEXT", "MTEXT")


def num(value):
    return "%.12g" % value


def layer_colours():
    doc = ezdxf.new("R2000")
    doc.layers.add("RED", color=1)
    doc.layers.add("BLUE", color=5)
    msp = doc.modelspace()
    for layer, y, attribs in (("RED", 0.0, {}), ("BLUE", 20.0, {"color": 3})):
        attribs = dict(attribs, layer=layer)
        msp.add_line((0, y), (5, y), dxfattribs=attribs)
        msp.add_lwpolyline([(10, y), (15, y), (15, y + 5)], dxfattribs=attribs)
        msp.add_polyline2d([(20, y), (25, y), (25, y + 5)], dxfattribs=attribs)
        msp.add_circle((30, y), 2, dxfattribs=attribs)
        msp.add_arc((40, y), 2, 0, 90, dxfattribs=attribs)
        msp.add_ellipse((50, y), (3, 0), 0.5, dxfattribs=attribs)
        msp.add_spline([(60, y), (62, y + 2), (65, y)], dxfattribs=attribs).dxf.flags = 0
        msp.add_text("TEXT", dxfattribs=dict(attribs, height=2.5, insert=(70, y)))
        msp.add_mtext("MTEXT", dxfattribs=dict(attribs, char_height=2.5, insert=(80, y)))
    return doc


def mtext_embedded(folder):
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    msp.add_mtext("EMBEDDED", dxfattribs={"char_height": 2.5, "insert": (100, 50), "width": 40})
    path = os.path.join(folder, "mtext_embedded.dxf")
    doc.saveas(path)
    # The embedded object's groups, as later CAD programs write them after the text's own: its own
    # insertion point near the origin and a 40 that is a column width.
    with open(path, encoding="utf8") as file:
        text = file.read()
    start = text.index("AcDbMText")
    end = text.index("\n  0\n", start)
    embedded = "\n101\nEmbedded Object\n 70\n1\n 10\n1.0\n 20\n0.0\n 30\n0.0\n 11\n0.0\n 21\n0.0\n 31\n0.0\n" \
               " 40\n400.0\n 41\n0.0\n 42\n38.5\n 43\n3.2\n 71\n0\n 72\n1\n 44\n0.0\n 45\n0.0\n 73\n0\n 74\n0\n 46\n0.0"
    text = text[:end] + embedded + text[end:]
    with open(path, "w", encoding="utf8", newline="\n") as file:
        file.write(text)


def encoded(version, codepage):
    doc = ezdxf.new(version)
    if codepage:
        doc.header["$DWGCODEPAGE"] = codepage
    msp = doc.modelspace()
    for i, text in enumerate(("15°", "Ä", "α")):
        msp.add_text(text, dxfattribs={"height": 2.5, "insert": (0, 10 * i)})
    return doc


def segments(points, closed):
    """(start, end, centre, radius) of each segment of a polyline given as (x, y, bulge)."""
    out = []
    count = len(points)
    for i in range(count if closed else count - 1):
        x0, y0, b = points[i]
        x1, y1, _ = points[(i + 1) % count]
        if b:
            centre, _, _, radius = bulge_to_arc((x0, y0), (x1, y1), b)
            out.append((x0, y0, x1, y1, centre.x, centre.y, radius))
        else:
            out.append((x0, y0, x1, y1, 0.0, 0.0, 0.0))
    return out


def bulges(expected):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    shapes = (
        ([(0, 0, 1), (10, 0, 0)], False),                        # a half circle below the chord
        ([(20, 0, 1), (30, 0, 1)], True),                        # a full circle of two vertices
        ([(40, 0, 0.5), (50, 0, -0.25), (60, 5, 0)], False),     # both ways, then straight
        ([(70, 0, 0), (80, 0, 0), (80, 10, 0)], False),          # straight only
    )
    for add in (msp.add_lwpolyline, msp.add_polyline2d):
        for points, closed in shapes:
            add(points, format="xyb", close=closed)
            parts = segments(points, closed)
            expected.append(f"bulges.dxf POLYLINE {len(parts)}")
            for part in parts:
                expected.append("bulges.dxf SEGMENT " + " ".join(num(v) for v in part))
    return doc


def arc_line(name, arc):
    centre = arc.ocs().to_wcs(arc.dxf.center)
    start, end = arc.start_point, arc.end_point
    middle_angle = math.radians(arc.dxf.start_angle + ((arc.dxf.end_angle - arc.dxf.start_angle) % 360) / 2)
    middle = arc.ocs().to_wcs(Vec3(arc.dxf.center) + Vec3.from_angle(middle_angle, arc.dxf.radius))
    values = (centre.x, centre.y, arc.dxf.radius, start.x, start.y, end.x, end.y, middle.x, middle.y)
    return f"{name} ARC " + " ".join(num(v) for v in values)


def mirrored(expected):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    down = {"extrusion": (0, 0, -1)}
    for attribs in ({}, down):
        arc = msp.add_arc((10, 5), 3, 20, 110, dxfattribs=attribs)
        expected.append(arc_line("mirrored.dxf", arc))
        circle = msp.add_circle((20, 5), 2, dxfattribs=attribs)
        centre = circle.ocs().to_wcs(circle.dxf.center)
        expected.append("mirrored.dxf CIRCLE " + " ".join(num(v) for v in (centre.x, centre.y, circle.dxf.radius)))
        ellipse = msp.add_ellipse((30, 5), (4, 1), 0.5, 0.3, 2.0, dxfattribs=attribs)
        middle = list(ellipse.construction_tool().vertices([1.15]))[0]
        values = (ellipse.dxf.center.x, ellipse.dxf.center.y, ellipse.start_point.x, ellipse.start_point.y,
                  ellipse.end_point.x, ellipse.end_point.y, middle.x, middle.y)
        expected.append("mirrored.dxf ELLIPSE " + " ".join(num(v) for v in values))
        polyline = msp.add_lwpolyline([(40, 0, 1), (50, 0, 0), (50, 5, 0)], format="xyb", dxfattribs=attribs)
        # In the drawing's plane: the vertices through the object coordinates, the bulges of a mirrored
        # polyline turning the other way.
        ocs = polyline.ocs()
        sign = -1 if attribs else 1
        points = [(p.x, p.y, b * sign) for p, b in
                  ((ocs.to_wcs(Vec3(x, y, 0)), b) for x, y, _, _, b in polyline.get_points("xyseb"))]
        parts = segments(points, False)
        expected.append(f"mirrored.dxf POLYLINE {len(parts)}")
        for part in parts:
            expected.append("mirrored.dxf SEGMENT " + " ".join(num(v) for v in part))
    tilted = {"extrusion": (1, 0, 0)}
    msp.add_circle((0, 0), 1, dxfattribs=tilted)
    msp.add_arc((0, 0), 1, 0, 90, dxfattribs={"extrusion": (0, 0.6, -0.8)})
    return doc


def mesh():
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    faces = msp.add_polyface()
    faces.append_face([(0, 0, 0), (10, 0, 0), (10, 10, 0), (0, 10, 0)])
    faces.append_face([(10, 0, 0), (20, 0, 0), (20, 10, 0)])
    grid = msp.add_polymesh(size=(3, 3))
    for m in range(3):
        for n in range(3):
            grid.set_mesh_vertex((m, n), (30 + 5 * m, 5 * n, m * n))
    msp.add_line((0, -5), (20, -5))
    return doc


def angles():
    """Three lines through a vertex at (100, 100): H from left to right, V from below up through the vertex
    and S from the vertex out at 126 degrees, and the angles between them as another CAD program wrote
    them: each line's definition points are its end points in the order the line was drawn, the arc
    location (16) in the angle measured. The dimensions' own blocks show 90, 126 and 36 degrees."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    vertex = Vec3(100, 100)
    h = (vertex + (-50, 0), vertex + (50, 0))
    v = (vertex + (0, -50), vertex + (0, 50))
    s = (vertex, vertex + Vec3.from_deg_angle(126, 50))
    for line in (h, v, s):
        msp.add_line(*line)

    def angle(first, second, location):
        dim = msp.add_angular_dim_2l(base=location, line1=first, line2=second)
        dim.render()
        d = dim.dimension.dxf
        d.defpoint2, d.defpoint3 = first        # groups 13 and 14
        d.defpoint, d.defpoint4 = second        # groups 10 and 15
        d.defpoint5 = location                  # group 16
        d.discard("text")

    angle(h, v, vertex + Vec3.from_deg_angle(45, 30))     # H to V: 90
    angle(h, s, vertex + Vec3.from_deg_angle(63, 30))     # H to S: 126
    angle(s, v, vertex + Vec3.from_deg_angle(108, 30))    # S to V: 36
    return doc


def line_breaks(expected):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    for y, text in enumerate(("abc^Jdef", "abc^M^Jdef", "abc^Mdef", "a^J^Jb")):
        entity = msp.add_text("", dxfattribs={"height": 2.5, "insert": (0, 10 * y)})
        entity.dxf.text = text      # as it stands: add_text would take the caret for a caret
        expected.append("line_breaks.dxf LINES " + "|".join(caret_decode(text).splitlines()))
    for y, text in enumerate(("abc^Jdef", "abc\\Pdef")):
        mtext = msp.add_mtext(text, dxfattribs={"char_height": 2.5, "insert": (50, 10 * y)})
        expected.append("line_breaks.dxf LINES " + "|".join(mtext.plain_text(split=True)))
    return doc


# Where a text's baseline starts, in shares of its length before its placement point (horizontal mode
# 72), and where it lies, in shares of its height below the point (vertical mode 73; "middle", 72 = 4,
# centres both ways).
ALONG = {0: 0.0, 1: 0.5, 2: 1.0, 4: 0.5}
ACROSS = {0: 0.0, 1: 0.0, 2: 0.5, 3: 1.0}


def text_line(name, text):
    align, point, second = text.get_placement()
    ocs = text.ocs()
    mirrored = 1 if Vec3(text.dxf.extrusion).z < 0 else 0
    if second is not None:
        values = (*ocs.to_wcs(point).vec2, *ocs.to_wcs(second).vec2,
                  *ocs.to_wcs(Vec3(second - point).orthogonal().normalize()).vec2, text.dxf.height)
        return f"{name} SPAN {mirrored} {text.dxf.halign} " + " ".join(num(v) for v in values)
    rotation = text.dxf.rotation
    halign = text.dxf.halign
    across = 0.5 if halign == 4 else ACROSS[text.dxf.valign]
    values = (*ocs.to_wcs(point).vec2, *ocs.to_wcs(Vec3.from_deg_angle(rotation)).vec2,
              *ocs.to_wcs(Vec3.from_deg_angle(rotation + 90)).vec2, ALONG[halign], across)
    return f"{name} TEXT {mirrored} " + " ".join(num(v) for v in values)


def mirrored_texts(expected):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    down = {"extrusion": (0, 0, -1)}
    # The label and the circle it labels, both at x = 10 of the mirrored plane.
    circle = msp.add_circle((10, 0), 2, dxfattribs=down)
    centre = circle.ocs().to_wcs(circle.dxf.center)
    expected.append("mirrored_texts.dxf CIRCLE " + " ".join(num(v) for v in (centre.x, centre.y, circle.dxf.radius)))
    cases = (
        ("LABEL", TextEntityAlignment.LEFT, (10, 0), 0, down),
        ("Right", TextEntityAlignment.RIGHT, (50, 25), 30, down),
        ("Top centre", TextEntityAlignment.TOP_CENTER, (90, 30), 314.4436325050769, down),
        ("Middle", TextEntityAlignment.MIDDLE, (130, 35), 17.11244853087239, down),
        ("Middle left", TextEntityAlignment.MIDDLE_LEFT, (170, 40), 200, down),
        ("Bottom right", TextEntityAlignment.BOTTOM_RIGHT, (210, 45), 90, down),
        ("Upward", TextEntityAlignment.LEFT, (250, 50), 30, {}),
    )
    for string, align, point, rotation, attribs in cases:
        text = msp.add_text(string, dxfattribs=dict(attribs, height=2.5, rotation=rotation))
        text.set_placement(point, align=align)
        expected.append(text_line("mirrored_texts.dxf", text))
    for align, first, second in ((TextEntityAlignment.ALIGNED, (100, 50), (130, 60)),
                                 (TextEntityAlignment.FIT, (100, 70), (60, 90))):
        text = msp.add_text("Between two points", dxfattribs=dict(down, height=2.5, width=0.8))
        text.set_placement(first, second, align=align)
        expected.append(text_line("mirrored_texts.dxf", text))
    return doc


def aligned_texts(expected):
    doc = ezdxf.new("R2013")    # UTF-8: a double-byte string as it stands
    msp = doc.modelspace()
    cases = (
        ("ALIGNED", TextEntityAlignment.ALIGNED, (0, 0), (10, 0), 2.5, 1.0),
        ("FIT", TextEntityAlignment.FIT, (0, 10), (10, 10), 2.5, 1.0),
        ("ALIGNED-TEXT-ALIGNED-TEXT", TextEntityAlignment.ALIGNED, (15, 0), (35, 5), 2.5, 1.0),
        ("FITTED-TEXT-FITTED-TEXT", TextEntityAlignment.FIT, (15, 10), (35, 5), 2.5, 1.0),
        ("法面の勾配", TextEntityAlignment.ALIGNED, (50, 0), (40, 30), 5.0, 0.8),
        ("leftwards", TextEntityAlignment.FIT, (80, 0), (60, 0), 1.5, 0.7),
        # The height its writer gave for the letters of its font to keep their shape between the points.
        ("Aligned between its points in a wide font", TextEntityAlignment.ALIGNED, (0, 40), (300, 40), 12.91, 1.0),
    )
    for string, align, first, second, height, width in cases:
        text = msp.add_text(string, dxfattribs={"height": height, "width": width})
        text.set_placement(first, second, align=align)
        expected.append(text_line("aligned_texts.dxf", text))
    return doc


def layouts():
    doc = ezdxf.new("R2000")
    doc.modelspace().add_line((0, 0), (10, 10))
    doc.layouts.get("Layout1").add_circle((5, 5), 1)
    second = doc.layouts.new("Layout2")
    second.add_circle((7, 7), 2)
    second.add_text("SECOND LAYOUT", dxfattribs={"height": 2.5, "insert": (0, 20)})
    return doc


def main(folder):
    folder = os.path.join(folder, "other_programs")
    os.makedirs(folder, exist_ok=True)
    expected = []
    layer_colours().saveas(os.path.join(folder, "layer_colours.dxf"))
    mtext_embedded(folder)
    encoded("R2013", None).saveas(os.path.join(folder, "utf8.dxf"))
    encoded("R2000", "ANSI_1252").saveas(os.path.join(folder, "ansi_1252.dxf"), encoding="cp1252")
    bulges(expected).saveas(os.path.join(folder, "bulges.dxf"))
    mirrored(expected).saveas(os.path.join(folder, "mirrored.dxf"))
    mesh().saveas(os.path.join(folder, "mesh.dxf"))
    angles().saveas(os.path.join(folder, "angles.dxf"))
    line_breaks(expected).saveas(os.path.join(folder, "line_breaks.dxf"))
    mirrored_texts(expected).saveas(os.path.join(folder, "mirrored_texts.dxf"))
    aligned_texts(expected).saveas(os.path.join(folder, "aligned_texts.dxf"))
    layouts().saveas(os.path.join(folder, "layouts.dxf"))
    with open(os.path.join(folder, "expected.txt"), "w") as file:
        file.write("\n".join(expected) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
