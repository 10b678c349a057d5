// motoquill: the desktop window around the embedded page.

#include "host_main.hpp"

int main(int argc, char** argv) { return motoquill::host::hostMain(argc, argv); }
