/*
 * Checks how textures decode, encode, resize and copy blocks of pixels. Small pictures are made in
 * memory, PNG by the texture itself and JPEG through libjpeg, and then decoded with loadImage. Row
 * 0 of a texture is the bottom one, whereas image files start with the top row, and the round trip
 * checks that the two are converted. The decode limits are shared by all textures, so the test
 * that changes them also sets them back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "engine/render/texture.h"
#include "engine/util/log.h"

using namespace eng;

namespace {

// Pixel (2, 1), for example, is (90, 120, 120, 201). Both rows and all columns differ, so a
// flipped or shifted picture cannot pass for the right one.
Texture sample3x2() {
    Texture t(3, 2);
    // Distinct values in every channel, including partial alpha.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) t.setPixel32(x, y, Color32{uint8_t(10 + x * 40), uint8_t(20 + y * 100), uint8_t(x * y * 60), uint8_t(100 + x * 50 + y)});
    return t;
}

// Encodes a picture of one colour. The standard error handler used here ends the process on a
// fatal libjpeg error, so w and h have to be valid sizes.
std::string encodeJpeg(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the output itself and may replace it while it grows.
    // Both pointer and size are final only after jpeg_finish_compress.
    jpeg_mem_dest(&c, &buf, &size);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // Needs in_color_space to be set already, and resets the other parameters, so the quality has
    // to come after it.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> row(size_t(w) * 3);
    // All rows are alike, so this one is passed again for each scanline.
    for (int x = 0; x < w; ++x) row[x * 3] = r, row[x * 3 + 1] = g, row[x * 3 + 2] = b;
    while (c.next_scanline < c.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&c, &p, 1);
    }
    jpeg_finish_compress(&c);
    std::string out(reinterpret_cast<char*>(buf), size);
    jpeg_destroy_compress(&c);
    // Destroying the compressor does not release the output buffer; that stays with the caller,
    // who has copied it into `out` by now.
    free(buf);
    return out;
}

// Works from its destructor, so the limits return to 16 MiB and 4096 pixels a side even if an
// ASSERT leaves the test early.
struct LimitReset {
    ~LimitReset() { Texture::setDecodeLimits(16u * 1024u * 1024u, 4096); }
};

} // namespace

TEST(Texture, PngRoundTripKeepsEveryPixelAndStoresTheTopRowFirst) {
    Texture src = sample3x2();
    std::string png = src.encodePNG();
    ASSERT_FALSE(png.empty());

    Texture back;
    ASSERT_TRUE(back.loadImage(png));
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(back.height(), 2);
    EXPECT_EQ(back.format(), TextureFormat::RGBA32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(back.getPixel32(x, y), src.getPixel32(x, y)) << x << "," << y;

    // Files run top row first: the first decoded row is the texture's y = 1.
    png_image img;
    // libpng's simplified interface requires a zeroed struct with the version filled in before
    // reading begins.
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&img, png.data(), png.size()));
    // Set after the header was read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it: 3 · 2 · 4 = 24 bytes.
    img.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> raw(PNG_IMAGE_SIZE(img));
    ASSERT_TRUE(png_image_finish_read(&img, nullptr, raw.data(), 0, nullptr));
    // Expected is (10, 120, 0, 101). Had the bottom row been stored first, green would be 20 and
    // alpha 100.
    Color32 top = src.getPixel32(0, 1);
    EXPECT_EQ((Color32{raw[0], raw[1], raw[2], raw[3]}), top);
}

TEST(Texture, JpegDecodesToOpaquePixels) {
    Texture t;
    ASSERT_TRUE(t.loadImage(encodeJpeg(16, 8, 200, 30, 40)));
    EXPECT_EQ(t.width(), 16);
    EXPECT_EQ(t.height(), 8);
    EXPECT_EQ(t.format(), TextureFormat::RGB24);
    Color32 c = t.getPixel32(5, 5);
    // JPEG is lossy, so a small deviation is allowed even for a flat colour. Alpha is exact, as
    // the format has none and it reads as 255.
    EXPECT_NEAR(c.r, 200, 4);
    EXPECT_NEAR(c.g, 30, 4);
    EXPECT_NEAR(c.b, 40, 4);
    EXPECT_EQ(c.a, 255);
}

TEST(Texture, RejectedInputLeavesTheTextureUnchanged) {
    LimitReset reset;
    const std::string png = sample3x2().encodePNG();
    const std::string jpeg = encodeJpeg(8, 8, 1, 2, 3);
    struct Case {
        const char* name;
        std::string bytes;
        size_t maxBytes;
        int maxSide;
    };
    std::string flipped = png;
    flipped[flipped.size() / 2] ^= 0x5a; // breaks a chunk checksum
    // Cases that are not about a limit use generous ones, so the content alone causes the refusal.
    // The last three use valid pictures just over a limit: one byte too many, 3 pixels wide
    // against 2, and 8 against 7.
    const Case cases[] = {
        {"empty", "", 1u << 24, 4096},
        {"not an image", "hello, world", 1u << 24, 4096},
        {"png signature then junk", png.substr(0, 8) + std::string(64, '\x07'), 1u << 24, 4096},
        {"truncated png", png.substr(0, png.size() / 2), 1u << 24, 4096},
        {"corrupted png", flipped, 1u << 24, 4096},
        {"jpeg marker then junk", std::string("\xFF\xD8\xFF", 3) + std::string(40, '\x11'), 1u << 24, 4096},
        {"truncated jpeg", jpeg.substr(0, 30), 1u << 24, 4096},
        {"png over the byte limit", png, png.size() - 1, 4096},
        {"png wider than the side limit", png, 1u << 24, 2},
        {"jpeg over the side limit", jpeg, 1u << 24, 7},
    };
    for (const Case& c : cases) {
        Texture::setDecodeLimits(c.maxBytes, c.maxSide);
        Texture t(2, 2);
        t.fill(Color{0, 1, 0, 1});
        // Taken after fill(), so a change seen later can only come from loadImage.
        uint64_t version = t.version();
        log::clearCaptured();
        log::startCapture();
        EXPECT_FALSE(t.loadImage(c.bytes)) << c.name;
        EXPECT_FALSE(log::captured().empty()) << c.name;
        log::stopCapture();
        EXPECT_EQ(t.width(), 2) << c.name;
        EXPECT_EQ(t.height(), 2) << c.name;
        EXPECT_EQ(t.version(), version) << c.name;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) EXPECT_EQ(t.getPixel32(x, y), (Color32{0, 255, 0, 255})) << c.name;
    }
    // At the limits exactly, the same image decodes.
    Texture::setDecodeLimits(png.size(), 3);
    Texture t;
    // Both limits are inclusive; one less of either was refused above.
    EXPECT_TRUE(t.loadImage(png));
}

TEST(Texture, ResizeSamplesAtPixelCentresClampedAtTheEdges) {
    struct Case {
        std::vector<uint8_t> src;
        int target;
        std::vector<uint8_t> expected;
    };
    // Target x samples the source at (x + 0.5)·sw/tw − 0.5.
    const Case cases[] = {
        {{0, 100, 200, 250}, 2, {50, 225}},       // 0.5 and 2.5
        {{0, 100}, 4, {0, 25, 75, 100}},          // −0.25 (clamped), 0.25, 0.75, 1.25 (clamped)
        {{0, 90, 180}, 3, {0, 90, 180}},          // same size: exact
        {{10, 20, 30, 40, 50, 60}, 3, {15, 35, 55}},
        {{40}, 3, {40, 40, 40}},
    };
    for (const Case& c : cases) {
        Texture t(int(c.src.size()), 1);
        for (size_t i = 0; i < c.src.size(); ++i) t.setPixel32(int(i), 0, Color32{c.src[i], 0, 0, 255});
        // From six pixels to three the step is 2, so the samples lie at 0.5, 2.5 and 4.5 and give
        // 15, 35 and 55. A source of one pixel is clamped on both sides and repeats its value.
        t.resize(c.target, 1);
        ASSERT_EQ(t.width(), c.target);
        for (int x = 0; x < c.target; ++x) EXPECT_EQ(t.getPixel32(x, 0).r, c.expected[x]) << "source " << c.src.size() << " x " << x;
    }
    // Vertically the same rule applies.
    Texture v(1, 2);
    v.setPixel32(0, 0, Color32{0, 0, 0, 255});
    v.setPixel32(0, 1, Color32{0, 200, 0, 255});
    // Row 1 samples at 1.5 · 0.5 − 0.5 = 0.25, which gives 50, and row 2 at 0.75, which gives 150.
    v.resize(1, 4);
    EXPECT_EQ(v.getPixel32(0, 1).g, 50);
    EXPECT_EQ(v.getPixel32(0, 2).g, 150);
}

TEST(Texture, BlocksRunRowMajorFromTheBottomLeft) {
    Texture t(4, 3);
    std::vector<Color> block;
    // Entry i has red i, so the pixels show where each entry went: 1 lands to the right of 0, and
    // 2 starts the row above.
    for (int i = 0; i < 4; ++i) block.push_back(Color{float(i) / 255.f, 0, 0, 1});
    t.setPixels(1, 1, 2, 2, block);
    EXPECT_EQ(t.getPixel32(1, 1).r, 0);
    EXPECT_EQ(t.getPixel32(2, 1).r, 1);
    EXPECT_EQ(t.getPixel32(1, 2).r, 2);
    EXPECT_EQ(t.getPixel32(2, 2).r, 3);
    auto back = t.getPixels(1, 1, 2, 2);
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(Color32::from(back[3]).r, 3);

    log::clearCaptured();
    log::startCapture();
    // x = 3 plus a width of 2 would need column 4, but the last is 3. The request is refused
    // whole, not clamped.
    EXPECT_TRUE(t.getPixels(3, 0, 2, 1).empty());     // beyond the right edge
    t.setPixels(0, 0, 2, 2, std::vector<Color>(3));    // wrong count: nothing written
    log::stopCapture();
    EXPECT_EQ(log::captured().size(), 2u);
    EXPECT_EQ(t.getPixel32(1, 1).r, 0);
}
