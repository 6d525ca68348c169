#pragma once

// Kills a saving process at random moments, for tests that prove a file survives any kill.
// One trial forks a child that saves again and again, telling the parent after each save is on
// disk; the parent lets 0 to 2 saves finish, waits a random spin, and kills the child somewhere
// inside a later save. std::rand picks both, so a test seeds it for a repeatable run.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// Made in the child, once: the next save, true once it is on disk. A false save ends the child
// with status 2, which fails the trial.
using SaveLoop = std::function<std::function<bool()>()>;

// One trial; `finished` becomes the number of saves the parent saw finish. Fatal failures when
// the child cannot be started or stopped by itself: call it inside ASSERT_NO_FATAL_FAILURE.
inline void killWhileSaving(const SaveLoop& startSaving, int& finished) {
    finished = 0;
    int pipes[2];
    ASSERT_EQ(pipe(pipes), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipes[0]);
        const std::function<bool()> save = startSaving();
        for (;;) {
            if (!save()) _exit(2);
            const char done = 1;
            if (write(pipes[1], &done, 1) != 1) _exit(3);
        }
    }
    close(pipes[1]);
    // Let a few saves finish, then kill somewhere inside the next ones.
    const int toFinish = std::rand() % 3;
    for (int i = 0; i < toFinish; ++i) {
        char done = 0;
        ASSERT_EQ(read(pipes[0], &done, 1), 1);
    }
    finished = toFinish;
    for (volatile int spin = std::rand() % 200000; spin > 0; spin = spin - 1) {
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";
    close(pipes[0]);
}

}  // namespace testsupport
