// The texts the dialog layer itself shows: the data-validation messages and the console driver's
// prompts. "%1" and "%2" stand for the bounds of a range.
#pragma once

#include "platform/base/String.h"

namespace DialogTexts {

constexpr const char* kEnterInteger = "整数を入力してください。";
constexpr const char* kEnterNumber = "数値を入力してください。";
constexpr const char* kIntegerRange = "%1 から %2 までの整数を入力してください。";
constexpr const char* kNumberRange = "%1 から %2 までの数値を入力してください。";

// A property sheet's OK button after CancelToClose.
constexpr const char* kCloseButton = "閉じる";

// The common dialogs on the console.
constexpr const char* kFileOpenTitle = "開く";
constexpr const char* kFileSaveTitle = "名前を付けて保存";
constexpr const char* kFileNamePrompt = "ファイル名: ";
constexpr const char* kColorPrompt = "色 (R,G,B): ";
constexpr const char* kFontFacePrompt = "書体名: ";
constexpr const char* kFontSizePrompt = "サイズ (ポイント): ";

// The console driver.
constexpr const char* kConsoleChoose = "項目またはボタンの番号を選んでください。";
constexpr const char* kConsoleNewText = "新しい値: ";
constexpr const char* kConsoleReadOnly = " (読取専用)";
constexpr const char* kConsoleTab = "タブ: ";
constexpr const char* kConsoleGridLegend = "(* 現在のセル, # ロック)";
constexpr const char* kConsoleCellPrompt = "セル (列 行): ";
constexpr const char* kConsoleCellClick = "クリック";
constexpr const char* kConsoleCellType = "入力";
constexpr const char* kConsoleEndOfInput = "(入力がありません: キャンセルします)";

} // namespace DialogTexts

// Replaces "%1" and "%2" in a text by the given values (as the class library's string formatting).
CString FormatDialogText(const char* text, const char* first, const char* second = nullptr);
