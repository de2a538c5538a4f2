// CCom100, the slope area command "のり面求積図": the settings it keeps for the life of the process (its
// exported statics, which the host may store and restore) and the slope data they seed,
// CCom100::trBlockArray.
#pragma once

#include "commandbase/ComBase.h"
#include "core/geometry/DPoint.h"
#include "platform/base/String.h"
#include "slopeworks/area/BlockArray.h"

class CLTypeArray;
class CMyObList;

// The host strings of the command's guide texts: the dialog open, the drawing and the table placed.
constexpr UINT IDS_COM100_GUIDE_DIALOG = 33118;
constexpr UINT IDS_COM100_GUIDE_FIRST_LIST = 33119;
constexpr UINT IDS_COM100_GUIDE_SECOND_LIST = 33120;
// The pending lists: slot 1 and 2 the lists placed one after the other, slot 3 always empty.
constexpr int kCom100Slots = 3;

// The profile string of a line-type setting of -1: the layer's own line type.
inline constexpr const char* kLayerLineTypeProfile = "レイヤ基本線種";
// The section of the application profile that keeps the command's settings between runs of the program.
inline constexpr const char* kCom100ProfileSection = "Com100_Settei";

// The dialog's checks "展開図を図面へ追加" and "求積表を図面へ追加", kept from run to run.
struct Com100AddChecks {
    int drawing = 1;
    int table = 1;
};

class CCom100 : public CComBase {
public:
    // ---- The command (Com100.cpp) ----
    CCom100();
    // Leaves the pending lists alone: OnEntryStroke and OnCommandEnd free them.
    ~CCom100() override;
    CCom100(const CCom100&) = delete;
    CCom100& operator=(const CCom100&) = delete;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // The click that drops the list of the current step.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The list of the current step follows the mouse as a rubber band.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // A dropped list into the document; a cancelled entry frees what is pending and ends the command.
    CStroke* OnEntryStroke() override;
    // One run of the input dialog on the process's site, then the outputs made for placing.
    void OnCommandChoice() override;
    // Ended from outside (also while placing): the pending lists are freed.
    void OnCommandEnd() override;
    // The picked figures into the site, then the dialog again.
    void SetSelectEnter() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    // The lists waiting to be placed (slot k at index k - 1), owned while they are here.
    CMyObList* m_pList[kCom100Slots] = {nullptr, nullptr, nullptr};
    CDPoint m_CursorPoint;   // where the current list's rubber band was last drawn
    CDPoint m_DropPoint;     // the paper point of the click that drops it

    // The site's settings back into the statics (the reverse of CBlockArray::LoadSettings).
    static void StoreSettings(const CBlockArray& site);

    // ---- Settings kept for the process (loaded values in Com100Settings.cpp) ----
    // Rounding per quantity: 0 sides, 1 areas, 2 design sides, 3 design areas.
    static int defKeta1[4];          // decimals shown
    static int defKeta2[4];          // decimals kept
    static int defMarume[4];         // 0 up, 1 half up, 2 down
    static int def5Tan[4];           // 1 = steps of five in the last kept decimal
    // The area drawing.
    static double defBangouSize;     // size of the triangle numbers, mm
    static int defKakkoOn1;          // shows the design values
    static int defKakkoDisp1;        // puts them in "( )"
    static double defZuTextW;        // side texts, mm
    static double defZuTextH;
    static int defKakkoPos;          // design values: 0 above the value, 1 below it, 2 below the line
    // The area table.
    static double defCellH;          // row height, mm
    static double defCellW;          // column width, mm
    static double defStrH;           // text size, mm
    static double defStrW;
    static int defKakkoOn2;          // shows the design values
    static int defKakkoDisp2;        // puts them in "( )"
    static int defKakkoDisp3;        // puts them on the lower line of a row
    static int defCellTytle;         // title of the s column (5: the column left out)
    static int defHyouTytleOn;       // the block name above the table
    // Both.
    static CString defFont;
    static int defCharSet;
    // Line types (indices into the document's table, -1 the layer's own): 1 drawing outline, 2 drawing
    // inner lines (also the range frame's perimeter centre lines), 3 table border, 4 table inner lines,
    // 5 measured-value texts, 6 design-value texts.
    static int defLType1;
    static int defLType2;
    static int defLType3;
    static int defLType4;
    static int defLType5;
    static int defLType6;
    // Layers: 1 drawing lines, 2 drawing values and numbers, 3 drawing design values, 4 table title,
    // 5 table lines, 6 table values, 7 table design values.
    static int defLayerNum1;
    static int defLayerNum2;
    static int defLayerNum3;
    static int defLayerNum4;
    static int defLayerNum5;
    static int defLayerNum6;
    static int defLayerNum7;
    static int defMaxRow;            // rows of one part of the table
    static int defCopyCtoA;          // while typing, C of a row goes to A of the next
    // The profile strings of defLType1 .. defLType6.
    static CString defLTypeStr1;
    static CString defLTypeStr2;
    static CString defLTypeStr3;
    static CString defLTypeStr4;
    static CString defLTypeStr5;
    static CString defLTypeStr6;
    // The slope data of the process.
    static CBlockArray trBlockArray;

    // The six profile strings from the six line-type settings; an index the table does not hold keeps
    // its string.
    static void SetCom100LinetypeProfileStr(CLTypeArray* types);
    // The six line-type settings from the six profile strings; a line type the table lacks is appended.
    static void SetCom100Linetypes(CLTypeArray* types);
    // The same for the strings that are not empty; a setting without a string (never turned into one, so
    // not kept in the profile) keeps its index.
    static void RestoreCom100Linetypes(CLTypeArray* types);

    // ---- The settings in the application profile (Com100Profile.cpp) ----
    // Every setting the profile holds within the values the settings dialogs allow replaces its static
    // (others keep theirs); the line-type strings, when the profile holds any, set the six line types
    // on types (RestoreCom100Linetypes); checks, when given, take the two add checks.
    static void ReadProfile(CLTypeArray* types, Com100AddChecks* checks = nullptr);
    // Every setting, the line-type strings that are not empty and the two add checks into the profile.
    static void WriteProfile(const Com100AddChecks& checks);

private:
    static void SetLinetypesFromStrings(CLTypeArray* types, bool keepUnnamed);
};
