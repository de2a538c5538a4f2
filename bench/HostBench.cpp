// The benchmarks' host session, reading and writing its drawing through the format registry.
#include "bench/HostBench.h"

#include "bench/BenchSupport.h"
#include "core/document/ObjManage.h"
#include "core/dxf/DxfUnits.h"
#include "host/exchange/DrawingFormats.h"
#include "host/program/HeapSettings.h"

#include <cstdio>

namespace {

// "N (KIND n, KIND n)", or "0" for no counts.
std::string CountsText(const std::map<std::string, int>& counts)
{
    std::string text = std::to_string(TotalOf(counts));
    // Tests the map and not the total, so a kind counted zero times still shows, as "0 (ARC 0)".
    // Past this return there is at least one entry, so the bracket closed at the end has been
    // opened.
    if (counts.empty())
        return text;
    const char* separator = " (";
    for (const auto& [kind, count] : counts) {
        text += separator + kind + " " + std::to_string(count);
        separator = ", ";
    }
    return text + ")";
}

}  // namespace

// Keeps the pointer and not a copy of the text, so program must outlive the host; the error
// messages print it.
CBenchHost::CBenchHost(const char* program) : m_program(program)
{
    // The heap as zelva-host sets it at its start, so that every step runs as in the program; the
    // children of every step, the peer's included, inherit it.
    PrepareHeapForDrawings();
    if (!m_session.Open())
        BenchFail(program, "the host's drawing window could not be opened");
    m_session.View()->m_log.SetRecording(false);   // nobody reads it here
}

DrawingExchangeSettings CBenchHost::Settings() const
{
    // Built afresh on each call, so a Write after a Read takes the scale the document has by then.
    return DrawingExchangeSettings{Document()->m_nScale, _dxf_mm_m()};
}

const IDrawingFormat* CBenchHost::Format(const char* formatName) const
{
    const IDrawingFormat* format = FindDrawingFormat(formatName);
    if (format == nullptr)
        std::fprintf(stderr, "%s: the host has no format %s\n", m_program, formatName);
    return format;
}

// An unknown format name returns before report is touched. The method is const, yet the drawing
// reached through View() is what the format reads into.
bool CBenchHost::Read(const char* formatName, const std::string& path, HostReadReport& report) const
{
    const IDrawingFormat* format = Format(formatName);
    if (format == nullptr)
        return false;
    CString error;
    if (!format->Read(View(), path.c_str(), Settings(), report, error, {})) {
        std::fprintf(stderr, "%s: %s\n", m_program, error.GetString());
        return false;
    }
    return true;
}

// For callers that need no counts: the report is discarded, while errors still reach standard
// error.
bool CBenchHost::Read(const char* formatName, const std::string& path) const
{
    HostReadReport report;
    return Read(formatName, path, report);
}

bool CBenchHost::Write(const char* formatName, const std::string& path) const
{
    const IDrawingFormat* format = Format(formatName);
    if (format == nullptr)
        return false;
    CString error;
    if (!format->Write(View(), path.c_str(), Settings(), error, {})) {
        std::fprintf(stderr, "%s: %s\n", m_program, error.GetString());
        return false;
    }
    return true;
}

int CBenchHost::Entities() const
{
    return (int)View()->GetManage()->GetStrokeList()->GetCount();
}

// An empty map gives 0; the sum is an int, so the counts together must fit one.
int TotalOf(const std::map<std::string, int>& counts)
{
    int total = 0;
    for (const auto& entry : counts)
        total += entry.second;
    return total;
}

std::string DescribeReadReport(const HostReadReport& report)
{
    std::string text = "read " + CountsText(report.read) + ", skipped " + CountsText(report.skipped);
    // Unlike read and skipped, which show "0" when empty, dropped is left out entirely.
    if (!report.dropped.empty())
        text += ", dropped " + CountsText(report.dropped);
    return text;
}
