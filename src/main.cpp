/*
 * Passes the command line to launch and returns its result.
 */
#include "shell/launch.h"

int main(int argc, char* argv[])
{
    return zelvor::launch(argc, argv);
}
