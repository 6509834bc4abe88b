// Smallest GUI program: it only carries the resources for check_resources.py.
#include <windows.h>
int WINAPI WinMain(HINSTANCE self, HINSTANCE prev, LPSTR cmd, int show) { return 0; }
