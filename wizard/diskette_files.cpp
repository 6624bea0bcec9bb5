/*
 * Holds the build's tables: one diskette with five files, each kept under its source's own name.
 */
#include "wizard/diskette_files.h"

const BootFileEntry bootFileList[] = {
    { "loadkit.sys", nullptr, 1 },
    { "loadkit.cfg", nullptr, 1 },
    { "splash.run", nullptr, 1 },
    { "mouse.com", nullptr, 1 },
    { "zntwipe.exe", nullptr, 1 },
    { nullptr, nullptr, 0 },
};

const BootFileEntry* const disketteFileLists[] = { bootFileList, nullptr };
