// The shipped pictures of the picture-answer level: one picture for every row, each a different
// drawing. Compared by decoded pixels, so two files that hold the same drawing under different
// compression still count as one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/render/texture.h"
#include "engine/util/digest.h"
#include "engine/util/log.h"
#include "wordgame/picture_level.h"

namespace {

class ShippedLevel : public PictureAnswerLevel {
public:
    eng::Component& PictureLevelHost() override { std::abort(); }
    int& PictureLevelCoins() override { return coins; }
    void PictureLevelCompleted() override {}
    int coins = 0;
};

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(PictureSet, EveryRowHasItsOwnDrawing) {
    const ShippedLevel level;
    const std::filesystem::path dir = std::filesystem::path(MENAGERIE_SOURCE_DIR) / "assets/resources/pic";
    std::map<std::string, std::string> rowsByDrawing;
    for (const std::string& name : level.level_image1) {
        SCOPED_TRACE(name);
        const std::string bytes = readFile(dir / (name + ".png"));
        ASSERT_FALSE(bytes.empty()) << "no picture file";
        eng::Texture texture(1, 1);
        ASSERT_TRUE(texture.loadImage(bytes));
        EXPECT_EQ(texture.width(), 320);
        EXPECT_EQ(texture.height(), 320);

        // A picture must show something: a share of its square is drawn (a running cheetah is long
        // and low, so the share can be small).
        const std::vector<uint8_t>& px = texture.rgba();
        size_t drawn = 0;
        for (size_t i = 3; i < px.size(); i += 4) drawn += px[i] > 128;
        EXPECT_GT(drawn, px.size() / 4 / 20);

        const std::string digest = eng::digest::sha256Hex(std::string(px.begin(), px.end()));
        const auto [it, fresh] = rowsByDrawing.emplace(digest, name);
        EXPECT_TRUE(fresh) << "same drawing as " << it->second;
    }
    EXPECT_EQ(rowsByDrawing.size(), size_t(PictureAnswerLevel::kPictureCount));
}

} // namespace
