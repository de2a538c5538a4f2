// The texts a row of the net quantity list shows for what its entity name says, shared by the table, the
// summary grid and the reading of the grid back: the rope members by role, the mesh member and the unit
// of a row type.
#pragma once

#include "platform/base/String.h"

// The member text of the mesh and the name field it stands for.
inline constexpr const char* kNetMeshMember = "金網";
inline constexpr const char* kNetMeshField = "NET";

// "主ロープ", "補助ロープ" or "吊りロープ" for the role "MAIN", "SUB" or "HUNG"; empty for any other role.
CString RopeMemberOfRole(const CString& role);
// The role a rope member text stands for; empty for any other text.
CString RopeRoleOfMember(const CString& member);
// The unit of a row type when the row has none of its own: "個" for counts, "m" for lengths, "㎡" for
// areas; empty for any other type.
CString UnitOfRowType(int type);
