// JPEG reading through the IJG library (the 6b interface). The library's
// own error handler ends the process on a corrupt file; ours jumps back to
// the decode, which refuses the file. The source manager reads the block in
// place and treats running out of data as an error, so a truncated file is
// refused rather than padded.
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <jerror.h>

#include <csetjmp>
#include <cstring>

#include "Files/Base/Console_Class.h"
#include "Files/Graphics/Graphics_Bitmap.h"
#include "Files/Graphics/Graphics_Image.h"
#include "Platform/MemoryManager.h"

namespace {

struct JPEGErrors {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

void ErrorExit(j_common_ptr info) {
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    Console_Debug->Output("JPEG_Decode :: %s\n", text);
    longjmp(reinterpret_cast<JPEGErrors*>(info->err)->jump, 1);
}

void QuietMessage(j_common_ptr) {}

void SourceInit(j_decompress_ptr) {}
void SourceTerm(j_decompress_ptr) {}

// Everything was handed over at the start: asking for more means the file
// ends early.
boolean SourceFill(j_decompress_ptr info) {
    info->err->msg_code = JERR_INPUT_EOF;
    info->err->error_exit(reinterpret_cast<j_common_ptr>(info));
    return FALSE;
}

void SourceSkip(j_decompress_ptr info, long count) {
    jpeg_source_mgr* source = info->src;
    if (count <= 0) return;
    if (static_cast<unsigned long>(count) > source->bytes_in_buffer) {
        SourceFill(info);
        return;
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<size_t>(count);
}

// The decode under the error jump. Blocks made here are kept in *pixels and
// *row so the caller frees them on failure.
bool Decode(jpeg_decompress_struct* info, JPEGErrors* errors, const uint8_t* data, uint32_t size,
            uint8_t** pixels, uint8_t** row, int32_t* width, int32_t* height) {
    if (setjmp(errors->jump)) return false;
    jpeg_create_decompress(info);
    info->src = static_cast<jpeg_source_mgr*>(
        info->mem->alloc_small(reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, sizeof(jpeg_source_mgr)));
    info->src->init_source = SourceInit;
    info->src->fill_input_buffer = SourceFill;
    info->src->skip_input_data = SourceSkip;
    info->src->resync_to_restart = jpeg_resync_to_restart;
    info->src->term_source = SourceTerm;
    info->src->next_input_byte = data;
    info->src->bytes_in_buffer = size;

    int header;
    do {
        header = jpeg_read_header(info, TRUE);
    } while (header == JPEG_HEADER_TABLES_ONLY);
    if (header != JPEG_HEADER_OK) return false;
    if (!Bitmap_SizeIsSensible(info->image_width, info->image_height)) {
        Console_Debug->Output("JPEG_Decode :: the image is too large\n");
        return false;
    }
    jpeg_start_decompress(info);
    int32_t w = static_cast<int32_t>(info->output_width), h = static_cast<int32_t>(info->output_height);
    int components = info->output_components;
    if (!Bitmap_SizeIsSensible(w, h) || components < 1 || components > 4) return false;
    *row = static_cast<uint8_t*>(MEMORY_ALLOC(static_cast<size_t>(components) * w));
    *pixels = static_cast<uint8_t*>(MEMORY_ALLOC(static_cast<size_t>(w) * h * 4));
    while (info->output_scanline < info->output_height) {
        size_t y = info->output_scanline;
        JSAMPROW rows[1] = {*row};
        if (jpeg_read_scanlines(info, rows, 1) != 1) return false;
        uint8_t* out = *pixels + y * w * 4;
        const uint8_t* in = *row;
        for (int32_t x = 0; x < w; x++, out += 4, in += components) {
            switch (components) {
                case 1:  // grey: opaque grey
                    out[0] = out[1] = out[2] = in[0];
                    out[3] = 255;
                    break;
                case 3:
                    out[0] = in[2];
                    out[1] = in[1];
                    out[2] = in[0];
                    out[3] = 255;
                    break;
                case 4:
                    out[0] = in[2];
                    out[1] = in[1];
                    out[2] = in[0];
                    out[3] = in[3];
                    break;
                default: break;  // other counts stay transparent black
            }
        }
    }
    jpeg_finish_decompress(info);
    *width = w;
    *height = h;
    return true;
}

}  // namespace

bool Image_LooksLikeJPEG(const uint8_t* data, uint32_t size) {
    return data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

uint8_t* JPEG_Decode(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height) {
    if (width) *width = 0;
    if (height) *height = 0;
    if (!data || size == 0) return nullptr;
    jpeg_decompress_struct info;
    std::memset(&info, 0, sizeof(info));
    JPEGErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = ErrorExit;
    errors.manager.output_message = QuietMessage;
    uint8_t* pixels = nullptr;
    uint8_t* row = nullptr;
    int32_t w = 0, h = 0;
    bool decoded = Decode(&info, &errors, data, size, &pixels, &row, &w, &h);
    jpeg_destroy_decompress(&info);
    Memory_Free(row);
    if (!decoded) {
        Memory_Free(pixels);
        return nullptr;
    }
    if (width) *width = w;
    if (height) *height = h;
    return pixels;
}
