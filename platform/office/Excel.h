// The spreadsheet application's automation, as the check sheet drives it: an application object made by
// its name from a registry ("Excel.Application" runs the platform's workbook engine, Workbook.h), and its
// workbooks, workbook, worksheets, worksheet, range and chart objects with the calls the system makes.
// Every call is recorded; a failure is raised as COleDispatchException, the platform's automation
// exception. Tests can empty the registry (no automation server) and make any call fail.
#pragma once

#include "platform/base/String.h"
#include "platform/controls/Dispatch.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct ExcelState;

class CExcelRange {
public:
    void SetValue2(double value);
    void SetValue2(const CString& text);
    void Copy();                 // without a destination: for PasteSpecial
    void PasteSpecial();         // everything, no operation, at the range's top-left cell
    void Select();
    void Delete();               // the cells below move up

    std::shared_ptr<ExcelState> m_state;
    int m_sheet = 0;
    CString m_name;              // "B12:Z13"
    int m_col1 = 0, m_row1 = 0, m_col2 = 0, m_row2 = 0;
};

class CExcelChartObject {
public:
    void Delete();

    std::shared_ptr<ExcelState> m_state;
    int m_sheet = 0;
    CString m_name;
};

class CExcelWorksheet {
public:
    CExcelRange Range(const CString& cell1, const CString& cell2);
    CExcelChartObject ChartObjects(const CString& name);

    std::shared_ptr<ExcelState> m_state;
    int m_sheet = 0;
};

class CExcelWorksheets {
public:
    CExcelWorksheet Item(int index);

    std::shared_ptr<ExcelState> m_state;
};

class CExcelWorkbook {
public:
    CExcelWorksheets Worksheets();
    void SaveAs(const CString& path);
    void Close(BOOL saveChanges);

    std::shared_ptr<ExcelState> m_state;
};

class CExcelWorkbooks {
public:
    // The workbook opened from the file; false (and no workbook) when the file holds none, with the
    // engine's reason (UTF-8, the path not in it) in *reason when asked.
    bool Open(const CString& path, CExcelWorkbook& workbook, std::string* reason = nullptr);
    CExcelWorkbook Item(int index);
    void Close();

    std::shared_ptr<ExcelState> m_state;
};

class CExcelApplication {
public:
    // The application made by the registry's server of that name; null when there is none.
    static std::shared_ptr<CExcelApplication> Create(const char* progId);
    explicit CExcelApplication(std::shared_ptr<ExcelState> state);
    ~CExcelApplication();   // releases the application

    void SetVisible(BOOL visible);
    void SetUserControl(BOOL user);
    void SetDisplayAlerts(BOOL alerts);
    CExcelWorkbooks Workbooks();
    void Quit();

    std::shared_ptr<ExcelState> m_state;
};

// ---- The registry, the record and the faults --------------------------------------------------------

constexpr const char* kExcelProgId = "Excel.Application";

using AutomationServer = std::function<std::shared_ptr<CExcelApplication>()>;
void RegisterAutomationServer(const std::string& progId, AutomationServer server);
// No server at all (tests: the application is not installed); RestoreAutomationServers puts back the
// platform's own.
void RemoveAllAutomationServers();
void RestoreAutomationServers();

// Every call as "Object.Call(arguments)" or "Object.Property=value", texts as given (Shift-JIS).
const std::vector<std::string>& GetAutomationLog();
void ClearAutomationLog();
// The occurrence-th call from now whose record starts with prefix raises COleDispatchException.
void InjectAutomationFault(const std::string& prefix, int occurrence = 1);
void ClearAutomationFaults();
// Applications made and not yet released.
int LiveAutomationApplications();
