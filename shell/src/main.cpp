#include "app/run.h"

// The program reads no options: a second start's arguments go to the running copy.
int main() {
    return zuno::run();
}
