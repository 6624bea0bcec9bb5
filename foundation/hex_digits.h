#pragma once

// The value of a hexadecimal digit of either case, or -1 for any other unit:
// the colour names' "#" forms and the settings files' escapes read
// their digits through it.
constexpr int fxhexdigit(char16_t unit)
{
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (unit >= u'a' && unit <= u'f')
        return unit - u'a' + 10;
    if (unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    return -1;
}
