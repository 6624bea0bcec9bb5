// Measures the diskette build onto drive A: against the shell's own tools
// doing the same work: `cp` of the five files into the drive's directory and
// `dd` of one sector over the image (conv=notrunc). Each run starts from a
// fresh image and an empty directory. Prints the medians, their ratio (the
// goal is at most 1.2) and the engine alone (the copies and the sector calls
// without windows), which shows what the windows cost.
//
// The program reads the diskette's files from its own data archive, so it
// runs as installed in bin/. Run it with the harness's screen started, in a
// working directory of its own with A: set up by the harness (which needs
// absolute paths), the run-test.sh line as one command. From the build
// directory:
//   ctest --test-dir . -R harness_start
//   build=$PWD; mkdir -p tests/work/bench && cd tests/work/bench &&
//       $build/../tests/harness/run-test.sh $build/harness --prefix bench --unmanaged
//           --floppy A=$PWD/a.img $build/bin/diskette_build_benchmark.exe
//   cd ../../.. && ctest --test-dir . -R harness_stop
// --unmanaged matters: the virtual screen has no window manager, and without
// it Wine waits for one about two seconds whenever the build's window shows
// or goes, which would be all that the figure measures.
// The shell commands run in that working directory, where the harness keeps
// the image (a.img) and the drive's files (a.img.files).

#include "foundation/data_file.h"
#include "foundation/win32_dirspace.h"
#include "windowing/FXApp.h"
#include "windowing/FXTopWindow.h"
#include "wizard/boot_sector_access.h"
#include "wizard/boot_sector_patch.h"
#include "wizard/build_feedback.h"
#include "wizard/build_windows.h"
#include "wizard/diskette_build.h"
#include "wizard/diskette_files.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int RUNS = 11;
const char* const image = "a.img";
const char* const pristine = "pristine.img";
const char* const files = "a.img.files";
const char* const sources = "sources";

// Shows nothing and asks nothing: the engine alone.
class silent_feedback final : public build_feedback {
public:
    void openProgressWindow(const char16_t*, uint32_t) override {}
    void openWaitWindow(const char16_t*, const char16_t*) override {}
    void showCopyingFile(const char*) override {}
    void advanceProgress(uint32_t) override {}
    void setProgressValue(uint32_t) override {}
    void focusProgressWindow() override {}
    void closeProgressWindow() override {}
    void reportFileNotFound(const char*) override {}
    bool askContinueAfterCreateFailure(const char*) override { return false; }
    void reportDiskFull() override {}
    void reportWriteError(const char*) override {}
    void reportReadError(const char*) override {}
    void reportBootSectorReadError() override {}
    void reportBootSectorWriteError() override {}
    void promptNextDiskette() override {}
};

bool shell(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

// A fresh formatted image and an empty directory for the diskette's files,
// made by the shell on the Unix files behind the drive.
bool fresh_diskette()
{
    return shell(std::string("cp ") + pristine + " " + image + " && rm -f " + files + "/*");
}

// The diskette's files as the archive holds them, for `cp`.
bool extract_sources()
{
    CreateDirectoryA(sources, nullptr);
    for (const BootFileEntry* entry = bootFileList; entry->source; ++entry) {
        reader_ptr member(open_archive_member(entry->source));
        writer_ptr copy(root_dirspace()->create((std::string(sources) + "\\" + entry->source).c_str()));
        if (!member || !copy || copyStream(member.get(), copy.get()) != COPY_DONE)
            return false;
    }
    return true;
}

template <typename Work>
double median_milliseconds(Work work)
{
    std::vector<double> times;
    for (int run = 0; run < RUNS; ++run) {
        if (!fresh_diskette()) {
            std::printf("cannot make a fresh diskette\n");
            std::exit(1);
        }
        auto start = std::chrono::steady_clock::now();
        if (!work()) {
            std::printf("a run failed\n");
            std::exit(1);
        }
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[RUNS / 2];
}

bool engine_alone()
{
    for (const BootFileEntry* entry = bootFileList; entry->source; ++entry) {
        reader_ptr member(open_archive_member(entry->source));
        if (!member || copyToTarget(member.get(), (std::string("A:\\") + entry->source).c_str()) != COPY_DONE)
            return false;
    }
    uint8_t sector[boot_sector_size];
    if (!readBootSector("A:\\", sector) || !isFatDisketteSector(sector))
        return false;
    patchBootSector(sector, bootSectorTemplate);
    return writeBootSector("A:\\", sector);
}

}

int main()
{
    FXApp application(u"diskette_build_benchmark", u"tests");
    application.initDisplay();
    application.create();
    // The build's windows belong to a shell, as they do to the wizard.
    FXTopWindow* owner = new FXTopWindow(&application, u"Owner", nullptr, nullptr, 0xE0B60000, 0, 0, 300, 200, 0,
        0, 0, 0, 0, 0);
    owner->create();
    application.setMainWindow(owner);
    setProgressOwner(owner);
    // mkfs.fat -C makes a new file only: an image left by an earlier run goes.
    if (!shell(std::string("rm -f ") + pristine + " && mkfs.fat -C " + pristine + " 1440 >/dev/null")
        || !extract_sources()) {
        std::printf("cannot make the diskette image or extract the files\n");
        return 1;
    }

    std::string tools = std::string("cp ") + sources + "/* " + files + "/ && dd if=" + sources
        + "/loadkit.sys of=" + image + " bs=512 count=1 conv=notrunc status=none";
    double build = median_milliseconds([] { return buildDiskettes("A:\\"); });
    double copy_and_dd = median_milliseconds([&] { return shell(tools); });
    silent_feedback silent;
    build_feedback* windows = setBuildFeedback(&silent);
    double engine = median_milliseconds(engine_alone);
    setBuildFeedback(windows);

    std::printf("median of %d runs onto a fresh 1.44 MB diskette in A:\n", RUNS);
    std::printf("  the build with its windows     %8.2f ms\n", build);
    std::printf("  cp of the files and dd         %8.2f ms\n", copy_and_dd);
    std::printf("  ratio (goal at most 1.2)       %8.2f\n", build / copy_and_dd);
    std::printf("  the engine alone, no windows   %8.2f ms (ratio %.2f)\n", engine, engine / copy_and_dd);
    shell(std::string("rm -rf ") + pristine + " " + sources);
    return 0;
}
