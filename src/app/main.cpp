#include "shell/Version.h"

#include <cstdio>

int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    std::printf("%s\n", bc::kGameCaption);
    return 0;
}
