// The host as the benchmarks drive it: a session opened as zelva-host opens one, and its drawing read
// and written through the format registry, as zelva-host reads and writes it.
#pragma once

#include "host/HostSession.h"
#include "host/exchange/DrawingFormat.h"

#include <map>
#include <string>

class CBenchHost {
public:
    // Opens the session; ends the program when the host cannot be opened.
    explicit CBenchHost(const char* program);

    CHostView* View() const { return m_session.View(); }
    CHostDocument* Document() const { return m_session.Document(); }
    // The exchange settings zelva-host uses without options: the document's scale, DXF in metres.
    DrawingExchangeSettings Settings() const;

    // Reads path into the drawing through the registry's format of that name ("DXF", "document"), as
    // zelva-host reads it; false, with the one-line error on standard error, when it cannot.
    bool Read(const char* formatName, const std::string& path, HostReadReport& report) const;
    bool Read(const char* formatName, const std::string& path) const;
    // Writes the drawing to path through the registry's format of that name, as zelva-host convert
    // writes it; false, with the error on standard error, when it cannot.
    bool Write(const char* formatName, const std::string& path) const;
    // Entities the drawing holds.
    int Entities() const;

private:
    // The registry's format of that name; null, said on standard error, when there is none.
    const IDrawingFormat* Format(const char* formatName) const;

    const char* m_program;
    CHostSession m_session;
};

// The sum of the counts.
int TotalOf(const std::map<std::string, int>& counts);
// "read 100000 (ARC 25000, ...), skipped 14285 (TEXT 14285)".
std::string DescribeReadReport(const HostReadReport& report);
