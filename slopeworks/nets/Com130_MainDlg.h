// CCom130_MainDlg: the net dialog "防護網展開図" (darvex5's template 191) of the net development drawing
// command. It edits one net design: form and size, the main rope counts and pitches (the net's width and
// height follow), the overhangs and the drawing scale, with a schematic preview; it opens the accessory
// settings (CCom130Dlg1) and the quantity settings (CCom130DefSuuDlg), and chooses whether the drawing,
// the quantity table or both are added.
#pragma once

#include "platform/controls/Static.h"
#include "platform/dialogs/Dialog.h"

class CCom130Setting;
class CDC;

constexpr UINT IDD_COM130_MAIN = 191;
constexpr int IDC_COM130_WIDTH = 1230;            // "横幅", read-only
constexpr int IDC_COM130_HEIGHT = 1231;           // "高さ", read-only
constexpr int IDC_COM130_FORM = 1046;             // radios "覆式", 1047 "ポケット式"
constexpr int IDC_COM130_FORM_POCKET = 1047;
constexpr int IDC_COM130_SIZE = 1048;             // radios "500型、  L型", 1235, 1236
constexpr int IDC_COM130_SIZE_M = 1235;
constexpr int IDC_COM130_SIZE_H = 1236;
constexpr int IDC_COM130_V_OVERHANG_ON = 1002;    // "縦主ロープ張出"
constexpr int IDC_COM130_H_OVERHANG_ON = 1004;    // "横主ロープ張出"
constexpr int IDC_COM130_TOP_OVERHANG_ON = 1003;  // "横主ロープ張出 （最上段）"
constexpr int IDC_COM130_V_OVERHANG = 1240;
constexpr int IDC_COM130_H_OVERHANG = 1241;
constexpr int IDC_COM130_TOP_OVERHANG = 1242;
constexpr int IDC_COM130_PREVIEW = 1244;
constexpr int IDC_COM130_V_COUNT = 1246;
constexpr int IDC_COM130_H_COUNT = 1247;
constexpr int IDC_COM130_V_PITCH = 1232;
constexpr int IDC_COM130_H_PITCH = 1233;
constexpr int IDC_COM130_ADD_DRAWING = 1072;      // "展開図を図面へ追加"
constexpr int IDC_COM130_ADD_TABLE = 1073;        // "数量表を図面へ追加"
constexpr int IDC_COM130_SCALE = 1336;            // after "縮尺　1 /"
constexpr int IDC_COM130_PARTS = 1243;            // "付属品の設定"
constexpr int IDC_COM130_QUANTITY = 1348;         // "数量設定"

// The main rope counts a net may have, and the scales the dialog takes (0 would divide every
// coordinate of the drawing).
constexpr UINT kMaxNetRopeCount = 1000;
constexpr UINT kMinNetScale = 1;
constexpr UINT kMaxNetScale = 2147483647;
// The message for rope counts with more crossings than a drawing is made for (the %d is that number).
inline constexpr const char* kCom130TooManyRopes =
    "主ロープの本数が多すぎるため、展開図と数量表を作成できません。\n（縦主ロープ本数 × 横主ロープ本数は %d まで）";

class CCom130_MainDlg : public CDialog {
public:
    explicit CCom130_MainDlg(CWnd* pParent = nullptr);

    // The design into the members and the controls.
    void Load();
    // The controls into the members and the design (width and height stay the design's own); FALSE when
    // a value was refused, the members then copied as they stand.
    BOOL Apply();
    // The preview drawn into control 1244.
    void ShowPreview();

    CCom130Setting* m_pSetting = nullptr;
    double m_width = 0.0;
    double m_height = 0.0;
    int m_form = 0;
    int m_size = 0;
    int m_vOverhangOn = 0;
    int m_hOverhangOn = 0;
    int m_topOverhangOn = 0;
    double m_vOverhang = 0.0;
    double m_hOverhang = 0.0;
    double m_topOverhang = 0.0;
    CStatic m_preview;
    UINT m_vCount = 0;
    UINT m_hCount = 0;
    int m_addDrawing = 1;
    int m_addTable = 1;
    double m_hPitch = 0.0;
    double m_vPitch = 0.0;
    UINT m_scale = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // "図面に追加" and Enter: with the focus elsewhere Enter moves the focus on.
    void OnOK() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnPaint() override;

private:
    // The overhang checks: applied, their lengths enabled, the preview redrawn.
    void OnOverhangChecks();
    // A count, pitch or overhang left: the width and height worked out again.
    void OnFieldLeft();
    void OnPartsSettings();
    void OnQuantitySettings();
    // The preview on dc in the preview control's place in the dialog's client area.
    void DrawPreviewOn(CDC& dc);
};
