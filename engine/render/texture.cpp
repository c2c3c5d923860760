/*
 * Holds pictures as 8-bit RGBA, bottom row first, and converts them from PNG and JPEG and back to
 * PNG. loadImage checks the byte count, picks a decoder by the leading bytes, and takes over the
 * decoded buffer only on success. The decoders and the encoder handle the flip between top-first
 * files and bottom-first storage, so pixel access and resize work in storage order alone. Float
 * colours being written pass through bytesOf and store, which round them to bytes and apply the
 * format's alpha rule. The decode limits are one shared setting read by loadImage and both
 * decoders.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <jpeglib.h>
#include <png.h>

#include "engine/util/log.h"

namespace eng {
namespace {

// maxBytes bounds the encoded file and maxSide the decoded picture. A small file can unpack to a
// huge one, so both are needed; at 4096 a side the RGBA buffer reaches at most 64 MiB.
struct DecodeLimits {
    size_t maxBytes = 16u * 1024u * 1024u;
    int maxSide = 4096;
};
DecodeLimits& limits() {
    static DecodeLimits l;
    return l;
}

uint8_t toByte(float v) {
    if (!(v > 0)) return 0; // NaN too
    if (v >= 1) return 255;
    // Rounds to nearest, with halves going up: 0.5 gives 127.5 and so 128.
    return uint8_t(std::lround(v * 255.f));
}

Color32 bytesOf(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

// One pixel at p; a texture without alpha keeps every pixel opaque.
void store(uint8_t* p, Color32 c, bool opaque) {
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = opaque ? 255 : c.a;
}

struct Decoded {
    int width = 0, height = 0;
    bool hasAlpha = true;
    std::vector<uint8_t> rgba; // bottom row first
};

void flipRows(std::vector<uint8_t>& px, int w, int h) {
    size_t row = size_t(w) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps pairs from the outside in. With h = 5, rows 0 and 4 and then 1 and 3 change places,
    // while row 2 stays.
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = px.data() + size_t(y) * row;
        uint8_t* b = px.data() + size_t(h - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

bool sideOk(long w, long h) {
    int m = limits().maxSide;
    // Zero sizes are refused as well, so a decoder that passes this check has at least one pixel
    // to write.
    return w > 0 && h > 0 && w <= m && h <= m;
}

// libpng's simplified interface reports every error as a zero return, so nothing longjmps here.
bool decodePng(std::string_view bytes, Decoded& out) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
        log::warning(std::string("texture: PNG header rejected: ") + img.message);
        png_image_free(&img);
        return false;
    }
    // Only the header has been read so far, so an oversized picture is refused before its pixel
    // buffer is allocated.
    if (!sideOk(long(img.width), long(img.height))) {
        log::warning("texture: PNG of " + std::to_string(img.width) + "x" + std::to_string(img.height) +
                     " is over the size limit");
        png_image_free(&img);
        return false;
    }
    // Must be read before the next line overwrites the format. It records whether the file had
    // alpha, although the pixels are always requested as RGBA.
    out.hasAlpha = (img.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    img.format = PNG_FORMAT_RGBA;
    out.width = int(img.width);
    out.height = int(img.height);
    // PNG_IMAGE_SIZE depends on img.format, so the format has to be set first.
    out.rgba.assign(PNG_IMAGE_SIZE(img), 0);
    // A row stride of 0 asks for tightly packed rows with the top one first, which is why flipRows
    // follows.
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
        log::warning(std::string("texture: PNG data rejected: ") + img.message);
        png_image_free(&img);
        return false;
    }
    png_image_free(&img);
    flipRows(out.rgba, out.width, out.height);
    return true;
}

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to the
// setjmp below. Everything the decoder touches after that point lives on the heap behind a pointer
// set before setjmp, so nothing is left in an indeterminate local.
struct JpegJob {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    std::vector<uint8_t> row;
};

extern "C" void jpegErrorExit(j_common_ptr cinfo) {
    // libjpeg passes only its own struct, so client_data is the way back to the job and its jump
    // buffer.
    auto* job = static_cast<JpegJob*>(cinfo->client_data);
    (*cinfo->err->format_message)(cinfo, job->message);
    std::longjmp(job->jump, 1);
}
// Replaces the default handler, which prints to stderr. Damage that libjpeg can recover from is
// therefore silent, and decoding goes on.
extern "C" void jpegQuiet(j_common_ptr, int) {}

bool decodeJpeg(std::string_view bytes, Decoded* out) {
    auto owned = std::make_unique<JpegJob>();
    JpegJob* const job = owned.get();
    // Zeroed so that jpeg_destroy_decompress in the error branch finds a null memory manager and
    // does nothing if creation itself fails.
    std::memset(&job->cinfo, 0, sizeof job->cinfo);
    std::memset(job->message, 0, sizeof job->message);
    job->cinfo.err = jpeg_std_error(&job->mgr);
    job->mgr.error_exit = jpegErrorExit;
    job->mgr.emit_message = jpegQuiet;
    // Set before jpeg_create_decompress because that call can already raise an error, and
    // jpegErrorExit reads this pointer.
    job->cinfo.client_data = job;
    // Returns 0 when first called and 1 after a longjmp. It must come before the first libjpeg
    // call that can fail; the branch is the shared cleanup for libjpeg's errors and for the size
    // check below.
    if (setjmp(job->jump)) {
        log::warning(std::string("texture: JPEG rejected: ") + job->message);
        jpeg_destroy_decompress(&job->cinfo);
        return false;
    }
    jpeg_create_decompress(&job->cinfo);
    job->cinfo.client_data = job;
    jpeg_mem_src(&job->cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), (unsigned long)bytes.size());
    jpeg_read_header(&job->cinfo, TRUE);
    if (!sideOk(long(job->cinfo.image_width), long(job->cinfo.image_height))) {
        std::snprintf(job->message, sizeof job->message, "%ux%u is over the size limit",
                      unsigned(job->cinfo.image_width), unsigned(job->cinfo.image_height));
        std::longjmp(job->jump, 1);
    }
    // Takes effect only between reading the header and starting decompression. It makes greyscale
    // files come out with three components too, which the row buffer and the copy loop rely on.
    job->cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&job->cinfo);
    const int w = int(job->cinfo.output_width), h = int(job->cinfo.output_height);
    out->width = w;
    out->height = h;
    out->hasAlpha = false;
    // Filled with 255 because the loop below writes only red, green and blue, which leaves alpha
    // opaque.
    out->rgba.assign(size_t(w) * size_t(h) * 4, 255);
    job->row.assign(size_t(w) * 3, 0);
    while (job->cinfo.output_scanline < job->cinfo.output_height) {
        JSAMPROW row = job->row.data();
        // Taken before the read, since jpeg_read_scanlines advances output_scanline.
        int y = int(job->cinfo.output_scanline);
        if (jpeg_read_scanlines(&job->cinfo, &row, 1) != 1) break;
        // The file runs top row first; textures are stored bottom row first.
        uint8_t* dst = out->rgba.data() + size_t(h - 1 - y) * size_t(w) * 4;
        for (int x = 0; x < w; ++x) {
            dst[x * 4 + 0] = row[x * 3 + 0];
            dst[x * 4 + 1] = row[x * 3 + 1];
            dst[x * 4 + 2] = row[x * 3 + 2];
        }
    }
    jpeg_finish_decompress(&job->cinfo);
    jpeg_destroy_decompress(&job->cinfo);
    return true;
}

} // namespace

Texture::Texture(int width, int height, TextureFormat format, bool) : format_(format) {
    // A negative size gives an empty texture and a warning, so width_ and height_ never start
    // below zero.
    if (width < 0 || height < 0) {
        log::warning("texture: negative size " + std::to_string(width) + "x" + std::to_string(height));
        width = height = 0;
    }
    width_ = width;
    height_ = height;
    // The factors are widened to size_t first, so the product is not computed in int.
    rgba_.assign(size_t(width_) * size_t(height_) * 4, 0);
}

void Texture::setDecodeLimits(size_t maxBytes, int maxSide) {
    // Applies to later loadImage calls on any texture; pictures already decoded are not checked
    // again.
    limits().maxBytes = maxBytes;
    limits().maxSide = maxSide;
}

Color32 Texture::getPixel32(int x, int y) const {
    if (width_ == 0 || height_ == 0) return Color32{0, 0, 0, 0};
    // Reads outside the picture repeat the nearest edge pixel, whereas setPixel32 ignores writes
    // outside it. An empty texture has no edge and gave transparent black above.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = rgba_.data() + (size_t(y) * size_t(width_) + size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Texture::setPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    store(rgba_.data() + (size_t(y) * size_t(width_) + size_t(x)) * 4, c, format_ == TextureFormat::RGB24);
}

void Texture::setPixel(int x, int y, Color c) { setPixel32(x, y, bytesOf(c)); }

std::vector<Color> Texture::getPixels() const { return getPixels(0, 0, width_, height_); }

std::vector<Color> Texture::getPixels(int x, int y, int w, int h) const {
    // A block is all or nothing: one that sticks out is refused rather than cropped, and the
    // caller gets an empty vector.
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width_ || y + h > height_) {
        log::warning("texture: block " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" +
                     std::to_string(h) + " is outside " + std::to_string(width_) + "x" + std::to_string(height_));
        return {};
    }
    std::vector<Color> out;
    out.reserve(size_t(w) * size_t(h));
    // Row by row from the block's bottom, left to right, which is the order setPixels expects
    // back.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.push_back(getPixel32(x + i, y + j).toColor());
    return out;
}

void Texture::setPixels(const std::vector<Color>& px) { setPixels(0, 0, width_, height_, px); }

void Texture::setPixels(int x, int y, int w, int h, const std::vector<Color>& px) {
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width_ || y + h > height_) {
        log::warning("texture: block to set is outside the texture");
        return;
    }
    // Tested before the first write, so a refused call leaves the texture as it was.
    if (px.size() != size_t(w) * size_t(h)) {
        log::warning("texture: " + std::to_string(px.size()) + " pixels given for a block of " + std::to_string(w) + "x" +
                     std::to_string(h));
        return;
    }
    const bool opaque = format_ == TextureFormat::RGB24;
    const Color* from = px.data();
    for (int j = 0; j < h; ++j) {
        uint8_t* p = rgba_.data() + (size_t(y + j) * size_t(width_) + size_t(x)) * 4;
        for (int i = 0; i < w; ++i, ++from, p += 4) store(p, bytesOf(*from), opaque);
    }
}

void Texture::fill(Color c) {
    const Color32 v = bytesOf(c);
    const bool opaque = format_ == TextureFormat::RGB24;
    for (size_t i = 0; i + 3 < rgba_.size(); i += 4) store(&rgba_[i], v, opaque);
}

// Resamples bilinearly, blending each channel of the four nearest source pixels. Sizing an empty
// texture up gives transparent black, and sizing to zero gives an empty texture.
void Texture::resize(int w, int h) {
    if (w < 0 || h < 0) {
        log::warning("texture: resize to a negative size");
        return;
    }
    std::vector<uint8_t> out(size_t(w) * size_t(h) * 4, 0);
    if (width_ > 0 && height_ > 0 && w > 0 && h > 0) {
        const float sx = float(width_) / float(w), sy = float(height_) / float(h);
        for (int y = 0; y < h; ++y) {
            // Maps pixel centre to pixel centre. Going from 4 rows to 2, sy is 2 and y = 0 gives
            // 0.5, an even mix of rows 0 and 1. Going from 2 to 4, y = 0 gives -0.25, which is
            // clamped to row 0.
            float fy = std::clamp((float(y) + 0.5f) * sy - 0.5f, 0.f, float(height_ - 1));
            int y0 = int(std::floor(fy));
            // At the last row y1 equals y0, so the blend stays inside the buffer.
            int y1 = std::min(y0 + 1, height_ - 1);
            float ty = fy - float(y0);
            for (int x = 0; x < w; ++x) {
                float fx = std::clamp((float(x) + 0.5f) * sx - 0.5f, 0.f, float(width_ - 1));
                int x0 = int(std::floor(fx));
                int x1 = std::min(x0 + 1, width_ - 1);
                float tx = fx - float(x0);
                const uint8_t* p00 = &rgba_[(size_t(y0) * width_ + x0) * 4];
                const uint8_t* p10 = &rgba_[(size_t(y0) * width_ + x1) * 4];
                const uint8_t* p01 = &rgba_[(size_t(y1) * width_ + x0) * 4];
                const uint8_t* p11 = &rgba_[(size_t(y1) * width_ + x1) * 4];
                uint8_t* d = &out[(size_t(y) * w + x) * 4];
                for (int c = 0; c < 4; ++c) {
                    float top = float(p00[c]) + (float(p10[c]) - float(p00[c])) * tx;
                    float bot = float(p01[c]) + (float(p11[c]) - float(p01[c])) * tx;
                    d[c] = uint8_t(std::lround(std::clamp(top + (bot - top) * ty, 0.f, 255.f)));
                }
            }
        }
    }
    // The old size is needed until here for indexing rgba_, so size and buffer are replaced
    // together at the end.
    width_ = w;
    height_ = h;
    rgba_ = std::move(out);
}

bool Texture::loadImage(std::string_view bytes) {
    if (bytes.size() > limits().maxBytes) {
        log::warning("texture: image of " + std::to_string(bytes.size()) + " bytes is over the " +
                     std::to_string(limits().maxBytes) + "-byte limit");
        return false;
    }
    static const unsigned char pngSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Decoding goes into a separate object, so a rejected file leaves this texture's size, format
    // and pixels untouched.
    Decoded d;
    bool ok = false;
    // The content decides, not a file extension; a PNG stored under a .jpg name still loads.
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), pngSig, 8) == 0) {
        ok = decodePng(bytes, d);
    } else if (bytes.size() >= 3 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xD8 && uint8_t(bytes[2]) == 0xFF) {
        ok = decodeJpeg(bytes, &d);
    } else {
        log::warning("texture: data is neither PNG nor JPEG");
        return false;
    }
    if (!ok) return false;
    width_ = d.width;
    height_ = d.height;
    format_ = d.hasAlpha ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    rgba_ = std::move(d.rgba);
    // effectTexture compares this number, so an effect cached for the previous picture is computed
    // again.
    ++version_;
    return true;
}

std::string Texture::encodePNG() const {
    if (width_ <= 0 || height_ <= 0) {
        log::warning("texture: cannot encode an empty texture");
        return {};
    }
    // Rows are kept bottom first; the picture is written top first.
    const std::ptrdiff_t stride = std::ptrdiff_t(width_) * 4;
    // Starts at the last stored row, which is the top of the picture, and steps backwards. For 3x2
    // pixels the stride is 12: the first row is at byte 12 and the next at byte 0.
    return eng::encodePNG(rgba_.data() + stride * (height_ - 1), width_, height_, -stride, PixelOrder::RGBA);
}

// pixels points to the top row, and rowStride is the distance in bytes to the row below it,
// negative for bottom-first storage. Failure gives an empty string.
std::string encodePNG(const uint8_t* pixels, int width, int height, std::ptrdiff_t rowStride, PixelOrder order) {
    if (!pixels || width <= 0 || height <= 0) {
        log::warning("texture: cannot encode an empty picture");
        return {};
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = png_uint_32(width);
    img.height = png_uint_32(height);
    img.format = order == PixelOrder::BGRA ? PNG_FORMAT_BGRA : PNG_FORMAT_RGBA;
    // libpng counts the stride in components (bytes, at 8 bits each) and wants the buffer's
    // lowest address: with a negative stride that is the last row given.
    const std::ptrdiff_t components = rowStride;
    // With a stride of -12 and height 3 this steps back 24 bytes from the top row to the start of
    // the buffer.
    const uint8_t* lowest = rowStride < 0 ? pixels + rowStride * (height - 1) : pixels;
    // The bound on the encoded size lets one pass compress straight into the buffer, where
    // asking for the size first would compress the picture twice.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(img);
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[size]);
    // size goes in as the buffer's capacity and comes back as the number of bytes written, which
    // the returned string uses as its length.
    if (!png_image_write_to_memory(&img, buffer.get(), &size, 0, lowest, png_int_32(components), nullptr)) {
        log::warning(std::string("texture: PNG encoding failed: ") + img.message);
        png_image_free(&img);
        return {};
    }
    png_image_free(&img);
    return std::string(reinterpret_cast<const char*>(buffer.get()), size);
}

} // namespace eng
