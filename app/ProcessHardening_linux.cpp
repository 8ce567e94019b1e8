#include "ProcessHardening.h"

#include <sys/prctl.h>

void HardenProcess() {
    // Not dumpable: no core file even for a piped core handler, and no
    // ptrace attach, /proc/PID/mem or /proc/PID/environ for other processes
    // of the user. A tracer that started the program keeps tracing, but
    // unless it may trace any process it can no longer read this memory.
    // LeakSanitizer, in sanitizer builds, makes the process dumpable again
    // for the moment of its leak check at exit.
    //
    // The core file limits stay as they are: the kernel writes no core for
    // a process that is not dumpable whatever they say, and unlike the flag
    // they would pass on to what the program starts (the browser).
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}
