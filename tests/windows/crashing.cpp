// A Windows program that crashes at once, with the access violation that a
// stray pointer raises: what a crash of the robot or of the game under test
// looks like.
#include <windows.h>

#include <cstdio>

int main() {
    std::puts("crashing");
    std::fflush(stdout);
    RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    return 0;
}
