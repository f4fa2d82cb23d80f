// wildkin: the game's executable. `wildkin prefs ...` is the save inspection tool.
#include <cstdio>
#include <cstring>
#include <string>

int RunPrefsTool(int argc, char** argv);

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "prefs") == 0) return RunPrefsTool(argc - 1, argv + 1);
    std::fprintf(stderr, "wildkin: nothing to run yet; try 'wildkin prefs dump'\n");
    return 0;
}
