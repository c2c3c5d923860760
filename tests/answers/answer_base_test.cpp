/*
 * Checks AnswerBase, which maps a language, world and level to an answer word, against the shipped
 * JSON tables and against damaged copies of them. The base fixture points the resource root at a
 * folder, starts a one-scene runner whose AnswerBase loads its tables at creation, and hands the
 * component to the test. A derived fixture copies the tables to a temporary folder first, so a
 * test can break files before the scene starts. The resource root and the captured log are reached
 * through static calls, so they are reset or cleared where a leftover value would matter.
 */
#include "answers/answer_base.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/util/log.h"
#include "engine/util/text.h"

namespace fs = std::filesystem;

namespace {

// MENAGERIE_SOURCE_DIR must come from the build. The tests read the real tables, so editing a
// shipped answer can change the results expected below.
std::string shippedResources() { return std::string(MENAGERIE_SOURCE_DIR) + "/assets/resources"; }

// A runner whose first scene carries the "answerbase" object, as the game scenes do.
class AnswerBaseTest : public ::testing::Test {
protected:
    // The root is set by a static call and outlives the fixture, so it is put back before the next
    // test.
    void TearDown() override { eng::Resources::setRoot(""); }

    // The root has to be set before the runner starts, because the tables load when the component
    // is created. The result may be null, so callers assert on it before use.
    AnswerBase* startScene(const std::string& resourceRoot) {
        eng::Resources::setRoot(resourceRoot);
        runner.scenes().add(0, "Game", [] {
            eng::Node::create("Canvas");
            eng::Node::create(AnswerBase::kNodeName)->addComponent<AnswerBase>();
        });
        // EXPECT rather than ASSERT, since a fatal gtest assertion needs a function that returns
        // void.
        EXPECT_TRUE(runner.start());
        runner.runFrames(1);
        return AnswerBase::Find();
    }

    eng::test::Runner runner;
};

TEST_F(AnswerBaseTest, ShippedTablesAllLoadAtCreation) {
    AnswerBase* base = startScene(shippedResources());
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->hasCreated());
    for (int t = 0; t < AnswerBase::kTableCount; ++t) {
        EXPECT_TRUE(base->Available(t)) << AnswerBase::TableName(t);
        // 200 rows are 5 worlds of 40 levels.
        EXPECT_EQ(base->TableAt(t).size(), 200u) << AnswerBase::TableName(t);
    }
    // The fields are the tables themselves, in declaration order.
    EXPECT_EQ(&base->TableAt(0), &base->english);
    EXPECT_EQ(&base->TableAt(13), &base->russian);
    EXPECT_EQ(&base->TableAt(28), &base->slovak);
    EXPECT_EQ(base->german[24], "hase");
    for (const auto& e : eng::log::captured()) EXPECT_NE(e.level, eng::log::Level::Error) << e.text;
}

TEST_F(AnswerBaseTest, LooksUpByLanguageWorldAndLevel) {
    AnswerBase* base = startScene(shippedResources());
    ASSERT_NE(base, nullptr);
    struct Case {
        int language, world, level;
        const char* answer;
    };
    // Worlds and levels count from 1, and the row is (world - 1) * 40 + (level - 1). World 2 level
    // 23 gives 40 + 22 = row 62, and world 5 level 40 gives row 199.
    const Case cases[] = {
        {0, 1, 1, "tiger"},     {13, 1, 1, "тигр"},    {19, 1, 1, "虎"},        {12, 1, 1, "tigre"},
        {14, 1, 1, "tigre"},    {0, 5, 40, "mosquito"}, {0, 3, 1, "llama"},     {9, 1, 25, "hase"},
        {9, 3, 3, "hase"},      {9, 5, 15, "hase"},     {15, 1, 18, "galapagos kaplumbağası"},
        {2, 1, 6, "golden conure"}, {29, 1, 1, "tiger"}, {21, 2, 23, "鹰，猫头鹰"},
    };
    for (const auto& c : cases) {
        auto row = AnswerBase::Row(c.world, c.level);
        ASSERT_TRUE(row) << c.world << "/" << c.level;
        EXPECT_EQ(base->Entry(c.language, *row), std::optional<std::string>(c.answer))
            << "language " << c.language << " world " << c.world << " level " << c.level;
    }
    EXPECT_EQ(AnswerBase::Row(5, 40), 199);
    EXPECT_EQ(AnswerBase::Row(3, 1), 80);
    EXPECT_EQ(AnswerBase::Row(2, 1), 40);
}

TEST_F(AnswerBaseTest, LongEntryKeepsItsLayoutSpaces) {
    AnswerBase* base = startScene(shippedResources());
    ASSERT_NE(base, nullptr);
    const auto entry = base->Entry(0, 17);
    ASSERT_TRUE(entry);
    // 3 spaces + 9 letters + 6 spaces + 8 letters make 26 code points. Trimming or collapsing
    // spaces while loading would break this.
    EXPECT_EQ(*entry, "   galapagos      tortoise");
    EXPECT_EQ(eng::text::codePointCount(*entry), 26u);  // more than 15: the large board
    EXPECT_EQ(eng::text::replaceAll(*entry, " ", ""), "galapagostortoise");
    EXPECT_EQ(base->Entry(0, 62), std::optional<std::string>("eagle-owl"));
}

TEST_F(AnswerBaseTest, LanguageNumbersMapToTables) {
    for (int n = 0; n < AnswerBase::kLanguageCount; ++n) {
        // Language 14 shares table 12 with language 12, so later languages sit one table lower: 15
        // reads table 14 and 29 reads table 28.
        const int expected = n <= 13 ? n : (n == 14 ? 12 : n - 1);
        EXPECT_EQ(AnswerBase::TableForLanguage(n), expected) << n;
        EXPECT_EQ(AnswerBase::LanguageAt(n).table, expected) << n;
    }
    EXPECT_EQ(AnswerBase::TableName(AnswerBase::TableForLanguage(11)), "norway");
    EXPECT_EQ(AnswerBase::TableName(AnswerBase::TableForLanguage(15)), "turkish");
    EXPECT_EQ(AnswerBase::TableName(AnswerBase::TableForLanguage(29)), "slovak");
    EXPECT_EQ(AnswerBase::LanguageAt(11).name, "Norwegian");
    EXPECT_EQ(AnswerBase::LanguageAt(11).code, "nb");
    EXPECT_EQ(AnswerBase::LanguageAt(21).code, "zh");
    // The lookup returns a language number, not a table number: "tr" gives 15, whose table is 14.
    // An unknown code gives 0, the same result as "en".
    EXPECT_EQ(AnswerBase::LanguageForCode("pt"), 12);
    EXPECT_EQ(AnswerBase::LanguageForCode("tr"), 15);
    EXPECT_EQ(AnswerBase::LanguageForCode("sk"), 29);
    EXPECT_EQ(AnswerBase::LanguageForCode("en"), 0);
    EXPECT_EQ(AnswerBase::LanguageForCode("xx"), 0);
    // 29 is a valid language number but one past the last table, 28.
    EXPECT_EQ(AnswerBase::TableName(29), "");
    EXPECT_EQ(AnswerBase::TableName(-1), "");
}

TEST_F(AnswerBaseTest, OutOfRangeRowsAndLanguagesLogAndFallBack) {
    AnswerBase* base = startScene(shippedResources());
    ASSERT_NE(base, nullptr);
    eng::log::clearCaptured();
    // A bad row yields no value, while a bad language in the next loop falls back to English.
    for (int row : {-1, 200, 1000}) {
        EXPECT_EQ(base->Entry(0, row), std::nullopt) << row;
        EXPECT_TRUE(eng::log::capturedContains("row " + std::to_string(row) + " is outside 0..199")) << row;
    }
    for (int language : {-1, 30, 99}) {
        EXPECT_EQ(base->Entry(language, 0), std::optional<std::string>("tiger")) << language;
        EXPECT_TRUE(eng::log::capturedContains("language number " + std::to_string(language))) << language;
        EXPECT_EQ(AnswerBase::TableForLanguage(language), 0);
    }
    // A world past 5 or a level past 40 must not wrap into the next world's rows.
    for (auto [w, l] : {std::pair{6, 1}, {0, 1}, {1, 41}, {1, 0}, {-3, 2}}) {
        // The expected text holds no numbers, so a message left from an earlier pass would satisfy
        // the check.
        eng::log::clearCaptured();
        EXPECT_EQ(AnswerBase::Row(w, l), std::nullopt) << w << "/" << l;
        EXPECT_TRUE(eng::log::capturedContains("has no answer row")) << w << "/" << l;
    }
}

TEST_F(AnswerBaseTest, FindWarnsWithoutTheSceneObject) {
    // The component exists here, but on a node with another name, and Find goes by the node name.
    runner.scenes().add(0, "Empty", [] { eng::Node::create("answers")->addComponent<AnswerBase>(); });
    ASSERT_TRUE(runner.start());
    EXPECT_EQ(AnswerBase::Find(), nullptr);
    EXPECT_TRUE(eng::log::capturedContains("no AnswerBase on a scene object named \"answerbase\""));
}

// A copy of the shipped resources with some tables damaged.
class DamagedTables : public AnswerBaseTest {
protected:
    // The process id and the counter keep folders apart between parallel processes and between
    // tests in one process.
    void SetUp() override {
        static int counter = 0;
        root = fs::temp_directory_path() /
               ("menagerie-answers-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(root);
        fs::copy(shippedResources() + "/answers", root / "answers", fs::copy_options::recursive);
    }
    void TearDown() override {
        // Resets the root before the folder it points to is deleted.
        AnswerBaseTest::TearDown();
        std::error_code ec;
        // The error_code overload reports failure without throwing, so a failed cleanup does not
        // fail the test.
        fs::remove_all(root, ec);
    }
    nlohmann::json read(const std::string& table) {
        std::ifstream in(root / "answers" / (table + ".json"));
        // Throws on malformed JSON, so use it only on tables that are still intact.
        return nlohmann::json::parse(in);
    }
    void write(const std::string& table, const nlohmann::json& j) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the scene reads it.
        std::ofstream(root / "answers" / (table + ".json")) << j.dump();
    }
    fs::path root;
};

TEST_F(DamagedTables, BadTablesAreLoggedByRowAndReadAsUnavailable) {
    auto vi = read("vietnamese");
    // Keeps rows 0 to 149, so the first missing row is 150.
    vi.erase(vi.begin() + 150, vi.end());
    write("vietnamese", vi);
    auto el = read("greek");
    el[7] = "";
    write("greek", el);
    auto da = read("danish");
    da[3] = 5;
    write("danish", da);
    auto es = read("spanish");
    // An entry of spaces alone counts as empty, although spaces around a word are kept.
    es[10] = "   ";
    write("spanish", es);
    fs::remove(root / "answers" / "indonesian.json");
    std::ofstream(root / "answers" / "italian.json") << "[\"tigre\", ";

    AnswerBase* base = startScene(root.string());
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(eng::log::capturedContains("table 'vietnamese' row 150: missing"));
    EXPECT_TRUE(eng::log::capturedContains("table 'greek' row 7: empty entry"));
    EXPECT_TRUE(eng::log::capturedContains("table 'danish' row 3: not a string"));
    EXPECT_TRUE(eng::log::capturedContains("table 'spanish' row 10: empty entry"));
    EXPECT_TRUE(eng::log::capturedContains("table 'indonesian'"));
    EXPECT_TRUE(eng::log::capturedContains("table 'italian'"));

    // The languages read from the six damaged tables; below 14 the language and table numbers are
    // equal. One bad row rejects the whole table, so even intact row 0 is answered in English.
    for (int language : {1, 2, 3, 4, 5, 6}) {
        EXPECT_FALSE(base->Available(AnswerBase::TableForLanguage(language))) << language;
        EXPECT_TRUE(base->TableAt(AnswerBase::TableForLanguage(language)).empty()) << language;
        // Drops the load messages, so the check below proves that reading an entry logs as well.
        eng::log::clearCaptured();
        // Never an empty answer: the reader gets the English word of the same picture.
        EXPECT_EQ(base->Entry(language, 0), std::optional<std::string>("tiger")) << language;
        EXPECT_EQ(base->Entry(language, 7), std::optional<std::string>("lion")) << language;
        EXPECT_TRUE(eng::log::capturedContains("is unavailable")) << language;
    }
    // The sound tables are untouched.
    EXPECT_EQ(base->Entry(13, 0), std::optional<std::string>("тигр"));
    EXPECT_TRUE(base->Available(0));
    EXPECT_TRUE(base->Available(7));
}

TEST_F(DamagedTables, WithoutEnglishAnUnavailableTableGivesNoAnswer) {
    fs::remove(root / "answers" / "english.json");
    auto ru = read("russian");
    ru.push_back("лишний");  // a row too many is dropped, not fatal
    write("russian", ru);
    AnswerBase* base = startScene(root.string());
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(eng::log::capturedContains("table 'english'"));
    EXPECT_TRUE(eng::log::capturedContains("table 'russian': 201 rows"));
    // English is itself the fallback, so nothing is left to answer with.
    EXPECT_EQ(base->Entry(0, 0), std::nullopt);
    EXPECT_EQ(base->Entry(40, 0), std::nullopt);  // bad language falls back to the missing english
    EXPECT_EQ(base->Entry(13, 0), std::optional<std::string>("тигр"));
    EXPECT_EQ(base->russian.size(), 200u);
}

} // namespace
