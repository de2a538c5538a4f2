#!/usr/bin/python3
# Checks the structure of a DXF file of release 2000 on its own (handles, owners, pointers, the root
# dictionary and the layouts), opens it with ezdxf (normal mode, then recover mode), runs ezdxf's audit
# and prints what it read as a canonical listing in Shift-JIS, one item a line, for the tests of DXF
# output to compare. Problems are printed as lines starting STRUCTURE, AUDIT, RECOVER, LOG.
# Usage: dxf_audit.py FILE
import logging
import sys

import ezdxf
from ezdxf import recover

sys.stdout.reconfigure(encoding="cp932", errors="backslashreplace", newline="\n")


class Collect(logging.Handler):
    def __init__(self):
        super().__init__(logging.WARNING)
        self.messages = []

    def emit(self, record):
        self.messages.append(record.getMessage())


def num(value):
    return "%.12g" % value


def point(value, dims=3):
    return "(" + ", ".join(num(c) for c in tuple(value)[:dims]) + ")"


def entity_line(e):
    dxf = e.dxf
    common = (
        f"{e.dxftype()} handle={dxf.handle} owner={dxf.owner} layer={dxf.layer} "
        f"color={dxf.color} linetype={dxf.linetype} ltscale={num(dxf.ltscale)} "
        f"lineweight={dxf.lineweight}"
    )
    kind = e.dxftype()
    if kind == "LWPOLYLINE":
        vertices = " ".join(
            "(" + ", ".join(num(v) for v in p) + ")" for p in e.get_points("xyseb")
        )
        return f"{common} closed={int(e.closed)} vertices={vertices}"
    if kind == "CIRCLE":
        return f"{common} center={point(dxf.center)} radius={num(dxf.radius)}"
    if kind == "ARC":
        return (
            f"{common} center={point(dxf.center)} radius={num(dxf.radius)} "
            f"start={num(dxf.start_angle)} end={num(dxf.end_angle)}"
        )
    if kind == "TEXT":
        align = point(dxf.align_point) if dxf.hasattr("align_point") else "-"
        return (
            f"{common} insert={point(dxf.insert)} height={num(dxf.height)} "
            f"rotation={num(dxf.rotation)} width={num(dxf.width)} oblique={num(dxf.oblique)} "
            f"style={dxf.style} halign={dxf.halign} valign={dxf.valign} align={align} "
            f"text={dxf.text}"
        )
    return common


POINTER_CODES = (330, 340, 350, 360, 390)
REQUIRED_ROOT_ENTRIES = ("ACAD_GROUP", "ACAD_LAYOUT", "ACAD_MLINESTYLE", "ACAD_PLOTSTYLENAME")


def read_records(path):
    """The file's records (type, section, tags), a record starting at each group 0."""
    with open(path, "rb") as file:
        lines = file.read().decode("cp932").split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    if len(lines) % 2:
        raise ValueError("odd number of lines")
    records, section, pending_section = [], None, False
    for i in range(0, len(lines), 2):
        code, value = int(lines[i]), lines[i + 1]
        if code == 0:
            if value == "SECTION":
                pending_section = True
            elif value == "ENDSEC":
                section = None
            records.append([value, section, []])
        elif pending_section and code == 2:
            section, pending_section = value, False
            records[-1][1] = section
        else:
            records[-1][2].append((code, value))
    return records


def owner_of(tags):
    """The first group 330 outside the {ACAD_REACTORS} group."""
    inside = False
    for code, value in tags:
        if code == 102:
            inside = value.startswith("{")
        elif code == 330 and not inside:
            return value
    return None


def structure_problems(path):
    try:
        records = read_records(path)
    except (ValueError, UnicodeDecodeError) as error:
        return [f"unreadable: {error}"]
    problems = []
    if not records or records[-1][0] != "EOF":
        problems.append("no EOF at the end")
    header = dict()
    for kind, section, tags in records:
        if section == "HEADER":
            for (code, value), (next_code, next_value) in zip(tags, tags[1:]):
                if code == 9:
                    header[value] = next_value
    seed = int(header.get("$HANDSEED", "0"), 16)

    handles = {}
    for record in records:
        kind, section, tags = record
        if section in (None, "HEADER", "CLASSES") or kind in ("SECTION", "ENDSEC", "ENDTAB", "EOF"):
            continue
        handle = next((v for c, v in tags if c in (5, 105)), None)
        if handle is None:
            problems.append(f"{kind} without a handle")
            continue
        if handle in handles:
            problems.append(f"handle {handle} used twice")
        if int(handle, 16) >= seed:
            problems.append(f"handle {handle} not below $HANDSEED {seed:X}")
        handles[handle] = record

    for handle, (kind, section, tags) in handles.items():
        for code, value in tags:
            if code in POINTER_CODES and value != "0" and value not in handles:
                problems.append(f"{kind} {handle}: group {code} points to missing {value}")
        owner = owner_of(tags)
        if owner is None:
            problems.append(f"{kind} {handle} has no owner")
        elif owner == "0" and kind != "TABLE" and not (kind == "DICTIONARY" and section == "OBJECTS"):
            problems.append(f"{kind} {handle} owned by nobody")

    def named(kind, name):
        return [h for h, (k, s, t) in handles.items() if k == kind and (2, name) in t]

    model = named("BLOCK_RECORD", "*Model_Space")
    if len(model) != 1:
        problems.append("no single *Model_Space block record")
    for handle, (kind, section, tags) in handles.items():
        if section == "ENTITIES" and model and owner_of(tags) != model[0]:
            problems.append(f"entity {kind} {handle} not owned by the model space")
        if section == "TABLES" and kind != "TABLE":
            table = handles.get(owner_of(tags))
            if not table or table[0] != "TABLE" or (2, kind) not in table[2]:
                problems.append(f"{kind} {handle} not owned by its table")
        if kind == "BLOCK_RECORD":
            layout = handles.get(next((v for c, v in tags if c == 340), ""))
            if not layout or layout[0] != "LAYOUT" or [v for c, v in layout[2] if c == 330][-1] != handle:
                problems.append(f"block record {handle} without its layout")
        if kind in ("BLOCK", "ENDBLK"):
            record = handles.get(owner_of(tags))
            if not record or record[0] != "BLOCK_RECORD":
                problems.append(f"{kind} {handle} not owned by a block record")

    roots = [r for r in records if r[1] == "OBJECTS" and r[0] != "SECTION"]
    if not roots or roots[0][0] != "DICTIONARY":
        problems.append("OBJECTS does not start with the root dictionary")
    else:
        entries = [v for c, v in roots[0][2] if c == 3]
        for name in REQUIRED_ROOT_ENTRIES:
            if name not in entries:
                problems.append(f"root dictionary lacks {name}")
    return problems


def main(path):
    for problem in structure_problems(path):
        print(f"STRUCTURE {problem}")
    collect = Collect()
    logging.getLogger("ezdxf").addHandler(collect)
    try:
        doc = ezdxf.readfile(path)
    except Exception as error:
        print(f"READ FAILED {type(error).__name__}: {error}")
        return
    auditor = doc.audit()
    for entry in auditor.errors:
        print(f"AUDIT ERROR {entry.code} {entry.message}")
    for entry in auditor.fixes:
        print(f"AUDIT FIX {entry.code} {entry.message}")
    try:
        _, recovered = recover.readfile(path)
        for entry in recovered.errors:
            print(f"RECOVER ERROR {entry.code} {entry.message}")
        for entry in recovered.fixes:
            print(f"RECOVER FIX {entry.code} {entry.message}")
    except Exception as error:
        print(f"RECOVER FAILED {type(error).__name__}: {error}")
    for message in collect.messages:
        print(f"LOG {message}")

    header = doc.header
    print(f"HEADER {header['$ACADVER']} {header['$DWGCODEPAGE']} units={header.get('$INSUNITS', '-')}")
    for ltype in doc.linetypes:
        pattern = ltype.pattern_tags.tags if hasattr(ltype, "pattern_tags") else []
        lengths = [num(tag.value) for tag in pattern if tag.code == 49]
        print(f"LTYPE {ltype.dxf.name} [{', '.join(lengths)}]")
    for layer in doc.layers:
        print(f"LAYER {layer.dxf.name}")
    for layer in doc.layers:
        print(f"LAYER-LOOK {layer.dxf.name} colour={layer.dxf.color} linetype={layer.dxf.linetype}")
    for style in doc.styles:
        xdata = ""
        if style.has_xdata("ACAD"):
            xdata = " xdata=" + ",".join(str(tag.value) for tag in style.get_xdata("ACAD"))
        print(
            f"STYLE {style.dxf.name} flags={style.dxf.flags} height={num(style.dxf.height)} "
            f"width={num(style.dxf.width)} oblique={num(style.dxf.oblique)} "
            f"last={num(style.dxf.last_height)} font={style.dxf.font} "
            f"bigfont={style.dxf.bigfont}{xdata}"
        )
    msp = doc.modelspace()
    print(f"MODELSPACE {msp.block_record.dxf.handle}")
    for entity in msp:
        print(entity_line(entity))


if __name__ == "__main__":
    main(sys.argv[1])
