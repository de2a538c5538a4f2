// zelva-host: the libraries' host as a program. Reads a DXF file or a drawing document into a host
// session and writes pictures (PNG, SVG, PDF), DXF and the document file, printing what the drawing holds.
#include "core/dxf/DxfUnits.h"
#include "core/entities/Stroke.h"
#include "host/HostCommandDriver.h"
#include "host/HostCommandTable.h"
#include "host/HostDefaults.h"
#include "host/HostDrawingSummary.h"
#include "host/HostFileErrors.h"
#include "host/HostRender.h"
#include "host/HostSession.h"
#include "host/exchange/DrawingFormats.h"
#include "host/exchange/DxfArguments.h"
#include "host/exchange/SxfFormat.h"
#include "host/program/CommandLine.h"
#include "host/program/HeapSettings.h"
#include "host/program/OutputFile.h"
#include "host/program/ProgramDefaults.h"
#include "host/program/ProgramProfile.h"
#include "host/program/RunMessages.h"
#include "host/program/RunScript.h"
#include "host/program/StrokeFontSession.h"
#include "host/program/TerminalProgress.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/dwg/OdError.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/Application.h"
#include "platform/base/TemporaryFiles.h"
#include "slopeworks/anchors/VeldorLink.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <set>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

const char kProgramHelp[] =
    "Usage: zelva-host COMMAND [ARGUMENTS]\n"
    "\n"
    "Runs the slope-protection CAD libraries on a drawing without a screen.\n"
    "\n"
    "Commands:\n"
    "  convert INPUT [OPTIONS]  read a DXF file, an SXF file (.sfc, .p21) or a drawing document\n"
    "                           and write pictures, DXF, SXF or a drawing document; prints\n"
    "                           what the drawing holds\n"
    "  info FILE                print what a DXF file, an SXF file or a drawing document holds\n"
    "  run SCRIPT [INPUT] [OPTIONS]\n"
    "                           run the commands of a script on INPUT (or a new drawing) as a\n"
    "                           user would, then print what the drawing holds and write the\n"
    "                           outputs as convert does\n"
    "\n"
    "  zelva-host COMMAND --help shows a command's arguments.\n"
    "\n"
    "Exit status: 0 done; 1 a file could not be read or written (run: or a script step failed, an\n"
    "answer of the script was never used, a command was left waiting, or a command reported a\n"
    "failure); 2 wrong command line.\n";

// The convert command's help; its defaults come from where they are fixed.
std::string ConvertHelp()
{
    char defaults[512];
    std::snprintf(defaults, sizeof(defaults),
                  "  --scale N          drawing-scale denominator of the drawing (default %d)\n"
                  "  --unit-factor F    paper millimetres per DXF unit before the division by the scale,\n"
                  "                     %g to %g (default %g: DXF coordinates in metres)\n",
                  kHostScale, kMinDxfUnitFactor, kMaxDxfUnitFactor, _dxf_mm_m());
    char pdf[256];
    std::snprintf(pdf, sizeof(pdf),
                  "  --pdf FILE         the drawing true to scale on a one-page PDF of the drawing's sheet\n"
                  "                     (a larger page when the drawing leaves the sheet, up to %.0f mm a side)\n",
                  kMaxPdfPageMm);
    char size[192];
    std::snprintf(size, sizeof(size),
                  "  --size WxH         PNG and SVG picture size in pixels, 1 to %d each (default %dx%d),\n"
                  "                     a PNG picture at most %lld pixels in all\n",
                  kMaxPictureSide, kDefaultPictureWidth, kDefaultPictureHeight, kMaxBitmapPixels);
    return std::string(
               "Usage: zelva-host convert INPUT [OPTIONS]\n"
               "\n"
               "Reads INPUT, a DXF file, an SXF file (feature-comment .sfc or AP202 .p21) or a drawing\n"
               "document (told apart by their content), prints what the drawing holds (entities by kind,\n"
               "layers used, extent in paper mm, the entity kinds of a DXF file that were skipped, its\n"
               "blocks and the entities its INSERTs placed) and writes the files asked for. The files\n"
               "appear under their names only when every one of them is complete: a convert that fails\n"
               "changes none of them.\n"
               "\n"
               "Options (the value after a blank or after '='):\n") +
           defaults +
           "  --png FILE         picture of the drawing, fitted to its extent with a margin\n"
           "  --svg FILE         the same picture as SVG\n" +
           pdf + size +
           "  --dxf FILE         the drawing as DXF, written through each entity's DXF output\n"
           "  --sxf FILE         the drawing as SXF, in paper mm with the sheet's lower-left corner at\n"
           "                     0, 0: a name ending in .sfc or .SFC gives a feature-comment file, any\n"
           "                     other name (.p21) an AP202 file; the file of each raster image is\n"
           "                     copied beside it under the name the SXF file gives it\n"
           "  --save FILE        the drawing document (the host's archive file, see host/README.md)\n"
           "  --version N        the archive version --save writes, 100 to 500 (default: the version the\n"
           "                     document was read with, 500 for a DXF input); below 400 balloon leaders\n"
           "                     are written as the lines, outline and texts they are drawn with\n"
           "  --stroke-font FILE the stroke font file for texts drawn in the stroke font (charset -1);\n"
           "                     without it the file named by $ZELVA_STROKE_FONT, if any\n"
           "  -h, --help         this text\n"
           "\n"
           "Texts of charset -1 are drawn with the stroke font. A file named by --stroke-font that does\n"
           "not open ends the run (status 1); one named by $ZELVA_STROKE_FONT that does not open gives a\n"
           "note and the run goes on without it. Without a font the summary says how many such texts the\n"
           "pictures leave out.\n"
           "\n"
           "Exit status: 0 done; 1 a file could not be read or written; 2 wrong command line.\n";
}

const char kInfoHelp[] =
    "Usage: zelva-host info FILE [--stroke-font FONT]\n"
    "\n"
    "Prints what FILE, a DXF file, an SXF file (feature-comment .sfc or AP202 .p21) or a drawing\n"
    "document, holds: entities by kind, layers used, extent in paper mm, the entity kinds of a DXF\n"
    "file that were skipped, and its blocks (read and refused) and the entities its INSERTs placed.\n"
    "Writes nothing.\n"
    "\n"
    "  --stroke-font FONT the stroke font file; without it the file named by $ZELVA_STROKE_FONT.\n"
    "                     Without any, the stroke-font texts (charset -1) are counted as not drawn.\n"
    "\n"
    "Exit status: 0 done; 1 the file could not be read; 2 wrong command line.\n";

// The run command's help: its arguments, the outputs of convert, and the script format.
std::string RunHelp()
{
    return std::string("Usage: zelva-host run SCRIPT [INPUT] [OPTIONS]\n"
                       "\n"
                       "Reads INPUT (a DXF file, an SXF file (.sfc, .p21) or a drawing document) when given, else\n"
                       "starts a new drawing with the host's standard line types (host/README.md);\n"
                       "runs the steps of SCRIPT on it through the host's command driver, as a user at the\n"
                       "drawing would; then prints what the drawing holds and writes the files asked for, all\n"
                       "or none, with the options of convert (--png, --svg, --pdf, --dxf, --sxf, --save, --size,\n"
                       "--scale, --unit-factor, --stroke-font; see zelva-host convert --help).\n"
                       "  --dialogs DIR   also a picture of each dialog the script answers, drawn as it\n"
                       "                  stands before the action that closes it: DIR/TEMPLATE-N.png\n"
                       "                  (N counting the dialogs of that template from 1); DIR is made\n"
                       "                  when it does not exist\n"
                       "\n"
                       "Message boxes: each box a step shows is answered (by the script's answer, else by its\n"
                       "default button) and printed on standard error, one line a box:\n"
                       "  zelva-host: SCRIPT:LINE: message: TEXT [ANSWER]\n"
                       "its line breaks shown as \" / \". A box that reports a failure is printed with\n"
                       "\"failure:\" instead: one of the OK button alone with the stop or exclamation icon, or a\n"
                       "command's report that a file could not be saved or written or the check sheet could not\n"
                       "be made (a file's cause in the words of convert). The run goes on and writes its\n"
                       "outputs, and after the summary ends with status 1. Questions, notes and the refusals of\n"
                       "values the script types again do not change the status. The failures that stop the run\n"
                       "at their step (a command ended by an error among them) and the answers nothing used are\n"
                       "told below: each is one line, and the run writes nothing.\n"
                       "\n"
                       "Settings: the profile the commands keep their settings in (the anchor settings, the\n"
                       "slope area command's settings and line types, the colour palette, ...) is read from\n"
                       "$XDG_CONFIG_HOME/zelva-host/zelvahost.ini (else ~/.config/zelva-host/zelvahost.ini)\n"
                       "when the run starts and written back when it ends, if it changed;\n"
                       "ZELVA_PROFILE=FILE names another file, ZELVA_PROFILE=none keeps it for the run only.\n"
                       "A file that cannot be read gives a note and an empty profile, and is left as it is.\n"
                       "\n") +
           RunScriptFormat() + "\nCommands the host runs: " + HostCommandNames() +
           "\n"
           "(CSnapStrokeRect0 and CSnapStrokePolygon0 take entities with one point inside; PlacePart\n"
           "places a part of the parts library, its origin on the click.)\n"
           "\n"
           "Exit status: 0 done; 1 a step failed, an answer was never used, a command was left\n"
           "waiting, a file could not be read or written, or a command reported a failure; 2 wrong\n"
           "command line (an option given twice among them).\n";
}

// One line, whatever the cause holds.
std::string OneLine(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    for (char& c : text) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

// "zelva-host: FILE: CAUSE" on standard error; a cause that already names the file is kept whole.
int FileError(const std::string& path, const std::string& cause)
{
    const std::string line = OneLine(cause);
    if (line.compare(0, path.size() + 1, path + ":") == 0)
        std::fprintf(stderr, "%s: %s\n", kProgramName, line.c_str());
    else
        std::fprintf(stderr, "%s: %s: %s\n", kProgramName, path.c_str(), line.c_str());
    return kExitFileError;
}

// "label: KIND n, KIND n" for the DXF entity kinds of counts; "label: none" when there are none.
void PrintKinds(const char* label, const std::map<std::string, int>& counts)
{
    std::string line = label;
    line += ":";
    if (counts.empty())
        line += " none";
    const char* separator = " ";
    for (const auto& [kind, count] : counts) {
        line += separator + kind + " " + std::to_string(count);
        separator = ", ";
    }
    std::printf("%s\n", line.c_str());
}

// "blocks: N read, M refused" (with the names of the first refused ones) and "inserts: N placing M
// entities" for a file with block definitions or INSERTs; nothing for one without. The blocks of the
// model space and the layouts are no block definitions: only the entities of layouts other than the
// active one, which are not read, are named.
void PrintBlocks(const HostReadReport& report)
{
    // A file may refuse thousands, under names of any length and bytes: the first few are named, cut
    // short (never inside a double-byte character), control characters shown as '?'.
    constexpr std::size_t kNamesShown = 10;
    constexpr std::size_t kNameBytes = 64;
    if (report.blocks > 0 || report.blocksRefused > 0) {
        std::string line = "blocks: " + std::to_string(report.blocks) + " read, " +
                           std::to_string(report.blocksRefused) + " refused";
        const std::vector<std::string>& names = report.blocksRefusedNames;
        for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i) {
            std::string name = names[i];
            std::size_t cut = 0;
            while (cut < name.size() && cut < kNameBytes)
                cut += IsDBCSLeadByte((unsigned char)name[cut]) ? 2 : 1;
            if (cut < name.size())
                name = name.substr(0, cut) + "...";
            for (char& c : name) {
                if ((unsigned char)c < 0x20 || c == 0x7F)
                    c = '?';
            }
            line += (i == 0 ? ": " : ", ") + name;
        }
        if (names.size() > kNamesShown)
            line += ", ...";
        std::printf("%s\n", line.c_str());
    }
    const auto inserts = report.read.find("INSERT");
    if (inserts != report.read.end())
        std::printf("inserts: %d placing %lld entities\n", inserts->second, (long long)report.placed);
    if (report.layoutEntities > 0)
        std::printf("other layouts: %d entities not read\n", report.layoutEntities);
}

// "layers not in the LAYER table: N made, M on the last layer" for a file whose entities use layers its
// table lacks; nothing for one without.
void PrintUndeclaredLayers(const HostReadReport& report)
{
    if (report.layersAdded > 0 || report.layersOnLastLayer > 0)
        std::printf("layers not in the LAYER table: %d made, %d on the last layer\n", report.layersAdded,
                    report.layersOnLastLayer);
}

// One file asked for: where it goes, what makes it (write(the temporary file, error); the file is named
// as its target, and so are the writer's messages) and, for a message when memory runs out, what that is
// ("drawing the PNG picture").
struct PendingOutput {
    PendingOutput(const std::string& target, std::string doing, std::function<bool(FileWriter&, CString&)> write)
        : file(target), doing(std::move(doing)), write(std::move(write)) {}

    COutputFile file;
    std::string doing;
    std::function<bool(FileWriter&, CString&)> write;
};

// Writes every output to its temporary file, then gives them all their names: a convert that fails
// leaves every target as it was. First all temporary files are made, so that a folder that cannot take
// one ends the run before any work; then each is written; then each is checked to be on the disk and
// able to take its name; only then are they renamed, in the order png, svg, pdf, dxf, sxf, save, then
// the SXF file's raster images.
//
// Renaming several files is not one atomic step. After the checks a rename fails only through something
// outside the program (another process taking a target's folder away, the disk failing), and when it
// does the targets renamed before it are already replaced by complete new files, which cannot be taken
// back safely: the old contents are gone, and undoing a rename could fail in the same way. So the renames
// stop there, the outputs not yet renamed are removed, and the one line says exactly which targets now
// hold new files and which were not written; the "written:" lines name the replaced ones too.
bool WriteOutputs(std::vector<std::unique_ptr<PendingOutput>>& outputs)
{
    // One file for two outputs (two pictures, a picture and the copy of a raster image the SXF file
    // names, or a dialog's picture) would hold only the one renamed last, the other reported written but
    // lost. Names are compared by where they are written (a link by the file it leads to), as the system
    // resolves them (COutputFile::IsSameFile).
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (std::size_t j = i + 1; j < outputs.size(); ++j) {
            if (outputs[i]->file.IsSameFile(outputs[j]->file)) {
                FileError(outputs[j]->file.Target(), "named for two outputs, " + outputs[i]->doing + " and " +
                                                         outputs[j]->doing);
                return false;
            }
        }
    }
    std::string why;
    for (auto& output : outputs) {
        if (!output->file.Create(why)) {
            FileError(output->file.Target(), why);
            return false;
        }
    }
    for (auto& output : outputs) {
        COutputFile& file = output->file;
        CString error;
        bool written = false;
        // Memory that runs out in a writer that does not report it itself is reported for its file.
        try {
            written = output->write(file.Writer(), error);
        } catch (const CMemoryException&) {
            error = DescribeMemoryShortage(output->doing).c_str();
        } catch (const std::bad_alloc&) {
            error = DescribeMemoryShortage(output->doing).c_str();
        }
        if (!written) {
            FileError(file.Target(), file.FolderRemoved() ? std::string(kFolderRemoved)
                                     : error.IsEmpty()    ? std::string("cannot be written")
                                                          : error.GetString());
            return false;
        }
    }
    for (auto& output : outputs) {
        if (!output->file.Prepare(why)) {
            FileError(output->file.Target(), why);
            return false;
        }
    }
    // The "written:" lines follow the renames, so that nothing the program prints comes between them.
    const auto printWritten = [&outputs](std::size_t count) {
        for (std::size_t index = 0; index < count; ++index)
            std::printf("written: %s\n", outputs[index]->file.Target().c_str());
    };
    for (std::size_t index = 0; index < outputs.size(); ++index) {
        COutputFile& file = outputs[index]->file;
        if (!file.Commit(why)) {
            printWritten(index);
            std::string replaced, skipped;
            for (std::size_t other = 0; other < outputs.size(); ++other) {
                std::string& list = other < index ? replaced : skipped;
                if (other != index)
                    list += (list.empty() ? "" : ", ") + outputs[other]->file.Target();
            }
            if (!replaced.empty())
                why += "; already replaced: " + replaced;
            if (!skipped.empty())
                why += "; not written: " + skipped;
            std::fflush(stdout);
            FileError(file.Target(), why);
            return false;
        }
    }
    printWritten(outputs.size());
    return true;
}

// Opens the run's stroke font file. A file the command line names must open: false after its one-line
// error. One the environment names is a standing setting of the user's rather than a request of this
// run: when it does not open, a note says so and the run goes on without a font.
bool OpenStrokeFont(const StrokeFontChoice& choice, CStrokeFontSession& font)
{
    if (choice.source == StrokeFontSource::None)
        return true;
    std::string why;
    if (font.Open(choice.path, why))
        return true;
    if (choice.source == StrokeFontSource::Option) {
        FileError(choice.path, "stroke font file " + why);
        return false;
    }
    std::fprintf(stderr, "%s: note: %s names %s, which %s; stroke-font texts are not drawn\n", kProgramName,
                 kStrokeFontVariable, choice.path.c_str(), OneLine(why).c_str());
    return true;
}

// "zelva-host: SCRIPT:LINE: what was expected" for each refused line, the first ones of many and how
// many more.
void PrintScriptProblems(const std::string& script, const std::vector<RunScriptProblem>& problems)
{
    for (std::size_t i = 0; i < problems.size() && i < kMaxListedScriptProblems; ++i) {
        const RunScriptProblem& problem = problems[i];
        if (problem.line > 0)
            std::fprintf(stderr, "%s: %s:%d: %s\n", kProgramName, script.c_str(), problem.line, problem.text.c_str());
        else
            std::fprintf(stderr, "%s: %s: %s\n", kProgramName, script.c_str(), problem.text.c_str());
    }
    if (problems.size() > kMaxListedScriptProblems)
        std::fprintf(stderr, "%s: %s: and %zu more\n", kProgramName, script.c_str(),
                     problems.size() - kMaxListedScriptProblems);
}

// The folder of a path, "" for a bare name.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

// Copies the file source into out; false with the cause in error: out's own ("disk full"), or that
// source could not be read whole.
bool CopyFileInto(const std::string& source, FileWriter& out, CString& error)
{
    // Through the platform's file, which takes nothing but a file and never waits.
    CFile in;
    std::vector<char> buffer(64 * 1024);
    bool readable = in.Open(source.c_str(), CFile::modeRead | CFile::shareDenyWrite) != FALSE;
    while (readable) {
        UINT got = 0;
        try {
            got = in.Read(buffer.data(), (UINT)buffer.size());
        } catch (const CFileException&) {
            break;
        }
        if (got == 0)
            return true;
        try {
            out.Write(std::string_view(buffer.data(), got));
        } catch (const CFileException& e) {
            error = DescribeFileFailure(e);
            return false;
        }
    }
    error.Format("cannot be copied from %s", source.c_str());
    return false;
}

// The file of each raster image of the drawing, copied beside the SXF file under the name the file
// gives the image (its file name). An image whose file is not there is named in one note.
void AddRasterCopies(CHostView* view, const std::string& sxf, std::vector<std::unique_ptr<PendingOutput>>& outputs)
{
    std::set<std::string> copied;
    std::string missing;
    const std::string folder = FolderOf(sxf);
    for (const std::string& source : SxfRasterImageFiles(view)) {
        const std::string name = source.substr(source.rfind('/') == std::string::npos ? 0 : source.rfind('/') + 1);
        if (name.empty() || !copied.insert(name).second)
            continue;
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(source, ignored)) {
            missing += (missing.empty() ? "" : ", ") + source;
            continue;
        }
        outputs.push_back(std::make_unique<PendingOutput>(
            folder.empty() ? name : folder + "/" + name, "copying a raster image",
            [source](FileWriter& out, CString& error) { return CopyFileInto(source, out, error); }));
    }
    if (!missing.empty())
        std::fprintf(stderr, "%s: note: raster image files not found, named in %s without a copy: %s\n",
                     kProgramName, sxf.c_str(), missing.c_str());
}

// A file no output of the run may replace: a file the run reads (the input, the script, the stroke font,
// the files the script hands to commands to read, the profile and the profile's lock file, which the
// write-back takes in turns with other runs), or one a step of the script saves. The script's steps run
// in the order written: a save-file step may replace a file another step opens or saves, before or after
// it, and a later step reads what it saved.
struct SparedFile {
    std::string path;
    std::string what;            // as the refusal names it
    bool stepsReplace = false;   // a file of the script's steps, which its save-file steps may replace
};

std::vector<SparedFile> SparedFiles(const ProgramRequest& request, const std::vector<RunStep>& steps,
                                    const std::string& profile, const StrokeFontChoice& font)
{
    std::vector<SparedFile> spared{{request.input, "the input"}, {request.script, "the script"}};
    if (font.source != StrokeFontSource::None)
        spared.push_back({font.path, "the stroke font"});
    if (!profile.empty()) {
        spared.push_back({profile, "the profile"});
        spared.push_back({ProfileLockPath(profile), "the profile's lock file"});
    }
    const std::string folder = FolderOf(request.script);
    for (std::string& file : RunScriptFiles(steps, folder, {RunStepKind::PartFile, RunStepKind::OpenFile}))
        spared.push_back({std::move(file), "a file the script reads", true});
    for (std::string& file : RunScriptFiles(steps, folder, {RunStepKind::SaveFile}))
        spared.push_back({std::move(file), "a file the script saves", true});
    return spared;
}

// An output that is the same file as one the run reads, however it is spelled (through links, relative
// or absolute, in a folder mounted under two paths), would be replaced by what was made of it: the
// drawing by our rewrite of it, the script or the stroke font by a picture. The profile, written back
// when the run ends, would in turn replace the output, also one that did not exist before. An output on a
// file a step saves would leave only one of the two, both reported written. Every output, whatever names
// it, is checked before anything is written: one line and false for one that is a file spared. A save-file
// step (byStep) is checked against the files outside the script's steps alone.
bool SparesTheFiles(const std::string& output, const std::vector<SparedFile>& spared, bool byStep = false)
{
    for (const SparedFile& file : spared) {
        if (byStep && file.stepsReplace)
            continue;
        if (!output.empty() && !file.path.empty() && IsSameFile(output, file.path)) {
            FileError(output, "is the same file as " + file.what + " " + file.path + ", which is not replaced");
            return false;
        }
    }
    return true;
}

int Run(const ProgramRequest& request)
{
    // The profile's file, read when the session is open and written back when the run ends.
    ProfileChoice profileFile =
        ChooseProfileFile(std::getenv(kProfileVariable), std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    // run: the script is read and checked whole before any work.
    std::vector<RunStep> steps;
    if (request.command == ProgramCommand::Run) {
        std::string text, why;
        if (!ReadRunScriptFile(request.script, text, why))
            return FileError(request.script, why);
        std::vector<RunScriptProblem> problems;
        if (!ParseRunScript(text, steps, problems)) {
            PrintScriptProblems(request.script, problems);
            return kExitFileError;
        }
    }
    // The outputs the command line names and the files the script's steps save are checked before
    // anything is read; the others when they are known, after the script's steps.
    const StrokeFontChoice fontFile = ChooseStrokeFont(request.strokeFont, std::getenv(kStrokeFontVariable));
    const std::vector<SparedFile> spared = SparedFiles(request, steps, profileFile.path, fontFile);
    for (const std::string* output : {&request.png, &request.svg, &request.pdf, &request.dxf, &request.sxf,
                                      &request.save}) {
        if (!SparesTheFiles(*output, spared))
            return kExitFileError;
    }
    for (const std::string& saved : RunScriptFiles(steps, FolderOf(request.script), {RunStepKind::SaveFile})) {
        if (!SparesTheFiles(saved, spared, true))
            return kExitFileError;
    }
    // Before the drawing is read: a wrong font file ends the run before any work. Closed at the end.
    CStrokeFontSession font;
    if (!OpenStrokeFont(fontFile, font))
        return kExitFileError;
    CHostSession session;
    if (!session.Open()) {
        std::fprintf(stderr, "%s: the host's drawing window could not be opened\n", kProgramName);
        return kExitFileError;
    }
    // The settings the commands keep in the profile, read now and written back when the run ends.
    CProgramProfile profile(std::move(profileFile));
    profile.Open(session.App());
    // The anchor design program's path: a standing setting of the environment, copied into the profile.
    if (const char* veldor = std::getenv(kVeldorProgramVariable))
        AfxGetApp()->WriteProfileString(kVeldorSection, kVeldorProgramEntry, veldor);
    CHostView* view = session.View();
    view->m_log.SetRecording(false);    // nobody reads it here
    // Nor what the windows draw: a long script of previews would otherwise keep every line drawn.
    GetSharedRecordingSurface().SetKeeping(false);
    CHostDocument* document = session.Document();
    // A new drawing has the host's standard line types; a drawing read keeps its own.
    if (request.input.empty())
        document->UseStandardLineTypes();
    if (request.scale)
        document->m_nScale = *request.scale;
    const DrawingExchangeSettings settings{document->m_nScale, request.unitFactor.value_or(_dxf_mm_m())};

    // 1. The input, read by the format its content shows (run may go without one).
    std::string why;
    const IDrawingFormat* input = nullptr;
    HostReadReport report;
    if (!request.input.empty()) {
        input = DrawingFormatOfFile(request.input.c_str(), why);
        if (input == nullptr)
            return FileError(request.input, why);
        CString error;
        bool read = false;
        {
            // The bar's line ends before any message follows it.
            CTerminalProgress progress("reading");
            read = input->Read(view, request.input.c_str(), settings, report, error,
                               [&progress](std::uint64_t done, std::uint64_t total) { progress.Update(done, total); });
            if (read)
                progress.Finish();
        }
        if (!read)
            return FileError(request.input, error.IsEmpty() ? std::string("cannot be read") : error.GetString());
    }

    // The script's steps, on the drawing read.
    int selected = -1;
    DialogPictures dialogPictures;
    // Every message box the script's steps show, one line each as it comes.
    CRunMessageBoxes messages(request.script);
    if (request.command == ProgramCommand::Run) {
        CHostCommandDriver driver(session.MainFrame());
        driver.Repaint();
        std::vector<RunScriptProblem> problems;
        const bool ran = RunScriptSteps(driver, steps, FolderOf(request.script), problems,
                                        request.dialogs.empty() ? nullptr : &dialogPictures,
                                        [&messages](int line, std::size_t shown) { messages.Report(line, shown); });
        driver.Cancel();
        // After a failed step what the command's end shows follows from it; answers nothing used come
        // after the run's last boxes. Either ends the run here, with nothing written.
        messages.Report(0, ran || problems.front().unused ? (std::size_t)-1 : 0);
        if (!ran) {
            PrintScriptProblems(request.script, problems);
            return kExitFileError;
        }
        selected = 0;
        for (CStroke* entity : driver.Entities())
            selected += entity->GetSnap() != 0 ? 1 : 0;
    }

    // 2. What it holds.
    HostDrawingSummary held = SummarizeDrawing(view);
    held.strokeFontOpen = font.IsOpen();
    std::string summary = FormatDrawingSummary(held);
    if (!summary.empty() && summary.back() != '\n')
        summary += '\n';
    std::fputs(summary.c_str(), stdout);
    if (selected >= 0)
        std::printf("selected: %d\n", selected);
    if (input != nullptr && input->CountsEntityKinds()) {
        // Kinds the libraries do not read, and entities their reader refused (degenerate ones).
        PrintKinds("skipped", report.skipped);
        if (!report.dropped.empty())
            PrintKinds("dropped", report.dropped);
        if (!report.projected.empty())
            PrintKinds("projected", report.projected);
        PrintBlocks(report);
        PrintUndeclaredLayers(report);
    }
    if (input != nullptr && !report.missingPictures.empty()) {
        std::string line = "pictures not found:";
        for (const std::string& name : report.missingPictures)
            line += " " + name;
        std::printf("%s\n", line.c_str());
    }
    std::fflush(stdout);
    if (request.command == ProgramCommand::Info)
        return kExitDone;

    // 3. The outputs: all of them complete, or none.
    // The document is saved at the version asked for; the records follow it (HostDocument.h).
    if (request.documentVersion)
        document->m_nDocumentVersion = *request.documentVersion;
    std::vector<std::unique_ptr<PendingOutput>> outputs;
    const struct {
        const std::string& path;
        HostPictureKind kind;
        const char* doing;
    } pictures[] = {{request.png, HostPictureKind::Png, "drawing the PNG picture"},
                    {request.svg, HostPictureKind::Svg, "drawing the SVG picture"},
                    {request.pdf, HostPictureKind::Pdf, "drawing the PDF picture"}};
    for (const auto& picture : pictures) {
        if (picture.path.empty())
            continue;
        const HostPictureKind kind = picture.kind;
        outputs.push_back(std::make_unique<PendingOutput>(
            picture.path, picture.doing, [&request, view, kind](FileWriter& out, CString& error) {
                return RenderDrawing(view, out, kind, request.width, request.height, error);
            }));
    }
    // The drawing formats asked for, by the name the registry knows them by.
    const struct {
        const std::string& path;
        const char* format;
        const char* doing;
    } drawings[] = {{request.dxf, "DXF", "writing the DXF file"},
                    {request.sxf, "SXF", "writing the SXF file"},
                    {request.save, "document", "saving the drawing document"}};
    for (const auto& drawing : drawings) {
        if (drawing.path.empty())
            continue;
        const IDrawingFormat* format = FindDrawingFormat(drawing.format);
        outputs.push_back(std::make_unique<PendingOutput>(
            drawing.path, drawing.doing, [view, format, &settings](FileWriter& out, CString& error) {
                CTerminalProgress progress(std::string("writing ") + format->Name());
                const HostProgress update = [&progress](std::uint64_t done, std::uint64_t total) {
                    progress.Update(done, total);
                };
                const bool written = format->WriteInto(view, out, settings, error, update);
                if (written)
                    progress.Finish();
                return written;   // an unfinished bar's line ends here, before the message
            }));
    }
    // The SXF file's raster images: each image's file beside it.
    if (!request.sxf.empty())
        AddRasterCopies(view, request.sxf, outputs);
    // The dialogs' pictures, drawn while the script ran, into their folder, made as mkdir -p makes it.
    if (!dialogPictures.problems.empty())
        return FileError(request.dialogs, dialogPictures.problems.front());
    for (const DialogPicture& picture : dialogPictures.pictures) {
        if (!SparesTheFiles(request.dialogs + "/" + picture.name, spared))
            return kExitFileError;
    }
    for (const auto& output : outputs) {
        if (!SparesTheFiles(output->file.Target(), spared))
            return kExitFileError;
    }
    if (!request.dialogs.empty()) {
        std::error_code made;
        std::filesystem::create_directories(request.dialogs, made);
        // A file under the folder's name is told as such, not as a part of the path that is no folder.
        if (made && std::filesystem::exists(request.dialogs) && !std::filesystem::is_directory(request.dialogs))
            return FileError(request.dialogs, "is a file, not a folder");
        if (made)
            return FileError(request.dialogs, DescribeSystemError(made.value()));
    }
    for (const DialogPicture& picture : dialogPictures.pictures) {
        const std::string* png = &picture.png;
        outputs.push_back(std::make_unique<PendingOutput>(
            request.dialogs + "/" + picture.name, "drawing a dialog picture", [png](FileWriter& out, CString& error) {
                try {
                    out.Write(*png);
                } catch (const CFileException& e) {
                    error = DescribeFileFailure(e);
                    return false;
                }
                return true;
            }));
    }
    if (!WriteOutputs(outputs))
        return kExitFileError;
    std::fflush(stdout);
    // A failure a command reported (its box is among the lines above) ends the run with status 1.
    if (messages.Failures() > 0) {
        std::fprintf(stderr, "%s: %s: the commands reported %d failure%s\n", kProgramName, request.script.c_str(),
                     messages.Failures(), messages.Failures() == 1 ? "" : "s");
        return kExitFileError;
    }
    return kExitDone;
}

// What the program printed has to reach standard output: a run whose lines were lost there (a full
// disk) ends with status 1, unless it failed already.
int Finished(int status)
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return status;
    std::fprintf(stderr, "%s: standard output: cannot be written\n", kProgramName);
    return status == kExitDone ? kExitFileError : status;
}

}  // namespace

int main(int argc, char** argv)
{
    PrepareHeapForDrawings();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ProgramRequest request = ParseCommandLine(args);
    if (!request.usageError.empty()) {
        const std::string helpCommand =
            request.command == ProgramCommand::Help ? std::string(kProgramName)
                                                    : std::string(kProgramName) + " " + args[0];
        std::fprintf(stderr, "%s: %s (see %s --help)\n", kProgramName, request.usageError.c_str(),
                     helpCommand.c_str());
        return kExitUsage;
    }
    switch (request.command) {
    case ProgramCommand::Help:
        if (request.helpTopic == "convert")
            std::fputs(ConvertHelp().c_str(), stdout);
        else if (request.helpTopic == "run")
            std::fputs(RunHelp().c_str(), stdout);
        else
            std::fputs(request.helpTopic == "info" ? kInfoHelp : kProgramHelp, stdout);
        return Finished(kExitDone);
    case ProgramCommand::Convert:
    case ProgramCommand::Info:
    case ProgramCommand::Run:
        break;
    }
    // A convert stopped by Ctrl+C, kill or a closed terminal leaves none of its temporary files.
    RemoveTemporaryFilesOnSignals();
    // A file that outgrows the size limit (ulimit -f) fails its write with EFBIG, told as that output's
    // failure with the others', where the signal would end the program without a word and leave the
    // temporary files.
    std::signal(SIGXFSZ, SIG_IGN);
    // The readers and writers report their failures as one line each; anything that still escapes
    // them (each output catches its own) met the input, and ends the run the same way rather than
    // aborting it.
    // The file a failure that escapes is about: the input, or for run without one the script.
    const std::string& about = request.input.empty() ? request.script : request.input;
    try {
        return Finished(Run(request));
    } catch (const CMemoryException&) {
        return FileError(about, "out of memory");
    } catch (const std::bad_alloc&) {
        return FileError(about, "out of memory");
    } catch (const CException& e) {
        return FileError(about, e.Describe());
    } catch (const OdError& e) {
        return FileError(about, e.description());
    } catch (const std::exception& e) {
        return FileError(about, e.what());
    }
}
