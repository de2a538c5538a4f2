// The commands the host can run: each by its name and the exported constructor of the library that
// holds it. The libraries themselves only join the resource chain when they are loaded; which of their
// commands the user can start is the host's choice, written here.
#pragma once

#include <string>
#include <vector>

class CComBase;

struct HostCommandRow {
    const char* name;          // the class name, as scripts and menus name the command
    CComBase* (*make)();       // the library's constructor; the caller owns the command
};

// Every row, in the order the host offers them.
const std::vector<HostCommandRow>& HostCommandTable();
// The row of a name (exact, case-sensitive); null for a name the table does not have.
const HostCommandRow* FindHostCommand(const char* name);
// The names of every row, separated by ", " ("none" for an empty table).
std::string HostCommandNames();
