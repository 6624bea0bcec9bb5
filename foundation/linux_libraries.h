// The one way in to headers of libraries built for Linux (ICU, libpng, zlib,
// GoogleTest). wineg++ predefines the Windows target macros, and those headers
// test them: read under them, ICU and libpng would declare their functions
// with the Windows calling convention and ICU would redefine int64_t. The
// macros are hidden while the headers are read and restored afterwards.
//
// An includer names what it needs first:
//     #define ZN_WITH_ICU      // ICU's common, i18n and ustdio headers
//     #define ZN_WITH_PNG
//     #define ZN_WITH_ZLIB
//     #define ZN_WITH_GTEST
// The header has no include guard on purpose: a later includer may ask for
// another library; each library header guards itself.

#pragma push_macro("_WIN32")
#pragma push_macro("WIN32")
#pragma push_macro("__WIN32")
#pragma push_macro("__WIN32__")
#pragma push_macro("_WIN64")
#pragma push_macro("WIN64")
#pragma push_macro("__WIN64")
#pragma push_macro("__WIN64__")
#pragma push_macro("__WINNT")
#pragma push_macro("__WINNT__")
#pragma push_macro("__cdecl")
#pragma push_macro("_cdecl")
#pragma push_macro("__stdcall")
#pragma push_macro("_stdcall")
#pragma push_macro("__fastcall")
#pragma push_macro("__int64")
#undef _WIN32
#undef WIN32
#undef __WIN32
#undef __WIN32__
#undef _WIN64
#undef WIN64
#undef __WIN64
#undef __WIN64__
#undef __WINNT
#undef __WINNT__
#undef __cdecl
#undef _cdecl
#undef __stdcall
#undef _stdcall
#undef __fastcall
#undef __int64

#ifdef ZN_WITH_ICU
#include <unicode/brkiter.h>
#include <unicode/coleitr.h>
#include <unicode/coll.h>
#include <unicode/decimfmt.h>
#include <unicode/normalizer2.h>
#include <unicode/numfmt.h>
#include <unicode/rbbi.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/uclean.h>
#include <unicode/udata.h>
#include <unicode/unistr.h>
#include <unicode/ures.h>
#include <unicode/ustdio.h>
#include <unicode/ustring.h>
#include <unicode/utypes.h>
#endif
#ifdef ZN_WITH_PNG
#include <png.h>
#endif
#ifdef ZN_WITH_ZLIB
#include <zlib.h>
#endif
#ifdef ZN_WITH_GTEST
#include <gtest/gtest.h>
#endif

#pragma pop_macro("__int64")
#pragma pop_macro("__fastcall")
#pragma pop_macro("_stdcall")
#pragma pop_macro("__stdcall")
#pragma pop_macro("_cdecl")
#pragma pop_macro("__cdecl")
#pragma pop_macro("__WINNT__")
#pragma pop_macro("__WINNT")
#pragma pop_macro("__WIN64__")
#pragma pop_macro("__WIN64")
#pragma pop_macro("WIN64")
#pragma pop_macro("_WIN64")
#pragma pop_macro("__WIN32__")
#pragma pop_macro("__WIN32")
#pragma pop_macro("WIN32")
#pragma pop_macro("_WIN32")
