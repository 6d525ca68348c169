#include "fuzz/SeedCorpus.h"

#include <cstdio>

// Writes the seed corpora: fuzz_seeds DIRECTORY.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: fuzz_seeds DIRECTORY\n", stderr);
        return 2;
    }
    return brivelfuzz::writeSeedCorpus(argv[1]) ? 0 : 1;
}
