/*
 * Declares read-only views of picture bytes that are defined elsewhere, so that code can use a
 * picture by name without including its data.
 */
#pragma once

#include <span>

// The bitmap theme's pictures, drawn at build time by tools/draw_pictures.py
// and compiled in, named after their places in the theme's picture set. The
// logo, the set's picture 18, comes from the program's data instead.
extern const std::span<const unsigned char> mdiBorderPicture;
// A const at namespace scope is private to its source file: without extern, each file including
// this header would get an empty span of its own.
extern const std::span<const unsigned char> mdiTitlePicture;
extern const std::span<const unsigned char> mdiTitleRestoredPicture;
extern const std::span<const unsigned char> mdiClosePicture;
extern const std::span<const unsigned char> mdiMaximisePicture;
extern const std::span<const unsigned char> mdiMinimisePicture;
extern const std::span<const unsigned char> mdiRestorePicture;
// The length travels in the span and is not part of its type, so a picture can change size without
// its declaration changing.
extern const std::span<const unsigned char> buttonFacePicture;
extern const std::span<const unsigned char> radioIndicatorPicture;
extern const std::span<const unsigned char> checkIndicatorPicture;
extern const std::span<const unsigned char> arrowGlyphsPicture;
extern const std::span<const unsigned char> arrowFacePicture;
extern const std::span<const unsigned char> verticalTroughPicture;
extern const std::span<const unsigned char> horizontalTroughPicture;
extern const std::span<const unsigned char> verticalThumbPicture;
extern const std::span<const unsigned char> horizontalThumbPicture;
extern const std::span<const unsigned char> verticalGripPicture;
extern const std::span<const unsigned char> horizontalGripPicture;
// Copying a span copies only the pointer and the length; the bytes stay shared.
extern const std::span<const unsigned char> progressSegmentPicture;
extern const std::span<const unsigned char> progressTrackPicture;
extern const std::span<const unsigned char> headerItemPicture;
extern const std::span<const unsigned char> headerFillerPicture;
// The defining file must include this header or write extern itself, or its const definition stays
// private and uses elsewhere do not link.
extern const std::span<const unsigned char> mdiSmallTitlePicture;
extern const std::span<const unsigned char> mdiSmallClosePicture;
extern const std::span<const unsigned char> mdiSmallMaximisePicture;
extern const std::span<const unsigned char> mdiSmallMinimisePicture;
