// CAncSettei: the user's settings of the ground anchor suite that outlive a document: hole numbering,
// bulk naming and merging of types, the columns of the two anchor tables and the check sheet's choice;
// kept in the host application's profile (section "Anc_Settei"), and the settings file "ancsystem.xml"
// the anchor design program reads.
#pragma once

#include "platform/base/String.h"

class CXmlNode;

// The profile section and the settings file.
constexpr const char* kAncSetteiSection = "Anc_Settei";
constexpr const char* kAncSystemFileName = "ancsystem.xml";

// The switch arrays of the two tables.
constexpr int kAncCad1Count = 7;
constexpr int kAncCad2Count = 7;
constexpr int kAncCad3Count = 6;
constexpr int kTypeCad1Count = 4;
constexpr int kTypeCad2Count = 6;

class CAncSettei {
public:
    CAncSettei();
    virtual ~CAncSettei();
    CAncSettei(const CAncSettei&) = default;
    CAncSettei& operator=(const CAncSettei&) = default;

    // Every field to its default.
    virtual void InitData();
    // The tier table's switches / the type table's switches to their defaults, nothing else.
    void InitAncCadOut();
    void InitAncTypeCadOut();
    // A new copy on the heap; the caller deletes it.
    CAncSettei* Copy() const;
    void Copy(const CAncSettei* from);

    // Every field from / to the profile, in the order of the fields; a missing key reads as its default.
    void LoadSettei();
    void WriteSettei();

    // "ancsystem.xml" in the system data folder; a file error passes to the caller.
    void WriteXmlAnc();
    void WriteXmlHead(CXmlNode* root);
    void WriteXmlInfo(CXmlNode* root);
    void WriteXmlSuturyoku(CXmlNode* root);

    int useKind;           // hole numbers: 1 numbers, 2 letters, 3 iroha
    int start_Num;
    CString start_alpha;
    CString start_iroha;
    int small;             // letters in lower case
    int katakana;          // iroha in katakana
    int ancName;           // type names from 0 the tendon length, 1 the anchor length
    CString yobina;        // after the length and "m" in type names
    int eda;               // branch numbers for equal names
    int hanTogo;           // the batch merge keeps types of other thickness apart
    int sakuTogo;          // the batch merge keeps types of other soil classes apart
    int ancCad1[kAncCad1Count];   // tier table: 工法名, 規格名, 呼び名, 設計荷重, 打設角, 削孔径, 備考
    int ancCad2[kAncCad2Count];   // tier table: 全長, 緊張余長, アンカー長, 自由長, アンカー体長, 反力体等の厚さ, 削孔長
    int ancCad3[kAncCad3Count];   // tier table: only the soils that occur, then the five soil classes
    int TypeCad1[kTypeCad1Count]; // type table: 全長, アンカー長, 反力体等の厚さ, 削孔長
    int TypeCad2[kTypeCad2Count]; // type table: only the soils that occur, then the five soil classes
    int zissoku;           // the check sheet puts design values for measured ones

private:
    // Walks the fields in their order: save 1 writes them, 0 reads them with the defaults' values.
    void ExchangeProfile(bool save);
};
