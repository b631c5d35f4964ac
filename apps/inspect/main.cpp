/*
 * Hands the arguments after the program name to CInspectCommand and exits with its status.
 */
#include <iostream>
#include <vector>

#include "apps/inspect/CInspectCommand.h"

int main(int argc, char** argv)
{
    std::vector<CString> args(argv + 1, argv + argc);
    CInspectCommand command(std::cout, std::cerr);
    const int nStatus = command.Run(args);
    std::cout.flush();
    return nStatus;
}
