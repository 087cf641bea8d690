// An outside tool for the release commands to start: it appends its arguments,
// one a line, to arguments.txt in its own folder, and an empty line after them.
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    std::ofstream out(folder / "arguments.txt", std::ios::app);
    for (int i = 1; i < argc; ++i)
        out << argv[i] << "\n";
    out << "\n";
    return 0;
}
