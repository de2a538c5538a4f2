// The host's command resources laid out here: dialog template 182 and the guide strings.
#include "host/HostCommandResources.h"

#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/window/Resources.h"

namespace {

constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// The parallel lines: distance with its unit, the side, the count with its spin.
DialogTemplate ParallelDialog()
{
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "平行線", 0, 0, 200, 110, {}};
    const DWORD radio = WS_VISIBLE | BS_AUTORADIOBUTTON;
    dialog.items = {
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE, "間隔", 7, 9, 30, 8},
        {1095, WC_EDIT, kEdit, "", 40, 7, 60, 12},
        {1088, WC_COMBOBOX, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, "", 106, 7, 50, 60},
        {1097, WC_BUTTON, radio | WS_TABSTOP | WS_GROUP, "片側", 7, 27, 40, 10},
        {1098, WC_BUTTON, radio, "両側", 50, 27, 40, 10},
        {1008, WC_BUTTON, radio, "中心", 93, 27, 40, 10},
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE | WS_GROUP, "本数", 7, 47, 30, 8},
        {1096, WC_EDIT, kEdit, "", 40, 45, 40, 12},
        {1011, UPDOWN_CLASS, WS_VISIBLE | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT, "", 80, 45, 10, 12},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 90, 88, 48, 14},
        {IDCANCEL, WC_BUTTON, kButton, "キャンセル", 144, 88, 48, 14},
    };
    dialog.items[2].items = {"実寸 mm", "実寸 m", "用紙 mm", "用紙 m"};
    return dialog;
}

// The guide texts of the commands, by id; every other guide number shows the placeholder.
const struct {
    UINT id;
    const char* text;
} kCommandGuides[] = {
    {33000, "始点を指示してください"},
    {33001, "終点を指示してください"},
    {33002, "始点を指示してください"},
    {33003, "次の点を指示してください（右ボタンのメニューで終了）"},
    {33004, "対角の2点を指示してください"},
    {33005, "平行線の間隔と本数を指定してください"},
    {33006, "平行線の元になる要素を指示してください"},
    {33007, "平行線を作る側を指示してください"},
    {33008, "1つ目の円を指示してください"},
    {33009, "2つ目の円を指示してください"},
    {33010, "作図する接線を指示してください"},
    {33011, "曲線の始点を指示してください"},
    {33012, "1つ目の直線を指示してください"},
    {33013, "2つ目の直線を指示してください"},
    {33014, "円の位置を指示してください"},
    {33015, "開始角度を指示してください"},
    {33016, "終了角度を指示してください"},
    {33017, "円の中心を指示してください"},
    {33018, "円周上の点を指示するか半径を入力してください"},
    {33019, "円弧の始点、終点、通過点を指示してください"},
    {33020, "直径の両端を指示してください"},
    {33021, "円弧の中心を指示してください"},
    {33022, "半径を指示または入力してください"},
    {33023, "開始角度を指示または入力してください"},
    {33024, "終了角度を指示または入力してください"},
    {33025, "1つ目の直線を指示してください"},
    {33026, "2つ目の直線を指示してください"},
    {33027, "円の位置を指示してください"},
    {33028, "楕円の軸の一端を指示してください"},
    {33029, "楕円の軸の他端を指示してください"},
    {33030, "楕円のもう一方の半径を指示してください"},
    {33031, "楕円の軸の一端を指示してください"},
    {33032, "楕円の軸の他端を指示してください"},
    {33033, "楕円のもう一方の半径を指示してください"},
    {33034, "楕円弧の始点の方向を指示してください"},
    {33035, "楕円弧の終点の方向を指示してください"},
    {33036, "1/4 楕円弧の始点を指示してください"},
    {33037, "1/4 楕円弧の終点を指示してください"},
    {33038, "コピーする図形を選択してください"},
    {33039, "基点を指示してください"},
    {33040, "コピー先を指示してください"},
    {33041, "移動する図形を選択してください"},
    {33042, "基点を指示してください"},
    {33043, "移動先を指示してください"},
    {33044, "回転する図形を選択してください"},
    {33045, "回転の中心を指示してください"},
    {33046, "基準の方向を指示してください"},
    {33047, "回転後の方向を指示するか角度を入力してください"},
    {33048, "回転コピーする図形を選択してください"},
    {33049, "回転の中心を指示してください"},
    {33050, "基準の方向を指示してください"},
    {33051, "コピーする方向を指示するか角度を入力してください"},
    {33052, "ミラーコピーする図形を選択してください"},
    {33053, "対称軸の始点を指示してください"},
    {33054, "対称軸の終点を指示してください"},
    {33055, "鉄筋（線・円弧）を選択してください"},
    {33056, "引出す鉄筋を指示してください"},
    {33057, "矢印線の折れ点を指示してください"},
    {33058, "移動する点を指示してください"},
    {33059, "基点を指示してください"},
    {33060, "カットする線を選択してください"},
    {33061, "カットする点を指示してください"},
    {33062, "カットする線を選択してください"},
    {33063, "カットに使う線を選択してください"},
    {33064, "トリミングする線の残す側を選択してください"},
    {33065, "境界になる線を選択してください"},
    {33066, "引出し線の始点を指示してください"},
    {33067, "次の点を指示し、右ボタンメニューで終了してください"},
    {33068, "鉄筋（線・円弧）を選択してください"},
    {33069, "矢印線の始点を鉄筋上に指示してください"},
    {33070, "矢印線の折れ点を指示してください"},
    {33071, "寸法を記入する連続線を選択してください"},
    {33072, "寸法線の位置を指示してください"},
    {33073, "寸法を記入する円弧を選択してください"},
    {33074, "寸法線の位置を指示してください"},
    {33075, "中心点を指示してください"},
    {33076, "寸法の終点を指示してください"},
    {33077, "角度の頂点を指示してください"},
    {33078, "1本目の方向を指示してください"},
    {33079, "2本目の方向を指示してください"},
    {33080, "寸法線の位置を指示してください"},
    {33081, "1点目を指示してください"},
    {33082, "2点目を指示してください"},
    {33083, "寸法線の位置を指示してください"},
    {33084, "分割する位置を指示してください"},
    {33085, "サイズを変更する図形を選択してください"},
    {33086, "基点を指示してください"},
    {33087, "移動先を指示してください"},
    {33088, "変換する図形を選択してください"},
    {33089, "曲線の次の点を指示してください（右ボタンで終了）"},
    {33090, "拡大率を入力してください"},
    {33091, "引出し線の文字を入力してください"},
    {33092, "文字を書く線の終点を指示してください"},
    {33093, "矢印線の文字を入力してください"},
    {33100, "図形を選択してください"},
    {33109, "移動先を指示してください"},
    {33110, "消去する図形を選択してください"},
    {33111, "直交線の基準線を指示してください"},
    {33112, "直交線の条件を指定してください"},
    {33113, "伸ばす先の線を選択してください"},
    {33114, "書出し位置を指示してください"},
    {33115, "終了位置を指示してください"},
    {33116, "長さを変更する線の端の近くを指示してください"},
    {33117, "長さを指示または入力してください"},
    // The frame quantity table.
    {33134, "のり枠数量表の値を入力してください"},
    {33135, "数量表を配置する位置（左上）を指示してください"},
    // The frame length labels: the settings, the selection of lines, placing the labels.
    {33128, "枠長の表示方法を設定してください"},
    {33129, "長さを表示するのり枠の線を選択してください"},
    {33130, "枠長を表示する側の端点付近を指示してください"},
    // The frame quantity setting: the dialog, then selecting or placing the table.
    {33133, "のり枠の数量を設定してください"},
    {33152, "図形を選択するか、集計表の配置位置を指示してください"},
    // The slope frames from centre lines.
    {33121, "のり枠の中心線を選択してください"},
    {33122, "のり枠の設定をしてください"},
    {33143, "平行線の元になる要素を選択してください"},
    {33144, "平行線の間隔と本数を指定してください"},
    {33145, "基準にする要素を指示してください"},
    {33146, "平行線の間隔を指示してください"},
    {33147, "測線上の点を指示してください"},
    {33148, "測線の方向を指示してください"},
    {33149, "測線の文字を設定してください"},
    {33151, "点マーカの位置を指示してください"},
    {61447, "法肩の線を指示してください"},
    {61448, "法尻の線を指示してください"},
    // The slope frames over a range: the pick of the range, its base point, its base edge, the
    // settings, then the drags of the preview.
    {33123, "のり枠を作成する範囲の線を選択してください"},
    {33124, "のり枠の基点を指示してください"},
    {33125, "のり枠の方向とする辺を指示してください"},
    {33126, "のり枠の設定をしてください"},
    {33127, "のり枠をドラッグで移動・回転し、終了で作成してください"},
    // End-point gathering: the rectangle over the ends.
    {33131, "端点を集める範囲を矩形で指示してください"},
    // The independent plates: the range, the base point, the base edge, the part, the drags of the
    // preview, the direction of the plates, the pitches.
    {33136, "独立板を配置する範囲の線を選択してください"},
    {33137, "独立板の配置の基点を指示してください"},
    {33138, "配置の方向とする辺を指示してください"},
    {33139, "独立板の部品を選択してください"},
    {33140, "独立板をドラッグで移動・回転し、終了で確定してください"},
    {33141, "独立板の向きを指示してください（終了で向きを変えずに配置）"},
    {33142, "独立板の配置ピッチを指定してください"},
    // The slope area drawing: its dialog, the first and the second list on the cursor.
    {33118, "のり面求積表を入力してください"},
    {33119, "配置位置を指示してください"},
    {33120, "次の配置位置を指示してください"},
    // The rockfall net's quantity summary: selecting, placing the table, the dialog open.
    {61452, "集計する防護網の図形を選択してください"},
    {61453, "数量表の配置位置を指示してください"},
    {61454, "防護網の数量を集計しています"},
    // The rockfall net's development drawing: the net dialog, placing the drawing, placing the table.
    {33153, "防護網の形式と寸法を設定してください"},
    {33154, "展開図の配置位置（中心）を指示してください"},
    {33155, "数量表の配置位置（左上）を指示してください"},
    // The rockfall net's accessories: a single part or a row's start, then the row's end.
    {61450, "付属品の配置位置（複数追加では列の始点）を指示してください"},
    {61451, "列の終点を指示してください"},
    // The anchor management drawing: its dialog, a tier table and the type table on the cursor.
    {61449, "アンカー管理図を設定してください"},
    {61455, "アンカー工規格一覧表の配置位置を指示してください"},
    {61456, "アンカータイプ別集計表の配置位置を指示してください"},
};

} // namespace

void AddHostCommandResources(CResourceModule& module)
{
    RegisterDialogTemplate(module, IDD_HOST_PARALLEL, ParallelDialog());
    for (UINT id = kFirstGuideString; id <= kLastGuideString; ++id)
        module.AddString(id, "点を指示してください");
    for (UINT id = kFirstFrameGuideString; id <= kLastFrameGuideString; ++id)
        module.AddString(id, "");
    for (const auto& guide : kCommandGuides)
        module.AddString(guide.id, guide.text);
}
