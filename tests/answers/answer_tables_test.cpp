// Content checks of the shipped answer tables: shape, the rows other code and players rely on,
// and the form every entry must have to be spellable on the letter board.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unicode/uchar.h>

#include "answers/answer_base.h"
#include "engine/util/text.h"

namespace {

std::string answersDir() { return std::string(MENAGERIE_SOURCE_DIR) + "/assets/resources/answers"; }

// The raw file, parsed without the engine so a loader fault cannot hide a content fault.
nlohmann::json readTable(std::string_view name) {
    // A file that cannot be opened raises no error here: the copy yields no text, and empty text
    // parses to a discarded value. A missing table and a malformed one therefore reach the caller
    // in the same form.
    std::ifstream in(answersDir() + "/" + std::string(name) + ".json", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // The last argument turns parse exceptions off. A discarded value answers false to is_array(),
    // so callers must test that before they index a row.
    return nlohmann::json::parse(ss.str(), nullptr, false);
}

// The list comes from AnswerBase, so a table added there is tested without a change here. Each
// name serves as file name, test parameter and test name suffix.
std::vector<std::string> allTableNames() {
    std::vector<std::string> names;
    for (int t = 0; t < AnswerBase::kTableCount; ++t) names.emplace_back(AnswerBase::TableName(t));
    return names;
}

class AnswerTableContent : public ::testing::TestWithParam<std::string> {
protected:
    // A fatal assertion in SetUp makes the framework skip the test body, so the bodies can call
    // size() and index rows without testing for an array again.
    void SetUp() override {
        json = readTable(GetParam());
        ASSERT_FALSE(json.is_discarded()) << GetParam() << ".json does not parse";
        ASSERT_TRUE(json.is_array()) << GetParam() << ".json is not an array";
    }
    nlohmann::json json;
};

TEST_P(AnswerTableContent, HasTwoHundredNonEmptyStrings) {
    ASSERT_EQ(json.size(), 200u) << GetParam();
    for (size_t r = 0; r < json.size(); ++r) {
        // Fatal because get<std::string>() throws on a value of any other type.
        ASSERT_TRUE(json[r].is_string()) << GetParam() << " row " << r;
        const auto s = json[r].get<std::string>();
        // npos comes back both for "" and for a row made only of spaces, so layout padding alone
        // does not pass as an answer.
        EXPECT_NE(s.find_first_not_of(' '), std::string::npos) << GetParam() << " row " << r << " is empty";
    }
}

TEST_P(AnswerTableContent, EveryEntryIsSpellable) {
    // The flag widens the allowed signs by one, the full-width comma, which row 62 of the Chinese
    // table needs: "鹰，猫头鹰".
    const bool chinese = GetParam() == "chinese";
    for (size_t r = 0; r < json.size(); ++r) {
        if (!json[r].is_string()) continue;  // reported by the shape test
        const auto entry = json[r].get<std::string>();
        const std::string at = GetParam() + " row " + std::to_string(r) + " \"" + entry + "\"";

        // The answer check lower-cases the placed letters, so an upper-case letter can never match.
        EXPECT_EQ(entry, eng::text::toLower(entry)) << at;

        // Limits are counted in code points, not bytes: "虎" is one code point but three bytes of
        // UTF-8. The limit of 34 includes layout spaces, unlike the letter count below. "
        // galapagos      tortoise" gives 3 + 9 + 6 + 8 = 26 here and 17 letters.
        const std::u32string cps = eng::text::toUtf32(entry);
        EXPECT_LE(cps.size(), 34u) << at;
        size_t letters = 0;
        for (char32_t c : cps) {
            if (c == U' ') continue;
            // Everything but a space counts, signs and combining marks too: "eagle-owl" counts 9,
            // and "बाघ" counts 3 because its vowel sign is a code point of its own.
            ++letters;
            EXPECT_NE(c, eng::text::replacementChar) << at << ": invalid UTF-8";
            // The ASCII comma is refused in every table, Chinese included; the exception there
            // covers only U+FF0C.
            EXPECT_NE(c, U',') << at;
            EXPECT_NE(c, U'/') << at;
            // U_GET_GC_MASK gives the character's general category as a single bit, tested here
            // against all letter and all mark categories. Marks must be accepted because Hindi
            // vowel signs are marks, not letters. Digits and punctuation fall outside both masks.
            const bool letterOrMark = (U_GET_GC_MASK(UChar32(c)) & (U_GC_L_MASK | U_GC_M_MASK)) != 0;
            // Signs that real entries need, as in "eagle-owl" and "cochon d'inde". Only the
            // straight apostrophe is listed, so a typographic one (U+2019) fails.
            const bool allowedSign = c == U'-' || c == U'\'' || c == U'\u00B7' || (chinese && c == U'\uFF0C');
            EXPECT_TRUE(letterOrMark || allowedSign)
                << at << ": U+" << std::hex << std::uppercase << uint32_t(c) << " is not a letter";
        }
        // 30 tiles on the large board, and at least one must be a decoy.
        EXPECT_LE(letters, 29u) << at;
    }
}

// The lambda names each test after its table instead of by index. The framework accepts only
// letters, digits and underscores there and wants each name once, so table names must keep to
// that.
INSTANTIATE_TEST_SUITE_P(AllTables, AnswerTableContent, ::testing::ValuesIn(allTableNames()),
                         [](const auto& info) { return info.param; });

// Rows 0, 17, 22 and 62 of every table, byte for byte: layout spaces included.
const std::map<std::string, std::vector<std::string>> kTellingRows = {
    {"english", {"tiger", "   galapagos      tortoise", "guinea pig", "eagle-owl"}},
    {"vietnamese", {"con hổ", "rùa galapagos", "chuột bạch", "đại bàng-cú"}},
    {"greek", {"τίγρη", "galapagos tortoise", "ινδικό χοιρίδιο", "eagle-owl"}},
    {"danish", {"tiger", "galapagos skildpadde", "marsvin", "eagle-owl"}},
    {"indonesian", {"harimau", "kura-kura galapagos", "marmot", "eagle-owl"}},
    {"spanish", {"tigre", "  tortuga de      galápagos", " conejillo de      indias", "búho real"}},
    {"italian", {"tigre", "tartaruga delle   galapagos", "  porcellino       d'india", "aquila gufo"}},
    {"korean", {"호랑이", "갈라파고스 거북이", "기니피그", "독수리 올빼미"}},
    {"malay", {"harimau", "galapagos tortoise", "guinea pig", "eagle-owl"}},
    {"german", {"tiger", "  galapagos-     schildkröte", "meerschweinchen", "adler eule"}},
    {"dutch", {"tijger", "  galapagos-      schildpad", "cavia", "arend uil"}},
    {"norway", {"tiger", "galapagos skildpadde", "marsvin", "ørn ugle"}},
    {"portuguese", {"tigre", " tartaruga de     galápagos", "cobaia", "águia-coruja"}},
    {"russian", {"тигр", " галапагосская    черепаха", "морская свинка", "филин"}},
    {"turkish", {"kaplan", "galapagos kaplumbağası", "gine domuzu", "kartal-baykuş"}},
    {"finnish", {"tiikeri", "galapagos-kilpikonna", "marsu", "kotka pöllö"}},
    {"french", {"tigre", "  tortue des      galapagos", "cochon d'inde", "hibou grand-duc"}},
    {"swedish", {"tiger", "galapagos sköldpadda", "marsvin", "örn uggla"}},
    {"japanese", {"虎", "ガラパゴスタトゥー", "モルモット", "イーグルフクロウ"}},
    {"ukrainian", {"тигр", "галапагоські черепахи", "морська свинка", "орел-сова"}},
    {"chinese", {"虎", "加拉帕戈斯龟", "豚鼠", "鹰，猫头鹰"}},
    {"czech", {"tygr", "galapágy želva", "morče", "eagle-sova"}},
    {"polish", {"tygrys", "żółw galapagos", "świnka morska", "puchacz"}},
    {"catalan", {"tigre", "tortuga galápagos", "porc de guinea", "eagle-owl"}},
    {"croatian", {"tigar", "   galapagos      kornjača", "zamorac", "sovuljaga"}},
    {"hindi", {"बाघ", "गैलापागोस कछुए", "गिनी पिग", "चील उल्लू"}},
    {"hungarian", {"tigris", "   galapagos      tortoise", "tengerimalac", "sas bagoly"}},
    {"romanian", {"tigru", "  ţestoasele     galapagos", "  porcușor de      guineea", "bufniță vultur"}},
    {"slovak", {"tiger", "galapágy korytnačka", "morské prasa", "orol sova"}},
};

TEST(AnswerTableRows, TellingRowsAreUnchanged) {
    // A table added to AnswerBase without its rows in kTellingRows fails at this count.
    ASSERT_EQ(kTellingRows.size(), size_t(AnswerBase::kTableCount));
    // These row numbers run parallel to each list in kTellingRows: expected[3] belongs to row 62,
    // so for "greek" it is "eagle-owl". Every list must hold four entries, since expected[i] is
    // read without a bounds check.
    const int rows[] = {0, 17, 22, 62};
    for (const auto& [name, expected] : kTellingRows) {
        const auto json = readTable(name);
        // Must be fatal: indexing a const json array past its end is undefined behaviour, so the
        // size has to be known before row 62 is read.
        ASSERT_TRUE(json.is_array() && json.size() == 200u) << name;
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(json[size_t(rows[i])].get<std::string>(), expected[i]) << name << " row " << rows[i];
    }
}

TEST(AnswerTableRows, OtherQuotedRowsAreUnchanged) {
    struct Case {
        const char* table;
        int row;
        const char* entry;
    };
    // Row numbers count from zero, so 199 is the last of the 200 rows. The three equal German
    // entries show that a word need not be unique within its table.
    const Case cases[] = {
        {"english", 9, "  poison dart        frog"},
        {"english", 27, "   mountain       bluebird"},
        {"english", 80, "llama"},
        {"english", 199, "mosquito"},
        {"spanish", 39, "    búho de      madriguera"},
        {"turkish", 17, "galapagos kaplumbağası"},
        {"greek", 5, "golden conure"},
        // One word, three pictures: rabbit, bunny, hare.
        {"german", 24, "hase"},
        {"german", 82, "hase"},
        {"german", 174, "hase"},
    };
    for (const auto& c : cases) {
        const auto json = readTable(c.table);
        ASSERT_TRUE(json.is_array() && json.size() == 200u) << c.table;
        EXPECT_EQ(json[size_t(c.row)].get<std::string>(), c.entry) << c.table << " row " << c.row;
    }
}

// English entries are the row names the pictures are found by, except where layout spaces or
// the hyphen of "eagle-owl" were added.
TEST(AnswerTableRows, EnglishRowsAreThePictureNames) {
    const auto json = readTable("english");
    ASSERT_TRUE(json.is_array() && json.size() == 200u);
    // Undoes the layout: trim removes the padding at both ends, then each run of spaces shrinks to
    // its first one, so "  poison dart        frog" becomes "poison dart frog". Working byte by
    // byte is sound for UTF-8, where no multi-byte character contains the byte of a space.
    auto squeeze = [](const std::string& s) {
        std::string out;
        for (char c : eng::text::trim(s)) {
            if (c == ' ' && !out.empty() && out.back() == ' ') continue;
            out += c;
        }
        return out;
    };
    EXPECT_EQ(squeeze(json[9].get<std::string>()), "poison dart frog");
    EXPECT_EQ(squeeze(json[17].get<std::string>()), "galapagos tortoise");
    EXPECT_EQ(squeeze(json[27].get<std::string>()), "mountain bluebird");
    // Compared without squeeze, so stray layout spaces would fail here, as they would for the
    // names below.
    EXPECT_EQ(json[62].get<std::string>(), "eagle-owl");
    const std::pair<int, const char*> named[] = {{39, "burrowing owl"}, {40, "coati"},     {119, "tapir"},
                                                 {120, "clown fish"},   {159, "flamingo"}, {160, "woodpecker"}};
    for (const auto& [r, name] : named) EXPECT_EQ(json[size_t(r)].get<std::string>(), name) << "row " << r;
}

} // namespace
