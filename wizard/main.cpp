#include "foundation/message_catalogue.h"
#include "foundation/text_services.h"

int main(int argc, char** argv)
{
    // The text services live for the whole run, in the locale text 748 names.
    fxinittextservices(message_text_8bit(748));
    fxdonetextservices();
    return 0;
}
