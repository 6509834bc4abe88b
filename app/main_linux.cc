/*
 * Hands the program's arguments to ShellMain and exits with its answer.
 */
#include "app/shell_main.h"

int main(int argc, char* argv[]) {
  return ShellMain(CefMainArgs(argc, argv));
}
