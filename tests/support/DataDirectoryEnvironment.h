#pragma once

// A data directory shared by every test of a program, made when its tests start and removed
// when they end (once per repetition). A child process that a test starts may be lent its
// parent's directory instead (kLentDirectoryVariable): it works there, and neither empties nor
// removes it.

#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace testsupport {

class DataDirectoryEnvironment : public ::testing::Environment {
public:
    enum class Parent {
        kTemporary,     // the system's temporary directory
        kPreferMemory,  // /dev/shm when there is one: no disk flushes, so file writes stay quick
    };
    enum class Variable {
        kLeave,  // the tests point the engine at the directory themselves
        kSet,    // BRIVEL_DATA_DIR names the directory while the tests run
    };

    // Registers an environment with GoogleTest, which owns it. Meant for a namespace-scope
    // constant, so the environment exists before main runs the tests.
    static DataDirectoryEnvironment* add(std::string prefix, Variable variable,
                                         Parent parent = Parent::kTemporary) {
        return static_cast<DataDirectoryEnvironment*>(::testing::AddGlobalTestEnvironment(
            new DataDirectoryEnvironment(std::move(prefix), variable, parent)));
    }

    // Names the directory a parent test lends the child process it starts.
    static constexpr const char* kLentDirectoryVariable = "BRIVEL_TEST_LENT_DATA_DIR";

    DataDirectoryEnvironment(std::string prefix, Variable variable, Parent parent)
        : prefix_(std::move(prefix)), variable_(variable), parent_(parent) {}

    void SetUp() override {
        std::error_code error;
        if (const char* lent = std::getenv(kLentDirectoryVariable); lent != nullptr && fs::is_directory(lent, error)) {
            lent_ = lent;
        } else if (parent_ == Parent::kPreferMemory && fs::is_directory("/dev/shm", error)) {
            directory_ = std::make_unique<TempDirectory>("/dev/shm", prefix_);
        }
        if (lent_.empty() && (!directory_ || directory_->path().empty())) {
            directory_ = std::make_unique<TempDirectory>(fs::path(), prefix_);
        }
        if (variable_ == Variable::kSet) dataDirVariable_.emplace("BRIVEL_DATA_DIR", directory().string());
    }
    void TearDown() override {
        dataDirVariable_.reset();
        directory_.reset();
        lent_.clear();
    }

    // Empty outside the tests' run.
    fs::path directory() const { return !lent_.empty() ? lent_ : directory_ ? directory_->path() : fs::path(); }
    // The directory is a parent's, lent to this process: what is in it stays.
    bool isLent() const { return !lent_.empty(); }

private:
    std::string prefix_;
    Variable variable_;
    Parent parent_;
    std::unique_ptr<TempDirectory> directory_;
    fs::path lent_;
    std::optional<ScopedEnv> dataDirVariable_;
};

}  // namespace testsupport
