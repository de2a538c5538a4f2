// The rope members and their roles, and the units of the row types.
#include "slopeworks/nets/NetRowTexts.h"

namespace {

const struct {
    const char* role;
    const char* member;
} kRopeMembers[] = {
    {"MAIN", "主ロープ"},
    {"SUB", "補助ロープ"},
    {"HUNG", "吊りロープ"},
};

} // namespace

CString RopeMemberOfRole(const CString& role)
{
    for (const auto& rope : kRopeMembers) {
        if (role == rope.role)
            return rope.member;
    }
    return CString();
}

CString RopeRoleOfMember(const CString& member)
{
    for (const auto& rope : kRopeMembers) {
        if (member == rope.member)
            return rope.role;
    }
    return CString();
}

CString UnitOfRowType(int type)
{
    switch (type) {
    case 0: return "個";
    case 1: return "m";
    case 2: return "㎡";
    default: return CString();
    }
}
