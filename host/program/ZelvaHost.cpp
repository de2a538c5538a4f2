// zelva-host: the libraries' host as a program. Reads a DXF file or a drawing document into a host
// session and writes pictures (PNG, SVG, PDF), DXF and the document file, printing what the drawing holds.
#include "core/dxf/DxfUnits.h"
#include "host/HostDefaults.h"
#include "host/HostDrawingSummary.h"
#include "host/HostRender.h"
#include "host/HostSession.h"
#include "host/exchange/DrawingFormats.h"
#include "host/program/CommandLine.h"
#include "host/program/OutputFile.h"
#include "host/program/ProgramDefaults.h"
#include "host/program/TerminalProgress.h"
#include "platform/base/Exception.h"
#include "platform/dwg/OdError.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace {

const char kProgramHelp[] =
    "Usage: zelva-host COMMAND [ARGUMENTS]\n"
    "\n"
    "Runs the slope-protection CAD libraries on a drawing without a screen.\n"
    "\n"
    "Commands:\n"
    "  convert INPUT [OPTIONS]  read a DXF file or a drawing document and write pictures,\n"
    "                           DXF or a drawing document; prints what the drawing holds\n"
    "  info FILE                print what a DXF file or a drawing document holds\n"
    "\n"
    "  zelva-host COMMAND --help shows a command's arguments.\n"
    "\n"
    "Exit status: 0 done; 1 a file could not be read or written; 2 wrong command line.\n";

// The convert command's help; its defaults come from where they are fixed.
std::string ConvertHelp()
{
    char defaults[512];
    std::snprintf(defaults, sizeof(defaults),
                  "  --scale N          drawing-scale denominator of the drawing (default %d)\n"
                  "  --unit-factor F    paper millimetres per DXF unit before the division by the scale\n"
                  "                     (default %g: DXF coordinates in metres)\n",
                  kHostScale, _dxf_mm_m());
    char pdf[256];
    std::snprintf(pdf, sizeof(pdf),
                  "  --pdf FILE         the drawing true to scale on a one-page PDF of the drawing's sheet\n"
                  "                     (a larger page when the drawing leaves the sheet, up to %.0f mm a side)\n",
                  kMaxPdfPageMm);
    char size[128];
    std::snprintf(size, sizeof(size),
                  "  --size WxH         PNG and SVG picture size in pixels, 1 to %d each (default %dx%d)\n",
                  kMaxPictureSide, kDefaultPictureWidth, kDefaultPictureHeight);
    return std::string(
               "Usage: zelva-host convert INPUT [OPTIONS]\n"
               "\n"
               "Reads INPUT, a DXF file or a drawing document (told apart by their content), prints what\n"
               "the drawing holds (entities by kind, layers used, extent in paper mm, the entity kinds of\n"
               "a DXF file that were skipped) and writes the files asked for. A file appears under its\n"
               "name only when it is complete.\n"
               "\n"
               "Options (the value after a blank or after '='):\n") +
           defaults +
           "  --png FILE         picture of the drawing, fitted to its extent with a margin\n"
           "  --svg FILE         the same picture as SVG\n" +
           pdf + size +
           "  --dxf FILE         the drawing as DXF, written through each entity's DXF output\n"
           "  --save FILE        the drawing document (the host's archive file, see host/README.md)\n"
           "  -h, --help         this text\n"
           "\n"
           "Exit status: 0 done; 1 a file could not be read or written; 2 wrong command line.\n";
}

const char kInfoHelp[] =
    "Usage: zelva-host info FILE\n"
    "\n"
    "Prints what FILE, a DXF file or a drawing document, holds: entities by kind, layers used,\n"
    "extent in paper mm, and the entity kinds of a DXF file that were skipped. Writes nothing.\n"
    "\n"
    "Exit status: 0 done; 1 the file could not be read; 2 wrong command line.\n";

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

// Writes one output through write(temporary path, error) and gives it its name; prints it.
bool WriteOutput(const std::string& target, const std::function<bool(const char*, CString&)>& write)
{
    COutputFile output(target);
    std::string why;
    if (!output.Create(why)) {
        FileError(target, why);
        return false;
    }
    CString error;
    if (!write(output.TemporaryPath(), error)) {
        FileError(target, output.NameTarget(error.IsEmpty() ? std::string("cannot be written") : error.GetString()));
        return false;
    }
    if (!output.Commit(why)) {
        FileError(target, why);
        return false;
    }
    std::printf("written: %s\n", target.c_str());
    return true;
}

int Run(const ProgramRequest& request)
{
    CHostSession session;
    if (!session.Open()) {
        std::fprintf(stderr, "%s: the host's drawing window could not be opened\n", kProgramName);
        return kExitFileError;
    }
    CHostView* view = session.View();
    view->m_log.SetRecording(false);    // nobody reads it here
    CHostDocument* document = session.Document();
    if (request.scale)
        document->m_nScale = *request.scale;
    const DrawingExchangeSettings settings{document->m_nScale, request.unitFactor.value_or(_dxf_mm_m())};

    // 1. The input, read by the format its content shows.
    std::string why;
    const IDrawingFormat* input = DrawingFormatOfFile(request.input.c_str(), why);
    if (input == nullptr)
        return FileError(request.input, why);
    HostReadReport report;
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

    // 2. What it holds.
    std::string summary = FormatDrawingSummary(SummarizeDrawing(view));
    if (!summary.empty() && summary.back() != '\n')
        summary += '\n';
    std::fputs(summary.c_str(), stdout);
    if (input->CountsEntityKinds()) {
        // Kinds the libraries do not read, and entities their reader refused (degenerate ones).
        PrintKinds("skipped", report.skipped);
        if (!report.dropped.empty())
            PrintKinds("dropped", report.dropped);
    }
    std::fflush(stdout);
    if (request.command == ProgramCommand::Info)
        return kExitDone;

    // 3. The outputs, each complete or not at all.
    const struct {
        const std::string& path;
        HostPictureKind kind;
    } pictures[] = {{request.png, HostPictureKind::Png},
                    {request.svg, HostPictureKind::Svg},
                    {request.pdf, HostPictureKind::Pdf}};
    for (const auto& picture : pictures) {
        if (picture.path.empty())
            continue;
        if (!WriteOutput(picture.path, [&](const char* path, CString& error) {
                return RenderDrawing(view, path, picture.kind, request.width, request.height, error);
            }))
            return kExitFileError;
    }
    // The drawing formats asked for, by the name the registry knows them by.
    const struct {
        const std::string& path;
        const char* format;
    } drawings[] = {{request.dxf, "DXF"}, {request.save, "document"}};
    for (const auto& drawing : drawings) {
        if (drawing.path.empty())
            continue;
        const IDrawingFormat* format = FindDrawingFormat(drawing.format);
        if (!WriteOutput(drawing.path, [&](const char* path, CString& error) {
                CTerminalProgress progress(std::string("writing ") + format->Name());
                const bool written = format->Write(
                    view, path, settings, error,
                    [&progress](std::uint64_t done, std::uint64_t total) { progress.Update(done, total); });
                if (written)
                    progress.Finish();
                return written;   // an unfinished bar's line ends here, before the message
            }))
            return kExitFileError;
    }
    std::fflush(stdout);
    return kExitDone;
}

}  // namespace

int main(int argc, char** argv)
{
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
        else
            std::fputs(request.helpTopic == "info" ? kInfoHelp : kProgramHelp, stdout);
        return kExitDone;
    case ProgramCommand::Convert:
    case ProgramCommand::Info:
        break;
    }
    // The readers and writers report their failures as one line each; anything that still escapes
    // them (each output catches its own) met the input, and ends the run the same way rather than
    // aborting it.
    try {
        return Run(request);
    } catch (const CMemoryException&) {
        return FileError(request.input, "out of memory");
    } catch (const std::bad_alloc&) {
        return FileError(request.input, "out of memory");
    } catch (const CException& e) {
        return FileError(request.input, e.Describe());
    } catch (const OdError& e) {
        return FileError(request.input, e.description());
    } catch (const std::exception& e) {
        return FileError(request.input, e.what());
    }
}
