// A guard that puts a process-wide variable back as it found it: tests that change a setting restore it,
// whatever way the test ends.
#pragma once

#include <utility>

template <class T>
class StaticGuard {
public:
    explicit StaticGuard(T& variable) : m_variable(variable), m_saved(variable) {}
    // Saves the variable, then sets it to value for the guard's life.
    StaticGuard(T& variable, T value) : m_variable(variable), m_saved(variable) { m_variable = std::move(value); }
    ~StaticGuard() { m_variable = m_saved; }
    StaticGuard(const StaticGuard&) = delete;
    StaticGuard& operator=(const StaticGuard&) = delete;

    const T& Saved() const { return m_saved; }

private:
    T& m_variable;
    T m_saved;
};
