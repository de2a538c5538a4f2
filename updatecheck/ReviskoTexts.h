// The texts the update checker shows, in UTF-16, and the resource ids of its dialog, strings and
// pictures.
#pragma once

#include "platform/base/String.h"

namespace Revisko {

// The platform layer shows and measures Shift-JIS text: a text of the program as the layer takes it.
inline CString LayerText(const CStringW& text)
{
    return CString(text.ToCp932().c_str());
}

// Resource ids.
inline constexpr unsigned kIdAboutDialog = 100;
inline constexpr unsigned kIdAboutMenuText = 101;   // string: the about item of the system menu
inline constexpr unsigned kIdNoticeDialog = 102;
inline constexpr unsigned kIdBackground = 134;      // bitmap behind the notice's texts
inline constexpr unsigned kIdIcon = 135;
inline constexpr unsigned kIdIgnoreCheck = 1001;    // check box: do not notify about this version
inline constexpr unsigned kIdAboutCommand = 0x10;   // system menu command of the about box

// Notice texts.
inline constexpr char16_t kTitle[] = u"TOVENソフトウェアのアップデート";
inline constexpr char16_t kAvailableFormat[] = u"%s のアップデートを利用できます。";
inline constexpr char16_t kVersionsFormat[] = u"（ ver%s→ver%s ）";
inline constexpr char16_t kMandatoryMark[] = u" （必須）";
inline constexpr char16_t kUpToDate[] = u" は最新の状態です。";
inline constexpr char16_t kIgnoreLabel[] = u"今後このバージョンのアップデートについて通知しない";
inline constexpr char16_t kClose[] = u"閉じる";
inline constexpr char16_t kCancel[] = u"キャンセル";
inline constexpr char16_t kOk[] = u"OK";
inline constexpr char16_t kAboutMenuText[] = u"バージョン情報 Revisko(&A)...";
inline constexpr char16_t kAboutTitle[] = u"バージョン情報 Revisko";
inline constexpr char16_t kAboutText[] = u"Revisko";
inline constexpr char16_t kIniFormatError[] = u" file format is incorrect.";

// Fonts of the notice.
inline constexpr char16_t kTemplateFont[] = u"MS UI Gothic";
inline constexpr char16_t kNoticeFont[] = u"メイリオ";
inline constexpr int kTextHeight = -13;
inline constexpr int kLabelHeight = -11;

} // namespace Revisko
