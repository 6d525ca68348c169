#pragma once

// A data directory shared by every test of a program, made when its tests start and removed
// when they end (once per repetition).

#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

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

    DataDirectoryEnvironment(std::string prefix, Variable variable, Parent parent)
        : prefix_(std::move(prefix)), variable_(variable), parent_(parent) {}

    void SetUp() override {
        std::error_code error;
        if (parent_ == Parent::kPreferMemory && fs::is_directory("/dev/shm", error)) {
            directory_ = std::make_unique<TempDirectory>("/dev/shm", prefix_);
        }
        if (!directory_ || directory_->path().empty()) directory_ = std::make_unique<TempDirectory>(fs::path(), prefix_);
        if (variable_ == Variable::kSet) dataDirVariable_.emplace("BRIVEL_DATA_DIR", directory_->str());
    }
    void TearDown() override {
        dataDirVariable_.reset();
        directory_.reset();
    }

    // Empty outside the tests' run.
    fs::path directory() const { return directory_ ? directory_->path() : fs::path(); }

private:
    std::string prefix_;
    Variable variable_;
    Parent parent_;
    std::unique_ptr<TempDirectory> directory_;
    std::optional<ScopedEnv> dataDirVariable_;
};

}  // namespace testsupport
