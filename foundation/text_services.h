#pragma once

// The shared text services of the Unicode library that `main` holds from its
// start to its end: the locale the message catalogue names, the number
// formats of that locale and the UTF-8, UTF-16 and default converters.

// Pins `locale` (an ICU locale name such as "en_US") as the default locale and
// makes the services, releasing what an earlier call made. True when every
// one was made; otherwise none is kept.
bool fxinittextservices(const char* locale);

// Releases the services.
void fxdonetextservices();
