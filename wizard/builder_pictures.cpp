#include "wizard/builder_pictures.h"

#include "foundation/data_file.h"
#include "foundation/startup.h"
#include "windowing/FXPNGIcon.h"
#include "windowing/FXThemeXP.h"
#include "wizard/fx_builder_wizard.h"

#include <optional>

constinit FXColor exteriorPageColor = 0;
constinit picture_bytes bannerImageData;
constinit picture_bytes smallIconImageData;
constinit picture_bytes welcomeImageData;
constinit picture_bytes brandImageData;
constinit picture_bytes logoImageData;

namespace {

// Reads one picture into its block while it exists; its destruction frees
// the bytes and empties the block.
template<picture_bytes* Block>
class picture_loader {
public:
    explicit picture_loader(const char* name)
    {
        data_block read = read_data_file(name);
        Block->size = read.size;
        Block->bytes = read.bytes.release();
    }
    ~picture_loader()
    {
        delete[] Block->bytes;
        *Block = {};
    }
    picture_loader(const picture_loader&) = delete;
    picture_loader& operator=(const picture_loader&) = delete;
};

// Makes the one loader of a picture and registers its destruction at exit.
template<class Loader>
void load(const char* name)
{
    static std::optional<Loader> loaded;
    loaded.emplace(name);
    register_exit_release(name, [] { loaded.reset(); });
}

using _loadres_BANNER_IMAGE = picture_loader<&bannerImageData>;
using _loadres_SMALL_IMAGE = picture_loader<&smallIconImageData>;
using _loadres_WELCOME_IMAGE = picture_loader<&welcomeImageData>;
using _loadres_VANTREL_IMAGE = picture_loader<&brandImageData>;
using _loadres_LOGO_IMAGE = picture_loader<&logoImageData>;

// The theme reads the logo when the display opens; it must let go of the
// bytes before they are freed.
void forget_logo()
{
    FXThemeXP::setLogoPicture(nullptr, 0);
}

}

FXIcon* makePictureIcon(FXApp* application, const picture_bytes& picture, uint32_t options)
{
    return new FXPNGIcon(application, picture.bytes, picture.size, 0, options, 1, 1);
}

void initBuilderModule()
{
    FXClassRecord::registerClass(&fx_builder_wizard::staticClassRecord);
    load<_loadres_BANNER_IMAGE>("banner.png");
    load<_loadres_SMALL_IMAGE>("smallico.png");
    load<_loadres_WELCOME_IMAGE>("welcome.png");
    load<_loadres_VANTREL_IMAGE>("vantrel.png");
    load<_loadres_LOGO_IMAGE>("vantrel_logo.png");
    FXThemeXP::setLogoPicture(logoImageData.bytes, logoImageData.size);
    register_exit_release("theme logo", forget_logo);
}

ZN_STARTUP_STEP(STARTUP_APPLICATION_MODULE, initBuilderModule);
