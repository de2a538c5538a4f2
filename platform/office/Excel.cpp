// The spreadsheet application's automation over the workbook engine: one state per application, shared
// by the objects taken from it, released with the last of them.
#include "platform/office/Excel.h"

#include "platform/office/Workbook.h"
#include "platform/office/XlsxReferences.h"

#include <charconv>
#include <map>
#include <mutex>

// Drives the workbook engine through small handle objects that share one ExcelState by shared_ptr,
// so the workbooks live until the last handle goes. A typical call first passes its text through
// Call, which logs it and may raise an injected fault, and then runs its work inside Engine, which
// refuses it after Quit and turns engine refusals into COleDispatchException. Handles carry the
// state, a sheet number or a name but no workbook: the work finds its workbook at the front of the
// list when it runs. A process-wide registry behind one mutex holds the servers, the log, the
// pending faults and the count of live states.
struct ExcelState {
    ExcelState();
    ~ExcelState();
    ExcelState(const ExcelState&) = delete;
    ExcelState& operator=(const ExcelState&) = delete;

    // Kept in opening order: Open appends at the back, and the calls act on the front one.
    std::vector<std::unique_ptr<IWorkbook>> workbooks;
    bool quit = false;
};

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, AutomationServer> servers;
    std::vector<std::string> log;
    struct Fault {
        // Compared with the start of a record, so an empty prefix matches any call.
        std::string prefix;
        // Matching calls still to come, the failing one included.
        int remaining;
    };
    std::vector<Fault> faults;
    // Counts ExcelState objects rather than application handles: a range still held keeps its
    // application counted.
    int live = 0;
};

AutomationServer PlatformServer()
{
    // Only builds the factory; no state is made until it is called. That matters while TheRegistry
    // initialises, because the ExcelState constructor itself calls TheRegistry.
    return [] { return std::make_shared<CExcelApplication>(std::make_shared<ExcelState>()); };
}

Registry& TheRegistry()
{
    // Allocated and not deleted, so states and applications destroyed during static destruction
    // can still lock the mutex and write to the log.
    static Registry* registry = [] {
        auto* r = new Registry;
        r->servers[kExcelProgId] = PlatformServer();
        return r;
    }();
    return *registry;
}

// Records the call; raises the fault injected for it.
void Call(const std::string& record)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Logged before the faults are looked at, so a call that is made to fail still shows in the
    // log.
    r.log.push_back(record);
    for (auto fault = r.faults.begin(); fault != r.faults.end(); ++fault) {
        // The countdown runs only when the prefix matches. With prefix "Application." and
        // occurrence 2, Visible=1 leaves 1 and a following UserControl=0 reaches 0 and raises.
        if (record.rfind(fault->prefix, 0) == 0 && --fault->remaining == 0) {
            // The fault fires once. The throw also ends the loop, which the erased iterator could
            // not continue, and leaves later faults uncounted for this call: of two equal faults
            // with occurrence 1, the first fails this call and the second the next match.
            r.faults.erase(fault);
            throw COleDispatchException(DISP_E_EXCEPTION, ("injected failure: " + record).c_str());
        }
    }
}

// The engine's refusals as the automation raises them; calls after Quit fail as a gone server does.
template <class Work>
auto Engine(const std::shared_ptr<ExcelState>& state, Work work)
{
    // Tested before work runs, since the callers' lambdas dereference the state without a check of
    // their own.
    if (!state || state->quit)
        throw COleDispatchException(DISP_E_EXCEPTION, "the application is no longer running");
    try {
        return work();
    } catch (const CWorkbookException& e) {
        throw COleDispatchException(DISP_E_EXCEPTION, e.m_reason.c_str());
    }
}

IWorkbook& FirstWorkbook(ExcelState& state)
{
    // Throws the engine's exception type, so this has to be called inside Engine to reach the
    // caller as a COleDispatchException.
    if (state.workbooks.empty())
        throw CWorkbookException("no workbook is open");
    return *state.workbooks.front();
}

std::string Number(double value)
{
    char buffer[32];
    // to_chars writes the shortest text that reads back as the same double and adds no terminator,
    // so the returned ptr marks the end: 12.0 gives "12", 0.1 gives "0.1".
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string Text(const CString& text)
{
    return std::string(text.GetString());
}

} // namespace

ExcelState::ExcelState()
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    ++r.live;
}

ExcelState::~ExcelState()
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    --r.live;
}

// ---- Range and chart object -----------------------------------------------------------------------------

void CExcelRange::SetValue2(double value)
{
    Call("Worksheet(" + std::to_string(m_sheet) + ").Range(" + Text(m_name) + ").Value2=" + Number(value));
    Engine(m_state, [&] { FirstWorkbook(*m_state).SetNumber(m_sheet, {m_col1, m_row1, m_col2, m_row2}, value); });
}

void CExcelRange::SetValue2(const CString& text)
{
    // The quotes tell a text from a number in the log: "5" in quotes here, a bare 5 from the other
    // overload. The record keeps the Shift-JIS bytes, while the engine is handed UTF-8.
    Call("Worksheet(" + std::to_string(m_sheet) + ").Range(" + Text(m_name) + ").Value2=\"" + Text(text) + "\"");
    Engine(m_state, [&] {
        FirstWorkbook(*m_state).SetText(m_sheet, {m_col1, m_row1, m_col2, m_row2}, Utf8FromCp932(text.GetString()));
    });
}

void CExcelRange::Copy()
{
    Call("Worksheet(" + std::to_string(m_sheet) + ").Range(" + Text(m_name) + ").Copy");
    Engine(m_state, [&] { FirstWorkbook(*m_state).Copy(m_sheet, {m_col1, m_row1, m_col2, m_row2}); });
}

void CExcelRange::PasteSpecial()
{
    Call("Worksheet(" + std::to_string(m_sheet) + ").Range(" + Text(m_name) + ").PasteSpecial");
    // The corners are stored as the caller named them, so the top-left cell is worked out per
    // axis: for Z12:B13 the paste starts at column B, row 12.
    Engine(m_state, [&] { FirstWorkbook(*m_state).Paste(m_sheet, std::min(m_col1, m_col2), std::min(m_row1, m_row2)); });
}

void CExcelRange::Select()
{
    Call("Worksheet(" + std::to_string(m_sheet) + ").Range(" + Text(m_name) + ").Select");
    Engine(m_state, [&] { FirstWorkbook(*m_state).Select(m_sheet, {m_col1, m_row1, m_col2, m_row2}); });
}

void CExcelRange::Delete()
{
    Call("Worksheet(" + std::to_string(m_sheet) + ").Range(" + Text(m_name) + ").Delete");
    Engine(m_state, [&] { FirstWorkbook(*m_state).DeleteShiftUp(m_sheet, {m_col1, m_row1, m_col2, m_row2}); });
}

void CExcelChartObject::Delete()
{
    Call("Worksheet(" + std::to_string(m_sheet) + ").ChartObjects(" + Text(m_name) + ").Delete");
    Engine(m_state, [&] { FirstWorkbook(*m_state).DeleteChart(m_sheet, Utf8FromCp932(m_name.GetString())); });
}

// ---- Worksheets and workbooks ---------------------------------------------------------------------------

CExcelRange CExcelWorksheet::Range(const CString& cell1, const CString& cell2)
{
    // The joined name, such as "B12:Z13", serves only the records of later calls; the engine gets
    // the parsed numbers.
    CExcelRange range{m_state, m_sheet, cell1 + ":" + cell2};
    Call("Worksheet(" + std::to_string(m_sheet) + ").Range(" + Text(cell1) + "," + Text(cell2) + ")");
    // Parses straight into the range's corner fields. Neither the state nor a workbook is
    // consulted here, so a closed workbook shows only when a call is made on the range.
    if (!ParseCellName(cell1.GetString(), range.m_col1, range.m_row1) ||
        !ParseCellName(cell2.GetString(), range.m_col2, range.m_row2))
        throw COleDispatchException(DISP_E_EXCEPTION, "Range: no cell of that name");
    return range;
}

CExcelChartObject CExcelWorksheet::ChartObjects(const CString& name)
{
    Call("Worksheet(" + std::to_string(m_sheet) + ").ChartObjects(" + Text(name) + ")");
    Engine(m_state, [&] {
        // Checked now so that a wrong name fails here and not at a later Delete; the name is
        // converted as Delete converts it, so both look for the same chart.
        if (!FirstWorkbook(*m_state).HasChart(m_sheet, Utf8FromCp932(name.GetString())))
            throw CWorkbookException("ChartObjects: no chart object of that name");
    });
    return CExcelChartObject{m_state, m_sheet, name};
}

CExcelWorksheet CExcelWorksheets::Item(int index)
{
    Call("Worksheets.Item(" + std::to_string(index) + ")");
    Engine(m_state, [&] {
        // Sheets count from 1: with three sheets, 1 to 3 pass while 0 and 4 raise.
        if (index < 1 || index > FirstWorkbook(*m_state).SheetCount())
            throw CWorkbookException("Worksheets.Item: no worksheet " + std::to_string(index));
    });
    return CExcelWorksheet{m_state, index};
}

CExcelWorksheets CExcelWorkbook::Worksheets()
{
    Call("Workbook.Worksheets");
    // Called only for its exception when no workbook is open; the reference is dropped.
    Engine(m_state, [&] { FirstWorkbook(*m_state); });
    return CExcelWorksheets{m_state};
}

void CExcelWorkbook::SaveAs(const CString& path)
{
    Call("Workbook.SaveAs(" + Text(path) + ")");
    Engine(m_state, [&] { FirstWorkbook(*m_state).SaveAs(Text(path)); });
}

void CExcelWorkbook::Close(BOOL saveChanges)
{
    Call(saveChanges ? "Workbook.Close(1)" : "Workbook.Close(0)");
    Engine(m_state, [&] {
        // Must come before the erase: it throws on an empty list, where erasing begin() would be
        // undefined. Afterwards the next workbook, if there is one, becomes the front.
        FirstWorkbook(*m_state);
        m_state->workbooks.erase(m_state->workbooks.begin());
    });
}

bool CExcelWorkbooks::Open(const CString& path, CExcelWorkbook& workbook, std::string* reason)
{
    Call("Workbooks.Open(" + Text(path) + ")");
    return Engine(m_state, [&] {
        // Caught inside the work, before Engine can translate it, so an unreadable file yields
        // false. An injected fault or a call after Quit still raises.
        try {
            m_state->workbooks.push_back(CWorkbookModule::OpenFile(Text(path)));
        } catch (const CWorkbookException& e) {
            if (reason)
                *reason = e.m_reason;
            return false;   // the file holds no workbook: none is returned
        }
        workbook = CExcelWorkbook{m_state};
        return true;
    });
}

CExcelWorkbook CExcelWorkbooks::Item(int index)
{
    Call("Workbooks.Item(" + std::to_string(index) + ")");
    Engine(m_state, [&] {
        // Only index 1 is accepted, matching FirstWorkbook, however many workbooks are open.
        if (index != 1 || m_state->workbooks.empty())
            throw CWorkbookException("Workbooks.Item: no workbook " + std::to_string(index));
    });
    return CExcelWorkbook{m_state};
}

void CExcelWorkbooks::Close()
{
    Call("Workbooks.Close");
    Engine(m_state, [&] { m_state->workbooks.clear(); });
}

// ---- Application ----------------------------------------------------------------------------------------

std::shared_ptr<CExcelApplication> CExcelApplication::Create(const char* progId)
{
    Call(std::string("CreateObject(") + progId + ")");
    AutomationServer server;
    {
        Registry& r = TheRegistry();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto found = r.servers.find(progId);
        if (found == r.servers.end())
            return nullptr;
        // Copied so that the server can run after the lock is released: making an ExcelState locks
        // the same non-recursive mutex and would deadlock under it.
        server = found->second;
    }
    return server();
}

CExcelApplication::CExcelApplication(std::shared_ptr<ExcelState> state) : m_state(std::move(state)) {}

CExcelApplication::~CExcelApplication()
{
    // Recorded, never failed: a release cannot raise.
    Registry& r = TheRegistry();
    // Released at the end of this body, before m_state is destroyed; the state's destructor may
    // then take the same mutex.
    std::lock_guard<std::mutex> lock(r.mutex);
    r.log.emplace_back("Application.Release");
}

void CExcelApplication::SetVisible(BOOL visible)
{
    Call(visible ? "Application.Visible=1" : "Application.Visible=0");
    // Empty work: the setting is only recorded, but Engine still raises if the application has
    // quit.
    Engine(m_state, [] {});
}

void CExcelApplication::SetUserControl(BOOL user)
{
    Call(user ? "Application.UserControl=1" : "Application.UserControl=0");
    Engine(m_state, [] {});
}

void CExcelApplication::SetDisplayAlerts(BOOL alerts)
{
    Call(alerts ? "Application.DisplayAlerts=1" : "Application.DisplayAlerts=0");
    Engine(m_state, [] {});
}

CExcelWorkbooks CExcelApplication::Workbooks()
{
    Call("Application.Workbooks");
    Engine(m_state, [] {});
    return CExcelWorkbooks{m_state};
}

void CExcelApplication::Quit()
{
    Call("Application.Quit");
    Engine(m_state, [&] {
        m_state->workbooks.clear();
        // The flag sits in the shared state, so handles taken earlier are refused by Engine too,
        // and so is a second Quit.
        m_state->quit = true;
    });
}

// ---- Registry --------------------------------------------------------------------------------------------

void RegisterAutomationServer(const std::string& progId, AutomationServer server)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Replaces a server already registered under the same name; Create looks names up by exact
    // case.
    r.servers[progId] = std::move(server);
}

void RemoveAllAutomationServers()
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.servers.clear();
}

void RestoreAutomationServers()
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Cleared first, so servers registered by a test go as well; the log and the pending faults
    // stay.
    r.servers.clear();
    r.servers[kExcelProgId] = PlatformServer();
}

const std::vector<std::string>& GetAutomationLog()
{
    return TheRegistry().log;
}

void ClearAutomationLog()
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.log.clear();
}

void InjectAutomationFault(const std::string& prefix, int occurrence)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Added behind the faults already pending, which are therefore tried first.
    r.faults.push_back({prefix, occurrence});
}

void ClearAutomationFaults()
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.faults.clear();
}

int LiveAutomationApplications()
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.live;
}
