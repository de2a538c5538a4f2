// Small workbook packages made in the tests: the parts of a two-sheet workbook with shared formulas, a
// merged range, a shared string, a calculation chain and a drawing of two charts, zipped with libzip.
#pragma once

#include <zip.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace workbook_packages {

using Parts = std::vector<std::pair<std::string, std::string>>;

// UTF-8 bytes whatever the execution character set: the parts of a package are UTF-8.
inline std::string U8(const char8_t* text)
{
    return reinterpret_cast<const char*>(text);
}

inline std::string Zip(const Parts& parts)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(buffer);
    zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    for (const auto& [name, bytes] : parts)
        zip_file_add(zip, name.c_str(), zip_source_buffer(zip, bytes.data(), bytes.size(), 0), ZIP_FL_ENC_UTF_8);
    zip_close(zip);
    std::string out;
    zip_source_open(buffer);
    char chunk[4096];
    for (zip_int64_t n; (n = zip_source_read(buffer, chunk, sizeof chunk)) > 0;)
        out.append(chunk, (size_t)n);
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return out;
}

inline const char* kMain = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

inline std::string Rels(const std::vector<std::vector<std::string>>& entries)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (const auto& e : entries)
        out += "<Relationship Id=\"" + e[0] + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
               "relationships/" + e[1] + "\" Target=\"" + e[2] + "\"/>";
    return out + "</Relationships>";
}

inline std::string Anchor(const std::string& name, int id, int fromRow, int toRow, const std::string& rid)
{
    return "<xdr:twoCellAnchor><xdr:from><xdr:col>0</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>" +
           std::to_string(fromRow) + "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:to><xdr:col>1</xdr:col>"
           "<xdr:colOff>0</xdr:colOff><xdr:row>" + std::to_string(toRow) + "</xdr:row><xdr:rowOff>0</xdr:rowOff>"
           "</xdr:to><xdr:graphicFrame macro=\"\"><xdr:nvGraphicFramePr><xdr:cNvPr id=\"" + std::to_string(id) +
           "\" name=\"" + name + "\"/><xdr:cNvGraphicFramePr/></xdr:nvGraphicFramePr><xdr:xfrm><a:off x=\"0\" "
           "y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/></xdr:xfrm><a:graphic><a:graphicData uri=\"http://schemas."
           "openxmlformats.org/drawingml/2006/chart\"><c:chart r:id=\"" + rid + "\"/></a:graphicData></a:graphic>"
           "</xdr:graphicFrame><xdr:clientData/></xdr:twoCellAnchor>";
}

inline std::string Chart(const std::string& ref)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/"
           "drawingml/2006/chart\"><c:chart><c:plotArea><c:barChart><c:barDir val=\"bar\"/><c:ser><c:idx val=\"0\"/>"
           "<c:order val=\"0\"/><c:val><c:numRef><c:f>" + ref + "</c:f></c:numRef></c:val></c:ser></c:barChart>"
           "</c:plotArea></c:chart></c:chartSpace>";
}

// The parts of the sample workbook: sheet "一" with A1..A3 numbers, B1:B3 one shared formula, C1:D1
// merged with a shared string, A4 a formula over both kinds of reference; sheet "二" with numbers in
// A1:B12, a formula in C1 pointing below and a drawing of chart "グラフ 1" (rows 0-5) and "グラフ 2"
// (rows 6-11), the second with a colours part of its own.
inline Parts SampleParts()
{
    const std::string ct = "application/vnd.openxmlformats-officedocument.";
    std::string sheet2 = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet ") + kMain +
                         "><dimension ref=\"A1:C12\"/><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews><sheetData>";
    for (int row = 1; row <= 12; ++row) {
        sheet2 += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\"><v>" +
                  std::to_string(row) + "</v></c><c r=\"B" + std::to_string(row) + "\" s=\"1\"><v>" +
                  std::to_string(row * 10) + "</v></c>";
        if (row == 1)
            sheet2 += "<c r=\"C1\"><f>SUM(A1:A12)+A12+'" + U8(u8"二") + "'!B10+B8</f><v>0</v></c>";
        sheet2 += "</row>";
    }
    sheet2 += "</sheetData><drawing r:id=\"rId1\"/></worksheet>";
    return {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
         "content-types\"><Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package."
         "relationships+xml\"/><Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" + ct + "spreadsheetml.sheet.main+xml\"/>"
         "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"" + ct + "spreadsheetml.worksheet+xml\"/>"
         "<Override PartName=\"/xl/worksheets/sheet2.xml\" ContentType=\"" + ct + "spreadsheetml.worksheet+xml\"/>"
         "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"" + ct + "spreadsheetml.sharedStrings+xml\"/>"
         "<Override PartName=\"/xl/styles.xml\" ContentType=\"" + ct + "spreadsheetml.styles+xml\"/>"
         "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"" + ct + "spreadsheetml.calcChain+xml\"/>"
         "<Override PartName=\"/xl/drawings/drawing1.xml\" ContentType=\"" + ct + "drawing+xml\"/>"
         "<Override PartName=\"/xl/charts/chart1.xml\" ContentType=\"" + ct + "drawingml.chart+xml\"/>"
         "<Override PartName=\"/xl/charts/chart2.xml\" ContentType=\"" + ct + "drawingml.chart+xml\"/>"
         "<Override PartName=\"/xl/charts/colors2.xml\" ContentType=\"application/vnd.ms-office.chartcolorstyle+xml\"/>"
         "</Types>"},
        {"_rels/.rels", Rels({{"rId1", "officeDocument", "xl/workbook.xml"}})},
        {"xl/workbook.xml", std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook ") + kMain +
                                "><sheets><sheet name=\"" + U8(u8"一") + "\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"" + U8(u8"二") + "\" "
                                "sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         Rels({{"rId1", "worksheet", "worksheets/sheet1.xml"}, {"rId2", "worksheet", "worksheets/sheet2.xml"},
               {"rId3", "sharedStrings", "sharedStrings.xml"}, {"rId4", "styles", "styles.xml"},
               {"rId5", "calcChain", "calcChain.xml"}})},
        {"xl/worksheets/sheet1.xml",
         std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet ") + kMain +
             "><dimension ref=\"A1:D4\"/><sheetViews><sheetView workbookViewId=\"0\"><selection activeCell=\"C3\" "
             "sqref=\"C3\"/></sheetView></sheetViews><sheetData>"
             "<row r=\"1\" ht=\"20\" customHeight=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\" s=\"1\"><f t=\"shared\" "
             "ref=\"B1:B3\" si=\"0\">A1*2</f><v>2</v></c><c r=\"C1\" t=\"s\" s=\"1\"><v>0</v></c><c r=\"D1\" s=\"1\"/></row>"
             "<row r=\"2\"><c r=\"A2\"><v>2</v></c><c r=\"B2\" s=\"1\"><f t=\"shared\" si=\"0\"/><v>4</v></c></row>"
             "<row r=\"3\"><c r=\"A3\"><v>3</v></c><c r=\"B3\" s=\"1\"><f t=\"shared\" si=\"0\"/><v>6</v></c></row>"
             "<row r=\"4\"><c r=\"A4\"><f>SUM(A1:A3)+$A$1+\"A1\"</f><v>7</v></c></row>"
             "</sheetData><mergeCells count=\"1\"><mergeCell ref=\"C1:D1\"/></mergeCells>"
             "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
             "</worksheet>"},
        {"xl/worksheets/sheet2.xml", sheet2},
        {"xl/worksheets/_rels/sheet2.xml.rels", Rels({{"rId1", "drawing", "../drawings/drawing1.xml"}})},
        {"xl/sharedStrings.xml",
         std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst ") + kMain +
             " count=\"1\" uniqueCount=\"1\"><si><t>" + U8(u8"見出し") + "</t></si></sst>"},
        {"xl/styles.xml",
         std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><styleSheet ") + kMain +
             "><fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts><fills count=\"1\">"
             "<fill><patternFill patternType=\"none\"/></fill></fills><borders count=\"1\"><border/></borders>"
             "<cellStyleXfs count=\"1\"><xf/></cellStyleXfs><cellXfs count=\"2\"><xf/><xf numFmtId=\"2\" "
             "applyNumberFormat=\"1\"/></cellXfs></styleSheet>"},
        {"xl/calcChain.xml",
         std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><calcChain ") + kMain +
             "><c r=\"B1\" i=\"1\"/></calcChain>"},
        {"xl/drawings/drawing1.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/"
         "drawingml/2006/spreadsheetDrawing\" xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
         "xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" xmlns:r=\"http://schemas."
         "openxmlformats.org/officeDocument/2006/relationships\">" +
             Anchor(U8(u8"グラフ 1"), 2, 0, 5, "rId1") + Anchor(U8(u8"グラフ 2"), 3, 6, 11, "rId2") + "</xdr:wsDr>"},
        {"xl/drawings/_rels/drawing1.xml.rels",
         Rels({{"rId1", "chart", "../charts/chart1.xml"}, {"rId2", "chart", "../charts/chart2.xml"}})},
        {"xl/charts/chart1.xml", Chart("'" + U8(u8"二") + "'!$B$1:$B$6")},
        {"xl/charts/chart2.xml", Chart("'" + U8(u8"二") + "'!$B$7:$B$12")},
        {"xl/charts/_rels/chart2.xml.rels", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\""
                                            "http://schemas.openxmlformats.org/package/2006/relationships\">"
                                            "<Relationship Id=\"rId1\" Type=\"http://schemas.microsoft.com/office/"
                                            "2011/relationships/chartColorStyle\" Target=\"colors2.xml\"/>"
                                            "</Relationships>"},
        {"xl/charts/colors2.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cs:colorStyle xmlns:cs=\"http://"
                                  "schemas.microsoft.com/office/drawing/2012/chartStyle\" meth=\"cycle\" id=\"10\"/>"},
    };
}

inline std::string SamplePackage()
{
    return Zip(SampleParts());
}

// The sample with one part's bytes replaced (or added).
inline std::string SampleWith(const std::string& name, const std::string& bytes)
{
    Parts parts = SampleParts();
    bool found = false;
    for (auto& part : parts) {
        if (part.first == name) {
            part.second = bytes;
            found = true;
        }
    }
    if (!found)
        parts.emplace_back(name, bytes);
    return Zip(parts);
}

// The sample without one of its parts.
inline std::string SampleWithout(const std::string& name)
{
    Parts parts = SampleParts();
    std::erase_if(parts, [&](const auto& part) { return part.first == name; });
    return Zip(parts);
}

// Sheet 1 of the sample with the XML inserted at the start of its cells.
inline std::string SampleSheetWith(const std::string& xml)
{
    std::string sheet = SampleParts()[4].second;
    sheet.insert(sheet.find("<sheetData>") + 11, xml);
    return SampleWith("xl/worksheets/sheet1.xml", sheet);
}

} // namespace workbook_packages
