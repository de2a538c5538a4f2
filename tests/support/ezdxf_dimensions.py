#!/usr/bin/python3
# Writes the fixtures of dimension input made by another DXF program: ezdxf_dimensions.dxf, a drawing with
# one DIMENSION of each type the dimension reader builds (a horizontal and a vertical linear one, an
# aligned one, a radius, a diameter, an angle between two lines and an angle by three points), each on a
# layer of its own; and ezdxf_dimensions_expected.txt, what ezdxf measures for each, in the order of the
# entities, one a line:
#   LAYER KIND VALUE
# with KIND the reader's kind (2 linear, 1 radius or diameter, 3 angle) and VALUE the measurement in
# drawing units (lengths) or degrees (angles). The dimensions carry no text group: the value is the
# measured one. Their anonymous blocks have flags other than 64, so the block reader refuses them.
# Usage: ezdxf_dimensions.py FIXTURE_FOLDER   (tests/fixtures/dxf)
import os
import sys

import ezdxf

LINEAR, RADIUS, ANGLE = 2, 1, 3


def make_drawing():
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    made = []

    def keep(layer, kind, dim):
        dim.dimension.dxf.layer = layer
        dim.render()
        dim.dimension.dxf.discard("text")
        made.append((layer, kind, dim.dimension.get_measurement()))
        return dim.dimension

    def on_second_extension_line(dimension):
        # ezdxf puts the definition point of a linear dimension where the dimension line meets the first
        # extension line (13); other programs put it at the second (14), where the reader expects it.
        offset = dimension.dxf.defpoint - dimension.dxf.defpoint2
        dimension.dxf.defpoint = dimension.dxf.defpoint3 + offset

    doc.layers.add("HORIZONTAL")
    on_second_extension_line(keep("HORIZONTAL", LINEAR, msp.add_linear_dim(base=(12.5, 5), p1=(0, 0), p2=(12.5, 0))))
    doc.layers.add("VERTICAL")
    on_second_extension_line(keep("VERTICAL", LINEAR,
                                  msp.add_linear_dim(base=(-4, 7.25), p1=(0, 0), p2=(0, 7.25), angle=90)))
    doc.layers.add("ALIGNED")
    on_second_extension_line(keep("ALIGNED", LINEAR, msp.add_aligned_dim(p1=(20, 0), p2=(26, 8), distance=2)))
    doc.layers.add("RADIUS")
    msp.add_circle((40, 0), 3.5)
    keep("RADIUS", RADIUS, msp.add_radius_dim(center=(40, 0), radius=3.5, angle=30))
    doc.layers.add("DIAMETER")
    msp.add_circle((50, 0), 4.0)
    keep("DIAMETER", RADIUS, msp.add_diameter_dim(center=(50, 0), radius=4.0, angle=60))
    doc.layers.add("ANGLE2L")
    keep("ANGLE2L", ANGLE, msp.add_angular_dim_2l(base=(66, 6), line1=((60, 0), (70, 0)),
                                                  line2=((60, 0), (70, 10))))
    doc.layers.add("ANGLE3P")
    keep("ANGLE3P", ANGLE, msp.add_angular_dim_3p(base=(80, 8), center=(80, 0), p1=(85, 0), p2=(80, 5)))
    return doc, made


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    doc, made = make_drawing()
    doc.saveas(os.path.join(folder, "ezdxf_dimensions.dxf"))
    with open(os.path.join(folder, "ezdxf_dimensions_expected.txt"), "w") as out:
        for layer, kind, value in made:
            out.write("%s %d %.6f\n" % (layer, kind, value))


if __name__ == "__main__":
    main()
