#pragma once

#include <cstdint>

// A message key: the message type in the high 16 bits, the identifier in the
// low 16. Message-map rows cover inclusive ranges of selectors, compared as
// unsigned numbers.
using FXSelector = uint32_t;

constexpr FXSelector fxmakeselector(uint32_t type, uint32_t id)
{
    return type << 16 | id;
}

constexpr uint32_t fxselectortype(FXSelector selector)
{
    return selector >> 16;
}

constexpr uint32_t fxselectorid(FXSelector selector)
{
    return selector & 0xFFFF;
}

// The message types of the toolkit. Numbers that are missing are not used.
enum FXMessageType : uint32_t {
    MSG_KEYPRESS = 1,
    MSG_KEYRELEASE = 2,
    MSG_LEFTBUTTONPRESS = 3,
    MSG_LEFTBUTTONRELEASE = 4,
    MSG_MIDDLEBUTTONPRESS = 5,
    MSG_MIDDLEBUTTONRELEASE = 6,
    MSG_RIGHTBUTTONPRESS = 7,
    MSG_RIGHTBUTTONRELEASE = 8,
    MSG_MOTION = 9,
    MSG_ENTER = 10,
    MSG_LEAVE = 11,
    MSG_FOCUSIN = 12,
    MSG_FOCUSOUT = 13,
    MSG_UNGRABBED = 15,
    MSG_PAINT = 16,
    MSG_CREATE = 17,
    MSG_DESTROY = 18,
    MSG_UNMAP = 19,
    MSG_MAP = 20,
    MSG_CONFIGURE = 21,
    MSG_SELECTION_LOST = 22,
    MSG_SELECTION_GAINED = 23,
    MSG_SELECTION_REQUEST = 24,
    MSG_CLOSE = 27,
    MSG_CLOSE_QUERY = 28,
    MSG_DELETE = 29,
    MSG_MINIMIZED = 30,
    MSG_RESTORED = 31,
    MSG_MAXIMIZED = 32,
    MSG_UPDATE = 33,
    MSG_COMMAND = 34,
    MSG_CLICKED = 35,
    MSG_DOUBLE_CLICKED = 36,
    MSG_TRIPLE_CLICKED = 37,
    MSG_MOUSEWHEEL = 38,
    MSG_CHANGED = 39,
    MSG_VERIFY = 40,
    MSG_DESELECTED = 41,
    MSG_SELECTED = 42,
    MSG_INSERTED = 43,
    MSG_REPLACED = 44,
    MSG_DELETED = 45,
    MSG_BEGINDRAG = 50,
    MSG_ENDDRAG = 51,
    MSG_DRAGGED = 52,
    MSG_TIMEOUT = 54,
    MSG_CLIPBOARD_LOST = 56,
    MSG_CLIPBOARD_GAINED = 57,
    MSG_CLIPBOARD_REQUEST = 58,
    MSG_FOCUS_SELF = 60,
    MSG_FOCUS_RIGHT = 61,
    MSG_FOCUS_LEFT = 62,
    MSG_FOCUS_DOWN = 63,
    MSG_FOCUS_UP = 64,
    MSG_FOCUS_HOME = 65,
    MSG_FOCUS_END = 66,
    MSG_FOCUS_NEXT = 67,
    MSG_FOCUS_PREV = 68,
    MSG_DND_ENTER = 69,
    MSG_DND_LEAVE = 70,
    MSG_DND_DROP = 71,
    MSG_DND_MOTION = 72,
    MSG_DND_REQUEST = 73,
    MSG_RADIO_CHECKED = 76,
    MSG_RADIO_UNCHECK = 77,
};

// The command ids every window understands (the low half of a MSG_COMMAND or
// MSG_UPDATE selector; 13 and 14 are timer ids of MSG_TIMEOUT). Ids from 30 up
// belong to each class, apart from the few that several classes share.
enum FXCommandId : uint32_t {
    CMD_HIDE = 1,
    CMD_SHOW = 2,
    CMD_TOGGLESHOWN = 3,
    CMD_LOWER = 4,
    CMD_RAISE = 5,
    CMD_DELETE = 6,
    CMD_DISABLE = 7,
    CMD_ENABLE = 8,
    CMD_UNCHECK = 9,
    CMD_CHECK = 10,
    CMD_UNKNOWN = 11,
    CMD_UPDATE = 12,
    CMD_AUTOSCROLL = 13,
    CMD_BLINK = 14,
    CMD_HSCROLLED = 15,
    CMD_VSCROLLED = 16,
    CMD_SETVALUE = 17,
    CMD_SETINTVALUE = 18,
    CMD_SETREALVALUE = 19,
    CMD_SETSTRINGVALUE = 20,
    CMD_SETINTRANGE = 21,
    CMD_SETREALRANGE = 22,
    CMD_GETINTVALUE = 23,
    CMD_GETREALVALUE = 24,
    CMD_GETSTRINGVALUE = 25,
    CMD_GETINTRANGE = 26,
    CMD_GETREALRANGE = 27,
    CMD_QUERY_TIP = 28,
    CMD_QUERY_HELP = 29,

    // Shared by the labels and everything derived from them.
    CMD_HOTKEY = 31,
    // Shared by the menu classes and the popups.
    CMD_MENU_ACCEL = 32,
    CMD_DISMISS = 33,
    CMD_POST = 34,
};

// The application object's own commands. 0 is also the message id of a
// widget that was given none.
enum FXApplicationCommandId : uint32_t {
    CMD_QUIT = 0,
    CMD_DUMP = 1,
};
