# The windowing core's code that needs no Win32: the picture codecs, the device
# context's state, the palette cube, the cursor planes, the font description
# parser and the text fitting. The native configuration builds it beside the
# portable foundation.
set(ZN_PORTABLE_WINDOWING_SOURCES png_codec.cpp bmp_codec.cpp gif_codec.cpp colour_quantisers.cpp
    FXDC.cpp palette_cube.cpp cursor_planes.cpp font_description.cpp text_fitting.cpp)
# The pixel work of images and icons: transforms, masks, blending, and the
# picture classes' reading and writing.
list(APPEND ZN_PORTABLE_WINDOWING_SOURCES
    pixel_transforms.cpp icon_masks.cpp alpha_blend.cpp picture_loading.cpp)
# Key translation, apart from the system's keyboard behind it, and click counting.
list(APPEND ZN_PORTABLE_WINDOWING_SOURCES key_translation.cpp pointer_events.cpp)
# The arithmetic of packing children, placing and decorating top windows and
# dialog templates.
list(APPEND ZN_PORTABLE_WINDOWING_SOURCES packing.cpp placement.cpp decorations.cpp dialog_template.cpp)
# The layouts of the sections that carry a drag's data and types between programs.
list(APPEND ZN_PORTABLE_WINDOWING_SOURCES transfer_sections.cpp)
list(TRANSFORM ZN_PORTABLE_WINDOWING_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)

# The unit tests that cover only that code.
set(ZN_PORTABLE_WINDOWING_TESTS picture_codecs_test drawing_state_test)
list(APPEND ZN_PORTABLE_WINDOWING_TESTS pixel_store_test)
list(APPEND ZN_PORTABLE_WINDOWING_TESTS event_translation_test)
list(APPEND ZN_PORTABLE_WINDOWING_TESTS window_arithmetic_test)
list(APPEND ZN_PORTABLE_WINDOWING_TESTS transfer_sections_test)
