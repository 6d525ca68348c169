#include <cstdio>

// Until the platform shell exists the program only announces itself.
int main() {
    std::printf("brivel\n");
    return 0;
}
