// An answer table: the English table replaced by the input, loaded as the game loads it (the
// answer store's creation) and read row by row.
#include <filesystem>
#include <memory>

#include "answers/answer_base.h"
#include "engine/storage/files.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size) {
    fuzz::Quiet();
    static std::unique_ptr<eng::test::Runner> runner = [] {
        eng::test::RunnerConfig config;
        config.captureLogs = false;
        auto r = std::make_unique<eng::test::Runner>(config);
        // The answer store loads its tables when created in a running scene.
        r->scenes().add(0, "Fuzz", [] {});
        r->start();
        std::filesystem::create_directories(fuzz::ScratchFolder() + "/answers");
        return r;
    }();
    eng::Resources::setRoot(fuzz::ScratchFolder());
    fuzz::WriteFile(fuzz::ScratchFolder() + "/answers/english.json",
                    std::string_view(reinterpret_cast<const char*>(data), size));
    eng::Node* node = eng::Node::create(AnswerBase::kNodeName);
    auto* answers = node->addComponent<AnswerBase>();
    for (int row = 0; row < AnswerBase::kRowCount; ++row) answers->Entry(0, row);
    eng::destroyImmediate(node);
    return 0;
}
