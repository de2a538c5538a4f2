// The workbook engine on small packages made here, its output read back by an independent reader
// (openpyxl and Python's zipfile): what it keeps, what each edit does to cells, formulas, merged ranges,
// drawings and relationships, and the packages it refuses.
#include "platform/office/Workbook.h"

#include "tests/platform/office/WorkbookPackages.h"
#include "tests/support/WorkbookListing.h"

#include <gtest/gtest.h>
#include <libxml/xmlmemory.h>

#include <iconv.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>

namespace {

using namespace workbook_packages;
using workbook_listing::Cell;
using workbook_listing::Has;
using workbook_listing::Lines;

class WorkbookEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() /
                   ("workbook-engine-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::unique_ptr<IWorkbook> OpenSample()
    {
        const std::string bytes = SamplePackage();
        return CWorkbookModule::Open(bytes.data(), bytes.size());
    }
    std::vector<std::string> SaveAndList(IWorkbook& workbook, const char* name = "out.xlsx")
    {
        const std::filesystem::path path = m_folder / name;
        workbook.SaveAs(path.string());
        return workbook_listing::List(path);
    }
    std::vector<std::string> ListSample()
    {
        const std::filesystem::path path = m_folder / "sample.xlsx";
        std::ofstream(path, std::ios::binary) << SamplePackage();
        return workbook_listing::List(path);
    }

    std::filesystem::path m_folder;
};

TEST_F(WorkbookEngineTest, ASavedWorkbookKeepsEveryPartItDidNotEditAndDropsTheCalculationChain)
{
    const auto before = ListSample();
    auto workbook = OpenSample();
    ASSERT_EQ(workbook->SheetCount(), 2);
    EXPECT_EQ(workbook->SheetName(2), reinterpret_cast<const char*>(u8"二"));
    workbook->SetNumber(1, {1, 1, 1, 1}, 5);
    const auto after = SaveAndList(*workbook);
    for (const char* part : {"xl/sharedStrings.xml", "xl/styles.xml", "xl/worksheets/sheet2.xml",
                             "xl/drawings/drawing1.xml", "xl/charts/chart1.xml", "xl/charts/chart2.xml",
                             "_rels/.rels"}) {
        const auto was = Lines(before, std::string("part ") + part + " ");
        ASSERT_EQ(was.size(), 1u) << part;
        EXPECT_TRUE(Has(after, was[0])) << part;
    }
    EXPECT_TRUE(Lines(after, "part xl/calcChain.xml").empty());
    EXPECT_TRUE(Lines(after, "missing").empty());
    EXPECT_TRUE(Has(after, "fullcalc 1"));
    // Shared formulas come out whole, the shared string and the merge stay.
    EXPECT_EQ(Cell(after, "1!A1"), "n:5");
    EXPECT_EQ(Cell(after, "1!B3"), "f:A3*2");
    EXPECT_EQ(Cell(after, "1!C1"), "s:見出し");
    EXPECT_TRUE(Has(after, "merge 1!C1:D1"));
}

TEST_F(WorkbookEngineTest, ValuesTextsAndTheSelectionAreWritten)
{
    auto workbook = OpenSample();
    workbook->SetText(1, {2, 6, 4, 6}, reinterpret_cast<const char*>(u8"工事 <&>"));
    workbook->SetNumber(1, {1, 2, 1, 2}, 0.45);
    workbook->SetNumber(1, {2, 1, 2, 1}, -9e32);   // over a formula
    workbook->Select(1, {1, 1, 1, 1});
    const auto listing = SaveAndList(*workbook);
    for (const char* cell : {"1!B6", "1!C6", "1!D6"})
        EXPECT_EQ(Cell(listing, cell), "s:工事 <&>") << cell;
    EXPECT_EQ(Cell(listing, "1!A2"), "n:0.45");
    EXPECT_EQ(Cell(listing, "1!B1"), "n:-9e+32");
    EXPECT_EQ(Cell(listing, "1!B2"), "f:A2*2");
    EXPECT_TRUE(Has(listing, "selection 1 A1 A1"));
    EXPECT_THROW(workbook->SetNumber(1, {1, 1, 1, 1}, std::numeric_limits<double>::infinity()), CWorkbookException);
    EXPECT_THROW(workbook->SetNumber(3, {1, 1, 1, 1}, 1), CWorkbookException);
    // A write to the whole sheet would be 17 billion cells.
    EXPECT_THROW(workbook->SetText(1, {1, 1, WorkbookCeilings::kMaxColumns, WorkbookCeilings::kMaxRows}, "x"),
                 CWorkbookException);
}

TEST_F(WorkbookEngineTest, PastedCellsTakeTheirFormulasAlongToTheirOwnRows)
{
    auto workbook = OpenSample();
    workbook->Copy(1, {1, 1, 4, 4});
    workbook->Paste(1, 1, 11);
    workbook->Paste(1, 2, 21);
    const auto listing = SaveAndList(*workbook);
    EXPECT_EQ(Cell(listing, "1!B11"), "f:A11*2");
    EXPECT_EQ(Cell(listing, "1!B13"), "f:A13*2");
    EXPECT_EQ(Cell(listing, "1!A14"), "f:SUM(A11:A13)+$A$1+\"A1\"");
    EXPECT_EQ(Cell(listing, "1!C11"), "s:見出し");
    EXPECT_TRUE(Has(listing, "merge 1!C11:D11"));
    // One column to the right as well.
    EXPECT_EQ(Cell(listing, "1!C22"), "f:B22*2");
    EXPECT_TRUE(Has(listing, "merge 1!D21:E21"));
    // The source block stays.
    EXPECT_EQ(Cell(listing, "1!B2"), "f:A2*2");
    // A paste over part of a merged range is refused; nothing copied yet on a new workbook.
    workbook->Copy(1, {3, 3, 3, 3});
    EXPECT_THROW(workbook->Paste(1, 4, 1), CWorkbookException);
    auto fresh = OpenSample();
    EXPECT_THROW(fresh->Paste(1, 1, 1), CWorkbookException);
}

TEST_F(WorkbookEngineTest, DeletedCellsMoveTheCellsBelowThemUpAndChartsGoWithTheirParts)
{
    auto workbook = OpenSample();
    EXPECT_TRUE(workbook->HasChart(2, reinterpret_cast<const char*>(u8"グラフ 2")));
    workbook->DeleteShiftUp(2, {1, 7, 2, 9});
    workbook->DeleteChart(2, reinterpret_cast<const char*>(u8"グラフ 2"));
    EXPECT_FALSE(workbook->HasChart(2, reinterpret_cast<const char*>(u8"グラフ 2")));
    EXPECT_THROW(workbook->DeleteChart(2, reinterpret_cast<const char*>(u8"グラフ 2")), CWorkbookException);
    const auto listing = SaveAndList(*workbook);
    EXPECT_EQ(Cell(listing, "2!A6"), "n:6");
    EXPECT_EQ(Cell(listing, "2!A7"), "n:10");
    EXPECT_EQ(Cell(listing, "2!B9"), "n:120");
    EXPECT_EQ(Cell(listing, "2!A10"), "");
    // A reference below the deleted cells moves up, one into them is lost.
    EXPECT_EQ(Cell(listing, "2!C1"), "f:SUM(A1:A9)+A9+'二'!B7+#REF!");
    EXPECT_EQ(Lines(listing, "chart "),
              std::vector<std::string>{"chart xl/drawings/drawing1.xml グラフ 1 0 5 xl/charts/chart1.xml"});
    EXPECT_TRUE(Lines(listing, "part xl/charts/chart2.xml").empty());
    EXPECT_TRUE(Lines(listing, "part xl/charts/colors2.xml").empty());
    EXPECT_TRUE(Lines(listing, "part xl/charts/_rels/chart2.xml.rels").empty());
    EXPECT_TRUE(Lines(listing, "missing").empty());
}

TEST_F(WorkbookEngineTest, AChartAnchorInDeletedRowsShrinksToTheirTopAndOneBelowMovesUp)
{
    auto workbook = OpenSample();
    workbook->DeleteShiftUp(2, {1, 3, 2, 7});
    const auto listing = SaveAndList(*workbook);
    EXPECT_EQ(Lines(listing, "chart "),
              (std::vector<std::string>{"chart xl/drawings/drawing1.xml グラフ 1 0 2 xl/charts/chart1.xml",
                                        "chart xl/drawings/drawing1.xml グラフ 2 2 6 xl/charts/chart2.xml"}));
}

// Packages the engine refuses as a whole, each with CWorkbookException and no workbook.
TEST_F(WorkbookEngineTest, DamagedPackagesAreRefused)
{
    const std::string good = SamplePackage();
    const std::string sheet1 = SampleParts()[4].second;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"garbage", std::string(4000, 'x')},
        {"truncated", good.substr(0, good.size() / 2)},
        {"end cut off", good.substr(0, good.size() - 10)},
        {"no content types", Zip({{"xl/workbook.xml", "<workbook/>"}})},
        {"no workbook", Zip({{"[Content_Types].xml", "<Types/>"}, {"_rels/.rels", Rels({})}})},
        {"sheet not XML", SampleWith("xl/worksheets/sheet1.xml", "<worksheet><sheetData><row>")},
        {"row outside the sheet",
         SampleWith("xl/worksheets/sheet1.xml", std::string("<worksheet ") + kMain +
                                                    "><sheetData><row r=\"1048577\"/></sheetData></worksheet>")},
        {"cell of another row",
         SampleWith("xl/worksheets/sheet1.xml", std::string("<worksheet ") + kMain +
                                                    "><sheetData><row r=\"2\"><c r=\"A3\"/></row></sheetData></worksheet>")},
        {"merge naming nothing",
         SampleWith("xl/worksheets/sheet1.xml", std::string("<worksheet ") + kMain +
                                                    "><sheetData/><mergeCells><mergeCell ref=\"A1:\"/></mergeCells></worksheet>")},
        {"sheet without part", SampleWith("xl/_rels/workbook.xml.rels", Rels({}))},
        {"rels not XML", SampleWith("xl/_rels/workbook.xml.rels", "<Relationships")},
        {"an entity bomb", SampleWith("xl/worksheets/sheet1.xml",
                                      "<!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                                      "<worksheet><sheetData><row r=\"x&b;\"/></sheetData></worksheet>")},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(CWorkbookModule::Open(c.bytes.data(), c.bytes.size()), CWorkbookException) << c.what;
    }
    // The sheet's own text without its drawing still opens: the cases above fail for their own reason.
    const std::string plain = SampleWith("xl/worksheets/sheet1.xml", sheet1);
    EXPECT_NO_THROW(CWorkbookModule::Open(plain.data(), plain.size()));
}

// A package and what opening it gives.
struct OpenCase {
    const char* what;
    std::string bytes;
    const char* reason;   // empty: the package opens
};

// The package opens (reason empty) or is refused for a reason that holds the text given.
void ExpectOpensOrIsRefused(const char* what, const std::string& bytes, const std::string& reason)
{
    SCOPED_TRACE(what);
    try {
        CWorkbookModule::Open(bytes.data(), bytes.size());
        EXPECT_EQ(reason, "");
    } catch (const CWorkbookException& e) {
        EXPECT_NE(reason, "");
        EXPECT_NE(e.m_reason.find(reason), std::string::npos) << e.m_reason;
    }
}

// A relationship whose target the package lacks would be saved pointing at nothing: the package is
// refused, naming the target. Targets outside the package (external ones) are no parts.
TEST_F(WorkbookEngineTest, APackageThatLacksAPartItsRelationshipsNameIsRefused)
{
    const std::string relsHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                                 "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    const std::string typeBase = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const OpenCase cases[] = {
        {"a chart", SampleWithout("xl/charts/chart1.xml"), "names the part xl/charts/chart1.xml"},
        {"the styles", SampleWithout("xl/styles.xml"), "names the part xl/styles.xml"},
        {"a chart's colours", SampleWithout("xl/charts/colors2.xml"), "names the part xl/charts/colors2.xml"},
        {"a part of the package's own",
         SampleWith("_rels/.rels", Rels({{"rId1", "officeDocument", "xl/workbook.xml"},
                                         {"rId2", "extended-properties", "docProps/app.xml"}})),
         "rId2 of the package names the part docProps/app.xml"},
        {"a target that leaves the package",
         SampleWith("xl/worksheets/_rels/sheet2.xml.rels", Rels({{"rId1", "drawing", "../../../drawing1.xml"}})),
         "names the part ../../../drawing1.xml"},
        {"an external target",
         SampleWith("xl/worksheets/_rels/sheet1.xml.rels",
                    relsHead + "<Relationship Id=\"rId1\" Type=\"" + typeBase + "hyperlink\" "
                    "Target=\"http://example.com/none.xlsx\" TargetMode=\"External\"/></Relationships>"),
         ""},
        {"a target in other case with an escape",
         SampleWith("xl/_rels/workbook.xml.rels",
                    Rels({{"rId1", "worksheet", "worksheets/sheet1.xml"}, {"rId2", "worksheet", "worksheets/sheet2.xml"},
                          {"rId3", "sharedStrings", "sharedStrings.xml"}, {"rId4", "styles", "Styles%2Exml"}})),
         ""},
        {"the relationships of a part that is not there",
         SampleWith("xl/worksheets/_rels/sheet9.xml.rels", Rels({{"rId1", "drawing", "../drawings/drawing9.xml"}})),
         ""},
    };
    for (const auto& c : cases)
        ExpectOpensOrIsRefused(c.what, c.bytes, c.reason);
}

// What a package's XML may hold is bounded by its elements (and the attributes of each), all the parts
// the engine reads together, before any of them is read: a few bytes an element would otherwise cost
// more than a hundred times their size in memory.
TEST_F(WorkbookEngineTest, PackagesOfTooManyElementsAreRefused)
{
    std::string many;
    for (size_t i = 0; i <= WorkbookCeilings::kMaxElements; ++i)
        many += "<x/>";
    const std::string half = many.substr(0, (WorkbookCeilings::kMaxElements / 2 + 1) * 4);
    std::string attributes;
    for (size_t i = 0; i < WorkbookCeilings::kMaxAttributes; ++i)
        attributes += " a" + std::to_string(i) + "=\"\"";
    // Half of them in sheet 1 and half in the drawing of sheet 2.
    Parts split = SampleParts();
    ASSERT_EQ(split[4].first, "xl/worksheets/sheet1.xml");
    ASSERT_EQ(split[10].first, "xl/drawings/drawing1.xml");
    split[4].second.insert(split[4].second.find("<sheetData>") + 11, half);
    split[10].second.insert(split[10].second.find("<xdr:twoCellAnchor>"), half);
    const OpenCase cases[] = {
        {"one sheet", SampleSheetWith(many), "the part xl/worksheets/sheet1.xml takes the package beyond 1000000 elements"},
        {"a sheet and a drawing", Zip(split), "the part xl/drawings/drawing1.xml takes the package beyond"},
        {"an element of too many attributes", SampleSheetWith("<x" + attributes + " b=\"1\"/>"),
         "an element of the part xl/worksheets/sheet1.xml holds more than 256 attributes"},
        {"an element of as many attributes as it may hold", SampleSheetWith("<x" + attributes + "/>"), ""},
        {"quoted markup", SampleSheetWith("<x a='\">=" + std::string(300, '=') + "' b=\"'>\"/>"), ""},
    };
    for (const auto& c : cases)
        ExpectOpensOrIsRefused(c.what, c.bytes, c.reason);
}

// The resident memory of the process in bytes ("VmRSS:") or its highest mark ("VmHWM:"); -1 when the
// system does not say.
long long StatusBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0)
            return std::stoll(line.substr(std::strlen(field))) * 1024;
    }
    return -1;
}

// The bytes libxml2 allocates while one lives: every parser of the process, the engine's in its
// module too, allocates through the memory functions of the one libxml2 loaded, which this replaces
// with counting ones over the functions it found, and puts back.
class XmlAllocations {
public:
    XmlAllocations()
    {
        xmlMemGet(&s_free, &s_malloc, &s_realloc, &s_strdup);
        s_bytes = 0;
        xmlMemSetup(s_free, &Malloc, &Realloc, &Strdup);
    }
    ~XmlAllocations() { xmlMemSetup(s_free, s_malloc, s_realloc, s_strdup); }
    XmlAllocations(const XmlAllocations&) = delete;
    XmlAllocations& operator=(const XmlAllocations&) = delete;

    size_t Bytes() const { return s_bytes; }

private:
    static void* Malloc(size_t size)
    {
        s_bytes += size;
        return s_malloc(size);
    }
    static void* Realloc(void* block, size_t size)
    {
        s_bytes += size;
        return s_realloc(block, size);
    }
    static char* Strdup(const char* text)
    {
        const size_t size = std::strlen(text) + 1;
        char* copy = static_cast<char*>(Malloc(size));
        if (copy != nullptr)
            std::memcpy(copy, text, size);
        return copy;
    }

    static inline xmlFreeFunc s_free;
    static inline xmlMallocFunc s_malloc;
    static inline xmlReallocFunc s_realloc;
    static inline xmlStrdupFunc s_strdup;
    static inline size_t s_bytes = 0;
};

// The bytes the XML parser allocates while the package opens (reason empty) or is refused for the reason.
size_t XmlBytesToOpen(const char* what, const std::string& bytes, const std::string& reason)
{
    XmlAllocations allocations;
    ExpectOpensOrIsRefused(what, bytes, reason);
    return allocations.Bytes();
}

// No part of a workbook holds a document type declaration: one is refused before the part is read, in
// whatever encoding it is written, so that its entities (which the element ceiling cannot count from
// the markup) cost nothing. A template of 15 million entity references (45 MB unpacked), whose nodes
// would take the parser about two gigabytes, is refused from the part's first bytes, before the rest
// of it is unpacked or the parser is given a byte of it, within 4 MB. A declaration behind a prolog
// longer than those first bytes is refused as well, in a part the engine keeps unread too, and one
// named inside a comment or an instruction is no declaration. A prolog that cannot be read in its
// encoding is refused naming the part and the encoding; UTF-16 and the eight-bit encodings a declaration
// names in its own bytes are read.
TEST_F(WorkbookEngineTest, APartWithADocumentTypeIsRefusedBeforeItIsRead)
{
    const std::string sheet1 = SampleParts()[4].second;
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    ASSERT_EQ(sheet1.rfind(declaration, 0), 0u);
    const std::string body = sheet1.substr(declaration.size());
    // The sheet in UTF-16 (it is ASCII), where the declaration's bytes are not those of UTF-8.
    const auto utf16 = [](const std::string& ascii) {
        std::string out = "\xFF\xFE";
        for (char c : ascii)
            out += std::string{c, '\0'};
        return out;
    };
    // Text of UTF-8 in another encoding, by the system's converter.
    const auto encoded = [](const std::string& text, const char* encoding) {
        const iconv_t converter = iconv_open(encoding, "UTF-8");
        EXPECT_NE(converter, (iconv_t)-1) << encoding;
        std::string input = text;
        std::string out(text.size() * 4 + 8, '\0');
        char* in = input.data();
        size_t left = input.size();
        char* end = out.data();
        size_t room = out.size();
        EXPECT_NE(iconv(converter, &in, &left, &end, &room), (size_t)-1) << encoding;
        iconv_close(converter);
        out.resize(out.size() - room);
        return out;
    };
    const std::string chart1 = SampleParts()[12].second;
    ASSERT_EQ(SampleParts()[12].first, "xl/charts/chart1.xml");
    ASSERT_EQ(chart1.rfind(declaration, 0), 0u);
    const std::string chart = chart1.substr(declaration.size());
    const auto declaring = [](const char* encoding) {
        return std::string("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>";
    };
    const std::string entities = "<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>";
    const std::string utf16Head = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>";
    // Longer than a piece of the part unpacked.
    const std::string longComment = "<!--" + std::string(70000, 'x') + "-->";
    const std::string colors = SampleParts().back().second.substr(declaration.size());
    const OpenCase cases[] = {
        {"an outside declaration", SampleWith("xl/workbook.xml", "<!DOCTYPE workbook SYSTEM \"/etc/passwd\">" +
                                                                     SampleParts()[2].second.substr(declaration.size())),
         "the part xl/workbook.xml holds a document type declaration"},
        {"a sheet in UTF-16", SampleWith("xl/worksheets/sheet1.xml", utf16(utf16Head + body)), ""},
        {"a declaration in UTF-16",
         SampleWith("xl/worksheets/sheet1.xml", utf16(utf16Head + "<!DOCTYPE worksheet [<!ENTITY a \"x\">]>" + body)),
         "the part xl/worksheets/sheet1.xml holds a document type declaration"},
        {"a declaration after a long comment",
         SampleWith("xl/worksheets/sheet1.xml", declaration + "<!--" + std::string(200000, 'x') +
                                                    "--><!DOCTYPE worksheet [<!ENTITY a \"x\">]>" + body),
         "the part xl/worksheets/sheet1.xml holds a document type declaration"},
        {"a declaration after a long comment in a part kept unread",
         SampleWith("xl/charts/colors2.xml", declaration + longComment + "<!DOCTYPE x [<!ENTITY a \"x\">]>" + colors),
         "the part xl/charts/colors2.xml holds a document type declaration"},
        {"a declaration after instructions and a long comment in UTF-16",
         SampleWith("xl/charts/colors2.xml",
                    utf16(utf16Head + "<?a b>c?d?>\n<?b >?>" + longComment + " <!DOCTYPE x>" + colors)),
         "the part xl/charts/colors2.xml holds a document type declaration"},
        {"a declaration in the encoding the XML declaration names",
         SampleWith("xl/charts/colors2.xml", "<?xml version=\"1.0\" encoding=\"UTF-7\"?>" + longComment +
                                                 "+ADw-!DOCTYPE x+AD4-" + colors),
         "the part xl/charts/colors2.xml holds a document type declaration"},
        // Bytes of ASCII that name a 16-bit encoding are read as they stand, as the parser reads them.
        {"a declaration in bytes of ASCII that name UTF-16",
         SampleWith("xl/charts/colors2.xml", utf16Head + "<!DOCTYPE x [<!ENTITY a \"x\">]>" + colors),
         "the part xl/charts/colors2.xml holds a document type declaration"},
        // A prolog the watch cannot read is refused, naming its encoding, whether or not it holds a
        // declaration: another reader could find one there.
        {"an encoding the system does not know",
         SampleWith("xl/charts/chart1.xml", declaring("X-NO-SUCH-ENCODING") + entities + chart),
         "the part xl/charts/chart1.xml cannot be read in its encoding X-NO-SUCH-ENCODING"},
        {"UTF-32 LE with its byte order mark",
         SampleWith("xl/charts/chart1.xml", encoded("\xEF\xBB\xBF" + declaring("UTF-32") + "<!-- c -->" + entities + chart,
                                                     "UTF-32LE")),
         "the part xl/charts/chart1.xml cannot be read in its encoding UTF-32LE"},
        {"UTF-32 BE with its byte order mark",
         SampleWith("xl/charts/chart1.xml", encoded("\xEF\xBB\xBF" + declaring("UTF-32") + entities + chart, "UTF-32BE")),
         "the part xl/charts/chart1.xml cannot be read in its encoding UTF-32BE"},
        {"UTF-32 LE without a mark", SampleWith("xl/charts/chart1.xml", encoded(declaring("UTF-32") + chart, "UTF-32LE")),
         "the part xl/charts/chart1.xml cannot be read in its encoding UTF-32LE"},
        {"UTF-32 BE without a mark", SampleWith("xl/charts/chart1.xml", encoded(declaring("UTF-32") + chart, "UTF-32BE")),
         "the part xl/charts/chart1.xml cannot be read in its encoding UTF-32BE"},
        {"UCS-4 in the byte order 2143", SampleWith("xl/charts/chart1.xml", std::string("\0\0<\0\0\0?\0", 8) + chart),
         "the part xl/charts/chart1.xml cannot be read in its encoding UCS-4 (byte order 2143)"},
        {"EBCDIC declared IBM500",
         SampleWith("xl/charts/colors2.xml", encoded(declaring("IBM500") + entities + colors, "IBM500")),
         "the part xl/charts/colors2.xml cannot be read in its encoding EBCDIC"},
        {"UTF-32 named in bytes of ASCII, the rest in UTF-32",
         SampleWith("xl/charts/chart1.xml", declaring("UTF-32") + encoded(entities + chart, "UTF-32LE")),
         "the part xl/charts/chart1.xml cannot be read in its encoding UTF-32"},
        {"UTF-16 named in bytes of ASCII, the rest in UTF-16 LE",
         SampleWith("xl/charts/chart1.xml", declaring("UTF-16") + encoded(entities + chart, "UTF-16LE")),
         "the part xl/charts/chart1.xml cannot be read in its encoding UTF-16"},
        {"UTF-16 named in bytes of ASCII, the rest in UTF-16 BE",
         SampleWith("xl/charts/chart1.xml", declaring("UTF-16") + "\n" + encoded(entities + chart, "UTF-16BE")),
         "the part xl/charts/chart1.xml cannot be read in its encoding UTF-16"},
        {"UTF-16 that names an encoding of bytes of eight bits, the rest in it",
         SampleWith("xl/charts/chart1.xml", utf16(declaring("ISO-8859-1")) + entities + chart),
         "the part xl/charts/chart1.xml cannot be read in its encoding ISO-8859-1"},
        {"UTF-16 that names UTF-8",
         SampleWith("xl/charts/chart1.xml", encoded("\xEF\xBB\xBF" + declaring("UTF-8") + chart, "UTF-16LE")),
         "the part xl/charts/chart1.xml cannot be read in its encoding UTF-8"},
        {"bytes of no character of the encoding named before the root element",
         SampleWith("xl/charts/chart1.xml", declaring("US-ASCII") + "<!-- \xFF -->" + entities + chart),
         "the part xl/charts/chart1.xml cannot be read in its encoding US-ASCII"},
        {"an XML declaration longer than the watch keeps",
         SampleWith("xl/charts/chart1.xml", "<?xml version=\"1.0\"" + std::string(300, ' ') +
                                                "encoding=\"UTF-7\"?>+ADw-!DOCTYPE x+AD4-" + chart),
         "the XML declaration of the part xl/charts/chart1.xml is longer than the engine reads"},
        {"UTF-16 LE without a mark", SampleWith("xl/charts/chart1.xml", encoded(declaring("UTF-16") + entities + chart, "UTF-16LE")),
         "the part xl/charts/chart1.xml holds a document type declaration"},
        {"UTF-16 LE without a mark or an XML declaration",
         SampleWith("xl/charts/chart1.xml", encoded(entities + chart, "UTF-16LE")),
         "the part xl/charts/chart1.xml holds a document type declaration"},
        {"UTF-16 BE without a mark or an XML declaration",
         SampleWith("xl/charts/chart1.xml", encoded(entities + chart, "UTF-16BE")),
         "the part xl/charts/chart1.xml holds a document type declaration"},
        {"a sheet in UTF-16 BE without a mark",
         SampleWith("xl/worksheets/sheet1.xml", encoded(utf16Head + body, "UTF-16BE")), ""},
        {"a sheet in UTF-16 that names UTF-16LE",
         SampleWith("xl/worksheets/sheet1.xml", utf16(declaring("UTF-16LE") + body)), ""},
        {"a part kept unread in an encoding of bytes of eight bits",
         SampleWith("xl/charts/colors2.xml", encoded(declaring("ISO-8859-1") + "<!-- \xC3\xA9 -->" + colors, "ISO-8859-1")),
         ""},
        {"a declaration named in a comment and an instruction",
         SampleWith("xl/charts/colors2.xml",
                    declaration + "<!--" + std::string(70000, 'x') + "<!DOCTYPE x>--><?a <!DOCTYPE x>?>" + colors),
         ""},
    };
    for (const auto& c : cases)
        ExpectOpensOrIsRefused(c.what, c.bytes, c.reason);

    std::string bomb = declaration + "<!DOCTYPE worksheet [<!ENTITY a \"x\">]><worksheet " + kMain +
                       "><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>";
    const size_t references = 15000000;
    bomb.reserve(bomb.size() + 3 * references + 100);
    for (size_t i = 0; i < references; ++i)
        bomb += "&a;";
    bomb += "</t></is></c></row></sheetData></worksheet>";
    const std::string package = SampleWith("xl/worksheets/sheet1.xml", bomb);
    std::string().swap(bomb);
    // The highest resident mark starts again from here where the system lets it.
    std::ofstream("/proc/self/clear_refs") << "5";
    [[maybe_unused]] const long long before = StatusBytes("VmRSS:");
    const size_t refused = XmlBytesToOpen("15 million references", package,
                                          "the part xl/worksheets/sheet1.xml holds a document type declaration");
#if !defined(__SANITIZE_ADDRESS__)   // its allocator and shadow memory add their own
    const long long peak = StatusBytes("VmHWM:");
    if (before > 0 && peak > 0) {
        EXPECT_LT(peak - before, 4ll << 20);
    }
#endif
    // No more than the sample takes whose first sheet the template replaces: the template is neither
    // read nor copied for the parser.
    const size_t sample = XmlBytesToOpen("the sample", SamplePackage(), "");
    EXPECT_GT(sample, 0u) << "the engine's parser allocates through the functions counted";
    EXPECT_LE(refused, sample);
}

// What the engine saves it opens again. A workbook filled to the cell ceiling (with numbers, and with
// its heaviest cells, a styled text in a row of its own) is saved and opens again, and a cell more is
// refused as it is written; a template whose own parts leave too little room for the cells written is
// not saved at all.
TEST_F(WorkbookEngineTest, WhatTheEngineSavesItOpensAgain)
{
    const int cells = (int)WorkbookCeilings::kMaxCells;
    std::string styledColumn;
    for (int row = 1; row <= cells; ++row)
        styledColumn += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\" s=\"1\"/></row>";
    std::string fullDrawing = SampleParts()[10].second;
    std::string elements;
    for (size_t i = 0; i < WorkbookCeilings::kMaxElements - 2000; ++i)
        elements += "<x/>";
    fullDrawing.insert(fullDrawing.find("<xdr:twoCellAnchor>"), elements);
    const struct {
        const char* what;
        std::string sheetCells;   // of sheet 1 of the sample, whose sheet 2 holds no cells
        std::string drawing;
        std::function<void(IWorkbook&)> fill;
        bool saves;
    } cases[] = {
        {"numbers", "", SampleParts()[10].second,
         [&](IWorkbook& w) { w.SetNumber(1, {1, 1, 100, cells / 100}, -1234.5678); }, true},
        {"styled texts", styledColumn, SampleParts()[10].second,
         [&](IWorkbook& w) { w.SetText(1, {1, 1, 1, cells}, U8(u8"工事")); }, true},
        {"a template of almost as many elements as the engine reads", "", fullDrawing,
         [&](IWorkbook& w) { w.SetNumber(1, {1, 1, 10, 100}, 1); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Parts parts = SampleParts();
        ASSERT_EQ(parts[5].first, "xl/worksheets/sheet2.xml");
        parts[4].second = std::string("<worksheet ") + kMain + "><sheetData>" + c.sheetCells + "</sheetData></worksheet>";
        parts[5].second = std::string("<worksheet ") + kMain + "><sheetData/><drawing r:id=\"rId1\"/></worksheet>";
        parts[10].second = c.drawing;
        const std::string bytes = Zip(parts);
        auto workbook = CWorkbookModule::Open(bytes.data(), bytes.size());
        c.fill(*workbook);
        const std::filesystem::path path = m_folder / (std::string(c.what) + ".xlsx");
        if (!c.saves) {
            EXPECT_THROW(workbook->SaveAs(path.string()), CWorkbookException);
            EXPECT_FALSE(std::filesystem::exists(path));
            continue;
        }
        EXPECT_THROW(workbook->SetNumber(2, {1, 1, 1, 1}, 1), CWorkbookException) << "a cell more";
        workbook->SaveAs(path.string());
        EXPECT_NO_THROW(CWorkbookModule::OpenFile(path.string()));
    }
}

TEST_F(WorkbookEngineTest, AFileThatCannotBeReadOrWrittenIsAnException)
{
    EXPECT_THROW(CWorkbookModule::OpenFile((m_folder / "none.xlsx").string()), CWorkbookException);
    EXPECT_THROW(CWorkbookModule::OpenFile(m_folder.string()), CWorkbookException);
    // A pipe named for a template is refused at once, not waited on for a writer.
    ASSERT_EQ(::mkfifo((m_folder / "pipe.xlsx").c_str(), 0600), 0);
    EXPECT_THROW(CWorkbookModule::OpenFile((m_folder / "pipe.xlsx").string()), CWorkbookException);
    auto workbook = OpenSample();
    std::filesystem::create_directories(m_folder / "taken.xlsx");
    EXPECT_THROW(workbook->SaveAs((m_folder / "taken.xlsx").string()), CWorkbookException);
    EXPECT_TRUE(std::filesystem::is_directory(m_folder / "taken.xlsx"));
}

TEST_F(WorkbookEngineTest, AModuleThatCannotBeLoadedIsAnException)
{
    CWorkbookModule::UseFile((m_folder / "libnone.so").string());
    const std::string bytes = SamplePackage();
    EXPECT_THROW(CWorkbookModule::Open(bytes.data(), bytes.size()), CWorkbookException);
    CWorkbookModule::UseFile("");
    EXPECT_NO_THROW(CWorkbookModule::Open(bytes.data(), bytes.size()));
}

} // namespace
