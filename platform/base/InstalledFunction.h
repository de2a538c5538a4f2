// A process-wide function that tests or the host install in place of what the layer does by itself
// (the process list, other programs' windows): installed and taken under a lock, called outside it.
#pragma once

#include <mutex>
#include <utility>

template <class Function>
class InstalledFunction {
public:
    // One per use, made on first use and never destroyed, so that static objects may ask it at exit.
    static InstalledFunction& Make() { return *new InstalledFunction; }

    void Install(Function function)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_function = std::move(function);
    }
    // A copy of the installed function (empty when none is installed).
    Function Current() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_function;
    }

private:
    InstalledFunction() = default;
    mutable std::mutex m_mutex;
    Function m_function;
};
