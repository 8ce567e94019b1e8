/*
 * Takes resident memory from the process's working set, which Windows reports directly in bytes.
 */
#include "ResidentMemory.h"

// clang-format off
#include <windows.h>
#include <psapi.h>
// clang-format on

long ResidentBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
        return -1;
    }
    return static_cast<long>(counters.WorkingSetSize);
}
