// A compiled program for the launcher to start: it appends its arguments, joined
// by blanks, as one line to started.txt in its own folder.
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    std::ofstream out(folder / "started.txt", std::ios::app);
    std::string line;
    for (int i = 1; i < argc; ++i)
        line += (i > 1 ? " " : "") + std::string(argv[i]);
    out << line << "\n";
    return 0;
}
