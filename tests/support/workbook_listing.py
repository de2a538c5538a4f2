#!/usr/bin/python3
# An independent reader for the workbooks our engine writes: opens the file with openpyxl for the cells,
# merged ranges and selections, and with zipfile for the package (the crc of every part, the chart objects
# of each drawing and every relationship whose target is missing). Prints one item a line, in Shift-JIS,
# for the tests to select from:
#   part <name> <crc32>
#   missing <relationships part> <target>
#   fullcalc <value of calcPr fullCalcOnLoad>
#   sheet <n> <name>
#   cell <n>!<cell> n:<number> | s:<text> | f:<formula>
#   merge <n>!<range>
#   selection <n> <active cell> <range>
#   chart <drawing part> <name> <from row> <to row> <chart part>
import posixpath
import sys
import xml.etree.ElementTree as ET
import zipfile

import openpyxl

NS_R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
NS_XDR = "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing"
NS_C = "http://schemas.openxmlformats.org/drawingml/2006/chart"
NS_PKG = "http://schemas.openxmlformats.org/package/2006/relationships"
NS_MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"

out = []
path = sys.argv[1]
with zipfile.ZipFile(path) as z:
    names = set(z.namelist())
    for info in z.infolist():
        out.append("part %s %08x" % (info.filename, info.CRC))
    rels_of = {}
    for name in sorted(names):
        if not name.endswith(".rels"):
            continue
        folder = posixpath.dirname(posixpath.dirname(name))
        source = posixpath.join(folder, posixpath.basename(name)[:-5])
        rels = {}
        for r in ET.fromstring(z.read(name)).findall("{%s}Relationship" % NS_PKG):
            if r.get("TargetMode") == "External":
                continue
            target = r.get("Target")
            resolved = target[1:] if target.startswith("/") else posixpath.normpath(
                posixpath.join(posixpath.dirname(source), target))
            rels[r.get("Id")] = resolved
            if resolved not in names:
                out.append("missing %s %s" % (name, resolved))
        rels_of[source] = rels
    workbook = ET.fromstring(z.read("xl/workbook.xml"))
    calc = workbook.find("{%s}calcPr" % NS_MAIN)
    out.append("fullcalc %s" % (calc.get("fullCalcOnLoad") if calc is not None else ""))
    for name in sorted(names):
        if not (name.startswith("xl/drawings/drawing") and name.endswith(".xml")):
            continue
        root = ET.fromstring(z.read(name))
        for anchor in root:
            frame = anchor.find("{%s}graphicFrame" % NS_XDR)
            if frame is None:
                continue
            c_nv = frame.find("{%s}nvGraphicFramePr/{%s}cNvPr" % (NS_XDR, NS_XDR))
            chart = frame.find(".//{%s}chart" % NS_C)
            rid = chart.get("{%s}id" % NS_R) if chart is not None else ""
            start = anchor.find("{%s}from/{%s}row" % (NS_XDR, NS_XDR))
            end = anchor.find("{%s}to/{%s}row" % (NS_XDR, NS_XDR))
            out.append("chart %s %s %s %s %s" % (name, c_nv.get("name"), start.text if start is not None else "",
                                                end.text if end is not None else "",
                                                rels_of.get(name, {}).get(rid, "-")))

book = openpyxl.load_workbook(path)
for n, sheet in enumerate(book.worksheets, 1):
    out.append("sheet %d %s" % (n, sheet.title))
    for row in sheet.iter_rows():
        for cell in row:
            value = cell.value
            if value is None:
                continue
            if isinstance(value, str) and value.startswith("="):
                text = "f:" + value[1:]
            elif isinstance(value, str):
                text = "s:" + value
            else:
                text = "n:" + repr(value)
            out.append("cell %d!%s %s" % (n, cell.coordinate, text))
    for merged in sorted(str(m) for m in sheet.merged_cells.ranges):
        out.append("merge %d!%s" % (n, merged))
    for selection in sheet.sheet_view.selection:
        out.append("selection %d %s %s" % (n, selection.activeCell, selection.sqref))

sys.stdout.buffer.write(("\n".join(out) + "\n").encode("cp932", errors="replace"))
