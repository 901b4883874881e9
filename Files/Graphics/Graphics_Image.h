// Image decoding from memory and PNG writing. Every decoder reads from a
// block through its own callbacks that never read past the block's end; a
// truncated or corrupt file is refused (null) with its reason on
// Console_Debug, and sizes beyond what the runner holds in memory are
// refused too. Decoded pixels are 32-bit pixel words (bytes blue, green,
// red, alpha).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// PNG: 8-bit RGB, RGBA, grey, grey-alpha and palette images (and 16-bit or
// packed ones, reduced to 8 bits). A palette's transparency entries become
// alpha; other images are opaque. The pixels belong to the decoder until
// PNG_Release; a new decode releases the previous image first. On failure:
// null, width and height -1, and "Not a PNG" or "ReadPNG :: a PNG error
// occured" on Console_Debug.
uint8_t* PNG_Decode(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height, bool scale = false);
void PNG_Release();
// The last decoded image, handed over: a tracked block the caller frees with
// Memory_Free (null when there is none). The decoder keeps nothing.
uint8_t* PNG_TakeImage();
// Decodes the whole file as PNG_Decode does, with the same refusals and
// PNG_LastError, and keeps no picture: true and the size when it decodes.
bool PNG_Check(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height);
// The memory of rows first .. first + count - 1 of a picture being decoded:
// row `first` at the answer, rows *pitch bytes apart; null stops the decode.
using ImageRowBand = std::function<uint8_t*(int32_t first, int32_t count, size_t* pitch)>;
// Decodes straight into memory that the caller hands out band by band, in
// order, `bandRows` rows at a time (an interlaced file asks for all its rows
// at once): the picture must be of the size given, the header's. A band is
// asked for once the rows before it are written. False on any refusal
// (PNG_LastError says why); the rows then hold part of a picture and must
// not be shown.
bool PNG_DecodeBands(const uint8_t* data, uint32_t size, int32_t width, int32_t height, int32_t bandRows,
                     const ImageRowBand& band);
// The same into one block of height rows of width pixel words, `pitch`
// bytes apart.
bool PNG_DecodeInto(const uint8_t* data, uint32_t size, int32_t width, int32_t height, uint8_t* pixels,
                    size_t pitch);
// What can be told of a file without inflating its picture: the signature,
// a header of a kind the decoder reads and of a size the runner holds, every
// chunk within the data with its checksum right and the known ones in their
// places, the palette a palette image needs, one run of image data that
// opens a zlib stream and is long enough for the picture (deflate shrinks at
// most 1032 to 1). True and the size when all of that holds; PNG_LastError
// says why not. A file that passes may still fail to decode. With
// `checksums` false the chunks' checksums are taken as right (the caller
// found them so with PNG_ChecksumsRight).
bool PNG_CheckLayout(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height, bool checksums = true);
// Whether every chunk up to the end chunk lies within the data with its
// checksum right; nothing else is looked at and no reason is kept, so any
// thread may ask.
bool PNG_ChecksumsRight(const uint8_t* data, uint32_t size);
// The picture's size from the signature and the header alone.
bool PNG_ReadSize(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height);
// Why the last PNG_Decode, PNG_DecodeInto or check failed (libpng's
// message, "not a PNG"); empty after one that succeeded.
const char* PNG_LastError();

// JPEG: grey, RGB and 4-component images. The pixels are a tracked block
// the caller frees with Memory_Free. A grey image is opaque grey.
uint8_t* JPEG_Decode(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height);

// GIF: the first image on its logical screen, through its own colour map or
// else the global one; the transparent index of its graphics-control block
// gives alpha 0. Pixels outside the first image are transparent black. A
// tracked block the caller frees.
uint8_t* GIF_Decode(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height);

// DDS: DXT1, DXT3 and DXT5 blocks and uncompressed 32-bit images (level 0).
// A tracked block the caller frees.
uint8_t* DDS_Decode(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height);

// Any image file the texture loader accepts (PNG, JPEG, GIF, BMP, DDS),
// chosen by its first bytes. A tracked block the caller frees; null when
// nothing decodes it.
uint8_t* Image_DecodeFile(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height);
// Why the last Image_DecodeFile answered null; empty after one that decoded.
const char* Image_DecodeError();
// A PNG's size from its header alone, and its decode straight into the
// caller's memory (see PNG_DecodeBands); false with the reason in
// Image_DecodeError.
bool Image_ReadPNGSize(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height);
bool Image_DecodePNGBands(const uint8_t* data, uint32_t size, int32_t width, int32_t height, int32_t bandRows,
                          const ImageRowBand& band);
// The check of a file that can be made without decoding it: a PNG's layout
// (PNG_CheckLayout); any other kind is decoded (Image_CheckFile), as it is
// no kind the builder writes. The picture's size, or false with the reason
// in Image_DecodeError.
bool Image_CheckLayout(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height, bool checksums = true);
// Whether Image_DecodeFile would decode the file, and the picture's size,
// without keeping the picture (a PNG is decoded through one row). The
// reason of a refusal is in Image_DecodeError.
bool Image_CheckFile(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height);

// The first bytes of the three download formats.
bool Image_LooksLikeJPEG(const uint8_t* data, uint32_t size);
bool Image_LooksLikeGIF(const uint8_t* data, uint32_t size);
bool Image_LooksLikePNG(const uint8_t* data, uint32_t size);

// Writes width x height pixels whose bytes are red, green, blue, alpha as an
// 8-bit RGBA PNG at `path` (already mapped into its area; its folder must
// exist: Image_SavePNG makes it). True when the whole file was written; a failing
// stage writes its "[write_png_file] ..." message to Console_Debug.
bool Image_WritePNGFile(const char* path, const uint8_t* pixels, int32_t width, int32_t height);
