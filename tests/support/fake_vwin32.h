#pragma once

#include "wizard/boot_sector_access.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <cstring>
#include <string>
#include <vector>
#include <windows.h>

// A stand-in for "\\.\vwin32", in place while it lives: it records every
// service call with the register block and, in the packet form, the packet,
// answers each form (and writes apart) as told, reads `disk` into the
// caller's buffer and writes the caller's buffer into `disk`. It keeps count
// of the handle it gave: a second open while the first is kept, or a close
// of a handle not open, fails the test.
struct fake_vwin32 {
    struct call {
        DWORD code;
        Win9xRegisters registers;
        std::string packet;
    };

    bool opens { true };
    bool one_sector_form_works { true };
    bool packet_form_works { true };
    bool writes_work { true };
    int opened { 0 };
    int closed { 0 };
    // Handles given and not closed yet.
    int held { 0 };
    std::vector<call> calls;
    std::string disk = std::string(512, '\x5A');

    static inline fake_vwin32* current;
    static inline const HANDLE handle = reinterpret_cast<HANDLE>(0x7777);

    fake_vwin32()
    {
        current = this;
        m_previous = set_boot_system_calls({ open, control, close, refuse_exit });
    }
    ~fake_vwin32() { set_boot_system_calls(m_previous); }

private:
    static HANDLE open()
    {
        ++current->opened;
        if (!current->opens)
            return INVALID_HANDLE_VALUE;
        EXPECT_EQ(current->held, 0) << "the device opened again while the handle of a read was kept";
        ++current->held;
        return handle;
    }

    static BOOL control(HANDLE device, DWORD code, Win9xRegisters* registers)
    {
        EXPECT_EQ(device, handle);
        EXPECT_GT(current->held, 0) << "a service called without an open handle";
        call made { code, *registers, {} };
        bool packet_form = registers->ecx == 0xFFFFFFFF;
        uint32_t buffer = registers->ebx;
        if (packet_form) {
            made.packet.assign(reinterpret_cast<const char*>(uintptr_t(registers->ebx)), sizeof(Win9xDiskPacket));
            buffer = reinterpret_cast<const Win9xDiskPacket*>(uintptr_t(registers->ebx))->buffer;
        }
        current->calls.push_back(made);
        bool works = (packet_form ? current->packet_form_works : current->one_sector_form_works)
            && (code == VWIN32_ABSOLUTE_DISK_READ || current->writes_work);
        registers->flags = works ? 0 : 1;
        if (works) {
            char* sector = reinterpret_cast<char*>(uintptr_t(buffer));
            if (code == VWIN32_ABSOLUTE_DISK_READ)
                memcpy(sector, current->disk.data(), 512);
            else
                current->disk.assign(sector, 512);
        }
        return TRUE;
    }

    static BOOL close(HANDLE device)
    {
        EXPECT_EQ(device, handle);
        EXPECT_GT(current->held, 0) << "a handle closed that was not open";
        --current->held;
        ++current->closed;
        return TRUE;
    }

    static BOOL refuse_exit(UINT) { return FALSE; }

    boot_system_calls m_previous;
};
