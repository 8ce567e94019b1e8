#include "ProcessHardening.h"

#include <sys/prctl.h>
#include <sys/resource.h>

void HardenProcess() {
    // Not dumpable: no core file even for a piped core handler, and no
    // ptrace attach, /proc/PID/mem or /proc/PID/environ for other processes
    // of the user. A tracer that started the program keeps tracing, but
    // unless it may trace any process it can no longer read this memory.
    // LeakSanitizer, in sanitizer builds, makes the process dumpable again
    // for the moment of its leak check at exit.
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    // And a core file limit that nothing later in the process can raise.
    const rlimit noCoreFile{0, 0};
    setrlimit(RLIMIT_CORE, &noCoreFile);
}
