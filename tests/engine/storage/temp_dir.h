/*
 * Derives the folder name from the running test's name plus a random number, which keeps tests
 * apart even in parallel processes.
 */
#pragma once
// A fresh folder under the system temp directory, removed when the test ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

namespace testing_support {

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        // Null when no test is running, hence the fallback name.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("menagerie-") + (info ? info->name() : "test") + "-" + std::to_string(rd());
        path_ = (std::filesystem::temp_directory_path() / name).string();
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& leaf) const { return path_ + "/" + leaf; }

private:
    std::string path_;
};

} // namespace testing_support
