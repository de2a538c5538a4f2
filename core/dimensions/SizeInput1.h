// CSizeInput1: the modeless value box in which the user types a length or angle while a drawing command
// waits for a point. Its OK hands the value and unit to the view (WM_CAD_VALUE_ENTERED); a previewing
// command shows its current value in it (WM_CAD_SHOW_VALUE). The box lives on the host's template 180.
#pragma once

#include "platform/controls/Edit.h"
#include "platform/controls/Static.h"
#include "platform/dialogs/Dialog.h"

// The box's template and controls (the template is the host's).
constexpr UINT IDD_SIZE_INPUT = 180;
constexpr int IDC_SIZE_TANNI = 1088;          // unit combo: full-size mm, full-size m, paper mm, paper m
constexpr int IDC_SIZE_VALUE = 1089;          // the value field
constexpr int IDC_SIZE_NOW = 1091;            // the current value
constexpr int IDC_SIZE_CAPTION = 1092;        // caption + "＝"
constexpr int IDC_SIZE_NOW_CAPTION = 1093;    // "現在の" + caption

// The values the field accepts.
constexpr double kSizeInputMin = 0.0;
constexpr double kSizeInputMax = 99999.0;

class CSizeInput1 : public CDialog {
    ZV_DECLARE_DYNAMIC(CSizeInput1)
public:
    // The box on template 180; the caller makes its window with Create(IDD_SIZE_INPUT, view).
    explicit CSizeInput1(CWnd* pParent = nullptr, CString caption = "値");

    // The caption in the two caption texts and the window title (caption + "の入力").
    void SetValCaption(CString caption);
    // Presets the value: the paper length v shown in the unit (-1: the last unit chosen, sTanni), at the
    // drawing scale for the full-size units, with its fraction rounded to five decimals.
    void SetDefault(double v, double scale, int unit);
    // The value and unit as the controls hold them now.
    double GetValue();
    int GetTanni();
    // Activates the box and puts v into the field, wholly selected for typing over.
    void SetFocusValue(double v);
    // Switches the unit combo on or off; while it is off the value goes out and is shown without a unit.
    void EnableCombo(int on);
    // Whether OK also closes the box (1) or leaves it open for the next value (0).
    void ReaveClose(int close);

    CEdit m_edit;
    CStatic m_stNow;
    CString m_strCaption;
    double m_dValue = 0.0;
    int m_nTanni = 0;
    int m_bEnableCombo = 1;
    int m_bReaveClose = 1;

    // The unit last chosen in any value box: a new box starts in it.
    static int sTanni;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnShowWindow(BOOL bShow, UINT nStatus) override;

    // WM_CAD_SHOW_VALUE: wParam the address of a paper length, lParam the drawing scale.
    LRESULT OnDispParam(WPARAM wParam, LPARAM lParam);
    void OnSelchangeTanniCombo();

private:
    // The box's window exists: only then are there controls to exchange with.
    bool HasWindow() const;
    // The value field focused with its whole text selected.
    void SelectWholeValue();
};
