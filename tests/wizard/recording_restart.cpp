#include "foundation/startup.h"
#include "wizard/boot_sector_access.h"

#include <cstdio>

// Linked into a second build of the wizard, which the end-to-end test starts
// from a CD-ROM drive: a restart request is printed on the standard output
// instead of reaching the system, so that the test reads its flags and the
// Wine prefix, which a real request would end, lives on.
namespace {

BOOL recordRestart(UINT flags)
{
    std::printf("restart requested, flags 0x%X\n", flags);
    std::fflush(stdout);
    return TRUE;
}

void installRecordingRestart()
{
    boot_system_calls calls = set_boot_system_calls({});
    calls.exit_windows = recordRestart;
    set_boot_system_calls(calls);
}

}

ZN_STARTUP_STEP(STARTUP_APPLICATION_MODULE, installRecordingRestart);
