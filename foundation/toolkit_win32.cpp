// The toolkit utilities that must ask the system. The rest of the
// foundation's text and utility code stays free of the system's headers.
#include "foundation/code_pages.h"

#include <cstdio>
#include <windows.h>

const char* fxdefaultcodepagename()
{
    static char name[16];
    UINT codepage = GetACP();
    // ICU knows the system's UTF-8 page only by its own name.
    if (codepage == CP_UTF8)
        return "UTF-8";
    std::snprintf(name, sizeof name, "cp%u", codepage);
    return name;
}
