// The process snapshot narrowed to this test program's own processes (the programs it started and
// theirs), so that test programs running at the same time never count each other's programs; and the
// end of those programs, by their ids, when the test is over.
#pragma once

#include "platform/base/Processes.h"

#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <string>
#include <sys/types.h>
#include <thread>
#include <unistd.h>
#include <vector>

class OwnProcessSnapshot {
public:
    OwnProcessSnapshot() { SetProcessListSource(&OwnProcesses); }
    ~OwnProcessSnapshot()
    {
        EndOwnProcesses();
        SetProcessListSource(nullptr);
    }
    OwnProcessSnapshot(const OwnProcessSnapshot&) = delete;
    OwnProcessSnapshot& operator=(const OwnProcessSnapshot&) = delete;

    // This program's live descendants, in ascending id, with their executable names.
    static std::vector<ProcessEntry> OwnProcesses()
    {
        std::map<long, Proc> all = ReadProc();
        std::vector<ProcessEntry> own;
        for (const auto& [pid, proc] : all) {
            if (proc.ended || !DescendsFromUs(all, pid))
                continue;
            ProcessEntry entry;
            entry.processId = (DWORD)pid;
            entry.exeFile = CString(proc.name.c_str());
            own.push_back(entry);
        }
        return own;
    }

    // The ids of the own processes whose executable name contains name.
    static std::vector<long> Named(const std::string& name)
    {
        std::vector<long> ids;
        for (const ProcessEntry& entry : OwnProcesses()) {
            if (std::string(entry.exeFile.GetString()).find(name) != std::string::npos)
                ids.push_back((long)entry.processId);
        }
        return ids;
    }

    // Kills the own processes (by id) and waits, a few seconds at most, until they are gone.
    static void EndOwnProcesses()
    {
        for (const ProcessEntry& entry : OwnProcesses())
            kill((pid_t)entry.processId, SIGKILL);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!OwnProcesses().empty() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

private:
    struct Proc {
        long parent = 0;
        bool ended = false;
        std::string name;
    };

    static std::map<long, Proc> ReadProc()
    {
        std::map<long, Proc> all;
        DIR* dir = opendir("/proc");
        if (!dir)
            return all;
        while (dirent* entry = readdir(dir)) {
            char* end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            if (*end != '\0' || pid <= 0)
                continue;
            const std::string base = "/proc/" + std::string(entry->d_name);
            std::ifstream stat(base + "/stat");
            std::string line;
            if (!std::getline(stat, line))
                continue;
            const size_t close = line.rfind(')');
            if (close == std::string::npos || close + 4 >= line.size())
                continue;
            Proc proc;
            const char state = line[close + 2];
            proc.ended = state == 'Z' || state == 'X';
            proc.parent = std::strtol(line.c_str() + close + 4, nullptr, 10);
            char target[4096];
            const ssize_t length = readlink((base + "/exe").c_str(), target, sizeof(target) - 1);
            if (length > 0) {
                std::string path(target, (size_t)length);
                const std::string deleted = " (deleted)";
                if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
                    path.resize(path.size() - deleted.size());
                proc.name = path.substr(path.rfind('/') + 1);
            }
            all[pid] = proc;
        }
        closedir(dir);
        return all;
    }

    static bool DescendsFromUs(const std::map<long, Proc>& all, long pid)
    {
        const long us = (long)getpid();
        for (int depth = 0; depth < 64 && pid > 1; depth++) {
            const auto found = all.find(pid);
            if (found == all.end())
                return false;
            if (found->second.parent == us)
                return true;
            pid = found->second.parent;
        }
        return false;
    }
};
