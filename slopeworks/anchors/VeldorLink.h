// What the anchor dialog shares with the VELDOR program, the separate anchor design program: where its
// executable is set, the names it runs and answers under, the exchange file and its start switch, the
// material texts poked to it and the reading of its answer.
#pragma once

#include "platform/base/String.h"

class CAncArray;

// The program path setting: the host application's profile, section and entry below. zelva-host copies
// the environment variable into it when it starts.
constexpr const char* kVeldorSection = "VELDOR";
constexpr const char* kVeldorProgramEntry = "ProgramPath";
constexpr const char* kVeldorProgramVariable = "ZELVA_VELDOR_PROGRAM";

// Its processes' executable names contain this; its main window's title contains the second.
constexpr const char* kVeldorProcessName = "VELDOR";
constexpr const char* kVeldorWindowTitle = "VELDOR Version";

// The exchange file in the program's folder, the switch it is started with, and the mail-slot message.
constexpr const char* kVeldorExchangeFile = "tmpZL5.xml";
constexpr const char* kVeldorStartSwitch = " /ZELVA5";
constexpr const char* kVeldorMailXml = "ZELVA5_XML";
constexpr int kVeldorMaxTypes = 100;
// The command line of a start holds at most this many bytes before its zero.
constexpr int kVeldorCommandLineBytes = 255;

constexpr const char* kVeldorTooManyTypesMessage =
    "アンカータイプ数を100種類より多い場合は起動できません。\n100種類以下になるように設定してください。";
constexpr const char* kVeldorStartFailedMessage =
    "VELDORを起動できませんでした。\nリンク先が正しいか確認をしてください。";
constexpr const char* kVeldorMailFailedMessage =
    "VELDORトップ画面の[数量計算(アンカー工)]ボタンをクリックし、\n[数量計算の条件]画面を開いてください。";
constexpr const char* kVeldorTwoRunningMessage =
    "VELDORプログラムを1つだけ起動してください。\n2つ以上は起動しないでください。";
constexpr const char* kVeldorNoProgramMessage =
    "指定されたパスにVELDORがありません。\nリンク設定をしなおしてください。";
constexpr const char* kVeldorTimedOutMessage = "Timed Out Error.";
// The material pull gave up waiting for the program's answer (DDE_ADVISE_WAIT_DEFAULT of the DDE layer).
constexpr const char* kVeldorNoAnswerMessage =
    "VELDORから応答がありませんでした。\nVELDORからの代入を中止しました。";

// The names of the material pull's DDE conversation; the item is also its execute command.
constexpr const char* kVeldorDdeApplication = "VeldorServerApp";
constexpr const char* kVeldorDdeWindowClass = "VeldorServerClass";
constexpr const char* kVeldorDdeService = "VeldorServer";
constexpr const char* kVeldorDdeTopic = "VeldorTopic";
constexpr const char* kVeldorDdeRequest = "VeldorRequest";
constexpr const char* kVeldorDdeItem = "SET_TENDON";
// The switch of the pull's start, followed by "#" and the page's window handle in decimal.
constexpr const char* kVeldorDdeSwitch = " /DDE";
// Whole seconds the pull tries to connect after the start; milliseconds between two tries.
constexpr int kVeldorConnectSeconds = 25;
constexpr int kVeldorConnectPauseMs = 50;
// Milliseconds the pull's wait sleeps at most between two looks at the answer and the program. It gives
// up after the DDE layer's advise wait limit (DdeGetAdviseWaitLimit, DDE_ADVISE_WAIT_DEFAULT).
constexpr int kVeldorWaitStepMs = 100;
// The poke buffer: the material texts, cut to one byte less, and their zero.
constexpr int kVeldorPokeBytes = 1000;

// The program path as set now (read at every use).
CString VeldorProgramPath();
// The drive and folder of a program path, ending in its separator; empty for a bare file name.
CString VeldorFolderOf(const CString& programPath);
// The command line that starts the program with the exchange switch: the path in double quotes, so a
// path with blanks names the program whole. False when it would not fit kVeldorCommandLineBytes.
bool VeldorStartCommandLine(const CString& programPath, CString& commandLine);

// The answer of the material pull: four texts and five numbers; a number that could not be read is
// unset (false in read), and only the first fields texts were given.
struct VeldorReply {
    int fields = 0;   // comma-terminated fields the answer holds, at most 9
    CString texts[4];
    double numbers[5] = {0, 0, 0, 0, 0};
    bool read[5] = {false, false, false, false, false};
};
// Reads the nine comma-terminated fields of an answer, each trimmed; false (nothing to take) when the
// answer or its first field is empty. Fields that are missing leave their texts empty (beyond fields)
// and their numbers unset.
bool ParseVeldorReply(const CString& reply, VeldorReply& out);
