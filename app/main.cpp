#include <cstdio>

int main() {
    std::puts("galdrun");
    return 0;
}
