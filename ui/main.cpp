#include <cstdio>

// The operator window is not built yet; the console core and the camera
// catalogue are.
int main()
{
    std::puts("strevona: the console core and the camera catalogue are built; the operator window is not there yet.");
    return 0;
}
