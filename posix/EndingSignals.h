#pragma once
// The signals whose default action ends the process without a fault: the one
// table of them. A signal that comes from outside and would end the utility ends
// its work first (the terminal given back, the DOS emulator closed); each user
// names the ones it treats otherwise where it uses the table.
#include <csignal>
#include <vector>

namespace zr {

inline constexpr int kEndingSignals[] = {
    SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

// The table and the real-time signals, less those named.
inline std::vector<int> endingSignalsBut(std::initializer_list<int> exceptions) {
    std::vector<int> signals;
    const auto excepted = [&](int signal) {
        for (int exception : exceptions)
            if (exception == signal) return true;
        return false;
    };
    for (int signal : kEndingSignals)
        if (!excepted(signal)) signals.push_back(signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        if (!excepted(signal)) signals.push_back(signal);
    return signals;
}

}  // namespace zr
