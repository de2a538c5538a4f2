// Writes the anchor check sheet's template workbook (slopeworks/anchors/SystemData/README.md lists its
// cells): sheet 1 "一覧" with the header cells, the column headings and the anchor block B12:Z13; sheet 2
// "グラフ" with one chart block of 37 rows in A-J per anchor and a chart "グラフ n" of its design and
// measured soil lengths. The package is the same bytes on every run.
//
//     write_anchor_template OUT.xlsx [BLOCKS]      (BLOCKS: 200, fewer for small samples)
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// A u8 literal has the type char8_t in C++20 and does not convert to std::string, so the pointer
// is reinterpreted and the bytes are taken as they are, up to the terminating zero.
std::string U8(const char8_t* text)
{
    return reinterpret_cast<const char*>(text);
}

// Works byte by byte, which is enough for UTF-8: the bytes of a multi-byte character are all above
// 0x7F and never equal one of the four marks. Line breaks pass unchanged, which the two-line
// headings need. An empty string in a formula, "", comes out as &quot;&quot;.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// Turns a 1-based column number into letters, last letter first. There is no digit zero, hence the
// c - 1 in both places: 26 gives Z and stops, 28 gives B, then 27 / 26 = 1 gives A, so AB. Zero
// gives an empty name.
std::string Column(int col)
{
    std::string name;
    for (int c = col; c > 0; c = (c - 1) / 26)
        name.insert(name.begin(), (char)('A' + (c - 1) % 26));
    return name;
}

const std::string kXml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const std::string kMain = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
// The two names go into workbook.xml and into the references of the formulas and charts, so both
// uses must come from these constants. They are put into the XML of the workbook and the charts
// without Escaped, so a name with a markup character would break those parts.
const std::string kSheet1 = U8(u8"一覧");
const std::string kSheet2 = U8(u8"グラフ");

// Styles: 0 plain, 1 title, 2 framed text, 3 framed centred heading (wrapped), 4 framed number 0.00,
// 5 framed number 0.000, 6 framed centred text.
const char* kStyles =
    "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"0.000\"/></numFmts>"
    "<fonts count=\"2\"><font><sz val=\"10\"/><name val=\"MS PGothic\"/><family val=\"3\"/><charset val=\"128\"/></font>"
    "<font><b/><sz val=\"14\"/><name val=\"MS PGothic\"/><family val=\"3\"/><charset val=\"128\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"2\"><border><left/><right/><top/><bottom/><diagonal/></border>"
    "<border><left style=\"thin\"/><right style=\"thin\"/><top style=\"thin\"/><bottom style=\"thin\"/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"7\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyBorder=\"1\"/>"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyBorder=\"1\" applyAlignment=\"1\">"
    "<alignment horizontal=\"center\" vertical=\"center\" wrapText=\"1\"/></xf>"
    "<xf numFmtId=\"2\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyNumberFormat=\"1\" applyBorder=\"1\"/>"
    "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyNumberFormat=\"1\" applyBorder=\"1\" "
    "applyAlignment=\"1\"><alignment vertical=\"center\"/></xf>"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyBorder=\"1\" applyAlignment=\"1\">"
    "<alignment horizontal=\"center\" vertical=\"center\"/></xf></cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>";

// The cells of one sheet, written row by row in the order they are added (rows and columns ascending).
class SheetCells {
public:
    // The text is stored in the cell itself as an inline string, so the package needs no
    // shared-strings part. The body handed to Add starts inside the open c tag: it brings the type
    // attribute and the closing bracket.
    void Text(int col, int row, const std::string& text, int style)
    {
        Add(col, row, style, " t=\"inlineStr\"><is><t>" + Escaped(text) + "</t></is>");
    }
    // The formula is given without a leading equals sign, as the format wants it, and no result is
    // stored beside it: a value appears only once a program calculates the sheet.
    void Formula(int col, int row, const std::string& formula, int style)
    {
        Add(col, row, style, "><f>" + Escaped(formula) + "</f>");
    }
    // A cell without content still carries its style, so the frame and number format are there
    // before a value is filled in.
    void Blank(int col, int row, int style) { Add(col, row, style, ">"); }
    void Merge(const std::string& range) { m_merges.push_back(range); }
    // Puts the parts in the order the worksheet schema prescribes: head (dimension, views, row
    // format, columns), the rows, the merges, then tail (margins, page setup, drawing). An element
    // moved between head and tail would make the sheet invalid.
    std::string Xml(const std::string& head, const std::string& tail) const
    {
        std::string out = kXml + "<worksheet " + kMain + ">" + head + "<sheetData>" + m_rows;
        // Add leaves the last row open, as it can't know that no more cells follow. It is closed
        // in the output only, so m_rows is unchanged and the call can be repeated.
        if (m_row)
            out += "</row>";
        out += "</sheetData>";
        // The element is left out when there are no merges, as on the chart sheet, because the
        // schema wants at least one entry in it.
        if (!m_merges.empty()) {
            out += "<mergeCells count=\"" + std::to_string(m_merges.size()) + "\">";
            for (const std::string& m : m_merges)
                out += "<mergeCell ref=\"" + m + "\"/>";
            out += "</mergeCells>";
        }
        return out + tail + "</worksheet>";
    }

private:
    // Appends one cell and opens a new row whenever the row number changes. Nothing is sorted:
    // going back to an earlier row would write a second row element with the same number, and
    // columns must rise within a row. The style is the position of an xf in the cellXfs list of
    // kStyles, so new styles belong at the end of that list.
    void Add(int col, int row, int style, const std::string& body)
    {
        if (row != m_row) {
            if (m_row)
                m_rows += "</row>";
            m_rows += "<row r=\"" + std::to_string(row) + "\">";
            m_row = row;
        }
        // Style 0 is the default of the format and is not written. The tag is still open here;
        // body closes it.
        m_rows += "<c r=\"" + Column(col) + std::to_string(row) + "\"" + (style ? " s=\"" + std::to_string(style) + "\"" : "") +
                  body + "</c>";
    }
    std::string m_rows;
    // Zero means that no row is open yet; sheet rows count from 1.
    int m_row = 0;
    std::vector<std::string> m_merges;
};

std::string ListSheet()
{
    SheetCells s;
    s.Text(2, 3, U8(u8"アンカー工 チェックシート（一覧）"), 1);
    s.Text(2, 6, U8(u8"工事名"), 6);
    // All four cells of the coming merge get the frame, since each cell keeps its own border and
    // C6 alone would not draw the right edge.
    for (int col = 3; col <= 6; ++col)
        s.Blank(col, 6, 2);
    s.Merge("C6:F6");
    // Column 10 has no text because it is the covered half of the merge I6:J6; the loop gives it a
    // framed blank instead.
    const std::vector<std::pair<int, std::string>> heads6 = {
        {8, U8(u8"鋼材種別")}, {9, U8(u8"工法名")}, {10, ""}, {11, U8(u8"呼び名")},
        {12, U8(u8"設計荷重(kN)")}, {13, U8(u8"打設角(°)")}, {14, U8(u8"削孔径(mm)")}};
    for (const auto& [col, text] : heads6) {
        if (text.empty())
            s.Blank(col, 6, 3);
        else
            s.Text(col, 6, text, 3);
    }
    s.Merge("I6:J6");
    // Row 7 holds the values under the headings of row 6. H to K start empty and I7:J7 is merged
    // like the heading above it.
    s.Blank(8, 7, 6);
    s.Blank(9, 7, 6);
    s.Blank(10, 7, 6);
    s.Blank(11, 7, 6);
    s.Merge("I7:J7");
    // Shown until the anchor data has the value.
    for (int col = 12; col <= 14; ++col)
        s.Text(col, 7, "-", 6);
    // The order fixes the columns: the first heading goes to B, the 25th to Z. The formulas below
    // and the chart sheet name these columns by letter, so a heading inserted in the middle means
    // changing them too.
    const std::vector<std::string> headings = {
        U8(u8"孔番号"), U8(u8"区分"), U8(u8"全長\n(m)"), U8(u8"アンカー長\n(m)"), U8(u8"緊張余長\n(m)"),
        U8(u8"自由長\n(m)"), U8(u8"アンカー体長\n(m)"), U8(u8"反力体等の厚さ\n(m)"), U8(u8"削孔長\n(m)"),
        U8(u8"土質計\n(m)"), U8(u8"粘性土・砂質土\n(m)"), U8(u8"レキ質土\n(m)"), U8(u8"玉石混り土\n(m)"),
        U8(u8"軟岩\n(m)"), U8(u8"硬岩\n(m)"), U8(u8"注入量\n(m3)"), U8(u8"セメント\n(kg/m3)"),
        U8(u8"セメント量\n(kg)"), U8(u8"水\n(L/m3)"), U8(u8"水量\n(L)"), U8(u8"混和剤\n(L/m3)"),
        U8(u8"混和剤量\n(L)"), U8(u8"水セメント比"), U8(u8"ロス率"), U8(u8"備考")};
    for (size_t i = 0; i < headings.size(); ++i)
        s.Text(2 + (int)i, 10, headings[i], 3);
    // The anchor block: design row 12, measured row 13; the grout columns span both rows.
    for (int row = 12; row <= 13; ++row) {
        // The lengths build on each other from right to left: K sums the soils L to P, J takes K,
        // G = J - H + I, E = G + H, D = E + F. With soils 6 and 4, H 3, I 0.5 and F 1, this gives
        // J 10, G 7.5, E 10.5 and D 11.5. D, E and G all test J for zero, so an unfilled row shows
        // blanks and none of them adds to an empty text.
        const std::string r = std::to_string(row);
        s.Blank(2, row, 6);
        s.Text(3, row, row == 12 ? U8(u8"設計") : U8(u8"実測"), 6);
        s.Formula(4, row, "IF(J" + r + "=0,\"\",E" + r + "+F" + r + ")", 4);        // 全長
        s.Formula(5, row, "IF(J" + r + "=0,\"\",G" + r + "+H" + r + ")", 4);        // アンカー長
        s.Blank(6, row, 4);                                                            // 緊張余長
        s.Formula(7, row, "IF(J" + r + "=0,\"\",J" + r + "-H" + r + "+I" + r + ")", 4);   // 自由長
        s.Blank(8, row, 4);                                                            // アンカー体長
        s.Blank(9, row, 4);                                                            // 反力体等の厚さ
        s.Formula(10, row, "K" + r, 4);                                                // 削孔長
        s.Formula(11, row, "SUM(L" + r + ":P" + r + ")", 4);                          // 土質計
        for (int col = 12; col <= 16; ++col)
            s.Blank(col, row, 4);
        // N7 is a diameter in millimetres, so dividing by 2000 gives the radius in metres. For 135
        // mm, J12 = 10 and a loss rate Y12 of 0.1 the volume is 3.1416 * 0.0675^2 * 10 * 1.1,
        // shown as 0.157. While N7 is still "-", VALUE fails and IFERROR leaves Q12 empty; the
        // three products of Q12 then fail in turn and stay empty as well.
        if (row == 12) {
            // Grout: the volume of the hole with the loss, and the materials per m3 times it.
            s.Formula(17, row, "IFERROR(PI()*(VALUE($N$7)/2000)^2*J12*(1+Y12),\"\")", 5);
            s.Blank(18, row, 4);
            s.Formula(19, row, "IFERROR(Q12*R12,\"\")", 4);
            s.Blank(20, row, 4);
            s.Formula(21, row, "IFERROR(Q12*T12,\"\")", 4);
            s.Blank(22, row, 4);
            s.Formula(23, row, "IFERROR(Q12*V12,\"\")", 4);
            s.Blank(24, row, 6);
            s.Blank(25, row, 4);
            s.Blank(26, row, 2);
        } else {
            // The cells below the grout columns are covered by the merges that follow and so hold
            // no formulas, only the frame that closes the merged cell at the bottom.
            for (int col = 17; col <= 26; ++col)
                s.Blank(col, row, col == 24 ? 6 : 4);
        }
    }
    // Ten merges, Q12:Q13 to Z12:Z13, one for each column the two rows share.
    for (int col = 17; col <= 26; ++col)
        s.Merge(Column(col) + "12:" + Column(col) + "13");
    // Column A is only a narrow margin; the second entry spans B to Z, the columns of the
    // headings.
    std::string cols = "<cols><col min=\"1\" max=\"1\" width=\"2.7\" customWidth=\"1\"/>"
                       "<col min=\"2\" max=\"26\" width=\"10.7\" customWidth=\"1\"/></cols>";
    // The dimension is written by hand and has to follow the cells: B3 is the title, Z13 the last
    // cell of the anchor block.
    return s.Xml("<dimension ref=\"B3:Z13\"/><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\">"
                 "<selection activeCell=\"A1\" sqref=\"A1\"/></sheetView></sheetViews>"
                 "<sheetFormatPr defaultRowHeight=\"13.5\"/>" + cols,
                 "<pageMargins left=\"0.4\" right=\"0.4\" top=\"0.6\" bottom=\"0.6\" header=\"0.3\" footer=\"0.3\"/>"
                 "<pageSetup paperSize=\"9\" orientation=\"landscape\"/>");
}

// ChartSheet, Chart and Drawing all derive a block's place from this height, so the table, the
// references of its chart and the chart's position move together. The table takes 7 rows and the
// chart 35, which leaves two rows free before the next block.
constexpr int kBlockRows = 37;

std::string ChartSheet(int blocks)
{
    SheetCells s;
    const std::vector<std::string> soils = {U8(u8"粘性土・砂質土"), U8(u8"レキ質土"), U8(u8"玉石混り土"),
                                            U8(u8"軟岩"), U8(u8"硬岩")};
    const std::string list = "'" + kSheet1 + "'!";
    for (int n = 1; n <= blocks; ++n) {
        // The block n starts at this row of the chart sheet, and r1 is the design row of the same
        // anchor on the list sheet, where each anchor takes two rows. For n = 3, first is 75 and
        // r1 is 16, with the measured values in row 17. The template fills only rows 12 and 13 of
        // the list; the later blocks point at rows that are still empty.
        const int first = kBlockRows * (n - 1) + 1;
        const int r1 = 2 * (n - 1) + 12;
        s.Text(1, first, U8(u8"孔番号"), 6);
        // A plain reference to an empty cell would show 0, so an empty hole number is passed on as
        // empty text. This cell is also the title of the block's chart.
        s.Formula(2, first, "IF(" + list + "B" + std::to_string(r1) + "=\"\",\"\"," + list + "B" +
                                std::to_string(r1) + ")", 6);
        s.Text(1, first + 1, U8(u8"土質"), 3);
        s.Text(2, first + 1, U8(u8"設計(m)"), 3);
        s.Text(3, first + 1, U8(u8"実測(m)"), 3);
        for (int i = 0; i < 5; ++i) {
            // L to P on the list sheet, in the same order as soils; the two must be changed
            // together.
            const std::string soilCol = Column(12 + i);
            s.Text(1, first + 2 + i, soils[(size_t)i], 2);
            // N() turns text into 0, so the chart always gets a number, even where a list cell
            // holds text.
            s.Formula(2, first + 2 + i, "N(" + list + soilCol + std::to_string(r1) + ")", 4);
            s.Formula(3, first + 2 + i, "N(" + list + soilCol + std::to_string(r1 + 1) + ")", 4);
        }
    }
    // The last row follows from the number of blocks, 7400 for 200. rId1 is looked up in the
    // relationships of sheet2.xml, where the drawing is the first entry.
    return s.Xml("<dimension ref=\"A1:C" + std::to_string(kBlockRows * blocks) + "\"/><sheetViews><sheetView "
                 "workbookViewId=\"0\"><selection activeCell=\"A1\" sqref=\"A1\"/></sheetView></sheetViews>"
                 "<sheetFormatPr defaultRowHeight=\"13.5\"/>",
                 "<pageMargins left=\"0.4\" right=\"0.4\" top=\"0.6\" bottom=\"0.6\" header=\"0.3\" footer=\"0.3\"/>"
                 "<drawing r:id=\"rId1\"/>");
}

// Builds the chart of block n purely from references into the chart sheet, with no values stored
// beside them. For n = 2, first is 38: the title comes from B38, the series names from B39 and
// C39, the soils from A40:A44 and the lengths from B40:B44 and C40:C44. The offsets must match the
// rows ChartSheet writes.
std::string Chart(int n)
{
    const int first = kBlockRows * (n - 1) + 1;
    const std::string sheet = "'" + kSheet2 + "'!";
    const std::string cats = sheet + "$A$" + std::to_string(first + 2) + ":$A$" + std::to_string(first + 6);
    // One series per column of the table; index serves as both its identity and its place in the
    // order, so it must differ between the two.
    auto series = [&](int index, const char* col, const std::string& title) {
        return "<c:ser><c:idx val=\"" + std::to_string(index) + "\"/><c:order val=\"" + std::to_string(index) +
               "\"/><c:tx><c:strRef><c:f>" + sheet + "$" + col + "$" + std::to_string(first + 1) +
               "</c:f></c:strRef></c:tx><c:cat><c:strRef><c:f>" + cats + "</c:f></c:strRef></c:cat><c:val><c:numRef>"
               "<c:f>" + sheet + "$" + col + "$" + std::to_string(first + 2) + ":$" + col + "$" +
               std::to_string(first + 6) + "</c:f></c:numRef></c:val></c:ser>";
    };
    // The bar series and the two axes find each other by the ids 1001 and 1002, which need to be
    // unique only within one chart part. The category axis runs from maximum to minimum because a
    // horizontal bar chart otherwise starts at the bottom; this way the first soil stands on top,
    // as in the table.
    return kXml + "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
                  "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                  "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                  "<c:chart><c:title><c:tx><c:strRef><c:f>" + sheet + "$B$" + std::to_string(first) +
           "</c:f></c:strRef></c:tx><c:overlay val=\"0\"/></c:title><c:autoTitleDeleted val=\"0\"/><c:plotArea>"
           "<c:barChart><c:barDir val=\"bar\"/><c:grouping val=\"clustered\"/><c:varyColors val=\"0\"/>" +
           series(0, "B", "") + series(1, "C", "") +
           "<c:axId val=\"1001\"/><c:axId val=\"1002\"/></c:barChart><c:catAx><c:axId val=\"1001\"/><c:scaling>"
           "<c:orientation val=\"maxMin\"/></c:scaling><c:delete val=\"0\"/><c:axPos val=\"l\"/><c:crossAx val=\"1002\"/>"
           "</c:catAx><c:valAx><c:axId val=\"1002\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling><c:delete "
           "val=\"0\"/><c:axPos val=\"b\"/><c:crossAx val=\"1001\"/></c:valAx></c:plotArea><c:legend><c:legendPos "
           "val=\"b\"/></c:legend><c:plotVisOnly val=\"1\"/></c:chart></c:chartSpace>";
}

// Places one chart beside each table. Anchor rows and columns count from 0 and the end cell is
// exclusive here, its offsets being 0: columns 4 to 10 cover E to J. For n = 2 the chart runs from
// index 37, which is row 38, to the top of row 73.
std::string Drawing(int blocks)
{
    std::string out = kXml + "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
                             "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">";
    for (int n = 1; n <= blocks; ++n) {
        const int first = kBlockRows * (n - 1);   // 0-based row of the block's first row
        // The shape id is n + 1, so it differs for every frame of the drawing. The rId n must lead
        // to chart n, which holds because main lists the chart relationships in the same order.
        // The size in xfrm can stay zero, as the two anchor cells determine it.
        out += "<xdr:twoCellAnchor><xdr:from><xdr:col>4</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>" +
               std::to_string(first) + "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:to><xdr:col>10</xdr:col>"
               "<xdr:colOff>0</xdr:colOff><xdr:row>" + std::to_string(first + 35) + "</xdr:row><xdr:rowOff>0"
               "</xdr:rowOff></xdr:to><xdr:graphicFrame macro=\"\"><xdr:nvGraphicFramePr><xdr:cNvPr id=\"" +
               std::to_string(n + 1) + "\" name=\"" + U8(u8"グラフ ") + std::to_string(n) +
               "\"/><xdr:cNvGraphicFramePr/></xdr:nvGraphicFramePr><xdr:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" "
               "cy=\"0\"/></xdr:xfrm><a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/"
               "chart\"><c:chart xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
               "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" r:id=\"rId" +
               std::to_string(n) + "\"/></a:graphicData></a:graphic></xdr:graphicFrame><xdr:clientData/>"
               "</xdr:twoCellAnchor>";
    }
    return out + "</xdr:wsDr>";
}

// The ids are given by position, starting with rId1, so the order of the entries is what the r:id
// references elsewhere rely on. A target is relative to the folder of the part that owns the
// relationships, hence the "../" for drawings and charts. Neither string is escaped.
std::string Relationships(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string out = kXml + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (size_t i = 0; i < entries.size(); ++i)
        out += "<Relationship Id=\"rId" + std::to_string(i + 1) + "\" Type=\"" + entries[i].first + "\" Target=\"" +
               entries[i].second + "\"/>";
    return out + "</Relationships>";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: write_anchor_template OUT.xlsx [BLOCKS]\n");
        return 2;
    }
    // Text that is not a number becomes 0 in atoi and is refused by the range check below.
    const int blocks = argc > 2 ? std::atoi(argv[2]) : 200;
    if (blocks < 1 || blocks > 200) {
        std::fprintf(stderr, "write_anchor_template: BLOCKS is 1..200\n");
        return 2;
    }
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const std::string ct = "application/vnd.openxmlformats-officedocument.";
    // Every part except the relationship files needs its own entry here; a part without one would
    // fall under the default for xml and not be recognised as a sheet, style or chart. A part
    // added to the list below therefore needs a line here too.
    std::string types = kXml + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                               "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package."
                               "relationships+xml\"/><Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                               "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" + ct + "spreadsheetml.sheet.main+xml\"/>"
                               "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"" + ct + "spreadsheetml.worksheet+xml\"/>"
                               "<Override PartName=\"/xl/worksheets/sheet2.xml\" ContentType=\"" + ct + "spreadsheetml.worksheet+xml\"/>"
                               "<Override PartName=\"/xl/styles.xml\" ContentType=\"" + ct + "spreadsheetml.styles+xml\"/>"
                               "<Override PartName=\"/xl/drawings/drawing1.xml\" ContentType=\"" + ct + "drawing+xml\"/>";
    for (int n = 1; n <= blocks; ++n)
        types += "<Override PartName=\"/xl/charts/chart" + std::to_string(n) + ".xml\" ContentType=\"" + ct +
                 "drawingml.chart+xml\"/>";
    types += "</Types>";

    // The names are the paths inside the package, and the list order is the order of the archive.
    // The workbook's rId1 and rId2 are the two sheets, in the order of its relationship entries;
    // the styles come third and are found by their type.
    std::vector<std::pair<std::string, std::string>> parts = {
        {"[Content_Types].xml", types},
        {"_rels/.rels", Relationships({{rel + "officeDocument", "xl/workbook.xml"}})},
        {"xl/workbook.xml", kXml + "<workbook " + kMain + "><bookViews><workbookView activeTab=\"0\"/></bookViews>"
                                   "<sheets><sheet name=\"" + kSheet1 + "\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"" +
                                   kSheet2 + "\" sheetId=\"2\" r:id=\"rId2\"/></sheets><calcPr calcId=\"0\"/></workbook>"},
        {"xl/_rels/workbook.xml.rels", Relationships({{rel + "worksheet", "worksheets/sheet1.xml"},
                                                      {rel + "worksheet", "worksheets/sheet2.xml"},
                                                      {rel + "styles", "styles.xml"}})},
        {"xl/styles.xml", kXml + "<styleSheet " + kMain + ">" + kStyles + "</styleSheet>"},
        {"xl/worksheets/sheet1.xml", ListSheet()},
        {"xl/worksheets/sheet2.xml", ChartSheet(blocks)},
        {"xl/worksheets/_rels/sheet2.xml.rels", Relationships({{rel + "drawing", "../drawings/drawing1.xml"}})},
        {"xl/drawings/drawing1.xml", Drawing(blocks)},
    };
    // Filled in ascending order so that the id of entry n is the rId n that Drawing writes for
    // chart n.
    std::vector<std::pair<std::string, std::string>> chartRels;
    for (int n = 1; n <= blocks; ++n)
        chartRels.push_back({rel + "chart", "../charts/chart" + std::to_string(n) + ".xml"});
    parts.push_back({"xl/drawings/_rels/drawing1.xml.rels", Relationships(chartRels)});
    for (int n = 1; n <= blocks; ++n)
        parts.push_back({"xl/charts/chart" + std::to_string(n) + ".xml", Chart(n)});

    int error = 0;
    // An existing file is replaced as a whole rather than added to, so no part of an earlier
    // template remains.
    zip_t* zip = zip_open(argv[1], ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) {
        std::fprintf(stderr, "write_anchor_template: cannot write %s\n", argv[1]);
        return 1;
    }
    // The loop takes references because the last argument 0 leaves the bytes with the caller:
    // libzip keeps only the pointer and reads the data in zip_close. The parts must stay unchanged
    // and alive until then, which is why the list is complete before the archive is opened.
    for (const auto& [name, bytes] : parts) {
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(zip, (zip_uint64_t)index, ZIP_CM_DEFLATE, 9);
        // Without a fixed time libzip would stamp each entry with the time of the run.
        zip_file_set_mtime(zip, (zip_uint64_t)index, 1767225600, 0);   // the same bytes on every run
    }
    // The archive is compressed and written only in this call, so a full disk or a folder that
    // can't be written shows up here and not in the loop.
    if (zip_close(zip) != 0) {
        std::fprintf(stderr, "write_anchor_template: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
